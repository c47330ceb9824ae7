/*
 * Exercises the colour palettes of a project: which colours a palette holds, how edits reach the
 * other palettes, and how a colour reference finds its value. Values are set per palette, while
 * user colours are added and deleted through the list of palettes, which applies the change to
 * each palette it holds. A reference stores only a colour id; SelectPalette, or the preview
 * palette property of the global data, decides in which palette that id is looked up. The
 * round-trip tests write the global data to bytes and read them into a second project, so that
 * both sides can be compared while alive.
 */
#include "ColorFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/ProjectData/ColorRef.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/Tft/TFTScheme.h>
#include <QXMQVData/Tft/TFTView.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Qvd_ns;
using Testing::NumberOf;
using Testing::TextOf;
using TColorIDs = std::vector<std::uint32_t>;

// The ids keep the order of the list, so comparing two results checks order and number as well as
// the ids themselves. Each entry is dereferenced, so the list must hold no null entry.
TColorIDs ColorIDsOf(const TColorPalette& palette)
{
    TColorIDs ids;
    const Bo_ns::IBOBaseVector& colors = *palette.GetColors();
    for (std::uint32_t index = 0; index < colors.Size(); ++index)
        ids.push_back(colors.GetByIndex(index)->GetID());
    return ids;
}

class ColorPaletteTest : public Testing::ColorFixture
{
protected:
    // Follows the row order of the table, so equality with ColorIDsOf also means that the palette
    // holds its colours in table order.
    static TColorIDs BuiltInIDs()
    {
        TColorIDs ids;
        for (const TBuiltInColor& row : BuiltInColorTable())
            ids.push_back(row.ID);
        return ids;
    }
};

TEST_F(ColorPaletteTest, ANewProjectHasTheDefaultPaletteOfTheBuiltInColours)
{
    ASSERT_EQ(Palettes().Size(), 1u);
    TColorPalette& palette = Palette(0);
    EXPECT_EQ(palette.GetID(), 0u);
    EXPECT_EQ(palette.GetLabel(), u"(Default)");
    EXPECT_EQ(palette.GetTypeText(), u"Color Scheme");
    EXPECT_EQ(Palettes().GetDefaultPalette(), &palette);
    EXPECT_EQ(ColorIDsOf(palette), BuiltInIDs());
    // The built-in ids expected to carry the Preferred flag; for any other row the count is 0 and
    // the flag must read 0.
    const TColorIDs preferred = {1, 2, 4, 5, 15};
    for (const TBuiltInColor& row : BuiltInColorTable()) {
        SCOPED_TRACE(row.ID);
        TColorCode& code = Code(palette, row.ID);
        EXPECT_EQ(code.GetRGBValue(), row.ARGB);
        EXPECT_EQ(palette.GetColor(row.ID), row.ARGB);
        EXPECT_EQ(NumberOf(code, u"Preferred"),
                  std::count(preferred.begin(), preferred.end(), row.ID) ? 1u : 0u);
        EXPECT_EQ(TextOf(code, u"ExportID"), row.Name);
        EXPECT_EQ(code.GetLabel(), Database->GetDefineText(u"KeyColorCode", row.ID));
    }
    // The loop takes its expected values from the table and the database, so a wrong entry in
    // those sources would pass it. These literals pin a few entries independently.
    EXPECT_EQ(Code(palette, 1).GetLabel(), u"KEYCOLORCODE.C01");
    EXPECT_EQ(Code(palette, 19).GetRGBValue(), 0xFFAFB2B2u);
    EXPECT_EQ(TextOf(Code(palette, 19), u"ExportID"), u"TFTOVLBanner");
    EXPECT_FALSE(palette.HasUserColors());
    EXPECT_EQ(palette.CountUserColors(), 0u);
    // With no user colour present all 31 slots count as free. Later tests count down from here:
    // two added colours leave 29.
    EXPECT_EQ(palette.GetFreeUserColorCount(), 31u);
}

TEST_F(ColorPaletteTest, BuiltInIdsLeaveElevenToFourteenOut)
{
    const TColorPalette& palette = Palette(0);
    for (std::uint32_t id = 0; id <= 64; ++id) {
        SCOPED_TRACE(id);
        // The two ranges give 10 + 17 = 27 built-in ids. The loop starts at 0 and runs on to 64 so
        // that zero, the gap and the user ids, which begin at 32, are checked as not built in.
        const bool builtIn = (id >= 1 && id <= 10) || (id >= 15 && id <= 31);
        EXPECT_EQ(palette.IsBuiltInColorID(id), builtIn);
    }
}

TEST_F(ColorPaletteTest, ASecondPaletteCopiesTheDefaultValuesAndKeepsItsOwn)
{
    // Changed before the second palette exists. The new palette must then show 0xFF123456 for
    // colour 20, which tells a copy of the default palette's current values from a fresh fill with
    // the built-in ones.
    ASSERT_TRUE(Palette(0).SetColor(20, 0xFF123456));
    TColorPalette& second = AddPalette();
    EXPECT_EQ(second.GetID(), 1u);
    EXPECT_EQ(ColorIDsOf(second), ColorIDsOf(Palette(0)));
    EXPECT_EQ(second.GetColor(20), 0xFF123456u);
    EXPECT_EQ(second.GetColor(5), 0xFF3080FFu);

    // The comparison below expects exactly one line, so lines left by earlier calls have to go
    // first.
    Log.Clear();
    EXPECT_TRUE(second.SetColor(20, 0xFF00AA00));
    EXPECT_EQ(second.GetColor(20), 0xFF00AA00u);
    EXPECT_EQ(Palette(0).GetColor(20), 0xFF123456u);
    // The line names the palette by its id and the colour by its id, and gives the value as
    // lower-case hex without a prefix: 0xFF00AA00 becomes ff00aa00.
    EXPECT_EQ(Log.TailsFrom("SetColor"),
              (std::vector<std::string>{"SetColor Pal(1) Idx(20) Val(ff00aa00) Result(1)"}));
    // An id the palette does not hold: nothing, and no line.
    Log.Clear();
    EXPECT_FALSE(second.SetColor(12, 1));
    EXPECT_FALSE(second.SetColor(0, 1));
    // An id that is not held reads as 0, the same as a stored value of 0. A caller that must tell
    // the two apart can use FindColor, which gives null for a missing colour.
    EXPECT_EQ(second.GetColor(12), 0u);
    EXPECT_TRUE(Log.TailsFrom("SetColor").empty());
}

TEST_F(ColorPaletteTest, AnUpgradeRepairsTheBuiltInColoursOnly)
{
    IColorCode* user = Palettes().AddColor();
    ASSERT_NE(user, nullptr);
    const std::uint32_t userID = user->AsQVO()->AsBO()->GetID();
    ASSERT_EQ(userID, 32u);
    TColorPalette& palette = Palette(0);
    TColorCode& blue = Code(palette, 5);
    // The edits cover each case of the repair: value, flag and label of built-in colour 5, the
    // value of user colour 32, and built-in colour 7 removed altogether.
    ASSERT_TRUE(palette.SetColor(5, 0xFF010203));
    ASSERT_TRUE(palette.SetColor(userID, 0xFF040506));
    (void)blue.SetPropValue(u"Preferred", 0u);
    (void)blue.GetLabelValue()->SetText(u"Mine");
    Palettes().DeleteColor(7);

    // Despite its name this call is no mere query: it carries out the repair whose effects are
    // checked below, so it must come after all the edits.
    EXPECT_TRUE(palette.CanUpgradeDataVersion(0x08010000, 0x08020000));
    EXPECT_EQ(palette.GetColor(5), 0xFF3080FFu);
    // The reference was taken before the upgrade and is read after it, so the upgrade has to
    // repair an existing colour in place instead of replacing the object.
    EXPECT_EQ(blue.GetLabel(), u"KEYCOLORCODE.C05");
    EXPECT_EQ(NumberOf(blue, u"Preferred"), 0u);  // a flag that exists stays
    EXPECT_EQ(palette.GetColor(userID), 0xFF040506u);
    EXPECT_EQ(palette.GetColor(7), 0xFF809191u);  // a missing built-in colour comes back
}

TEST_F(ColorPaletteTest, ColoursAreAddedAndDeletedInEveryPalette)
{
    TColorPalette& second = AddPalette();
    TColorPalette& third = AddPalette();
    IColorCode* first = Palettes().AddColor();
    IColorCode* next = Palettes().AddColor();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(next, nullptr);
    // AddColor hands back the entry of the default palette, not that of the palette added last.
    // The other palettes get their own entry under the same id.
    EXPECT_EQ(first->AsQVO()->AsBO()->GetParent(),
              dynamic_cast<Bo_ns::IBlockObject*>(Palette(0).GetColors()));
    EXPECT_EQ(first->AsQVO()->AsBO()->GetID(), 32u);
    EXPECT_EQ(next->AsQVO()->AsBO()->GetID(), 33u);
    for (TColorPalette* palette : {&Palette(0), &second, &third}) {
        SCOPED_TRACE(palette->GetID());
        // The two 29s in this loop are unrelated: here 27 built-in plus 2 user colours, further
        // down 31 slots less the 2 in use.
        EXPECT_EQ(ColorIDsOf(*palette).size(), 29u);
        EXPECT_NE(palette->FindColor(33), nullptr);
        EXPECT_TRUE(palette->HasUserColors());
        EXPECT_EQ(palette->CountUserColors(), 2u);
        EXPECT_EQ(palette->GetFreeUserColorCount(), 29u);
    }
    EXPECT_TRUE(Palettes().DeleteColor(32));
    // True means that the id is gone afterwards, not that something was removed; the user colour
    // count checked below stays at 1.
    EXPECT_TRUE(Palettes().DeleteColor(60));  // held by none
    for (TColorPalette* palette : {&Palette(0), &second, &third}) {
        SCOPED_TRACE(palette->GetID());
        EXPECT_EQ(palette->FindColor(32), nullptr);
        EXPECT_EQ(palette->CountUserColors(), 1u);
    }
}

TEST_F(ColorPaletteTest, EveryUserSlotTakenLeavesNoneFree)
{
    for (int n = 0; n < 31; ++n)
        ASSERT_NE(Palettes().AddColor(), nullptr);
    EXPECT_EQ(Palette(0).CountUserColors(), 31u);
    EXPECT_EQ(Palette(0).GetFreeUserColorCount(), 0u);
    // The 32nd user id exists but leaves the count at 0.
    ASSERT_NE(Palettes().AddColor(), nullptr);
    // In unsigned arithmetic 31 less 32 would wrap to a huge number, so the free count has to stop
    // at 0 once more colours exist than slots are counted.
    EXPECT_EQ(Palette(0).CountUserColors(), 32u);
    EXPECT_EQ(Palette(0).GetFreeUserColorCount(), 0u);
}

TEST_F(ColorPaletteTest, ThePaletteHashIsTheExportIDsElseOfTheValues)
{
    // A separate list, so that a palette can be stripped of its colours without touching those of
    // the project. With no colours left and no export id set, the hash has no input.
    TColorPalettes empty(nullptr);
    empty.Resize(1);
    auto* bare = dynamic_cast<TColorPalette*>(empty.GetByIndex(0));
    ASSERT_NE(bare, nullptr);
    bare->GetColors()->Resize(0);
    const std::uint32_t emptyText = 0;  // the CRC-32 of no bytes
    EXPECT_EQ(bare->GetExportHash(), emptyText);

    TColorPalette& second = AddPalette();
    // Neither palette has been given an export id yet, so the hash depends on the colour values: a
    // fresh copy agrees, and one changed colour is enough to part them.
    EXPECT_EQ(second.GetExportHash(), Palette(0).GetExportHash());
    ASSERT_TRUE(second.SetColor(1, 0xFF000001));
    EXPECT_NE(second.GetExportHash(), Palette(0).GetExportHash());
    (void)second.SetPropValue(u"ExportID", Platform::UString(u"Night"));
    (void)Palette(0).SetPropValue(u"ExportID", Platform::UString(u"Night"));
    // Colour 1 still differs here. The equal export ids alone make the hashes agree, so palettes
    // with the same export id cannot be told apart by hash.
    EXPECT_EQ(second.GetExportHash(), Palette(0).GetExportHash());
}

TEST_F(ColorPaletteTest, ReferencesResolveInTheSelectedPalette)
{
    TColorPalette& second = AddPalette();
    ASSERT_TRUE(second.SetColor(20, 0xFF00AA00));
    // The reference is given the key as its owner, and the key has the project as its parent. The
    // key must outlive the reference made below, as its declaration order ensures.
    TQVObject key(Project.get(), 7, false, 0);
    const std::unique_ptr<Bo_ns::IQXMClass> made = TColorRef::Create(&key, nullptr);
    auto& reference = dynamic_cast<TColorRef&>(*made);
    ASSERT_GE(reference.SetPropValue(u"__color_idx", 20u), 0);
    auto* index = reference.GetPropValue<Bo_ns::IItemIDRefBase>(u"__color_idx");
    ASSERT_NE(index, nullptr);
    // Asks for the provider anew on each call, so the result follows the palette selected at that
    // moment. A failed lookup gives 0, which matches none of the colours expected below.
    const auto colorOf = [index] {
        Bo_ns::IItemIDProvider* provider = index->GetProvider(nullptr);
        auto* code = dynamic_cast<TColorCode*>(provider ? provider->GetOwner() : nullptr);
        return code ? code->GetRGBValue() : 0u;
    };
    EXPECT_EQ(colorOf(), 0xFF5C646Du);

    Palettes().SelectPalette(second.GetItemIDProvider());
    EXPECT_EQ(index->GetContext(), second.GetItemIDProvider());
    EXPECT_EQ(colorOf(), 0xFF00AA00u);
    // None and "(Don't Change)" both stand for the default palette.
    Palettes().SelectPalette(nullptr);
    EXPECT_EQ(index->GetContext(), Palette(0).GetItemIDProvider());
    EXPECT_EQ(colorOf(), 0xFF5C646Du);
    // After the null case the context is already that of the default palette. Without selecting
    // the second one again, the next check would hold even if the call did nothing.
    Palettes().SelectPalette(second.GetItemIDProvider());
    Bo_ns::TItemIDProvider dontChange(TColorPalette::NoPaletteID, nullptr,
                                      second.GetItemIDProvider()->GetSchema());
    Palettes().SelectPalette(&dontChange);
    EXPECT_EQ(index->GetContext(), Palette(0).GetItemIDProvider());
}

TEST_F(ColorPaletteTest, TwoPalettesAndUserColoursReadBackEqual)
{
    TColorPalette& second = AddPalette();
    IColorCode* user = Palettes().AddColor();
    ASSERT_NE(user, nullptr);
    const std::uint32_t userID = user->AsQVO()->AsBO()->GetID();
    (void)user->AsQVO()->AsEditObject()->SetLabel(u"Accent");
    (void)user->AsQVO()->AsPropertyManager()->SetPropValue(u"FunctionTag",
                                                           Platform::UString(u"A1"));
    // The same user id gets a different value in each palette, so a read that mixed up the
    // palettes would show.
    ASSERT_TRUE(Palette(0).SetColor(userID, 0xFF112233));
    ASSERT_TRUE(second.SetColor(userID, 0xFF445566));
    ASSERT_TRUE(second.SetColor(16, 0xFF778899));
    (void)second.GetLabelValue()->SetText(u"Night");
    (void)second.SetPropValue(u"ExportID", Platform::UString(u"N"));

    const Testing::TBytes bytes = Write(Project->GlobalData(), Bo_ns::bffNoHeader);
    // The bytes go into a second project, which leaves the original unchanged as the standard of
    // comparison.
    auto copy = NewProject(3);
    ASSERT_EQ(Read(bytes, copy->GlobalData(), Bo_ns::bffNoHeader), Bo_ns::frOk);
    auto& palettes = *dynamic_cast<TColorPalettes*>(copy->GlobalData().GetColorPalettes());
    ASSERT_EQ(palettes.Size(), 2u);
    for (std::uint32_t index = 0; index < 2; ++index) {
        SCOPED_TRACE(index);
        auto& original = Palette(index);
        auto& read = *dynamic_cast<TColorPalette*>(palettes.GetByIndex(index));
        EXPECT_EQ(read.GetID(), original.GetID());
        EXPECT_EQ(read.GetLabel(), original.GetLabel());
        EXPECT_EQ(TextOf(read, u"ExportID"), TextOf(original, u"ExportID"));
        EXPECT_EQ(ColorIDsOf(read), ColorIDsOf(original));
        for (const std::uint32_t id : ColorIDsOf(original)) {
            SCOPED_TRACE(id);
            TColorCode& was = Code(original, id);
            TColorCode& is = Code(read, id);
            EXPECT_EQ(is.GetRGBValue(), was.GetRGBValue());
            EXPECT_EQ(is.GetLabel(), was.GetLabel());
            EXPECT_EQ(NumberOf(is, u"Preferred"), NumberOf(was, u"Preferred"));
            EXPECT_EQ(TextOf(is, u"FunctionTag"), TextOf(was, u"FunctionTag"));
        }
    }
    // The label was set only on the entry AddColor returned, which belongs to the first palette.
    // Finding it in the second one shows that the label of a user colour is common to the
    // palettes, unlike its value.
    EXPECT_EQ(Code(*dynamic_cast<TColorPalette*>(palettes.GetByIndex(1)), userID).GetLabel(),
              u"Accent");
}

}  // namespace

namespace {

TEST_F(ColorPaletteTest, AProjectReadWithoutPalettesGetsTheDefaultPalette)
{
    Palettes().Resize(0);
    const Testing::TBytes bytes = Write(Project->GlobalData(), Bo_ns::bffNoHeader);
    auto copy = NewProject(3);
    auto& palettes = *dynamic_cast<TColorPalettes*>(copy->GlobalData().GetColorPalettes());
    // A new project already has a default palette. Emptying this list as well means that the
    // palette found after the read cannot be a leftover.
    palettes.Resize(0);
    ASSERT_EQ(Read(bytes, copy->GlobalData(), Bo_ns::bffNoHeader), Bo_ns::frOk);
    ASSERT_EQ(palettes.Size(), 1u);
    EXPECT_EQ(palettes.GetByIndex(0)->GetID(), 0u);
    EXPECT_EQ(dynamic_cast<TColorPalette&>(*palettes.GetByIndex(0)).GetLabel(), u"(Default)");
    // A list that has palettes is left alone.
    palettes.EnsureDefaultPalette();
    EXPECT_EQ(palettes.Size(), 1u);
}

}  // namespace

namespace {

// The colour id 20 of a key of the project, resolved in the palette selected.
class TPreviewProbe
{
public:
    explicit TPreviewProbe(TQVProject& project)
        : Key(&project, 7, false, 0)
        , Made(TColorRef::Create(&Key, nullptr))
    {
        auto& reference = dynamic_cast<TColorRef&>(*Made);
        // A constructor cannot use the ASSERT macros, which return from the function, so a failure
        // is only recorded here and construction goes on.
        EXPECT_GE(reference.SetPropValue(u"__color_idx", 20u), 0);
        Index = reference.GetPropValue<Bo_ns::IItemIDRefBase>(u"__color_idx");
    }
    Bo_ns::IItemIDProvider* Context() const { return Index ? Index->GetContext() : nullptr; }

private:
    // Must stay declared before Made: the reference is created with the address of Key, and
    // members are destroyed in reverse order, so the owner outlives it.
    TQVObject Key;
    std::unique_ptr<Bo_ns::IQXMClass> Made;
    Bo_ns::IItemIDRefBase* Index = nullptr;
};

TEST_F(ColorPaletteTest, EveryTFTViewShowsAndChangesTheOneProjectWidePreviewPalette)
{
    auto* device = dynamic_cast<IBaseDevice*>(Project->GetNetDevices()->Insert(Bo_ns::END));
    ITFTScheme* scheme = device ? device->GetTFTScheme() : nullptr;
    ASSERT_NE(scheme, nullptr);
    ITFTView* first = scheme->AddView();
    ITFTView* other = scheme->AddView();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(other, nullptr);
    TColorPalette& second = AddPalette();
    // Built before the preview palette changes, so its context must follow a selection made later.
    const TPreviewProbe probe(*Project);

    // Set through one view, then looked for in three places: the global data, the context of an
    // existing colour reference, and the other view.
    ASSERT_GE(
        first->AsQVO()->AsPropertyManager()->SetPropValue(u"__TFTPreviewPalette", second.GetID()),
        0);
    EXPECT_EQ(Project->GlobalData().GetItemIDValue(u"TFTPreviewPalette"), second.GetID());
    EXPECT_EQ(probe.Context(), second.GetItemIDProvider());
    auto* shown = dynamic_cast<TQVObject*>(other->AsQVO());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetItemIDValue(u"__TFTPreviewPalette"), second.GetID());
}

TEST_F(ColorPaletteTest, ThePreviewPaletteSelectsTheColoursNowAndAfterLoading)
{
    TGlobalData& global = Project->GlobalData();
    // A new project previews its default palette, which the value type accepts.
    EXPECT_EQ(global.GetItemIDValue(u"TFTPreviewPalette"), 0u);
    EXPECT_TRUE(Project->ValidData());

    TColorPalette& second = AddPalette();
    const TPreviewProbe probe(*Project);
    ASSERT_GE(global.SetPropValue(u"TFTPreviewPalette", second.GetID()), 0);
    EXPECT_EQ(probe.Context(), second.GetItemIDProvider());

    const Testing::TBytes bytes = Write(global, Bo_ns::bffNoHeader);
    auto copy = NewProject(3);
    // Exists before the read, so the loaded selection has to reach a reference that is already
    // there.
    const TPreviewProbe read(*copy);
    ASSERT_EQ(Read(bytes, copy->GlobalData(), Bo_ns::bffNoHeader), Bo_ns::frOk);
    EXPECT_EQ(copy->GlobalData().GetItemIDValue(u"TFTPreviewPalette"), second.GetID());
    // Setting the property above switches the context at once. After a read the test first expects
    // exactly one entry under this key, runs the procedures, and only then looks at the context.
    ASSERT_EQ(copy->GetAfterLoadProcs().count(0x07630000), 1u);
    copy->RunAfterLoadProcs();
    auto& palettes = *dynamic_cast<TColorPalettes*>(copy->GlobalData().GetColorPalettes());
    // Looked up in the list of the copy, because the context must be the provider of the copy's
    // own palette and not that of the project the bytes came from.
    auto* selected = dynamic_cast<TColorPalette*>(palettes.GetByID(second.GetID()));
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(read.Context(), selected->GetItemIDProvider());
}

}  // namespace

/*
 * Checks the font table of the global data: its built-in fonts, the key that stands for a font's
 * content, the import of fonts from another project and the storage of changed fonts. The import
 * tests fill a separate font list, record a decision per font id in a recording control, run
 * UpdateFontTypes and then look at both the reported results and the table. Font ids and list
 * positions are different things here, because a font that is made again keeps its id but moves to
 * the end of the list.
 */
#include "../Tft/RecordingControl.h"
#include "FontFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMQVData/ProjectData/Category.h>
#include <QXMQVData/ProjectData/FontList.h>
#include <QXMQVData/Tft/TFTImportExportControl.h>

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace Qvd_ns;
using TControl = TTFTImportExportControl;

// The reflected CRC-32 of the text's UTF-16 code units, low byte first, bit by bit.
std::uint32_t FontKeyCrc(Platform::UStringView text)
{
    // Starting with all bits set and inverting the result at the end are both part of the standard
    // CRC-32. The sum is worked out here separately, so FontContentHash isn't checked against
    // itself.
    std::uint32_t crc = 0xFFFFFFFF;
    for (const char16_t unit : text) {
        // Each code unit gives two bytes even for plain ASCII: 'P' is fed in as 0x50 and then
        // 0x00. A CRC over the 8-bit text would give a different number.
        for (const auto byte :
             {static_cast<std::uint8_t>(unit & 0xFF), static_cast<std::uint8_t>(unit >> 8)}) {
            crc ^= byte;
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc & 1) != 0 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
        }
    }
    return ~crc;
}

class GlobalFontsTest : public Testing::FontFixture
{};

TEST_F(GlobalFontsTest, AFreshTableHasTheElevenBuiltInFonts)
{
    struct TRow
    {
        std::uint32_t Points;
        std::uint32_t Flags;
        const char16_t* Label;
    };
    // The position in this table sets the id: row 0 is font 1, row 10 is font 11. Fonts 2 and 9
    // share points, type and options and differ only in flags and label, which matters for the
    // merge case further down.
    const TRow rows[] = {
        {6, 1, u"TFT 1"},
        {7, 1, u"TFT 2"},
        {10, 1, u"TFT 3"},
        {14, 1, u"TFT 4"},
        {21, 1, u"TFT 5"},
        {30, 1, u"TFT 6"},
        {60, 1, u"TFT 7"},
        {90, 1, u"TFT 8"},
        {7, 3, u"Cons. Small Key"},
        {9, 3, u"Cons. Big Key"},
        {11, 3, u"Cons. Fader Key"},
    };
    ASSERT_EQ(Fonts().Size(), std::size(rows));
    for (std::uint32_t id = 1; id <= std::size(rows); ++id) {
        TFontInfo& font = Font(id);
        const TRow& row = rows[id - 1];
        EXPECT_EQ(Number(font, u"Points"), row.Points) << id;
        EXPECT_EQ(Number(font, u"Flags"), row.Flags) << id;
        EXPECT_EQ(Number(font, u"__fontoptions"), 0u) << id;
        EXPECT_EQ(font.GetPropertyText(u"Type", nullptr, u""), u"Arial") << id;
        EXPECT_EQ(font.GetLabel(), row.Label) << id;
    }
}

TEST_F(GlobalFontsTest, OnlyAMissingBuiltInFontIsMadeAgain)
{
    // Fonts 1 and 4 are altered but still present, so CreateDefaultFonts has to leave them alone.
    // Only the id decides whether a font is missing, not its content.
    ASSERT_TRUE(Font(1).SetLabel(u"Mine"));
    (void)Font(4).SetPropValue(u"Points", 50u);
    Fonts().DeleteElem(&Font(3));
    ASSERT_EQ(Fonts().Size(), 10u);
    Global().CreateDefaultFonts();
    ASSERT_EQ(Fonts().Size(), 11u);
    // Once made, it is no longer missing.
    Global().CreateDefaultFonts();
    ASSERT_EQ(Fonts().Size(), 11u);
    // The new font is appended, so index 10 now holds id 3. Don't work out an index from a font id
    // once a font has been deleted.
    EXPECT_EQ(Fonts().GetByIndex(10)->GetID(), 3u);
    EXPECT_EQ(Font(3).GetItemIDProvider()->GetIDValue(), 3u);
    EXPECT_EQ(Number(Font(3), u"Points"), 10u);
    EXPECT_EQ(Font(3).GetLabel(), u"TFT 3");
    EXPECT_EQ(Font(1).GetLabel(), u"Mine");
    EXPECT_EQ(Number(Font(4), u"Points"), 50u);
}

TEST_F(GlobalFontsTest, TheContentKeyIsPointsTypeAndOptions)
{
    EXPECT_EQ(FontContentKey(Font(1)), u"Pts(6)_Type(Arial)_Opt(0)");
    EXPECT_EQ(FontContentHash(Font(1)), FontKeyCrc(u"Pts(6)_Type(Arial)_Opt(0)"));
    // The label is no part of it.
    ASSERT_TRUE(Font(1).SetLabel(u"Other"));
    EXPECT_EQ(FontContentHash(Font(1)), FontKeyCrc(u"Pts(6)_Type(Arial)_Opt(0)"));
    (void)Font(1).SetPropValue(u"fontbold", 1u);
    // Setting fontbold turns on bit 0x8000 of the options word, which is 32768 in the key's
    // decimal text.
    EXPECT_EQ(FontContentKey(Font(1)), u"Pts(6)_Type(Arial)_Opt(32768)");
}

// One import decision with its expected outcome. ExportedID 30 matches no font of the table, while
// 5 is also the id of a built-in font; that difference separates the two Keep cases.
struct TFontImportCase
{
    const char* Name;
    std::optional<std::int32_t> Decision;  // none: no decision recorded
    std::int32_t Phase;
    std::uint32_t Points;  // of the exported font, 7 is font 2's content
    std::uint32_t ExportedID;
    std::uint32_t Extra;                // own fonts added before: 3 fill the table
    std::optional<std::int32_t> State;  // none: no result reported
    std::int32_t Target;                // 0: none, -1: a new font, else the own font's id
};

class GlobalFontsImportTest : public GlobalFontsTest,
                              public ::testing::WithParamInterface<TFontImportCase>
{};

TEST_P(GlobalFontsImportTest, EachDecisionHasItsOutcome)
{
    const TFontImportCase& c = GetParam();
    for (std::uint32_t n = 0; n < c.Extra; ++n)
        (void)Fonts().Insert(Bo_ns::END);
    // Counted after the extra fonts are in, so the later size check measures only what the import
    // added.
    const std::uint32_t before = Fonts().Size();
    TFontList exported(&Global(), 40);
    auto& font = dynamic_cast<TFontInfo&>(*exported.Insert(Bo_ns::END));
    (void)font.SetID(c.ExportedID, Bo_ns::sidQuiet);
    (void)font.SetPropValue(u"Points", c.Points);
    ASSERT_TRUE(font.SetLabel(u"Exported"));
    // An element that is no font has no result.
    auto* other = new TCategory(&exported);
    (void)exported.InsertElem(Bo_ns::END, other, true);
    (void)other->SetID(77, Bo_ns::sidQuiet);

    Testing::TRecordingControl control;
    control.SetPhase(c.Phase);
    // Without a decision nothing is entered in the control, and the import must then report
    // nothing for the font at all.
    if (c.Decision)
        control.Decided[{TControl::RefTypeFont, c.ExportedID}] = *c.Decision;
    // The category gets a font decision to import it, so the missing result below is due to its
    // type and not to a missing decision.
    control.Decided[{TControl::RefTypeFont, 77}] = TControl::ActionImport;
    Global().UpdateFontTypes(&exported, control);

    std::int32_t state = -1;
    IQVObject* target = nullptr;
    EXPECT_FALSE(control.GetResult(TControl::RefTypeFont, 77, state, target));
    const bool reported = control.GetResult(TControl::RefTypeFont, c.ExportedID, state, target);
    ASSERT_EQ(reported, c.State.has_value());
    EXPECT_EQ(control.Results.size(), reported ? 1u : 0u);
    // A font is added only where the case expects a new one. All other cases, the full table
    // included, must leave the size as it was.
    const std::uint32_t made = c.Target == -1 ? 1 : 0;
    EXPECT_EQ(Fonts().Size(), before + made);
    // The case has no expected state from here on, and dereferencing the empty optional below
    // would be undefined.
    if (!reported)
        return;
    EXPECT_EQ(state, *c.State);
    if (c.Target == 0) {
        EXPECT_EQ(target, nullptr);
    } else if (c.Target == -1) {
        Bo_ns::IBlockObject* last = Fonts().GetByIndex(Fonts().Size() - 1);
        EXPECT_EQ(target, dynamic_cast<IQVObject*>(last));
        EXPECT_EQ(Number(dynamic_cast<TFontInfo&>(*last), u"Points"), c.Points);
        EXPECT_EQ(dynamic_cast<TFontInfo&>(*last).GetLabel(), u"Exported");
    } else {
        EXPECT_EQ(target, dynamic_cast<IQVObject*>(&Font(static_cast<std::uint32_t>(c.Target))));
    }
}

constexpr std::int32_t Analyse = TControl::PhaseAnalyse;
constexpr std::int32_t Import = TControl::PhaseImport;

// Merge looks for equal content: 7 points match fonts 2 and 9, and font 2 is expected. Import
// makes a new font even though equal content exists. Keep goes by id, so font 5 is the target
// although its 21 points differ from the exported 55, and an unknown id gives state 2 with no
// target. While analysing, state 2 is reported but nothing is added. With 11 + 3 fonts the table
// is full, and a merge that needs a new one ends in state 0.
INSTANTIATE_TEST_SUITE_P(
    Decisions,
    GlobalFontsImportTest,
    ::testing::Values(
        TFontImportCase{"MergeFound", TControl::ActionMerge, Import, 7, 30, 0, 3, 2},
        TFontImportCase{"MergeNewAnalysed", TControl::ActionMerge, Analyse, 55, 30, 0, 2, 0},
        TFontImportCase{"MergeNewImported", TControl::ActionMerge, Import, 55, 30, 0, 2, -1},
        TFontImportCase{"MergeTableFull", TControl::ActionMerge, Import, 55, 30, 3, 0, 0},
        TFontImportCase{"ImportAnalysed", TControl::ActionImport, Analyse, 7, 30, 0, 2, 0},
        TFontImportCase{"ImportImported", TControl::ActionImport, Import, 7, 30, 0, 2, -1},
        TFontImportCase{"KeepFound", TControl::ActionKeep, Import, 55, 5, 0, 4, 5},
        TFontImportCase{"KeepMissing", TControl::ActionKeep, Import, 55, 30, 0, 2, 0},
        TFontImportCase{"None", TControl::ActionNone, Import, 7, 30, 0, 0, 0},
        TFontImportCase{"Export", TControl::ActionExport, Import, 7, 30, 0, 1, 0},
        TFontImportCase{"NoDecision", std::nullopt, Import, 7, 30, 0, std::nullopt, 0}),
    [](const ::testing::TestParamInfo<TFontImportCase>& param) { return param.param.Name; });

TEST_F(GlobalFontsTest, ANullSourceChangesNothing)
{
    Testing::TRecordingControl control;
    // A null list has to be accepted as nothing to import: no result is recorded and the 11
    // built-in fonts stay.
    Global().UpdateFontTypes(nullptr, control);
    EXPECT_TRUE(control.Results.empty());
    EXPECT_EQ(Fonts().Size(), 11u);
}

}  // namespace

namespace {

TEST_F(GlobalFontsTest, ChangedAndAddedFontsReadBackEqual)
{
    // Together the steps cover a deleted, a changed and an added font. The source ends with 11 - 1
    // + 1 = 11 fonts, the copy with 12.
    Fonts().DeleteElem(&Font(9));
    ASSERT_TRUE(Font(2).SetLabel(u"Clock"));
    (void)Font(2).SetPropValue(u"fontitalic", 1u);
    auto& added = dynamic_cast<TFontInfo&>(*Fonts().Insert(Bo_ns::END));
    (void)added.SetPropValue(u"Type", Platform::UString(u"Courier"));
    (void)added.SetPropValue(u"Intention", 0u);

    const Testing::TBytes bytes = Write(Global(), Bo_ns::bffNoHeader);
    auto copy = NewProject(3);
    ASSERT_EQ(Read(bytes, copy->GlobalData(), Bo_ns::bffNoHeader), Bo_ns::frOk);
    Bo_ns::IBOBaseVector& read = *copy->GlobalData().GetFonts();
    // The missing built-in font comes back after the read.
    ASSERT_EQ(read.Size(), Fonts().Size() + 1);
    // Runs over the source's size because the copy has one font more at its end. Equal indexes can
    // be compared since the read keeps the stored order.
    for (std::uint32_t index = 0; index < Fonts().Size(); ++index) {
        auto& original = dynamic_cast<TFontInfo&>(*Fonts().GetByIndex(index));
        auto& font = dynamic_cast<TFontInfo&>(*read.GetByIndex(index));
        SCOPED_TRACE(original.GetID());
        EXPECT_EQ(font.GetID(), original.GetID());
        EXPECT_EQ(font.GetLabel(), original.GetLabel());
        // The key covers points, type and options only, so id, label and flags each need a check
        // of their own.
        EXPECT_EQ(FontContentKey(font), FontContentKey(original));
        EXPECT_EQ(Number(font, u"Flags"), Number(original, u"Flags"));
    }
    EXPECT_EQ(read.GetByIndex(read.Size() - 1)->GetID(), 9u);
}

}  // namespace
namespace {

TEST_F(GlobalFontsTest, TheBitViewsAreStoredInTheirWords)
{
    (void)Font(2).SetPropValue(u"fontbold", 1u);
    (void)Font(2).SetPropValue(u"Intention", 0u);
    const Testing::TBytes bytes = Write(Font(2), Bo_ns::bffNoHeader);
    // Font 3 starts with options 0 and its own label, so 0x8000 and "TFT 2" can only have come
    // from the stream. Its flags were 1 already.
    TFontInfo& target = Font(3);
    ASSERT_EQ(Read(bytes, target, Bo_ns::bffNoHeader), Bo_ns::frOk);
    EXPECT_EQ(Number(target, u"__fontoptions"), 0x8000u);
    EXPECT_EQ(Number(target, u"Flags"), 1u);
    EXPECT_EQ(Number(target, u"fontbold"), 1u);
    EXPECT_EQ(target.GetLabel(), u"TFT 2");
}

}  // namespace

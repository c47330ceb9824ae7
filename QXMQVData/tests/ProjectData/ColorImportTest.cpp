/*
 * Checks how colours and palettes of one project are taken over into another. Each table row
 * builds a fresh target project, gives a recording control one decision or none, runs the merge or
 * import and then compares what was proposed, what was reported and what changed in the target.
 * Partners are found by export hash when merging and by ID when keeping. The last test uses the
 * real control and compares written bytes to show that analysing leaves the target as it was.
 */
#include "../Tft/RecordingControl.h"
#include "ColorFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/Tft/TFTImportExportControl.h>

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace {

using namespace Qvd_ns;
using Testing::TextOf;
using TImportCtl = ITFTImportExportControl;

// Marks a table row that leaves the control without an entry. It is never passed on as an action.
constexpr std::int32_t NoColorDecision = -1;
// Marks a row for which no result may be reported. The number equals the one above, but this one
// stands in the State column.
constexpr std::int32_t ColorNotReported = -1;
constexpr std::uint32_t SourceARGB = 0xFF0A0B0C;

using Testing::TRecordingControl;

TColorPalettes& PalettesOf(TQVProject& project)
{
    return *dynamic_cast<TColorPalettes*>(project.GlobalData().GetColorPalettes());
}

TColorPalette& DefaultOf(TQVProject& project)
{
    return *dynamic_cast<TColorPalette*>(PalettesOf(project).GetDefaultPalette());
}

// Adds a colour to the project, tags it and sets its value in the default palette. The returned
// code is the one later compared with the partner that a merge reports. An empty tag leaves the
// hash to follow the value.
TColorCode& AddUserColor(TQVProject& project, const char16_t* tag, std::uint32_t argb)
{
    auto* code = dynamic_cast<TColorCode*>(PalettesOf(project).AddColor());
    EXPECT_NE(code, nullptr);
    (void)code->SetPropValue(u"FunctionTag", Platform::UString(tag));
    (void)DefaultOf(project).SetColor(code->GetID(), argb);
    return *code;
}

class ColorImportTest : public Testing::ColorFixture
{};

TEST_F(ColorImportTest, ColoursMergeByTheirExportHash)
{
    enum class TTarget
    {
        Match,      // a user colour of the source's function tag
        Other,      // a user colour of another tag, with the source colour's id
        FullMatch,  // 31 user colours, one of them matching
        FullOther,  // 31 user colours, none matching
        Plain,      // the built-in colours only
    };
    // Says which object the report must carry and whether the palette grows, which happens only
    // for Added.
    enum class TResult
    {
        None,
        Match,
        Added,
        SameID
    };
    // Target and Decision set up the row, and State is the action expected in the report. State
    // can differ from Decision, for example when a merge without a partner turns into an import.
    struct TCase
    {
        const char* Name;
        TTarget Target;
        std::int32_t Decision;
        std::int32_t Phase;
        std::int32_t State;
        TResult Result;
    };
    // With 31 user colours a merge ends as ActionNone even when a partner exists. A missing colour
    // to keep is reported as an import but carries no object, and an analysed import also reports
    // its action without making anything.
    const TCase cases[] = {
        {"merge found", TTarget::Match, TImportCtl::ActionMerge, TImportCtl::PhaseImport,
         TImportCtl::ActionMerge, TResult::Match},
        {"merge found, analysed", TTarget::Match, TImportCtl::ActionMerge, TImportCtl::PhaseAnalyse,
         TImportCtl::ActionMerge, TResult::Match},
        {"merge found, no room", TTarget::FullMatch, TImportCtl::ActionMerge,
         TImportCtl::PhaseImport, TImportCtl::ActionNone, TResult::None},
        {"merge not found", TTarget::Other, TImportCtl::ActionMerge, TImportCtl::PhaseImport,
         TImportCtl::ActionImport, TResult::Added},
        {"merge not found, no room", TTarget::FullOther, TImportCtl::ActionMerge,
         TImportCtl::PhaseImport, TImportCtl::ActionNone, TResult::None},
        {"import", TTarget::Plain, TImportCtl::ActionImport, TImportCtl::PhaseImport,
         TImportCtl::ActionImport, TResult::Added},
        {"import, analysed", TTarget::Plain, TImportCtl::ActionImport, TImportCtl::PhaseAnalyse,
         TImportCtl::ActionImport, TResult::None},
        {"keep found", TTarget::Other, TImportCtl::ActionKeep, TImportCtl::PhaseImport,
         TImportCtl::ActionKeep, TResult::SameID},
        {"keep missing", TTarget::Plain, TImportCtl::ActionKeep, TImportCtl::PhaseImport,
         TImportCtl::ActionImport, TResult::None},
        {"skipped", TTarget::Match, NoColorDecision, TImportCtl::PhaseImport, ColorNotReported,
         TResult::None},
    };
    auto source = NewProject(5);
    TColorCode& color = AddUserColor(*source, u"Accent", SourceARGB);
    (void)color.SetLabel(u"Accent");
    const std::uint32_t id = color.GetID();
    // Raised before each use, so the targets get 11 and up and never share the source's 5.
    std::uint32_t seed = 10;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto target = NewProject(++seed);
        TColorCode* match = nullptr;
        const bool full = c.Target == TTarget::FullMatch || c.Target == TTarget::FullOther;
        // Every target except the plain one gets a first user colour. For Other it has the
        // source's ID but another tag, so it can be found by ID and not by hash.
        if (c.Target != TTarget::Plain)
            match = &AddUserColor(*target, c.Target == TTarget::Other ? u"Else" : u"Accent",
                                  0xFF000001);
        // The colour was created above with the matching tag, so it is renamed here and no partner
        // is left in the full palette.
        if (c.Target == TTarget::FullOther)
            (void)match->SetPropValue(u"FunctionTag", Platform::UString(u"Else"));
        // Starts at 1 because the first slot is already taken, which brings the total to
        // UserColorSlots. The added colours have no tag and values that all differ, from
        // 0xFF000003 up, so their hashes come from their values and none stands for "Accent".
        for (std::uint32_t n = 1; full && n < IColorPalette::UserColorSlots; ++n)
            (void)AddUserColor(*target, u"", 0xFF000002 + n);
        TColorPalette& palette = DefaultOf(*target);
        // Counted after the target is filled, so a later difference comes from the merge alone.
        const std::uint32_t before = palette.GetColors()->Size();

        TRecordingControl control;
        control.Phase = c.Phase;
        // The key is the kind of reference and the ID in the source project, not an ID in the
        // target.
        if (c.Decision != NoColorDecision)
            control.Decided[{TImportCtl::RefTypeColor, id}] = c.Decision;
        // The result is true in every row, also when there is no room or nothing was decided, so
        // the outcome can be read only from the control.
        EXPECT_TRUE(palette.MergeColors(DefaultOf(*source), control));

        // Every source colour without a decision is proposed for merging; only the decided
        // one is reported.
        const std::uint32_t undecided =
            DefaultOf(*source).GetColors()->Size() - (c.Decision == NoColorDecision ? 0 : 1);
        EXPECT_EQ(control.Proposed.size(), undecided);
        const TRecordingControl::TKey key{TImportCtl::RefTypeColor, id};
        EXPECT_EQ(control.Proposed.count(key), c.Decision == NoColorDecision ? 1u : 0u);
        if (c.Decision == NoColorDecision) {
            // The subscript would create a missing entry, but the count above has already been
            // taken and expects the key to be there.
            EXPECT_EQ(control.Proposed[key], TImportCtl::ActionMerge);
        }
        const auto report = control.Results.find({TImportCtl::RefTypeColor, id});
        if (c.State == ColorNotReported) {
            EXPECT_TRUE(control.Results.empty());
        } else {
            ASSERT_NE(report, control.Results.end());
            EXPECT_EQ(report->second.first, c.State);
            // Proposed colours without a decision must not show up as results, so a single entry
            // is left.
            EXPECT_EQ(control.Results.size(), 1u);
        }
        // Rows without a report go on with a null object, which fits the None they expect.
        IQVObject* made = report == control.Results.end() ? nullptr : report->second.second;
        const bool adds = c.Result == TResult::Added;
        EXPECT_EQ(palette.GetColors()->Size(), before + (adds ? 1 : 0));
        switch (c.Result) {
        case TResult::None:
            EXPECT_EQ(made, nullptr);
            break;
        case TResult::Match:
            EXPECT_EQ(made, static_cast<IQVObject*>(match));
            // Analysing names the partner but leaves its value at 0xFF000001. Only the import
            // phase writes the source value into it.
            EXPECT_EQ(match->GetRGBValue(),
                      c.Phase == TImportCtl::PhaseImport ? SourceARGB : 0xFF000001u);
            break;
        case TResult::Added: {
            auto* added = dynamic_cast<TColorCode*>(made);
            ASSERT_NE(added, nullptr);
            // The new colour must sit in this palette's own list, not merely exist somewhere in
            // the target.
            EXPECT_EQ(added->GetParent(), dynamic_cast<Bo_ns::IBlockObject*>(palette.GetColors()));
            EXPECT_EQ(added->GetLabel(), u"Accent");
            EXPECT_EQ(TextOf(*added, u"FunctionTag"), u"Accent");
            EXPECT_EQ(added->GetRGBValue(), SourceARGB);
            break;
        }
        case TResult::SameID:
            // Found by ID although its tag is "Else". Keeping leaves the target's own value in
            // place, as the next check shows.
            EXPECT_EQ(made, static_cast<IQVObject*>(palette.FindColor(id)));
            EXPECT_EQ(match->GetRGBValue(), 0xFF000001u);
            break;
        }
    }
}

TEST_F(ColorImportTest, PalettesMergeByTheirExportHashUpToTheLimit)
{
    enum class TResult
    {
        None,
        Match,
        Added,
        SameID
    };
    // Palettes counts what the target holds before the import. The size expected afterwards is
    // that number, plus one only for Added.
    struct TCase
    {
        const char* Name;
        bool HasMatch;           // a palette of the source's export id
        std::uint32_t Palettes;  // own palettes
        std::int32_t Decision;
        std::int32_t Phase;
        std::int32_t State;
        TResult Result;
    };
    // Unlike a colour, a palette that finds no partner to merge with is reported as an import but
    // not added. Only a decided import in the import phase makes one, and at the limit of five
    // both end as ActionNone.
    const TCase cases[] = {
        {"merge found", true, 2, TImportCtl::ActionMerge, TImportCtl::PhaseImport,
         TImportCtl::ActionMerge, TResult::Match},
        {"merge not found", false, 1, TImportCtl::ActionMerge, TImportCtl::PhaseImport,
         TImportCtl::ActionImport, TResult::None},
        {"merge not found at the limit", false, PaletteLimit, TImportCtl::ActionMerge,
         TImportCtl::PhaseImport, TImportCtl::ActionNone, TResult::None},
        {"import", false, 1, TImportCtl::ActionImport, TImportCtl::PhaseImport,
         TImportCtl::ActionImport, TResult::Added},
        {"import, analysed", false, 1, TImportCtl::ActionImport, TImportCtl::PhaseAnalyse,
         TImportCtl::ActionImport, TResult::None},
        {"import at the limit", false, PaletteLimit, TImportCtl::ActionImport,
         TImportCtl::PhaseImport, TImportCtl::ActionNone, TResult::None},
        {"keep found", false, 2, TImportCtl::ActionKeep, TImportCtl::PhaseImport,
         TImportCtl::ActionKeep, TResult::SameID},
        {"keep missing", false, 1, TImportCtl::ActionKeep, TImportCtl::PhaseImport,
         TImportCtl::ActionImport, TResult::None},
        {"skipped", true, 2, NoColorDecision, TImportCtl::PhaseImport, ColorNotReported,
         TResult::None},
    };
    auto source = NewProject(5);
    auto* night = dynamic_cast<TColorPalette*>(PalettesOf(*source).Insert(Bo_ns::END));
    ASSERT_NE(night, nullptr);
    // The ID is used as the key for decisions and results below, so the test stops if the list
    // numbers differently.
    ASSERT_EQ(night->GetID(), 1u);
    (void)night->SetLabel(u"Night");
    (void)night->SetPropValue(u"ExportID", Platform::UString(u"N"));
    // A value set only in the source, so a copied colour would be noticed in the new palette.
    ASSERT_TRUE(night->SetColor(16, 0xFF222222));
    std::uint32_t seed = 10;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto target = NewProject(++seed);
        TColorPalettes& palettes = PalettesOf(*target);
        // A new project already has one palette, so rows with 1 add nothing here.
        while (palettes.Size() < c.Palettes)
            (void)palettes.Insert(Bo_ns::END);
        // The last palette serves as the partner when the row wants one. With two palettes it also
        // has the ID 1 of the source palette, which the keep row uses without any export ID.
        auto* last = dynamic_cast<TColorPalette*>(palettes.GetByIndex(palettes.Size() - 1));
        if (c.HasMatch)
            (void)last->SetPropValue(u"ExportID", Platform::UString(u"N"));

        TRecordingControl control;
        control.Phase = c.Phase;
        if (c.Decision != NoColorDecision)
            control.Decided[{TImportCtl::RefTypeColorPalette, 1}] = c.Decision;
        EXPECT_TRUE(palettes.ImportPalettes(PalettesOf(*source), control));

        const auto report = control.Results.find({TImportCtl::RefTypeColorPalette, 1});
        if (c.State == ColorNotReported) {
            // Looks only for the palette with the ID 1, as no statement is made here about results
            // for others.
            EXPECT_EQ(report, control.Results.end());
        } else {
            ASSERT_NE(report, control.Results.end());
            EXPECT_EQ(report->second.first, c.State);
        }
        IQVObject* made = report == control.Results.end() ? nullptr : report->second.second;
        EXPECT_EQ(palettes.Size(), c.Palettes + (c.Result == TResult::Added ? 1 : 0));
        switch (c.Result) {
        case TResult::None:
            EXPECT_EQ(made, nullptr);
            break;
        case TResult::Match:
            EXPECT_EQ(made, static_cast<IQVObject*>(last));
            break;
        case TResult::Added: {
            auto* added = dynamic_cast<TColorPalette*>(made);
            ASSERT_NE(added, nullptr);
            EXPECT_EQ(added->GetLabel(), u"Night");
            EXPECT_EQ(TextOf(*added, u"ExportID"), u"N");
            // The source has 0xFF222222 here. Importing a palette brings its label and export ID,
            // while each colour needs a decision of its own.
            EXPECT_EQ(added->GetColor(16), 0xFFC9D0D4u);  // its colours were not decided
            break;
        }
        case TResult::SameID:
            // The partner to keep is the one with the source's ID, whatever its export ID says.
            EXPECT_EQ(made, dynamic_cast<IQVObject*>(palettes.GetByID(1)));
            break;
        }
    }
}

TEST_F(ColorImportTest, AnalysingChangesNothing)
{
    auto source = NewProject(5);
    (void)AddUserColor(*source, u"Accent", SourceARGB);
    (void)PalettesOf(*source).Insert(Bo_ns::END);
    // The target is the fixture's own project, which already contains the built-in colours and the
    // default palette.
    TQVProject& target = *Project;
    (void)AddUserColor(target, u"Accent", 0xFF000001);
    TTFTImportExportControl control;
    control.SetPhase(TImportCtl::PhaseAnalyse);
    // Both source palettes, 0 and 1, are marked for import, so there would be something to change
    // if the phase were ignored.
    for (std::uint32_t id = 0; id <= 1; ++id)
        (void)control.SetElem(TImportCtl::RefTypeColorPalette, id, TImportCtl::ActionImport);
    // The written form of all global data is the yardstick. Comparing bytes also catches changes
    // that no single getter in this test would show.
    const Testing::TBytes before = Write(target.GlobalData(), Bo_ns::bffNoHeader);
    EXPECT_TRUE(PalettesOf(target).ImportPalettes(PalettesOf(*source), control));
    EXPECT_TRUE(DefaultOf(target).MergeColors(DefaultOf(*source), control));
    EXPECT_EQ(Write(target.GlobalData(), Bo_ns::bffNoHeader), before);
    // Both decisions must still stand as imports after the two calls.
    EXPECT_EQ(control.CountElems(TImportCtl::RefTypeColorPalette, TImportCtl::ActionImport), 2u);
    std::int32_t action = 0;
    IQVObject* made = nullptr;
    // The test sets no decision for colour 32, the source's first user colour. The merge reported
    // for it comes from the run itself, which finds the colour with the same tag in the target.
    ASSERT_TRUE(control.GetResult(TImportCtl::RefTypeColor, 32, action, made));
    EXPECT_EQ(action, TImportCtl::ActionMerge);
}

}  // namespace

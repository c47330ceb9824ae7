// The palette list and the colour-code table of the colour-code frame: limits, the default
// palette and built-in codes that stay, the header's palette columns, the row that selects
// the current palette's code, and the table following the palette list's add and remove.

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/UpdateReason.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingCellCanvas.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingSlave.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/ProjectData/ColorCode.h>
#include <QXMQVData/ProjectData/ColorPalette.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVLogic/ProjectData/CtrlColorCodes.h>
#include <QXMQVLogic/ProjectData/CtrlPalettes.h>
#include <QXMQVLogic/tests/Base/ControllerActions.h>
#include <QXMQVLogic/tests/IOUnits/IOUnitFixture.h>
#include <QXMQVLogic/tests/Snapshots/SnapshotsFixture.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Testing {

using namespace Qxm_ctrls;
using Qvlogic_ns::TEditControllerColorCodes;
using Qvlogic_ns::TEditControllerPalettes;
using Names = std::vector<std::string>;

class ColorCodesTest : public SnapshotsFixture
{
protected:
    // Leaves exactly one palette, the default at index 0, whatever the project came with. Deleting
    // from the end keeps that first one in place, and the tests can count on the indexes of the
    // palettes they add.
    ColorCodesTest()
    {
        Palettes().EnsureDefaultPalette();
        while (Palettes().Size() > 1)
            Palettes().DeleteElem(Palettes().GetByIndex(Palettes().Size() - 1));
        SetVisualizerFactory(
            [this](TQXMEditControllerBase& controller, Platform::Ui::TControlHandle control) {
                // The view goes to the caller with the returned pointer; the fixture just
                // remembers its address to read the recorded columns.
                auto made = std::make_unique<TRecordingTreeView>(&controller, control, "tree", Log);
                View = made.get();
                return made;
            });
    }
    // The factory is set globally and captures this fixture, so it must be removed before the
    // fixture is gone.
    ~ColorCodesTest() override { SetVisualizerFactory(nullptr); }

    Qvd_ns::TColorPalettes& Palettes()
    {
        return *dynamic_cast<Qvd_ns::TColorPalettes*>(Project->GetGlobalData()->GetColorPalettes());
    }
    Qvd_ns::TColorPalette& Palette(std::uint32_t index)
    {
        return *dynamic_cast<Qvd_ns::TColorPalette*>(Palettes().GetByIndex(index));
    }
    // Inserted at the end, so the first palette added in a test has index 1, the next one 2.
    Qvd_ns::TColorPalette& AddPalette(const char16_t* name)
    {
        auto& palette = dynamic_cast<Qvd_ns::TColorPalette&>(*Palettes().Insert(Bo_ns::END));
        (void)palette.SetLabel(name);
        return palette;
    }
    /// User codes added to every palette until the default palette has the id.
    void AddCodesUpTo(std::uint32_t id)
    {
        // Adding goes through the palette vector, which keeps the palettes' codes in step. A
        // refused code makes the assertion leave this helper, so the loop also ends when the
        // wanted id cannot be reached.
        while (!Palette(0).FindColor(id))
            ASSERT_NE(Palettes().AddColor(), nullptr);
    }
    /// The row of the default palette's code with the id.
    std::int32_t RowOf(std::uint32_t id)
    {
        // The row within the default palette is also the row in the table, because the table lists
        // that palette's codes first.
        Bo_ns::IBOBaseVector* colors = Palette(0).GetColors();
        for (std::uint32_t row = 0; row < colors->Size(); ++row)
            if (colors->GetByIndex(row)->GetID() == id)
                return static_cast<std::int32_t>(row);
        ADD_FAILURE() << "no code " << id;
        return -1;
    }
    std::unique_ptr<TFillCounting<TEditControllerColorCodes>> MakeCodes()
    {
        auto codes = Make<TEditControllerColorCodes>(nullptr);
        // Setting the control makes the view through the factory; the header can be built only
        // after that, since it writes its columns to the view.
        EXPECT_TRUE(codes->SetGUIControl(Platform::Ui::TControlHandle(&Control), true));
        codes->BuildHeader();
        return codes;
    }
    std::unique_ptr<TFillCounting<TEditControllerPalettes>> MakePalettes()
    {
        return Make<TEditControllerPalettes>(nullptr);
    }
    // The controllers hand out edit objects while the vectors hold block objects, so comparisons
    // need this conversion. The block must be a project object, as the cast is not checked.
    static Bo_ns::IQXMEditObject* EditObject(Bo_ns::IBlockObject* block)
    {
        return dynamic_cast<Qvd_ns::IQVObject*>(block)->AsEditObject();
    }

    TCallLog Log;
    // Null until a controller makes a view, and usable just as long as that controller lives.
    TRecordingTreeView* View = nullptr;
    // Its address serves as a control handle that is not null; the value is never read.
    int Control = 0;
};

// ---- Palettes ------------------------------------------------------------------------------

TEST_F(ColorCodesTest, ThePaletteListNamesItsPalettesAndActions)
{
    (void)AddPalette(u"Studio");
    auto palettes = MakePalettes();
    EXPECT_EQ(palettes->GetControllerTypeID(), 0x0112007Cu);
    EXPECT_EQ(palettes->GetElementTypeName(), u"Color Palette");
    EXPECT_EQ(palettes->GetMaxPalettes(), 5u);
    EXPECT_EQ(Text(*palettes, 0, 0), "1");
    EXPECT_EQ(Text(*palettes, 0, 1), "(Default)");
    EXPECT_EQ(Text(*palettes, 1, 0), "2");
    EXPECT_EQ(Text(*palettes, 1, 1), "Studio");
    EXPECT_EQ(Text(*palettes, 1, 2), "");
    // Each entry reads as id, name and caption, so 1 is add and 7 is delete.
    EXPECT_EQ(ActionNames(*palettes), (Names{"1 ECA_ADD +", "7 ECA_DEL -"}));
}

TEST_F(ColorCodesTest, TheDefaultPaletteStaysAndAddStopsAtTheLimit)
{
    (void)AddPalette(u"Studio");
    auto palettes = MakePalettes();
    SelectOnly(*palettes, {0});
    EXPECT_FALSE(Enabled(*palettes, ecaDelete)) << "the default palette first selected";
    SelectOnly(*palettes, {1});
    EXPECT_TRUE(Enabled(*palettes, ecaDelete));
    EXPECT_TRUE(Enabled(*palettes, ecaAdd));
    while (Palettes().Size() < 5)
        (void)AddPalette(u"More");
    // The palettes were added behind the controller's back, so it has to read its context again
    // before the limit of five shows in the add action.
    palettes->UpdateContext(nullptr);
    EXPECT_FALSE(Enabled(*palettes, ecaAdd)) << "\"MAX_COLOR_PALETTES\" palettes";
    SelectOnly(*palettes, {});
    EXPECT_FALSE(Enabled(*palettes, ecaDelete)) << "nothing selected";
}

// Without an owner the limit is 1 instead of the five a project allows. Adding is therefore
// allowed on the empty vector and refused after the first palette.
TEST_F(ColorCodesTest, APaletteVectorWithoutOwnerHoldsOnePalette)
{
    Bo_ns::TBOVector<Qvd_ns::TColorPalette> loose{nullptr, 16, u"Palettes", 0};
    TEditControllerPalettes palettes(&Owner, &Init);
    palettes.SetEditMode(TQXMControllerMode::cmEdit);
    palettes.SetContext(&loose, true, nullptr);
    EXPECT_EQ(palettes.GetMaxPalettes(), 1u);
    EXPECT_TRUE(Enabled(palettes, ecaAdd));
    (void)loose.Insert(Bo_ns::END);
    palettes.UpdateObjectsList();
    EXPECT_FALSE(Enabled(palettes, ecaAdd));
}

// ---- Header --------------------------------------------------------------------------------

TEST_F(ColorCodesTest, TheHeaderHasAColumnPerPaletteNamedAfterIt)
{
    auto codes = MakeCodes();
    ASSERT_NE(View, nullptr);
    // The recording tree measures six pixels a character.
    EXPECT_EQ(View->Columns, (Names{"# 40 0", "Name 100 0", "(Default) 74 0"}));
    (void)AddPalette(u"Studio");
    codes->UpdateObjectsList();
    EXPECT_EQ(View->Columns, (Names{"# 40 0", "Name 100 0", "(Default) 74 0", "Studio 56 0"}));
    // The table keeps its twelve entries however many palettes there are. Two fixed columns come
    // first, so palette n belongs to entry n + 2, and entry 4 still has its preset caption because
    // there is no palette 2.
    EXPECT_EQ(codes->GetHeaderTable().size(), 12u);
    EXPECT_EQ(Platform::UStringToUtf8(codes->GetHeaderTable()[4].Caption), "Pal2");
}

TEST_F(ColorCodesTest, PalettesBeyondTheTablesColumnsGetNone)
{
    // A loaded project may hold more palettes than "MAX_COLOR_PALETTES" lets the user add.
    for (int i = 0; i < 11; ++i)
        (void)AddPalette(u"P");
    auto codes = MakeCodes();
    // Twelve palettes exist, but two of the twelve columns are fixed, which leaves ten. Palettes 0
    // to 9 get columns 2 to 11; 10 and 11 get none.
    ASSERT_EQ(View->Columns.size(), 12u);
    EXPECT_EQ(View->Columns[11], "P 26 0");
    EXPECT_EQ(codes->GetHeaderTable().size(), 12u);
    EXPECT_TRUE(codes->SetCurrentPalette(11)) << "still chosen through the palette box";
    SelectOnly(*codes, {3});
    EXPECT_EQ(codes->GetFirstSelected(), EditObject(Palette(11).GetColors()->GetByIndex(3)));
}

TEST_F(ColorCodesTest, TheHeaderNeedsATree)
{
    TEditControllerColorCodes codes(&Owner, &Init);
    codes.SetEditMode(TQXMControllerMode::cmEdit);
    codes.UpdateContext(nullptr);
    // No control was set, so there is no view to take columns. Building the header then does
    // nothing, and the rows are listed all the same.
    codes.BuildHeader();
    EXPECT_EQ(View, nullptr);
    EXPECT_GT(Rows(codes), 0);
}

// ---- Codes ---------------------------------------------------------------------------------

TEST_F(ColorCodesTest, TheTableListsEveryPalettesCodesAndShowsTheDefaultOnes)
{
    (void)AddPalette(u"Studio");
    auto codes = MakeCodes();
    const std::uint32_t count = Palette(0).GetColors()->Size();
    ASSERT_GT(count, 0u);
    // The rows run palette by palette: the default palette's codes come first, and the second
    // palette starts at row count. Those later rows are in the list but are not visible.
    EXPECT_EQ(Rows(*codes), static_cast<std::int32_t>(2 * count));
    EXPECT_EQ(codes->GetControllerTypeID(), 0x01120074u);
    EXPECT_EQ(codes->GetCaption(), u"Color Type Configuration");
    EXPECT_EQ(codes->GetElementTypeName(), u"Color Code");
    EXPECT_EQ(codes->GetDefaultPalette(), static_cast<Qvd_ns::IColorPalette*>(&Palette(0)));
    EXPECT_TRUE(codes->GetOptions()->Contains(ecoAutoSelectFirst));
    EXPECT_EQ(ActionNames(*codes), (Names{"1 ECA_ADD Add", "7 ECA_DEL Remove", "0 ECA_DUMMMY -"}));
    Bo_ns::IQXMEditObject* first = codes->GetElementObject(nullptr, 0);
    Bo_ns::IQXMEditObject* other =
        codes->GetElementObject(nullptr, static_cast<std::int32_t>(count));
    EXPECT_TRUE(codes->IsElementVisible(first));
    EXPECT_FALSE(codes->IsElementVisible(other)) << "the second palette's codes stay hidden";
    const std::uint32_t id = Palette(0).GetColors()->GetByIndex(0)->GetID();
    EXPECT_EQ(Text(*codes, 0, 0), std::to_string(id));
    EXPECT_EQ(Text(*codes, 0, 1), Platform::UStringToUtf8(first->GetLabel()));
    // A palette column has no text, because its cell is drawn as a swatch instead.
    EXPECT_EQ(Text(*codes, 0, 2), "");
    for (TQXMEditControllerAction action : {ecaDeleteKey, ecaMultiSelect})
        EXPECT_TRUE(Enabled(*codes, action)) << action;
}

TEST_F(ColorCodesTest, APaletteColumnDrawsTheSwatchOfItsPalette)
{
    Qvd_ns::TColorPalette& studio = AddPalette(u"Studio");
    const std::uint32_t id = Palette(0).GetColors()->GetByIndex(0)->GetID();
    ASSERT_TRUE(Palette(0).SetColor(id, 0xFFFF0000));
    ASSERT_TRUE(studio.SetColor(id, 0xFF0000FF));
    auto codes = MakeCodes();
    Bo_ns::IQXMEditObject* row = codes->GetElementObject(nullptr, 0);
    TRecordingCellCanvas canvas;
    const Platform::Ui::TRect cell{100, 20, 175, 38};
    for (std::int32_t column : {0, 1, 2, 3, 4}) {
        bool defaultDraw = true;
        codes->DrawElementText(row, &canvas, column, u"", cell, defaultDraw);
        // The id and name columns are left to the normal drawing. From column 2 on the controller
        // takes over, even in column 4, where no palette exists and no pixels are drawn.
        EXPECT_EQ(defaultDraw, column < 2) << column;
    }
    // The swatch darkens the colour by a tenth.
    EXPECT_EQ(canvas.Calls,
              (Names{"Pixels(16x16) 100,20 FFE50000", "Pixels(16x16) 100,20 FF0000E5"}));
}

TEST_F(ColorCodesTest, OnlyUserCodesCanBeRemoved)
{
    // Makes sure that the user codes 33, 34 and 40 used below exist.
    AddCodesUpTo(40);
    auto codes = MakeCodes();
    ASSERT_TRUE(Palette(0).FindColor(5));
    // One built-in code is enough to block the removal of the whole selection, even with the user
    // code 40 in it.
    SelectOnly(*codes, {RowOf(5), RowOf(40)});
    EXPECT_FALSE(Enabled(*codes, ecaDelete)) << "code 5 is built in";
    SelectOnly(*codes, {RowOf(33), RowOf(40)});
    EXPECT_TRUE(Enabled(*codes, ecaDelete));
    // Counted beforehand because the test asks for one step more, not for a total; both codes go
    // in that single step.
    const std::size_t steps = UndoStepCount();
    Click(*codes, ecaDelete);
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_EQ(Palette(0).FindColor(33), nullptr);
    EXPECT_EQ(Palette(0).FindColor(40), nullptr);
    // The code between the two removed ones stays, so the selection is not taken as a range.
    EXPECT_NE(Palette(0).FindColor(34), nullptr);
    SelectOnly(*codes, {});
    EXPECT_FALSE(Enabled(*codes, ecaDelete));
}

TEST_F(ColorCodesTest, AddGivesEveryPaletteTheCodeUntilThirtyOneUserCodes)
{
    (void)AddPalette(u"Studio");
    auto codes = MakeCodes();
    EXPECT_TRUE(codes->IsAddAllowed());
    const std::uint32_t before = Palette(0).GetColors()->Size();
    Click(*codes, ecaAdd);
    ASSERT_EQ(Palette(0).GetColors()->Size(), before + 1);
    EXPECT_EQ(Palette(1).GetColors()->Size(), before + 1);
    // The new code is the last one, so its index equals the old size. The same id must turn up in
    // the other palette, as the palettes share their set of codes.
    const std::uint32_t id = Palette(0).GetColors()->GetByIndex(before)->GetID();
    EXPECT_NE(Palette(1).FindColor(id), nullptr);
    EXPECT_EQ(Rows(*codes), static_cast<std::int32_t>(2 * (before + 1)));
    while (Palette(0).CountUserColors() < 31)
        ASSERT_NE(Palettes().AddColor(), nullptr);
    // The codes were added straight to the data; the update lets the controller see that 31 user
    // codes are reached.
    codes->UpdateObjectsList();
    EXPECT_FALSE(codes->IsAddAllowed());
    EXPECT_FALSE(Enabled(*codes, ecaAdd)) << "31 user codes";
}

TEST_F(ColorCodesTest, ARowSelectsTheCodeAtItsPositionInTheCurrentPalette)
{
    (void)AddPalette(u"Studio");
    Qvd_ns::TColorPalette& third = AddPalette(u"Stage");
    auto codes = MakeCodes();
    EXPECT_TRUE(codes->SetCurrentPalette(2));
    EXPECT_EQ(codes->GetCurrentPalette(), 2u);
    // The row belongs to the default palette, but what counts as selected is the code at the same
    // position in the current one: row 2 gives the third palette's code at index 2.
    SelectOnly(*codes, {2});
    EXPECT_EQ(codes->GetFirstSelected(), EditObject(third.GetColors()->GetByIndex(2)));
    EXPECT_TRUE(codes->FindInSelection(codes->GetElementObject(nullptr, 2)))
        << "the row itself counts as selected";
    // Back to the default palette: the selected row follows.
    EXPECT_TRUE(codes->SetCurrentPalette(0));
    EXPECT_EQ(codes->GetFirstSelected(), EditObject(Palette(0).GetColors()->GetByIndex(2)));
    // False means that nothing changed, either because the palette is already current or because
    // its index lies past the last one, 2 here. The current palette is kept in both cases.
    EXPECT_FALSE(codes->SetCurrentPalette(0)) << "already current";
    EXPECT_FALSE(codes->SetCurrentPalette(3)) << "past the palettes";
    EXPECT_EQ(codes->GetCurrentPalette(), 0u);
}

TEST_F(ColorCodesTest, APaletteAskedForWithoutPalettesIsTakenWithTheNextContext)
{
    (void)AddPalette(u"Studio");
    (void)AddPalette(u"Stage");
    TEditControllerColorCodes codes(&Owner, &Init);
    EXPECT_EQ(codes.GetPendingPalette(), TEditControllerColorCodes::NoPendingPalette);
    // No context is set yet, so there are no palettes to check the index against. The call fails
    // but remembers 2 as pending, and the next context applies it once and forgets it.
    EXPECT_FALSE(codes.SetCurrentPalette(2));
    EXPECT_EQ(codes.GetPendingPalette(), 2u);
    EXPECT_EQ(codes.GetCurrentPalette(), 0u);
    codes.SetEditMode(TQXMControllerMode::cmEdit);
    codes.UpdateContext(nullptr);
    EXPECT_EQ(codes.GetCurrentPalette(), 2u);
    EXPECT_EQ(codes.GetPendingPalette(), TEditControllerColorCodes::NoPendingPalette);
}

TEST_F(ColorCodesTest, ADefaultPaletteWithoutCodesSelectsNothing)
{
    auto codes = MakeCodes();
    Bo_ns::IQXMEditObject* row = codes->GetElementObject(nullptr, 0);
    ASSERT_NE(row, nullptr);
    // Empties the codes underneath the table; after that no row has a position that could be
    // looked up in a palette.
    Palette(0).GetColors()->Clear();
    codes->UpdateObjectsList();
    EXPECT_EQ(Rows(*codes), 0);
    // The row fetched above may no longer exist after the clearing, so the edit object of a
    // palette, which is not a code, is asked for instead.
    Bo_ns::IQXMEditObject* stranger = EditObject(&Palette(0));
    EXPECT_FALSE(codes->FindInSelection(stranger));
    EXPECT_FALSE(codes->SelectIndex(0));
    EXPECT_EQ(codes->GetSelectedCount(), 0u);
}

TEST_F(ColorCodesTest, TheTableFollowsThePaletteListsAddAndRemove)
{
    auto palettes = MakePalettes();
    auto codes = MakeCodes();
    // Subscribes to the begin and the done of the list's actions, so the table can let go of its
    // rows before the palettes change and read them again afterwards.
    codes->LinkToMaster(palettes.get(), true, surBeginAction | surDoneAction, {});
    const std::int32_t count = Rows(*codes);
    std::vector<std::string> seen;
    // Notes action, state and row count at the moment of each notification, since the emptied
    // table could not be seen once the click has returned.
    codes->SetOnNotifyActionState([&](TQXMEditControllerBase* sender, TQXMEditControllerBase*,
                                      TQXMEditCtrlDragObject*, TQXMECActionState state,
                                      TQXMEditControllerAction action) {
        if (state == eatActionEnter || state == eatActionDone)
            seen.push_back(
                std::to_string(action) + " " + std::to_string(state) + " "
                + std::to_string(Rows(*dynamic_cast<TEditControllerColorCodes*>(sender))));
    });
    Click(*palettes, ecaAdd);
    ASSERT_EQ(Palettes().Size(), 2u);
    // The add starts with no rows in the table and is done with two palettes' worth. The delete
    // below follows the same course, so the table holds no rows of a palette that is being
    // removed.
    EXPECT_EQ(seen, (Names{"1 2 0", "1 6 " + std::to_string(2 * count)}));
    // Two fixed columns and one per palette: four with two palettes, three again after the delete.
    EXPECT_EQ(View->Columns.size(), 4u);
    seen.clear();
    SelectOnly(*palettes, {1});
    Click(*palettes, ecaDelete);
    EXPECT_EQ(Palettes().Size(), 1u);
    EXPECT_EQ(seen, (Names{"7 2 0", "7 6 " + std::to_string(count)}));
    EXPECT_EQ(View->Columns.size(), 3u);
}

TEST_F(ColorCodesTest, TheSelectionReachesTheEditorsOfBothLists)
{
    // The frame's property-editor containers are slaves that edit the first selected object.
    (void)AddPalette(u"Studio");
    auto palettes = MakePalettes();
    auto codes = MakeCodes();
    TCallLog log;
    TRecordingSlave paletteEditors("palette editors", log);
    TRecordingSlave codeEditors("code editors", log);
    // Limits what the slaves hear to selection changes, so that the counts below are not raised by
    // other updates.
    paletteEditors.Reasons = surSelection;
    codeEditors.Reasons = surSelection;
    // The slaves are locals declared after the controllers and are destroyed first, which is why
    // both are taken off again at the end.
    ASSERT_TRUE(palettes->AddSlave(&paletteEditors));
    ASSERT_TRUE(codes->AddSlave(&codeEditors));
    SelectOnly(*palettes, {1});
    EXPECT_GT(std::count(paletteEditors.Heard.begin(), paletteEditors.Heard.end(), surSelection),
              0);
    EXPECT_EQ(palettes->GetFirstSelected(), EditObject(&Palette(1)));
    SelectOnly(*codes, {4});
    const auto heard = codeEditors.Heard.size();
    EXPECT_GT(heard, 0u);
    // No row is clicked here. Changing the palette alone must tell the editors, or they would go
    // on editing the code of the previous palette.
    ASSERT_TRUE(codes->SetCurrentPalette(1));
    EXPECT_GT(codeEditors.Heard.size(), heard) << "the row selected again in the new palette";
    EXPECT_EQ(codes->GetFirstSelected(), EditObject(Palette(1).GetColors()->GetByIndex(4)));
    (void)palettes->RemoveSlave(&paletteEditors);
    (void)codes->RemoveSlave(&codeEditors);
}

}  // namespace Testing

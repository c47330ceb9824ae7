/*
 * Drives a test controller through its display side: row visibility, check state, row height, cell
 * painting, property texts and status messages. The fixture fills two elements, "a" and "b", and a
 * test calls SetContext to have them listed before it asks for rows by index. TDisplayController
 * overrides the hooks that the controller calls back into, so a test sees whether a call reached a
 * hook or was handled before it. Action rows, the extra rows listed after the elements, are the
 * recurring contrast: they share the index space with elements but follow other rules.
 */
#include "ControllerActionsFixture.h"

#include <Components/QXMObjectEditor/Core/TestSupport/RecordingCellCanvas.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingVisualizer.h>
#include <Components/QXMObjectEditor/Core/Visualizer/CellCanvasIntf.h>
#include <QXMData/Core/EditObjectDummy.h>

namespace {

/// Hides the elements it is told, measures every element 40 high, records its own cell
/// painting, and answers an element with properties as the object of action 0 when asked.
class TDisplayController : public TTestController
{
public:
    using TQXMEditControllerBase::FOnStatusText;
    using TTestController::TTestController;

    bool IsElementVisible(Bo_ns::IQXMEditObject* object) override
    {
        // The check of Hidden matters for a null object: without it, null would equal an unset
        // Hidden and count as hidden.
        return !(Hidden && object == Hidden);
    }
    void MeasureElement(Bo_ns::IQXMEditObject*, ICellCanvas*, std::int32_t& height) override
    {
        // Differs from the 18 that the height test starts with, so the result tells whether this
        // hook ran.
        height = 40;
    }
    void DrawElementText(Bo_ns::IQXMEditObject*,
                         ICellCanvas*,
                         std::int32_t column,
                         const UString& text,
                         const Platform::Ui::TRect& rect,
                         bool&) override
    {
        // An entry is column, text and left edge: column 1, text "%s%n" and Left 7 give "1 %s%n
        // 7".
        Drawn.push_back(std::to_string(column) + " " + Platform::UStringToUtf8(text) + " "
                        + std::to_string(rect.Left));
    }
    Bo_ns::IBlockObject* GetActionObject(Bo_ns::IQXMEditObject* object,
                                         TQXMEditControllerAction actionID) override
    {
        // While Properties is unset or another object is asked about, the base class answers,
        // which is how element "a" ends up without property support.
        if (actionID == ecaNone && Properties && object == Properties)
            return Properties;
        return TTestController::GetActionObject(object, actionID);
    }

    // Both pointers are borrowed: the test that sets them keeps the object alive while the
    // controller may still ask for it.
    Bo_ns::IQXMEditObject* Hidden = nullptr;
    TPropertyBlock* Properties = nullptr;
    std::vector<std::string> Drawn;
};

class ControllerDisplay : public Testing::TQXMDataTest
{
protected:
    // Controller is a member, so it is already constructed when this body runs. No context is set
    // here; each test chooses its options first and then has the elements listed.
    ControllerDisplay()
    {
        InitParamTypeInfos();
        Controller.ListEditObjects = true;
        Controller.SetModeDirectly(TQXMControllerMode::cmEdit);
        (void)Controller.Elements.Add(u"a");
        (void)Controller.Elements.Add(u"b");
    }
    // Balances InitParamTypeInfos of the constructor. The body runs before the Controller member
    // is destroyed.
    ~ControllerDisplay() override { DeinitParamTypeInfos(); }

    /// The elements listed with an add row after them; answers the row's index.
    std::int32_t ListWithActionRow()
    {
        // Option and action are both switched on before SetContext, so that the list it builds
        // ends with the add row.
        Controller.GetOptions()->Include(ecoActionRows);
        Controller.EnabledActions().Include(ecaAdd);
        Controller.SetContext(&Controller.Elements, false, nullptr);
        // The add row is the last entry, so its index is read from there instead of being computed
        // from the element count.
        return static_cast<std::int32_t>(Controller.TestData().Infos.back().ElementIndex);
    }
    Bo_ns::IQXMEditObject* Row(std::int32_t index)
    {
        return Controller.GetElementObject(nullptr, index);
    }

    TDisplayController Controller{nullptr, nullptr};
};

TEST_F(ControllerDisplay, AControllerThatOverridesNothingShowsNoTextsAndNoImages)
{
    // A plain TTestController is used because the fixture's own controller overrides some of these
    // hooks.
    TTestController plain(nullptr, nullptr);
    plain.SetModeDirectly(TQXMControllerMode::cmEdit);
    (void)plain.Elements.Add(u"a");
    plain.SetContext(&plain.Elements, false, nullptr);
    Bo_ns::IQXMEditObject* element = plain.GetElementObject(nullptr, 0);
    // Covers -1, which stands for no column in the painting tests below, the first column and one
    // further right.
    for (const std::int32_t column : {-1, 0, 3}) {
        std::int32_t flags = 7;
        EXPECT_EQ(plain.GetElementTextAt(element, column, 0), u"(not implemented)");
        EXPECT_EQ(plain.GetElementImageIndex(element, column, flags), -1);
        // Starts at -1 so that the check after the call shows the output was left alone.
        std::int32_t highlight = -1;
        EXPECT_FALSE(plain.GetElementCheckState(element, column, 0, highlight));
        EXPECT_EQ(highlight, -1);
        std::int32_t tagColumn = column;
        std::vector<Platform::Ui::TColor> colours;
        EXPECT_EQ(plain.GetElementTagColor(element, tagColumn, &colours), 0u);
        EXPECT_TRUE(colours.empty());
    }
    EXPECT_EQ(plain.GetImageList(), nullptr);
}

TEST_F(ControllerDisplay, AnActionRowShowsWhileItsActionIsEnabled)
{
    const std::int32_t row = ListWithActionRow();
    // Hides element "b" at index 1, so the test can tell the element's own visibility from that of
    // the action row.
    Controller.Hidden = Row(1);
    EXPECT_TRUE(Controller.IsViewRowVisible(Row(row), row));
    Controller.EnabledActions().Exclude(ecaAdd);
    EXPECT_FALSE(Controller.IsViewRowVisible(Row(row), row));
    // Elements follow their own visibility, whatever the actions say.
    EXPECT_TRUE(Controller.IsViewRowVisible(Row(0), 0));
    EXPECT_FALSE(Controller.IsViewRowVisible(Row(1), 1));
    Controller.EnabledActions().Include(ecaAdd);
    EXPECT_TRUE(Controller.IsViewRowVisible(Row(row), row));
    // A row whose object is no placeholder offers no action to hide it by.
    Controller.EnabledActions().Exclude(ecaAdd);
    // Passed with the add row's index while the add is disabled, yet visible: the object decides,
    // not the index.
    Testing::TTestElement other;
    EXPECT_TRUE(Controller.IsViewRowVisible(&other, row));
    EXPECT_TRUE(Controller.IsViewRowVisible(nullptr, row));
}

TEST_F(ControllerDisplay, ActionRowsAreHighlightedOnlyWhereAControllerSaysSo)
{
    const std::int32_t row = ListWithActionRow();
    std::int32_t highlight = -1;
    EXPECT_FALSE(Controller.GetElementCheckState(Row(row), 0, row, highlight));
    // The highlight is set to 3 for an action row although the call returns false, so callers have
    // to look at both results.
    EXPECT_EQ(highlight, 3);
    highlight = -1;
    EXPECT_FALSE(Controller.GetElementCheckState(Row(0), 0, 0, highlight));
    EXPECT_EQ(highlight, -1);
    // Without the option the row is no action row any more.
    Controller.GetOptions()->Exclude(ecoActionRows);
    EXPECT_FALSE(Controller.GetElementCheckState(Row(row), 0, row, highlight));
    EXPECT_EQ(highlight, -1);
}

TEST_F(ControllerDisplay, ActionRowsKeepTheDefaultHeightAndElementsAreMeasured)
{
    const std::int32_t row = ListWithActionRow();
    Testing::TRecordingCellCanvas canvas;
    std::int32_t height = 18;
    Controller.MeasureViewRow(Row(row), &canvas, -1, row, height);
    EXPECT_EQ(height, 18);
    // The same variable goes in still holding 18 from the action row and comes back as the 40 of
    // MeasureElement.
    Controller.MeasureViewRow(Row(0), &canvas, -1, 0, height);
    EXPECT_EQ(height, 40);
}

TEST_F(ControllerDisplay, AnActionRowIsPaintedGreyWithItsTextIndented)
{
    const std::int32_t row = ListWithActionRow();
    Testing::TRecordingCellCanvas canvas;
    canvas.Pen = 0x112233;
    canvas.Brush = 0x445566;
    canvas.Font = 0x778899;
    bool defaultDraw = true;
    // The expected rectangle is the cell moved 4 to the left and inset by 1 at top and bottom:
    // 4-4=0, 36+1=37, 204-4=200, 54-1=53. The text starts 25 right of the cell's left edge,
    // 4+25=29.
    Controller.PaintElementCell(Row(row), row, &canvas, {4, 36, 204, 54}, -1, u"", defaultDraw);
    // (54 - 13) / 2 truncates to 20.
    EXPECT_THAT(canvas.Calls,
                ElementsAre("Rectangle(0,37,200,53) pen=112233 brush=E6E7E6",
                            "TextRect(4,36,204,54) 29,20 \"Drop here to Add new Element ...\" "
                            "font=80000011"));
    // The painting changes brush and font for the row and has to put the caller's values back.
    EXPECT_EQ(canvas.Pen, 0x112233u);
    EXPECT_EQ(canvas.Brush, 0x445566u);
    EXPECT_EQ(canvas.Font, 0x778899u);
    EXPECT_TRUE(Controller.Drawn.empty());
}

TEST_F(ControllerDisplay, CellsOfColumnsGoToTheControllersOwnPaintingAndElementRowsToNone)
{
    const std::int32_t row = ListWithActionRow();
    Testing::TRecordingCellCanvas canvas;
    bool defaultDraw = true;
    // Column -1 of an element row reaches neither the canvas nor DrawElementText.
    Controller.PaintElementCell(Row(0), 0, &canvas, {0, 0, 100, 18}, -1, u"a", defaultDraw);
    EXPECT_TRUE(canvas.Calls.empty());
    EXPECT_TRUE(Controller.Drawn.empty());
    // A column of an action row is the controller's too, and texts pass as they are.
    Controller.PaintElementCell(Row(row), row, &canvas, {7, 0, 100, 18}, 1, u"%s%n", defaultDraw);
    // The percent signs of the call before must arrive unchanged, which shows that cell texts are
    // never used as format strings.
    Controller.PaintElementCell(Row(0), 0, &canvas, {3, 0, 100, 18}, 0, u"a", defaultDraw);
    EXPECT_THAT(Controller.Drawn, ElementsAre("1 %s%n 7", "0 a 3"));
    EXPECT_TRUE(canvas.Calls.empty());
}

TEST_F(ControllerDisplay, PropertyTextsNameTheElementWhenTheyCannotBeRead)
{
    TPropertyBlock block;
    block.Label = u"blk";
    block.AddText(u"Colour", u"red");
    Controller.Properties = &block;
    Controller.SetContext(&Controller.Elements, false, nullptr);
    // The block joins the listed elements as an edit object of its own.
    Controller.TestData().FRootLOInfo.ChildList->Add(
        Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(&block)));
    // Elements "a" and "b" hold 0 and 1, so the appended block is at 2.
    const std::int32_t blockIndex = 2;
    ASSERT_EQ(Controller.GetElementObject(nullptr, blockIndex),
              static_cast<Bo_ns::IQXMEditObject*>(&block));
    EXPECT_EQ(Controller.GetElementPropertyText(0, u"Colour"), u"a has no property support!");
    // Index 9 is past the three listed entries; the message then uses a fixed label in place of
    // the element's.
    EXPECT_EQ(Controller.GetElementPropertyText(9, u"Colour"),
              u"<NO Element> has no property support!");
    EXPECT_EQ(Controller.GetElementPropertyText(blockIndex, u"Colour"), u"red");
    // The property name is itself a format specifier and has to appear literally in the message.
    EXPECT_EQ(Controller.GetElementPropertyText(blockIndex, u"%s"),
              u"blk does not provide property(%s)!");
}

TEST_F(ControllerDisplay, TheSameStatusTwiceIsToldOnce)
{
    std::vector<UString> told;
    Controller.FOnStatusText = [&told](TQXMEditControllerBase*, const UString& text) {
        told.push_back(text);
    };
    // Locked, the view's catching up stays pending where it can be seen.
    Controller.LockGUI();
    EXPECT_EQ(Controller.GetStatusID(), 0u);
    EXPECT_TRUE(Controller.SetStatusText(5, u"busy"));
    // A repeated status is still reported as success, but the event does not fire again.
    EXPECT_TRUE(Controller.SetStatusText(5, u"busy"));
    // ID and text are compared together: a new ID with the old text is told, and so is a new text
    // under the same ID. Four calls therefore give three events.
    EXPECT_TRUE(Controller.SetStatusText(6, u"busy"));
    EXPECT_TRUE(Controller.SetStatusText(6, u"done"));
    EXPECT_THAT(told, ElementsAre(u"busy", u"busy", u"done"));
    EXPECT_EQ(Controller.GetStatusID(), 6u);
    // A status change asks the view to catch up.
    EXPECT_EQ(Controller.GetState() & (ecsGUIChangePending | ecsSelectionChangePending),
              ecsGUIChangePending | ecsSelectionChangePending);
    // Releases the lock taken above, after the pending bits have been checked.
    Controller.UnlockGUI();
}

}  // namespace

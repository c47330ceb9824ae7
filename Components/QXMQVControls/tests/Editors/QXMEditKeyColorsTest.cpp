// The key colours and conditional labels editor over a key of the test's own; every action
// lands in the recording controller, which does nothing with it.

#include "KeyColorsFixture.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Container/EditorContainerProviderIntf.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorFactory.h>
#include <Components/QXMObjectEditor/Qt/Editors/QXMPanel.h>
#include <Components/QXMQVControls/Common/QXMQVControlsCommon.h>
#include <Platform/Text/Format.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace Testing {
namespace {

using Qxm_ctrls::TQXMEdit_KeyColors;

// Options are name:value pairs separated by semicolons. Tests that switch a feature off pass a
// string that leaves its pair out.
constexpr char16_t KeyColorsAllOptions[] = u"$EnableAddRemove:1;$EnableLogic:1";
constexpr char16_t KeyColorsThreeRows[] = u"Color0,Color1,Color2";

// Colours and Labels set up the key and open the editor in one of its two modes. The rest of the
// fixture reads the grid the way a user sees it.
class QXMEditKeyColorsTest : public KeyColorsFixture
{
protected:
    // Gives the key three colours and two labels before the editor is made, so the rows and their
    // sources exist when it is activated. By default the offer is "no colour" plus colours 1 to 5.
    TTableKeyColors& Colours(Platform::UStringView options = KeyColorsAllOptions,
                             const Qxm_ctrls::TColorChoices& choices = KeyOffering(5, true))
    {
        Key->MakeLists(3, 2);
        return MakeEditor(TQXMEdit_KeyColors::ColorMode, KeyColorsThreeRows, choices, options);
    }
    // The key has two colours and two labels. Label sources are counted after the colour sources,
    // so label row 0 uses index 2 and row 1 uses index 3.
    TTableKeyColors& Labels(Platform::UStringView options = KeyColorsAllOptions)
    {
        Key->MakeLists(2, 2);
        return MakeEditor(TQXMEdit_KeyColors::LabelMode, u"Label0,Label1", KeyOffering(5, true),
                          options);
    }
    /// The display text of a logic value as the grid shows it.
    static std::string LogicText(std::uint32_t value)
    {
        // The expected text is produced by TLogicID itself, so the tests do not depend on how a
        // logic value is worded.
        Qvd_ns::TLogicID logic(nullptr);
        logic.ReInit(value);
        return Platform::UStringToUtf8(logic.GetDisplayText(false, false));
    }
    std::string CellText(std::int32_t row, int column)
    {
        return Platform::UStringToUtf8(Editor->GetTree()->Text(Editor->Row(row), column));
    }
    // The centre of the row's first cell, in the coordinates DropOnGrid takes.
    QPoint RowPoint(std::int32_t row)
    {
        return Editor->GetTree()->CellRect(Editor->Row(row), 0).center();
    }
};

TEST_F(QXMEditKeyColorsTest, BothAliasesMakeTheEditorInTheirMode)
{
    struct TCase
    {
        const char16_t* Alias;
        std::int32_t Mode;
    };
    for (const TCase& c : {TCase{u"KeyColorList", TQXMEdit_KeyColors::ColorMode},
                           TCase{u"ConditionalLabelList", TQXMEdit_KeyColors::LabelMode}}) {
        // The editor is only created and never activated, so the property name "X" need not exist
        // on the key.
        std::unique_ptr<Qxm_ctrls::TQXMEditorBase> made(
            Qxm_ctrls::CreateEditorByName(c.Alias, &GUIFrame, &EditorHost, &Controller, u"X"));
        auto* editor = dynamic_cast<TQXMEdit_KeyColors*>(made.get());
        ASSERT_NE(editor, nullptr) << Platform::UStringToUtf8(c.Alias);
        EXPECT_EQ(editor->GetMode(), c.Mode);
    }
}

TEST_F(QXMEditKeyColorsTest, AKeyOfOneColourHidesTheEditorInBothModesAndTwoShowIt)
{
    Key->MakeLists(1, 1);
    (void)Controller.SelectIndex(0);
    for (const std::int32_t mode : {TQXMEdit_KeyColors::ColorMode, TQXMEdit_KeyColors::LabelMode})
        for (const std::uint32_t supported : {1u, 2u}) {
            // Packs both loop values into one number: the mode in the tens, the count of supported
            // colours in the units.
            SCOPED_TRACE(mode * 10 + static_cast<std::int32_t>(supported));
            TTableKeyColors editor(&GUIFrame, &EditorHost, &Controller, u"Color0", mode);
            editor.Choices = KeyOffering(supported, false);
            // The list of objects passed is empty, so the answer rests on the supported colours:
            // one is no choice and hides the editor, two show it, in either mode.
            EXPECT_EQ(editor.IsAllowed(Bo_ns::TObjectsList()), supported > 1);
        }
}

TEST_F(QXMEditKeyColorsTest, ColourModeHasFourSwatchesWithNoColourFirstTheMoreAndFlashColumns)
{
    TTableKeyColors& editor = Colours();
    EXPECT_EQ(Captions(),
              (std::vector<std::string>{"Prio.", "", "", "", "", "", "", "Lamp Source"}));
    // "No colour" takes one of the four places, so 1 to 3 follow and 4 and 5 go to the combo box.
    EXPECT_EQ(editor.GetColumnColours(), (std::vector<std::uint32_t>{0, 1, 2, 3}));
    EXPECT_EQ(editor.GetLastSwatchColumn(), 4);
    EXPECT_EQ(editor.GetMoreColumn(), 5);
    EXPECT_EQ(editor.GetFlashColumn(), 6);
    EXPECT_EQ(editor.GetSourceColumn(), 7);
    ASSERT_NE(editor.GetMoreColours(), nullptr);
    EXPECT_EQ(editor.GetMoreColours()->count(), 2);
    EXPECT_TRUE(editor.GetMoreColours()->isHidden());
    auto* tree = editor.GetTree();
    EXPECT_EQ(tree->ColumnWidth(0), 35);
    EXPECT_EQ(tree->ColumnWidth(5), 60);
    EXPECT_EQ(tree->ColumnWidth(7), 50);
    EXPECT_EQ(tree->RootNodeCount(), 3u);
    // The priority is shown counting from 1, so row 2 reads "3".
    EXPECT_EQ(CellText(2, 0), "3");
}

TEST_F(QXMEditKeyColorsTest, WithoutAnySwatchThereIsNoFlashColumn)
{
    // An empty offer removes the swatches, the More column and, although it is not a colour
    // itself, the flash column too.
    Qxm_ctrls::TColorChoices none;
    TTableKeyColors& editor = Colours(KeyColorsAllOptions, none);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Prio.", "Lamp Source"}));
    EXPECT_EQ(editor.GetFlashColumn(), -1);
}

TEST_F(QXMEditKeyColorsTest, LabelModeShowsPrioLabelAndConditionSource)
{
    Labels();
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Prio.", "Label", "Condition Source"}));
    EXPECT_EQ(Editor->GetTree()->ColumnWidth(1), 100);
    ASSERT_NE(Editor->GetBottomPanel(), nullptr);
    EXPECT_FALSE(Editor->GetBottomPanel()->isHidden());
}

TEST_F(QXMEditKeyColorsTest, TheDisplayScaleWidensTheFixedColumns)
{
    Key->MakeLists(1, 1);
    // The last argument is the display scale: at 2.0 the priority column grows from 35 to 70 and
    // the label column from 100 to 200.
    MakeEditor(TQXMEdit_KeyColors::LabelMode, u"Label0", KeyOffering(2, false), KeyColorsAllOptions,
               2.0);
    EXPECT_EQ(Editor->GetTree()->ColumnWidth(0), 70);
    EXPECT_EQ(Editor->GetTree()->ColumnWidth(1), 200);
}

TEST_F(QXMEditKeyColorsTest, AddSendsItsActionAndSelectsTheLastRow)
{
    struct TCase
    {
        bool LabelMode;
        std::int32_t Action;
    };
    for (const TCase& c : {TCase{false, 101}, TCase{true, 103}}) {
        SCOPED_TRACE(c.Action);
        // Each pass starts with a new key. Clearing the list removes the old one, so Key has to be
        // set again and the context renewed before an editor is made.
        Keys.Clear();
        Key = dynamic_cast<TListKey*>(Keys.Insert(Bo_ns::END));
        Controller.SetContext(&Keys, true, nullptr);
        Controller.Actions.clear();
        TTableKeyColors& editor = c.LabelMode ? Labels() : Colours();
        editor.OnAddClick();
        EXPECT_EQ(Controller.IDs(), (std::vector<std::int32_t>{c.Action}));
        // Adding carries no index, as the new entry does not refer to an existing row.
        EXPECT_FALSE(Controller.Actions[0].Index.has_value());
        // The recording controller adds nothing, so the last row is one that was already there:
        // row 2 of 3 in colour mode.
        EXPECT_EQ(editor.SelectedRow(),
                  static_cast<std::int32_t>(editor.GetTree()->RootNodeCount()) - 1);
    }
}

TEST_F(QXMEditKeyColorsTest, RemoveSendsTheSelectedIndex)
{
    TTableKeyColors& editor = Colours();
    editor.SelectRow(2);
    editor.GetRemoveButton()->click();
    ASSERT_EQ(Controller.IDs(), (std::vector<std::int32_t>{102}));
    EXPECT_EQ(Controller.Actions[0].Index, 2);
}

TEST_F(QXMEditKeyColorsTest, UpOnTheFirstRowIsStillSentAndTheRowStays)
{
    TTableKeyColors& editor = Colours();
    editor.SelectRow(0);
    // The editor does not hold the action back at the top of the list: it sends index 0 with
    // offset -1 and only keeps its own selection from going below 0.
    editor.OnUpClick();
    ASSERT_EQ(Controller.IDs(), (std::vector<std::int32_t>{105}));
    EXPECT_EQ(Controller.Actions[0].Index, 0);
    EXPECT_EQ(Controller.Actions[0].NewPrioOffset, -1);
    EXPECT_EQ(editor.SelectedRow(), 0);
    editor.OnDownClick();
    EXPECT_EQ(Controller.Actions[1].NewPrioOffset, 1);
    // The selection follows the requested move at once, even though the controller has not moved
    // anything.
    EXPECT_EQ(editor.SelectedRow(), 1);
}

TEST_F(QXMEditKeyColorsTest, LabelModeMovesWithItsOwnAction)
{
    TTableKeyColors& editor = Labels();
    editor.SelectRow(1);
    editor.OnUpClick();
    // Moving a label is action 106 and moving a colour 105; the index is that of the label row,
    // without the offset for the colours.
    ASSERT_EQ(Controller.IDs(), (std::vector<std::int32_t>{106}));
    EXPECT_EQ(Controller.Actions[0].Index, 1);
    EXPECT_EQ(editor.SelectedRow(), 0);
}

TEST_F(QXMEditKeyColorsTest, ADropFromTheGridItselfMovesTheSelectedRowToTheTarget)
{
    Key->MakeLists(4, 0);
    TTableKeyColors& editor =
        MakeEditor(TQXMEdit_KeyColors::ColorMode, u"Color0,Color1,Color2,Color3",
                   KeyOffering(3, false), KeyColorsAllOptions);
    ShowEditor();
    editor.SelectRow(3);
    // A drag without objects whose source is the grid itself means that a row is being moved.
    auto drag = Drag({}, editor.GetTree());
    editor.DropOnGrid(drag.get(), RowPoint(1));
    ASSERT_EQ(Controller.IDs(), (std::vector<std::int32_t>{105}));
    EXPECT_EQ(Controller.Actions[0].Index, 3);
    // The offset is the target row minus the selected row: 1 - 3 = -2.
    EXPECT_EQ(Controller.Actions[0].NewPrioOffset, -2);
}

TEST_F(QXMEditKeyColorsTest, LabelRowsTakeTheirSourceAfterTheColoursAndTheirOwnLabel)
{
    Key->MakeLists(2, 2);
    ASSERT_GE(Key->SetPropValue(u"Label1", Platform::UString(u"Hot")), 0);
    MakeEditor(TQXMEdit_KeyColors::LabelMode, u"Label0,Label1", KeyOffering(3, false),
               KeyColorsAllOptions);
    // Two colours come first in the key's list of logics, so label row 0 shows Logics[2] and label
    // row 1 shows Logics[3].
    EXPECT_EQ(Editor->GetLabelOffset(), 2);
    EXPECT_EQ(CellText(1, 1), "Hot");
    EXPECT_EQ(CellText(1, 2), LogicText(Key->Logics[3]));
    EXPECT_EQ(CellText(0, 2), LogicText(Key->Logics[2]));
}

TEST_F(QXMEditKeyColorsTest, ADroppedLogicWithoutPositionGoesToTheSelectedRow)
{
    TTableKeyColors& editor = Labels();
    editor.SelectRow(1);
    Qvd_ns::TLogicID logic(nullptr);
    logic.ReInit(0x01000A00);
    auto drag = Drag({logic.AsEditObject()});
    // The point (-1, -1) lies on no row, so the selected row becomes the target.
    editor.DropOnGrid(drag.get(), QPoint(-1, -1));
    ASSERT_EQ(Controller.IDs(), (std::vector<std::int32_t>{107}));
    // Unlike a move, setting a source takes the index in the common list of logics: label row 1
    // plus 2 colours gives 3.
    EXPECT_EQ(Controller.Actions[0].Index, 1 + 2);
    EXPECT_EQ(Controller.Actions[0].NewLogic, logic.AsEditObject());
}

TEST_F(QXMEditKeyColorsTest, TwoDroppedLogicsAreIgnored)
{
    TTableKeyColors& editor = Colours();
    editor.SelectRow(0);
    Qvd_ns::TLogicID first(nullptr);
    Qvd_ns::TLogicID second(nullptr);
    // With two logics it would be unclear which one is meant, so neither is taken.
    auto drag = Drag({first.AsEditObject(), second.AsEditObject()});
    editor.DropOnGrid(drag.get(), QPoint(-1, -1));
    EXPECT_TRUE(Controller.Actions.empty());
}

TEST_F(QXMEditKeyColorsTest, WithoutLogicTheCaptionIsShownDropsAreIgnoredAndSourceIsSilent)
{
    TTableKeyColors& editor = Colours(u"$EnableAddRemove:1");
    EXPECT_FALSE(editor.GetEnableLogic());
    Qxm_ctrls::IQXMEditorContainerProvider* provider = editor.GetContainerProvider();
    ASSERT_NE(provider, nullptr);
    // Without the logic option the source column shows the property's caption. The expected text
    // is asked from the same provider the editor uses.
    const Platform::UString caption =
        provider->GetPropertyCaption(Key->GetQualifiedName(Key, u"Color1"), u"Color1");
    EXPECT_EQ(CellText(1, editor.GetSourceColumn()), Platform::UStringToUtf8(caption));
    editor.SelectRow(1);
    Qvd_ns::TLogicID logic(nullptr);
    auto drag = Drag({logic.AsEditObject()});
    editor.DropOnGrid(drag.get(), QPoint(-1, -1));
    // The row is selected and would have a source, so only the missing option keeps this from
    // opening the picker.
    editor.SelectSource();
    EXPECT_TRUE(Controller.Actions.empty());
    EXPECT_TRUE(App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SHOW).empty());
    QMenu menu;
    editor.BuildPopupMenu(menu);
    // The source entries are left out, which leaves Add and Remove.
    ASSERT_EQ(menu.actions().size(), 2);
    EXPECT_EQ(menu.actions()[0]->text(), QStringLiteral("Add"));
}

TEST_F(QXMEditKeyColorsTest, SourceOpensThePickerOnTheEntrysLogic)
{
    TTableKeyColors& editor = Labels();
    editor.SelectRow(1);
    editor.GetSourceButton()->click();
    const auto shown = App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SHOW);
    ASSERT_EQ(shown.size(), 1u);
    // The message carries the grid as a QObject pointer, so the cast to QObject* has to come
    // before the conversion to a number.
    EXPECT_EQ(shown[0].WParam,
              reinterpret_cast<Platform::WPARAM>(static_cast<QObject*>(editor.GetTree())));
    Bo_ns::TQXMPropertyData value;
    // Label row 1 after two colours is entry 3, so the picker has to be opened on "Logic3".
    ASSERT_TRUE(Key->GetPropertyValue(u"Logic3", value));
    EXPECT_EQ(shown[0].LParam, reinterpret_cast<Platform::LPARAM>(
                                   dynamic_cast<Qvd_ns::ILogicID*>(value.AsObject())));
}

TEST_F(QXMEditKeyColorsTest, TheLampSourceEntrySetsTheRowsSource)
{
    Key->MakeLists(3, 0);
    // Built by hand and not with MakeEditor, because Lamps has to be filled before the editor is
    // activated.
    auto* editor = new TTableKeyColors(&GUIFrame, &EditorHost, &Controller, KeyColorsThreeRows,
                                       TQXMEdit_KeyColors::ColorMode);
    editor->Choices = KeyOffering(3, true);
    auto lamp = std::make_shared<Qvd_ns::TLogicID>(0x01000B00u, 0u);
    editor->Lamps = {{u"Panel 7", lamp}};
    Editor.reset(editor);
    Activate(*editor, KeyColorsAllOptions);
    editor->SelectRow(2);
    QMenu menu;
    editor->BuildPopupMenu(menu);
    std::vector<std::string> texts;
    for (QAction* action : menu.actions())
        texts.push_back(action->text().toStdString());
    // The empty text is the entry that divides the source commands from Add and Remove. The lamp
    // entry is therefore at index 1, which is the one triggered below.
    EXPECT_EQ(texts, (std::vector<std::string>{"Source...", "Set lamp source = Panel 7", "", "Add",
                                               "Remove"}));
    menu.actions()[1]->trigger();
    ASSERT_EQ(Controller.IDs(), (std::vector<std::int32_t>{107}));
    EXPECT_EQ(Controller.Actions[0].Index, 2);
    // The dropped-in source is the lamp's own object, compared by pointer, and not one with an
    // equal value.
    EXPECT_EQ(Controller.Actions[0].NewLogic, lamp->AsEditObject());
}

TEST_F(QXMEditKeyColorsTest, TheKeysOwnLogicIsTheFirstLampSource)
{
    std::uint16_t address = 0x0C05;
    Qvd_ns::TLogicProviderID lamp(Key, 0, address, 0);
    // The key points to a local variable here, so the pointer has to be cleared again before the
    // test ends.
    Key->Lamp = &lamp;
    Key->MakeLists(2, 0);
    auto* editor = new TTableKeyColors(&GUIFrame, &EditorHost, &Controller, u"Color0,Color1",
                                       TQXMEdit_KeyColors::ColorMode);
    editor->Choices = KeyOffering(3, true);
    editor->ProjectLamps = true;
    Editor.reset(editor);
    Activate(*editor, KeyColorsAllOptions);
    // This refers to a list inside the editor: it follows later updates but is dead once
    // MakeEditor replaces the editor below.
    const std::vector<Qxm_ctrls::TLampSource>& sources = editor->GetLampSources();
    ASSERT_GE(sources.size(), 1u);
    // The key's own logic has to come first; one further entry may follow it.
    ASSERT_LE(sources.size(), 2u);
    EXPECT_EQ(sources[0].Text, u"Key");
    ASSERT_NE(sources[0].ID, nullptr);
    EXPECT_EQ(sources[0].ID->GetValue(), lamp.GetLogicID());

    // Without a logic of its own the key's entry goes; without the logic option no entry is read.
    Key->Lamp = nullptr;
    // The list of lamps is read again on an update, so the change to the key shows without a new
    // editor.
    editor->Update();
    for (const Qxm_ctrls::TLampSource& source : editor->GetLampSources())
        EXPECT_NE(source.Text, u"Key");
    MakeEditor(TQXMEdit_KeyColors::ColorMode, u"Color0", KeyOffering(3, true),
               u"$EnableAddRemove:1");
    EXPECT_TRUE(Editor->GetLampSources().empty());
}

TEST_F(QXMEditKeyColorsTest, TheNoColourSwatchSwitchesFlashingOffFirst)
{
    TTableKeyColors& editor = Colours();
    // The row starts with a colour and flashing on, so both writes have something to change.
    ASSERT_GE(Key->SetPropValue(u"Color0.__color_idx", 2u), 0);
    ASSERT_GE(Key->SetPropValue(u"Color0.flash", 1u), 0);
    editor.ClickCell(editor.Row(0), 1);
    // Column 1 is the "no colour" swatch. Flashing is switched off before the colour is taken
    // away, because the flash cell of a row without a colour no longer reacts.
    EXPECT_EQ(Controller.Written(),
              (std::vector<std::string>{"Color0.flash", "Color0.__color_idx"}));
    // Both values are read back from the key, so property writes do arrive there, unlike the list
    // actions, which are only recorded.
    EXPECT_EQ(Key->GetPropValue<std::uint32_t>(u"Color0.flash", false), 0u);
    EXPECT_EQ(Key->GetPropValue<std::uint32_t>(u"Color0.__color_idx", false), 0u);
}

TEST_F(QXMEditKeyColorsTest, TheFlashCellOfAColourlessRowDoesNothing)
{
    TTableKeyColors& editor = Colours();
    ASSERT_GE(Key->SetPropValue(u"Color1.__color_idx", 0u), 0);
    editor.ClickCell(editor.Row(1), editor.GetFlashColumn());
    EXPECT_TRUE(Controller.Actions.empty());
    // The same click on the same cell writes as soon as the row has a colour, so it was the
    // missing colour that stopped it.
    ASSERT_GE(Key->SetPropValue(u"Color1.__color_idx", 3u), 0);
    editor.ClickCell(editor.Row(1), editor.GetFlashColumn());
    EXPECT_EQ(Controller.Written(), (std::vector<std::string>{"Color1.flash"}));
}

TEST_F(QXMEditKeyColorsTest, TypingMarksTheLabelPendingAndEnterWritesItOnce)
{
    TTableKeyColors& editor = Labels();
    // The editor has to be visible for the edit field to take the focus and the key presses.
    ShowEditor();
    editor.SelectRow(0);
    QLineEdit* edit = editor.GetLabelEdit();
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_X);
    EXPECT_TRUE(editor.GetLabelModified());
    // The background colour tells the user that the text has not been written yet.
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(0xC2, 0xFF, 0xDD));
    QTest::keyClick(edit, Qt::Key_Return);
    // QLineEdit reports Enter both as returnPressed and as editingFinished, so a write on each
    // would show up here as two entries.
    EXPECT_EQ(Controller.Written(), (std::vector<std::string>{"Label0"}));
    EXPECT_FALSE(editor.GetLabelModified());
    Bo_ns::TQXMPropertyData label;
    ASSERT_TRUE(Key->GetPropertyValue(u"Label0", label));
    EXPECT_EQ(label.ToString(), u"x");
}

TEST_F(QXMEditKeyColorsTest, ALabelLongerThanItsValueIsCutToTheValuesSize)
{
    TTableKeyColors& editor = Labels();
    editor.SelectRow(1);
    QLineEdit* edit = editor.GetLabelEdit();
    // The field takes its limit from the label value, which holds 127 characters; of the 200 set
    // below, 127 reach the key.
    EXPECT_EQ(edit->maxLength(), 127);
    edit->setText(QString(200, QLatin1Char('a')));
    editor.CommitLabel();
    EXPECT_EQ(Controller.Written(), (std::vector<std::string>{"Label1"}));
    Bo_ns::TQXMPropertyData label;
    ASSERT_TRUE(Key->GetPropertyValue(u"Label1", label));
    EXPECT_EQ(label.ToString(), Platform::UString(127, u'a'));
}

TEST_F(QXMEditKeyColorsTest, LeavingTheLabelUnchangedWritesNothing)
{
    TTableKeyColors& editor = Labels();
    editor.SelectRow(0);
    // Emitted by hand, as when the field loses the focus. Nothing was typed, so no label is
    // pending and nothing is written.
    emit editor.GetLabelEdit()->editingFinished();
    EXPECT_TRUE(Controller.Actions.empty());
}

TEST_F(QXMEditKeyColorsTest, WithoutAddRemoveThePanelIsHiddenTheGridFullAndDragsRefused)
{
    TTableKeyColors& editor = Colours(u"$EnableLogic:1");
    EXPECT_TRUE(editor.GetButtonPanel()->isHidden());
    EXPECT_EQ(editor.GetTree()->width(), 420);
    EXPECT_FALSE(editor.AcceptsDragOver());
    // The handler checks the option itself; hiding the button panel is not the only thing that
    // stops an add.
    editor.OnAddClick();
    EXPECT_TRUE(Controller.Actions.empty());

    TTableKeyColors& full = MakeEditor(TQXMEdit_KeyColors::ColorMode, KeyColorsThreeRows,
                                       KeyOffering(3, true), KeyColorsAllOptions);
    EXPECT_FALSE(full.GetButtonPanel()->isHidden());
    // With the button panel shown, the grid gives up 80 of its 420.
    EXPECT_EQ(full.GetTree()->width(), 420 - 80);
    EXPECT_TRUE(full.AcceptsDragOver());
    // QRect::right() is one less than the real edge, hence the + 1; the 2 is the gap between grid
    // and panel.
    EXPECT_EQ(full.GetButtonPanel()->x(), full.GetTree()->geometry().right() + 1 + 2);
}

TEST_F(QXMEditKeyColorsTest, TheDestructorReleasesThePickerFromTheGrid)
{
    Colours();
    EXPECT_TRUE(App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_REFRESH_PICKER).empty());
    // The message is sent by the destructor, so the grid the picker was opened for is released
    // along with the editor.
    Editor.reset();
    const auto released = App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_REFRESH_PICKER);
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].LParam, 2);
}

TEST_F(QXMEditKeyColorsTest, WithoutASelectedKeyNothingIsSent)
{
    TTableKeyColors& editor = Colours();
    editor.SelectRow(1);
    // The row stays selected in the grid while the key is gone, so each call below has a row but
    // no object to act on.
    Controller.SetContext(nullptr, true, nullptr);
    editor.SelectSource();
    editor.ClickCell(editor.Row(1), 2);
    editor.CommitLabel();
    EXPECT_TRUE(Controller.Actions.empty());
    EXPECT_TRUE(App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SHOW).empty());
}

TEST_F(QXMEditKeyColorsTest, AnEntryBeyondTheFirst256IsNeverAddressed)
{
    // The index travels as a byte: entry 256 would land on entry 0.
    Key->MakeLists(258, 0);
    // Builds "Color0,Color1" and so on up to "Color257", with a comma before each name but the
    // first.
    Platform::UString names;
    for (int i = 0; i < 258; ++i)
        names += Platform::Format(u"%sColor%d", i == 0 ? u"" : u",", i);
    TTableKeyColors& editor =
        MakeEditor(TQXMEdit_KeyColors::ColorMode, names, KeyOffering(3, true), KeyColorsAllOptions);
    ASSERT_EQ(editor.GetTree()->RootNodeCount(), 258u);
    // The list is already past 256 entries, so a new one could not be addressed either.
    EXPECT_FALSE(editor.GetAddButton()->isEnabled());
    // 255 is the highest index that fits into a byte, so this row can still be removed.
    editor.SelectRow(255);
    editor.OnRemoveClick();
    ASSERT_EQ(Controller.IDs(), (std::vector<std::int32_t>{102}));
    EXPECT_EQ(Controller.Actions[0].Index, 255);
    editor.SelectRow(256);
    EXPECT_FALSE(editor.GetRemoveButton()->isEnabled());
    EXPECT_FALSE(editor.GetUpButton()->isEnabled());
    // The handlers are called directly, past the disabled buttons, and have to refuse by
    // themselves.
    editor.OnRemoveClick();
    editor.OnUpClick();
    // The refused move leaves the selection alone too, unlike an Up that was sent.
    EXPECT_EQ(editor.SelectedRow(), 256);
    editor.OnAddClick();
    Qvd_ns::TLogicID logic(nullptr);
    auto drag = Drag({logic.AsEditObject()});
    // Without a position the drop aims at the selected row, which is still 256.
    editor.DropOnGrid(drag.get(), QPoint(-1, -1));
    editor.SelectSource();
    // Still just the removal of row 255: none of the calls since then has sent anything.
    EXPECT_EQ(Controller.IDs(), (std::vector<std::int32_t>{102}));
    EXPECT_TRUE(App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SHOW).empty());
}

TEST_F(QXMEditKeyColorsTest, GoldenColourListWithThreeRows)
{
    Key->MakeLists(3, 0);
    // The three rows differ: colour 1 is among the swatches, colour 5 is only in the More column
    // and flashes, and the third row stays as the key made it.
    ASSERT_GE(Key->SetPropValue(u"Color0.__color_idx", 1u), 0);
    ASSERT_GE(Key->SetPropValue(u"Color1.__color_idx", 5u), 0);
    ASSERT_GE(Key->SetPropValue(u"Color1.flash", 1u), 0);
    MakeEditor(TQXMEdit_KeyColors::ColorMode, KeyColorsThreeRows, KeyOffering(5, true),
               KeyColorsAllOptions);
    ShowEditor();
    ExpectMatchesGolden(EditorHost, "key_color_list_three_rows");
}

TEST_F(QXMEditKeyColorsTest, GoldenConditionalLabelsWithTheBottomPanel)
{
    // One colour and two labels, so the label sources start at index 1 here.
    Key->MakeLists(1, 2);
    ASSERT_GE(Key->SetPropValue(u"Label0", Platform::UString(u"Ready")), 0);
    ASSERT_GE(Key->SetPropValue(u"Label1", Platform::UString(u"On Air")), 0);
    MakeEditor(TQXMEdit_KeyColors::LabelMode, u"Label0,Label1", KeyOffering(3, false),
               KeyColorsAllOptions);
    // Selected before the picture is taken, so the bottom panel is shown with a row chosen.
    Editor->SelectRow(1);
    ShowEditor();
    ExpectMatchesGolden(EditorHost, "conditional_label_list");
}

}  // namespace
}  // namespace Testing

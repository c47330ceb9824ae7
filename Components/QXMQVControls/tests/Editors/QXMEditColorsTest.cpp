// The colour list editor over a controller whose selected project object has colour
// properties; the colours on offer come from a table of the test's in place of a project's
// palettes.

#include "../AudioFrmFixture.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorFactory.h>
#include <Components/QXMObjectEditor/Qt/Editors/QXMPanel.h>
#include <Components/QXMObjectEditor/Qt/Frames/EditorGUIFrame.h>
#include <Components/QXMQVControls/Editors/ProductEditors.h>
#include <Components/QXMQVControls/Editors/QXMEditColors.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTest>

#include <memory>
#include <vector>

namespace Testing {
namespace {

using Qxm_ctrls::TColorChoices;
using Qxm_ctrls::TQXMEdit_Colors;

constexpr char16_t ColorsDefGroup[] = u"GUIDEF";

/// A project object with the colour properties "Off", "On" and "Text", part of its image
/// for the undo.
class TColorItem : public Qvd_ns::TQVObject
{
public:
    QXM_BLOCK_CLASS_NAME("Testing::TColorItem")

    explicit TColorItem(Bo_ns::IBlockObject* parent)
        : Qvd_ns::TQVObject(parent, 0, false, 0)
    {
        // The group has to be in place before the loop below, which adds each property to it by
        // name.
        SetGroupIndex(u"Main", 1);
        for (const char16_t* name : {u"Off", u"On", u"Text"}) {
            // The type is looked up by name, and each value of it is a block object with
            // properties of its own. That is why the tests reach into a colour by a dotted path
            // such as "On.__color_idx" or "Off.flash".
            Bo_ns::TQXMPropertyInfoTypesEx info(name, Bo_ns::ttyp(u"QV5_COLOR", this, nullptr),
                                                Bo_ns::tstorProperty(), Bo_ns::taccReadWrite(),
                                                Bo_ns::tpresDefault());
            EXPECT_NE(AddProperty(info, u"Main"), nullptr);
        }
        // The undo finds a colour by its path of ids, so each has its own, as the database's
        // sub-blocks do.
        for (std::uint32_t id = 1; Bo_ns::IBlockObject * colour : Colours())
            EXPECT_TRUE(colour && colour->SetID(id++, Bo_ns::sidQuiet));
    }

    // Returns one entry per name in the fixed order Off, On, Text. A colour that can't be read, or
    // that is no block object, leaves a nullptr in its place instead of being dropped, so callers
    // can match entries to names by position but have to check for null.
    std::vector<Bo_ns::IBlockObject*> Colours()
    {
        std::vector<Bo_ns::IBlockObject*> colours;
        for (const char16_t* name : {u"Off", u"On", u"Text"}) {
            Bo_ns::TQXMPropertyData value;
            colours.push_back(GetPropertyValue(name, value)
                                  ? dynamic_cast<Bo_ns::IBlockObject*>(value.AsObject())
                                  : nullptr);
        }
        return colours;
    }
    // Passes each colour through the filter under its property name and its own ID. The names here
    // have to stay in the same order as those in Colours(), because the two lists are matched by
    // index alone.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override
    {
        const char16_t* names[] = {u"Off", u"On", u"Text"};
        std::size_t index = 0;
        for (Bo_ns::IBlockObject* colour : Colours()) {
            if (colour)
                (void)filter->DoIONamedBO(names[index], colour, colour->GetID());
            // Advances for a null colour too; otherwise a missing "Off" would send "On" through
            // the filter under the name "Off".
            ++index;
        }
    }
    Platform::UString GetTypeText() const override { return u"ColorItem"; }

    // Reads a number straight from the item by its dotted path. Tests use it to check what arrived
    // in the object, apart from what the controller recorded.
    std::uint32_t Number(const char16_t* name) { return GetPropValue<std::uint32_t>(name, false); }
};

/// The controller over the items; it records the properties the editor changes.
class TColorsController : public Qvlogic_ns::TEditControllerQVBOBase
{
public:
    TColorsController()
        : TEditControllerQVBOBase(nullptr, nullptr)
    {}
    // Records first and then forwards to the base class, which carries the change out. Without the
    // forwarding the item would keep its old values and there would be nothing to undo.
    bool PerformAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                       Qxm_ctrls::TQXMEditCtrlDragObject* params) override
    {
        // Only property writes are recorded. Other actions, and a write without parameters, go to
        // the base class unrecorded.
        if (actionID == Qxm_ctrls::ecaSetProperty && params) {
            Written.push_back(
                Platform::UStringToUtf8(params->GetParamStr(Qxm_ctrls::ParamPropertyName)));
            ValueTexts.push_back(params->GetParamStr(Qxm_ctrls::ParamPropertyValueStr));
        }
        return TEditControllerQVBOBase::PerformAction(actionID, params);
    }

    // Written and ValueTexts grow together, so entry n of both belongs to the same action. Written
    // holds the full property path, for example "On.__color_idx".
    std::vector<std::string> Written;
    std::vector<Platform::UString> ValueTexts;
};

/// A GUI definition holding only an "Options" text.
class TColorsDefinition : public Bo_ns::TQXMPropertyManager
{
public:
    // Works in a fixed order: register the group, add the "Options" property to it, then set its
    // value by name. The last step can only succeed once the property exists.
    explicit TColorsDefinition(Platform::UStringView options)
        : TQXMPropertyManager(nullptr)
    {
        (void)SetGroupIndex(ColorsDefGroup, 1);
        Bo_ns::TQXMPropertyInfoTypesEx info(u"Options", Bo_ns::ttypString127(),
                                            Bo_ns::tstorProperty(), Bo_ns::taccReadWrite(),
                                            Bo_ns::tpresDefault());
        EXPECT_NE(AddProperty(info, ColorsDefGroup), nullptr);
        // A negative result counts as a failed write, here and in the tests that set values
        // directly.
        EXPECT_GE(SetPropValue(u"Options", Platform::UString(options)), 0);
    }
};

/// The colour list with the test's colours.
class TTableColors : public TQXMEdit_Colors
{
public:
    using TQXMEdit_Colors::TQXMEdit_Colors;

    // MakeEditor fills this before it activates the editor. The override below ignores the object
    // it is given, so the same colours are offered whatever is selected.
    TColorChoices Choices;

protected:
    TColorChoices ReadColorChoices(Qvd_ns::IQVObject& /*object*/) override { return Choices; }
};

/// Colour codes 1 to count, each with a plain swatch of its own hue; all in the palette and
/// supported unless the test says otherwise.
TColorChoices Offering(std::uint32_t count)
{
    TColorChoices choices;
    for (std::uint32_t number = 1; number <= count; ++number) {
        // Codes are appended in ascending order, so colour n sits at Codes[n - 1]. Tests that
        // change single entries rely on this: Codes[5] is colour 6.
        choices.Codes.push_back({number, false, Platform::Format(u"Colour %u", number)});
        QImage swatch(16, 16, QImage::Format_ARGB32);
        // The hue moves on by 40 degrees per colour: 1 gets 40, 8 gets 320 and 9 wraps to 0. Nine
        // colours therefore differ, while a tenth would look like the first.
        swatch.fill(QColor::fromHsv(static_cast<int>(number * 40 % 360), 200, 230));
        choices.Swatches[number] = swatch;
        // Counting starts at 1, so 0, the "no colour" entry, is in neither set until a test
        // inserts it.
        choices.PaletteColours.insert(number);
        choices.Supported.insert(number);
    }
    return choices;
}

// Holds one TColorItem, selected in a controller in edit mode, and at most one editor over it. A
// test calls MakeEditor with the property names, the colours and the options, then drives the
// editor and reads the result from Controller.Written or from Item.
class QXMEditColorsTest : public AudioFrmFixture
{
protected:
    QXMEditColorsTest()
    {
        // Registers the editors by alias, which the tests that call CreateEditorByName depend on.
        Qxm_ctrls::RegisterProductEditors();
        // ColorItems creates the item; Item is a plain pointer to it, kept so that tests can set
        // and read its properties directly.
        Item = dynamic_cast<TColorItem*>(ColorItems.Insert(Bo_ns::END));
        EXPECT_NE(Item, nullptr);
        // Edit mode, context and selection are set before an editor exists, so it finds a selected
        // object as soon as it is activated.
        Controller.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        Controller.SetContext(&ColorItems, true, nullptr);
        (void)Controller.SelectIndex(0);
        // Everything below assumes exactly one selected object, so a failed selection is reported
        // here rather than as an odd result later.
        EXPECT_EQ(Controller.GetSelectedCount(), 1u);
        EditorHost.resize(500, 80);
    }
    // Releases the editor while the controller, definition, frame and host widget it was given are
    // still alive.
    ~QXMEditColorsTest() override { Editor.reset(); }

    // Brings an editor to the state the tests expect: label and definition first, then activation,
    // then the end of the update. The ASSERT macros leave only this function when they fail, so
    // MakeEditor still returns the editor afterwards.
    void Activate(TQXMEdit_Colors& editor, Platform::UStringView options)
    {
        editor.SetLabelText(u"Colours");
        // Replaces the definition of an earlier call. When coming from MakeEditor the previous
        // editor is already gone by now, so no live editor is left with a pointer to the old
        // definition.
        Definition = std::make_unique<TColorsDefinition>(options);
        editor.SetDefinition(Definition.get());
        ASSERT_TRUE(editor.SetActive(true));
        editor.EndUpdate();
        ASSERT_NE(editor.GetTree(), nullptr);
    }

    // The data is a comma-separated list of property names, and the grid gets a row for each one
    // the item really has.
    TTableColors& MakeEditor(Platform::UStringView data,
                             const TColorChoices& choices,
                             Platform::UStringView options = u"")
    {
        auto* editor = new TTableColors(&GUIFrame, &EditorHost, &Controller, data);
        editor->Choices = choices;
        // Destroys the editor of an earlier call. A reference returned by a previous MakeEditor in
        // the same test is dangling from here on, so read everything needed from it first.
        Editor.reset(editor);
        Activate(*editor, options);
        return *editor;
    }

    // Walks the top-level rows from index 0 and returns null when the index is past the end. It
    // looks at the fixture's Editor, not at an editor a test holds in a variable of its own.
    Virtualtrees::PVirtualNode Row(std::uint32_t index)
    {
        auto* tree = Editor->GetTree();
        Virtualtrees::PVirtualNode node = tree->GetFirst();
        for (std::uint32_t i = 0; node && i < index; ++i)
            node = tree->GetNextSibling(node);
        return node;
    }

    Bo_ns::TBOVector<TColorItem> ColorItems{&Device, 8, u"ColorItems", 0};
    TColorItem* Item = nullptr;
    TColorsController Controller;
    Qxm_ctrls::TQXMEditorContainer Container{0, &Host, nullptr, &App.Provider};
    Qxm_ctrls::TQXMEditorGUIFrame GUIFrame{&Container, u"ColorsTest"};
    QWidget EditorHost;
    // Declared before Editor, because members are destroyed in reverse order and the definition
    // has to outlive the editor that points to it.
    std::unique_ptr<TColorsDefinition> Definition;
    std::unique_ptr<TQXMEdit_Colors> Editor;
};

TEST_F(QXMEditColorsTest, TheAliasInAnyLetterCaseMakesTheColourList)
{
    for (const char16_t* alias : {u"ColorList", u"colorlist", u"COLORLIST"}) {
        // The factory returns a plain pointer; the unique_ptr takes it over and deletes the editor
        // at the end of each pass.
        std::unique_ptr<Qxm_ctrls::TQXMEditorBase> made(
            Qxm_ctrls::CreateEditorByName(alias, &GUIFrame, &EditorHost, &Controller, u"Off"));
        EXPECT_NE(dynamic_cast<TQXMEdit_Colors*>(made.get()), nullptr)
            << Platform::UStringToUtf8(alias);
    }
}

TEST_F(QXMEditColorsTest, OnePropertyHasNoNameColumnAndTheMoreColumnIsColumnFive)
{
    // With a single row there is no name column, so the five swatches take columns 0 to 4 and the
    // sixth colour moves to the More column at 5.
    TTableColors& editor = MakeEditor(u"Off", Offering(6));
    EXPECT_EQ(editor.GetColorItems().size(), 1u);
    EXPECT_EQ(editor.GetNameColumnCount(), 0);
    EXPECT_EQ(editor.GetMoreColumn(), 5);
    EXPECT_EQ(editor.GetLastSwatchColumn(), 4);
    EXPECT_EQ(editor.GetTree()->ColumnWidth(0), TQXMEdit_Colors::SwatchColumnWidth);
    EXPECT_EQ(editor.GetTree()->ColumnWidth(5), TQXMEdit_Colors::MoreColumnWidth);
}

TEST_F(QXMEditColorsTest, FiveColoursGetSwatchesAndASixthGoesToTheMoreColumn)
{
    // One row of expectations: the number of colours offered, the swatches that result, whether
    // there is a More column, and how many colours its combo box holds.
    struct TCase
    {
        std::uint32_t Offered;
        std::size_t Swatches;
        bool More;
        int ComboItems;
    };
    // Five is the limit for swatches and the rest goes to the combo box: 5 colours give 5 swatches
    // and nothing more, 9 give 5 swatches and 4 combo entries.
    const TCase cases[] = {{3, 3, false, 0}, {5, 5, false, 0}, {6, 5, true, 1}, {9, 5, true, 4}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Offered);
        // "Missing" is no property of the item and gets no row, so three names give two items. Two
        // rows bring in the name column, which moves each swatch one column to the right.
        TTableColors& editor = MakeEditor(u"Off,On,Missing", Offering(c.Offered));
        EXPECT_EQ(editor.GetColorItems().size(), 2u);
        EXPECT_EQ(editor.GetNameColumnCount(), 1);
        EXPECT_EQ(editor.GetTree()->ColumnWidth(0), TQXMEdit_Colors::NameColumnWidth);
        EXPECT_EQ(editor.GetColumnColours().size(), c.Swatches);
        EXPECT_EQ(editor.GetMoreColumn() >= 0, c.More);
        if (c.More) {
            // One name column plus five swatches.
            EXPECT_EQ(editor.GetMoreColumn(), 1 + 5);
        }
        // The combo box exists even when all colours fit into swatches; it is then empty, and it
        // starts hidden in each case.
        ASSERT_NE(editor.GetMoreColours(), nullptr);
        EXPECT_EQ(editor.GetMoreColours()->count(), c.ComboItems);
        EXPECT_TRUE(editor.GetMoreColours()->isHidden());
    }
}

TEST_F(QXMEditColorsTest, ASupportedNoColourComesFirstAndLeavesFourPaletteSwatches)
{
    TColorChoices choices = Offering(6);
    // Adding 0 to Supported is enough to have it offered; it needs no entry in Codes or
    // PaletteColours. It takes the first of the five places, so 1 to 4 follow as swatches and 5
    // and 6 are left for the combo box.
    choices.Supported.insert(0);
    TTableColors& editor = MakeEditor(u"Off", choices);
    EXPECT_EQ(editor.GetColumnColours(), (std::vector<std::uint32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(editor.GetMoreColours()->count(), 2);
}

TEST_F(QXMEditColorsTest, PreferredCodesComeBeforeTheOthers)
{
    TColorChoices choices = Offering(6);
    // Index 5 is colour 6 and index 3 is colour 4. They are marked in the order 6, 4 but expected
    // as 4, 6, so preferred colours keep the order of the code list among themselves. Then 1, 2
    // and 3 fill the remaining places.
    choices.Codes[5].Preferred = true;
    choices.Codes[3].Preferred = true;
    TTableColors& editor = MakeEditor(u"Off", choices);
    EXPECT_EQ(editor.GetColumnColours(), (std::vector<std::uint32_t>{4, 6, 1, 2, 3}));
}

TEST_F(QXMEditColorsTest, AnObjectOfAnyColourIsOfferedCodesOutsideThePaletteButNoUnsupportedOne)
{
    TColorChoices choices = Offering(6);
    // 2 is in the palette but unsupported; 5 and 6 are outside the palette, 6 unsupported.
    choices.Supported = {1, 3, 4, 5};
    choices.PaletteColours = {1, 2, 3, 4};
    TTableColors& plain = MakeEditor(u"Off", choices);
    // Without AllColours a code has to be in the palette and supported: 2 fails the second
    // condition and 5 the first.
    EXPECT_EQ(plain.GetColumnColours(), (std::vector<std::uint32_t>{1, 3, 4}));

    choices.AllColours = true;
    TTableColors& any = MakeEditor(u"Off", choices);
    EXPECT_EQ(any.GetColumnColours(), (std::vector<std::uint32_t>{1, 3, 4, 5, 6}));
}

TEST_F(QXMEditColorsTest, ASwatchClickIsOneUndoableChangeOfTheColourIndex)
{
    // Written directly to the item and not through the controller, so Written is still empty and
    // the undo has a known value to return to.
    ASSERT_GE(Item->SetPropValue(u"On.__color_idx", 1u), 0);
    TTableColors& editor = MakeEditor(u"Off,On", Offering(6));
    Virtualtrees::PVirtualNode on = Row(1);
    ASSERT_NE(on, nullptr);
    EXPECT_EQ(editor.RowColour(on), 1u);
    // Column 0 holds the names; column 3 is the third swatch, colour 3.
    editor.ClickCell(on, 0);
    // A click in the name column is no colour choice and writes nothing.
    EXPECT_TRUE(Controller.Written.empty());
    editor.ClickCell(on, 3);
    ASSERT_EQ(Controller.Written, (std::vector<std::string>{"On.__color_idx"}));
    // The new index is not passed as text, so the recorded text is empty and the number has to be
    // checked on the item.
    EXPECT_EQ(Controller.ValueTexts[0], u"");
    EXPECT_EQ(Item->Number(u"On.__color_idx"), 3u);

    // A single undo step brings back 1, the value set before the click, so the click made just one
    // undoable change.
    Project.Undo.Undo();
    EXPECT_EQ(Item->Number(u"On.__color_idx"), 1u);
    // The other row was not touched by the click or by the undo; 15 is what it holds without this
    // test writing to it.
    EXPECT_EQ(Item->Number(u"Off.__color_idx"), 15u);
}

TEST_F(QXMEditColorsTest, ChoosingFromTheMoreColoursWritesTheRowOrTheFirstRow)
{
    TTableColors& editor = MakeEditor(u"Off,On", Offering(7));
    editor.ChooseColour(Row(1), 7);
    // Without a row the choice goes to the first one, here "Off".
    editor.ChooseColour(nullptr, 6);
    EXPECT_EQ(Controller.Written, (std::vector<std::string>{"On.__color_idx", "Off.__color_idx"}));
    EXPECT_EQ(Item->Number(u"On.__color_idx"), 7u);
    EXPECT_EQ(Item->Number(u"Off.__color_idx"), 6u);
}

TEST_F(QXMEditColorsTest, AClickOnTheMoreColumnOffersTheOtherColoursWithTheRowsOneChosen)
{
    // Colour 8 is not among the five swatches, so the row's current colour can only be shown as
    // the chosen entry of the combo box.
    ASSERT_GE(Item->SetPropValue(u"On.__color_idx", 8u), 0);
    TTableColors& editor = MakeEditor(u"Off,On", Offering(8));
    // Column 0 holds the names and columns 1 to 5 the swatches, so More is column 6 and its combo
    // box holds colours 6, 7 and 8.
    ASSERT_EQ(editor.GetMoreColumn(), 6);
    editor.ClickCell(Row(1), 6);
    // The combo box is a child of the grid's viewport, and there is one for the whole grid rather
    // than one per row.
    const auto boxes = editor.GetTree()->viewport()->findChildren<QComboBox*>();
    ASSERT_EQ(boxes.size(), 1);
    QComboBox* box = boxes.front();
    ASSERT_EQ(box->count(), 3);
    // The item data carries the colour code, not the position: the chosen entry is at index 2 but
    // its data is 8.
    EXPECT_EQ(box->currentData().toUInt(), 8u);
    EXPECT_EQ(box->itemText(0), QStringLiteral("Colour 6"));
    box->hidePopup();
    // The signal is emitted by hand in place of a user's choice. Index 0 is colour 6, and the
    // write goes to "On", the row whose cell was clicked.
    emit box->activated(0);
    EXPECT_EQ(Controller.Written, (std::vector<std::string>{"On.__color_idx"}));
    EXPECT_EQ(Item->Number(u"On.__color_idx"), 6u);
}

TEST_F(QXMEditColorsTest, WithoutTheFlashOptionThereIsNoFlashColumnAndNoFlashWrite)
{
    TTableColors& editor = MakeEditor(u"Off", Offering(3));
    EXPECT_FALSE(editor.GetEnableFlash());
    EXPECT_EQ(editor.GetFlashColumn(), -1);
    EXPECT_EQ(editor.GetTree()->ColumnCount(), 3);
    // Three swatches fill columns 0 to 2, so column 3, where the flash column would be, does not
    // exist and the click has to be ignored.
    editor.ClickCell(Row(0), 3);
    EXPECT_TRUE(Controller.Written.empty());
}

TEST_F(QXMEditColorsTest, AFlashClickWritesTheOppositeFlag)
{
    // The option's bare name switches it on, without a value. The flash column comes right after
    // the three swatches, at index 3.
    TTableColors& editor = MakeEditor(u"Off", Offering(3), u"$EnableFlash");
    EXPECT_TRUE(editor.GetEnableFlash());
    ASSERT_EQ(editor.GetFlashColumn(), 3);
    EXPECT_EQ(editor.GetTree()->ColumnWidth(3), TQXMEdit_Colors::FlashColumnWidth);
    editor.ClickCell(Row(0), 3);
    EXPECT_EQ(Item->Number(u"Off.flash"), 1u);
    // Updates the editor between the clicks; the second click then starts from a set flag and
    // writes 0.
    editor.Update();
    editor.ClickCell(Row(0), 3);
    EXPECT_EQ(Item->Number(u"Off.flash"), 0u);
    EXPECT_EQ(Controller.Written, (std::vector<std::string>{"Off.flash", "Off.flash"}));
}

TEST_F(QXMEditColorsTest, WithoutAPaletteTheSwatchListIsEmpty)
{
    // Creates the real editor and not TTableColors, so the colours come from its own
    // ReadColorChoices, which finds no palette in this fixture.
    std::unique_ptr<Qxm_ctrls::TQXMEditorBase> made(Qxm_ctrls::CreateEditorByName(
        u"ColorList", &GUIFrame, &EditorHost, &Controller, u"Off,On"));
    auto* editor = dynamic_cast<TQXMEdit_Colors*>(made.get());
    ASSERT_NE(editor, nullptr);
    Activate(*editor, u"");
    EXPECT_TRUE(editor->GetColumnColours().empty());
    // Just the name column is left, as there are two rows; the rows themselves do not depend on
    // the colours.
    EXPECT_EQ(editor->GetTree()->ColumnCount(), 1);
    EXPECT_EQ(editor->GetTree()->RootNodeCount(), 2u);
}

TEST_F(QXMEditColorsTest, WithoutASelectedObjectNothingIsWritten)
{
    TTableColors& editor = MakeEditor(u"Off", Offering(3));
    // The row is fetched while the object is still selected, so the calls below pass a real row
    // and only the missing object can stop the write.
    Virtualtrees::PVirtualNode row = Row(0);
    Controller.SetContext(nullptr, true, nullptr);
    editor.ClickCell(row, 1);
    editor.ChooseColour(row, 2);
    EXPECT_TRUE(Controller.Written.empty());
}

TEST_F(QXMEditColorsTest, TheGridSitsBesideTheLabelAndTheEditorAroundIt)
{
    TTableColors& editor = MakeEditor(u"Off,On", Offering(6));
    auto* tree = editor.GetTree();
    EXPECT_EQ(tree->x(), 150);
    EXPECT_EQ(tree->y(), 3);
    const int margin = tree->frameWidth();
    // Frame on both sides, the name column of 100, five swatches of 20 and the More column of 60,
    // which makes 260 plus the frame.
    EXPECT_EQ(tree->width(), 2 * margin + 100 + 5 * 20 + 60);
    EXPECT_EQ(tree->height(), 2 * margin + 2 * 20 + tree->HeaderHeight());
    // QRect::bottom() is one less than the real lower edge, hence the + 1; the 4 is the space the
    // editor leaves below the grid.
    EXPECT_EQ(editor.GetRect().Bottom - editor.GetRect().Top, tree->geometry().bottom() + 1 + 4);
}

TEST_F(QXMEditColorsTest, GoldenWithTwoRowsFiveSwatchesAndTheMoreColumn)
{
    // "Off" gets a colour shown as a swatch and "On" one that is only in the More column, so the
    // picture covers both ways of showing a row's colour.
    ASSERT_GE(Item->SetPropValue(u"Off.__color_idx", 2u), 0);
    ASSERT_GE(Item->SetPropValue(u"On.__color_idx", 7u), 0);
    TTableColors& editor = MakeEditor(u"Off,On", Offering(8));
    Qxm_ctrls::TQXMPanel* panel = editor.GetPanel();
    const Qxm_ctrls::TQXMEditorRect& rect = editor.GetRect();
    // The host is fitted to the size the editor works out for itself, and the panel then fills the
    // host, so the picture holds the editor and little else.
    EditorHost.resize(rect.Right - rect.Left + 10, rect.Bottom - rect.Top);
    panel->setGeometry(0, 0, EditorHost.width(), EditorHost.height());
    EditorHost.show();
    // The window has to be on screen before it is compared, or the picture could be taken before
    // it was painted.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&EditorHost));
    ExpectMatchesGolden(EditorHost, "color_list_two_rows");
}

}  // namespace
}  // namespace Testing

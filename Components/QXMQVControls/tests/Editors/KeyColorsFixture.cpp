/*
 * Builds a key with colour, label and logic lists, a table of colours on offer, and a key colours
 * editor running on them. The fixture's constructor inserts an empty key and hands its vector to
 * the controller; a test then fills the key, calls MakeEditor, which also activates the editor,
 * and calls ShowEditor if it needs a visible window. List properties are found by names made in
 * GetListPropertyName, so adding, reading and storing them all depend on that one naming rule.
 */
#include "KeyColorsFixture.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Qt/Editors/QXMPanel.h>
#include <Components/QXMQVControls/Editors/ProductEditors.h>
#include <Platform/Text/Format.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Ids/LogicID.h>

#include <gtest/gtest.h>

#include <QTest>

namespace Testing {

namespace {

constexpr char16_t ListKeyGroup[] = u"Main";
constexpr char16_t ListKeyDefGroup[] = u"GUIDEF";

void AddListKeyProperty(Bo_ns::TQXMPropertyManager& manager,
                        Platform::UStringView name,
                        const Bo_ns::ttyp& type)
{
    Bo_ns::TQXMPropertyInfoTypesEx info(name, type, Bo_ns::tstorProperty(), Bo_ns::taccReadWrite(),
                                        Bo_ns::tpresDefault());
    EXPECT_NE(manager.AddProperty(info, ListKeyGroup), nullptr) << Platform::UStringToUtf8(name);
}

}  // namespace

TListKey::TListKey(Bo_ns::IBlockObject* parent)
    : Qvd_ns::TQVObject(parent, 0, false, 0)
{
    SetGroupIndex(ListKeyGroup, 1);
}

// With 2 colours and 1 label this adds Color0, Color1, Label0 and Logic0 to Logic2, and fills
// Logics with 0x01000900 to 0x01000902. The logic of label i therefore sits at index colours + i.
void TListKey::MakeLists(std::int32_t colours, std::int32_t labels)
{
    Colours = colours;
    Labels = labels;
    for (std::int32_t i = 0; i < colours; ++i)
        AddListKeyProperty(*this, GetListPropertyName(3, i),
                           Bo_ns::ttyp(u"QV5_COLOR", this, nullptr));
    for (std::int32_t i = 0; i < labels; ++i)
        AddListKeyProperty(*this, GetListPropertyName(5, i), Bo_ns::ttypString127());
    for (std::int32_t i = 0; i < colours + labels; ++i) {
        AddListKeyProperty(*this, GetListPropertyName(7, i),
                           Bo_ns::ttyp(u"QV5_LOGICID", this, nullptr));
        // The number goes into Logics alone; the Logic property added above is not given it here.
        Logics.push_back(0x01000900u + static_cast<std::uint32_t>(i));
    }
    // Colours are found again by their ids for the undo.
    for (std::int32_t i = 0; i < colours; ++i) {
        Bo_ns::TQXMPropertyData value;
        if (!GetPropertyValue(GetListPropertyName(3, i), value))
            continue;
        if (auto* block = dynamic_cast<Bo_ns::IBlockObject*>(value.AsObject())) {
            // Ids start at 1, so Color0 gets id 1 and Color1 id 2.
            EXPECT_TRUE(block->SetID(static_cast<std::uint32_t>(i + 1), Bo_ns::sidQuiet));
        }
    }
}

void TListKey::AddLabel(Platform::UStringView text)
{
    AddListKeyProperty(*this, u"Label", Bo_ns::ttypString127());
    EXPECT_GE(SetPropValue(u"Label", Platform::UString(text)), 0);
}

// Passes each colour object to the filter under its property name and present id. Labels and
// logics are not handled here; a derived key that wants them stored has to do so itself, as
// TFramedKey does with its property list.
void TListKey::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    for (std::int32_t i = 0; i < Colours; ++i) {
        Bo_ns::TQXMPropertyData value;
        if (!GetPropertyValue(GetListPropertyName(3, i), value))
            continue;
        if (auto* block = dynamic_cast<Bo_ns::IBlockObject*>(value.AsObject()))
            (void)filter->DoIONamedBO(GetListPropertyName(3, i).c_str(), block, block->GetID());
    }
}

// Answers from Logics, not from the Logic properties, so a value written to a property does not
// show up here. An index out of range returns false and leaves the argument untouched.
bool TListKey::GetLogicID(std::int32_t index, Qvd_ns::TLogicID& logic)
{
    if (index < 0 || index >= static_cast<std::int32_t>(Logics.size()))
        return false;
    logic.ReInit(Logics[static_cast<std::size_t>(index)]);
    return true;
}

Platform::UString TListKey::GetListPropertyName(std::uint16_t list, std::int32_t index)
{
    // List 7 gives "Logic", 5 gives "Label" and every other number falls through to "Color"; (7,
    // 2) becomes "Logic2". The index is not checked against the lists.
    const char16_t* base = list == 7 ? u"Logic" : list == 5 ? u"Label" : u"Color";
    return Platform::Format(u"%s%i", base, index);
}

Qxm_ctrls::TColorChoices KeyOffering(std::uint32_t count, bool noColour)
{
    Qxm_ctrls::TColorChoices choices;
    for (std::uint32_t number = 1; number <= count; ++number) {
        choices.Codes.push_back({number, false, Platform::Format(u"Colour %u", number)});
        QImage swatch(16, 16, QImage::Format_ARGB32);
        // Hues step by 50 degrees and wrap: number 1 gets 50, number 8 gets 400 % 360 = 40. They
        // repeat after 36 numbers.
        swatch.fill(QColor::fromHsv(static_cast<int>(number * 50 % 360), 200, 230));
        choices.Swatches[number] = swatch;
        choices.PaletteColours.insert(number);
        choices.Supported.insert(number);
    }
    // Colour 0 is only marked as supported; it gets no code, swatch or palette entry.
    if (noColour)
        choices.Supported.insert(0);
    return choices;
}

KeyColorsFixture::KeyColorsFixture()
{
    Qxm_ctrls::RegisterProductEditors();
    // Keys owns the key; this pointer only refers to it.
    Key = dynamic_cast<TListKey*>(Keys.Insert(Bo_ns::END));
    EXPECT_NE(Key, nullptr);
    Controller.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    Controller.SetContext(&Keys, true, nullptr);
    EditorHost.resize(560, 200);
}

KeyColorsFixture::~KeyColorsFixture()
{
    // The editor was given pointers to the frame, host, controller and definition, so it goes
    // while all of them still exist.
    Editor.reset();
}

void KeyColorsFixture::Activate(Qxm_ctrls::TQXMEditorBase& editor, Platform::UStringView options)
{
    (void)Controller.SelectIndex(0);
    // This destroys the definition of an earlier call, so an editor still set to that one must be
    // gone by now; MakeEditor sees to it by resetting Editor first.
    Definition = std::make_unique<Bo_ns::TQXMPropertyManager>(nullptr);
    (void)Definition->SetGroupIndex(ListKeyDefGroup, 1);
    Bo_ns::TQXMPropertyInfoTypesEx info(u"Options", Bo_ns::ttypString127(), Bo_ns::tstorProperty(),
                                        Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
    EXPECT_NE(Definition->AddProperty(info, ListKeyDefGroup), nullptr);
    EXPECT_GE(Definition->SetPropValue(u"Options", Platform::UString(options)), 0);
    editor.SetDefinition(Definition.get());
    // A failed ASSERT leaves only this function, so MakeEditor still returns its editor and the
    // test runs on with the failure recorded.
    ASSERT_TRUE(editor.SetActive(true));
    editor.EndUpdate();
}

// The returned reference holds until the next MakeEditor call or the end of the fixture.
TTableKeyColors& KeyColorsFixture::MakeEditor(std::int32_t mode,
                                              Platform::UStringView data,
                                              const Qxm_ctrls::TColorChoices& choices,
                                              Platform::UStringView options,
                                              double scale)
{
    Editor.reset();
    auto* editor = new TTableKeyColors(&GUIFrame, &EditorHost, &Controller, data, mode);
    // Choices and scale are set before activation because the editor fetches them through the
    // overridden Read methods, which return these fields.
    editor->Choices = choices;
    editor->Scale = scale;
    Editor.reset(editor);
    Activate(*editor, options);
    return *editor;
}

std::vector<std::string> KeyColorsFixture::Captions()
{
    std::vector<std::string> captions;
    auto* tree = Editor->GetTree();
    for (int column = 0; column < tree->ColumnCount(); ++column)
        captions.push_back(Platform::UStringToUtf8(tree->ColumnText(column)));
    return captions;
}

std::unique_ptr<Qxm_ctrls::TQXMEditCtrlDragObject>
KeyColorsFixture::Drag(std::initializer_list<Bo_ns::IQXMEditObject*> objects, QObject* control)
{
    auto drag = std::make_unique<Qxm_ctrls::TQXMEditCtrlDragObject>(
        PlatformQt::ToControlHandle(control), nullptr);
    for (Bo_ns::IQXMEditObject* object : objects)
        drag->AddSrcObject(object);
    return drag;
}

// The height comes from the editor's own rectangle, so the editor must exist and be laid out
// first. The panel is then stretched over the whole host, and the wait ensures the window is
// exposed before a test works on it.
void KeyColorsFixture::ShowEditor()
{
    Qxm_ctrls::TQXMPanel* panel = Editor->GetPanel();
    const Qxm_ctrls::TQXMEditorRect& rect = Editor->GetRect();
    EditorHost.resize(Qxm_ctrls::TQXMEdit_KeyColors::GridLeft
                          + Qxm_ctrls::TQXMEdit_KeyColors::GridWidth + 10,
                      rect.Bottom - rect.Top);
    panel->setGeometry(0, 0, EditorHost.width(), EditorHost.height());
    EditorHost.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&EditorHost));
}

}  // namespace Testing

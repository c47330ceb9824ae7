// The lines of a display, edited in place.

#include "CtrlDisplayLine.h"

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerScopes.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <Platform/Text/Format.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMQVData/Keys/Display.h>
#include <QXMQVData/Keys/DisplayLine.h>
#include <QXMQVData/Objects/QVObjectVec.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

constexpr char16_t UsesEncoderList[] = u"DLM_USES_ENCODER";
constexpr char16_t LineModeProperty[] = u"LineMode";
constexpr char16_t LineParmProperty[] = u"LineParm";
constexpr char16_t LineLayerProperty[] = u"LineLayer";
constexpr char16_t DisplayModeProperty[] = u"DisplayMode";

Qvd_ns::TDisplayLine* LineOf(Bo_ns::IQXMEditObject* object)
{
    return dynamic_cast<Qvd_ns::TDisplayLine*>(object);
}

// Maps a column to the line property it edits. Null marks a column without one, such as column 0
// with the line number; AllowEdit and EditChanged both take null as not editable.
const char16_t* PropertyOfColumn(std::int32_t column)
{
    switch (column) {
    case 1:
        return LineModeProperty;
    case 2:
        return LineParmProperty;
    case 3:
        return LineLayerProperty;
    default:
        return nullptr;
    }
}

UString PropertyText(Qvd_ns::TDisplayLine& line, const char16_t* name)
{
    return line.GetPropertyText(name, nullptr, u"");
}

}  // namespace

TEditControllerDisplayLine::TEditControllerDisplayLine(Qxm_ctrls::IQXMEC_Container* owner,
                                                       const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{}

TEditControllerDisplayLine::~TEditControllerDisplayLine() = default;

std::uint32_t TEditControllerDisplayLine::GetControllerTypeID() const
{
    return ControllerTypeID;
}

UString TEditControllerDisplayLine::GetCaption()
{
    return u"DisplayLine";
}

UString TEditControllerDisplayLine::GetElementTypeName()
{
    return u"Display";
}

// Looks up the defines listed under the name and value joined by a dot, so "DLM_LIST_MODES" with 2
// asks for "DLM_LIST_MODES.2". Each define becomes an item with its text and its ID, and that ID
// is what EditChanged writes into the property. Without a database the result is empty.
std::vector<TInplaceEditorDesc::TItem>
TEditControllerDisplayLine::FillDefinitionList(const UString& name, std::uint32_t value)
{
    std::vector<TInplaceEditorDesc::TItem> items;
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    if (!database)
        return items;
    Bo_ns::TObjectsList defines(name, nullptr);
    (void)database->ListDefines(Platform::Format(u"%s.%u", name, value), defines);
    for (const Bo_ns::TListObject& define : defines) {
        // A define without a text of its own shows its own name.
        const UString& full = define.GetCaption();
        UString text = database->Translate(full);
        // Getting the same text back means there is no translation. Only the part after the last
        // dot is then shown, so "A.B.C" appears as "C".
        if (text == full)
            text = full.substr(full.rfind(u'.') + 1);
        items.push_back({text, define.GetID()});
    }
    return items;
}

// The drop-down list each editable column chooses from. CreateEditor qualifies the name with the
// display kind, so different displays can offer different choices. An empty name means the column
// has no editor.
UString TEditControllerDisplayLine::DefinitionListOfColumn(std::int32_t column)
{
    switch (column) {
    case 1:
        return u"DLM_LIST_MODES";
    case 2:
        return u"DLM_LIST_ENCODERS";
    case 3:
        return u"DLM_LIST_LAYERS";
    default:
        return {};
    }
}

// A line without a TDisplay behind it counts as kind 0, and its lists are then looked up with the
// suffix ".0".
std::uint32_t TEditControllerDisplayLine::DisplayKindOf(Qvd_ns::TDisplayLine& line)
{
    Qvd_ns::IDisplay* display = line.GetDisplay();
    auto* object = display ? dynamic_cast<Qvd_ns::TDisplay*>(display) : nullptr;
    return object ? object->GetPropValue<std::uint32_t>(DisplayModeProperty, false) : 0;
}

void TEditControllerDisplayLine::FillElementList(Bo_ns::TObjectsList* list,
                                                 Bo_ns::TListObject* /*parent*/,
                                                 std::int32_t /*level*/)
{
    auto* display = dynamic_cast<Qvd_ns::IDisplay*>(GetContextObject());
    Qvd_ns::IQVObjectVec* lines = display ? display->GetLineVec() : nullptr;
    Bo_ns::TBOBaseVector* vector = lines ? lines->AsVector() : nullptr;
    if (!list || !vector)
        return;
    // Rows follow the order of the vector, and entries that are no display lines are skipped. The
    // caption stays empty because GetElementText supplies the texts column by column.
    for (std::uint32_t index = 0; index < vector->Size(); ++index) {
        auto* line = dynamic_cast<Qvd_ns::TDisplayLine*>(vector->GetByIndex(index));
        if (line)
            list->Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(line),
                                         static_cast<std::int32_t>(line->GetID()), u"", 0));
    }
}

UString TEditControllerDisplayLine::GetElementText(Bo_ns::IQXMEditObject* object,
                                                   std::int32_t column,
                                                   std::int32_t& index)
{
    Qvd_ns::TDisplayLine* line = LineOf(object);
    if (!line)
        return TEditControllerQVBOBase::GetElementText(object, column, index);
    switch (column) {
    case 0:
        // Numbered from 1 by position in the list, so the first row shows 1 whatever the line's ID
        // is.
        return Platform::Format(u"%d", IndexOfElement(object) + 1);
    case 1:
        return PropertyText(*line, LineModeProperty);
    case 2:
        // Here the list is looked up by the line's mode and not by the display kind. A mode
        // without entries takes no encoder, so the cell stays blank even if the line still holds a
        // parameter. FUsesEncoder is overwritten for every row asked and reflects only the latest
        // one.
        FUsesEncoder = FillDefinitionList(
            UsesEncoderList, line->GetPropValue<std::uint32_t>(LineModeProperty, false));
        return FUsesEncoder.empty() ? UString() : PropertyText(*line, LineParmProperty);
    case 3:
        return PropertyText(*line, LineLayerProperty);
    default:
        return {};
    }
}

void TEditControllerDisplayLine::CreateEditor(Platform::Ui::TControlHandle /*tree*/,
                                              Bo_ns::IQXMEditObject* object,
                                              std::int32_t column,
                                              TInplaceEditorDesc& editor)
{
    Qvd_ns::TDisplayLine* line = LineOf(object);
    const UString list = DefinitionListOfColumn(column);
    // Leaving early keeps the editor description as it came in. EditChanged depends on this:
    // without items it finds no choice and changes nothing.
    if (!line || list.empty())
        return;
    editor.Kind = TInplaceEditorDesc::TKind::ekDropDown;
    editor.Items = FillDefinitionList(list, DisplayKindOf(*line));
}

void TEditControllerDisplayLine::AllowEdit(Platform::Ui::TControlHandle /*tree*/,
                                           Bo_ns::IQXMEditObject* object,
                                           std::int32_t column,
                                           bool& allowed)
{
    Qvd_ns::TDisplayLine* line = LineOf(object);
    if (!line || !PropertyOfColumn(column)) {
        allowed = false;
        return;
    }
    // The encoder parameter can be edited only while the line's mode lies between the two bounds,
    // both included. This test uses the mode number alone and not the database list that decides
    // whether the cell shows a text.
    if (column == 2) {
        const auto mode = line->GetPropValue<std::uint32_t>(LineModeProperty, false);
        allowed = mode >= FirstEncoderMode && mode <= LastEncoderMode;
        return;
    }
    allowed = true;
}

void TEditControllerDisplayLine::EditChanged(Platform::Ui::TControlHandle tree,
                                             Bo_ns::IQXMEditObject* object,
                                             std::int32_t column,
                                             const UString& text)
{
    Qvd_ns::TDisplayLine* line = LineOf(object);
    const char16_t* property = PropertyOfColumn(column);
    if (!line || !property)
        return;
    // The chosen item is known by its text; an edit without a chosen item changes nothing.
    TInplaceEditorDesc editor;
    // Only the text comes in, so the same items the drop-down offered are built again to find the
    // value behind it.
    CreateEditor(tree, object, column, editor);
    const TInplaceEditorDesc::TItem* chosen = nullptr;
    for (const TInplaceEditorDesc::TItem& item : editor.Items) {
        // The loop runs to the end, so if two items share a text the later one is taken. The
        // pointer refers into editor.Items, which must stay unchanged until the value has been
        // read.
        if (item.Text == text)
            chosen = &item;
    }
    if (!chosen)
        return;
    const auto value = static_cast<std::uint32_t>(chosen->Value);
    RunLocked(*this, [&] {
        // ECChangeProperty is given the controller and not the row, so the edited line has to be
        // in the selection beforehand. A selection that already contains it is kept as it is;
        // otherwise the line becomes the only one selected.
        if (!FindInSelection(object)) {
            (void)ClearSelection(false);
            (void)Select(object, false);
        }
        (void)ECChangeProperty<std::uint32_t>(this, value, property, tree, UString());
        // Null names no single row. Other cells can depend on the change: a new mode, for example,
        // decides whether column 2 shows its parameter.
        if (IVisualizer* visualizer = GetVisualizer())
            visualizer->UpdateObjects(nullptr);
    });
}

}  // namespace Qvlogic_ns

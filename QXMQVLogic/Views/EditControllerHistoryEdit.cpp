// The history view: the entries it lists and how they read, the user note as undoable
// changes, new entries and the copy of entries as text.

#include "EditControllerHistoryEdit.h"

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerScopes.h>
#include <Components/QXMObjectEditor/Core/Visualizer/CellCanvasIntf.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <Platform/Ui/TextClipboard.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/History.h>

#include <algorithm>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

constexpr char16_t HistoryTimeStamp[] = u"TimeStamp";
constexpr char16_t HistoryUserName[] = u"UserName";
constexpr char16_t HistoryMessage[] = u"Message";
constexpr char16_t HistoryHidden[] = u"Hidden";
constexpr char16_t HistoryVersion[] = u"QVVersion";
constexpr char16_t HistoryOpen[] = u"Open";
constexpr char16_t HistoryUserNote[] = u"UserNote";
constexpr char16_t ParamMessageTxt[] = u"MessageTxt";
constexpr char16_t ParamClearUserNode[] = u"ClearUserNode";
constexpr char16_t SetUserNoteText[] = u"Set User Note Text";
constexpr char16_t RevertUserNoteText[] = u"Revert History Text";
constexpr char16_t HiddenEntryMark[] = u" (hidden entry)";
constexpr char16_t CopiedEntryEnd[] = u"\r\n*******************************************\r\n";

Bo_ns::IQXMPropertyManager* EntryProperties(Bo_ns::IBlockObject& entry)
{
    return dynamic_cast<Bo_ns::IQXMPropertyManager*>(&entry);
}

UString EntryText(Bo_ns::IBlockObject& entry, const char16_t* name)
{
    Bo_ns::IQXMPropertyManager* properties = EntryProperties(entry);
    return properties ? properties->GetPropertyText(name, nullptr, u"") : UString();
}

std::uint8_t EntryHidden(Bo_ns::IBlockObject& entry)
{
    Bo_ns::IQXMPropertyManager* properties = EntryProperties(entry);
    // A missing flag reads as the highest level: such an entry is never shown by accident.
    return properties ? properties->GetPropValue<std::uint8_t>(HistoryHidden, false) : 0xFF;
}

bool HasParam(TQXMEditCtrlDragObject* params, const char16_t* name)
{
    return params && params->GetParams()->FindProperty(name, false) != nullptr;
}

}  // namespace

TEditControllerHistoryEdit::TEditControllerHistoryEdit(IQXMEC_Container* owner,
                                                       const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    for (const TQXMEditControllerAction action :
         {ecaAdd, ecaDelete, ecaSetProperty, SaveUserNoteAction, ecaMultiSelect})
        FEnabledActions.Include(action);
    if (IVisualizer* visualizer = GetVisualizer())
        visualizer->SetViewOptions(visualizer->GetViewOptions() | ViewOptionPaintCells
                                   | ViewOptionRowHeights);
}

TEditControllerHistoryEdit::~TEditControllerHistoryEdit() = default;

std::uint32_t TEditControllerHistoryEdit::GetControllerTypeID() const
{
    return ControllerTypeID;
}

UString TEditControllerHistoryEdit::GetElementTypeName()
{
    return u"History";
}

void TEditControllerHistoryEdit::DoOnSetVisualizer(IVisualizer* visualizer, bool flag)
{
    TEditControllerQVBOBase::DoOnSetVisualizer(visualizer, flag);
    if (visualizer)
        visualizer->SetViewOptions(visualizer->GetViewOptions() | ViewOptionPaintCells
                                   | ViewOptionRowHeights);
}

bool TEditControllerHistoryEdit::IsActionEnabled(TQXMEditControllerAction& actionID,
                                                 TQXMEditCtrlDragObject* params)
{
    if (actionID == ecaAdd)
        return ControllerMode == TQXMControllerMode::cmEdit;
    return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
}

void TEditControllerHistoryEdit::InitActions()
{
    (void)AddAction(ecaAdd, u"ECA_ADD", u"Add", nullptr, 0, u"");
}

void TEditControllerHistoryEdit::InitOptions()
{
    FOptions.Include(ecoRenumberFromOne);
}

bool TEditControllerHistoryEdit::InitContext(TQXMEditControllerBase* /*remote*/)
{
    auto* vector = dynamic_cast<Bo_ns::IBOBaseVector*>(FContext);
    if (vector == FContextVector)
        return false;
    FContextVector = vector;
    FHistory = dynamic_cast<Qvd_ns::IQVHistory*>(vector);
    return true;
}

bool TEditControllerHistoryEdit::GetContextFromECSelect(TQXMEditControllerBase* remote,
                                                        Bo_ns::IBlockObject*& context)
{
    Bo_ns::IBlockObject* selected = nullptr;
    if (!TEditControllerQVBOBase::GetContextFromECSelect(remote, selected))
        return false;
    auto* project = dynamic_cast<Qvd_ns::IQVProject*>(selected);
    if (!project)
        return false;
    context = dynamic_cast<Bo_ns::IBlockObject*>(project->GetHistory());
    return true;
}

Bo_ns::IBlockObject* TEditControllerHistoryEdit::EntryOf(Bo_ns::IQXMEditObject* object) const
{
    return dynamic_cast<Qvd_ns::IHistoryItem*>(object) ? dynamic_cast<Bo_ns::IBlockObject*>(object)
                                                       : nullptr;
}

bool TEditControllerHistoryEdit::IsEntryVisible(Bo_ns::IBlockObject& entry) const
{
    return EntryHidden(entry) <= FShowHidden;
}

bool TEditControllerHistoryEdit::IsElementVisible(Bo_ns::IQXMEditObject* object)
{
    Bo_ns::IBlockObject* entry = EntryOf(object);
    return entry && IsEntryVisible(*entry);
}

void TEditControllerHistoryEdit::FillElementList(Bo_ns::TObjectsList* list,
                                                 Bo_ns::TListObject* parent,
                                                 std::int32_t level)
{
    if (!list || !FContextVector)
        return;
    if (FOptions.Contains(LastEntriesOption)) {
        std::uint32_t added = 0;
        for (std::uint32_t index = FContextVector->Size(); index > 0 && added < LastEntriesCount;
             --index) {
            Bo_ns::IBlockObject* element = FContextVector->GetByIndex(index - 1);
            auto* entry = dynamic_cast<Bo_ns::IQXMEditObject*>(element);
            if (!entry || !EntryOf(entry) || !IsEntryVisible(*element))
                continue;
            list->Add(Bo_ns::TListObject(entry, static_cast<std::int32_t>(element->GetID()),
                                         EntryText(*element, HistoryTimeStamp), 0));
            ++added;
        }
    } else {
        TEditControllerQVBOBase::FillElementList(list, parent, level);
    }
    // Newest first; the texts are compared as they are, so equal stamps keep no order.
    std::vector<std::pair<UString, Bo_ns::TListObject>> sorted;
    sorted.reserve(list->Count());
    for (Bo_ns::TListObject& element : *list) {
        Bo_ns::IBlockObject* entry = EntryOf(element.GetEditObject());
        sorted.emplace_back(entry ? EntryText(*entry, HistoryTimeStamp) : UString(),
                            std::move(element));
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    list->Clear();
    for (auto& [stamp, element] : sorted)
        list->Add(element);
}

UString TEditControllerHistoryEdit::FormatEntryText(Bo_ns::IBlockObject& entry)
{
    // Users wrote the message: it is joined, never read as a pattern.
    return EntryText(entry, HistoryTimeStamp) + u" " + EntryText(entry, HistoryUserName)
           + (EntryHidden(entry) != 0 ? UString(HiddenEntryMark) : UString()) + u"\n"
           + Platform::Trim(EntryText(entry, HistoryMessage));
}

UString TEditControllerHistoryEdit::GetElementText(Bo_ns::IQXMEditObject* object,
                                                   std::int32_t /*column*/,
                                                   std::int32_t& /*index*/)
{
    Bo_ns::IBlockObject* entry = EntryOf(object);
    return entry ? FormatEntryText(*entry) : UString();
}

std::vector<UString> TEditControllerHistoryEdit::SplitLines(const UString& text)
{
    std::vector<UString> lines;
    std::size_t start = 0;
    for (std::size_t feed = text.find(u'\n'); feed != UString::npos;
         feed = text.find(u'\n', start)) {
        lines.push_back(text.substr(start, feed - start));
        start = feed + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

void TEditControllerHistoryEdit::MeasureElement(Bo_ns::IQXMEditObject* object,
                                                ICellCanvas* canvas,
                                                std::int32_t& height)
{
    Bo_ns::IBlockObject* entry = EntryOf(object);
    if (!canvas || !entry)
        return;
    const UString message = EntryText(*entry, HistoryMessage);
    const auto feeds = static_cast<std::int32_t>(std::count(message.begin(), message.end(), u'\n'));
    height = (3 + feeds) * canvas->TextHeight(u"A");
}

void TEditControllerHistoryEdit::DrawElementText(Bo_ns::IQXMEditObject* /*object*/,
                                                 ICellCanvas* canvas,
                                                 std::int32_t /*column*/,
                                                 const UString& text,
                                                 const Platform::Ui::TRect& rect,
                                                 bool& defaultDraw)
{
    if (!canvas)
        return;
    const std::int32_t step = canvas->TextHeight(u"A");
    Platform::Ui::TRect box{rect.Left, rect.Top, rect.Right, rect.Top + step};
    bool header = true;
    for (const UString& line : SplitLines(text)) {
        if (header)
            canvas->SetFontStyle(TCellFontStyle::fsBold);
        canvas->TextRect(box, box.Left, box.Top, line);
        if (header)
            canvas->SetFontStyle(TCellFontStyle::fsPlain);
        header = false;
        box.Top += step;
        box.Bottom += step;
    }
    defaultDraw = false;
}

Bo_ns::IBlockObject* TEditControllerHistoryEdit::GetNoteOwner() const
{
    auto* history = dynamic_cast<Qvd_ns::IQVObject*>(FHistory);
    Qvd_ns::IQVProject* project = history ? history->GetProject() : nullptr;
    if (!project && FHistory) {
        // A history whose vector is no project object still answers for its parent.
        if (auto* block = dynamic_cast<Bo_ns::IBlockObject*>(FHistory))
            project = dynamic_cast<Qvd_ns::IQVProject*>(block->GetParent());
    }
    Qvd_ns::IQVObject* object = project ? project->AsQVO() : nullptr;
    return object ? object->AsBO() : nullptr;
}

Bo_ns::IBlockObject* TEditControllerHistoryEdit::GetActionObject(Bo_ns::IQXMEditObject* object,
                                                                 TQXMEditControllerAction actionID)
{
    if (Bo_ns::IBlockObject* target = TEditControllerQVBOBase::GetActionObject(object, actionID))
        return target;
    // The history keeps its note in its project's "UserNote": changes of the note act there.
    return FHistory ? GetNoteOwner() : nullptr;
}

bool TEditControllerHistoryEdit::DoOnAction(TQXMEditControllerAction actionID,
                                            TQXMEditCtrlDragObject* params,
                                            bool& handled,
                                            bool& updateView)
{
    if (actionID != SaveUserNoteAction)
        return TEditControllerQVBOBase::DoOnAction(actionID, params, handled, updateView);
    handled = true;
    return FHistory ? AddHistoryEntry() : false;
}

bool TEditControllerHistoryEdit::DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                                                 TQXMEditCtrlDragObject* params,
                                                 Bo_ns::IQXMEditObject* source)
{
    const bool made = TEditControllerQVBOBase::DoCreateElement(newObject, params, source);
    Bo_ns::IBlockObject* entry = made ? EntryOf(newObject) : nullptr;
    if (!entry)
        return made;
    Bo_ns::IQXMPropertyManager* properties = EntryProperties(*entry);
    (void)properties->SetPropValue(
        HistoryVersion,
        static_cast<unsigned int>(Bo_ns::ProjectDataVersion().Values[Bo_ns::bfvDataVersion]));
    (void)properties->SetPropValue(HistoryOpen, static_cast<unsigned char>(0));
    (void)properties->SetPropValue(HistoryMessage, UString());
    if (HasParam(params, ParamClearUserNode) && FHistory)
        (void)FHistory->SetUserNote(u"");
    KeepUserNote();
    if (HasParam(params, ParamMessageTxt))
        (void)properties->SetPropValue(HistoryMessage,
                                       Platform::Trim(params->GetParamStr(ParamMessageTxt)));
    return made;
}

void TEditControllerHistoryEdit::SetShowHidden(std::uint8_t level)
{
    if (level == FShowHidden)
        return;
    FShowHidden = level;
    if (ControllerMode == TQXMControllerMode::cmEdit)
        RefreshObjectGUI(false);
}

UString TEditControllerHistoryEdit::GetUserNote() const
{
    return FHistory ? FHistory->GetUserNote() : UString();
}

bool TEditControllerHistoryEdit::HasUserNote() const
{
    return FHistory && !FHistory->GetUserNote().empty();
}

bool TEditControllerHistoryEdit::IsUserNoteModified() const
{
    return FHistory && FHistory->GetUserNote() != FKeptUserNote;
}

void TEditControllerHistoryEdit::KeepUserNote()
{
    FKeptUserNote = GetUserNote();
}

TQXMEditCtrlDragObject*
TEditControllerHistoryEdit::TakeActionParams(TQXMEditControllerAction actionID)
{
    // Taken from the free pool, so that an action started inside this one gets another.
    TQXMEditCtrlDragObject* params =
        CreateActionParams(actionID, Platform::Ui::TControlHandle(), false, false);
    if (params)
        (void)AcquireActionParams(params);
    return params;
}

void TEditControllerHistoryEdit::ChangeUserNote(const UString& text, const char16_t* stepText)
{
    TQXMEditCtrlDragObject* params = TakeActionParams(ecaSetProperty);
    if (!params)
        return;
    (void)params->SetParam<UString>(ParamPropertyValue, text);
    (void)params->SetParam<UString>(ParamPropertyName, HistoryUserNote);
    (void)params->SetParam<UString>(ParamPropertyValueStr, stepText);
    params->AddSrcObject(dynamic_cast<Bo_ns::IQXMEditObject*>(FHistory));
    (void)PerformAction(ecaSetProperty, params);
    (void)params->GetParam<std::int32_t>(ParamResProperty);
    (void)ReleaseActionParams(params);
}

bool TEditControllerHistoryEdit::SetUserNote(const UString& text)
{
    if (!FHistory)
        return false;
    const UString before = FHistory->GetUserNote();
    if (before == text)
        return false;
    ChangeUserNote(text, SetUserNoteText);
    return FHistory->GetUserNote() != before;
}

void TEditControllerHistoryEdit::RevertText()
{
    if (FHistory)
        ChangeUserNote(FKeptUserNote, RevertUserNoteText);
}

std::int32_t TEditControllerHistoryEdit::SaveUserNote()
{
    if (!FHistory)
        return 0;
    TQXMEditCtrlDragObject* params = TakeActionParams(SaveUserNoteAction);
    if (!params)
        return 0;
    (void)PerformAction(SaveUserNoteAction, params);
    (void)ReleaseActionParams(params);
    return 0;
}

bool TEditControllerHistoryEdit::AddHistoryEntry()
{
    if (!FHistory)
        return false;
    bool added = false;
    RunLocked(*this, [this, &added] {
        TQXMEditCtrlDragObject* params = TakeActionParams(ecaAdd);
        if (!params)
            return;
        (void)params->SetParam<UString>(ParamMessageTxt, FHistory->GetUserNote());
        (void)params->SetParam<bool>(ParamClearUserNode, true);
        added = PerformAction(ecaAdd, params);
        (void)ReleaseActionParams(params);
    });
    return added;
}

bool TEditControllerHistoryEdit::CopyToClipboard()
{
    // A copy: reading the entries may not change the selection, but nothing relies on it.
    const Bo_ns::TObjectsList selected(*GetSelectedList());
    UString text;
    for (const Bo_ns::TListObject& element : selected) {
        Bo_ns::IBlockObject* entry = EntryOf(element.GetEditObject());
        if (!entry || !IsEntryVisible(*entry))
            continue;
        text += FormatEntryText(*entry);
        text += CopiedEntryEnd;
    }
    Platform::Ui::SetClipboardText(text);
    return true;
}

}  // namespace Qvlogic_ns

// The project files view: its list and actions, the test of files before they are taken, the
// add, removal and content change, and files dropped from the desktop.

#include "EditControllerFiles.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Container/EditorContainerProviderIntf.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Platform/Io/FileStream.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/ProjectData/FileManager.h>
#include <QXMQVData/ProjectData/FileRessourceInfo.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <algorithm>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

constexpr char16_t SeveralFiles[] = u"One of the files";
constexpr char16_t DroppedNamesList[] = u"OLEFiles";
constexpr std::uint32_t FileCheckLogFlags =
    Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelWarning;

/// The application's text for a text key; the key itself while no text service answers.
UString DisplayTextOfKey(const char16_t* key)
{
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    IQXMEditorContainerProvider* provider = app ? app->GetEditorContainerProvider() : nullptr;
    return provider ? provider->GetPropertyCaption(key, key) : UString(key);
}

/// The size of a regular file; false for a name that opens no regular file. The stream's
/// open neither waits on a FIFO nor takes a device.
bool MeasureFile(const UString& name, std::uint64_t& size)
{
    try {
        Platform::TFileStream file(name, Platform::fmOpenRead | Platform::fmShareDenyNone);
        const std::int64_t length = file.GetSize();
        if (length < 0)
            return false;
        size = static_cast<std::uint64_t>(length);
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

TEditControllerFiles::TEditControllerFiles(IQXMEC_Container* owner,
                                           const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
    , FMaxSize(Qvd_ns::TQVFileManager::MaxContentBytes)
    , FMaxFiles(Qvd_ns::TQVFileManager::MaxFiles)
{
    for (const TQXMEditControllerAction action :
         {ecaAdd, ecaDelete, ecaDeleteKey, ecaMultiSelect, ecaSetProperty, SelectAddAction,
          SelectPathAction})
        FEnabledActions.Include(action);
    SetDispatching(true);
}

TEditControllerFiles::~TEditControllerFiles()
{
    // A window handle may be reused once this one is gone: it must not stay a receiver.
    SetDispatching(false);
}

void TEditControllerFiles::SetDispatching(bool on)
{
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    if (app && GetWindowHandle() != 0)
        (void)app->SetMessageDispatching(Qvd_ns::QXM_WM_QV5APP_FILES_CHANGED, GetWindowHandle(), on,
                                         false);
}

std::uint32_t TEditControllerFiles::GetControllerTypeID() const
{
    return ControllerTypeID;
}

UString TEditControllerFiles::GetElementTypeName()
{
    return u"Files";
}

void TEditControllerFiles::InitOptions()
{}

bool TEditControllerFiles::InitContext(TQXMEditControllerBase* /*remote*/)
{
    auto* manager = dynamic_cast<Qvd_ns::IQVFileManager*>(FContext);
    if (manager == FFileManager)
        return false;
    FFileManager = manager;
    return true;
}

void TEditControllerFiles::FillElementList(Bo_ns::TObjectsList* list,
                                           Bo_ns::TListObject* /*parent*/,
                                           std::int32_t /*level*/)
{
    Filedb::IQXMFileDBManager* files = FFileManager ? FFileManager->GetFileDBManager() : nullptr;
    if (list && files)
        files->GetFiles().FillObjectsList(list);
}

UString TEditControllerFiles::GetElementText(Bo_ns::IQXMEditObject* object,
                                             std::int32_t column,
                                             std::int32_t& /*index*/)
{
    switch (column) {
    case 0:
        return Platform::Format(u"%d", IndexOfElement(object) + 1);
    case 1: {
        auto* resource = dynamic_cast<Qvd_ns::TQVFileRessourceInfo*>(object);
        if (resource)
            return resource->GetLabelOrDefault();
        return object ? object->GetLabel() : UString();
    }
    default:
        return UString();
    }
}

bool TEditControllerFiles::CanAddFiles() const
{
    return FFileManager && FStoredSize < FMaxSize && FFileManager->GetFileCount() < FMaxFiles;
}

bool TEditControllerFiles::IsActionEnabled(TQXMEditControllerAction& actionID,
                                           TQXMEditCtrlDragObject* params)
{
    switch (actionID) {
    case ecaAdd:
    case SelectAddAction:
        return CanAddFiles();
    case ecaDelete:
    case ChangeFileAction:
        return GetSelectedCount() > 0;
    case ecaDeleteKey:
    case ecaMultiSelect:
    case ecaReorder:
    case ecaSetProperty:
        return true;
    case SelectPathAction:
        return FFileManager != nullptr;
    default:
        return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
    }
}

void TEditControllerFiles::InitActions()
{
    (void)AddAction(ecaAdd, u"ECA_ADD", u"Add", nullptr, 0, u"");
    (void)AddAction(ecaDelete, u"ECA_DEL", u"Remove", nullptr, 0, u"");
    (void)AddAction(SelectAddAction, u"ECA_SELECT_ADD", u"Add...", nullptr, 0, u"");
    (void)AddAction(SelectPathAction, u"ECA_SELECT_PATH", u"Select ...", nullptr, 0, u"");
    (void)AddAction(ChangeFileAction, u"ECA_SELECT_CHANGE_FILE", u"Select ...", nullptr, 0, u"");
}

Bo_ns::IBlockObject* TEditControllerFiles::GetActionObject(Bo_ns::IQXMEditObject* object,
                                                           TQXMEditControllerAction actionID)
{
    Qvd_ns::IQVObject* own = FFileManager ? FFileManager->AsQVO() : nullptr;
    if (own && object && object == own->AsEditObject())
        return own->AsBO();
    if (Bo_ns::TListObject* listObject = FindListObject(object, nullptr, nullptr, false))
        return GetElementOfListObject(listObject);
    return TEditControllerQVBOBase::GetActionObject(object, actionID);
}

void TEditControllerFiles::DoOnNotifyActionState(TQXMEditControllerBase* master,
                                                 TQXMEditControllerBase* sender,
                                                 TQXMEditControllerAction actionID,
                                                 TQXMECActionState state,
                                                 TQXMEditCtrlDragObject* params)
{
    if ((actionID == ecaAdd || actionID == ecaDelete) && state == eatActionDone && FFileManager)
        FStoredSize = FFileManager->GetContentSize();
    if (actionID == ChangeFileAction && state == eatActionEnter && params) {
        params->ClearHitObjects();
        const Bo_ns::TObjectsList selected(*GetSelectedList());
        for (const Bo_ns::TListObject& element : selected)
            params->AddHitObject(element.GetEditObject(), -1, &element);
    }
    TEditControllerQVBOBase::DoOnNotifyActionState(master, sender, actionID, state, params);
}

std::vector<UString> TEditControllerFiles::NamesOf(const Bo_ns::TObjectsList& list)
{
    std::vector<UString> names;
    names.reserve(list.Count());
    for (const Bo_ns::TListObject& element : list)
        names.push_back(element.GetCaption());
    return names;
}

bool TEditControllerFiles::AddFiles(const Bo_ns::TObjectsList& names)
{
    TQXMEditCtrlDragObject* params =
        CreateActionParams(ecaAdd, Platform::Ui::TControlHandle(), false, false);
    if (!params)
        return false;
    (void)AcquireActionParams(params);
    for (const Bo_ns::TListObject& name : names)
        params->GetSrcObjects().Add(Bo_ns::TListObject(name.GetID(), name.GetCaption(), 0));
    const bool added = PerformAction(ecaAdd, params);
    (void)ReleaseActionParams(params);
    return added;
}

bool TEditControllerFiles::DoOnAction(TQXMEditControllerAction actionID,
                                      TQXMEditCtrlDragObject* params,
                                      bool& handled,
                                      bool& updateView)
{
    bool result = false;
    switch (actionID) {
    case SelectAddAction:
        handled = true;
        // A copy: the add's own parameter object may be this one's pool neighbour.
        result = params ? AddFiles(Bo_ns::TObjectsList(params->GetSrcObjects())) : false;
        updateView = result;
        break;
    case SelectPathAction:
        handled = true;
        UpdateObjectsList();
        result = true;
        break;
    case ChangeFileAction:
        handled = true;
        result = ChangeFileContent(params);
        updateView = result;
        break;
    default:
        break;
    }
    if (result)
        return true;
    return TEditControllerQVBOBase::DoOnAction(actionID, params, handled, updateView);
}

bool TEditControllerFiles::CheckFiles(const std::vector<UString>& names, bool withMessage)
{
    std::uint64_t count = FFileManager ? FFileManager->GetFileCount() : 0;
    std::uint64_t size = FStoredSize;
    std::int32_t code = Qvd_ns::rfsOK;
    for (const UString& name : names) {
        const std::int32_t accepted =
            FFileManager ? FFileManager->AnalyzeFile(name) : Qvd_ns::rfsCannotAnalyze;
        if (accepted != Qvd_ns::rfsOK) {
            Qxminfo_ns::LogMessage(FileCheckLogFlags,
                                   u"File %s not accepted as resource. Reason: %d", name, accepted);
            code = std::min(code, accepted);
        }
        if (code != Qvd_ns::rfsOK)
            continue;
        std::uint64_t length = 0;
        const bool measured = MeasureFile(name, length);
        if (measured) {
            size += length;
            ++count;
        }
        if (count > FMaxFiles)
            code = Qvd_ns::rfsExceedsContainerMaxItems;
        else if (size > FMaxSize)
            code = Qvd_ns::rfsExceedsContainerMaxSize;
        if (!measured)
            break;
    }
    if (withMessage && code != Qvd_ns::rfsOK && Qxminfo_ns::InfoFormatter) {
        const UString who = names.size() == 1 ? names.front() : UString(SeveralFiles);
        (void)Qxminfo_ns::InfoFormatter->ShowMessageByID(
            QV5_MSG_OPERATION_FAILED, u"O", who, DisplayTextOfKey(Qvd_ns::FileResultText(code)));
    }
    return code == Qvd_ns::rfsOK;
}

bool TEditControllerFiles::DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                                           TQXMEditCtrlDragObject* params,
                                           Bo_ns::IQXMEditObject* /*source*/)
{
    TQXMEditControllerAction add = ecaAdd;
    if (!FFileManager || !params || !IsActionEnabled(add, params))
        return false;
    const std::vector<UString> names = NamesOf(params->GetSrcObjects());
    if (!CheckFiles(names, true))
        return false;
    bool added = false;
    for (const UString& name : names) {
        Qvd_ns::TQVFileRessourceInfo* item = nullptr;
        try {
            if (!FFileManager->AddFile(name, item) || !item)
                continue;
        } catch (...) {
            // A file that went away or cannot be read after its check is left out.
            continue;
        }
        added = true;
        newObject = item;
    }
    return added;
}

bool TEditControllerFiles::DoDeleteElement(Bo_ns::TListObject* listObject)
{
    if (!FFileManager || !FFileManager->GetFileDBManager() || !listObject)
        return false;
    Bo_ns::IBlockObject* resource = GetElementOfListObject(listObject);
    if (!resource)
        return false;
    const std::uint32_t id = resource->GetID();
    listObject->ReleaseObject();
    (void)FFileManager->DeleteFile(id);
    return true;
}

bool TEditControllerFiles::ChangeFileContent(TQXMEditCtrlDragObject* params)
{
    if (!params || params->GetHitObjects().Count() != 1 || params->GetSrcObjects().Count() != 1)
        return false;
    Bo_ns::TListObject& target = params->GetHitObjects()[0];
    auto* resource = dynamic_cast<Qvd_ns::IQVFileRessourceInfo*>(target.GetEditObject());
    if (!resource)
        resource = dynamic_cast<Qvd_ns::IQVFileRessourceInfo*>(GetElementOfListObject(&target));
    const std::vector<UString> names = NamesOf(params->GetSrcObjects());
    if (!resource || !CheckFiles(names, false))
        return false;
    try {
        Platform::TMemoryStream content;
        content.LoadFromFile(names.front());
        content.SetPosition(0);
        return resource->SetContentFromStream(content);
    } catch (...) {
        // The old content stays; the frame reports nothing for a file it could not read.
        return false;
    }
}

void TEditControllerFiles::DoHandleECMsg(Platform::TMessage& message)
{
    if (message.Msg == Qvd_ns::QXM_WM_QV5APP_FILES_CHANGED) {
        (void)PerformAction(SelectPathAction, nullptr);
        return;
    }
    TEditControllerQVBOBase::DoHandleECMsg(message);
}

bool TEditControllerFiles::ExtractFileNames(const Platform::Ui::TDragDataObject* data,
                                            Bo_ns::TObjectsList& list)
{
    if (!data)
        return false;
    std::int32_t index = 0;
    for (const UString& file : data->Files()) {
        // Names travel in buffers of one path's length; a longer one arrives cut.
        list.Add(Bo_ns::TListObject(index++, file.substr(0, MaxDroppedNameLength), 0));
    }
    return list.Count() > 0;
}

std::int32_t TEditControllerFiles::DragOverData(const Platform::Ui::TDragDataObject* data,
                                                std::int32_t /*shift*/,
                                                std::int32_t /*x*/,
                                                std::int32_t /*y*/,
                                                std::uint32_t& effect)
{
    Bo_ns::TObjectsList names(DroppedNamesList, nullptr);
    if (!ExtractFileNames(data, names)) {
        effect = 0;
        return 1;
    }
    return CheckFiles(NamesOf(names), false) ? 0 : 1;
}

std::int32_t TEditControllerFiles::DropData(const Platform::Ui::TDragDataObject* data,
                                            std::int32_t /*shift*/,
                                            std::int32_t /*x*/,
                                            std::int32_t /*y*/,
                                            std::uint32_t& /*effect*/)
{
    Bo_ns::TObjectsList names(DroppedNamesList, nullptr);
    TQXMEditControllerAction add = ecaAdd;
    if (ExtractFileNames(data, names) && IsActionEnabled(add, nullptr))
        (void)AddFiles(names);
    return 0;
}

}  // namespace Qvlogic_ns

// The rows of the messages view: the fill from the project's results and the devices'
// fitting messages, the display line, visibility, check boxes and the double click.

#include "EditControllerMessages.h"
#include "MessageResults.h"

#include <Components/QXMObjectEditor/Core/Container/EditorContainerProviderIntf.h>
#include <HWDB/XMLParser/Fitting/HWFitConnect.h>
#include <HWDB/XMLParser/Fitting/HWFitPart.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Text/Format.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/DataObjects.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWConfigPartIntf.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Results/ResultInfo.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Log/LineStamp.h>

#include <algorithm>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using namespace MessageResults;
using Platform::UString;

namespace {

constexpr char16_t NoMessageData[] = u"<NO message data>";
/// The id of the object vector a fitting message about a unit's mode leads to.
constexpr std::int32_t FitTargetVectorID = 23;
constexpr std::uint32_t FitModeValue = 13;

/// The object a fitting message speaks of: the project object of the part's configuration
/// part, for a connection that of the part it comes from; null when there is none.
Qvd_ns::IQVObject* ProjectObjectOfFitElement(Bo_ns::IHWInfo* element)
{
    Hwinfo_ns::IHWFitPart* part = dynamic_cast<Hwinfo_ns::IHWFitPart*>(element);
    if (!part) {
        if (auto* connect = dynamic_cast<Hwinfo_ns::IHWFitConnect*>(element))
            part = connect->GetUpstreamEnd();
    }
    return part ? dynamic_cast<Qvd_ns::IQVObject*>(part->GetConfigPart()) : nullptr;
}

UString MessagePropertyCaption(Qvd_ns::IQVObject& object, const UString& name)
{
    Bo_ns::TQXMPropertyManager* properties = object.AsPropertyManager();
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    IQXMEditorContainerProvider* provider = app ? app->GetEditorContainerProvider() : nullptr;
    if (!properties || !provider)
        return name;
    return provider->GetPropertyCaption(properties->GetQualifiedName(properties, name), name);
}

}  // namespace

void TEditControllerMessages::FormatMessageLine(UString& text, Bo_ns::IQXMResultInfo& result)
{
    const std::uint8_t severity = result.GetSeverity();
    const Platform::UStringView word = Qxminfo_ns::LevelWord(std::min<std::uint32_t>(severity, 5));
    Platform::TLocalTime local;
    (void)Platform::LocalTimeFromSeconds(result.GetTimeStamp(), local);
    UString time = Platform::CTimeText(local);
    if (!time.empty())
        time.back() = u' ';
    text = Platform::Format(u"%s %s", UString(word), time);
    const UString message = result.GetMessageText(nullptr);
    auto* object = dynamic_cast<Qvd_ns::IQVObject*>(ReferencedObject(result));
    if (!object) {
        text += result.GetDataOpType() == 1 ? message : Bo_ns::TQXMResultInfo::GetFullText(result);
        return;
    }
    if (auto* device = dynamic_cast<Qvd_ns::IQVObject*>(object->GetDevice()))
        text += device->GetInfoText() + u".";
    if (result.GetDataOpType() != 0) {
        text += Platform::Format(u"%s - %s", object->GetInfoText(), message);
        return;
    }
    text += Platform::Format(u"%s.%s - %s", object->GetInfoText(),
                             MessagePropertyCaption(*object, result.GetPropertyName()), message);
}

void TEditControllerMessages::FillElementList(Bo_ns::TObjectsList* list,
                                              Bo_ns::TListObject* parent,
                                              std::int32_t /*level*/)
{
    // One flat list: the rows have no children.
    if (!list || (parent && parent != GetRootListObject()))
        return;
    FTickedCount = 0;
    if (Qvd_ns::IQVProject* project = GetContextProject()) {
        if (Bo_ns::TBOBaseVector* results = ResultListOf(project)) {
            for (std::uint32_t index = 0; index < results->Size(); ++index) {
                auto* result = dynamic_cast<Bo_ns::IQXMResultInfo*>(results->GetByIndex(index));
                if (!result)
                    continue;
                EnsureProperty(*result, ArchiveFlag);
                if (IsTicked(*result))
                    ++FTickedCount;
                list->Add(Bo_ns::TListObject(
                    result->GetEditObject(),
                    static_cast<std::int32_t>(results->GetByIndex(index)->GetID()), u"", 0));
            }
        }
        if (Bo_ns::IBOBaseVector* devices = project->GetAllDevices()) {
            Bo_ns::TObjectsList messages(u"HWFIT_MSGS", this);
            for (std::uint32_t index = 0; index < devices->Size(); ++index) {
                Bo_ns::IBlockObject* deviceObject = devices->GetByIndex(index);
                auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(deviceObject);
                if (!device)
                    continue;
                device->GetHWFittingMessageText(&messages);
                for (const Bo_ns::TListObject& message : messages) {
                    Qvd_ns::IQVObject* object =
                        ProjectObjectOfFitElement(message.GetObject<Bo_ns::IHWInfo>());
                    list->Add(Bo_ns::TListObject(0, u"", static_cast<std::int32_t>(index)));
                    Bo_ns::TQXMResultInfo result(nullptr);
                    (void)result.SetDataOpType(FittingMessageType);
                    (void)result.SetResult(2, message.GetCaption());
                    Bo_ns::IBlockObject* target = object ? object->AsBO() : deviceObject;
                    result.GetReference()->SetObject(dynamic_cast<Bo_ns::IDataID*>(target));
                    list->Back().SetObject<Bo_ns::IQXMEditObject>(result.GetEditObject(), true);
                    // The numbers go to the list's own copy: a copy takes the run-time
                    // properties of its source without their values.
                    if (Bo_ns::IQXMResultInfo* copy = ResultOf(list->Back().GetEditObject())) {
                        EnsureProperty(*copy, FitResultValue);
                        EnsureProperty(*copy, FitResultCode);
                        (void)copy->GetPropertyManager()->SetPropValue(
                            FitResultValue, static_cast<unsigned int>(message.GetID()));
                        (void)copy->GetPropertyManager()->SetPropValue(
                            FitResultCode, static_cast<unsigned int>(message.GetData()));
                    }
                }
            }
        }
    }
    if (FOnMultiSelect)
        FOnMultiSelect(this, *GetSelectedList());
}

UString TEditControllerMessages::GetElementText(Bo_ns::IQXMEditObject* object,
                                                std::int32_t column,
                                                std::int32_t& /*index*/)
{
    if (column != 1)
        return UString();
    Bo_ns::IQXMResultInfo* result = ResultOf(object);
    if (!result)
        return NoMessageData;
    return result->GetMessageText(&TEditControllerMessages::FormatMessageLine);
}

bool TEditControllerMessages::IsElementEnabled(Bo_ns::IQXMEditObject* /*object*/)
{
    return true;
}

bool TEditControllerMessages::IsElementVisible(Bo_ns::IQXMEditObject* object)
{
    Bo_ns::IQXMResultInfo* result = ResultOf(object);
    auto* target = result ? dynamic_cast<Qvd_ns::IQVObject*>(ReferencedObject(*result)) : nullptr;
    auto* device = target ? dynamic_cast<Qvd_ns::IQVObject*>(target->GetDevice()) : nullptr;
    Bo_ns::TQXMPropertyManager* properties = device ? device->AsPropertyManager() : nullptr;
    // A missing property reads 255.
    return !properties || properties->GetPropValue<unsigned char>(u"WizType", false) != 1;
}

std::int32_t TEditControllerMessages::GetCheckType(Bo_ns::IQXMEditObject* object)
{
    Bo_ns::IQXMResultInfo* result = ResultOf(object);
    return result && HasArchiveFlag(*result) ? 2 : 0;
}

std::int32_t TEditControllerMessages::GetCheckState(Bo_ns::IQXMEditObject* object)
{
    Bo_ns::IQXMResultInfo* result = ResultOf(object);
    return result && IsTicked(*result) ? 2 : 0;
}

void TEditControllerMessages::DoOnCheckStateChanged(Platform::WPARAM value)
{
    SetElementCheckState(static_cast<std::int32_t>(static_cast<std::intptr_t>(value)));
}

void TEditControllerMessages::SetElementCheckState(std::int32_t state)
{
    Bo_ns::TObjectsList* selection = GetSelectedList();
    if (!selection)
        return;
    for (const Bo_ns::TListObject& entry : *selection) {
        Bo_ns::IQXMResultInfo* result = ResultOfEntry(entry);
        if (!result)
            continue;
        EnsureProperty(*result, ArchiveFlag);
        (void)result->GetPropertyManager()->SetPropValue(
            ArchiveFlag, static_cast<unsigned char>(state == 2 ? 1 : 0));
        FTickedCount += state == 2 ? 1 : -1;
        if (FOnMultiSelect)
            FOnMultiSelect(this, *selection);
    }
}

void TEditControllerMessages::DoDblClick(std::int32_t /*index*/, std::int32_t /*column*/)
{
    Bo_ns::IQXMEditObject* element = GetFirstSelected();
    if (!element || !IsElementEnabled(element))
        return;
    Bo_ns::IQXMResultInfo* result = ResultOf(element);
    Bo_ns::IBlockObject* target = result ? ReferencedObject(*result) : nullptr;
    if (!target)
        return;
    if (result->GetDataOpType() == FittingMessageType
        && ReadNumber(*result, FitResultValue) == FitModeValue
        && (ReadNumber(*result, FitResultCode) & 0xFF) == 1) {
        Bo_ns::IBlockObject* vector = nullptr;
        Bo_ns::IQXMDataObjects* registry = Bo_ns::TQXMDataObjectsProvider::GetInstance();
        if (registry
            && registry->FindInPath(&Qvd_ns::ClassID_TQVObjectVec,
                                    dynamic_cast<Bo_ns::IDataID*>(target), vector,
                                    FitTargetVectorID)
            && vector)
            target = vector;
    }
    if (Qvd_ns::IQxmQV5App* editor = Qvd_ns::GetQV5App())
        (void)editor->SelectInTree(target);
}

}  // namespace Qvlogic_ns

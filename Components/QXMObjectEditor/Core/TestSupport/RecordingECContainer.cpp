#include "RecordingECContainer.h"

#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Platform/Text/UString.h>
#include <QXMData/Core/ObjectsList.h>

namespace Testing {

TRecordingECContainer::TRecordingECContainer(std::string name, TCallLog* log)
    : FName(std::move(name))
    , FLog(log ? log : &FOwnLog)
{}

void TRecordingECContainer::Record(const char* operation) const
{
    FLog->Add(FName + "." + operation);
}

bool TRecordingECContainer::AddController(Qxm_ctrls::IQXMEditController* controller)
{
    Record("AddController");
    FControllers.insert(controller);
    return true;
}

bool TRecordingECContainer::RemoveController(Qxm_ctrls::IQXMEditController* controller)
{
    Record("RemoveController");
    if (FControllers.erase(controller) == 0)
        return false;
    if (controller && controller->GetOwner() == this)
        controller->SetOwner(nullptr);
    return true;
}

std::uint32_t TRecordingECContainer::GetCount() const
{
    Record("GetCount?");
    return static_cast<std::uint32_t>(FControllers.size());
}

std::uint32_t TRecordingECContainer::FillControllerList(Bo_ns::TObjectsList& list)
{
    Record("FillControllerList");
    for (Qxm_ctrls::IQXMEditController* controller : FControllers)
        list.Add(Bo_ns::TListObject(controller->AsEditControllerBase()));
    return GetCount();
}

void TRecordingECContainer::RemoveAllControllers()
{
    Record("RemoveAllControllers");
    const auto controllers = FControllers;
    FControllers.clear();
    for (Qxm_ctrls::IQXMEditController* controller : controllers) {
        if (controller->GetOwner() == this)
            controller->SetOwner(nullptr);
    }
}

Bo_ns::IQXMEditClipboard* TRecordingECContainer::GetEditClipboard()
{
    Record("GetEditClipboard?");
    return Clipboard;
}

Platform::UString TRecordingECContainer::GetText() const
{
    Record("GetText?");
    return Platform::Cp1252ToUString(FName);
}

void TRecordingECContainer::ActivateController(Qxm_ctrls::TQXMEditControllerBase* /*controller*/)
{
    Record("ActivateController");
}

void TRecordingECContainer::DeactivateController(Qxm_ctrls::TQXMEditControllerBase* /*controller*/)
{
    Record("DeactivateController");
}

bool TRecordingECContainer::Holds(const Qxm_ctrls::IQXMEditController* controller) const
{
    return FControllers.count(const_cast<Qxm_ctrls::IQXMEditController*>(controller)) > 0;
}

}  // namespace Testing

/*
 * Wraps the base container: overrides write a line to the log and then hand the call on, so the
 * container really holds its controllers while a test watches. The clipboard and the text are the
 * exceptions, being answered from this object's own members. The log is either the one passed in
 * or one inside the object, and Record reaches both through the same pointer.
 */
#include "RecordingECContainer.h"

#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Platform/Text/UString.h>

namespace Testing {

using Base = Qxm_ctrls::TQXMECContainerBase;

// Without a log the pointer refers to the member FOwnLog, so Record needs no null check.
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
    // Recorded before the base does its work, so the entry stands ahead of whatever that work
    // causes to be logged, and is there even if the base throws.
    Record("AddController");
    return Base::AddController(controller);
}

bool TRecordingECContainer::RemoveController(Qxm_ctrls::IQXMEditController* controller)
{
    Record("RemoveController");
    return Base::RemoveController(controller);
}

std::uint32_t TRecordingECContainer::GetCount() const
{
    Record("GetCount?");
    return Base::GetCount();
}

std::uint32_t TRecordingECContainer::FillControllerList(Bo_ns::TObjectsList& list)
{
    Record("FillControllerList");
    return Base::FillControllerList(list);
}

void TRecordingECContainer::RemoveAllControllers()
{
    Record("RemoveAllControllers");
    Base::RemoveAllControllers();
}

Bo_ns::IQXMEditClipboard* TRecordingECContainer::GetEditClipboard()
{
    Record("GetEditClipboard?");
    return Clipboard;
}

Platform::UString TRecordingECContainer::GetText() const
{
    Record("GetText?");
    // The name's bytes are read as code page 1252, not as UTF-8.
    return Platform::Cp1252ToUString(FName);
}

void TRecordingECContainer::ActivateController(Qxm_ctrls::TQXMEditControllerBase* controller)
{
    Record("ActivateController");
    Base::ActivateController(controller);
}

void TRecordingECContainer::DeactivateController(Qxm_ctrls::TQXMEditControllerBase* controller)
{
    Record("DeactivateController");
    Base::DeactivateController(controller);
}

// Looks through the base's list directly and records nothing, so a test can ask without altering
// the log it is checking.
bool TRecordingECContainer::Holds(const Qxm_ctrls::IQXMEditController* controller) const
{
    // Compared by address, so a test may ask about a controller that is gone.
    for (const Qxm_ctrls::TQXMEditControllerBase* held : Data().Controllers) {
        if (static_cast<const Qxm_ctrls::IQXMEditController*>(held) == controller)
            return true;
    }
    return false;
}

}  // namespace Testing

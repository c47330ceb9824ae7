#include "ECContainerBase.h"

#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/ObjectsList.h>

namespace Qxm_ctrls {

namespace {

TQXMEditControllerBase* AsBase(IQXMEditController* controller)
{
    return controller ? controller->AsEditControllerBase() : nullptr;
}

/// Leaves the controller without owner when it is still the container's. A controller that
/// has moved on to another container keeps that one.
void ReleaseFrom(const IQXMEC_Container* container, TQXMEditControllerBase* controller)
{
    if (controller->GetOwner() == container)
        controller->SetOwner(nullptr);
}

}  // namespace

TQXMECContainerBase::TQXMECContainerBase()
    : FData(std::make_unique<TQXMECContainerData>())
{}

TQXMECContainerBase::~TQXMECContainerBase() = default;

bool TQXMECContainerBase::AddController(IQXMEditController* controller)
{
    TQXMEditControllerBase* base = AsBase(controller);
    if (!base)
        return false;
    FData->Controllers.insert(base);
    return true;
}

bool TQXMECContainerBase::RemoveController(IQXMEditController* controller)
{
    TQXMEditControllerBase* base = AsBase(controller);
    if (!base || FData->Controllers.erase(base) == 0)
        return false;
    ReleaseFrom(this, base);
    return true;
}

std::uint32_t TQXMECContainerBase::GetCount() const
{
    return static_cast<std::uint32_t>(FData->Controllers.size());
}

std::uint32_t TQXMECContainerBase::FillControllerList(Bo_ns::TObjectsList& list)
{
    for (TQXMEditControllerBase* controller : FData->Controllers)
        list.Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(controller)));
    return GetCount();
}

void TQXMECContainerBase::RemoveAllControllers()
{
    // Each is erased before it is released, and from a copy of the set: a controller that
    // leaves its owner may call back into the container.
    const std::set<TQXMEditControllerBase*> controllers = FData->Controllers;
    for (TQXMEditControllerBase* controller : controllers) {
        if (FData->Controllers.erase(controller) != 0)
            ReleaseFrom(this, controller);
    }
}

Bo_ns::IQXMEditClipboard* TQXMECContainerBase::GetEditClipboard()
{
    return nullptr;
}

Platform::UString TQXMECContainerBase::GetText() const
{
    return Platform::Format(u"ECContainerBase(0x%08x)", static_cast<const void*>(this));
}

void TQXMECContainerBase::ActivateController(TQXMEditControllerBase* /*controller*/)
{}

void TQXMECContainerBase::DeactivateController(TQXMEditControllerBase* /*controller*/)
{}

}  // namespace Qxm_ctrls

/*
 * Lists a mixer's combined logics by turning a mixer context into the object that holds them.
 * ResolveContext makes that swap, and InitContext then keeps the context as a vector for
 * GetVector.
 */
#include "Ctrlcombilogic.h"

#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVLogic/Base/ElementTexts.h>

namespace Qvlogic_ns {

std::uint32_t TEditControllerCombiLogic::GetControllerTypeID() const
{
    std::uint32_t typeID = ControllerTypeID;
    // The hook's type id counts only when the hook returns true; otherwise whatever it wrote is
    // dropped.
    if (FOnGetControllerTypeID && FOnGetControllerTypeID(this, typeID))
        return typeID;
    return ControllerTypeID;
}

bool TEditControllerCombiLogic::ResolveContext(Bo_ns::IBlockObject*& context,
                                               Qxm_ctrls::TQXMEditControllerBase* remote)
{
    if (!TEditControllerQVBOBase::ResolveContext(context, remote))
        return false;
    auto* mixer = dynamic_cast<Qvd_ns::IVirtualMixer*>(context);
    // Anything but a mixer leaves the caller's context null, not at its old value.
    context = mixer ? dynamic_cast<Bo_ns::IBlockObject*>(mixer->GetCombinedLogics()) : nullptr;
    return context != nullptr;
}

Platform::UString TEditControllerCombiLogic::GetElementTypeName()
{
    return u"Combind Logic";
}

Platform::UString TEditControllerCombiLogic::GetElementText(Bo_ns::IQXMEditObject* object,
                                                            std::int32_t column,
                                                            std::int32_t& /*index*/)
{
    return NumberedLabelText(*this, object, column);
}

bool TEditControllerCombiLogic::InitContext(Qxm_ctrls::TQXMEditControllerBase* remote)
{
    (void)TEditControllerQVBOBase::InitContext(remote);
    auto* vector = dynamic_cast<Bo_ns::IBOBaseVector*>(GetContext());
    // Compared before FVector is overwritten; the base's own result is ignored, so only a
    // different vector reports a change.
    const bool changed = vector != FVector;
    FVector = vector;
    return changed;
}

}  // namespace Qvlogic_ns

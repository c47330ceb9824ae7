/*
 * Shows the mute logics of an audio system as a numbered list and keeps the vector and its audio
 * object in step with the current context.
 */
#include "Ctrlmutelogic.h"

#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVLogic/Base/ElementTexts.h>

namespace Qvlogic_ns {

std::uint32_t TEditControllerMuteLogic::GetControllerTypeID() const
{
    std::uint32_t typeID = ControllerTypeID;
    if (FOnGetControllerTypeID && FOnGetControllerTypeID(this, typeID))
        return typeID;
    return ControllerTypeID;
}

Platform::UString TEditControllerMuteLogic::GetElementTypeName()
{
    return u"Mute Logic";
}

Platform::UString TEditControllerMuteLogic::GetElementText(Bo_ns::IQXMEditObject* object,
                                                           std::int32_t column,
                                                           std::int32_t& /*index*/)
{
    return NumberedLabelText(*this, object, column);
}

bool TEditControllerMuteLogic::InitContext(Qxm_ctrls::TQXMEditControllerBase* remote)
{
    (void)TEditControllerQVBOBase::InitContext(remote);
    Bo_ns::IBlockObject* context = GetContext();
    auto* vector = dynamic_cast<Bo_ns::IBOBaseVector*>(context);
    // The parent is asked only if the context really is a vector; with any other context both
    // fields become null.
    auto* audio = vector ? dynamic_cast<Qvd_ns::IAudio*>(context->GetParent()) : nullptr;
    // Compared before the fields are overwritten, so the result tells whether this call moved to
    // another vector or audio object.
    const bool changed = vector != FVector || audio != FAudio;
    FVector = vector;
    FAudio = audio;
    return changed;
}

}  // namespace Qvlogic_ns

/*
 * Lists the timers of one mixer. ResolveContext turns a mixer or one of its timers into the timer
 * vector, and InitContext caches that vector and its parent mixer for the getters.
 */
#include "Ctrltimers.h"

#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMQVData/Mixers/MixerTimer.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/Base/ElementTexts.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

/// The mixer the timer vector of the object belongs to: the object itself, or the owner of
/// the vector that holds a timer.
Qvd_ns::IVirtualMixer* TimerMixerOf(Bo_ns::IBlockObject* object)
{
    if (auto* mixer = dynamic_cast<Qvd_ns::IVirtualMixer*>(object))
        return mixer;
    // Climbs from the timer to its vector and from there to the mixer. A null at any step, or an
    // object of another kind, ends in null.
    auto* timer = dynamic_cast<Qvd_ns::IMixerTimer*>(object);
    Qvd_ns::IQVObject* timerObject = timer ? timer->AsQVO() : nullptr;
    Bo_ns::IBlockObject* block = timerObject ? timerObject->AsBO() : nullptr;
    Bo_ns::IBlockObject* vector = block ? block->GetParent() : nullptr;
    return vector ? dynamic_cast<Qvd_ns::IVirtualMixer*>(vector->GetParent()) : nullptr;
}

}  // namespace

TEditControllerTimer::TEditControllerTimer(IQXMEC_Container* owner,
                                           const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{}

TEditControllerTimer::~TEditControllerTimer() = default;

// A handler may replace the ID, but its value is used only if it returns true.
std::uint32_t TEditControllerTimer::GetControllerTypeID() const
{
    std::uint32_t typeID = ControllerTypeID;
    if (FOnGetControllerTypeID && FOnGetControllerTypeID(this, typeID))
        return typeID;
    return ControllerTypeID;
}

bool TEditControllerTimer::ResolveContext(Bo_ns::IBlockObject*& context,
                                          TQXMEditControllerBase* remote)
{
    if (!TEditControllerQVBOBase::ResolveContext(context, remote) || !context)
        return false;
    Qvd_ns::IVirtualMixer* mixer = TimerMixerOf(context);
    Bo_ns::IBOBaseVector* timers = mixer ? mixer->GetTimers() : nullptr;
    // The vector is handed on as a block object; without a mixer or vector, context becomes null
    // and the call fails.
    context = timers ? dynamic_cast<Bo_ns::IBlockObject*>(timers) : nullptr;
    return context != nullptr;
}

bool TEditControllerTimer::InitContext(TQXMEditControllerBase* remote)
{
    (void)TEditControllerQVBOBase::InitContext(remote);
    auto* timers = dynamic_cast<Bo_ns::IBOBaseVector*>(GetContext());
    auto* block = dynamic_cast<Bo_ns::IBlockObject*>(timers);
    // The mixer is taken from the vector's parent, so both fields describe the same context.
    auto* mixer = block ? dynamic_cast<Qvd_ns::IVirtualMixer*>(block->GetParent()) : nullptr;
    // Compared before the fields are overwritten, so the result tells whether the context moved.
    const bool changed = timers != FTimers || mixer != FMixer;
    FTimers = timers;
    FMixer = mixer;
    return changed;
}

UString TEditControllerTimer::GetElementTypeName()
{
    return u"Timer";
}

UString TEditControllerTimer::GetElementText(Bo_ns::IQXMEditObject* object,
                                             std::int32_t column,
                                             std::int32_t& /*index*/)
{
    // The text comes from the shared helper; index is left untouched.
    return NumberedLabelText(*this, object, column);
}

}  // namespace Qvlogic_ns

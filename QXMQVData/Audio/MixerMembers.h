#pragma once

// What the automix groups and the combined logics share: they lie in vectors of their mixer
// and are numbered in its id space.

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMQVData/Mixers/VirtualMixer.h>

namespace Qvd_ns {

/// The mixer that holds the member's vector; null outside a mixer.
inline IVirtualMixer* MixerOfMember(const Bo_ns::IBlockObject& member)
{
    Bo_ns::IBlockObject* vector = member.GetParent();
    return vector ? dynamic_cast<IVirtualMixer*>(vector->GetParent()) : nullptr;
}

inline Bo_ns::IItemIDProvider* MixerProviderOf(Bo_ns::IBlockObject* owner)
{
    Bo_ns::IBlockObject* mixer = owner ? owner->GetParent() : nullptr;
    auto* providing = dynamic_cast<Bo_ns::IItemIDProviding*>(mixer);
    return providing ? providing->GetItemIDProvider() : nullptr;
}

inline Bo_ns::IIDSpace* MemberIDSpace(Bo_ns::IBlockObject* owner)
{
    auto* vector = dynamic_cast<Bo_ns::TBOBaseVector*>(owner);
    return vector ? vector->GetIDSpace() : nullptr;
}

}  // namespace Qvd_ns

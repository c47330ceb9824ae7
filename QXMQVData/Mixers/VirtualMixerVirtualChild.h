#pragma once

#include <cstdint>

namespace Bo_ns {
class IBlockObject;
}

namespace Qvd_ns {

class IVirtualMixer;

/// An object that belongs to one of its device's virtual mixers. Membership is the mixer's
/// id byte, not a pointer, so that it survives copying, pasting and storing.
class IVirtualMixerVirtualChild
{
public:
    /// The mixer id of a child that belongs to no mixer.
    static constexpr std::uint8_t NoMixer = 255;

    virtual ~IVirtualMixerVirtualChild() = default;

    virtual std::uint8_t GetMixerID() const = 0;
    /// Whether the assignment was made: a property that took a new value; objects whose
    /// mixer follows from where they lie refuse.
    virtual bool SetMixerID(std::uint8_t mixer) = 0;
    /// The device's mixer of the object's id; null without device or mixer.
    virtual IVirtualMixer* GetVirtualMixer() = 0;
};

/// The membership byte of an object that stores its own mixer. The deriving class declares
/// the property "MixerID" on the byte, so it is stored and edited with its other properties,
/// and decides how a new mixer is set.
class TVirtualMixerVirtualChild : public IVirtualMixerVirtualChild
{
public:
    std::uint8_t GetMixerID() const override { return FMixerID; }
    IVirtualMixer* GetVirtualMixer() override;

protected:
    /// The byte the deriving class's "MixerID" property stores.
    std::uint8_t& MixerIDByte() { return FMixerID; }

private:
    std::uint8_t FMixerID = NoMixer;
};

/// Walks from the object up through its parents: a mixer is the answer, a mixer's child
/// answers with its mixer. False when the walk finds none.
bool FindVirtualMixer(Bo_ns::IBlockObject* start, IVirtualMixer*& mixer);

}  // namespace Qvd_ns

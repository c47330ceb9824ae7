#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMQVData/Mixers/MixerMemberView.h>
#include <QXMQVData/Mixers/VirtualMixerVirtualChild.h>
#include <QXMQVData/Objects/EditObjectIQVRD.h>
#include <QXMQVData/Objects/QVRedirector.h>

#include <cstdint>
#include <memory>

namespace Bo_ns {
class IBOBaseVector;
class TBOBaseVector;
}  // namespace Bo_ns

namespace Qvd_ns {

class IAudio;
class IConsoleNets;
class IKeyCarrier;

/// What a redirector holds as its target: the interface it is named after, except for the
/// key carriers, whose redirector stands over the vector that holds them.
template <class I>
struct TRedirectTarget
{
    using Type = I;
};

template <>
struct TRedirectTarget<IKeyCarrier>
{
    using Type = Bo_ns::IBlockObject;
};

/// A block object that stands for a target it does not own; it holds no values and its owner
/// never stores it.
template <class I>
class TBORedirector : public Bo_ns::IQXMClass, public Bo_ns::TBlockObject
{
public:
    using TTarget = typename TRedirectTarget<I>::Type;

    TBORedirector(Bo_ns::IBlockObject* owner, std::uint32_t id, TTarget* target);
    ~TBORedirector() override;

    /// Nothing: a redirector has no values.
    void DoIOObject(Bo_ns::TBlockFilter*& /*filter*/) override {}

protected:
    TTarget* TargetOf() const { return FTarget; }

private:
    TTarget* const FTarget;
};

/// A redirector that a virtual mixer keeps as its child: it shows the members of its mixer
/// among the target's elements.
template <class I>
class TQVRedirector : public TBORedirector<I>,
                      public TMixerMemberView,
                      public IVirtualMixerVirtualChild,
                      public Bo_ns::TQXMEditObject
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TQVRedirector")

    TQVRedirector(Bo_ns::IBlockObject* owner,
                  std::uint32_t id,
                  typename TBORedirector<I>::TTarget* target);
    ~TQVRedirector() override;

    // IQVRedirector.
    Bo_ns::IBlockObject* GetTarget() const override;
    IVirtualMixerVirtualChild* AsVirtualMixerChild() override { return this; }
    Bo_ns::IBlockObject* AsBO() override { return this; }
    IQVRedirector* AsQVRedirector() override { return this; }

    // Membership follows from the parent, the mixer.
    /// The low byte of the parent's id.
    std::uint8_t GetMixerID() const override;
    bool SetMixerID(std::uint8_t /*mixer*/) override { return false; }
    /// The first mixer up from the redirector.
    IVirtualMixer* GetVirtualMixer() override;

    // The edit face: the edit object's text; the label is fixed.
    Platform::UString GetLabel() const override { return FEditObject.GetLabel(); }
    bool SetLabel(Platform::UStringView /*label*/) override { return false; }
    void AssignEditObject(const Bo_ns::IQXMEditObject& /*source*/) override {}

protected:
    /// The target as a vector of block objects; null for any other target.
    Bo_ns::TBOBaseVector* GetShownVector() const override;
    std::uint8_t GetShownMixerID() const override { return GetMixerID(); }

private:
    TQXMEditObjectIQVRD FEditObject{this};
};

/// The redirector over the device's console list.
class TRDConsoleNets : public TQVRedirector<IConsoleNets>
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TRDConsoleNets")

    TRDConsoleNets(Bo_ns::IBlockObject* owner, std::uint32_t id, IConsoleNets* target);
};

/// The redirector over a vector of block objects: fader channels, faders, sum and clean-feed
/// buses of the audio system.
class TQVObjRedir : public TQVRedirector<Bo_ns::IBOBaseVector>
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TQVObjRedir")

    TQVObjRedir(Bo_ns::IBlockObject* owner, std::uint32_t id, Bo_ns::IBOBaseVector* target);

    /// The registry's form: class parameter 0 the child id, 1 the target vector.
    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);
};

extern template class TBORedirector<IAudio>;
extern template class TBORedirector<IConsoleNets>;
extern template class TBORedirector<Bo_ns::IBOBaseVector>;
extern template class TBORedirector<IKeyCarrier>;
extern template class TQVRedirector<IAudio>;
extern template class TQVRedirector<IConsoleNets>;
extern template class TQVRedirector<Bo_ns::IBOBaseVector>;
extern template class TQVRedirector<IKeyCarrier>;

}  // namespace Qvd_ns

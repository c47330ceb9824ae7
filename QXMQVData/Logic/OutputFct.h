#pragma once

#include <QXMQVData/Audio/SignalProvidingObject.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectVec.h>

#include <memory>

namespace Bo_ns {
class IBOBaseVector;
}

namespace Qvd_ns {

class IQVObject;
class TAudioIDCreationInfo;

/// An output function of a device's audio system, as other subsystems reach it.
class IOutputFct
{
public:
    virtual ~IOutputFct() = default;

    virtual TSignalProvidingObject* AsSignalProvider() = 0;
    virtual IQVObject* AsQVO() = 0;
    virtual Bo_ns::IBOBaseVector* GetConditions() = 0;
    /// Makes this function the right-hand one of a stereo pair whose left one is given.
    virtual void TakeRFromL(IOutputFct* other) = 0;
};

/// An audio signal of its own whose content the device picks from an ordered list of
/// conditions; the first condition is the default.
class TOutputFct : public TQVObject, public TSignalProvidingObject, public IOutputFct
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TOutputFct")

    /// The child id of the condition list, which is also the id of its block.
    static constexpr std::uint32_t ConditionsID = 2;

    explicit TOutputFct(Bo_ns::IBlockObject* parent);
    ~TOutputFct() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);
    /// The description of the function's one signal.
    static const TAudioIDCreationInfo& CreationInfo();

    /// "Values" with the label, then the conditions and the signal unless the flags ask for
    /// the values only; a read renumbers the conditions.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetTypeText() const override { return u"OF"; }
    /// From another output function: its label and copies of its conditions; the signal
    /// stays this function's own.
    bool Assign(const Bo_ns::IQXMClass& source) override;
    /// Takes the function's signal from the device.
    void SetDefaults() override;
    /// Gives the signal back and empties the provider list.
    void Reset() override;

    void TakeRFromL(IOutputFct* other) override;
    TSignalProvidingObject* AsSignalProvider() override { return this; }
    IQVObject* AsQVO() override { return this; }
    Bo_ns::IBOBaseVector* GetConditions() override { return &FConditions; }

private:
    /// Replaces the own conditions by copies of the other's, numbered from 0.
    void CopyConditions(TOutputFct& other);

    TQVObjectVec FConditions;
};

}  // namespace Qvd_ns

#pragma once

#include <QXMQVData/Audio/SignalProvidingObject.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectVec.h>

#include <cstdint>
#include <memory>

namespace Bo_ns {
class IBOBaseVector;
}

namespace Qvd_ns {

class IQVObject;
class TAudioIDCreationInfo;

/// A super output function of a device's audio system, as other subsystems reach it.
class ISuperOutputFct
{
public:
    virtual ~ISuperOutputFct() = default;

    virtual TSignalProvidingObject* AsSignalProvider() = 0;
    virtual IQVObject* AsQVO() = 0;
    virtual Bo_ns::IBOBaseVector* GetInputs() = 0;
    /// Makes this function the right-hand one of a stereo pair whose left one is given.
    virtual void TakeRFromL(ISuperOutputFct* other) = 0;
};

/// The inputs of a super output function.
class ISOFInputs
{
public:
    virtual ~ISOFInputs() = default;

    virtual IQVObjectVec* AsQVObjectVec() = 0;
};

/// One input of a super output function: its ordered sources.
class ISOFSources
{
public:
    virtual ~ISOFSources() = default;

    virtual IQVObjectVec* AsQVObjectVec() = 0;
};

/// The inputs vector of a super output function.
class TSOFInputs : public TQVObjectVec, public ISOFInputs
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TSOFInputs")

    TSOFInputs(Bo_ns::IBlockObject* parent,
               std::uint32_t id,
               const char16_t* elemName,
               std::uint8_t options);

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    IQVObjectVec* AsQVObjectVec() override { return this; }
};

/// One input: its sources in the order the device tries them; the first is the default and
/// every input has one.
class TSOFSources : public TQVObjectVec, public ISOFSources
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TSOFSources")

    TSOFSources(Bo_ns::IBlockObject* parent,
                std::uint32_t id,
                const char16_t* elemName,
                std::uint8_t options);

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// "Input <child id + 1>": inputs have no label of their own.
    Platform::UString GetLabel() const override;
    /// Refused.
    bool SetLabel(Platform::UStringView label) override;
    /// From another input: copies of its sources, numbered from 0.
    bool Assign(const Bo_ns::IQXMClass& source) override;
    /// An input without sources gets its default source; the sources are renumbered.
    void OnIDChanged(std::uint32_t oldID, std::uint32_t newID) override;

    IQVObjectVec* AsQVObjectVec() override { return this; }
};

/// An audio signal of its own built from several inputs of ordered sources.
class TSuperOutputFct : public TQVObject, public TSignalProvidingObject, public ISuperOutputFct
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TSuperOutputFct")

    /// The child id of the inputs vector.
    static constexpr std::uint32_t InputsID = 2;

    /// As many inputs as the device constant "RESOURCE.SOF_INPUTS_DIVIDER" gives.
    explicit TSuperOutputFct(Bo_ns::IBlockObject* parent);
    ~TSuperOutputFct() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);
    /// The description of the function's one signal.
    static const TAudioIDCreationInfo& CreationInfo();

    /// "Values" with the options and the label, then the inputs and the signal unless the
    /// flags ask for the values only; a read renumbers inputs and sources.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetTypeText() const override { return u"SOF"; }
    using TQVObject::GetInfoText;
    /// The text of one of the function's inputs or sources; the function's own text for
    /// anything else.
    Platform::UString GetInfoText(const Bo_ns::IBlockObject* subObject) const;
    /// From another function: its label and copies of its inputs under their ids; the
    /// options and the signal stay this function's own.
    bool Assign(const Bo_ns::IQXMClass& source) override;
    /// A paste into a new function: recorded, then as Assign.
    void AssignEditObject(const Bo_ns::IQXMEditObject& source) override;
    void SetDefaults() override;
    void Reset() override;

    void TakeRFromL(ISuperOutputFct* other) override;
    TSignalProvidingObject* AsSignalProvider() override { return this; }
    IQVObject* AsQVO() override { return this; }
    Bo_ns::IBOBaseVector* GetInputs() override { return &FInputs; }

    std::uint8_t GetOptions() const override { return FOptions; }

private:
    /// Renumbers the inputs and then the sources of each.
    void RenumberAll();

    // No operation reads or changes the options; a new function has none set.
    std::uint8_t FOptions = 0;
    TSOFInputs FInputs;
};

}  // namespace Qvd_ns

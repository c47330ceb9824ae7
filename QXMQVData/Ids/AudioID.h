#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Ids/IDLocalizeIntf.h>
#include <QXMData/Ids/OwnerDataID.h>
#include <QXMData/Ids/RegisteredValue.h>
#include <QXMData/Properties/PropertyLink.h>
#include <QXMData/Results/ValidateData.h>
#include <QXMData/Values/BaseTypes.h>
#include <QXMData/Values/NamedDataSink.h>
#include <QXMQVData/Ids/AudioIDIntf.h>
#include <QXMQVData/Ids/IDProviding.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

class IQVProject;

/// The value type of audio-id properties.
class TQXMAudioIDDef final : public Bo_ns::TBaseQXMDataTypeDef
{
public:
    static constexpr std::int32_t PropertyType = 29;

    TQXMAudioIDDef();
};

/// The 32-bit number that names one audio signal of a project, with a cache of the range that
/// provides it.
///
/// | bits  | field                                                      |
/// |-------|------------------------------------------------------------|
/// | 0-14  | address inside the device                                  |
/// | 15    | output (1) or input (0)                                    |
/// | 16    | phase of this use; belongs to the referencing side         |
/// | 17-21 | carried unchanged                                          |
/// | 22-23 | format of the providing range: 0 mono, 1 stereo, 2 5.1, 3 base-address range |
/// | 24-31 | device number, 0 for none                                  |
///
/// 0 is the empty id.
class TAudioID : public Bo_ns::IQXMClass,
                 public Bo_ns::THexNumRegistered<unsigned int>,
                 public Bo_ns::TQXMEditObject,
                 public IAudioID,
                 public Bo_ns::IValidateData,
                 public Bo_ns::INamedDataSink,
                 public Bo_ns::TQXMPropertyLink,
                 public Bo_ns::IIDLocalize,
                 public Bo_ns::TOwnerDataID<TAudioID>,
                 public ISourceIDValue,
                 public ISourceCandidate
{
public:
    QXM_CLASS_NAME("Qvd_ns::TAudioID")

    static constexpr std::uint32_t AddressMask = 0x00007FFF;
    static constexpr std::uint32_t OutputBit = 0x00008000;
    static constexpr std::uint32_t PhaseBit = 0x00010000;
    static constexpr std::uint32_t FormatMask = 0x00C00000;
    static constexpr std::uint32_t FormatShift = 22;
    static constexpr std::uint32_t DeviceMask = 0xFF000000;
    static constexpr std::uint32_t DeviceShift = 24;

    /// The flag word of a new id.
    static constexpr std::uint32_t DefaultFlags = 1;
    /// An id a provider keeps for itself: its end is not announced, Assign does not copy its
    /// flags.
    static constexpr std::uint32_t FlagInternal = 8;
    /// The preferred sub-channel that means none.
    static constexpr std::uint8_t NoSubChannel = 255;

    /// The class registry's form: class parameters 0 the register, 1 the property name, 2 the
    /// preferred sub-channel, 3 the flags.
    TAudioID(Bo_ns::IBlockObject* owner, Bo_ns::TQXMClassInfo* classInfo);
    /// The form of audio-id properties of data classes.
    TAudioID(Bo_ns::IBlockObject* owner,
             Bo_ns::TValueRegister* valueRegister,
             Platform::UStringView name = {},
             std::uint8_t preferredSubChannel = 0,
             std::uint32_t flags = DefaultFlags);
    /// A free id of the project.
    TAudioID(IQVProject* project, std::uint32_t value);
    /// A provider's own id: the provider's device number, the record from the provider.
    TAudioID(IQVProject* project, IAudioIDProvider* provider, std::uint32_t flags);
    /// An id of no project; its record stays empty.
    TAudioID(std::uint32_t value, std::uint32_t flags);
    /// Value, owner, register, flags, project and record; no name, no preferred sub-channel.
    TAudioID(const TAudioID& other);
    /// Value and owner; from a TAudioID also project, record and flags.
    explicit TAudioID(IAudioID& other);
    /// As the copy; for the vectors that hold ids by value.
    TAudioID& operator=(const TAudioID& other);
    /// Announces the end to the project unless the id is internal.
    ~TAudioID() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* owner,
                                                    Bo_ns::TQXMClassInfo** classInfo);
    /// The audio ids alive.
    static int LiveCount();

    // The class identity.
    /// Only an accepted TAudioID; an id without project adopts the other's.
    bool Assign(const Bo_ns::IQXMClass& source) override;
    /// A new id of the same class info through the class broker, with owner, value, project,
    /// record and flags.
    std::unique_ptr<Bo_ns::IQXMClass> Clone() const override;
    bool CanClone() const override { return true; }

    // The value.
    /// Keeps the phase for a value that is not 0; false for the current value.
    bool SetValue(std::uint32_t value) override;
    std::uint32_t GetValue() const override { return Bo_ns::THexUint::GetValue(); }
    /// Value 0 and an empty record, without notice.
    void Clear() override;
    /// Takes the program-wide default audio id (value 0, flag word 2) while it exists.
    void SetDefault();
    bool IsEmpty() const override { return GetValue() == 0; }
    bool IsSet() const override { return GetValue() != 0; }
    std::uint32_t GetAddress() const override { return GetValue() & AddressMask; }
    /// Keeps the output bit; records "Set AID Addr".
    bool SetAddress(std::uint32_t address);
    std::uint32_t GetDeviceID() const override { return GetValue() >> DeviceShift; }
    /// Records "Set AID DeviceID"; the record is refreshed also when nothing changed.
    bool SetDeviceID(std::uint32_t deviceID) override;
    std::uint32_t GetPhase() const override { return (GetValue() & PhaseBit) != 0 ? 1 : 0; }
    /// Records "Set AID Phase".
    bool SetPhase(std::uint32_t phase) override;
    bool IsOutput() const override { return (GetValue() & OutputBit) != 0; }
    bool SetOutput(bool output) override;
    std::uint32_t GetFormat() const override;
    std::uint32_t GetSubChannel() const override;
    /// Keeps the output bit and the address inside 15 bits; records "Set AID SubChannel".
    void SetSubChannel(std::uint32_t subChannel);
    /// The range's count minus 1; 0 for an empty id.
    std::uint32_t GetMaxSubChannel() const;
    std::uint32_t GetProviderKind() const override;
    std::uint32_t GetFlags() const override { return FFlags; }
    bool HasFlag(std::uint32_t mask) const override { return (FFlags & mask) != 0; }
    bool AddFlags(std::uint32_t mask) override;
    bool SetPreferredSubChannel(std::uint8_t subChannel) override;
    std::uint8_t GetPreferredSubChannel() const { return FPreferredSubChannel; }
    IQVProject* GetProject() const { return FProject; }
    /// The device kind of the record (0 without device).
    std::int32_t DeviceKind() const { return FDeviceKind; }
    std::uint32_t GetDataAddr() const { return FDataAddr; }
    std::uint32_t GetDataInfo() const { return FDataInfo; }

    // The provider record and the surroundings.
    void ReInit(IAudioIDProvider* provider, std::uint32_t value) override;
    IAudioIDProvider* FindProvider() override;
    Bo_ns::IBlockObject* GetProvidingObject() override;
    IBaseDevice* GetDevice() const override;
    IBaseDevice* GetOwnerDevice() const override;
    IVirtualMixer* GetMixer() override;
    /// The partner of a pair of kinds 7, 9 and 63 (see the texts); answers whether it was
    /// found on the family device.
    bool GetPairPartner(TAudioID* partner);
    bool IsIOType13Or14() override;
    bool IsIOType15Or16() override;
    bool IsIOType11();
    /// The I/O units ask it beside IsIOType11; no channel answers it.
    bool IsIOTypeNever() const { return false; }
    bool IsIOType37Channel() override;
    bool IsInputIOType5Or17() override;

    // Texts.
    Platform::UString
    GetDisplayText(bool shortForm, bool withSubChannel, bool withDevice, bool withMixer) override;
    Platform::UString GetPairText(bool shortForm, bool withDevice, bool withMixer) override;
    /// "(none)" when empty, the unit of a family channel, else "(unknown)".
    Platform::UString GetUnitName();
    /// "(none)" when empty, the label of the unit whose channel provides the id, else
    /// "(unknown)".
    Platform::UString GetProviderUnitText();
    /// The info text of the nearest project object holding the id, "." and the name.
    Platform::UString GetOwnerText() const;

    // Acceptance.
    bool IsAccepted(IAudioID* candidate) override;
    bool IsAcceptedWith(IAudioID* candidate, const TAudioAcceptRecord& record) override;

    // The edit object.
    /// The short text with the sub-channel.
    Platform::UString GetLabel() const override;
    /// An id's text is not set.
    bool SetLabel(Platform::UStringView /*label*/) override { return false; }
    /// As Assign, and the other's phase comes with a signal.
    void AssignEditObject(const Bo_ns::IQXMEditObject& source) override;

    // The views.
    Bo_ns::IQXMEditObject* AsEditObject() override { return this; }
    Bo_ns::IBlockValue* AsValue() override { return this; }
    Bo_ns::IRegisteredValue* AsRegisteredValue() override { return this; }

    // The property.
    /// With a property its undo step, else "AudioID BeforeUpdate" in the project's undo.
    void NotifyPropertyChanging(Bo_ns::TQXMPropertyData& data) override;
    /// Refreshes the record, tells the property, and logs the change at level 5.
    void NotifyPropertyChanged(const Bo_ns::TQXMPropertyData& data) override;

    // The name.
    void SetDataName(Platform::UStringView name) override { FName = Platform::UString(name); }
    Platform::UString GetDataName() const override { return FName; }

    // Validation.
    /// 1 valid; -1 an unsupported device, -2 no range, -3 not accepted here, -4 no device of
    /// that number.
    std::int32_t Validate() override;
    /// Reports and clears the id for -2, -3 and -4 (answer 1), logs and clears it for -1
    /// (answer 2); 0 otherwise.
    std::int32_t Fix(Bo_ns::IQXMResultInfo& result, std::int32_t code) override;
    Bo_ns::IDataID* GetDataID() override { return this; }
    /// ReInit without provider; answers 0.
    std::int32_t LocalizeID(std::int32_t mode) override;

    // The source checks of the owner.
    /// The device of the object holding the id: an id that names no signal yet still takes
    /// its device's signals.
    IBaseDevice* GetIDDevice() const override { return GetOwnerDevice(); }
    /// Flag 1.
    bool PassesEveryDevice() const override { return HasFlag(1); }
    /// Flag 2.
    bool NeedsLinkCheck() const override { return HasFlag(2); }
    std::uint32_t GetDeviceNumber() const override { return GetDeviceID(); }
    IBaseDevice* GetCandidateDevice() const override { return GetDevice(); }

private:
    friend void Copy(TAudioID& target, const TAudioID& source);

    /// Project from the owner's root, record cleared, then refreshed.
    void Init();
    void ResolveProject(IQVProject* project);
    /// SetValue of another id; the flags come along unless the other is internal.
    bool AssignID(const TAudioID& other);
    void CopyRecord(const TAudioID& other);
    void ClearRecord() const;
    /// The record from the provider, or from the search when none is given.
    void Refresh(IAudioIDProvider* provider);
    /// The record from the provider (none: cleared) and the device's kind.
    void TakeRecord(IAudioIDProvider* provider, IBaseDevice* device);
    IAudioIDProvider* FindProviderOn(IBaseDevice* device) const;
    /// The providing object when it is still a live block object; else the record is
    /// cleared and the answer is null.
    Bo_ns::IBlockObject* LiveProvidingObject() const;
    /// Records the setter's text in the project's undo.
    void SaveChange(const char16_t* text) const;
    void StoreRaw(std::uint32_t value) { Bo_ns::THexUint::SetValue(value); }
    /// The text of a signal of a family device; complete when no channel letter may follow.
    Platform::UString
    FamilyText(bool shortForm, bool withSubChannel, bool withMixer, bool& complete);
    Platform::UString ChannelText(Bo_ns::IBlockObject& providing,
                                  bool shortForm,
                                  bool withSubChannel,
                                  bool& complete);
    Platform::UString DevicePrefix(bool withDevice) const;
    /// A copy of this id at the sub-channel; record and project come along.
    TAudioID CopyAt(std::uint32_t subChannel) const;

    Platform::UString FName;
    std::uint32_t FFlags = DefaultFlags;
    IQVProject* FProject = nullptr;
    /// The project's block-object view, for the liveness test before the project is asked.
    Bo_ns::IBlockObject* FProjectNode = nullptr;
    std::uint8_t FPreferredSubChannel = 0;
    // The provider record: a cache, never stored.
    mutable std::uint32_t FDataInfo = 0;
    mutable std::uint32_t FDataAddr = 0;
    mutable Bo_ns::IBlockObject* FProvidingObject = nullptr;
    mutable std::int32_t FDeviceKind = 0;
};

/// What an owner learns of a candidate: its device and mixer when it names a range.
TAudioAcceptRecord AcceptRecordOf(IAudioID* candidate);

/// Whether both name the same range: same device, same first address and direction, and
/// neither range is a base-address range.
bool SameRange(const TAudioID& a, const TAudioID& b);
/// Whether the two ids share a signal of the same range.
bool SharesSignal(const TAudioID& a, const TAudioID& b);
/// Value and owner, then project, record and flags.
void Copy(TAudioID& target, const TAudioID& source);

inline bool operator==(const TAudioID& a, const TAudioID& b)
{
    return a.GetValue() == b.GetValue();
}
inline bool operator<(const TAudioID& a, const TAudioID& b)
{
    return a.GetValue() < b.GetValue();
}

}  // namespace Qvd_ns

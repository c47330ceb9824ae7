#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Ids/IDLocalizeIntf.h>
#include <QXMData/Ids/OwnerDataID.h>
#include <QXMData/Ids/RegisteredValue.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Results/ValidateData.h>
#include <QXMData/Values/BaseTypes.h>
#include <QXMData/Values/NamedDataSink.h>
#include <QXMQVData/Ids/IDProviding.h>
#include <QXMQVData/Ids/LogicIDIntf.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

/// The value type of logic-id properties; its one parameter is 0 for "QV5_LOGICID".
class TQXMLogicIDDef final : public Bo_ns::TBaseQXMDataTypeDef
{
public:
    static constexpr std::int32_t PropertyType = 29;

    explicit TQXMLogicIDDef(std::int32_t parameter);

    std::int32_t GetParameter() const { return FParameter; }

private:
    std::int32_t FParameter;
};

/// The 32-bit number that names one logic signal of a project. It points at no object: the
/// providing range is found again among the registered logic ranges of the device (or of the
/// project for device id 0).
///
/// | bits  | field                                                        |
/// |-------|--------------------------------------------------------------|
/// | 0-15  | logic address in the providing address space; 0 not assigned |
/// | 16-21 | carried unchanged                                            |
/// | 22-23 | flank: 0 "On", 1 "Off", 2 "Raising", 3 "Falling"             |
/// | 24-31 | device id; 0 the project's own address space                 |
class TLogicID : public Bo_ns::IQXMClass,
                 public Bo_ns::THexNumRegistered<unsigned int>,
                 public Bo_ns::TQXMEditObject,
                 public Bo_ns::INamedDataSink,
                 public ILogicID,
                 public Bo_ns::IQXMPropertyCache,
                 public Bo_ns::IQXMPropertyNotify,
                 public Bo_ns::IValidateData,
                 public Bo_ns::IIDLocalize,
                 public Bo_ns::TOwnerDataID<TLogicID>,
                 public ISourceIDValue,
                 public ISourceCandidate
{
public:
    QXM_CLASS_NAME("Qvd_ns::TLogicID")

    static constexpr std::uint32_t AddressMask = 0x0000FFFF;
    static constexpr std::uint32_t FlankMask = 0x00C00000;
    static constexpr std::uint32_t FlankShift = 22;
    /// Everything but the flank: what names the signal.
    static constexpr std::uint32_t SignalMask = 0xFF3FFFFF;
    static constexpr std::uint32_t DeviceShift = 24;

    /// Accept flags that HasFlag tests.
    static constexpr std::uint32_t FlagGeneric = 0x01;
    static constexpr std::uint32_t FlagExchange = 0x02;
    static constexpr std::uint32_t FlagLogicFct = 0x04;
    static constexpr std::uint32_t FlagGlobalLogic = 0x08;
    /// An internal id: its end is not announced to the project.
    static constexpr std::uint32_t FlagInternal = 0x10;

    /// The source type of an assigned id whose range is not found.
    static constexpr std::uint32_t SourceTypeNoRange = 31;

    /// The registry's form: class parameter 0 the register, 1 the property name, 2 the flags
    /// (0 when absent). Value 0.
    TLogicID(Bo_ns::IBlockObject* owner, Bo_ns::TQXMClassInfo* classInfo);
    /// A named logic-id property of an owner; (owner, register) is the form the id vectors
    /// make their elements with.
    TLogicID(Bo_ns::IBlockObject* owner,
             Bo_ns::TValueRegister* valueRegister,
             Platform::UStringView name = {},
             std::uint32_t flags = 0);
    /// An unnamed id of an owner, in no register.
    explicit TLogicID(Bo_ns::IBlockObject* owner);
    /// A free id: no owner, register or project.
    TLogicID(std::uint32_t value, std::uint32_t flags);
    /// Value, owner, register and flags; no name; the project from the owner's root.
    TLogicID(const TLogicID& other);
    /// As the copy; for the vectors that hold ids by value.
    TLogicID& operator=(const TLogicID& other);
    /// Announces the end to the project (code 1) unless the id is internal.
    ~TLogicID() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* owner,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    // The class identity.
    /// Only an accepted TLogicID; an id without project adopts the other's.
    bool Assign(const Bo_ns::IQXMClass& source) override;
    std::unique_ptr<Bo_ns::IQXMClass> Clone() const override;
    bool CanClone() const override { return true; }

    // The value.
    std::uint32_t GetValue() const override { return Bo_ns::THexUint::GetValue(); }
    /// A new source keeps the flank chosen at this place; a cleared value has no flank.
    /// False for the current value.
    bool SetValue(std::uint32_t value) override;
    bool IsSet() const override { return GetAddress() != 0; }
    std::uint32_t GetAddress() const override { return GetValue() & AddressMask; }
    bool SetAddress(std::uint16_t address) override;
    std::uint32_t GetDeviceID() const override { return GetValue() >> DeviceShift; }
    bool SetDeviceID(std::uint8_t deviceID) override;
    std::uint32_t GetFlank() const override { return (GetValue() & FlankMask) >> FlankShift; }
    /// Records "Set", "FLank Type" and the flank's name in the project's undo.
    bool SetFlank(std::uint32_t flank) override;
    bool AssignValue(const ILogicID& other) override { return SetValue(other.GetValue()); }
    /// Takes the value of the program-wide empty logic id.
    void SetDefault();
    /// Stores a value other than 0 as it is: no undo record, no notice.
    void ReInit(std::uint32_t value);
    /// A free id reads its value among the ranges of this project; without one it names no
    /// range.
    void SetProject(IQVProject* project);
    std::uint32_t GetFlags() const override { return FFlags; }
    bool HasFlag(std::uint32_t mask) const override;
    bool AddFlags(std::uint32_t mask) override;
    IQVProject* GetProject() const override { return FProject; }

    // The surroundings.
    IBaseDevice* GetDevice() const override;
    IBaseDevice* GetOwnerDevice() const override;
    IVirtualMixer* GetMixer() override;
    ILogicProviderID* FindProvider() const override;
    bool HasProvider() const override { return FindProvider() != nullptr; }
    Bo_ns::IBlockObject* GetProvidingObject() const override;
    std::uint32_t GetSourceType() const override;

    // Texts.
    Platform::UString GetDisplayText(bool withDevice, bool withMixer) override;
    Platform::UString GetFullName() const override;

    // Acceptance.
    bool IsAccepted(ILogicID* candidate, bool flag) override;
    bool IsAcceptedWith(ILogicID* candidate, const TLogicAcceptRecord& record) override;

    // The edit object.
    /// The display text without device and mixer.
    Platform::UString GetLabel() const override;
    /// An id's text is not set.
    bool SetLabel(Platform::UStringView /*label*/) override { return false; }
    /// Takes the value of a copy of the other id re-targeted to this owner's device, when
    /// this place accepts it.
    void AssignEditObject(const Bo_ns::IQXMEditObject& source) override;

    // The views.
    Bo_ns::IQXMEditObject* AsEditObject() override { return this; }
    Bo_ns::IBlockValue* AsValue() override { return this; }
    Bo_ns::IRegisteredValue* AsRegisteredValue() override { return this; }

    // The name.
    void SetDataName(Platform::UStringView name) override { FName = Platform::UString(name); }
    Platform::UString GetDataName() const override { return FName; }

    // The property.
    void SetPropertyCache(Bo_ns::IQXMProperty* property) override;
    /// With a property its undo step, else "LogicID BeforeUpdate" in the project's undo.
    void NotifyPropertyChanging(Bo_ns::TQXMPropertyData& data) override;
    /// Tells the property and logs the change from formatter level 5 on.
    void NotifyPropertyChanged(const Bo_ns::TQXMPropertyData& data) override;

    // Validation and localisation.
    /// 1 valid (also 0); -1 provided by an unsupported device, -2 no range, -3 not accepted
    /// here, -4 no device of the id's device number.
    std::int32_t Validate() override;
    /// Clears the id for -4 to -1. For -4 to -2 the message goes into the result (kind 3) and
    /// the answer is 1; for -1 it is only logged and the answer is 2. Else 0.
    std::int32_t Fix(Bo_ns::IQXMResultInfo& result, std::int32_t code) override;
    Bo_ns::IDataID* GetDataID() override { return this; }
    /// Re-targets a system or mixer function to the owner's device after a copy; 1 when the
    /// value changed, else 0.
    std::int32_t LocalizeID(std::int32_t mode) override;

    // The source checks of the place and of the candidate.
    IBaseDevice* GetIDDevice() const override { return GetOwnerDevice(); }
    bool PassesEveryDevice() const override { return HasFlag(FlagGeneric); }
    bool NeedsLinkCheck() const override { return HasFlag(FlagExchange); }
    std::uint32_t GetDeviceNumber() const override { return GetDeviceID(); }
    IBaseDevice* GetCandidateDevice() const override { return GetDevice(); }

    // The place.
    /// The project object the place belongs to: the owner when it is one, else the parent of
    /// a container owner; null when there is none.
    Bo_ns::IBlockObject* DestinationObject() const;
    /// Whether the owner lies in the project's logic monitor or extra data.
    bool InProjectData() const;
    /// Whether the owner is a value vector of the id clipboard.
    bool InClipboard() const;

private:
    void ResolveProject();
    bool ProjectAlive() const;
    void StoreRaw(std::uint32_t value) { Bo_ns::THexUint::SetValue(value); }
    /// The key rule for a place on the device: a listed key must be in its TFT control's key
    /// list with an entry the device takes.
    bool AcceptsKey(ILogicID* candidate, IBaseDevice* device) const;

    Platform::UString FName;
    std::uint32_t FFlags = 0;
    IQVProject* FProject = nullptr;
    /// The project's node, for the liveness test before the project is asked.
    Bo_ns::IBlockObject* FProjectNode = nullptr;
    Bo_ns::IQXMProperty* FProperty = nullptr;
};

inline bool SameValue(const TLogicID& a, const TLogicID& b)
{
    return a.GetValue() == b.GetValue();
}
/// Equal but for the flank.
inline bool SameSignalValue(const TLogicID& a, const TLogicID& b)
{
    return (a.GetValue() & TLogicID::SignalMask) == (b.GetValue() & TLogicID::SignalMask);
}
/// The device id and the address of a logic id's value: what names the logic, without the
/// flank and the unused bits.
inline std::uint32_t LogicKeyOf(std::uint32_t value)
{
    return value & ((0xFFu << TLogicID::DeviceShift) | TLogicID::AddressMask);
}
/// The same device and address, whatever the flank and the unused bits.
inline bool SameSignal(const TLogicID& a, const TLogicID& b)
{
    return a.GetDeviceID() == b.GetDeviceID() && a.GetAddress() == b.GetAddress();
}

}  // namespace Qvd_ns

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

#include <array>
#include <cstdint>
#include <memory>

namespace Bo_ns {
class IItemIDConverter;
}

namespace Qvd_ns {

class IBaseDevice;
class IEncoder;
class IPotProviderID;
class IQVObject;
class IQVProject;
class IVirtualMixer;

/// A set of pot types (the kinds of pot providers) 0 to 25: type k is bit k mod 8 of byte
/// k div 8.
using TPotFilter = std::array<std::uint8_t, 4>;

/// The pot types, as the pot providers name their kind; 7 to 15 are not used.
enum TPotType : std::uint32_t
{
    ptNone = 0,
    ptModule = 1,
    ptACI = 2,
    ptChannel = 3,
    ptCleanFeed = 4,
    ptGlobal = 5,
    ptSoftware = 6,
    ptBalance1L = 16,
    ptBalance2L = 17,
    ptBalance1R = 18,
    ptBalance2R = 19,
    ptMainEncoder = 20,
    ptOBEncoder = 21,
    ptFaderEncoder = 22,
    ptUpDown = 23,
    ptFader = 24,
    ptLFader = 25,
};

/// What a pot-id value type says about its values: the provider kinds (0 to 25, one bit
/// each) a pot id of the type accepts and the converter of older data.
struct TPotIDDefData
{
    std::uint32_t AcceptedKinds = 0;
    const Bo_ns::IItemIDConverter* Converter = nullptr;
};

/// The value type of pot-id properties. Its data is handed to the ids by reference.
class TQXMPotIDDef final : public Bo_ns::TBaseQXMDataTypeDef
{
public:
    static constexpr std::int32_t PropertyType = 29;

    TQXMPotIDDef(std::uint32_t acceptedKinds, const Bo_ns::IItemIDConverter* converter);

    const TPotIDDefData& GetData() const { return FData; }

private:
    TPotIDDefData FData;
};

class TPotID;

/// Where an offered pot id comes from, as the owner's acceptance test sees it.
struct TPotAcceptContext
{
    IBaseDevice* Device = nullptr;
    IVirtualMixer* Mixer = nullptr;
};

/// The reference to a pot or encoder as the rest of the program asks it.
class IPotID
{
public:
    virtual ~IPotID() = default;

    virtual Bo_ns::IBlockValue* AsBlockValue() = 0;
    virtual const Bo_ns::IBlockValue* AsBlockValue() const = 0;
    virtual Bo_ns::IRegisteredValue* AsRegisteredValue() = 0;
    virtual const Bo_ns::IRegisteredValue* AsRegisteredValue() const = 0;
    virtual Bo_ns::IQXMClass* AsClass() = 0;
    virtual Bo_ns::IQXMEditObject* AsEditObject() = 0;
    /// The whole 32-bit values are equal.
    virtual bool Equals(const TPotID& other) const = 0;
    /// The project's device of the id's device byte; null without project or device.
    virtual IBaseDevice* GetDevice() const = 0;
    /// The virtual mixer of the providing object; null when it belongs to none.
    virtual IVirtualMixer* GetMixer() const = 0;
    /// The encoder address is not 0.
    virtual bool IsAssigned() const = 0;
    virtual std::uint32_t GetDeviceID() const = 0;
    /// Changes only bits 24 to 31; false when unchanged.
    virtual bool SetDeviceID(std::uint32_t deviceID) = 0;
    /// The first device among the owner and its parents.
    virtual IBaseDevice* GetOwnerDevice() const = 0;
    virtual std::uint16_t GetAddress() const = 0;
    /// Changes only bits 0 to 15; false when unchanged.
    virtual bool SetAddress(std::uint16_t address) = 0;
    virtual std::uint32_t GetValue() const = 0;
    /// The display name, or the encoder's text for pots of a device, with the device's label
    /// in front when withDevice is set; "(none)" when unassigned.
    virtual Platform::UString GetText(std::uint32_t flag, bool withDevice) const = 0;
    /// Where the pot's signal comes from: a unit, a channel, a clean feed or "Internal".
    virtual Platform::UString GetSourceText() const = 0;
    virtual Platform::UString GetDisplayName(std::uint32_t flag) const = 0;
    virtual Platform::UString GetOwnerText() const = 0;
    virtual bool HasProvider() const = 0;
    /// The registered range whose encoder address is the id's, in the device of the device
    /// byte, else in the project; null for an unassigned id or when there is none.
    virtual IPotProviderID* FindProvider() const = 0;
    virtual IQVObject* GetProviderOwner() const = 0;
    /// 0 for an unassigned id or without provider.
    virtual std::uint32_t GetProviderKind() const = 0;
    virtual bool IsAccepted(const TPotID& other) const = 0;
    virtual bool IsAcceptedFrom(const TPotID& other, const TPotAcceptContext& context) const = 0;
    virtual IEncoder* GetEncoder() const = 0;
    /// Assigned and provided by a module, an ACI, a channel or a global pot.
    virtual bool IsSourceKind() const = 0;
    /// Whether the pot only shows a value: its providing object has "displayonly" set.
    virtual bool IsDisplayOnly() const = 0;
};

/// The reference of a project object to a pot or encoder:
///
/// | Bits  | Meaning                                                  |
/// |-------|----------------------------------------------------------|
/// | 0-15  | encoder address of the providing pot                     |
/// | 16-23 | not used; kept by every change of address or device      |
/// | 24-31 | number of the providing device, 0 for none (global pots) |
///
/// 0 is the empty id. The id does not hold its provider: every lookup goes through the
/// registration lists.
class TPotID : public Bo_ns::IQXMClass,
               public Bo_ns::THexNumRegistered<unsigned int>,
               public Bo_ns::TQXMEditObject,
               public IPotID,
               public Bo_ns::INamedDataSink,
               public Bo_ns::TQXMPropertyLink,
               public Bo_ns::IValidateData,
               public Bo_ns::IIDLocalize,
               public Bo_ns::TOwnerDataID<TPotID>
{
public:
    QXM_CLASS_NAME("Qvd_ns::TPotID")

    /// The kind of the project's register of pot ids.
    static constexpr std::int32_t RegisterKind = 3;
    static constexpr std::uint32_t AddressMask = 0x0000FFFF;
    static constexpr std::uint32_t DeviceShift = 24;

    /// A free value: no owner, no project, no name, no accepted kinds.
    explicit TPotID(std::uint32_t value = 0);
    /// The registry's form: class parameter 0 the register, 1 the property name, 2 the value
    /// type's data with the accepted kinds. Value 0.
    TPotID(Bo_ns::IBlockObject* owner, Bo_ns::TQXMClassInfo* classInfo);
    /// An element of an id vector: value 0 in the vector's register.
    TPotID(Bo_ns::IBlockObject* owner, Bo_ns::TValueRegister* valueRegister);
    /// A temporary of the other's value, owner and register; no name and no kinds.
    TPotID(const TPotID& other);
    /// Takes the value and the registration of the other id; the project follows the owner.
    TPotID& operator=(const TPotID& other);
    ~TPotID() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* owner,
                                                    Bo_ns::TQXMClassInfo** classInfo);
    /// The live pot ids of the process.
    static std::int32_t GetInstanceCount();
    /// The level of an entry whose pot adds to it: "Off" for -101, else the signed level and
    /// " dB", then " + " and the pot's text when a pot is assigned.
    static Platform::UString GetLevelText(const TPotID* pot, std::int8_t level);

    // The class identity and edit face.
    /// Takes the other pot id's value when it is accepted; whether it did.
    bool Assign(const Bo_ns::IQXMClass& source) override;
    std::unique_ptr<Bo_ns::IQXMClass> Clone() const override;
    bool CanClone() const override { return true; }
    /// The empty pot id.
    void SetToDefault();
    void Clear() override;
    Platform::UString GetEditText() const { return GetText(0, false); }
    /// Pot ids are chosen, never typed.
    bool SetEditText(Platform::UStringView /*text*/) { return false; }
    /// A copy of a pasted pot id is localised, then taken when accepted.
    bool PasteFrom(const Bo_ns::IQXMEditObject& source);
    Platform::UString GetLabel() const override { return GetText(0, false); }
    Platform::UString GetName() const override { return FName; }
    bool SetLabel(Platform::UStringView /*label*/) override { return false; }
    void AssignEditObject(const Bo_ns::IQXMEditObject& source) override;

    // The value.
    /// Records the change for undo, stores it, then logs it; false when unchanged.
    bool SetValue(unsigned int value) override;
    std::uint32_t GetValue() const override { return Bo_ns::THexUint::GetValue(); }
    unsigned int* GetValueRef() { return GetValuePtr(); }

    // IPotID.
    Bo_ns::IBlockValue* AsBlockValue() override { return this; }
    const Bo_ns::IBlockValue* AsBlockValue() const override { return this; }
    Bo_ns::IRegisteredValue* AsRegisteredValue() override { return this; }
    const Bo_ns::IRegisteredValue* AsRegisteredValue() const override { return this; }
    Bo_ns::IQXMClass* AsClass() override { return this; }
    Bo_ns::IQXMEditObject* AsEditObject() override { return this; }
    bool Equals(const TPotID& other) const override { return GetValue() == other.GetValue(); }
    IBaseDevice* GetDevice() const override;
    IVirtualMixer* GetMixer() const override;
    bool IsAssigned() const override { return (GetValue() & AddressMask) != 0; }
    std::uint32_t GetDeviceID() const override { return GetValue() >> DeviceShift; }
    bool SetDeviceID(std::uint32_t deviceID) override;
    IBaseDevice* GetOwnerDevice() const override;
    std::uint16_t GetAddress() const override
    {
        return static_cast<std::uint16_t>(GetValue() & AddressMask);
    }
    bool SetAddress(std::uint16_t address) override;
    Platform::UString GetText(std::uint32_t flag, bool withDevice) const override;
    Platform::UString GetSourceText() const override;
    Platform::UString GetDisplayName(std::uint32_t flag) const override;
    Platform::UString GetOwnerText() const override;
    bool HasProvider() const override { return FindProvider() != nullptr; }
    IPotProviderID* FindProvider() const override;
    IQVObject* GetProviderOwner() const override;
    std::uint32_t GetProviderKind() const override;
    bool IsAccepted(const TPotID& other) const override;
    bool IsAcceptedFrom(const TPotID& other, const TPotAcceptContext& context) const override;
    IEncoder* GetEncoder() const override;
    bool IsSourceKind() const override;
    bool IsDisplayOnly() const override;

    // The property's name and kinds.
    void SetDataName(Platform::UStringView name) override { FName = Platform::UString(name); }
    Platform::UString GetDataName() const override { return FName; }
    const TPotFilter& GetAcceptedKinds() const { return FAcceptedKinds; }
    void SetAcceptedKinds(const TPotFilter& kinds) { FAcceptedKinds = kinds; }
    IQVProject* GetProject() const { return FProject; }

    // The property's notifications.
    /// With a property its undo step, else "PotID BeforeUpdate" in the project's undo.
    void NotifyPropertyChanging(Bo_ns::TQXMPropertyData& data) override;
    /// Tells the property and logs the change at level 5.
    void NotifyPropertyChanged(const Bo_ns::TQXMPropertyData& data) override;

    // Validation, repair and localisation.
    std::int32_t Validate() override;
    std::int32_t Fix(Bo_ns::IQXMResultInfo& result, std::int32_t code) override;
    Bo_ns::IDataID* GetDataID() override { return this; }
    /// Balance pots follow the owner's device; the others keep theirs. Answers 0.
    std::int32_t LocalizeID(std::int32_t mode) override;
    /// The localisation itself; whether the device byte changed.
    bool LocalizeIDs();

    // The stored form: the converter's width for older data, else 4 bytes.
    std::int32_t GetSize(Bo_ns::TBlockFilter* filter, bool wide) const override;
    std::uint8_t* GetBinary(Bo_ns::TBlockFilter* filter,
                            bool wide,
                            std::uint8_t& byte,
                            std::uint8_t* buffer,
                            std::size_t bufferSize) override;
    void SetBinary(Bo_ns::TBlockFilter* filter,
                   bool wide,
                   std::uint8_t byte,
                   bool reading,
                   const std::uint8_t* image) override;

    bool SetOwner(Bo_ns::IBlockObject* owner) override;

private:
    /// The provider's device, mixer prefix and label texts, resolved once per text.
    struct TProviding;
    TProviding Providing() const;
    /// Whether the source of the other id may be taken, before the kinds are looked at.
    bool IsSourceAllowed(const TPotID& other, bool ownerAccepts) const;
    void StoreRaw(std::uint32_t value) { (void)Bo_ns::THexUint::SetValue(value); }

    Platform::UString FName;
    TPotFilter FAcceptedKinds{};
    IQVProject* FProject = nullptr;
    const Bo_ns::IItemIDConverter* FConverter = nullptr;
};

/// A level in dB with the pot that sets it: "%d dB", "Off" for -101, then " + " and the
/// pot's text when the pot id is assigned.
Platform::UString FormatLevelWithPot(std::int8_t level, const TPotID& pot);

}  // namespace Qvd_ns

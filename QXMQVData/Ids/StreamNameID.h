#pragma once

#include <QXMData/Class/ClassName.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Ids/RegisteredValue.h>
#include <QXMData/Properties/PropertyLink.h>
#include <QXMData/Values/BaseTypes.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Ids/AudioIDIntf.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

class IQVProject;

/// The value type of stream-name properties: a string type of the audio-id type number.
class TQXMStreamNameIDDef final : public Bo_ns::TQXMVarStringDef
{
public:
    static constexpr std::int32_t PropertyType = 29;

    /// A null filter is the default filter of string values.
    TQXMStreamNameIDDef(std::int32_t maxLength,
                        std::int32_t options,
                        const Bo_ns::ICharFilter* filter);
};

/// The string face of a stream name id.
class IStreamNameID
{
public:
    virtual ~IStreamNameID() = default;

    /// The string's filter; the default filter when it has none of its own.
    virtual const Bo_ns::ICharFilter& GetCharFilter() const = 0;
    virtual Bo_ns::TBBaseStringIntf* AsStringIntf() = 0;
};

/// The name of a network stream a device subscribes to, held where an audio id can stand.
/// Its numeric answers are fixed: kind 63, value 0, no device, no provider. It is in the
/// project's register of stream names for as long as it exists.
class TStreamNameID : public Bo_ns::TBVarString2,
                      public Bo_ns::TQXMEditObject,
                      public Bo_ns::IRegisteredValue,
                      public IStreamNameID,
                      public IAudioID,
                      public Bo_ns::TQXMPropertyLink
{
public:
    QXM_CLASS_NAME("Qvd_ns::TStreamNameID")

    /// The flags every stream name answers.
    static constexpr std::uint32_t Flags = 20;

    /// Maximum length and options from the class info, as string values take them; the
    /// project is the owner's root.
    /// A null class info gives the string value's defaults.
    TStreamNameID(Bo_ns::IBlockObject* owner, Bo_ns::TQXMClassInfo* classInfo);
    TStreamNameID(const TStreamNameID&) = delete;
    TStreamNameID& operator=(const TStreamNameID&) = delete;
    ~TStreamNameID() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* owner,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    IQVProject* GetProject() const { return FProject; }

    // The text.
    /// False for the current text, with no undo step; the undo step "TStreamNameID
    /// BeforeUpdate" before a change, the log line after it.
    bool SetText(Platform::UStringView text) override;
    /// SetText of the value's text.
    bool AssignFromValue(Bo_ns::IBlockValue& value);
    /// A new stream name of the same owner, maximum length, options and filter, through the
    /// class broker.
    std::unique_ptr<Bo_ns::IQXMClass> Clone() const override;

    // The string face.
    const Bo_ns::ICharFilter& GetCharFilter() const override
    {
        return Bo_ns::TBVarString2::GetCharFilter();
    }
    Bo_ns::TBBaseStringIntf* AsStringIntf() override { return this; }

    // The edit object.
    Platform::UString GetLabel() const override { return GetText(); }
    /// The name is not edited as a label.
    bool SetLabel(Platform::UStringView /*label*/) override { return false; }
    /// Takes the text of an accepted stream name or audio id.
    void AssignEditObject(const Bo_ns::IQXMEditObject& source) override;

    // The registration.
    Bo_ns::IBlockObject* GetOwnerObject() const override { return GetOwner(); }
    std::int32_t GetIndex() const override;
    void Register() override;
    void Unregister() override;
    Bo_ns::TValueRegister* GetRegister() const override { return FRegister; }
    Bo_ns::IBlockObject* GetOwner() const override { return TBVarString2::GetOwner(); }
    bool SetOwner(Bo_ns::IBlockObject* owner) override;

    // The audio-id face.
    Bo_ns::IQXMEditObject* AsEditObject() override { return this; }
    Bo_ns::IBlockValue* AsValue() override { return this; }
    Bo_ns::IRegisteredValue* AsRegisteredValue() override { return this; }
    void ReInit(IAudioIDProvider* /*provider*/, std::uint32_t /*value*/) override {}
    Platform::UString GetDisplayText(bool /*shortForm*/,
                                     bool /*withSubChannel*/,
                                     bool /*withDevice*/,
                                     bool /*withMixer*/) override
    {
        return GetText();
    }
    Platform::UString
    GetPairText(bool /*shortForm*/, bool /*withDevice*/, bool /*withMixer*/) override
    {
        return GetText();
    }
    std::uint32_t GetAddress() const override { return 0; }
    Bo_ns::IBlockObject* GetProvidingObject() override { return nullptr; }
    bool SetDeviceID(std::uint32_t /*deviceID*/) override { return false; }
    std::uint32_t GetDeviceID() const override { return 0; }
    IBaseDevice* GetOwnerDevice() const override;
    IBaseDevice* GetDevice() const override { return nullptr; }
    IVirtualMixer* GetMixer() override { return nullptr; }
    std::uint32_t GetFormat() const override { return 0; }
    bool IsSet() const override { return !GetText().empty(); }
    bool IsIOType13Or14() override { return false; }
    bool IsIOType15Or16() override { return true; }
    bool IsIOType37Channel() override { return false; }
    bool IsInputIOType5Or17() override { return false; }
    bool IsEmpty() const override { return GetText().empty(); }
    std::uint32_t GetValue() const override { return 0; }
    std::uint32_t GetProviderKind() const override;
    bool IsOutput() const override { return false; }
    bool SetOutput(bool /*output*/) override { return false; }
    std::uint32_t GetSubChannel() const override { return 0; }
    bool IsAccepted(IAudioID* candidate) override;
    /// Accepted without a project object above; else when the owner's source check accepts
    /// it and it is empty or a signal of a channel of IOType 37.
    bool IsAcceptedWith(IAudioID* candidate, const TAudioAcceptRecord& record) override;
    std::uint32_t GetFlags() const override { return Flags; }
    /// True for 4 and for 16, each alone.
    bool HasFlag(std::uint32_t mask) const override { return mask == 4 || mask == 16; }
    bool AddFlags(std::uint32_t /*mask*/) override { return false; }
    IAudioIDProvider* FindProvider() override { return nullptr; }
    std::uint32_t GetPhase() const override { return 0; }
    bool SetPhase(std::uint32_t /*phase*/) override { return false; }
    bool SetPreferredSubChannel(std::uint8_t /*subChannel*/) override { return false; }

    // The property.
    void NotifyPropertyChanging(Bo_ns::TQXMPropertyData& data) override;
    void NotifyPropertyChanged(const Bo_ns::TQXMPropertyData& data) override;

private:
    IQVProject* FProject = nullptr;
    Bo_ns::TValueRegister* FRegister = nullptr;
};

}  // namespace Qvd_ns

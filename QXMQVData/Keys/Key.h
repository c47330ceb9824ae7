#pragma once

#include <Platform/Text/UString.h>
#include <QXMQVData/Mixers/VirtualMixerVirtualChild.h>
#include <QXMQVData/Objects/QVXMLObject.h>

#include <cstdint>
#include <memory>

namespace Bo_ns {
class IQXMEditObject;
}

namespace Qvd_ns {

class IKeyCarrier;

/// A key of a panel, a unit, a TFT view or a virtual key carrier.
class IKey
{
public:
    /// The key type whose keys a TFT control offers through its key list.
    static constexpr std::uint32_t KeyTypeListed = 8;
    /// The key type of the key of a virtual key carrier.
    static constexpr std::uint32_t KeyTypeVirtual = 11;

    virtual ~IKey() = default;

    /// Whether the key's function is the named one ("MB", "Routing.Input", ...).
    virtual bool HasKeyFunction(Platform::UStringView function) const = 0;
    virtual std::uint32_t GetNumber() const = 0;
    virtual std::uint32_t GetKeyType() const = 0;
    virtual Platform::UString GetLabel() const = 0;
    /// The name of the XML class the key's properties come from; empty when it has none.
    virtual Platform::UString GetXMLClassName() const = 0;
    /// The panel, TFT control or other object the key sits on; null when it has none.
    virtual IKeyCarrier* GetCarrier() = 0;
    /// Takes the settings of another key; false, changing nothing, for anything else.
    virtual bool AssignFrom(const Bo_ns::IQXMEditObject& source) = 0;
    /// Whether the key may take the key function.
    virtual bool CanAssignFunction(std::uint16_t functionID) = 0;
};

/// A key in the key list of its carrier. Its settings are the properties of its XML class;
/// a key without function has the class "KeyFunction.NoFct".
class TKey : public TQVXMLObject, public IKey, public IVirtualMixerVirtualChild
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TKey")

    explicit TKey(Bo_ns::IBlockObject* parent);

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    /// False: which functions a key has is the key-function catalogue's to say.
    bool HasKeyFunction(Platform::UStringView /*function*/) const override { return false; }
    std::uint32_t GetNumber() const override { return GetID(); }
    /// KeyTypeVirtual on a virtual key carrier; 0 elsewhere.
    std::uint32_t GetKeyType() const override;
    /// The label, or the default label when it is empty: the key's label and its edit
    /// face's are one operation.
    Platform::UString GetLabel() const override { return TQVObject::GetLabel(); }
    Platform::UString GetXMLClassName() const override;
    /// The carrier whose key list holds the key.
    IKeyCarrier* GetCarrier() override;

    // A key belongs to the mixer of its carrier.
    /// The carrier's mixer id; 255 without carrier or when the carrier belongs to none.
    std::uint8_t GetMixerID() const override;
    bool SetMixerID(std::uint8_t /*mixer*/) override { return false; }
    /// The device's mixer of that id.
    IVirtualMixer* GetVirtualMixer() override;
    /// Another key's content in place of this one's; the key keeps its own id, then its ids
    /// are localised and its data repaired. False for an object that is no key or a copy
    /// that could not be read.
    bool AssignFrom(const Bo_ns::IQXMEditObject& source) override;
    void AssignEditObject(const Bo_ns::IQXMEditObject& source) override
    {
        (void)AssignFrom(source);
    }
    /// True for the key's current function ("FunctionID"), false for any other.
    bool CanAssignFunction(std::uint16_t functionID) override;
    /// Whether the key has the empty function "NoFct".
    bool HasNoFunction() const;
    /// Blank: no label of its own, no function and no authorisation groups.
    bool IsBlank() const;

    /// "VK" for a key of a virtual key carrier, else "Key".
    Platform::UString GetTypeText() const override;
    /// "(VK <carrier id>)" for a key of a virtual key carrier, else the common default.
    Platform::UString GetName() const override;

private:
    bool IsOnVirtualCarrier() const;
    const Bo_ns::IBlockObject* GetCarrierObject() const;
};

}  // namespace Qvd_ns

#pragma once

#include <Platform/Text/UString.h>
#include <QXMQVData/Mixers/VirtualMixerVirtualChild.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Objects/QVXMLObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

class IKey;
class ILogicProviderID;
class IQVObject;
class TLogicProviderID;

/// What carries keys: a panel, a unit, a TFT view or control, a virtual key carrier. The
/// answers given here are those of a carrier that is neither a unit nor a virtual key
/// carrier; the carriers that hold keys give their own.
class IKeyCarrier
{
public:
    virtual ~IKeyCarrier() = default;

    virtual IQVObject* AsQVO() { return nullptr; }
    virtual const IQVObject* AsQVO() const { return nullptr; }
    /// The range the carrier's keys take their logic addresses from; null without one.
    virtual ILogicProviderID* GetKeysProviderID() { return nullptr; }
    /// The base that key n adds its number to for its logic address: -1, so that key n gets
    /// the address n - 1.
    virtual std::int32_t GetKeyLogicBase(std::int32_t /*layer*/) { return -1; }
    virtual std::uint32_t GetKeysLogicAddress() { return 0; }
    /// The key of that number; null when the carrier has none.
    virtual IKey* GetKeyByNumber(std::uint32_t /*number*/) { return nullptr; }
    /// The key at that position; null past the end.
    virtual IKey* GetKeyAt(std::int32_t /*index*/) { return nullptr; }
    /// The key's position among the carrier's keys; -1 for no key or a key it does not hold.
    virtual std::int32_t IndexOfKey(const IKey* /*key*/) { return -1; }
    virtual std::int32_t GetKeyCount() { return 0; }
    /// The key of that number, made when the carrier makes keys on demand; null otherwise.
    virtual IKey* InsertKey(std::uint32_t /*number*/, bool /*flag*/) { return nullptr; }
    /// Gives back a key pointer the carrier handed out.
    virtual void DeleteKeyRef(IKey*& /*key*/) {}
    virtual bool CanDeleteKey(const IKey* /*key*/) { return false; }
    /// Deletes the key; on success the caller's pointer is set to null.
    virtual bool DeleteKey(IKey*& /*key*/) { return false; }
    virtual bool IsIndependentKey(const IKey* /*key*/) { return true; }
    virtual IKey* InsertIndependentKey(std::uint32_t /*number*/) { return nullptr; }
    virtual std::int32_t GetIndependentKeyCount() { return 0; }
    virtual bool DeleteIndependentKey(IKey*& /*key*/) { return false; }
    /// Whether the key of that number may take the key function.
    virtual bool CanKeyTakeFunction(std::uint32_t /*number*/, std::uint16_t /*functionID*/)
    {
        return false;
    }
    virtual bool UsesSharedKeys() { return false; }
    virtual std::int32_t GetFaderLayerCount() { return 0; }
    /// How the carrier's keys take logic addresses, which is also how they are edited: 0
    /// not at all, 1 each key from the carrier's range (a key panel), 2 the carrier is bound
    /// to a fader.
    virtual std::int32_t GetKeyLogicMode() = 0;
    virtual IQVObjectVec* GetKeyVec() { return nullptr; }
    virtual const IQVObjectVec* GetKeyVec() const { return nullptr; }
    /// The first key id of the carrier, which its keys show as their panel type.
    virtual std::uint32_t GetKeyIDBase() { return 0; }
    /// The carrier's own name of one of its keys on the fader layer. Mixers have one text for
    /// every layer so far: their label.
    virtual Platform::UString GetKeyName(IKey& key, std::int32_t layer) = 0;
    /// Whether the carrier holds any keys.
    virtual bool HasKeys() { return false; }
};

/// The base of the project objects that hold keys. It owns the key list, the range its keys
/// take their logic addresses from and the mixer membership its keys follow; what depends on
/// the kind of carrier it decides by the interfaces the object implements.
class TKeyCarrier : public TQVXMLObject, public TVirtualMixerVirtualChild, public IKeyCarrier
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TKeyCarrier")

    /// The child id of the key list.
    static constexpr std::uint32_t KeysID = 2;
    /// The first key id of a virtual key carrier.
    static constexpr std::uint32_t VirtualKeyIDBase = 60000;
    /// The first key id of a TFT view.
    static constexpr std::uint32_t TFTViewKeyIDBase = 4015;
    /// The unit kind whose keys never follow its "PFader".
    static constexpr std::int32_t UnitKindWithoutFaderMode = 11;

    /// The key range has no address yet: the deriving class gives it its count.
    TKeyCarrier(Bo_ns::IBlockObject* parent,
                std::uint8_t id,
                std::uint8_t options,
                Platform::UStringView xmlClassName);
    ~TKeyCarrier() override;

    IQVObject* AsQVO() override { return this; }
    const IQVObject* AsQVO() const override { return this; }
    ILogicProviderID* GetKeysProviderID() override;
    std::int32_t IndexOfKey(const IKey* key) override;
    /// The device's constant "RESOURCE.MAX_DEVICE_FADER_LAYERS".
    std::int32_t GetFaderLayerCount() override;
    /// A TFT view 2 for a fader view, else 1; a virtual key carrier 1; a unit by its
    /// "PFader" (255 gives 1, a fader strip 2, 254 goes on); a collection whose first
    /// carrier is a virtual key carrier 1; else 0.
    std::int32_t GetKeyLogicMode() override;
    IQVObjectVec* GetKeyVec() override { return &FKeys; }
    const IQVObjectVec* GetKeyVec() const override { return &FKeys; }
    /// TFTViewKeyIDBase for a TFT view, VirtualKeyIDBase for a virtual key carrier, the part
    /// type of a unit; else 0.
    std::uint32_t GetKeyIDBase() override;
    /// A TFT view: "<label>.Key <id of the key's parent>". A virtual key carrier:
    /// "VKey <carrier id>", after "<mixer>." when its device has more than one mixer and the
    /// carrier's mixer exists. A unit: "<mixer>." likewise, its qualified name and
    /// ".Key <key id>". Empty for the other carriers.
    Platform::UString GetKeyName(IKey& key, std::int32_t layer) override;
    /// A TFT view's label. Virtual key carriers and units give the plain project-object text
    /// here, never their own override again, so a class that forgets its own cannot recurse.
    /// Empty for the other carriers.
    Platform::UString GetInfoText() const override;
    bool HasKeys() override { return GetKeyCount() > 0; }

    /// Writes the property "MixerID"; true when the property manager took the value.
    bool SetMixerID(std::uint8_t mixer) override;

protected:
    TQVObjectVec& Keys() { return FKeys; }
    const TQVObjectVec& Keys() const { return FKeys; }
    TLogicProviderID& KeysProvider() { return *FKeysProvider; }
    /// "<mixer label>." when the device has more than one mixer and the carrier's mixer is
    /// one of them; else empty. A mixer has one text for every layer so far.
    Platform::UString GetMixerPrefix() const;
    /// The key list's element whose key view is the key; pointers are compared only, so a
    /// key that is gone is never touched. Null when the list holds no such element.
    Bo_ns::IBlockObject* FindKeyElement(const IKey* key) const;

private:
    TQVObjectVec FKeys;
    std::unique_ptr<TLogicProviderID> FKeysProvider;
};

}  // namespace Qvd_ns

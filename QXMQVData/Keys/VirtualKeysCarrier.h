#pragma once

#include <Platform/Text/UString.h>
#include <QXMQVData/Ids/IDProviding.h>
#include <QXMQVData/Keys/KeyCarrier.h>

#include <cstdint>
#include <memory>

namespace Bo_ns {
class IQXMPropertyManager;
}

namespace Qvd_ns {

class ILogicID;

/// A carrier of one virtual key: a key of a device that sits on no hardware unit.
class IVirtualKeysCarrier
{
public:
    virtual ~IVirtualKeysCarrier() = default;

    virtual IKeyCarrier* AsKeyCarrier() = 0;
    virtual ILogicIDProviding* AsLogicIDProviding() = 0;
};

/// The carrier of one virtual key of a device, with what belongs to the carrier: the mixer
/// it works on ("MixerID"), the logic that triggers it ("TriggerLogicID"), the access group
/// that may use it ("AccessGroup") and the one logic address of its key ("KeysProviderID").
/// It never holds more than one key, and that key has the id 1.
class TVirtualKeysCarrier : public TKeyCarrier, public IVirtualKeysCarrier, public ILogicIDProviding
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TVirtualKeysCarrier")

    /// The key's range has its one address in the device, when the device is reached.
    TVirtualKeysCarrier(Bo_ns::IBlockObject* parent, std::uint8_t id);
    ~TVirtualKeysCarrier() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    /// "Values" with "TriggerLogicID", "KeysProviderID", "MixerID" and "AccessGroup", then,
    /// unless the filter writes values only (0x0800), the key list "&Keys".
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetTypeText() const override { return u"VK"; }
    /// The label of the key; empty without key.
    Platform::UString GetLabel() const override;
    /// "VKey <id>: " and the key's label, after "<mixer>." when the device has more than one
    /// mixer and the carrier's mixer is one of them.
    Platform::UString GetInfoText() const override;
    /// Takes the trigger logic, the access group and the key's settings of another carrier,
    /// not its mixer or address; the answer is the key's, true when either has no key. False,
    /// changing nothing, for an object that is no virtual key carrier.
    bool AssignFrom(const Bo_ns::IQXMEditObject& source);
    void AssignEditObject(const Bo_ns::IQXMEditObject& source) override
    {
        (void)AssignFrom(source);
    }

    IKey* GetKeyByNumber(std::uint32_t number) override;
    IKey* GetKeyAt(std::int32_t index) override;
    std::int32_t GetKeyCount() override;
    /// The key with that id, else a new one (InsertKey).
    IKey* GetOrInsertKey(std::uint32_t id);
    IKey* InsertKey(std::uint32_t number, bool /*flag*/) override { return GetOrInsertKey(number); }
    bool CanDeleteKey(const IKey* /*key*/) override { return true; }
    /// Records "Delete VKey" on the key list and deletes the key; false, changing nothing,
    /// for a key the carrier does not hold.
    bool DeleteKey(IKey*& key) override;
    /// False for key id 0; true for function 0 without asking a key; else the answer of the
    /// key of that id (made when missing), false without one.
    bool CanKeyTakeFunction(std::uint32_t number, std::uint16_t functionID) override;

    IKeyCarrier* AsKeyCarrier() override { return this; }
    ILogicIDProviding* AsLogicIDProviding() override { return this; }
    /// Records "Insert VKey" on the key list and appends the key with id 1; null when the
    /// carrier has its key already.
    IKey* InsertKey();
    /// Deletes the carrier's key (id 1) as DeleteKey does; false when it has none.
    bool DeleteKey();
    std::int32_t GetLogicProviderCount(bool /*flag*/) override { return 1; }
    /// The key's range at index 0.
    ILogicProviderID* GetLogicProvider(std::int32_t index, bool flag) override;

private:
    /// One logic address for the key; one read from a stream stays.
    void InitKeyProvider();
    void AddFixedProperties();
    const IKey* FindKey(std::uint32_t id) const;
    void RecordKeysEdit(const char16_t* text);
};

/// The value of the named property as a logic id; null when the property is missing or
/// holds none.
ILogicID* FindLogicIDProperty(Bo_ns::IQXMPropertyManager& manager, Platform::UStringView name);

}  // namespace Qvd_ns

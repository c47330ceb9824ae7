#pragma once

#include <QXMData/Containers/BVVector.h>
#include <QXMQVData/Mixers/SnapshotChannel.h>
#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

/// Where a device may use a channel snapshot type.
class ISnapshotPosition
{
public:
    virtual ~ISnapshotPosition() = default;

    virtual IQVObject* AsQVO() = 0;
    virtual std::uint32_t AllowAll() = 0;
    virtual bool IsAllowed(std::uint8_t setup) const = 0;
    virtual bool HasAnyAllowed() const = 0;
    virtual bool SetAllowed(std::uint8_t setup, bool allowed) = 0;
};

/// The position of a channel snapshot type in one device (its id is the type's): the set of
/// the channel setups 0 to 255 at which the type may be used, setup n in bit n mod 32 of word
/// n div 32.
class TSnapshotPosition : public TQVObject, public ISnapshotPosition, public ISnapshotChannelPos
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TSnapshotPosition")

    static constexpr std::uint32_t SetupNumbersID = 2;
    static constexpr std::uint32_t WordCount = 8;

    TSnapshotPosition(Bo_ns::IBlockObject* owner, std::uint32_t id);
    ~TSnapshotPosition() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// "&SetupNumbers" unless the flags ask for the values only; a read of fewer words pads
    /// them with empty ones.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    bool IsTaggable() const override { return false; }
    /// The position of the first type allows every setup.
    void OnIDChanging(std::uint32_t oldID, std::uint32_t& newID) override;
    /// The same for a position's first id, which comes without the change before it.
    void OnIDChanged(std::uint32_t oldID, std::uint32_t newID) override;

    IQVObject* AsQVO() override { return this; }
    /// Every word all ones ("Set", "AllowSnapshotPos", "All"); the number of words.
    std::uint32_t AllowAll() override;
    bool IsAllowed(std::uint8_t setup) const override;
    bool HasAnyAllowed() const override;
    /// True when the bit changed ("Set", "AllowSnapshotPos<n>", "Yes" or "No"); the device
    /// lists the setup again.
    bool SetAllowed(std::uint8_t setup, bool allowed) override;

    bool IsInUse() const override { return HasAnyAllowed(); }
    bool IncludesSetup(std::uint8_t setup) const override { return IsAllowed(setup); }

    Bo_ns::TBVVector<unsigned int>& GetSetupNumbers() { return FSetupNumbers; }

private:
    Bo_ns::TBVVector<unsigned int> FSetupNumbers;
};

}  // namespace Qvd_ns

#pragma once

#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

/// The cable at one port of a unit, as the unit network and the fitting read it.
class IIOUnitPortConnect
{
public:
    virtual ~IIOUnitPortConnect() = default;

    virtual IQVObject* AsQVObject() = 0;
    /// The number of the unit at the other end.
    virtual std::uint16_t GetPeerUnit() const = 0;
    /// The other end: its port as item, its unit; the device byte is not used.
    virtual TUnitItemIdent& GetPeer() = 0;
    /// The element takes the own port as its id and the peer's numbers (cut to 16 bits);
    /// the device hears of every call, even one that changes nothing.
    virtual void
    SetConnection(std::uint32_t ownPort, std::uint32_t peerUnit, std::uint32_t peerPort) = 0;
};

/// One connected port of a unit: an element of the unit's "Vector" whose id is the own port.
/// Every cable is kept at both of its ends.
class TIOUnitPortConnect : public TQVObject, public IIOUnitPortConnect
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TIOUnitPortConnect")

    // The bits of the options word that carry a property; the others stay as read.
    static constexpr std::uint32_t MappedPortMask = 0x0000FFFF;
    static constexpr std::uint32_t AutoConnectedBit = 29;
    static constexpr std::uint32_t ExtendedBit = 30;
    static constexpr std::uint32_t RedundantBit = 31;

    explicit TIOUnitPortConnect(Bo_ns::IBlockObject* parent);
    ~TIOUnitPortConnect() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// The peer as one word (unit high, port low) and the options word; nothing else.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// Connections never show in the project search.
    bool GetSearchProperties(Bo_ns::TObjectsList& list) override;
    /// A connection that goes puts a fitted device back to not fitted.
    void Reset() override;

    IQVObject* AsQVObject() override { return this; }
    std::uint16_t GetPeerUnit() const override { return FPeer.Unit; }
    TUnitItemIdent& GetPeer() override { return FPeer; }
    void
    SetConnection(std::uint32_t ownPort, std::uint32_t peerUnit, std::uint32_t peerPort) override;

    std::uint32_t GetOptionsWord() const { return FOptions; }
    std::uint16_t GetMappedPort() const
    {
        return static_cast<std::uint16_t>(FOptions & MappedPortMask);
    }
    bool IsAutoConnected() const { return (FOptions >> AutoConnectedBit & 1u) != 0; }

private:
    TUnitItemIdent FPeer;
    std::uint32_t FOptions = 0;
};

}  // namespace Qvd_ns

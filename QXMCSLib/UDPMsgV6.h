#pragma once

#include <Platform/Text/UString.h>
#include <QXMCSLib/CANBlock.h>
#include <QXMData/Class/ClassID.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Filters/BlockStream.h>

#include <cstdint>
#include <memory>

namespace Qxmcslib_ns {

class IBCDevice;
class IBCLogic;
class TBCDevice;
class TBCLogic;
class TBCRouting;

extern const Bo_ns::TQXMClassID ClassID_TUDPMsgV6;

/// A UDP message of the server's version-6 calls, decoded on demand into the view its
/// message id names. The views belong to the message: callers never free them.
class IUDPMsgV6
{
public:
    virtual ~IUDPMsgV6() = default;
    virtual Bo_ns::IBlockObject* GetBlockObject() = 0;
    /// The big-endian id in the first four bytes; 0, with a warning, when there are fewer.
    virtual std::uint32_t GetUDPID() const = 0;
    virtual IBCLogic* GetLogic() = 0;
    virtual IBCDevice* GetDevice() = 0;
    virtual TBCRouting* GetRouting() = 0;
    /// The id and payload length, with withBytes also the payload in hexadecimal and as
    /// characters in braces.
    virtual Platform::UString ToText(bool withBytes) const = 0;
    virtual std::uint32_t GetFromIP() const = 0;
    /// The message bytes.
    virtual Platform::TMemoryStream& GetData() = 0;
    virtual QXMCANBlock* GetCB() = 0;
};

/// The version-6 UDP message: sender (or destination) address and port and the raw message
/// bytes, which travel as the "&Data" block. The views are decoded from the bytes at the first
/// accessor and dropped whenever the message is read or cleared.
class TUDPMsgV6 : public Bo_ns::TBlockObject, public Bo_ns::IQXMClass, public IUDPMsgV6
{
public:
    QXM_BLOCK_CLASS_NAME("Qxmcslib_ns::TUDPMsgV6")

    /// The flag bit of a filter that leaves the message bytes out.
    static constexpr std::uint16_t NoDataFlag = 0x800;
    static constexpr std::int32_t NotDecoded = -1;
    static constexpr std::int32_t TooShort = -2;

    explicit TUDPMsgV6(Bo_ns::IBlockObject* parent);
    ~TUDPMsgV6() override;

    /// "Values" (block 1) with "FromIP" and "FromPort", then "&Data" unless the filter's
    /// flags hold 0x800; every pass but a write drops the views.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    Bo_ns::IBlockObject* GetBlockObject() override { return this; }
    std::uint32_t GetFromIP() const override { return FFromIP; }
    Platform::TMemoryStream& GetData() override { return FData.GetStream(); }
    TBCRouting* GetRouting() override;
    QXMCANBlock* GetCB() override;
    Platform::UString ToText(bool withBytes) const override;
    std::uint32_t GetUDPID() const override;
    IBCDevice* GetDevice() override;
    IBCLogic* GetLogic() override;

    /// Frees the views; the next accessor decodes again.
    void ClearViews();

    /// Converts an older-format message in place from the sender's byte order: the id, and
    /// for a device broadcast (id 0x06061999 in either order) its numbers, module count and
    /// module entries, else the numbers at 4 and 10. A field the bytes do not hold whole is
    /// left, with everything after it.
    static void SwapV4Record(std::uint8_t* bytes, std::size_t size);

    void SetFromIP(std::uint32_t ip) { FFromIP = ip; }
    std::uint32_t GetFromPort() const { return FFromPort; }
    void SetFromPort(std::uint32_t port) { FFromPort = port; }
    /// Takes an older-format message's bytes as already in host order.
    void SetNoSwap(bool noSwap) { FNoSwap = noSwap; }
    std::uint16_t GetReadResult() const { return FReadResult; }
    std::int32_t GetCachedID() const { return FCachedID; }

private:
    void Decode();
    void DecodeV6(std::uint32_t id, const std::uint8_t* payload, std::size_t size);
    void DecodeV4(std::uint8_t* bytes, std::size_t size);
    void SetCANView(std::uint32_t id, const std::uint8_t* bytes, std::size_t size);

    std::uint32_t FFromIP = 0;
    std::uint32_t FFromPort = 0;
    bool FNoSwap = false;
    Bo_ns::TBlockStream FData;
    std::uint16_t FReadResult = 0;
    std::int32_t FCachedID = NotDecoded;
    std::unique_ptr<TBCDevice> FDevice;
    std::unique_ptr<TBCRouting> FRouting;
    std::unique_ptr<TBCLogic> FLogic;
    std::unique_ptr<QXMCANBlock> FCANBlock;
};

/// The server's V6 broadcast lists: messages made through the class broker.
class TUDPMsgsV6 : public Bo_ns::TBaseObjectVector<TUDPMsgV6>
{
public:
    TUDPMsgsV6(Bo_ns::IBlockObject* parent,
               std::uint32_t id,
               const char16_t* elemName,
               std::uint8_t options);
};

/// Enters the message class in the class broker; without a broker only a debug line.
void RegisterUDPMsgV6Class();

/// The message's device record with its values; null for a missing message or one without
/// a device view.
TBCDevice* DeviceRecordOf(TUDPMsgV6* message);

/// The broker's factory: a message whose parent is the given object.
std::unique_ptr<Bo_ns::IQXMClass> CreateUDPMsgV6(Bo_ns::IBlockObject* parent,
                                                 Bo_ns::TQXMClassInfo** classInfo);

}  // namespace Qxmcslib_ns

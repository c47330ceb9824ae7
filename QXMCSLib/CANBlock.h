#pragma once

#include <Platform/Text/UString.h>

#include <cstddef>
#include <cstdint>

namespace Platform::Com {
class TVariant;
}  // namespace Platform::Com

namespace Qxmcslib_ns {

#pragma pack(push, 1)
/// The unit of the device protocol, as the communication server takes and gives it.
///
/// | Offset | Field        | Bytes |
/// |--------|--------------|-------|
/// | 0      | `Len`        | 1     |
/// | 1      | `TransferID` | 1     |
/// | 2      | `ID`         | 4     |
/// | 6      | `Data`       | 256   |
struct TQXMCANBlock
{
    std::uint8_t Len = 0;         // valid bytes in Data
    std::uint8_t TransferID = 0;  // the sender's file-transfer id; 0 when unused
    std::uint32_t ID = 0;
    std::uint8_t Data[256] = {};  // the device protocol uses the first 8
};

/// A CAN block; a new one is all zero bytes.
struct QXMCANBlock : TQXMCANBlock
{};
#pragma pack(pop)

static_assert(sizeof(TQXMCANBlock) == 262);
static_assert(sizeof(QXMCANBlock) == 262);
static_assert(offsetof(TQXMCANBlock, Len) == 0);
static_assert(offsetof(TQXMCANBlock, TransferID) == 1);
static_assert(offsetof(TQXMCANBlock, ID) == 2);
static_assert(offsetof(TQXMCANBlock, Data) == 6);

/// The message group of blocks of device error messages.
constexpr std::uint32_t CANGroupDeviceError = 0x0F100000;

/// The block's message group: `ID` masked with 0xFFFF0000.
std::uint32_t CANBlockGroup(const QXMCANBlock& block);

/// The log form: identifier, length, transfer id when set, the first eight bytes in
/// hexadecimal (blank-padded to eight) and all `Len` bytes as characters in braces.
Platform::UString CANBlockToText(const QXMCANBlock& block);

/// The block's first 6 + max(`Len`, 8) bytes as they lie in memory, as a byte array.
[[nodiscard]] bool CANBlockToVariant(const QXMCANBlock& block, Platform::Com::TVariant& out);

/// Copies at most 262 bytes of the byte array to the start of the block (the rest stays as
/// it was) and clears the variant; false, nothing changed, for a variant without bytes.
[[nodiscard]] bool VariantToCANBlock(Platform::Com::TVariant& in, QXMCANBlock& block);

}  // namespace Qxmcslib_ns

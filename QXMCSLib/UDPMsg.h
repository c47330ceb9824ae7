#pragma once

#include <Platform/Text/UString.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform::Com {
class TVariant;
}  // namespace Platform::Com

namespace Qxmcslib_ns {

#pragma pack(push, 1)
/// The fixed UDP message record of the server's version-4 calls; all zero when created.
///
/// | Offset | Field     | Bytes | Meaning                                          |
/// |--------|-----------|-------|--------------------------------------------------|
/// | 0      | `FromIP`  | 4     | first octet most significant; 0xFFFFFFFF: all    |
/// | 4      | reserved  | 4     | carried unchanged                                |
/// | 8      | `Data`    | 160   | payload                                          |
/// | 168    | reserved  | 4     | carried unchanged                                |
/// | 172    | `Len`     | 4     | payload bytes                                    |
/// | 176    | reserved  | 1     | never sent to the server                         |
///
/// The accessors read the two payload layouts the server delivers (numbers in host order)
/// at fixed places inside `Data`, whatever `Len` says.
struct TUDPMsg
{
    std::uint32_t FromIP = 0;
    std::uint32_t Reserved1 = 0;
    std::uint8_t Data[160] = {};
    std::uint32_t Reserved2 = 0;
    std::uint32_t Len = 0;
    std::uint8_t Reserved3 = 0;

    // Device broadcast: one record per device of the server's broadcast list.
    static constexpr std::size_t ModuleEntries = 32;
    std::uint32_t GetBroadcastID() const { return U32At(0); }
    /// The serial number in the low 24 bits; below 255 the COM port the device is on.
    std::uint32_t GetMAC() const { return U32At(4); }
    std::uint32_t GetDID() const { return U32At(8); }
    std::uint32_t GetPID() const { return U32At(12); }
    std::uint32_t GetTS() const { return U32At(16); }
    /// The 10 name bytes as CP1252 text, without their NUL padding.
    Platform::UString GetDeviceName() const;
    std::uint16_t GetModuleCount() const;
    /// Entry 0 to 31; 0 beyond.
    std::uint32_t GetModuleEntry(std::size_t index) const;

    // CAN message (device error messages).
    std::uint8_t GetCANLen() const { return Data[8]; }
    std::uint8_t GetCANTransferID() const { return Data[9]; }
    std::uint32_t GetCANID() const { return U32At(10); }
    /// Data byte 0 to 7; 0 beyond.
    std::uint8_t GetCANData(std::size_t index) const;

private:
    std::uint32_t U32At(std::size_t offset) const;
};
#pragma pack(pop)

static_assert(sizeof(TUDPMsg) == 177);
static_assert(offsetof(TUDPMsg, FromIP) == 0);
static_assert(offsetof(TUDPMsg, Reserved1) == 4);
static_assert(offsetof(TUDPMsg, Data) == 8);
static_assert(offsetof(TUDPMsg, Reserved2) == 168);
static_assert(offsetof(TUDPMsg, Len) == 172);
static_assert(offsetof(TUDPMsg, Reserved3) == 176);

/// The guard of the global-logic switch command, little-endian at record offset 8; the
/// devices take a switch only with it, and no other message carries it.
constexpr std::uint32_t GlobalLogicSwitchGuard = 0x4C475753u;

/// The record's first 176 bytes as they lie in memory (the last byte never travels).
[[nodiscard]] bool UDPMsgToVariant(const TUDPMsg& message, Platform::Com::TVariant& out);

/// Zero-fills the record, then copies at most 177 bytes of the byte array and clears the
/// variant; false for a variant without bytes (the record stays zero).
[[nodiscard]] bool VariantToUDPMsg(Platform::Com::TVariant& in, TUDPMsg& message);

/// Unpacks the server's broadcast list: a 4-byte header whose first two bytes give the record
/// size s big-endian, then records of s bytes. Only whole records count, each gives at most
/// 177 bytes into a zeroed record; s = 0 or fewer than 4 bytes give an empty list. Clears the
/// variant; false, the list untouched, for a variant without bytes.
[[nodiscard]] bool VariantToUDPMsgList(Platform::Com::TVariant& in, std::vector<TUDPMsg>& messages);

}  // namespace Qxmcslib_ns

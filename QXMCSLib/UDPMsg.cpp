#include "UDPMsg.h"

#include <Platform/Base/Variant.h>
#include <QXMCSLib/RecordFields.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace Qxmcslib_ns {

namespace {

constexpr std::size_t NameOffset = 20;
constexpr std::size_t NameLength = 10;
constexpr std::size_t ModuleCountOffset = 30;
constexpr std::size_t ModulesOffset = 32;
constexpr std::size_t CANDataOffset = 14;
constexpr std::size_t CANDataBytes = 8;
constexpr std::size_t SentSize = 176;
constexpr std::size_t ListHeaderSize = 4;

}  // namespace

std::uint32_t TUDPMsg::U32At(std::size_t offset) const
{
    std::uint32_t value = 0;
    (void)ReadHostOrder32(Data, sizeof Data, offset, value);
    return value;
}

Platform::UString TUDPMsg::GetDeviceName() const
{
    const char* chars = reinterpret_cast<const char*>(Data + NameOffset);
    const std::size_t length =
        static_cast<std::size_t>(std::find(chars, chars + NameLength, '\0') - chars);
    return Platform::Cp1252ToUString(std::string_view(chars, length));
}

std::uint16_t TUDPMsg::GetModuleCount() const
{
    std::uint16_t count = 0;
    std::memcpy(&count, Data + ModuleCountOffset, sizeof count);
    return count;
}

std::uint32_t TUDPMsg::GetModuleEntry(std::size_t index) const
{
    return index < ModuleEntries ? U32At(ModulesOffset + 4 * index) : 0;
}

std::uint8_t TUDPMsg::GetCANData(std::size_t index) const
{
    return index < CANDataBytes ? Data[CANDataOffset + index] : 0;
}

bool UDPMsgToVariant(const TUDPMsg& message, Platform::Com::TVariant& out)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&message);
    out = Platform::Com::TVariant(std::vector<std::uint8_t>(bytes, bytes + SentSize));
    return true;
}

bool VariantToUDPMsg(Platform::Com::TVariant& in, TUDPMsg& message)
{
    message = TUDPMsg();
    const std::vector<std::uint8_t>* bytes = in.AsBytes();
    if (!bytes)
        return false;
    const std::size_t count = std::min(bytes->size(), sizeof(TUDPMsg));
    if (count > 0)
        std::memcpy(reinterpret_cast<std::uint8_t*>(&message), bytes->data(), count);
    in.Clear();
    return true;
}

bool VariantToUDPMsgList(Platform::Com::TVariant& in, std::vector<TUDPMsg>& messages)
{
    std::vector<std::uint8_t>* bytes = in.AsBytes();
    if (!bytes)
        return false;
    const std::vector<std::uint8_t> list = std::move(*bytes);
    in.Clear();
    messages.clear();
    if (list.size() < ListHeaderSize)
        return true;
    const std::size_t recordSize = static_cast<std::size_t>(list[0]) << 8 | list[1];
    if (recordSize == 0)
        return true;
    // The count follows from the bytes there are, never from what the header promises.
    const std::size_t count = (list.size() - ListHeaderSize) / recordSize;
    messages.resize(count);
    const std::size_t copied = std::min(recordSize, sizeof(TUDPMsg));
    for (std::size_t i = 0; i < count; ++i)
        std::memcpy(reinterpret_cast<std::uint8_t*>(&messages[i]),
                    list.data() + ListHeaderSize + recordSize * i, copied);
    return true;
}

}  // namespace Qxmcslib_ns

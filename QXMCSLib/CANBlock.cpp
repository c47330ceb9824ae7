/*
 * Renders a CAN block as a log line and carries it through a variant as raw bytes. The variant
 * form relies on the packed layout of the block, so the struct's memory is the format, and a
 * change to its fields changes what both conversions exchange.
 */
#include "CANBlock.h"

#include <Platform/Base/Variant.h>
#include <Platform/Text/Format.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace Qxmcslib_ns {

namespace {

// The device protocol carries eight data bytes; the hexadecimal part always shows that many.
constexpr std::size_t ShownBytes = 8;
constexpr std::size_t CANHeaderSize = 6;

char16_t CANTextChar(std::uint8_t byte)
{
    // 0x20 to 0x7F pass unchanged, the control character 0x7F included.
    if (byte < 0x20)
        return u'.';
    if (byte > 0x7F)
        return u'*';
    return static_cast<char16_t>(byte);
}

}  // namespace

std::uint32_t CANBlockGroup(const QXMCANBlock& block)
{
    return block.ID & 0xFFFF0000u;
}

Platform::UString CANBlockToText(const QXMCANBlock& block)
{
    const std::uint32_t id = block.ID;
    const int length = block.Len;
    Platform::UString text =
        block.TransferID != 0
            ? Platform::Format(u"0x%08X %3d H%d", id, length, static_cast<int>(block.TransferID))
            : Platform::Format(u"0x%08X %3d", id, length);
    const std::size_t shown = std::min<std::size_t>(block.Len, ShownBytes);
    for (std::size_t i = 0; i < shown; ++i)
        text += Platform::Format(u" %02X", static_cast<unsigned>(block.Data[i]));
    // Three blanks match the width of one " %02X", which keeps the brace in place for short
    // blocks.
    for (std::size_t i = shown; i < ShownBytes; ++i)
        text += u"   ";
    text += u'{';
    // No bound is needed, as a one-byte length reaches 255 at most and the array holds 256.
    for (std::size_t i = 0; i < block.Len; ++i)
        text += CANTextChar(block.Data[i]);
    text += u'}';
    return text;
}

bool CANBlockToVariant(const QXMCANBlock& block, Platform::Com::TVariant& out)
{
    // A length of 3 gives 14 bytes, 20 gives 26, and 255 gives 261, still inside the 262-byte
    // block.
    const std::size_t count = CANHeaderSize + std::max<std::size_t>(block.Len, ShownBytes);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&block);
    out = Platform::Com::TVariant(std::vector<std::uint8_t>(bytes, bytes + count));
    return true;
}

bool VariantToCANBlock(Platform::Com::TVariant& in, QXMCANBlock& block)
{
    const std::vector<std::uint8_t>* bytes = in.AsBytes();
    if (!bytes)
        return false;
    const std::size_t count = std::min(bytes->size(), sizeof(QXMCANBlock));
    if (count > 0)
        std::memcpy(reinterpret_cast<std::uint8_t*>(&block), bytes->data(), count);
    // Clearing must follow the copy, because the byte pointer refers to the variant's own array.
    in.Clear();
    return true;
}

}  // namespace Qxmcslib_ns

/*
 * Turns requests and answers into byte frames and back. Encoders build each frame in a local
 * buffer, and decoders fill a local record, so the caller's outputs change only on success. A
 * request starts with its length, which lets the decoder wait for the whole frame before it parses
 * the variants. An answer has no length word, so its end is found by reading its variant, and a
 * decode that ran short is repeated from the start with more bytes.
 */
#include "CommWire.h"

#include <algorithm>

namespace Qxmcslib_ns::CommWire {

namespace {

using Platform::Com::TVariant;

constexpr Platform::VARTYPE VT_BYTES = Platform::VT_ARRAY | Platform::VT_UI1;

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The caller must have checked that the bytes exist; neither getter tests the range.
std::uint16_t GetU16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::uint32_t GetU32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    // Widening before the shift matters: as a signed int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8)
           | (static_cast<std::uint32_t>(bytes[at + 2]) << 16)
           | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

// Appends type, byte count and data. A refusal can leave the type already appended, so callers
// must drop the buffer on false.
bool PutVariant(std::vector<std::uint8_t>& out, const TVariant& value)
{
    const Platform::VARTYPE type = value.VarType();
    PutU16(out, type);
    switch (type) {
    case Platform::VT_EMPTY:
        PutU32(out, 0);
        return true;
    case Platform::VT_I4:
        PutU32(out, 4);
        // A negative number travels as its bit pattern: -1 becomes four 0xFF bytes, and the cast
        // in GetVariant restores it.
        PutU32(out, static_cast<std::uint32_t>(*value.AsInt32()));
        return true;
    case Platform::VT_UI4:
        PutU32(out, 4);
        PutU32(out, *value.AsUInt32());
        return true;
    case Platform::VT_BSTR: {
        const Platform::UString& text = *value.AsString();
        // The limit is in bytes and a unit takes two, so "AB" is sent with a count of 4.
        if (text.size() > MaxVariantBytes / 2)
            return false;
        PutU32(out, static_cast<std::uint32_t>(text.size() * 2));
        for (char16_t unit : text)
            PutU16(out, unit);
        return true;
    }
    case VT_BYTES: {
        const std::vector<std::uint8_t>& bytes = *value.AsBytes();
        if (bytes.size() > MaxVariantBytes)
            return false;
        PutU32(out, static_cast<std::uint32_t>(bytes.size()));
        out.insert(out.end(), bytes.begin(), bytes.end());
        return true;
    }
    default:
        return false;
    }
}

// Reads a variant that must lie within the bytes; Incomplete when they end before it does.
TDecodeResult GetVariant(std::span<const std::uint8_t> bytes, std::size_t& at, TVariant& value)
{
    // The position must not lie beyond the end, or this unsigned subtraction would wrap. On
    // success it moves past the variant; otherwise it stays.
    if (bytes.size() - at < 6)
        return TDecodeResult::Incomplete;
    const Platform::VARTYPE type = GetU16(bytes, at);
    const std::uint32_t count = GetU32(bytes, at + 2);
    // Type and count are judged before the data is awaited, so a bad header is refused at once and
    // no oversized buffer is allocated.
    if (count > MaxVariantBytes)
        return TDecodeResult::Invalid;
    switch (type) {
    case Platform::VT_EMPTY:
        if (count != 0)
            return TDecodeResult::Invalid;
        break;
    case Platform::VT_I4:
    case Platform::VT_UI4:
        if (count != 4)
            return TDecodeResult::Invalid;
        break;
    case Platform::VT_BSTR:
        if (count % 2 != 0)
            return TDecodeResult::Invalid;
        break;
    case VT_BYTES:
        break;
    default:
        return TDecodeResult::Invalid;
    }
    if (bytes.size() - at - 6 < count)
        return TDecodeResult::Incomplete;
    const std::size_t data = at + 6;
    switch (type) {
    case Platform::VT_EMPTY:
        value = TVariant();
        break;
    case Platform::VT_I4:
        value = TVariant(static_cast<std::int32_t>(GetU32(bytes, data)));
        break;
    case Platform::VT_UI4:
        value = TVariant(GetU32(bytes, data));
        break;
    case Platform::VT_BSTR: {
        Platform::UString text(count / 2, u'\0');
        for (std::size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<char16_t>(GetU16(bytes, data + 2 * i));
        value = TVariant(std::move(text));
        break;
    }
    // Only byte arrays get here, as the first switch has turned away other types.
    default:
        value = TVariant(
            std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(data),
                                      bytes.begin() + static_cast<std::ptrdiff_t>(data + count)));
        break;
    }
    at = data + count;
    return TDecodeResult::Complete;
}

}  // namespace

int ArgumentCount(std::uint16_t slot)
{
    // DecodeRequest reads exactly this many variants, so a new slot needs its entry here. The
    // request length limit allows for two variant headers, which matches the largest count
    // returned.
    switch (slot) {
    case 7:   // CloseConnection
    case 9:   // GetVersion
    case 13:  // ReadUDPMsg
    case 18:  // ReadUDPBroadcasts
    case 25:  // ReadBlock2
    case 28:  // ReadUDPMsgV6
    case 30:  // ReadUDPBroadcastsV6
        return 0;
    case 14:  // SendBlock
    case 15:  // SendUDPMsg
    case 19:  // OpenConnection
    case 26:  // ReadBlockWait
    case 29:  // SendUDPMsgV6
        return 1;
    case 17:  // SetFilter
    case 33:  // CSCommand
        return 2;
    default:
        return -1;
    }
}

bool EncodeRequest(const TRequest& request, std::vector<std::uint8_t>& frame)
{
    std::vector<std::uint8_t> out;
    // Holds the place of the length word, filled in once the size is known. The number of
    // arguments is not compared with the slot's here; the decoder refuses a mismatch.
    PutU32(out, 0);
    PutU32(out, request.Sequence);
    PutU16(out, request.Slot);
    PutU32(out, request.Handle);
    for (const TVariant& argument : request.Arguments)
        if (!PutVariant(out, argument))
            return false;
    // The length word does not count itself: a request without arguments is 14 bytes long and
    // carries 10. Two arguments that each pass the variant limit can still exceed the limit for
    // the frame.
    const std::size_t length = out.size() - 4;
    if (length > MaxRequestLength)
        return false;
    for (int i = 0; i < 4; ++i)
        out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (8 * i));
    frame = std::move(out);
    return true;
}

bool EncodeAnswer(const TAnswer& answer, std::vector<std::uint8_t>& frame)
{
    std::vector<std::uint8_t> out;
    PutU32(out, answer.Sequence);
    PutU32(out, static_cast<std::uint32_t>(answer.Result));
    PutU32(out, static_cast<std::uint32_t>(answer.State));
    if (!PutVariant(out, answer.Value))
        return false;
    frame = std::move(out);
    return true;
}

std::size_t RequestFrameBytes(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < 4)
        return 0;
    // The clamp bounds what a caller would collect for a bad length word; DecodeRequest then
    // reports that word as invalid.
    return 4 + std::size_t{std::min(GetU32(bytes, 0), MaxRequestLength)};
}

TDecodeResult
DecodeRequest(std::span<const std::uint8_t> bytes, TRequest& request, std::size_t& used)
{
    if (bytes.size() < 4)
        return TDecodeResult::Incomplete;
    const std::uint32_t length = GetU32(bytes, 0);
    if (length < RequestHeaderBytes || length > MaxRequestLength)
        return TDecodeResult::Invalid;
    if (bytes.size() - 4 < length)
        return TDecodeResult::Incomplete;
    // Cutting the view to one frame keeps the variants from running into the bytes of a following
    // request.
    const std::span<const std::uint8_t> frame = bytes.subspan(0, 4 + std::size_t{length});
    TRequest read;
    read.Sequence = GetU32(frame, 4);
    read.Slot = GetU16(frame, 8);
    read.Handle = GetU32(frame, 10);
    const int count = ArgumentCount(read.Slot);
    if (count < 0)
        return TDecodeResult::Invalid;
    // Variants follow 4 bytes of length and 10 of header. One 32-bit integer argument takes 6 + 4
    // bytes and ends the frame at 24.
    std::size_t at = 14;
    for (int i = 0; i < count; ++i) {
        TVariant argument;
        // Within a whole frame, a variant that does not fit is a wrong one.
        if (GetVariant(frame, at, argument) != TDecodeResult::Complete)
            return TDecodeResult::Invalid;
        read.Arguments.push_back(std::move(argument));
    }
    // Leftover bytes mean the frame and the slot disagree: slot 7 with a length of 12 makes 16
    // bytes, but reading stops at 14.
    if (at != frame.size())
        return TDecodeResult::Invalid;
    request = std::move(read);
    used = frame.size();
    return TDecodeResult::Complete;
}

TDecodeResult DecodeAnswer(std::span<const std::uint8_t> bytes,
                           std::uint32_t expectedSequence,
                           TAnswer& answer,
                           std::size_t& used)
{
    if (bytes.size() < 4)
        return TDecodeResult::Incomplete;
    // The sequence is compared as soon as its four bytes are there, so a stray answer is refused
    // without waiting for the rest.
    if (GetU32(bytes, 0) != expectedSequence)
        return TDecodeResult::Invalid;
    if (bytes.size() < AnswerHeaderBytes)
        return TDecodeResult::Incomplete;
    TAnswer read;
    read.Sequence = expectedSequence;
    read.Result = static_cast<Platform::Com::HRESULT>(GetU32(bytes, 4));
    read.State = static_cast<std::int32_t>(GetU32(bytes, 8));
    std::size_t at = AnswerHeaderBytes;
    const TDecodeResult result = GetVariant(bytes, at, read.Value);
    // Incomplete is passed on here, unlike in a request, because only the variant tells where the
    // answer ends.
    if (result != TDecodeResult::Complete)
        return result;
    answer = std::move(read);
    // Bytes after the answer are no error; the caller learns from this how many belong to it. The
    // shortest answer, with an empty variant, takes 12 + 6 = 18.
    used = at;
    return TDecodeResult::Complete;
}

}  // namespace Qxmcslib_ns::CommWire

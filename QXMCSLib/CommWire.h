#pragma once

#include <Platform/Base/Variant.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Qxmcslib_ns {

/// The frames between the communication client and a server program, little-endian:
/// request {u32 length of what follows, u32 sequence, u16 slot, u32 client handle, variants},
/// answer {u32 sequence, i32 HRESULT, i32 state, one variant}; a variant is {u16 VarType,
/// u32 byte count, bytes}. Integers travel as 4 bytes, texts as UTF-16LE, byte arrays as they
/// are. Both sides share this code, so it checks everything a peer could get wrong.
namespace CommWire {

/// The most bytes one variant may carry.
constexpr std::uint32_t MaxVariantBytes = 16u * 1024 * 1024;
/// The request's fields after its length word.
constexpr std::uint32_t RequestHeaderBytes = 10;
/// The largest length word a request may carry: its header, two variant headers and at most
/// one variant's worth of data.
constexpr std::uint32_t MaxRequestLength = RequestHeaderBytes + 2 * 6 + MaxVariantBytes;
constexpr std::size_t AnswerHeaderBytes = 12;

struct TRequest
{
    std::uint32_t Sequence = 0;
    std::uint16_t Slot = 0;
    std::uint32_t Handle = 0;
    std::vector<Platform::Com::TVariant> Arguments;
};

struct TAnswer
{
    std::uint32_t Sequence = 0;
    Platform::Com::HRESULT Result = 0;
    std::int32_t State = 0;
    Platform::Com::TVariant Value;
};

enum class TDecodeResult
{
    Complete,
    /// More bytes are needed; nothing is wrong so far.
    Incomplete,
    /// The peer sent something no correct peer sends: the connection is to be closed.
    Invalid,
};

/// How many variants a request of the slot carries; -1 for a slot the server does not have.
int ArgumentCount(std::uint16_t slot);

/// False for a variant type the frames cannot carry or a variant beyond the size limit.
[[nodiscard]] bool EncodeRequest(const TRequest& request, std::vector<std::uint8_t>& frame);
[[nodiscard]] bool EncodeAnswer(const TAnswer& answer, std::vector<std::uint8_t>& frame);

/// The length of the request whose start the bytes hold, its length word included, at most
/// the largest a request may have; 0 while the length word has not all come.
std::size_t RequestFrameBytes(std::span<const std::uint8_t> bytes);

/// Reads one request from the start of the bytes; used is the length of the frame read.
/// Invalid for a length beyond the limit, an unknown slot, another number of variants than
/// the slot's, or a variant that is bad or reaches beyond the frame.
TDecodeResult
DecodeRequest(std::span<const std::uint8_t> bytes, TRequest& request, std::size_t& used);

/// Reads one answer from the start of the bytes; Invalid also when its sequence is not the
/// one expected.
TDecodeResult DecodeAnswer(std::span<const std::uint8_t> bytes,
                           std::uint32_t expectedSequence,
                           TAnswer& answer,
                           std::size_t& used);

}  // namespace CommWire

}  // namespace Qxmcslib_ns

/*
 * Turns the bytes of a body into zlib data and back, and sets the limits on how much output may
 * come from how much input. DeflateBody pushes its input through one fixed buffer into any stream.
 * InflateBody checks the stated length against InflateBound before it reads, then grows a memory
 * stream step by step as output arrives. ReadInflateBudget only computes an allowance; keeping
 * count of it is up to the caller. Both directions hold their zlib state in a TZStream, so each
 * early return releases it.
 */
#include "CompressedBody.h"

#include <Platform/Io/MemoryStream.h>
#include <Platform/Io/Stream.h>

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace Bo_ns {

namespace {

// The best case of deflate: one match yields up to 258 bytes and takes at least two bits, so one
// byte gives at most 4 * 258 = 1032.
constexpr std::uint64_t DeflateRatio = 1032;
constexpr std::uint64_t ZlibFraming = 6;  // 2 header bytes, 4 of the Adler-32 checksum
constexpr std::size_t Piece = 64 * 1024;
constexpr std::int64_t BudgetPerByte = 64;
constexpr std::int64_t BudgetBase = std::int64_t{64} << 20;
// zlib counts a call's bytes in 32 bits.
constexpr std::size_t CallLimit = std::numeric_limits<uInt>::max() / 2;

// Closes the zlib stream however the work ends.
template <int (*End)(z_streamp)>
struct TZStream
{
    z_stream Z{};
    // Set only after zlib's init has succeeded, so that the destructor does not end a stream that
    // was never set up.
    bool Open = false;
    ~TZStream()
    {
        if (Open)
            End(&Z);
    }
};
using TInflater = TZStream<inflateEnd>;
using TDeflater = TZStream<deflateEnd>;

TInflateResult Fail(Platform::TMemoryStream& target, TInflateResult result)
{
    target.Clear();
    return result;
}

}  // namespace

std::uint64_t InflateBound(std::int64_t compressedCount)
{
    if (compressedCount <= 0)
        return 0;
    // Ten compressed bytes allow 10 * 1032 + 6 = 10326 bytes.
    return DeflateRatio * static_cast<std::uint64_t>(compressedCount) + ZlibFraming;
}

std::int64_t ReadInflateBudget(std::int64_t streamSize)
{
    // The upper limit keeps the product within 64 bits: 2^48 * 64 is 2^54. A stream of 1 MiB gets
    // 64 MiB + 64 MiB = 128 MiB.
    const std::int64_t size = std::clamp<std::int64_t>(streamSize, 0, std::int64_t{1} << 48);
    return BudgetPerByte * size + BudgetBase;
}

std::int64_t DeflateBody(std::span<const std::uint8_t> bytes, Platform::TStream& target)
{
    TDeflater deflater;
    z_stream& z = deflater.Z;
    if (deflateInit(&z, 1) != Z_OK)
        return -1;
    deflater.Open = true;
    const auto out = std::make_unique<std::uint8_t[]>(Piece);
    std::size_t done = 0;
    try {
        for (;;) {
            if (z.avail_in == 0 && done < bytes.size()) {
                const std::size_t take = std::min(bytes.size() - done, CallLimit);
                // zlib reads through a pointer to non-const; it never writes the input.
                z.next_in = const_cast<Bytef*>(bytes.data() + done);
                z.avail_in = static_cast<uInt>(take);
                done += take;
            }
            // Once the last input is handed over, each further call must ask for Z_FINISH until
            // zlib reports the end. Empty input starts with it and still gives a complete zlib
            // stream.
            const int flush = done == bytes.size() ? Z_FINISH : Z_NO_FLUSH;
            z.next_out = out.get();
            z.avail_out = static_cast<uInt>(Piece);
            const int result = deflate(&z, flush);
            if (result == Z_STREAM_ERROR)
                return -1;
            const auto produced = static_cast<std::int64_t>(Piece - z.avail_out);
            // On a failure the pieces already written stay in the target.
            if (produced > 0 && target.Write(out.get(), produced) != produced)
                return -1;
            if (result == Z_STREAM_END)
                break;
        }
    } catch (const Platform::EStreamError&) {
        return -1;
    }
    return static_cast<std::int64_t>(z.total_in);
}

TInflateResult InflateBody(Platform::TStream& source,
                           std::int64_t count,
                           std::uint32_t length,
                           Platform::TMemoryStream& target)
{
    target.Clear();
    if (length > InflateBound(count))
        return TInflateResult::irBeyondBound;
    TInflater inflater;
    z_stream& z = inflater.Z;
    if (inflateInit(&z) != Z_OK)
        return TInflateResult::irNoMemory;
    inflater.Open = true;
    auto* memorySource = dynamic_cast<Platform::TMemoryStream*>(&source);
    const auto in = memorySource ? nullptr : std::make_unique<std::uint8_t[]>(Piece);
    std::int64_t inputLeft = count;
    std::uint8_t beyond = 0;  // takes output past the stated length, which fails the body
    // The first piece guesses a ratio; the target then doubles, up to the stated length.
    std::int64_t size = std::min<std::int64_t>(length, std::max<std::int64_t>(16 * count, Piece));
    try {
        // For 10,000 compressed bytes and a stated length of 1,000,000, the sizes are 160,000,
        // 320,000, 640,000 and 1,000,000.
        target.SetSize(size);
        z.next_out = target.Memory();
        z.avail_out = static_cast<uInt>(size);
        for (;;) {
            if (z.avail_in == 0 && inputLeft > 0) {
                // The bytes of a memory stream are used where they stand.
                const std::int64_t position = memorySource ? memorySource->GetPosition() : 0;
                const std::int64_t take = std::min<std::int64_t>(
                    inputLeft, memorySource ? static_cast<std::int64_t>(CallLimit) : Piece);
                std::int64_t got = 0;
                if (memorySource) {
                    got = std::min(take, memorySource->GetSize() - position);
                    z.next_in = const_cast<Bytef*>(memorySource->Memory() + position);
                    // zlib reads the memory directly, so the position is moved by hand. If the
                    // source ends before count, got is 0 or less and the body fails as corrupt.
                    memorySource->SetPosition(position + std::max<std::int64_t>(got, 0));
                } else {
                    got = source.Read(in.get(), take);
                    z.next_in = in.get();
                }
                if (got <= 0)
                    return Fail(target, TInflateResult::irCorrupt);
                inputLeft -= got;
                z.avail_in = static_cast<uInt>(got);
            }
            if (z.avail_out == 0) {
                const auto produced = static_cast<std::int64_t>(z.total_out);
                if (produced >= static_cast<std::int64_t>(length)) {
                    // At the full length zlib may still have to read the end mark and checksum.
                    // The spare byte gives it room to do so and shows any surplus output.
                    z.next_out = &beyond;
                    z.avail_out = 1;
                } else {
                    size = std::min<std::int64_t>(length, 2 * size);
                    target.SetSize(size);
                    // Growing may move the memory, so the output pointer is taken anew.
                    z.next_out = target.Memory() + produced;
                    z.avail_out = static_cast<uInt>(size - produced);
                }
            }
            const int result = inflate(&z, Z_NO_FLUSH);
            if (z.next_out == &beyond + 1)
                return Fail(target, TInflateResult::irWrongLength);
            if (result == Z_STREAM_END)
                break;
            // Z_BUF_ERROR only means that no progress was possible. It is final here because no
            // input is left to supply.
            if (result == Z_BUF_ERROR && z.avail_in == 0 && inputLeft == 0)
                return Fail(target, TInflateResult::irCorrupt);  // the data end too early
            if (result != Z_OK && result != Z_BUF_ERROR)
                return Fail(target, result == Z_MEM_ERROR ? TInflateResult::irNoMemory
                                                          : TInflateResult::irCorrupt);
        }
    } catch (const Platform::EStreamError&) {
        return Fail(target, TInflateResult::irNoMemory);
    }
    // Bytes after the end of the zlib data belong to no value: the body is not what was
    // written.
    if (z.avail_in != 0 || inputLeft != 0)
        return Fail(target, TInflateResult::irCorrupt);
    // Only too little output gets this far; too much has already failed through the spare byte.
    if (z.total_out != length)
        return Fail(target, TInflateResult::irWrongLength);
    target.SetSize(length);
    target.SetPosition(0);
    return TInflateResult::irOk;
}

}  // namespace Bo_ns

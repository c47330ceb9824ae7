#pragma once

#include "Stream.h"

#include <cstdint>
#include <span>

namespace Platform {

class TMemoryStream;

/// A read-only stream over the bytes of a memory stream it does not own: decoders read the
/// stored bytes through it without a copy. Its position is its own; the memory stream must
/// outlive it and not change size while it is read.
class TStreamAdapter : public TStream
{
public:
    explicit TStreamAdapter(const TMemoryStream& source);
    ~TStreamAdapter() override;

    std::int64_t Read(void* buffer, std::int64_t count) override;
    /// Writes nothing: the adapter never changes the bytes it shows.
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    std::int64_t GetSize() override;
    /// Throws EStreamError: the size belongs to the memory stream.
    void SetSize(std::int64_t size) override;

    /// All bytes of the memory stream.
    std::span<const std::uint8_t> Bytes() const;

private:
    const TMemoryStream& FSource;
    std::int64_t FPosition = 0;
};

}  // namespace Platform

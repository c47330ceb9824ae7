#pragma once

// The stream position and the patch of written bytes as every block asks for them: on the
// plain memory stream of nearly every walk without the stream's virtual calls.

#include <Platform/Io/MemoryStream.h>
#include <QXMData/Filters/Binary/BinaryFilter.h>

namespace Bo_ns {

inline std::int64_t TBinaryFilter::StreamPosition()
{
    Platform::TStream* stream = GetStream();
    return FMemory && FMemory == stream ? FMemory->PlainPosition() : stream->GetPosition();
}

inline bool TBinaryFilter::PatchInPlace(std::int64_t at, const void* bytes, std::size_t count)
{
    return FMemory && FMemory == GetStream() && GetResult() < frError
           && FMemory->OverwriteAt(at, bytes, count);
}

}  // namespace Bo_ns

#pragma once

#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Filters/BlockFilterVersion.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace Platform {
class TStream;
}  // namespace Platform

namespace Bo_ns {

/// The filters a block object asks for by its binary format, or for text dumps.
enum class TFilterType : std::uint8_t
{
    ftBinary,     // TBinaryFilter, binary format 0
    ftBigBinary,  // TBigBinaryFilter, binary format 1
    ftBinary32,   // TBinaryFilter32, binary format 2
    ftXML,        // TXMLFilter
};

/// Makes a filter of a type on a stream with a flag word and a version record (may be null).
using TBlockFilterFactory =
    std::function<std::unique_ptr<TBlockFilter>(TFilterType type,
                                                Platform::TStream& stream,
                                                std::uint16_t flags,
                                                const TBlockFilterVersion* version)>;

/// Installs a factory that makes filters before the built-in ones, for tests; an empty one
/// removes it. Main thread only.
void SetBlockFilterFactory(TBlockFilterFactory factory);

/// A new filter: the installed factory's, else the built-in filter of the type; null when
/// neither makes one.
std::unique_ptr<TBlockFilter> CreateBlockFilter(TFilterType type,
                                                Platform::TStream& stream,
                                                std::uint16_t flags,
                                                const TBlockFilterVersion* version);

/// The filter type of a binary format (0, 1, 2); nothing for any other value.
std::optional<TFilterType> FilterTypeOfFormat(std::uint8_t binaryFormat);

}  // namespace Bo_ns

#include "FilterFactory.h"

namespace Bo_ns {

namespace {

TBlockFilterFactory& Factory()
{
    static TBlockFilterFactory factory;
    return factory;
}

}  // namespace

void SetBlockFilterFactory(TBlockFilterFactory factory)
{
    Factory() = std::move(factory);
}

std::unique_ptr<TBlockFilter> CreateBlockFilter(TFilterType type,
                                                Platform::TStream& stream,
                                                std::uint16_t flags,
                                                const TBlockFilterVersion* version)
{
    const TBlockFilterFactory& factory = Factory();
    return factory ? factory(type, stream, flags, version) : nullptr;
}

std::optional<TFilterType> FilterTypeOfFormat(std::uint8_t binaryFormat)
{
    switch (binaryFormat) {
    case 0:
        return TFilterType::ftBinary;
    case 1:
        return TFilterType::ftBigBinary;
    case 2:
        return TFilterType::ftBinary32;
    default:
        return std::nullopt;
    }
}

}  // namespace Bo_ns

#include "FilterFactory.h"

#include <QXMData/Filters/Binary/BigBinaryFilter.h>
#include <QXMData/Filters/Binary/BinaryFilter.h>
#include <QXMData/Filters/Binary/BinaryFilter32.h>
#include <QXMData/Filters/Xml/XMLFilter.h>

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
    if (factory) {
        if (auto filter = factory(type, stream, flags, version))
            return filter;
    }
    switch (type) {
    case TFilterType::ftBinary:
        return std::make_unique<TBinaryFilter>(&stream, flags, version);
    case TFilterType::ftBigBinary:
        return std::make_unique<TBigBinaryFilter>(&stream, flags, version);
    case TFilterType::ftBinary32:
        return std::make_unique<TBinaryFilter32>(&stream, flags, version);
    case TFilterType::ftXML:
        return std::make_unique<TXMLFilter>(&stream, flags, version);
    default:
        return nullptr;
    }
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

#include "ItemIDConverter.h"

#include <Platform/Text/Format.h>

namespace Bo_ns {

std::uint32_t TItemIDConverter::SizeOfMode(std::uint8_t mode)
{
    switch (mode) {
    case icmUInt:
    case icmUInt32:
        return 4;
    case icmByte:
        return 1;
    case icmWord:
        return 2;
    default:
        return 0;
    }
}

std::uint8_t TItemIDConverter::GetMode(const TBlockFilter* /*filter*/,
                                       const IBlockObject* /*owner*/) const
{
    return FMode;
}

std::uint32_t TItemIDConverter::GetSize(const TBlockFilter* filter, const IBlockObject* owner) const
{
    return SizeOfMode(GetMode(filter, owner));
}

std::uint32_t TItemIDConverter::ConvertID(const TBlockFilter* /*filter*/,
                                          const IBlockObject* /*owner*/,
                                          const std::uint32_t* value) const
{
    return value ? *value : 0;
}

Platform::UString TItemIDConverter::GetText(std::int32_t aspect) const
{
    switch (aspect) {
    case 0:
    case 1:
        return Platform::Format(u"%u", SizeOfMode(FMode));
    case 2:
        return u"No modification";
    case 3:
        return u"No transformation";
    default:
        return {};
    }
}

}  // namespace Bo_ns

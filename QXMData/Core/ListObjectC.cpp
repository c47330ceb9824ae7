#include "ListObjectC.h"

namespace Bo_ns {

const TQXMClassID ClassID_TListObjectC{
    0xB543A71C, 0x54A8, 0x490F, {0x87, 0x91, 0xE7, 0x68, 0xC0, 0xB0, 0x42, 0x6B}};

TListObjectC::TListObjectC()
    : IQXMClass(&ClassID_TListObjectC)
{}

TListObjectC::TListObjectC(Platform::UStringView caption)
    : TListObject(caption)
    , IQXMClass(&ClassID_TListObjectC)
{}

TListObjectC::TListObjectC(std::int32_t id, Platform::UStringView caption, std::int32_t data)
    : TListObject(id, caption, data)
    , IQXMClass(&ClassID_TListObjectC)
{}

TListObjectC::TListObjectC(const TListObject& element)
    : TListObject(element)
    , IQXMClass(&ClassID_TListObjectC)
{}

TListObjectC::TListObjectC(const TListObjectC& other)
    : TListObject(other)
    , IQXMClass(&ClassID_TListObjectC)
{}

TListObjectC& TListObjectC::operator=(const TListObjectC& other)
{
    TListObject::operator=(other);
    return *this;
}

TListObjectC::~TListObjectC() = default;

}  // namespace Bo_ns

#include "BlockStream.h"

#include <QXMData/Filters/BlockFilter.h>

namespace Bo_ns {

const TQXMClassID ClassID_TBlockStream{
    0xF8C51269, 0x02CF, 0x4A9D, {0xBB, 0x87, 0x06, 0xA0, 0xBD, 0xC1, 0x4B, 0x02}};

TQXMMemoryStream::TQXMMemoryStream(std::int32_t growthStep, IQXMMemoryStreamCB* callback)
    : FGrowthStep(growthStep > 0 ? growthStep : 1)
    , FCallback(callback)
{}

std::int64_t TQXMMemoryStream::NewCapacity(std::int64_t wanted)
{
    std::int64_t capacity = wanted;
    if (wanted > 0 && wanted != GetSize())
        capacity = (wanted + FGrowthStep - 1) & ~static_cast<std::int64_t>(FGrowthStep - 1);
    return capacity;
}

void TQXMMemoryStream::Reallocated(std::int64_t newCapacity, std::int64_t oldCapacity)
{
    // The first allocation moves nothing, so only later ones are news.
    if (FCallback && oldCapacity != 0)
        FCallback->OnRealloc(static_cast<std::int32_t>(newCapacity),
                             static_cast<std::int32_t>(oldCapacity));
}

namespace {

std::uint8_t WithParentOptions(IBlockObject* parent, std::uint8_t options)
{
    return static_cast<std::uint8_t>(options | (parent ? parent->GetOptions() : 0));
}

}  // namespace

TBlockStream::TBlockStream(IBlockObject* parent, std::uint32_t id, std::uint8_t options)
    : IQXMClass(&ClassID_TBlockStream)
    , TBlockObject(parent, id, false, WithParentOptions(parent, options))
    , FStream(std::make_unique<TQXMMemoryStream>(256, dynamic_cast<IQXMMemoryStreamCB*>(parent)))
{
    MarkBigBlock();
}

TBlockStream::~TBlockStream() = default;

void TBlockStream::DoIOObject(TBlockFilter*& filter)
{
    if (filter->GetIOState() == ioWrite)
        FStream->SetPosition(0);
    else
        FStream->Clear();
    (void)filter->DoIO(u"*Stream", *FStream);
}

void TBlockStream::ClearWithoutNotify()
{
    FStream->Clear();
}

}  // namespace Bo_ns

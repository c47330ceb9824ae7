#include "BCLogic.h"

#include <QXMCSLib/RecordFields.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>

#include <algorithm>

namespace Qxmcslib_ns {

namespace {

constexpr std::size_t LogicDIDOffset = 4;
constexpr std::size_t LogicStatesOffset = 5;
// Without an address base the states begin at address 4.
constexpr std::uint32_t DefaultFirstAddress = 4;

}  // namespace

TBCLogic::TBCLogic(Bo_ns::IBlockObject* parent, std::uint32_t addressBase)
    : TBlockObject(parent, 0, false, 0)
    , FStates(this, 0, u"BVVector", 0)
    , FAddressBase(addressBase)
{
    ClearValues();
}

TBCLogic::~TBCLogic() = default;

void TBCLogic::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    const Bo_ns::TBlockIOScope values(*this, filter, Bo_ns::ValuesElemName, 1, 0);
    (void)filter->DoIO(u"PID", FPID);
    (void)filter->DoIO(u"DID", FDID);
    if (filter->GetIOState() == Bo_ns::ioWrite) {
        FLen = static_cast<std::uint8_t>(std::min<std::size_t>(FStates.Size(), MaxStateBytes));
        (void)filter->DoIO(u"Len", FLen);
        for (std::uint32_t i = 0; i < FLen; ++i)
            (void)filter->DoIO(u"Data", FStates[i]);
        return;
    }
    (void)filter->DoIO(u"Len", FLen);
    FStates.Resize(FLen, 0);
    for (std::uint32_t i = 0; i < FLen; ++i)
        (void)filter->DoIO(u"Data", FStates[i]);
}

void TBCLogic::FillFromRaw(const std::uint8_t* bytes, std::size_t size)
{
    ClearValues();
    FStates.Resize(0, 0);
    if (!bytes)
        return;
    (void)ReadBigEndian32(bytes, size, 0, FPID);
    if (LogicDIDOffset < size)
        FDID = bytes[LogicDIDOffset];
    if (size <= LogicStatesOffset)
        return;
    const std::size_t count = std::min(size - LogicStatesOffset, MaxStateBytes);
    FStates.Resize(static_cast<std::uint32_t>(count), 0);
    for (std::size_t i = 0; i < count; ++i)
        FStates[static_cast<std::uint32_t>(i)] = bytes[LogicStatesOffset + i];
    FLen = static_cast<std::uint8_t>(count);
}

bool TBCLogic::GetLogicState(std::uint32_t address, bool& state) const
{
    if ((address >> 24) != FDID)
        return false;
    const std::uint32_t first = FAddressBase != 0 ? FAddressBase : DefaultFirstAddress;
    // Unsigned on purpose: an address below the first gives a huge index, outside the states.
    const std::uint32_t index = (address & 0xFFFF) - first;
    if (index / 8 >= FStates.Size())
        return false;
    state = ((FStates[index / 8] >> (index % 8)) & 1) != 0;
    return true;
}

}  // namespace Qxmcslib_ns

/*
 * Builds records that say where a property's value lives, and reads or writes the raw storage they
 * point to. Constructors given a pointer or a child id pack it into the one integer Location and
 * set the Kind that tells how to read it back. Bit-field constructors also compute a mask, which
 * AcceptsValue later consults. The load and store methods move whole members or words, so masking
 * and shifting are left to their callers.
 */
#include "StorageDescriptor.h"

#include <QXMData/Properties/PropertyData.h>

namespace Bo_ns {

using namespace Platform;

std::uint32_t tstor::MaskOf(std::uint16_t memberBits, std::int16_t shift, std::uint16_t width)
{
    if (shift < 0 || shift > 31)
        return 0;
    // Kinds 2 and 3 take all ones above 7 and 15 bits, kind 4 from 32 bits on.
    const bool allOnes = memberBits == 32 ? width >= 32 : width > memberBits - 1;
    // Width 3 at shift 2 gives (1 << 3) - 1 = 7, then 0x1C after the shift. Width 32 must take the
    // all-ones branch, since shifting a 32-bit 1 by 32 is undefined.
    const std::uint32_t ones = allOnes ? 0xFFFFFFFFu : (1u << width) - 1;
    return ones << shift;
}

TQXMPropertyData tstor::LoadWord(std::uint16_t typeCode) const
{
    TQXMPropertyData value;
    value.SetPayloadBits(*static_cast<const std::uint64_t*>(GetAddress()));
    value.SetVarType(typeCode);
    return value;
}

void tstor::StoreWord(const TQXMPropertyData& value) const
{
    *static_cast<std::uint64_t*>(GetAddress()) = value.GetPayloadBits();
}

tstor::tstor(std::uint8_t kind)
    : Kind(kind)
{}

tstor::tstor(std::uint8_t* member, std::int16_t shift, std::uint16_t width)
    : Location(reinterpret_cast<std::uintptr_t>(member))
    , Mask(MaskOf(8, shift, width))
    , Shift(shift)
    , Width(width)
    , Kind(tskBits8)
{}

tstor::tstor(std::uint16_t* member, std::int16_t shift, std::uint16_t width)
    : Location(reinterpret_cast<std::uintptr_t>(member))
    , Mask(MaskOf(16, shift, width))
    , Shift(shift)
    , Width(width)
    , Kind(tskBits16)
{}

tstor::tstor(std::uint32_t* member, std::int16_t shift, std::uint16_t width)
    : Location(reinterpret_cast<std::uintptr_t>(member))
    , Mask(MaskOf(32, shift, width))
    , Shift(shift)
    , Width(width)
    , Kind(tskBits32)
{}

tstor::tstor(IQXMClass* object)
    : Location(reinterpret_cast<std::uintptr_t>(object))
    , Kind(tskObject)
{}

tstor::tstor(std::uint64_t* word)
    : Location(reinterpret_cast<std::uintptr_t>(word))
    , Kind(tskValueWord)
{}

tstor tstor::Text(TFieldText* slot)
{
    tstor storage(tskValueText);
    storage.Location = reinterpret_cast<std::uintptr_t>(slot);
    return storage;
}

tstor::tstor(std::uint32_t childID,
             std::uint16_t elementIndex,
             std::int16_t shift,
             std::uint16_t width)
    : Location(childID)
    , ElementIndex(elementIndex)
    , Mask(MaskOf(32, shift, width))
    , Shift(shift)
    , Width(width)
    , Kind(tskChildVector)
{}

bool tstor::AcceptsValue(const TQXMPropertyData& value) const
{
    switch (value.GetVarType()) {
    case VT_R4:
        return Width == 0;
    case VT_R8:
        return Width <= 1;
    case VT_I2:
    case VT_I4:
    case VT_BOOL:
    case VT_I1:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
        break;
    default:
        return true;
    }
    int bits = 0;
    switch (Kind) {
    case tskBits8:
        bits = 8;
        break;
    case tskBits16:
        bits = 16;
        break;
    case tskBits32:
        bits = 32;
        break;
    default:
        return true;
    }
    // In an 8-bit member, shift 6 with width 2 ends at bit 8 and passes, while width 3 gives 9 and
    // is refused. The mask test also refuses width 0 and the shifts MaskOf rejects, such as -1
    // with width 4, whose sum alone would pass.
    return Shift + Width <= bits && Mask != 0;
}

std::uint32_t tstor::LoadMember() const
{
    switch (Kind) {
    case tskBits8:
        return *static_cast<const std::uint8_t*>(GetAddress());
    case tskBits16:
        return *static_cast<const std::uint16_t*>(GetAddress());
    default:
        return *static_cast<const std::uint32_t*>(GetAddress());
    }
}

// Overwrites the whole member, so a caller that changes one field must first merge it into the
// bits from LoadMember, or the neighbouring fields are lost. Bits above the member's width are cut
// off.
void tstor::StoreMember(std::uint32_t value) const
{
    switch (Kind) {
    case tskBits8:
        *static_cast<std::uint8_t*>(GetAddress()) = static_cast<std::uint8_t>(value);
        break;
    case tskBits16:
        *static_cast<std::uint16_t*>(GetAddress()) = static_cast<std::uint16_t>(value);
        break;
    default:
        *static_cast<std::uint32_t*>(GetAddress()) = value;
        break;
    }
}

}  // namespace Bo_ns

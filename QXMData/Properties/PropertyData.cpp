/*
 * Implements a tagged value: FType says how the 8 payload bytes are read, and together with
 * pdfOwned it decides whether they must be freed. Constructors and assignments store through
 * SetPayload, SetText or AssignNumber, and readers go back through Payload or Read. Whatever
 * replaces an owning value has to run Clear first, while the old type and flags still describe the
 * payload. Unused payload bytes are kept at zero, because equality compares all eight.
 */
#include "PropertyData.h"

#include <Platform/Text/Format.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Values/BlockValue.h>
#include <QXMData/Values/HexNum.h>
#include <QXMData/Values/VarString2.h>

#include <bit>
#include <cstring>
#include <optional>
#include <type_traits>

namespace Bo_ns {

using namespace Platform;

namespace {

// Indexed directly by type code, so the position is the meaning: entry 19 is VT_UI4. The unused
// code 15 needs its placeholder to keep later names in place.
constexpr UStringView VarTypeNames[32] = {
    u"VT_EMPTY",   u"VT_NULL",    u"VT_I2",      u"VT_I4",        u"VT_R4",     u"VT_R8",
    u"VT_CY",      u"VT_DATE",    u"VT_BSTR",    u"VT_DISPATCH",  u"VT_ERROR",  u"VT_BOOL",
    u"VT_VARIANT", u"VT_UNKNOWN", u"VT_DECIMAL", u"!!NOT USED!!", u"VT_I1",     u"VT_UI1",
    u"VT_UI2",     u"VT_UI4",     u"VT_I8",      u"VT_UI8",       u"VT_INT",    u"VT_UINT",
    u"VT_VOID",    u"VT_HRESULT", u"VT_PTR",     u"VT_SAFEARRAY", u"VT_CARRAY", u"VT_USERDEFINED",
    u"VT_LPSTR",   u"VT_LPWSTR",
};

// Pairs a code with its name for codes from 32 up, which are too sparse for an indexed table.
struct TVarTypeName
{
    VARTYPE Type;
    UStringView Name;
};

// Searched in this order, so a code listed twice keeps its first name.
constexpr TVarTypeName FurtherVarTypeNames[] = {
    {36, u"VT_RECORD"},
    {37, u"VT_INT_PTR"},
    {38, u"VT_UINT_PTR"},
    {64, u"VT_FILETIME"},
    {65, u"VT_BLOB"},
    {66, u"VT_STREAM"},
    {67, u"VT_STORAGE"},
    {68, u"VT_STREAMED_OBJECT"},
    {69, u"VT_STORED_OBJECT"},
    {70, u"VT_BLOB_OBJECT"},
    {71, u"VT_CF"},
    {72, u"VT_CLSID"},
    {73, u"VT_VERSIONED_STREAM"},
    {4095, u"VT_BSTR_BLOB"},
    {4096, u"VT_VECTOR"},
    {8192, u"VT_ARRAY"},
    {16384, u"VT_BYREF"},
    {32768, u"VT_RESERVED"},
    {65535, u"VT_ILLEGAL"},
    {4095, u"VT_ILLEGALMASKED"},
    {4095, u"VT_TYPEMASK"},
};

}  // namespace

// Block values compare their values, edit objects whether they stand for the same thing;
// objects of other kinds count as equal.
static bool ObjectsEqual(const IQXMClass* a, const IQXMClass* b)
{
    const auto* valueA = dynamic_cast<const IBlockValue*>(a);
    const auto* valueB = dynamic_cast<const IBlockValue*>(b);
    // Tested before the edit-object case, so an object that is both kinds is compared by its
    // value.
    if (valueA && valueB)
        return valueA->IsEqual(*valueB);
    const auto* editA = dynamic_cast<const IQXMEditObject*>(a);
    const auto* editB = dynamic_cast<const IQXMEditObject*>(b);
    if (editA && editB)
        return editA->IsSame(editB);
    return true;
}

// The number a referenced value stands for: the number values by their width, a string
// value its text evaluated as an expression; nothing for other objects.
static std::optional<std::uint32_t> ObjectNumber(IQXMClass* object)
{
    if (const auto* number = dynamic_cast<const THexNum<std::uint32_t>*>(object))
        return number->GetValue();
    if (const auto* number = dynamic_cast<const THexNum<std::uint16_t>*>(object))
        return number->GetValue();
    if (const auto* number = dynamic_cast<const THexNum<std::uint8_t>*>(object))
        return number->GetValue();
    if (auto* string = dynamic_cast<TBVarString2*>(object))
        return static_cast<std::uint32_t>(string->AsNumber());
    // A null object also ends here, since every cast of it gives null. Read then falls back to the
    // payload bytes.
    return std::nullopt;
}

UStringView VarTypeName(VARTYPE type)
{
    if (type < 32)
        return VarTypeNames[type];
    // The whole code must match: 4095 is listed three times and answers VT_BSTR_BLOB, while 8195,
    // VT_ARRAY combined with VT_I4, is not taken apart and is reported as unknown.
    for (const TVarTypeName& entry : FurtherVarTypeNames) {
        if (entry.Type == type)
            return entry.Name;
    }
    return u"Unknown Datatype";
}

// Writes only sizeof(T) bytes and neither frees the old payload nor zeroes the rest nor touches
// the flags. Callers therefore start from a new or cleared value, or overwrite a payload of the
// same width that they do not own.
template <class T>
void TQXMPropertyData::SetPayload(VARTYPE type, T value)
{
    static_assert(sizeof(T) <= sizeof(FPayload));
    FType = type;
    std::memcpy(FPayload, &value, sizeof(T));
}

// Copies bytes instead of casting the address: FPayload is only guaranteed 4-byte alignment, which
// may be too little for a double or a 64-bit pointer.
template <class T>
T TQXMPropertyData::Payload() const
{
    static_assert(sizeof(T) <= sizeof(FPayload));
    T value;
    std::memcpy(&value, FPayload, sizeof(T));
    return value;
}

TQXMPropertyData::TQXMPropertyData(bool value)
{
    // Stored 16 bits wide as 1, not as the -1 that automation uses for true.
    SetPayload<std::uint16_t>(VT_BOOL, value ? 1 : 0);
}

TQXMPropertyData::TQXMPropertyData(char value)
{
    SetPayload(VT_I1, value);
}

TQXMPropertyData::TQXMPropertyData(unsigned char value)
{
    SetPayload(VT_UI1, value);
}

TQXMPropertyData::TQXMPropertyData(short value)
{
    SetPayload(VT_I2, value);
}

TQXMPropertyData::TQXMPropertyData(unsigned short value)
{
    SetPayload(VT_UI2, value);
}

TQXMPropertyData::TQXMPropertyData(int value)
{
    SetPayload(VT_I4, value);
}

TQXMPropertyData::TQXMPropertyData(unsigned int value)
{
    SetPayload(VT_UI4, value);
}

TQXMPropertyData::TQXMPropertyData(float value)
{
    SetPayload(VT_R4, value);
}

TQXMPropertyData::TQXMPropertyData(double value)
{
    SetPayload(VT_R8, value);
}

TQXMPropertyData::TQXMPropertyData(IQXMClass* object)
{
    SetPayload(VT_USERDEFINED, object);
}

TQXMPropertyData::TQXMPropertyData(const void* pointer)
{
    SetPayload(VT_PTR, pointer);
}

TQXMPropertyData::TQXMPropertyData(const UString& text)
{
    SetText(text);
}

TQXMPropertyData::TQXMPropertyData(const char16_t* text)
{
    // A null pointer becomes an owned empty text, so the type is VT_LPWSTR and not VT_EMPTY.
    SetText(text ? UStringView(text) : UStringView());
}

TQXMPropertyData::TQXMPropertyData(const TQXMPropertyData& other)
{
    // The members already have their defaults here, so the Clear inside CopyFrom finds nothing to
    // free.
    CopyFrom(other, false);
}

TQXMPropertyData::TQXMPropertyData(TQXMPropertyData&& other) noexcept
    : FType(other.FType)
    , FFlags(other.FFlags)
{
    std::memcpy(FPayload, other.FPayload, sizeof(FPayload));
    // The source must forget its payload, or both destructors would free the same text or object.
    other.FType = VT_EMPTY;
    other.FFlags = 0;
    std::memset(other.FPayload, 0, sizeof(other.FPayload));
}

TQXMPropertyData::~TQXMPropertyData()
{
    Clear();
}

TQXMPropertyData& TQXMPropertyData::operator=(const TQXMPropertyData& other)
{
    // Unlike Assign, this makes no strictness check: type and flags are both taken from the
    // source, and only pdfOwned is dropped for an object.
    CopyFrom(other, false);
    return *this;
}

TQXMPropertyData& TQXMPropertyData::operator=(TQXMPropertyData&& other) noexcept
{
    // Clear would otherwise destroy the very payload that is about to be taken over.
    if (this == &other)
        return *this;
    Clear();
    FType = other.FType;
    FFlags = other.FFlags;
    std::memcpy(FPayload, other.FPayload, sizeof(FPayload));
    other.FType = VT_EMPTY;
    other.FFlags = 0;
    std::memset(other.FPayload, 0, sizeof(other.FPayload));
    return *this;
}

// Does not free an earlier payload, so callers clear first. The length is not stored; readers stop
// at the first zero unit, and a text with an embedded zero reads back only up to it.
void TQXMPropertyData::SetText(UStringView text, VARTYPE type)
{
    // A zero-filled buffer of length + 1 units that the value owns.
    auto* copy = new char16_t[text.size() + 1]();
    text.copy(copy, text.size());
    SetPayload<const char16_t*>(type, copy);
}

// Runs before Clear in each typed assignment, so a refusal leaves the value intact. Types must
// match exactly: a strict VT_I4 refuses an unsigned int, which comes as VT_UI4. An empty value
// accepts any type.
void TQXMPropertyData::CheckAssignable(VARTYPE type) const
{
    if (FType == VT_EMPTY || (FFlags & pdfStrict) == 0 || FType == type)
        return;
    throw EQXMPropDataTypeErr(
        Format(u"operator TQXMPropertyData::= - invalid sourcetype(%s), expected(%s)",
               VarTypeName(type), VarTypeName(FType)));
}

void TQXMPropertyData::Assign(UStringView text)
{
    CheckAssignable(VT_LPWSTR);
    // The text may be this value's own.
    const UString copy(text);
    Clear();
    SetText(copy);
}

void TQXMPropertyData::AssignBSTR(UStringView text)
{
    CheckAssignable(VT_BSTR);
    const UString copy(text);
    Clear();
    SetText(copy, VT_BSTR);
}

void TQXMPropertyData::Assign(const char16_t* text)
{
    Assign(text ? UStringView(text) : UStringView());
}

// A number's bytes are the low bytes of its payload, which a 64-bit copy of the zero-extended
// number gives only on a little-endian machine.
static_assert(std::endian::native == std::endian::little);

// Reached from AssignNumber when the old value owns something or is strict: the check throws for a
// strict mismatch, and otherwise Clear frees what was owned.
void TQXMPropertyData::AssignNumberSlowly(VARTYPE type, std::uint32_t bits)
{
    CheckAssignable(type);
    Clear();
    FType = type;
    // Widening fills the upper half with zeros. An int of -7 arrives as 0xFFFFFFF9 and is stored
    // as F9 FF FF FF 00 00 00 00, the same bytes the constructor leaves, so the two compare equal.
    const std::uint64_t payload = bits;
    std::memcpy(FPayload, &payload, sizeof(FPayload));
}

// The new reference is not owned. The object must not be one this value already owns, because
// Clear deletes that before the pointer is stored.
void TQXMPropertyData::Assign(IQXMClass* object)
{
    CheckAssignable(VT_USERDEFINED);
    Clear();
    SetPayload(VT_USERDEFINED, object);
}

void TQXMPropertyData::CopyFrom(const TQXMPropertyData& source, bool clone)
{
    // Clearing first would wipe the source as well.
    if (this == &source)
        return;
    Clear();
    FType = source.FType;
    FFlags = source.FFlags;
    std::memcpy(FPayload, source.FPayload, sizeof(FPayload));
    // The bytes copied above are the source's own pointer; SetText replaces it with a private
    // buffer of the same text type.
    if (HoldsText()) {
        const char16_t* text = source.AsWideText();
        SetText(text ? UStringView(text) : UStringView(), FType);
        return;
    }
    if (FType != VT_USERDEFINED)
        return;
    IQXMClass* object = source.AsObject();
    if (!clone) {
        // The source may own the object; a second owner would delete it twice. The sharing value
        // relies on the object outliving it.
        FFlags &= static_cast<std::uint16_t>(~pdfOwned);
        return;
    }
    // Release hands the clone over to this value. The copy equals the source pointer only when
    // both are null, so a null reference is not marked as owned.
    IQXMClass* copy = object ? object->Clone().release() : nullptr;
    SetPayload(VT_USERDEFINED, copy);
    // An object that cannot clone leaves an empty reference, marked owned like any clone.
    SetFlags(pdfOwned, copy != object);
}

// Type and flags are reset last because they decide what gets freed. Afterwards the value is
// VT_EMPTY, so a second call does nothing harmful.
void TQXMPropertyData::Clear()
{
    if (HoldsText())
        delete[] Payload<const char16_t*>();
    else if (FType == VT_USERDEFINED && (FFlags & pdfOwned) != 0)
        delete Payload<IQXMClass*>();
    FType = VT_EMPTY;
    FFlags = 0;
    std::memset(FPayload, 0, sizeof(FPayload));
}

// Meant for moving between types that own nothing: a VT_I4 of 65 turned into VT_UI1 still reads
// 65, and the flags stay. Turning number bytes into a text type would make Clear free them as a
// pointer.
void TQXMPropertyData::SetVarType(VARTYPE type)
{
    if (HoldsText() || (FType == VT_USERDEFINED && (FFlags & pdfOwned) != 0))
        Clear();
    FType = type;
}

std::uint64_t TQXMPropertyData::GetPayloadBits() const
{
    return Payload<std::uint64_t>();
}

// Replacing an owned payload also resets the type to VT_EMPTY, so the caller then has to set a
// type with SetVarType.
void TQXMPropertyData::SetPayloadBits(std::uint64_t bits)
{
    if (HoldsText() || (FType == VT_USERDEFINED && (FFlags & pdfOwned) != 0))
        Clear();
    std::memcpy(FPayload, &bits, sizeof(FPayload));
}

void TQXMPropertyData::SetFlags(std::uint16_t mask, bool on)
{
    if (on)
        FFlags |= mask;
    else
        FFlags &= static_cast<std::uint16_t>(~mask);
}

template <class T>
T TQXMPropertyData::Read() const
{
    // A referenced number is cut to the requested width: a 16-bit value of 0x1234 read through
    // AsUChar gives 0x34.
    if (FType == VT_USERDEFINED) {
        if (const std::optional<std::uint32_t> number = ObjectNumber(AsObject()))
            return static_cast<T>(*number);
    }
    // A signed number narrower than a signed T keeps its sign: a stream read fills only the
    // bytes of the value's type, so its first bytes at T's width would make -7 of a byte 249.
    // An unsigned read stays the bits, which the writers of bit fields rely on.
    if constexpr (std::is_signed_v<T> && sizeof(T) > sizeof(std::int8_t)) {
        if (FType == Platform::VT_I1)
            return static_cast<T>(Payload<std::int8_t>());
    }
    // A VT_I2 of -2 holds the bytes FE FF 00 00: AsInt widens it to -2, while AsUInt takes the
    // bits and gives 65534.
    if constexpr (std::is_signed_v<T> && sizeof(T) > sizeof(std::int16_t)) {
        if (FType == Platform::VT_I2)
            return static_cast<T>(Payload<std::int16_t>());
    }
    return Payload<T>();
}

char TQXMPropertyData::AsChar() const
{
    return Read<char>();
}

unsigned char TQXMPropertyData::AsUChar() const
{
    return Read<unsigned char>();
}

short TQXMPropertyData::AsShort() const
{
    return Read<short>();
}

unsigned short TQXMPropertyData::AsUShort() const
{
    return Read<unsigned short>();
}

int TQXMPropertyData::AsInt() const
{
    return Read<int>();
}

unsigned int TQXMPropertyData::AsUInt() const
{
    return Read<unsigned int>();
}

bool TQXMPropertyData::AsBool() const
{
    // Tests 16 bits, the width at which VT_BOOL is stored, so both 1 and -1 count as true.
    return AsUShort() != 0;
}

double TQXMPropertyData::AsDouble() const
{
    // Bypasses Read, so neither a float nor a referenced number is converted; the payload has to
    // be a VT_R8.
    return Payload<double>();
}

IQXMClass* TQXMPropertyData::AsObject() const
{
    return FType == VT_USERDEFINED ? Payload<IQXMClass*>() : nullptr;
}

const void* TQXMPropertyData::AsPointer() const
{
    // The type check keeps a number from being taken for an address; tpres calls the pointers it
    // gets here as functions.
    return FType == VT_PTR ? Payload<const void*>() : nullptr;
}

// A held text is returned as a pointer into this value's own buffer, which ends with the next
// assignment, Clear or destruction.
const char16_t* TQXMPropertyData::AsWideText() const
{
    if (HoldsText())
        return Payload<const char16_t*>();
    if (const auto* string = dynamic_cast<const TBVarString2*>(AsObject()))
        return string->GetWideChars();
    return nullptr;
}

UString TQXMPropertyData::ToString() const
{
    if (HoldsText())
        return UString(Payload<const char16_t*>());
    // No masking happens here: a password value answers with its digest, and tpres::FormatByType
    // is what replaces it with the mask.
    if (auto* value = dynamic_cast<IBlockValue*>(AsObject()))
        return value->GetAsText(false);
    return UString();
}

bool operator==(const TQXMPropertyData& a, const TQXMPropertyData& b)
{
    // Types are never converted for the comparison, so a VT_I4 of 5 differs from a VT_UI4 of 5.
    // Flags play no part.
    if (a.FType != b.FType)
        return false;
    if (a.HoldsText())
        return UStringView(a.AsWideText()) == UStringView(b.AsWideText());
    if (a.FType == VT_USERDEFINED)
        return ObjectsEqual(a.AsObject(), b.AsObject());
    // Compares bits and not numbers, so 0.0 and -0.0 differ, while two NaNs with the same bits are
    // equal.
    return std::memcmp(a.FPayload, b.FPayload, sizeof(a.FPayload)) == 0;
}

}  // namespace Bo_ns

#pragma once

#include <Platform/Base/Exception.h>
#include <Platform/Base/VarType.h>
#include <Platform/Text/UString.h>

#include <cstdint>
#include <cstring>

namespace Bo_ns {

class IQXMClass;

/// A typed assignment that a strict value refused.
class EQXMPropDataTypeErr : public Platform::Exception
{
public:
    using Platform::Exception::Exception;
};

// Flag bits of a property value.
constexpr std::uint16_t pdfStrict = 0x0001;        // the next typed assignment must keep the type
constexpr std::uint16_t pdfOwned = 0x0080;         // an object reference owns its object
constexpr std::uint16_t pdfClonable = 0x0100;      // the property's own value object can clone
constexpr std::uint16_t pdfQuiet = 0x4000;         // setting the value fires no change events
constexpr std::uint16_t pdfInitialising = 0x8000;  // the property is being built

/// The name of a value type code, for messages and dumps.
Platform::UStringView VarTypeName(Platform::VARTYPE type);

/// One typed property value in the shape of an automation value: a type code, a flags word
/// and an 8-byte payload. A constructor writes only the bytes of its type; the rest stays 0.
/// Texts are owned copies; object references own their object only with pdfOwned.
class TQXMPropertyData
{
public:
    TQXMPropertyData() = default;
    TQXMPropertyData(bool value);
    TQXMPropertyData(char value);
    TQXMPropertyData(unsigned char value);
    TQXMPropertyData(short value);
    TQXMPropertyData(unsigned short value);
    TQXMPropertyData(int value);
    TQXMPropertyData(unsigned int value);
    TQXMPropertyData(float value);
    TQXMPropertyData(double value);
    /// An object reference (VT_USERDEFINED); the object is not owned.
    TQXMPropertyData(IQXMClass* object);
    /// An untyped pointer (VT_PTR).
    TQXMPropertyData(const void* pointer);
    TQXMPropertyData(const Platform::UString& text);
    TQXMPropertyData(const char16_t* text);
    /// Shares an object reference without owning it.
    TQXMPropertyData(const TQXMPropertyData& other);
    /// Takes everything over, ownership included; other is left empty.
    TQXMPropertyData(TQXMPropertyData&& other) noexcept;
    ~TQXMPropertyData();

    TQXMPropertyData& operator=(const TQXMPropertyData& other);
    TQXMPropertyData& operator=(TQXMPropertyData&& other) noexcept;

    // Typed assignments clear the value first, so its flags are 0 afterwards. A strict value
    // that holds another type refuses with EQXMPropDataTypeErr and stays as it was.
    void Assign(Platform::UStringView text);
    // Without these a text literal would pick the bool overload.
    void Assign(const char16_t* text);
    void Assign(const Platform::UString& text) { Assign(Platform::UStringView(text)); }
    /// A VT_BSTR text, owned like a VT_LPWSTR one: the text an expression hands to a
    /// function.
    void AssignBSTR(Platform::UStringView text);
    // The numbers take an inline path when nothing is owned and nothing is refused: property
    // reads assign a number on every call.
    void Assign(bool value)
    {
        AssignNumber(Platform::VT_BOOL, static_cast<std::uint16_t>(value ? 1 : 0));
    }
    void Assign(unsigned char value) { AssignNumber(Platform::VT_UI1, value); }
    void Assign(char value) { AssignNumber(Platform::VT_I1, static_cast<unsigned char>(value)); }
    void Assign(short value) { AssignNumber(Platform::VT_I2, static_cast<std::uint16_t>(value)); }
    void Assign(unsigned short value) { AssignNumber(Platform::VT_UI2, value); }
    void Assign(int value) { AssignNumber(Platform::VT_I4, static_cast<std::uint32_t>(value)); }
    void Assign(unsigned int value) { AssignNumber(Platform::VT_UI4, value); }
    void Assign(IQXMClass* object);
    /// A typed assignment of a number whose bytes are the low bytes of bits.
    void AssignNumber(Platform::VARTYPE type, std::uint32_t bits)
    {
        // A value that holds this number type already, or nothing, owns nothing and refuses
        // nothing: repeated reads into one value ask a single question.
        if (FType != type && FType != Platform::VT_EMPTY) {
            const bool owns =
                HoldsText() || (FType == Platform::VT_USERDEFINED && (FFlags & pdfOwned) != 0);
            const bool refused = (FFlags & pdfStrict) != 0;
            if (owns || refused) {
                AssignNumberSlowly(type, bits);
                return;
            }
        }
        FType = type;
        FFlags = 0;
        const std::uint64_t payload = bits;
        std::memcpy(FPayload, &payload, sizeof(FPayload));
    }

    /// Copies type, payload and flags. With clone, an object reference becomes an owned clone
    /// (an object that cannot clone leaves an empty reference); without, it is shared.
    void CopyFrom(const TQXMPropertyData& source, bool clone);
    /// Frees an owned text or object and zeroes everything, flags included.
    void Clear();

    Platform::VARTYPE GetVarType() const { return FType; }
    /// Gives the value another type code and keeps its payload; a text or an owned object is
    /// freed first, since the payload would no longer say what owns it.
    void SetVarType(Platform::VARTYPE type);
    /// The 8 payload bytes as one number, and their replacement; for numeric values, whose
    /// payload owns nothing.
    std::uint64_t GetPayloadBits() const;
    void SetPayloadBits(std::uint64_t bits);
    /// The payload's first byte, where a number's low bytes lie: the member that bit-field
    /// properties on this value read and write.
    void* GetPayloadAddress() { return FPayload; }
    std::uint16_t GetFlags() const { return FFlags; }
    void SetFlags(std::uint16_t mask, bool on);

    // Readers by width take the payload's first bytes, with no conversion between types, except
    // that a signed 8- or 16-bit value read as a wider signed number keeps its sign; a
    // referenced number or string value answers its number.
    char AsChar() const;
    unsigned char AsUChar() const;
    short AsShort() const;
    unsigned short AsUShort() const;
    int AsInt() const;
    unsigned int AsUInt() const;
    bool AsBool() const;
    double AsDouble() const;
    /// The referenced object of VT_USERDEFINED, else null.
    IQXMClass* AsObject() const;
    /// The pointer of VT_PTR, else null.
    const void* AsPointer() const;
    /// The text of VT_LPWSTR or VT_BSTR or of a referenced TBVarString2, else null.
    const char16_t* AsWideText() const;
    /// The text of VT_LPWSTR or VT_BSTR, or the text form of a referenced block value; an empty
    /// text for numbers, which their presentation formats.
    Platform::UString ToString() const;

    friend bool operator==(const TQXMPropertyData& a, const TQXMPropertyData& b);
    friend bool operator!=(const TQXMPropertyData& a, const TQXMPropertyData& b)
    {
        return !(a == b);
    }

private:
    template <class T>
    void SetPayload(Platform::VARTYPE type, T value);
    template <class T>
    T Payload() const;
    /// The payload at T's width, or the number a referenced value stands for.
    template <class T>
    T Read() const;
    void CheckAssignable(Platform::VARTYPE type) const;
    void AssignNumberSlowly(Platform::VARTYPE type, std::uint32_t bits);
    /// Whether the payload is a text the value owns.
    bool HoldsText() const { return FType == Platform::VT_LPWSTR || FType == Platform::VT_BSTR; }
    void SetText(Platform::UStringView text, Platform::VARTYPE type = Platform::VT_LPWSTR);

    Platform::VARTYPE FType = Platform::VT_EMPTY;
    std::uint16_t FFlags = 0;
    alignas(std::uint32_t) unsigned char FPayload[8] = {};  // bit fields read 32-bit words
};

}  // namespace Bo_ns

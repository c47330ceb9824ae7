#pragma once

#include "VarType.h"

#include <Platform/Base/Exception.h>
#include <Platform/Text/UString.h>

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace Platform::Com {

/// Result of an automation call: negative values are failures, the rest successes.
using HRESULT = std::int32_t;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT E_ACCESSDENIED = static_cast<HRESULT>(0x80070005u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);
constexpr HRESULT RPC_E_DISCONNECTED = static_cast<HRESULT>(0x80010108u);

constexpr bool SUCCEEDED(HRESULT result)
{
    return result >= 0;
}

constexpr bool FAILED(HRESULT result)
{
    return result < 0;
}

/// The component library needs no start on this platform: the calls mark where a thread
/// would enter and leave it, so that callers keep their pairing.
inline HRESULT CoInitialize(void* /*reserved*/)
{
    return S_OK;
}
inline void CoUninitialize()
{}

/// An automation value of one of the few types the program exchanges: empty, text, bytes,
/// signed or unsigned 32-bit integer, or boolean. Accessors of another type answer nothing.
class TVariant
{
public:
    /// VT_EMPTY.
    TVariant() = default;
    /// VT_BSTR.
    TVariant(UString text);
    TVariant(const char16_t* text);
    /// VT_ARRAY | VT_UI1.
    TVariant(std::vector<std::uint8_t> bytes);
    /// VT_I4.
    TVariant(std::int32_t value);
    /// VT_UI4.
    TVariant(std::uint32_t value);
    /// VT_BOOL.
    TVariant(bool value);
    // Without these, a narrow string or any other pointer would quietly become VT_BOOL.
    TVariant(const char*) = delete;
    TVariant(const void*) = delete;

    /// The standard type number: VT_EMPTY, VT_BSTR, VT_ARRAY | VT_UI1 (0x2011), VT_I4, VT_UI4
    /// or VT_BOOL.
    VARTYPE VarType() const;
    bool IsEmpty() const { return FValue.index() == 0; }
    /// Back to VT_EMPTY.
    void Clear();

    const UString* AsString() const;
    UString* AsString();
    const std::vector<std::uint8_t>* AsBytes() const;
    std::vector<std::uint8_t>* AsBytes();
    std::optional<std::int32_t> AsInt32() const;
    std::optional<std::uint32_t> AsUInt32() const;
    std::optional<bool> AsBool() const;

    /// Equal when type and value are: VT_I4 5 differs from VT_UI4 5.
    friend bool operator==(const TVariant& a, const TVariant& b);

private:
    std::variant<std::monostate,
                 UString,
                 std::vector<std::uint8_t>,
                 std::int32_t,
                 std::uint32_t,
                 bool>
        FValue;
};

/// Raised when a variant's value cannot be converted to the type asked for.
class EVariantTypeCastError : public Exception
{
public:
    using Exception::Exception;
};

/// The value as a 32-bit integer: integers as they are (VT_UI4 by its bit pattern), booleans
/// as 0 and -1, texts as TryStrToInt reads them. Throws EVariantTypeCastError for a text that
/// is no number, bytes and VT_EMPTY.
std::int32_t VarToInt(const TVariant& value);
/// The value as text: texts as they are, integers in decimal, booleans "False" and "True",
/// VT_EMPTY as the empty text. Throws EVariantTypeCastError for bytes.
UString VarToStr(const TVariant& value);

}  // namespace Platform::Com

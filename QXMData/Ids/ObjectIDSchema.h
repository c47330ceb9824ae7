#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Bo_ns {

class IBlockObject;
class IItemIDConverter;

/// The text shown for a provider whose ID is its schema's default id.
class TGetObjectIDText
{
public:
    explicit TGetObjectIDText(const char16_t* text)
        : FText(text)
    {}
    virtual ~TGetObjectIDText() = default;
    /// The stored text, whatever the arguments.
    virtual Platform::UString GetText(std::uint32_t value, IBlockObject* owner) const;

private:
    const char16_t* FText;
};

/// Makes the value of a new ID for schemas of kind 5.
class IObjectIDGenerator
{
public:
    virtual ~IObjectIDGenerator() = default;
    virtual std::uint32_t Generate(IBlockObject* owner, std::uint8_t* flag) = 0;
};

// Allocation kinds of a schema.
constexpr std::int32_t oikNone = 0;
constexpr std::int32_t oikRandom = 1;
constexpr std::int32_t oikSequential = 2;
constexpr std::int32_t oikNextFree = 3;
constexpr std::int32_t oikFirstFreeInRange = 4;
constexpr std::int32_t oikGenerated = 5;

/// One kind of item ID: its range (Minimum to Maximum, both included), the ids that stand for
/// no item, how new values are allocated and how its stored width changes between data
/// versions. Made once per kind and never changed.
struct TObjectIDSchema
{
    /// Owns a text getter made from the default text.
    TObjectIDSchema(const char16_t* name,
                    std::uint32_t number,
                    std::uint32_t minimum,
                    std::uint32_t maximum,
                    std::uint32_t defaultID,
                    const char16_t* defaultText,
                    std::uint32_t noneID,
                    std::int32_t kind,
                    const IItemIDConverter* converter,
                    IObjectIDGenerator* generator = nullptr);
    /// Shares the given text getter.
    TObjectIDSchema(const char16_t* name,
                    std::uint32_t number,
                    std::uint32_t minimum,
                    std::uint32_t maximum,
                    std::uint32_t defaultID,
                    TGetObjectIDText* textGetter,
                    std::uint32_t noneID,
                    std::int32_t kind,
                    const IItemIDConverter* converter,
                    IObjectIDGenerator* generator = nullptr);
    ~TObjectIDSchema();
    TObjectIDSchema(const TObjectIDSchema&) = delete;
    TObjectIDSchema& operator=(const TObjectIDSchema&) = delete;

    const char16_t* Name;
    /// Providers are grouped by it: schemas of one number share their providers.
    std::uint32_t Number;
    std::uint32_t Minimum;
    std::uint32_t Maximum;
    std::uint32_t DefaultID;
    TGetObjectIDText* TextGetter;
    std::uint32_t NoneID;
    std::int32_t Kind;
    IObjectIDGenerator* Generator;
    const IItemIDConverter* Converter;
    /// Bit 0: the schema made its text getter and frees it.
    std::uint8_t OwnsTextGetter;
};

}  // namespace Bo_ns

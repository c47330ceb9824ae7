#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Bo_ns {

// Check kinds: what a character is checked for.
constexpr std::uint32_t cfkEntry = 1;   // typed into an entry field
constexpr std::uint32_t cfkOutput = 2;  // written out
constexpr std::uint32_t cfkAll = cfkEntry | cfkOutput;

/// A named set of characters a string value may hold.
class ICharFilter
{
public:
    virtual ~ICharFilter() = default;
    virtual const char16_t* GetName() const = 0;
    /// False only for a character outside the set when the kind is one the filter checks.
    virtual bool IsCharAllowed(char16_t c, std::uint32_t kind) const = 0;
    /// Every character up to the first NUL passes IsCharAllowed with the kind.
    virtual bool IsTextAllowed(const char16_t* text, std::uint32_t kind) const = 0;
    /// Replaces every character that fails the check of both kinds; answers whether any did.
    virtual bool ReplaceInvalid(Platform::UString& text, char16_t replacement) const = 0;
};

/// A filter over a constant set of allowed characters (none: every character passes) for
/// the check kinds of its mask. NUL counts as in every set.
class TCharFilter : public ICharFilter
{
public:
    constexpr TCharFilter(const char16_t* name, std::uint32_t kindMask, const char16_t* allowed)
        : FName(name)
        , FAllowed(allowed)
        , FKindMask(kindMask)
    {}

    const char16_t* GetName() const override { return FName; }
    bool IsCharAllowed(char16_t c, std::uint32_t kind) const override;
    bool IsTextAllowed(const char16_t* text, std::uint32_t kind) const override;
    bool ReplaceInvalid(Platform::UString& text, char16_t replacement) const override;

private:
    const char16_t* FName;
    const char16_t* FAllowed;
    std::uint32_t FKindMask;
};

/// The program's four filters, which live as long as the program.
/// "CharsAllValid": every character; the default of every string value.
const ICharFilter& CharFilterAllValid();
/// "CharsHostName": letters, digits, "_", "+" and "-", for device names.
const ICharFilter& CharFilterHostName();
/// Hexadecimal digits, for hexadecimal entry fields; it carries the name "CharsHostName".
const ICharFilter& CharFilterHexDigits();
/// "CharsFWCompliant": the 120 characters the devices show, for labels and names.
const ICharFilter& CharFilterFWCompliant();

}  // namespace Bo_ns

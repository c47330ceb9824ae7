#pragma once

// The names of an INI file's sections and keys compared and hashed without regard to case, and
// the open-addressing tables that find them; shared by the INI file's key and section indexes.

#include <Platform/Io/IniText.h>
#include <Platform/Text/CaseMapping.h>

#include <cstddef>
#include <cstdint>

namespace Platform::IniDetail {

inline constexpr std::uint64_t IniHashSeed = 0xCBF29CE484222325;
// A key keeps 30 bits of its name's hash beside its 2-bit source.
inline constexpr std::uint32_t IniHashBits = 0x3FFFFFFF;

inline std::uint64_t MixIniUnit(std::uint64_t hash, char16_t unit)
{
    return (hash ^ unit) * 0x100000001B3;
}

inline std::uint32_t FoldIniHash(std::uint64_t hash)
{
    return static_cast<std::uint32_t>(hash ^ hash >> 29) & IniHashBits;
}

inline char16_t AsciiUpper(char16_t unit)
{
    return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - u'a' + u'A') : unit;
}

// A hash of the upper-cased name, as UpperCase makes it; ASCII names, nearly all of them,
// are hashed without a copy.
inline std::uint32_t IniNameHash(TIniText name)
{
    std::uint64_t hash = IniHashSeed;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i];
        if (unit >= 0x80) {
            hash = IniHashSeed;
            for (const char16_t upper : UpperCase(name.ToUString()))
                hash = MixIniUnit(hash, upper);
            break;
        }
        hash = MixIniUnit(hash, AsciiUpper(unit));
    }
    return FoldIniHash(hash);
}

// Whether the upper-cased names are the same; UpperCase keeps the length.
inline bool SameIniName(TIniText a, TIniText b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char16_t x = a[i];
        const char16_t y = b[i];
        if (x >= 0x80 || y >= 0x80) {
            const std::size_t rest = a.size() - i;
            return UpperCase(a.substr(i, rest).ToUString())
                   == UpperCase(b.substr(i, rest).ToUString());
        }
        if (AsciiUpper(x) != AsciiUpper(y))
            return false;
    }
    return true;
}

// A key table is at most three quarters full: a miss still ends soon (its hashes are compared
// before names), and a file's tables take a third less than at half full.
inline bool KeyTableFits(std::size_t keys, std::size_t slots)
{
    return keys <= slots / 4 * 3;
}

// A key's places are 32 bits wide; a file or text too large for them is read another way.
inline constexpr std::size_t IniKeyPlaces = 0xFFFFFFFF;

}  // namespace Platform::IniDetail

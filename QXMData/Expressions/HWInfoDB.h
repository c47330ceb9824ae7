#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Hwinfo_ns {
class IHWInfoRoot;
}  // namespace Hwinfo_ns

namespace Bo_ns {

/// The global hardware database, as the objects of the database answer it: names by hash,
/// the defines of the active data set, the language strings and the data sets.
class IHWInfoDB
{
public:
    virtual ~IHWInfoDB() = default;

    /// The 32-bit hash of a name (a leading "$" removed, upper-cased, CRC-32 of the text),
    /// remembered with the name.
    virtual std::uint32_t GetStringHash(Platform::UStringView name) = 0;
    /// Whether the active data set has a define (a global constant) of that name.
    virtual bool HasDefine(Platform::UStringView name) = 0;
    /// Whether the current language string list has a text for the hash.
    virtual bool HasLanguageString(std::uint32_t hash) = 0;
    virtual Platform::UString GetLanguageString(std::uint32_t hash) = 0;
    /// The name that the hash was made from; "Unknown String Hash: " and the hash in eight
    /// upper-case hexadecimal digits when no name gave it.
    virtual Platform::UString GetStringByHash(std::uint32_t hash) = 0;
    /// The text in the current language; the text itself when the language has none.
    virtual Platform::UString Translate(Platform::UStringView text) = 0;
    /// The id of the active data set; 0 when none is active.
    virtual std::uint32_t GetActiveDataSetID() = 0;
    /// The data set with the id, or null.
    virtual Hwinfo_ns::IHWInfoRoot* GetDataSet(std::uint32_t id) = 0;
};

}  // namespace Bo_ns

#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string_view>

namespace Qvd_ns {

class IQVObject;

/// The program's built-in "Consts.ini": ASCII with CRLF line ends.
extern const std::string_view ConstsDefaultText;

/// The program's named limits, capability flags and codes per logic-controller type, read
/// from "Consts.ini" in the working directory or else from ConstsDefaultText.
///
/// [Default] holds the values of every controller type; a section named by a type's decimal
/// number overrides them. The table is read once and only read afterwards, so lookups take
/// no lock.
class TConstants
{
public:
    /// Upper-cased key to value; values are kept as the 32-bit patterns read.
    using TSection = std::map<Platform::UString, std::uint32_t, std::less<>>;
    /// Section name, compared exactly, to its keys.
    using TSections = std::map<Platform::UString, TSection, std::less<>>;

    TConstants();

    /// The one table of the run, loaded at its first use.
    static TConstants& Instance();

    /// Empties the table and fills it from the file, or from the built-in text when there is
    /// no file. A file that is there but cannot be read is logged and the built-in text used.
    void LoadConstants();
    /// Fills the table from INI text; what LoadConstants does with the file or built-in text.
    void LoadConstantsText(Platform::UStringView text);
    void Clear();

    /// The value of the name after its first ".", for the controller type of the object's
    /// device ([Default] without one); 0 when no section holds it. The name is matched
    /// exactly, so callers pass it upper-cased.
    std::int32_t GetConst(Platform::UStringView name, const IQVObject* object) const;

    static bool HasKey(const TSection& section, Platform::UStringView key);

    /// Each section with the keys its own lines give, in the order of names.
    const TSections& GetSections() const { return FSections; }

private:
    /// The section's value of the key: its own, or the [Default] value copied over it.
    std::optional<std::uint32_t> FindValue(Platform::UStringView section,
                                           Platform::UStringView key) const;

    TSections FSections;
    /// The sections whose own values a later [Default] line overwrote with its copies.
    std::set<Platform::UString, std::less<>> FDefaultWritesLast;
};

}  // namespace Qvd_ns

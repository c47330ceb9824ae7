#pragma once

#include <Platform/Base/Variant.h>
#include <Platform/System/Registry.h>
#include <Platform/Text/UString.h>
#include <Platform/Threads/CriticalSection.h>

#include <cstdint>
#include <map>
#include <memory>

namespace Qxmutil_ns {

/// Root selectors of the option store: 2 is HKEY_LOCAL_MACHINE, any other HKEY_CURRENT_USER.
constexpr std::int32_t OptionsCurrentUser = 1;
constexpr std::int32_t OptionsLocalMachine = 2;

/// Value name to value (a text or a 32-bit integer). Names match exactly, case included,
/// although the registry itself ignores their case.
using TOptionsList = std::map<Platform::UString, Platform::Com::TVariant>;

/// The text and integer values of one key "Software\QXM\<key>[\<sub-key>]", read once when
/// the store is made. Missing keys are created when the rights allow it; apart from that and
/// a short write probe nothing is written. A key that cannot be opened leaves the store empty;
/// a malformed value is left out with a warning on the debugger output.
/// Any thread may read; the owner destroys the store once no other thread uses it.
class TQXMOptions
{
public:
    TQXMOptions(std::int32_t rootSelector, Platform::UStringView key, Platform::UStringView subKey);
    ~TQXMOptions();
    TQXMOptions(const TQXMOptions&) = delete;
    TQXMOptions& operator=(const TQXMOptions&) = delete;

    /// Whether "Software\QXM\<key>" opens for full access under the root; creates nothing.
    /// A key that exists but refuses writing counts as missing.
    static bool KeyExists(Platform::UStringView key, std::int32_t rootSelector);

    /// The value as an integer, 0 when missing. A text that is no number throws
    /// Platform::Com::EVariantTypeCastError.
    std::int32_t GetInt(Platform::UStringView name);
    /// The value as text (integers in decimal), empty when missing.
    Platform::UString GetString(Platform::UStringView name);

    /// Reads the key's values again, replacing those held; a failed read keeps them.
    void Load();

private:
    static Platform::HKEY RootOf(std::int32_t rootSelector);
    void ReadValues(Platform::TRegistry& registry, TOptionsList& values);
    /// Throws Platform::ERegistryException for a value that cannot be read as its type says.
    static void
    ReadValue(Platform::TRegistry& registry, const Platform::UString& name, TOptionsList& values);

    Platform::HKEY FRoot;
    Platform::UString FKey;
    Platform::UString FSubKey;
    std::unique_ptr<TOptionsList> FValues;
    Platform::TCriticalSection FLock;
};

}  // namespace Qxmutil_ns

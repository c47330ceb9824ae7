#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Bo_ns {
class IHWInfoDB;
}  // namespace Bo_ns

namespace Hwinfo_ns {

/// The name without its leading "$" characters.
Platform::UStringView WithoutDollars(Platform::UStringView name);

/// The key of a name of the hardware database: without leading "$" characters, upper-cased.
Platform::UString NameKey(Platform::UStringView name);

/// The id of a name of the hardware database (defines, strings, relations, actions, classes):
/// the CRC-32 of its key over the key's UTF-16 code units, low byte first. Names that differ
/// only in case or in leading "$" share it.
std::uint32_t HashName(Platform::UStringView name);

/// The database's hash of the name, which it remembers with the name; without a database the
/// same number, HashName.
std::uint32_t StringHash(Bo_ns::IHWInfoDB* database, Platform::UStringView name);

}  // namespace Hwinfo_ns

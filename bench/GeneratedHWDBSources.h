#pragma once

#include <filesystem>
#include <string>

namespace Bench {

/// The type id of the first generated part; each next part has the next one.
inline constexpr int FirstGeneratedTypeID = 100;

/// One part of the database fixture's shape, with more of each element (about 10 KB): keys,
/// interfaces with resources and relations, an auto-connection, two signals of 16 channels,
/// bit-field properties and relations; after the first part, a component of the type before it,
/// connected to the part's port 4.
std::string GeneratedPartSource(int typeID);

/// Writes the XML sources of a database of so many generated parts into folder/xml, as
/// "master.xml" with an include per document of 100 parts, replacing what was there.
void WriteGeneratedHWDBSources(const std::filesystem::path& folder, int parts);

/// Writes the XML sources of a database whose "master.xml" holds nothing but so many defines
/// (about 60 bytes each), of distinct names spread over 100 namespaces, into folder/xml,
/// replacing what was there.
void WriteGeneratedDefineSources(const std::filesystem::path& folder, int defines);

}  // namespace Bench

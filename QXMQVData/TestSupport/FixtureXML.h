#pragma once

#include <string>

namespace Testing {

/// What the hardware-database fixture file (below testdata/hwdb/xml) holds between its "<XML>"
/// and "</XML>"; throws when the file has no such element.
std::string FixtureXMLBody(const std::string& file);

}  // namespace Testing

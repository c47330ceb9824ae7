#pragma once

#include <string>

namespace Testing {

/// Makes a named pipe at the path with the system's own tool, since the libraries above
/// Platform reach the system only through it. False when it could not be made.
bool MakeFifo(const std::string& path);

}  // namespace Testing

#pragma once

namespace Bo_ns {

/// A named set of allowed characters that cleans texts written to binary streams. Filters
/// exist for the whole run; definitions and string values hold pointers to them.
class TCharFilter;

}  // namespace Bo_ns

#pragma once

#include <locale>
#include <string>

namespace Testing {

/// While it lives, the process formats numbers with a decimal comma: the global C++ locale
/// gets a comma point, and the C locale becomes the first comma locale the machine has (a
/// machine without one keeps its C locale, so only the C++ side is then tested). Stored and
/// shown texts must not change with it, which is what the tests using it prove.
class TCommaLocale
{
public:
    TCommaLocale();
    ~TCommaLocale();
    TCommaLocale(const TCommaLocale&) = delete;
    TCommaLocale& operator=(const TCommaLocale&) = delete;

private:
    std::locale PreviousGlobal;
    std::string PreviousC;
};

}  // namespace Testing

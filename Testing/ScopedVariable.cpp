/*
 * Saves, changes and finally restores one environment variable; FName is only a pointer, so the
 * name's storage must outlive the object.
 */
#include "ScopedVariable.h"

#include <cstdlib>

namespace Testing {

TScopedVariable::TScopedVariable(const char* name, const char* value)
    : FName(name)
{
    if (const char* before = std::getenv(name)) {
        // Copied before setenv, which may invalidate getenv's pointer.
        FValue = before;
        FWasSet = true;
    }
    if (value)
        ::setenv(name, value, 1);
    else
        ::unsetenv(name);
}

TScopedVariable::~TScopedVariable()
{
    if (FWasSet)
        ::setenv(FName, FValue.c_str(), 1);
    else
        ::unsetenv(FName);
}

}  // namespace Testing

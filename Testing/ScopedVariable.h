#pragma once

#include <string>

namespace Testing {

/// Sets an environment variable for the scope, or unsets it with a null value, and puts back
/// what it was.
class TScopedVariable
{
public:
    TScopedVariable(const char* name, const char* value);
    ~TScopedVariable();
    TScopedVariable(const TScopedVariable&) = delete;
    TScopedVariable& operator=(const TScopedVariable&) = delete;

private:
    const char* FName;
    std::string FValue;
    bool FWasSet = false;
};

}  // namespace Testing

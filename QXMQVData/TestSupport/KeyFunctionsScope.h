#pragma once

#include <QXMQVData/Keys/KeyFunctions.h>

namespace Testing {

/// While it lives the key-function catalogue is loaded from that project, as the program loads
/// it from its active one; at its end the catalogue is cleared before the project can go.
/// One at a time.
class TKeyFunctionsScope
{
public:
    explicit TKeyFunctionsScope(Qvd_ns::IQVProject& project)
    {
        Source() = &project;
        Keyfunctions_ns::SetKeyFunctionsProjectSource([] { return Source(); });
    }
    ~TKeyFunctionsScope()
    {
        Keyfunctions_ns::ClearKeyFunctionsConfig();
        Keyfunctions_ns::SetKeyFunctionsProjectSource(nullptr);
        Source() = nullptr;
    }
    TKeyFunctionsScope(const TKeyFunctionsScope&) = delete;
    TKeyFunctionsScope& operator=(const TKeyFunctionsScope&) = delete;

private:
    static Qvd_ns::IQVProject*& Source()
    {
        static Qvd_ns::IQVProject* project = nullptr;
        return project;
    }
};

}  // namespace Testing

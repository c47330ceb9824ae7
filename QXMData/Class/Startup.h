#pragma once

#include <Platform/Text/UString.h>

#include <functional>
#include <memory>
#include <vector>

namespace Qxmutil_ns {
class IQXMDataFramework;
class TQXMAppBase;
}  // namespace Qxmutil_ns

namespace Bo_ns {

/// The program's start and end in one object: the parts start in the order of the calls
/// below, each at most once, and whatever started ends in reverse order when the object is
/// destroyed, also when an exception leaves the scope that holds it. A caller may start a
/// leading part only, or begin with a later one where an earlier is someone else's (a test
/// main knows the main thread already). Main thread only.
class TQXMStartup
{
public:
    TQXMStartup();
    /// Ends what is still started, the last started part first. An end that throws does not
    /// keep the earlier parts from ending; its exception is written to the debugger output.
    ~TQXMStartup();
    TQXMStartup(const TQXMStartup&) = delete;
    TQXMStartup& operator=(const TQXMStartup&) = delete;

    /// The platform: the command line, the main thread and its name. Nothing to end.
    void StartPlatform(int argc, const char* const* argv, Platform::UStringView threadName);
    /// The trace log from the command line, then the stack walks, so that a failure to
    /// prepare them is logged.
    void StartTraceLog();
    /// The block-object framework: the timer period of a full run, the framework installed
    /// for the application object and started. Ends by stopping it and removing it.
    void StartFramework(Qxmutil_ns::IQXMDataFramework& framework);
    /// Takes the application object and starts its components. Ends by shutting it down and
    /// destroying it; a start that threw has its started components stopped all the same.
    Qxmutil_ns::TQXMAppBase& StartApp(std::unique_ptr<Qxmutil_ns::TQXMAppBase> app);

    /// Ends everything now, as the destructor would, but an end that throws raises its
    /// exception after the remaining parts ended.
    void Stop();

private:
    enum class TPart
    {
        None,
        Platform,
        TraceLog,
        Framework,
        App
    };
    void Enter(TPart part);

    TPart FLast = TPart::None;
    std::vector<std::function<void()>> FEnds;
};

}  // namespace Bo_ns

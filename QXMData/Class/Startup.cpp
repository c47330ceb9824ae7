#include "Startup.h"

#include <Platform/Diag/DebugOutput.h>
#include <Platform/Io/FileSizeLimit.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/Format.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMUtil/App/DataFramework.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Diag/DbgHelp.h>
#include <QXMUtil/Log/HighResTime.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <cassert>
#include <exception>

namespace Bo_ns {

namespace {

Platform::UString ExceptionText(std::exception_ptr exception)
{
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& caught) {
        return Platform::Utf8ToUString(caught.what());
    } catch (...) {
        return u"unknown exception";
    }
}

}  // namespace

TQXMStartup::TQXMStartup() = default;

TQXMStartup::~TQXMStartup()
{
    while (!FEnds.empty()) {
        const std::function<void()> end = std::move(FEnds.back());
        FEnds.pop_back();
        try {
            end();
        } catch (...) {
            // The destructor may run while another exception leaves the scope; a second one
            // would end the process before the remaining parts ended.
            Platform::OutputDebugString(Platform::Format(u"TQXMStartup: a part failed to end: %s",
                                                         ExceptionText(std::current_exception())));
        }
    }
}

void TQXMStartup::Stop()
{
    std::exception_ptr first;
    while (!FEnds.empty()) {
        const std::function<void()> end = std::move(FEnds.back());
        FEnds.pop_back();
        try {
            end();
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    }
    if (first)
        std::rethrow_exception(first);
}

void TQXMStartup::Enter(TPart part)
{
    // Each part relies on the ones before it; a part started twice would end twice.
    assert(part > FLast && "the parts of the start-up start once each, in their order");
    FLast = part;
}

void TQXMStartup::StartPlatform(int argc, const char* const* argv, Platform::UStringView threadName)
{
    Enter(TPart::Platform);
    Platform::SetCommandLine(argc, argv);
    // A save past a file-size limit is a failed save the user is told of, not a killed
    // program.
    Platform::IgnoreFileSizeSignal();
    Platform::InitMainThread();
    Platform::NameThreadForDebugging(threadName);
}

void TQXMStartup::StartTraceLog()
{
    Enter(TPart::TraceLog);
    Qxminfo_ns::InitInfoFormatter();
    FEnds.push_back(&Qxminfo_ns::DoneInfoFormatter);
    Qxmutil_ns::InitDbgHelp();
    FEnds.push_back(&Qxmutil_ns::DoneDbgHelp);
}

void TQXMStartup::StartFramework(Qxmutil_ns::IQXMDataFramework& framework)
{
    Enter(TPart::Framework);
    Qxmutil_ns::THighResTime::Init();
    FEnds.push_back(&Qxmutil_ns::THighResTime::Done);
    Qxmutil_ns::SetQXMDataFramework(&framework);
    FEnds.push_back([] { Qxmutil_ns::SetQXMDataFramework(nullptr); });
    // Registered before the start, so that a start that threw half-way is stopped too; the
    // stop of a framework that is not running does nothing.
    FEnds.push_back([&framework] { framework.Stop(); });
    framework.Start();
}

Qxmutil_ns::TQXMAppBase& TQXMStartup::StartApp(std::unique_ptr<Qxmutil_ns::TQXMAppBase> app)
{
    Enter(TPart::App);
    Qxmutil_ns::TQXMAppBase& started = *app;
    // Shutdown stops only the components that started, so it is right after a failed start.
    FEnds.push_back(
        [owned = std::shared_ptr<Qxmutil_ns::TQXMAppBase>(std::move(app))] { owned->Shutdown(); });
    started.Startup();
    return started;
}

}  // namespace Bo_ns

// The program's entry: the main thread is named and known to the platform layer, crash
// reports are ready, the trace log starts from the command line before anything else runs,
// and the one application object starts its components and stops them at the end.

#include <Platform/System/ProcessInfo.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMUtil/App/DataFramework.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Diag/DbgHelp.h>
#include <QXMUtil/Log/HighResTime.h>
#include <QXMUtil/Log/InfoFormatter.h>

int main(int argc, char** argv)
{
    Platform::SetCommandLine(argc, argv);
    Platform::InitMainThread();
    Platform::NameThreadForDebugging(u"MAIN_QV5");
    Qxminfo_ns::InitInfoFormatter();
    // After the trace log, so a failure to prepare the stack walks is logged.
    Qxmutil_ns::InitDbgHelp();
    // "-debughelp" and "-version" end here, through the same shut-down as a normal run, so a
    // log file still receives the header, their lines and the closing line.
    if (!Qxminfo_ns::InfoFormatter->RunEndSwitch()) {
        Qxmutil_ns::THighResTime::Init();
        Qxmutil_ns::SetQXMDataFramework(&Bo_ns::QXMDataFramework());
        {
            Qxmutil_ns::TQXMAppBase app;
            app.Startup();
            app.Shutdown();
        }
        Qxmutil_ns::SetQXMDataFramework(nullptr);
        Qxmutil_ns::THighResTime::Done();
    }
    Qxmutil_ns::DoneDbgHelp();
    Qxminfo_ns::DoneInfoFormatter();
    return 0;
}

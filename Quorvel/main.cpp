// The program's entry: the main thread is named and known to the platform layer, crash
// reports are ready, and the trace log starts from the command line before anything else
// runs.

#include "ArtifactInfo.h"

#include <Platform/System/ProcessInfo.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMUtil/ConsoleInfo.h>
#include <QXMUtil/DbgHelp.h>
#include <QXMUtil/InfoFormatter.h>

int main(int argc, char** argv)
{
    Platform::SetCommandLine(argc, argv);
    Platform::InitMainThread();
    Platform::NameThreadForDebugging(u"MAIN_QV5");
    Qxmutil_ns::InitDbgHelp();

    Qxminfo_ns::SetArtifactInfoExport(QXMGetArtifactInfo);
    Qxminfo_ns::InitInfoFormatter();
    Qxminfo_ns::DoneInfoFormatter();
    Qxmutil_ns::DoneDbgHelp();
    return 0;
}

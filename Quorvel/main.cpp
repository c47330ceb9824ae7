// The program's entry: the main thread is named and known to the platform layer, and the
// trace log starts from the command line before anything else runs.

#include <QXMUtil/InfoFormatter.h>

#include <Platform/System/ProcessInfo.h>
#include <Platform/Threads/ThreadRegistry.h>

int main(int argc, char** argv)
{
    Platform::SetCommandLine(argc, argv);
    Platform::InitMainThread();
    Platform::NameThreadForDebugging(u"MAIN_QV5");

    Qxminfo_ns::InitInfoFormatter();
    Qxminfo_ns::DoneInfoFormatter();
    return 0;
}

// The program's entry: the main thread is named and known to the platform layer, crash
// reports are ready, the trace log starts from the command line before anything else runs,
// and the one application object starts its components and stops them at the end.

#include <QXMData/Class/Startup.h>
#include <QXMQVData/Manager/QVAppStart.h>
#include <QXMUtil/Log/InfoFormatter.h>

int main(int argc, char** argv)
{
    // Only an exception that finds a handler unwinds the stack, so the start-up object ends
    // its parts; the exception then ends the program as an unhandled one, as before.
    try {
        Bo_ns::TQXMStartup startup;
        startup.StartPlatform(argc, argv, u"MAIN_QV5");
        startup.StartTraceLog();
        // "-debughelp" and "-version" end here, through the same shut-down as a normal run,
        // so a log file still receives the header, their lines and the closing line.
        if (!Qxminfo_ns::InfoFormatter->RunEndSwitch()) {
            // The hardware database's sources are all three, the XML sources first; the main
            // window sets them once it exists, the program's entry until then.
            (void)Qvd_ns::StartQVApp(startup, true, true, true);
        }
        startup.Stop();
    } catch (...) {
        throw;
    }
    return 0;
}

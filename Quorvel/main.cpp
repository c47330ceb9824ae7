// The program's entry: the main thread is named and known to the platform layer, crash
// reports are ready, the trace log starts from the command line before anything else runs,
// and the one application object starts its components and stops them at the end.

#include "MainClient.h"

#include <Components/Threads/WatchDogVclMain.h>
#include <QXMClientComponent/QXMCommunicationClient.h>
#include <QXMData/Class/Startup.h>
#include <QXMQVData/Manager/QVAppStart.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <memory>

int main(int argc, char** argv)
{
    // Only an exception that finds a handler unwinds the stack, so the start-up object ends
    // its parts; the exception then ends the program as an unhandled one, as before.
    try {
        Bo_ns::TQXMStartup startup;
        startup.StartPlatform(argc, argv, u"MAIN_QV5");
        // The main thread is watched from here on. Declared after the start-up object, it
        // also ends before it when an exception leaves.
        auto watchDog = std::make_unique<Qxmthreads_ns::TQXMWatchDogVclMain>(
            Qxmthreads_ns::TQXMWatchDogVclMain::ModeMessage,
            Qxmthreads_ns::TQXMWatchDogVclMain::ProgramAccessIntervalMs,
            Qxmthreads_ns::TQXMWatchDogVclMain::ProgramAccessTimeOutMs);
        startup.StartTraceLog();
        std::unique_ptr<Qxmcc_ns::TQXMCommunicationClient> client;
        // "-debughelp" and "-version" end here, through the same shut-down as a normal run,
        // so a log file still receives the header, their lines and the closing line.
        if (!Qxminfo_ns::InfoFormatter->RunEndSwitch()) {
            // The hardware database's sources are all three, the XML sources first; the main
            // window sets them once it exists, the program's entry until then.
            (void)Qvd_ns::StartQVApp(startup, true, true, true);
            client = Quorvel_ns::CreateMainClient();
        }
        // The device link closes at the server before the application stops.
        client.reset();
        // The watchdog ends while the trace log still runs: its closing statistics reach the
        // log, and its thread never writes to a log that is ending.
        watchDog.reset();
        startup.Stop();
    } catch (...) {
        throw;
    }
    return 0;
}

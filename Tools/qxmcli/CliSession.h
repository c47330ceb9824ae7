#pragma once

#include "CliPresenter.h"
#include "CommandLine.h"

#include <memory>

namespace Bo_ns {
class TQXMStartup;
}  // namespace Bo_ns

namespace Platform {
class THeadlessEventLoop;
}  // namespace Platform

namespace Qvd_ns {
class TQVProjectManager;
}  // namespace Qvd_ns

namespace Qxmthreads_ns {
class TQXMWatchDogVclMain;
}  // namespace Qxmthreads_ns

namespace Qxmcli_ns {

/// The program's start as the editor makes it, without a GUI: the platform, the trace log,
/// the block-object framework and the data module's application object with the compiled-in
/// hardware database, on the headless event loop, with a TCliPresenter installed. Ends
/// in reverse order when destroyed.
class TCliSession
{
public:
    TCliSession(const char* programName, const TCliOptions& options, TLineSink err);
    ~TCliSession();
    TCliSession(const TCliSession&) = delete;
    TCliSession& operator=(const TCliSession&) = delete;

    /// Null when the application object has no project manager.
    Qvd_ns::TQVProjectManager* GetProjectManager() const { return FManager; }
    /// The presenter the run's messages go to.
    TCliPresenter& GetPresenter() { return FPresenter; }
    /// Runs what the commands left for the main thread.
    void ProcessMessages();

private:
    std::unique_ptr<Platform::THeadlessEventLoop> FLoop;
    TCliPresenter FPresenter;
    std::unique_ptr<Bo_ns::TQXMStartup> FStartup;
    std::unique_ptr<Qxmthreads_ns::TQXMWatchDogVclMain> FWatchDog;
    Qvd_ns::TQVProjectManager* FManager = nullptr;
};

}  // namespace Qxmcli_ns

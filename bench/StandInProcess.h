#pragma once

// Starts qxmcs-standin with a scenario, for the benchmarks that reach it over its socket.

#include <Platform/Io/SocketStream.h>
#include <Platform/System/Folders.h>
#include <Platform/System/Shell.h>
#include <Platform/Text/UString.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace Bench {

/// Writes the scenario to the file in the working folder and starts the stand-in with it;
/// false when it did not start. On success the stand-in answers connections on its socket.
inline bool StartStandIn(const std::string& fileName,
                         const std::string& scenario,
                         Platform::TShellExecuteInfo& info)
{
    std::ofstream(fileName) << scenario;
    info.Mask = Platform::SEE_MASK_NOCLOSEPROCESS;
    info.File = Platform::Utf8ToUString(QXMCS_STANDIN);
    info.Parameters =
        u"--scenario "
        + Platform::Utf8ToUString((std::filesystem::current_path() / fileName).string());
    if (!Platform::ShellExecuteEx(info))
        return false;
    const auto socket =
        std::filesystem::path(Platform::UStringToUtf8(Platform::RuntimeDir())) / "qxmcs.sock";
    // A socket file left by an earlier server is replaced when this one listens: wait until
    // it answers a connection.
    for (int i = 0; i < 500; ++i) {
        if (std::filesystem::exists(socket)
            && Platform::TSocketStream::ConnectUnix(Platform::Utf8ToUString(socket.string())))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace Bench

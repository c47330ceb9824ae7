// Feeds arbitrary bytes to the project open as a file given to the program, through the same
// start the editor makes without its windows: the kind dispatch of the project-file reader
// picks the binary forms or the XML reader. A project that opens must save, and what was
// saved must open again: a save its own reader refuses would lose the user's work.
//
// The first byte chooses how the rest is given: bit 0 set renews the CRC-32 trailer of the
// file, so that mutations reach the block reader behind the check, as a file edited with
// care would.

#include "FuzzScratch.h"

#include <Platform/Text/UString.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <Tools/qxmcli/CliSession.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace {

Qxmcli_ns::TCliSession& Session()
{
    // Kept for the whole run: the start is the expensive part, and ends only with the process.
    static Qxmcli_ns::TCliSession* session = [] {
        auto* made =
            new Qxmcli_ns::TCliSession("qxm_fuzz_ProjectFile", {}, [](std::string_view) {});
        if (Qvd_ns::TQVProjectManager* manager = made->GetProjectManager())
            (void)manager->SetBackupCount(0);
        return made;
    }();
    return *session;
}

std::string FileBytes(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return {};
    std::string bytes(Fuzz::AsText(data + 1, size - 1));
    return (data[0] & 1) != 0 ? Fuzz::WithRenewedTrailer(std::move(bytes)) : bytes;
}

bool Open(Qvd_ns::TQVProjectManager& manager, const Platform::UString& fileName)
{
    if (!manager.BeginOpenProject(fileName, {})) {
        manager.DiscardOpenProject();
        return false;
    }
    (void)manager.FinishOpenProject(0);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Qxmcli_ns::TCliSession& session = Session();
    Qvd_ns::TQVProjectManager* manager = session.GetProjectManager();
    if (!manager)
        std::abort();
    const auto folder = Fuzz::ScratchFolder() / "project";
    Fuzz::EmptyFolder(folder);
    const auto input = folder / "input.qp8";
    Fuzz::WriteFile(input, FileBytes(data, size));
    const Platform::UString output = Platform::Utf8ToUString((folder / "saved.qp8").string());
    try {
        if (Open(*manager, Platform::Utf8ToUString(input.string()))
            && manager->SaveProject(output, true, true) && !Open(*manager, output))
            std::abort();
    } catch (...) {
        // What the open throws is reported to the user as a failed open; only a fault of
        // the process itself is a finding.
    }
    manager->CloseProject();
    session.ProcessMessages();
    return 0;
}

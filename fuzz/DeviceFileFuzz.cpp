// Feeds arbitrary bytes to the device-file import as the stream of a device file, into the
// family device of a new project. A device the import takes must export, and the exported
// file must import again.
//
// The first byte chooses how the rest is given: bit 0 set renews the CRC-32 trailer.

#include "FuzzScratch.h"

#include <Platform/Io/MemoryStream.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <Tools/qxmcli/CliSession.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The family device: every project kind has one.
constexpr std::int32_t FamilyDeviceKind = 7;

Qxmcli_ns::TCliSession& Session()
{
    static Qxmcli_ns::TCliSession* session =
        new Qxmcli_ns::TCliSession("qxm_fuzz_DeviceFile", {}, [](std::string_view) {});
    return *session;
}

Qvd_ns::IBaseDevice* NewProjectDevice(Qvd_ns::TQVProjectManager& manager)
{
    if (!manager.NewProject(0))
        std::abort();
    return manager.AddDevice(FamilyDeviceKind);
}

std::string ExportedDevice(Qvd_ns::TQVProjectManager& manager, Qvd_ns::IBaseDevice* device)
{
    Platform::TMemoryStream stream;
    if (!device || !manager.ExportDevice(device, stream))
        return {};
    const auto bytes = stream.Bytes();
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

bool Import(Qvd_ns::TQVProjectManager& manager, Qvd_ns::IBaseDevice* device, std::string_view bytes)
{
    Platform::TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    stream.SetPosition(0);
    return manager.ReplaceDevice(stream, device, false, u"", 0, false);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Qvd_ns::TQVProjectManager* manager = Session().GetProjectManager();
    if (!manager)
        std::abort();
    // The seed is the device file of a new project's family device, as the program exports it.
    const std::string seed = ExportedDevice(*manager, NewProjectDevice(*manager));
    if (seed.empty())
        std::abort();
    Fuzz::WriteSeedIfAsked(std::string(1, '\x00') + seed);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Qvd_ns::TQVProjectManager& manager = *Session().GetProjectManager();
    if (size == 0)
        return 0;
    const std::string bytes = Fuzz::BlockFileOfInput(data, size);
    try {
        Qvd_ns::IBaseDevice* device = NewProjectDevice(manager);
        if (device && Import(manager, device, bytes)) {
            const std::string exported = ExportedDevice(manager, device);
            if (exported.empty() || !Import(manager, device, exported))
                std::abort();
        }
    } catch (...) {
        // What the import throws is reported to the user as a failed import.
    }
    manager.CloseProject();
    Session().ProcessMessages();
    return 0;
}

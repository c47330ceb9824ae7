// qxmcli-invalid-project FILE: writes a new project whose id clipboard holds a logic id of a
// device the project does not have, with the manager's own save, for the end-to-end tests of
// validation and repair. A test tool only.

#include "CliSession.h"

#include <Platform/Text/UString.h>
#include <QXMData/Containers/BVBaseVector.h>
#include <QXMQVData/Project/ProjectBackups.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/Project/QVProjectManager.h>
#include <QXMQVData/ProjectData/Clipboard.h>
#include <QXMQVData/ProjectData/ExtraData.h>

#include <cstdio>

namespace {

// Device 5, address 0x12: no device of a new project has that number.
constexpr std::uint32_t UnknownDeviceLogicID = 0x05000012;

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: qxmcli-invalid-project FILE\n", stderr);
        return 2;
    }
    const auto err = [](std::string_view line) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    };
    Qxmcli_ns::TCliSession session(argv[0], {}, err);
    Qvd_ns::TQVProjectManager* manager = session.GetProjectManager();
    if (!manager || !manager->NewProject(0))
        return 1;
    Qvd_ns::IExtraData* extra = manager->GetActiveProject()->GetExtraData();
    Qvd_ns::IClipboard* clipboard = extra ? extra->GetClipboard() : nullptr;
    if (!clipboard)
        return 1;
    Qvd_ns::TLogicIDs& ids = clipboard->GetLogicIDs();
    (void)ids.Insert(Bo_ns::END, ids.NewElement())->SetValue(UnknownDeviceLogicID);
    const Platform::UString fileName = Qvd_ns::AbsoluteFileName(Platform::Utf8ToUString(argv[1]));
    return manager->SaveProject(fileName, false, false) ? 0 : 1;
}

// Feeds arbitrary bytes to the project open as a file given to the program, through the same
// start the editor makes without its windows: the kind dispatch of the project-file reader
// picks the binary forms or the XML reader. A project that opens must save, and what was
// saved must open again: a save its own reader refuses would lose the user's work.
//
// The first byte chooses how the rest is given: bit 0 set renews the CRC-32 trailer of the
// file, so that mutations reach the block reader behind the check, as a file edited with
// care would.

#include "FuzzScratch.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Text/UString.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/Binary/BigBinaryFilter.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMQVData/Manager/ProjectFileReader.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <Tools/qxmcli/CliSession.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <string_view>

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

bool Open(Qvd_ns::TQVProjectManager& manager, const Platform::UString& fileName)
{
    if (!manager.BeginOpenProject(fileName, {})) {
        manager.DiscardOpenProject();
        return false;
    }
    (void)manager.FinishOpenProject(0);
    return true;
}

std::set<std::uint32_t> DataSetIDs(Bo_ns::IHWInfoDB& database)
{
    Bo_ns::TObjectsList list;
    (void)database.ListDataSets(list);
    std::set<std::uint32_t> ids;
    for (const Bo_ns::TListObject& entry : list)
        ids.insert(static_cast<std::uint32_t>(entry.GetData()));
    return ids;
}

// The data sets a project brought along stay in the database after it closes: the next input
// would find them there and read its own copy differently, so what one input does would
// depend on the ones before it.
void DropDataSetsSince(Bo_ns::IHWInfoDB& database,
                       const std::set<std::uint32_t>& before,
                       std::uint32_t active)
{
    for (const std::uint32_t id : DataSetIDs(database))
        if (!before.contains(id))
            (void)database.DeleteDataSet(id);
    (void)database.SelectDataSet(active);
}

// A new project in the big form of the older project kinds, written by the program's own
// writer of that form: the reader of both forms is fuzzed from a seed of each.
std::string BigFormProject(Qvd_ns::TQVProjectManager& manager)
{
    if (!manager.NewProject(0))
        std::abort();
    Qvd_ns::IQVProject* project = manager.GetActiveProject();
    Bo_ns::IBlockObject* root = project ? project->AsQVO()->AsBO() : nullptr;
    if (!root)
        std::abort();
    Platform::TMemoryStream stream;
    {
        Bo_ns::TBigBinaryFilter filter(&stream, Qvd_ns::ProjectOpenFilterFlags,
                                       &manager.GetVersionRecord());
        if (filter.Write(u"QP8", root) != Bo_ns::frOk)
            std::abort();
    }
    manager.CloseProject();
    const auto bytes = stream.Bytes();
    return std::string(1, '\x00')
           + std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Qvd_ns::TQVProjectManager* manager = Session().GetProjectManager();
    if (!manager)
        std::abort();
    Fuzz::WriteSeedIfAsked(BigFormProject(*manager));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Qxmcli_ns::TCliSession& session = Session();
    Qvd_ns::TQVProjectManager* manager = session.GetProjectManager();
    if (!manager)
        std::abort();
    const auto folder = Fuzz::ScratchFolder() / "project";
    Fuzz::EmptyFolder(folder);
    const auto input = folder / "input.qp8";
    Fuzz::WriteFile(input, Fuzz::BlockFileOfInput(data, size));
    const Platform::UString output = Platform::Utf8ToUString((folder / "saved.qp8").string());
    Bo_ns::IHWInfoDB& database = *Hwinfo_ns::GlobalHWInfoDB();
    const std::set<std::uint32_t> dataSets = DataSetIDs(database);
    const std::uint32_t active = database.GetActiveDataSetID();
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
    DropDataSetsSince(database, dataSets, active);
    return 0;
}

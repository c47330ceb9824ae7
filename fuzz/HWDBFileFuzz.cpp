// Feeds arbitrary bytes to the load of a binary hardware-database file, as the file a user
// names. A file that loads must write again as a file that loads.
//
// The first byte chooses how the rest is given: bit 0 set renews the CRC-32 trailer, so that
// mutations reach the block reader behind the check; bit 1 writes the copy uncompressed.

#include "FuzzScratch.h"

#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <Platform/Text/UString.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Class/QXMDataInit.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

Hwinfo_ns::THWInfoDBImpl& Database()
{
    static auto* database = new Hwinfo_ns::THWInfoDBImpl(0, u"");
    return *database;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Platform::InitMainThread();
    Bo_ns::InitQXMData();
    Hwinfo_ns::RegisterHWInfoTypes();
    (void)Database();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string bytes = Fuzz::BlockFileOfInput(data, size);
    const auto folder = Fuzz::ScratchFolder() / "database";
    Fuzz::EmptyFolder(folder);
    const Platform::UString input = Platform::Utf8ToUString((folder / "input.qhi").string());
    const Platform::UString written = Platform::Utf8ToUString((folder / "written.qhi").string());
    Fuzz::WriteFile(folder / "input.qhi", bytes);
    Hwinfo_ns::THWInfoDBImpl& database = Database();
    if (database.LoadExternalFile(input)
        && (!database.WriteBinary(written, (data[0] & 2) == 0)
            || !database.LoadExternalFile(written)))
        std::abort();
    return 0;
}

// Feeds arbitrary bytes to the import of an article file into the compiled-in hardware
// database, as the file a user names.

#include "FuzzScratch.h"

#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <Platform/Text/UString.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Class/QXMDataInit.h>

#include <cstdint>
#include <cstdlib>

namespace {

Hwinfo_ns::THWInfoDBImpl& Database()
{
    static auto* database = new Hwinfo_ns::THWInfoDBImpl(1u << Hwinfo_ns::hsrcCompiledIn, u"");
    return *database;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Platform::InitMainThread();
    Bo_ns::InitQXMData();
    Hwinfo_ns::RegisterHWInfoTypes();
    // Without the compiled-in data set no article finds its block, and the fuzzing is idle.
    if (!Database().GetActiveDataSet())
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto file = Fuzz::ScratchFolder() / "articles.txt";
    Fuzz::WriteFile(file, Fuzz::AsText(data, size));
    if (!Database().ImportArticleData(Platform::Utf8ToUString(file.string())))
        std::abort();  // the file is there
    return 0;
}

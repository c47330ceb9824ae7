// Feeds arbitrary bytes to the import of the hardware database's XML sources, as a folder of
// sources built from the input: the bytes up to the first NUL are "master.xml", and every
// "\0name\0" after them starts another document of that name (letters, digits, ".", "_", "-"
// and "/" between folder names; other names drop their document). A data set the import makes must
// write as a database file that loads again.

#include "FuzzScratch.h"

#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/UString.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Class/QXMDataInit.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

namespace {

bool IsDocumentName(std::string_view name)
{
    if (name.empty() || name.size() > 64 || name.front() == '/' || name.back() == '/'
        || name.find("//") != std::string_view::npos || name.find("..") != std::string_view::npos)
        return false;
    for (const char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')
                           || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-'
                           || c == '/';
        if (!plain)
            return false;
    }
    return true;
}

void WriteSources(const std::filesystem::path& folder, std::string_view input)
{
    std::size_t end = input.find('\0');
    Fuzz::WriteFile(folder / "master.xml", input.substr(0, end));
    while (end != std::string_view::npos) {
        const std::size_t nameEnd = input.find('\0', end + 1);
        if (nameEnd == std::string_view::npos)
            return;
        const std::string_view name = input.substr(end + 1, nameEnd - end - 1);
        end = input.find('\0', nameEnd + 1);
        const std::string_view text =
            input.substr(nameEnd + 1, end == std::string_view::npos ? end : end - nameEnd - 1);
        if (IsDocumentName(name) && name != "master.xml") {
            const std::filesystem::path path = folder / name;
            std::error_code ignored;
            std::filesystem::create_directories(path.parent_path(), ignored);
            // A name may run through an earlier document's file ("a.xml/b.xml"): such a
            // document cannot exist, so it is left out rather than written.
            if (std::filesystem::is_directory(path.parent_path(), ignored)
                && !std::filesystem::is_directory(path, ignored))
                Fuzz::WriteFile(path, text);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Platform::InitMainThread();
    Bo_ns::InitQXMData();
    Hwinfo_ns::RegisterHWInfoTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The import reads "xml/" of the working folder, as the build tool gives it.
    const std::filesystem::path root = Fuzz::ScratchFolder() / "sources";
    Fuzz::EmptyFolder(root);
    Fuzz::EmptyFolder(root / "xml");
    WriteSources(root / "xml", Fuzz::AsText(data, size));
    // The fuzzer's own paths are relative to the folder it was started in: that one is back
    // before the input ends.
    const Platform::UString start = Platform::GetCurrentDirectory();
    if (!Platform::SetCurrentDirectory(Platform::Utf8ToUString(root.string())))
        std::abort();
    const Platform::UString written = Platform::Utf8ToUString((root / "written.qhi").string());
    bool imported = false;
    {
        Hwinfo_ns::THWInfoDBImpl database(1u << Hwinfo_ns::hsrcXML, u"");
        imported = database.GetActiveDataSet() != nullptr;
        if (imported && !database.WriteBinary(written, true))
            std::abort();
    }
    if (imported) {
        Hwinfo_ns::THWInfoDBImpl loaded(0, u"");
        if (!loaded.LoadExternalFile(written))
            std::abort();
    }
    (void)Platform::SetCurrentDirectory(start);
    return 0;
}

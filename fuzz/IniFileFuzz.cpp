// Feeds arbitrary bytes to the INI reader, as a file on disk like the program's own. Every
// section and key of a file it reads must be listed and read without fault, the lines it
// would write must read back to the same lines, and a value written under names it accepts
// must read back equal after a save and a load.

#include <Platform/Io/MemIniFile.h>
#include <Platform/Io/Stream.h>
#include <Platform/System/Folders.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/UString.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// One file per fuzzing process, written again for every input.
const std::string& ScratchFile()
{
    static const std::string name = Platform::UStringToUtf8(Platform::GetTempPath())
                                    + "qxm-ini-fuzz-"
                                    + std::to_string(Platform::GetCurrentProcessId()) + ".ini";
    return name;
}

void WriteScratch(std::string_view bytes)
{
    std::ofstream file(ScratchFile(), std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file)
        std::abort();
}

void ReadEverything(const Platform::TMemIniFile& ini)
{
    std::vector<Platform::UString> sections;
    ini.ReadSections(sections);
    for (const Platform::UString& section : sections) {
        std::vector<Platform::UString> keys;
        ini.ReadSection(section, keys);
        for (const Platform::UString& key : keys) {
            if (!ini.ValueExists(section, key))
                std::abort();  // a listed key must be found by its name
            (void)ini.ReadInteger(section, key, 0);
        }
        std::vector<Platform::UString> lines;
        ini.ReadSectionValues(section, lines);
        std::vector<Platform::UString> below;
        ini.ReadSections(section, below);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The input is "<section>\0<key>\0<value>\0<file bytes>"; without three NULs it is all file.
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> names;
    std::size_t start = 0;
    while (names.size() < 3) {
        const std::size_t end = input.find('\0', start);
        if (end == std::string_view::npos)
            break;
        names.push_back(input.substr(start, end - start));
        start = end + 1;
    }
    const bool hasNames = names.size() == 3;
    WriteScratch(hasNames ? input.substr(start) : input);

    try {
        Platform::TMemIniFile ini(Platform::Utf8ToUString(ScratchFile()));
        ReadEverything(ini);

        const Platform::TIniLines lines = ini.GetStrings();
        Platform::TMemIniFile copy(Platform::UString{});
        copy.SetStrings(std::vector<Platform::UString>(lines.begin(), lines.end()));
        if (copy.GetStrings() != lines)
            std::abort();

        if (hasNames) {
            const Platform::UString section = Platform::Utf8ToUString(names[0]);
            const Platform::UString key = Platform::Utf8ToUString(names[1]);
            const Platform::UString value = Platform::Utf8ToUString(names[2]);
            bool written = true;
            try {
                ini.WriteString(section, key, value);
            } catch (const Platform::EStreamError&) {
                written = false;  // names the file could not give back are refused
            }
            if (written) {
                ini.UpdateFile();
                const Platform::TMemIniFile reread(Platform::Utf8ToUString(ScratchFile()));
                if (reread.ReadString(section, key, u"\x1F<missing>") != value)
                    std::abort();
            }
        }
    } catch (const Platform::EStreamError&) {
        std::abort();  // a regular file that exists is always readable
    }
    return 0;
}

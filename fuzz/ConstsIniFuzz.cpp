// Feeds arbitrary bytes to the program's constants table as the "Consts.ini" of the working
// folder. Every value of [Default] must be what a lookup of its name answers.

#include "FuzzScratch.h"

#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/UString.h>
#include <QXMQVData/Ids/Constants.h>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::WriteSeedIfAsked(Qvd_ns::ConstsDefaultText);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Fuzz::WriteFile(Fuzz::ScratchFolder() / "Consts.ini", Fuzz::AsText(data, size));
    // The table reads the file of the working folder; the fuzzer's own paths are relative to
    // the folder it was started in, so that one is back before the input ends.
    const Platform::UString start = Platform::GetCurrentDirectory();
    if (!Platform::SetCurrentDirectory(Platform::Utf8ToUString(Fuzz::ScratchFolder().string())))
        std::abort();
    Qvd_ns::TConstants constants;
    constants.LoadConstants();
    (void)Platform::SetCurrentDirectory(start);
    const auto defaults = constants.GetSections().find(u"Default");
    if (defaults != constants.GetSections().end()) {
        for (const auto& [key, value] : defaults->second) {
            if (constants.GetConst(u"X." + key, nullptr) != static_cast<std::int32_t>(value))
                std::abort();
        }
    }
    for (const auto& [section, keys] : constants.GetSections())
        for (const auto& [key, value] : keys)
            (void)constants.GetConst(u"X." + key, nullptr);
    return 0;
}

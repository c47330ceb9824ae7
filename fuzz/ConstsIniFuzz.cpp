// Feeds arbitrary bytes to the program's constants table as the "Consts.ini" of the working
// folder. Every value the table lists must be found by its name.

#include "FuzzScratch.h"

#include <Platform/Text/UString.h>
#include <QXMQVData/Ids/Constants.h>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::WriteSeedIfAsked(Qvd_ns::ConstsDefaultText);
    if (!Platform::SetCurrentDirectory(Platform::Utf8ToUString(Fuzz::ScratchFolder().string())))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Fuzz::WriteFile(Fuzz::ScratchFolder() / "Consts.ini", Fuzz::AsText(data, size));
    Qvd_ns::TConstants constants;
    constants.LoadConstants();
    for (const auto& [section, keys] : constants.GetSections()) {
        for (const auto& [key, value] : keys) {
            (void)value;
            if (!Qvd_ns::TConstants::HasKey(keys, key))
                std::abort();
            (void)constants.GetConst(u"X." + key, nullptr);
        }
    }
    return 0;
}

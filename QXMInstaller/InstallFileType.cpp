#include "InstallFileType.h"

#include <array>

namespace Inst_ns {

namespace {

struct TFileTypeText
{
    std::int32_t Value;
    Platform::UStringView Name;
    Platform::UStringView Description;
};

constexpr std::array<TFileTypeText, 4> FileTypeTexts = {{
    {dft_ProgrammDLL, u"dft_ProgrammDLL", u"A loadable library file with executable program code"},
    {dft_InnoSetupExe, u"dft_InnoSetupExe", u"An excecutable InnoSetup installer program file"},
    {dft_Exe, u"dft_Exe", u"An excecutable program file"},
    {dft_COMSvrExe, u"dft_COMSvrExe", u"A COM server program file"},
}};

const TFileTypeText* FindFileType(std::int32_t type)
{
    for (const TFileTypeText& entry : FileTypeTexts) {
        if (entry.Value == type)
            return &entry;
    }
    return nullptr;
}

}  // namespace

Platform::UStringView GetInstallFileTypeName(std::int32_t type)
{
    const TFileTypeText* entry = FindFileType(type);
    return entry ? entry->Name : Platform::UStringView(u"<UNKNOWN enum value>");
}

Platform::UStringView GetInstallFileTypeDescription(std::int32_t type)
{
    const TFileTypeText* entry = FindFileType(type);
    return entry ? entry->Description : Platform::UStringView();
}

}  // namespace Inst_ns

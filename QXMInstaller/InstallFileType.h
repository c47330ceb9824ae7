#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Inst_ns {

/// What a support file is, which decides how it is installed.
enum TQXMInstallFileType : std::int32_t
{
    dft_ProgrammDLL = 1,
    dft_InnoSetupExe = 2,
    dft_Exe = 3,
    dft_COMSvrExe = 4,
};

/// The value's name ("dft_Exe"); "<UNKNOWN enum value>" for a value outside the list.
Platform::UStringView GetInstallFileTypeName(std::int32_t type);
/// The value's description; empty for a value outside the list.
Platform::UStringView GetInstallFileTypeDescription(std::int32_t type);

}  // namespace Inst_ns

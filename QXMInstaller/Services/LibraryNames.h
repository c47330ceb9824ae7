#pragma once

#include <Platform/Text/UString.h>

namespace Inst_ns {

/// The file name this platform gives a library the program knows by its logical name, for a
/// plain name or a path alike: "QXMTFT.dll" is "libQXMTFT.so", and a versioned
/// "QXMTFT-1-1-22-1.dll" is "libQXMTFT-1-1-22-1.so". Names outside the table stay as they are
/// ("D3DCompiler_43.dll" is only handed on by path, never loaded).
Platform::UString LinuxLibraryName(Platform::UStringView logical);

}  // namespace Inst_ns

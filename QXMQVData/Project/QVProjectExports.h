#pragma once

#include <Platform/Text/UString.h>

namespace Platform {
class TStringList;
}  // namespace Platform

namespace Qvd_ns {

class IQVProject;

/// The id names of every device, in the order of "AllDevices".
void BuildIDNamesText(IQVProject& project, Platform::TStringList& lines);

/// The project's id and its registered global logics as INI text, then the devices' id lists.
void BuildGlobalLogicsINIText(IQVProject& project, Platform::TStringList& lines);

/// Replaces the file by the lines as code page 1252 text, each line ending in CRLF. The file
/// is replaced whole or not at all: false, with the former file as it was, when it cannot be.
bool SaveTextExport(const Platform::TStringList& lines, const Platform::UString& fileName);

}  // namespace Qvd_ns

#pragma once

#include <span>
#include <string>
#include <string_view>

/// hwdb-tool FOLDER [--qhi FILE] [--uncompressed] [--xml FILE]: imports the database's XML
/// sources of FOLDER/xml and lists the parts, defines and import messages on standard output.
/// --qhi writes the binary database file (compressed unless --uncompressed), --xml its XML
/// form; both with a fixed write time and INFO time stamp, so that two runs give the same
/// bytes. Answers the exit code: 0 imported and written, 1 the import failed (the import
/// messages on standard error), 2 wrong arguments or a file that could not be written.
int RunHWDBTool(std::span<const std::string_view> arguments, std::string& out, std::string& err);

#pragma once

#include <span>
#include <string>
#include <string_view>

/// blockfile-tool [--big] FILE: the stream header of a binary block file (the 32-byte form,
/// or with --big the 28-byte form) and whether its CRC trailer matches, as text for standard
/// output; messages for standard error. Answers the exit code: 0 the CRC matches, 1 it does
/// not, 2 the file cannot be read or the arguments are wrong.
int RunBlockFileTool(std::span<const std::string_view> arguments,
                     std::string& out,
                     std::string& err);

// blockfile-tool: prints the stream header of a binary block file and checks its CRC
// trailer. A build and test tool, not a product feature.

#include "BlockFileTool.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    std::string out;
    std::string err;
    const int code = RunBlockFileTool(arguments, out, err);
    std::fputs(out.c_str(), stdout);
    std::fputs(err.c_str(), stderr);
    return code;
}

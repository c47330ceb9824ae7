// hwdb-tool: builds the compiled-in database from the XML sources. A build and test tool,
// not a product feature.

#include "HWDBTool.h"

#include <Platform/Threads/ThreadRegistry.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

int main(int argc, char** argv)
{
    Platform::InitMainThread();
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    std::string out;
    std::string err;
    const int code = RunHWDBTool(arguments, out, err);
    std::fputs(out.c_str(), stdout);
    std::fputs(err.c_str(), stderr);
    return code;
}

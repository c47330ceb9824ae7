// Writes the XML sources of a generated hardware database, from which hwdb-tool makes the
// compiled-in stream of a start-up benchmark: write-hwdb-sources <folder> <parts>.

#include "GeneratedHWDBSources.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: qxm_bench_write_hwdb_sources <folder> <parts>\n", stderr);
        return 2;
    }
    try {
        const int parts = std::stoi(argv[2]);
        if (parts <= 0)
            throw std::invalid_argument("parts");
        Bench::WriteGeneratedHWDBSources(argv[1], parts);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "qxm_bench_write_hwdb_sources: %s\n", error.what());
        return 1;
    }
    return 0;
}

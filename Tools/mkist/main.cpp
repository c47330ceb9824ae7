// mkist: builds a support-file container from an XML install configuration. A build tool,
// not a product feature: the build runs it to make the container the program carries.

#include <Platform/Base/Exception.h>
#include <Platform/Text/UString.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMInstaller/InstallerDB.h>

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    Platform::InitMainThread();
    if (argc != 3) {
        std::fputs("usage: mkist CONFIG.xml OUT.ist\n", stderr);
        return 1;
    }
    Bo_ns::InitQXMData();
    int code = 0;
    try {
        Inst_ns::TQXMInstallerDB db;
        db.ImportConfig(Platform::Utf8ToUString(argv[1]));
        if (!db.SaveToFile(Platform::Utf8ToUString(argv[2]))) {
            std::fprintf(stderr, "mkist: the container could not be written\n");
            code = 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        code = 1;
    }
    Bo_ns::DeinitQXMData();
    return code;
}

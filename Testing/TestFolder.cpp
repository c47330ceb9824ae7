#include "TestFolder.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace Testing {

namespace {

std::string& Folder()
{
    static std::string folder;
    return folder;
}

std::string BaseTempFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    if (tmp && *tmp)
        return tmp;
    return "/tmp";
}

bool MakeSubFolder(const std::string& path, const char* variable)
{
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) {
        std::fprintf(stderr, "test folder: cannot create %s: %s\n", path.c_str(),
                     error.message().c_str());
        return false;
    }
    ::setenv(variable, path.c_str(), 1);
    return true;
}

}  // namespace

const std::string& TestFolder()
{
    return Folder();
}

bool CreateTestFolder()
{
    std::string pattern = BaseTempFolder() + "/qxm-test-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        std::fprintf(stderr, "test folder: mkdtemp failed: %s\n", std::strerror(errno));
        return false;
    }
    Folder() = pattern + "/";
    const std::string& root = Folder();
    const bool made = MakeSubFolder(root + "tmp", "TMPDIR")
                      && MakeSubFolder(root + "runtime", "XDG_RUNTIME_DIR")
                      && MakeSubFolder(root + "state", "XDG_STATE_HOME")
                      && MakeSubFolder(root + "config", "XDG_CONFIG_HOME")
                      && MakeSubFolder(root + "registry", "QXM_REGISTRY_DIR")
                      && MakeSubFolder(root + "program", "QXM_PROGRAM_DIR");
    if (!made)
        return false;
    ::chmod((root + "runtime").c_str(), 0700);
    if (::chdir(root.c_str()) != 0) {
        std::fprintf(stderr, "test folder: chdir failed: %s\n", std::strerror(errno));
        return false;
    }
    return true;
}

void RemoveTestFolder()
{
    const std::string& root = Folder();
    if (root.empty())
        return;
    const char* keep = std::getenv("QXM_KEEP_TEST_DIRS");
    if (keep && std::strcmp(keep, "1") == 0) {
        std::fprintf(stderr, "test folder kept: %s\n", root.c_str());
        return;
    }
    // Leave the folder before removing it, so nothing holds it open.
    if (::chdir("/") != 0)
        return;
    std::error_code error;
    std::filesystem::remove_all(root, error);
}

}  // namespace Testing

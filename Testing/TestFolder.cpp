#include "TestFolder.h"

#include <Platform/System/ProcessInfo.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace Testing {

namespace fs = std::filesystem;

namespace {

std::string& Folder()
{
    static std::string folder;
    return folder;
}

// The system's temporary folder as the test run found it: later tests point TMPDIR into
// their own folders, which must not nest.
const fs::path& BaseTempFolder()
{
    static const fs::path base = [] {
        const char* tmp = std::getenv("TMPDIR");
        return fs::path(tmp && *tmp ? tmp : "/tmp");
    }();
    return base;
}

// A name no other test process and no earlier test of this process has used: the process
// id tells processes apart, the counter tests, and a clash with a folder left by a dead run
// of the same id is skipped.
bool MakeUniqueFolder(fs::path& folder)
{
    static unsigned counter = 0;
    const std::string stem = "qxm-test-" + std::to_string(Platform::GetCurrentProcessId()) + "-";
    for (int attempt = 0; attempt < 1000; ++attempt) {
        folder = BaseTempFolder() / (stem + std::to_string(++counter));
        std::error_code error;
        if (fs::create_directory(folder, error)) {
            fs::permissions(folder, fs::perms::owner_all, error);
            return true;
        }
        if (error) {
            std::fprintf(stderr, "test folder: cannot create %s: %s\n", folder.c_str(),
                         error.message().c_str());
            return false;
        }
    }
    std::fprintf(stderr, "test folder: no free name under %s\n", BaseTempFolder().c_str());
    return false;
}

bool MakeSubFolder(const std::string& path, const char* variable)
{
    std::error_code error;
    fs::create_directories(path, error);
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
    fs::path folder;
    if (!MakeUniqueFolder(folder))
        return false;
    Folder() = folder.string() + "/";
    const std::string& root = Folder();
    const bool made = MakeSubFolder(root + "tmp", "TMPDIR")
                      && MakeSubFolder(root + "runtime", "XDG_RUNTIME_DIR")
                      && MakeSubFolder(root + "state", "XDG_STATE_HOME")
                      && MakeSubFolder(root + "config", "XDG_CONFIG_HOME")
                      && MakeSubFolder(root + "registry", "QXM_REGISTRY_DIR")
                      && MakeSubFolder(root + "program", "QXM_PROGRAM_DIR");
    if (!made)
        return false;
    std::error_code error;
    fs::permissions(root + "runtime", fs::perms::owner_all, error);
    fs::current_path(root, error);
    if (error) {
        std::fprintf(stderr, "test folder: cannot enter %s: %s\n", root.c_str(),
                     error.message().c_str());
        return false;
    }
    return true;
}

void RemoveTestFolder()
{
    std::string& root = Folder();
    if (root.empty())
        return;
    const std::string folder = root;
    root.clear();
    const char* keep = std::getenv("QXM_KEEP_TEST_DIRS");
    if (keep && std::strcmp(keep, "1") == 0) {
        std::fprintf(stderr, "test folder kept: %s\n", folder.c_str());
        return;
    }
    // Leave the folder before removing it, so nothing holds it open.
    std::error_code error;
    fs::current_path(BaseTempFolder(), error);
    if (error)
        return;
    fs::remove_all(folder, error);
}

}  // namespace Testing

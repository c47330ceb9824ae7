#include "RegistryFiles.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace {

void WipeRegistryFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(Platform::UStringToUtf8(Platform::RegistryFolder()), ignored);
}

}  // namespace

TCleanRegistryFolder::TCleanRegistryFolder()
{
    WipeRegistryFolder();
}

TCleanRegistryFolder::~TCleanRegistryFolder()
{
    WipeRegistryFolder();
}

void SeedRegistryFile(Platform::HKEY root, const std::string& text)
{
    namespace fs = std::filesystem;
    const fs::path folder = Platform::UStringToUtf8(Platform::RegistryFolder());
    std::error_code ignored;
    if (fs::create_directories(folder, ignored))
        fs::permissions(folder, fs::perms::owner_all, ignored);
    std::ofstream(Platform::UStringToUtf8(Platform::RegistryFileName(root)), std::ios::binary)
        << "; qxm registry 1\n"
        << text;
}

std::string RegistryFileText(Platform::HKEY root)
{
    std::ifstream file(Platform::UStringToUtf8(Platform::RegistryFileName(root)), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

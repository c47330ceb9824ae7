#pragma once

#include <Platform/System/Registry.h>

#include <string>

/// Empties the registry folder for the life of a test, so that settings one test seeds never
/// reach another test run in the same process.
class TCleanRegistryFolder
{
public:
    TCleanRegistryFolder();
    ~TCleanRegistryFolder();
    TCleanRegistryFolder(const TCleanRegistryFolder&) = delete;
    TCleanRegistryFolder& operator=(const TCleanRegistryFolder&) = delete;
};

/// Writes a root's registry file as a user or an installer would.
void SeedRegistryFile(Platform::HKEY root, const std::string& text);
/// What a root's registry file holds now; empty when there is none.
std::string RegistryFileText(Platform::HKEY root);

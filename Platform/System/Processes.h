#pragma once

#include <Platform/Text/UString.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Platform {

/// The ids of the running processes in ascending order, at most ids.size() of them; count
/// receives how many were stored. False when the process list cannot be read.
bool EnumProcesses(std::span<std::uint32_t> ids, std::size_t& count);

/// The full path of the program file a process runs; empty when the process is gone or its
/// program cannot be read.
UString GetProcessImageFileName(std::uint32_t processId);

/// A process that has a module mapped.
struct TModuleUser
{
    std::uint32_t ProcessId = 0;
    UString ImageName;  // the program's file name without its folder
};

/// How many processes have the file mapped, each counted once however often it is mapped;
/// users, when given, receives them. 0 without looking at any process when the file does
/// not exist (links are followed). Processes whose mappings cannot be read are skipped.
std::size_t CountModuleUsers(UStringView modulePath, std::vector<TModuleUser>* users);

}  // namespace Platform

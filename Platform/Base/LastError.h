#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <optional>

namespace Platform {

// Error codes keep the values callers were written against; the platform layer sets the ones
// its own failures stand for.
constexpr std::uint32_t ERROR_SUCCESS = 0;
constexpr std::uint32_t ERROR_FILE_NOT_FOUND = 2;
constexpr std::uint32_t ERROR_PATH_NOT_FOUND = 3;
constexpr std::uint32_t ERROR_ACCESS_DENIED = 5;
constexpr std::uint32_t ERROR_INVALID_HANDLE = 6;
constexpr std::uint32_t ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr std::uint32_t ERROR_NOT_SUPPORTED = 50;
constexpr std::uint32_t ERROR_INVALID_PARAMETER = 87;
constexpr std::uint32_t ERROR_INSUFFICIENT_BUFFER = 122;
constexpr std::uint32_t ERROR_MOD_NOT_FOUND = 126;
constexpr std::uint32_t ERROR_PROC_NOT_FOUND = 127;
constexpr std::uint32_t ERROR_ALREADY_EXISTS = 183;
constexpr std::uint32_t ERROR_BAD_EXE_FORMAT = 193;
constexpr std::uint32_t ERROR_ENVVAR_NOT_FOUND = 203;
constexpr std::uint32_t ERROR_MORE_DATA = 234;
constexpr std::uint32_t WAIT_TIMEOUT = 258;
constexpr std::uint32_t ERROR_NO_ASSOCIATION = 1155;
constexpr std::uint32_t ERROR_NONE_MAPPED = 1332;
constexpr std::uint32_t ERROR_NO_SUCH_DOMAIN = 1355;
constexpr std::uint32_t ERROR_INVALID_WINDOW_HANDLE = 1400;
constexpr std::uint32_t ERROR_TIMEOUT = 1460;
constexpr std::uint32_t ERROR_RESOURCE_TYPE_NOT_FOUND = 1813;
constexpr std::uint32_t ERROR_NOT_ENOUGH_QUOTA = 1816;

/// The calling thread's last error, as set by the last platform call that failed.
std::uint32_t GetLastError();
void SetLastError(std::uint32_t code);

/// The system's text for an error code, or nothing when the system has none.
std::optional<UString> SystemErrorText(std::uint32_t code);

}  // namespace Platform

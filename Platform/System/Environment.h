#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <functional>
#include <optional>

namespace Platform {

/// The value of an environment variable; nothing when it is not set (an empty value is set).
std::optional<UString> GetEnvironmentVariable(UStringView name);

/// Replaces every "%NAME%" whose variable is set by its value; references to unset variables
/// and lone "%" stay as written. Answers the length the result needs including a terminating
/// null, as callers with fixed buffers skip what does not fit; the result is always stored.
std::uint32_t ExpandEnvironmentStrings(UStringView source, UString& expanded);

/// The login name of the process's user into a buffer of size characters (terminator
/// included); false with ERROR_INSUFFICIENT_BUFFER when it does not fit, size then holding
/// the size needed.
bool GetUserName(char16_t* buffer, std::uint32_t& size);
/// The name form of GetUserNameEx that gives the user's display name.
constexpr int NameDisplay = 3;

/// The process user's name in the form (NameDisplay only) into a buffer of size characters
/// (terminator included): the first field of the account's GECOS entry, else its login name.
/// False with ERROR_NONE_MAPPED when the account gives neither, with ERROR_MORE_DATA (size
/// then holding the size needed) when the name does not fit, with ERROR_INVALID_PARAMETER for
/// another form.
bool GetUserNameEx(int format, char16_t* buffer, std::uint32_t& size);
/// Replaces the account lookup behind GetUserNameEx, so that a test meets a display name of
/// its choice (an empty one for an account without any); an empty function restores the
/// system's lookup.
void SetDisplayNameSource(std::function<UString()> source);

/// The host name, with the same buffer rules as GetUserName.
bool GetComputerName(char16_t* buffer, std::uint32_t& size);

}  // namespace Platform

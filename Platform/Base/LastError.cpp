#include "LastError.h"

#include <algorithm>
#include <iterator>

namespace Platform {

namespace {

thread_local std::uint32_t LastErrorCode = ERROR_SUCCESS;

struct TErrorText
{
    std::uint32_t Code;
    const char16_t* Text;
};

// Sorted by code.
constexpr TErrorText ErrorTexts[] = {
    {ERROR_SUCCESS, u"The operation completed successfully."},
    {ERROR_FILE_NOT_FOUND, u"The file was not found."},
    {ERROR_PATH_NOT_FOUND, u"The path was not found."},
    {ERROR_ACCESS_DENIED, u"Access is denied."},
    {ERROR_INVALID_HANDLE, u"The handle is invalid."},
    {ERROR_NOT_ENOUGH_MEMORY, u"Not enough memory is available for this operation."},
    {ERROR_NOT_SUPPORTED, u"The request is not supported."},
    {ERROR_INVALID_PARAMETER, u"A parameter is incorrect."},
    {ERROR_INSUFFICIENT_BUFFER, u"The data area passed is too small."},
    {ERROR_MOD_NOT_FOUND, u"The specified module could not be found."},
    {ERROR_PROC_NOT_FOUND, u"The specified procedure could not be found."},
    {ERROR_ALREADY_EXISTS, u"The file or object already exists."},
    {ERROR_BAD_EXE_FORMAT, u"The file is not a program that can be started."},
    {ERROR_ENVVAR_NOT_FOUND, u"The environment variable was not found."},
    {WAIT_TIMEOUT, u"The wait operation timed out."},
    {ERROR_NO_ASSOCIATION,
     u"No application is associated with the specified file for this operation."},
    {ERROR_NONE_MAPPED, u"No mapping between account names and security IDs was done."},
    {ERROR_INVALID_WINDOW_HANDLE, u"The window handle is invalid."},
    {ERROR_TIMEOUT, u"The operation returned because the time-out period expired."},
    {ERROR_NOT_ENOUGH_QUOTA, u"Not enough quota is available to process this command."},
};

}  // namespace

std::uint32_t GetLastError()
{
    return LastErrorCode;
}

void SetLastError(std::uint32_t code)
{
    LastErrorCode = code;
}

std::optional<UString> SystemErrorText(std::uint32_t code)
{
    const auto* found = std::lower_bound(
        std::begin(ErrorTexts), std::end(ErrorTexts), code,
        [](const TErrorText& entry, std::uint32_t wanted) { return entry.Code < wanted; });
    if (found == std::end(ErrorTexts) || found->Code != code)
        return std::nullopt;
    return UString(found->Text);
}

}  // namespace Platform

#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <map>

namespace Qxmcslib_ns {

/// The device error-message texts of the file "Err.Err" in the program folder, by code. Each
/// text is the whole line that defined it, line end included.
class ErrorMessages
{
public:
    /// The longest piece of a line the file is read in; a longer line counts as several.
    static constexpr std::size_t MaxLinePiece = 79;
    /// The most bytes of the file that are read.
    static constexpr std::size_t MaxFileBytes = 1024 * 1024;

    /// Reads the file.
    ErrorMessages();

    /// Empties the table and reads the file again. A missing or unreadable file, logged,
    /// leaves the table empty.
    void ReadMessageFile();
    /// Reads the lines of a file's text into the table, which is not emptied first.
    void ReadMessageText(Platform::UStringView text);
    const std::map<std::uint32_t, Platform::UString>& Messages() const { return FMessages; }

private:
    std::map<std::uint32_t, Platform::UString> FMessages;
};

/// The process's one table, read when it is first asked for; the program asks at start.
ErrorMessages& TheErrorMessages();

}  // namespace Qxmcslib_ns

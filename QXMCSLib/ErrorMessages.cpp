#include "ErrorMessages.h"

#include <Platform/Io/FileStream.h>
#include <Platform/Io/MemIniFile.h>
#include <Platform/System/ProcessInfo.h>
#include <QXMUtil/Log/FunctionTrace.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Qxmcslib_ns {

namespace {

bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

int HexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// The number a "%X:" scan finds at the line's start: blanks skipped, an optional 0x, then
// hexadecimal digits; the colon after them is not required.
std::optional<std::uint32_t> ScanCode(Platform::UStringView line)
{
    std::size_t at = 0;
    while (at < line.size() && IsBlank(line[at]))
        ++at;
    if (at + 2 < line.size() && line[at] == u'0' && (line[at + 1] == u'x' || line[at + 1] == u'X')
        && HexDigit(line[at + 2]) >= 0)
        at += 2;
    if (at >= line.size() || HexDigit(line[at]) < 0)
        return std::nullopt;
    std::uint32_t code = 0;
    for (; at < line.size() && HexDigit(line[at]) >= 0; ++at)
        code = (code << 4) | static_cast<std::uint32_t>(HexDigit(line[at]));
    return code;
}

}  // namespace

ErrorMessages::ErrorMessages()
{
    ReadMessageFile();
}

void ErrorMessages::ReadMessageText(Platform::UStringView text)
{
    std::uint32_t previous = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        // A text-mode read: a line ends at "\n", and "\r\n" reads as "\n".
        std::size_t end = at;
        while (end < text.size() && end - at < MaxLinePiece && text[end] != u'\n')
            ++end;
        Platform::UString piece(text.substr(at, end - at));
        if (!piece.empty() && piece.back() == u'\r' && end < text.size() && text[end] == u'\n')
            piece.pop_back();
        const bool lineEnd = end < text.size() && text[end] == u'\n';
        if (lineEnd && piece.size() < MaxLinePiece) {
            piece.push_back(u'\n');
            ++end;
        }
        at = end;
        const auto code = ScanCode(piece);
        if (code)
            previous = *code;
        FMessages[previous] = std::move(piece);
    }
}

void ErrorMessages::ReadMessageFile()
{
    Qxminfo_ns::TQXMFI trace(u"ErrorMessages::ReadMessageFile");
    FMessages.clear();
    const Platform::UString path = Platform::GetProgramFolder() + u"Err.Err";
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::path(Platform::UStringToUtf8(path)), error)) {
        Qxminfo_ns::LogMessage(0x4003, u"No err.err file available!");
        return;
    }
    std::string bytes;
    try {
        Platform::TFileStream file(path, Platform::fmOpenRead);
        const std::int64_t size = file.GetSize();
        if (size > static_cast<std::int64_t>(MaxFileBytes))
            Qxminfo_ns::LogMessage(0x4003,
                                   u"err.err file from(%s) larger than %d bytes, rest not read",
                                   path, static_cast<int>(MaxFileBytes));
        bytes.resize(static_cast<std::size_t>(std::min<std::int64_t>(size, MaxFileBytes)));
        bytes.resize(static_cast<std::size_t>(
            file.Read(bytes.data(), static_cast<std::int64_t>(bytes.size()))));
    } catch (const std::exception&) {
        Qxminfo_ns::LogMessage(0x4002, u"Failed to open err.err file from(%s)!", path);
        return;
    }
    ReadMessageText(Platform::DecodeIniBytes(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())));
}

ErrorMessages& TheErrorMessages()
{
    static ErrorMessages messages;
    return messages;
}

}  // namespace Qxmcslib_ns

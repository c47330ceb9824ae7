#include "StringIniFile.h"

#include <Platform/Io/MemoryStream.h>

#include <memory>
#include <string_view>

namespace Qxmutil_ns {

namespace {

Platform::UString WidenedIniText(const char* text, int length)
{
    if (!text || length <= 0)
        return {};
    return Platform::Cp1252ToUString(std::string_view(text, static_cast<std::size_t>(length)));
}

}  // namespace

TStringIniFile::TStringIniFile(const char* text, int length, bool fromFile)
    : TMemIniFile(Platform::UString())
{
    const Platform::UString content = WidenedIniText(text, length);
    if (!fromFile) {
        SetStrings(Platform::SplitIniLines(content));
        return;
    }
    // Kept as the bytes of the file: its sections are then read as they are first used.
    auto file = std::make_unique<Platform::TMemoryStream>();
    file->LoadFromFile(content);
    LoadFileBytes(std::move(file));
}

TStringIniFile::TStringIniFile(std::span<const std::uint8_t> lastingBytes)
    : TMemIniFile(Platform::UString())
{
    LoadLastingBytes(lastingBytes);
}

TStringIniFile::~TStringIniFile() = default;

void TStringIniFile::ReadSections(Platform::UStringView section,
                                  std::vector<Platform::UString>& list) const
{
    TMemIniFile::ReadSections(section, list);
}

}  // namespace Qxmutil_ns

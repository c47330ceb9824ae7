#include "StringIniFile.h"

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
    SetStrings(fromFile ? Platform::ReadIniFileLines(content) : Platform::SplitIniLines(content));
}

TStringIniFile::~TStringIniFile() = default;

void TStringIniFile::ReadSections(Platform::UStringView section,
                                  std::vector<Platform::UString>& list) const
{
    TMemIniFile::ReadSections(section, list);
}

}  // namespace Qxmutil_ns

#include "IniText.h"

#include <algorithm>

namespace Platform {

UString TIniText::ToUString() const
{
    if (FWide)
        return UString(WideUnits(), FSize);
    return UString(NarrowUnits(), NarrowUnits() + FSize);
}

void TIniText::AppendUtf8(std::string& out) const
{
    if (FWide) {
        AppendUStringAsUtf8(out, UStringView(WideUnits(), FSize));
        return;
    }
    const std::uint8_t* const units = NarrowUnits();
    if (std::all_of(units, units + FSize, [](std::uint8_t unit) { return unit < 0x80; })) {
        out.append(reinterpret_cast<const char*>(units), FSize);
        return;
    }
    AppendUStringAsUtf8(out, ToUString());
}

}  // namespace Platform

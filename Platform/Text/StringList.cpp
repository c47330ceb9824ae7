#include "StringList.h"

namespace Platform {

void TStringList::EndUpdate()
{
    if (FUpdateCount == 0)
        return;
    if (--FUpdateCount == 0 && FChangedInUpdate) {
        FChangedInUpdate = false;
        if (FOnChange)
            FOnChange();
    }
}

std::size_t TStringList::Add(UStringView text, void* object)
{
    FLines.push_back({UString(text), object});
    Changed();
    return FLines.size() - 1;
}

void TStringList::Clear()
{
    if (FLines.empty())
        return;
    FLines.clear();
    Changed();
}

void TStringList::Changed()
{
    if (FUpdateCount > 0) {
        FChangedInUpdate = true;
        return;
    }
    if (FOnChange)
        FOnChange();
}

}  // namespace Platform

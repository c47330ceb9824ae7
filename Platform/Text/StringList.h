#pragma once

#include "UString.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace Platform {

/// A list of texts, each with an object pointer it does not own, as the GUI's lists show
/// them. Changes inside an update bracket are told once, when the outermost bracket closes.
class TStringList
{
public:
    TStringList() = default;
    TStringList(const TStringList&) = delete;
    TStringList& operator=(const TStringList&) = delete;

    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    int GetUpdateCount() const { return FUpdateCount; }
    /// Called after every change outside a bracket, and once at the end of a bracket that
    /// changed the list.
    void SetOnChange(std::function<void()> onChange) { FOnChange = std::move(onChange); }

    /// Answers the new line's index.
    std::size_t Add(UStringView text, void* object = nullptr);
    void Clear();
    std::size_t Count() const { return FLines.size(); }
    const UString& Strings(std::size_t index) const { return FLines.at(index).Text; }
    void* Objects(std::size_t index) const { return FLines.at(index).Object; }

private:
    struct TLine
    {
        UString Text;
        void* Object;
    };

    void Changed();

    std::vector<TLine> FLines;
    int FUpdateCount = 0;
    bool FChangedInUpdate = false;
    std::function<void()> FOnChange;
};

}  // namespace Platform

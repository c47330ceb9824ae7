#pragma once

#include <cstdint>

namespace Platform::Ui {

/// A command a user runs from a menu, a button or a key, as the core sees it. The tag names
/// what it runs (an edit controller puts the element-action id there).
class TAction
{
public:
    virtual ~TAction() = default;

    std::int32_t GetTag() const { return FTag; }
    void SetTag(std::int32_t tag) { FTag = tag; }

private:
    std::int32_t FTag = 0;
};

}  // namespace Platform::Ui

#pragma once

#include <compare>
#include <cstdint>

namespace Platform::Ui {

/// A control of the toolkit as the core sees it: a token it stores, compares and hands back,
/// never looks into. Only the toolkit's own layer makes one from a control and turns it back,
/// so core code cannot reach a widget. The default handle is none.
class TControlHandle
{
public:
    constexpr TControlHandle() = default;
    constexpr explicit TControlHandle(void* control)
        : FControl(control)
    {}

    /// The toolkit's control; for the toolkit's layer only.
    constexpr void* Get() const { return FControl; }
    constexpr bool IsNone() const { return FControl == nullptr; }
    constexpr explicit operator bool() const { return FControl != nullptr; }

    friend constexpr bool operator==(TControlHandle, TControlHandle) = default;
    friend constexpr std::strong_ordering operator<=>(TControlHandle a, TControlHandle b)
    {
        return std::compare_three_way{}(a.FControl, b.FControl);
    }

private:
    void* FControl = nullptr;
};

}  // namespace Platform::Ui

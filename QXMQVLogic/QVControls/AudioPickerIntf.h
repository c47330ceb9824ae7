#pragma once

#include "PickerTarget.h"

#include <cstdint>

namespace Qvd_ns {
class IAudioID;
}

namespace Qvlogic_ns {

/// The "Audio Sources" picker as Qt-free code sees it: controllers reach the frame through
/// the application and never name a widget.
class IQXMAudioPicker
{
public:
    virtual ~IQXMAudioPicker() = default;

    /// Prepares the picker for the destination. A current value of another device than the
    /// given number keeps the picker's device; null stands for the shared unassigned id.
    virtual void SetupFor(std::uint32_t deviceNumber,
                          const TPickerTarget& destination,
                          bool force,
                          Qvd_ns::IAudioID* currentValue) = 0;
    /// Shows the window that hosts the picker once it was set up at least once, else hides it.
    virtual void ShowHostForm() = 0;
    /// Forgets the destination when it is the pair's controller or control; answers whether
    /// it did (false for no pair).
    virtual bool ReleaseDestination(const TPickerRelease* pair) = 0;
};

}  // namespace Qvlogic_ns

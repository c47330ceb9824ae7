#pragma once

#include "PickerTarget.h"

#include <cstdint>

namespace Qvd_ns {
class ILogicID;
}

namespace Qvlogic_ns {

/// The "Logic Sources" picker as Qt-free code sees it: controllers reach the frame through
/// the application and never name a widget.
class IQXMLogicPicker
{
public:
    virtual ~IQXMLogicPicker() = default;

    /// Prepares the picker for the destination; null stands for the shared unassigned id.
    virtual void SetupFor(std::uint32_t deviceNumber,
                          const TPickerTarget& destination,
                          bool force,
                          Qvd_ns::ILogicID* currentValue) = 0;
    /// Shows the window that hosts the picker once it was set up at least once, else hides it.
    virtual void ShowHostForm() = 0;
    /// Forgets the destination when it is the pair's controller or control; answers whether
    /// it did (false for no pair).
    virtual bool ReleaseDestination(const TPickerRelease* pair) = 0;
};

}  // namespace Qvlogic_ns

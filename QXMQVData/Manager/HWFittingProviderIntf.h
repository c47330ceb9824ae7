#pragma once

#include <QXMData/Undo/BoundCallback.h>

#include <cstdint>

namespace Qvd_ns {

/// The callback that hears the progress of a hardware fitting, called with (sender, code,
/// value): code 1 when it is installed, 2 when it is replaced.
using THWFittingProgress =
    Bo_ns::TBoundCallback<void(const void* sender, std::int32_t code, std::int32_t value)>;

/// Who holds the progress callback that the fitter and the devices report a fitting to.
class IHWFittingProvider
{
public:
    virtual ~IHWFittingProvider() = default;

    /// Stores the callback; a new one first tells the old one (null, 2, -1) and then itself
    /// (null, 1, -1).
    virtual void SetProgressCallback(THWFittingProgress callback) = 0;
    virtual THWFittingProgress GetProgressCallback() const = 0;
};

}  // namespace Qvd_ns

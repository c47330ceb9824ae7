#pragma once

namespace Qvd_ns {

/// A view of a TFT display, which holds TFT controls and keys.
class ITFTView
{
public:
    virtual ~ITFTView() = default;

    /// The view's property "viewtype" as a truth value.
    virtual bool GetViewType() const = 0;
};

}  // namespace Qvd_ns

#pragma once

namespace Qvd_ns {

class IFader;
class IQVObject;

/// A layer of a fader; its block id gives its letter.
class ILayer
{
public:
    virtual ~ILayer() = default;

    virtual IQVObject* AsQVO() = 0;
    /// The fader two levels above the layer; null when there is none.
    virtual IFader* GetFader() = 0;
};

}  // namespace Qvd_ns

#pragma once

namespace Qvd_ns {

class IQVObject;

/// A colour reference: a colour code that an object holds as a value of its own.
class IColorRef
{
public:
    virtual ~IColorRef() = default;

    /// The object the reference belongs to; null when it belongs to none.
    virtual IQVObject* GetOwner() = 0;
};

}  // namespace Qvd_ns

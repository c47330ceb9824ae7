#pragma once

namespace Bo_ns {

/// A project object that can carry an object tag.
class IQXMTaggableObject
{
public:
    virtual ~IQXMTaggableObject() = default;
};

}  // namespace Bo_ns

#pragma once

namespace Bo_ns {

class IObjectTag;

/// A project object that can carry an object tag.
class IQXMTaggableObject
{
public:
    virtual ~IQXMTaggableObject() = default;

    /// The object's tag; with create, a new one (as an undo step) when it has none. Null when
    /// the object cannot carry one.
    virtual IObjectTag* GetObjectTag(bool create) = 0;
    /// Deletes the tag when it is empty; true when it was deleted.
    virtual bool RemoveEmptyObjectTag() = 0;
    virtual bool IsTaggable() const = 0;
    /// A tag that is not empty.
    virtual bool HasObjectTag() = 0;
    /// Deletes the tag when it is not empty; true when it was deleted.
    virtual bool DeleteObjectTag() = 0;
};

}  // namespace Bo_ns

#pragma once

#include <cstdint>

namespace Bo_ns {

class IBlockObject;

/// What every container offers a child and the tree, whatever the element type.
class IBBaseContainer
{
public:
    virtual ~IBBaseContainer() = default;
    /// The container's own block object.
    virtual IBlockObject* GetBlockObject() = 0;
    /// The element name every element is stored under.
    virtual const char16_t* GetElemName() const = 0;
    /// An element's id changed from oldID; a container with an id index re-keys it.
    virtual void OnChildIDChanged(IBlockObject* element, std::uint32_t oldID) = 0;
};

/// A container of block objects.
class IBOBaseVector : public virtual IBBaseContainer
{
public:
    /// The element's position in the list, -1 when it is no element.
    virtual std::int32_t GetIndexOf(const IBlockObject* element) const = 0;
};

/// A container of plain values.
class IBVBaseVector : public virtual IBBaseContainer
{
};

}  // namespace Bo_ns

#pragma once

#include <cstdint>

namespace Bo_ns {

class IBlockObject;

/// The registry that keeps references by id path current. Block objects tell it of their
/// destruction, reset and id changes; they ignore its answers.
class IQXMDataObjects
{
public:
    virtual ~IQXMDataObjects() = default;
    virtual bool ObjectDestroyed(IBlockObject* object) = 0;
    virtual bool ObjectReset(IBlockObject* object) = 0;
    virtual bool ObjectIDChanged(IBlockObject* object, std::uint32_t oldID, std::uint32_t newID) = 0;
};

/// The running registry, null before it starts and after it stops; every caller tests it.
extern IQXMDataObjects* QXMDataObjects;

}  // namespace Bo_ns

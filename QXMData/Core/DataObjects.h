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
    virtual bool
    ObjectIDChanged(IBlockObject* object, std::uint32_t oldID, std::uint32_t newID) = 0;
};

/// The running registry, null before it starts and after it stops; every caller tests it.
extern IQXMDataObjects* QXMDataObjects;

/// Sets QXMDataObjects to the registry unless it is set; answers whether it is set
/// afterwards. The application object's own component calls it at its start.
bool InitQXMDataObjects();
/// Clears QXMDataObjects; answers whether it is clear afterwards.
bool DeinitQXMDataObjects();

}  // namespace Bo_ns

#pragma once

// Small look-ups the device's operations share: a unit's number, the master unit's number,
// the project's global data, and the function-block mask that asks a part for all of them.

#include <QXMData/Core/BlockObject.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Project/QVProjectIntf.h>

#include <cstdint>

namespace Qvd_ns {

/// The function-block mask of a part query that takes every function block.
inline constexpr std::uint32_t EveryFunctionBlock = 0xFFFFFFFF;

/// The unit's number: the block id of its block-object view; 0 without one.
inline std::uint32_t UnitNumberOf(const IIOUnit& unit)
{
    const auto* node = dynamic_cast<const Bo_ns::IBlockObject*>(&unit);
    return node ? node->GetID() : 0;
}

/// The number of the device's master unit, the core controller every signal is routed to.
inline std::uint32_t MasterUnitNumberOf(TBaseDevice& device)
{
    return static_cast<std::uint32_t>(device.GetConst(u"$MASTERUNITID", nullptr, 0));
}

/// The global data of the device's project; none outside a project.
inline IGlobalData* GlobalDataOf(const TBaseDevice& device)
{
    IQVProject* project = device.GetProject();
    return project ? project->GetGlobalData() : nullptr;
}

}  // namespace Qvd_ns

#pragma once

// Two devices of the controller fixture's project, each with an Interlink card (an input and
// an output port) and a MADI card (an output port only), for the device-link ports tree and
// the frame that shows it.

#include <QXMQVLogic/tests/Snapshots/SnapshotsFixture.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Qvd_ns {
class TAudioID;
class TDeviceLink;
class TDeviceLinks;
}  // namespace Qvd_ns

namespace Qvlogic_ns {
class TCtrlPortNodeData;
class TEditControllerDeviceLinkPortsTree;
}  // namespace Qvlogic_ns

namespace Testing {

class PortsTreeFixture : public SnapshotsFixture
{
protected:
    static constexpr std::uint32_t MadiPart = 40;
    static constexpr std::uint32_t InterlinkPart = 42;

    PortsTreeFixture();
    ~PortsTreeFixture() override;

    Qvd_ns::TDeviceLinks& Links();
    /// A link stored as the file would hold it, without checks.
    Qvd_ns::TDeviceLink& Store(const Qvd_ns::TAudioID& source, const Qvd_ns::TAudioID& target);
    static std::vector<Qvlogic_ns::TCtrlPortNodeData*>
    Nodes(Qvlogic_ns::TEditControllerDeviceLinkPortsTree& tree);
    /// The captions of the visible nodes, a port's as "<device>/<unit>/<port>".
    static std::vector<std::string> Shown(Qvlogic_ns::TEditControllerDeviceLinkPortsTree& tree);
    /// The port node of the unit in the direction.
    static Qvlogic_ns::TCtrlPortNodeData* PortNode(
        Qvlogic_ns::TEditControllerDeviceLinkPortsTree& tree, Qvd_ns::TIOUnit& unit, bool output);

    Qvd_ns::IBaseDevice& Other;
    Qvd_ns::TIOUnit* NearLink = nullptr;
    Qvd_ns::TIOUnit* NearMadi = nullptr;
    Qvd_ns::TIOUnit* FarLink = nullptr;
    Qvd_ns::TIOUnit* FarMadi = nullptr;
};

}  // namespace Testing

/*
 * Sets up two devices with their cards, puts links straight into the project's link vector, and
 * reads a ports tree back as a flat list of nodes. The text listing and the port search both walk
 * that list, so they rely on its order: a device, then each unit followed by its ports. The nodes
 * stay the tree's own; callers only borrow the pointers.
 */
#include "PortsTreeFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Devices/DeviceLink.h>
#include <QXMQVData/Devices/DeviceLinks.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/QVChannel.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVLogic/Devices/Ctrldevicelinkportstree.h>
#include <QXMQVLogic/QVControls/CtrlPortNodeData.h>
#include <QXMQVLogic/QVControls/ProductControlClasses.h>

#include <stdexcept>

namespace Testing {

using Qvlogic_ns::TCtrlPortNodeData;
using Qvlogic_ns::TEditControllerDeviceLinkPortsTree;

// Other is a reference, so the second device has to be created in the initializer list, before the
// body gives it a label and cards.
PortsTreeFixture::PortsTreeFixture()
    : Other(AddDevice())
{
    Qvlogic_ns::RegisterProductControlClasses();
    (void)Other.AsQVO()->AsEditObject()->SetLabel(u"Remote");
    NearLink = &AddUnit(InterlinkPart);
    NearMadi = &AddUnit(MadiPart);
    FarLink = &AddUnit(InterlinkPart, &Other);
    FarMadi = &AddUnit(MadiPart, &Other);
}

PortsTreeFixture::~PortsTreeFixture() = default;

Qvd_ns::TDeviceLinks& PortsTreeFixture::Links()
{
    // A cast to a reference throws std::bad_cast on a wrong type, so callers have no null to test
    // for.
    return dynamic_cast<Qvd_ns::TDeviceLinks&>(*Project->GlobalData().GetDeviceLinks());
}

Qvd_ns::TDeviceLink& PortsTreeFixture::Store(const Qvd_ns::TAudioID& source,
                                             const Qvd_ns::TAudioID& target)
{
    // The new link is appended at the end of the vector. The cast gives null if the inserted
    // object is not a link, and the method then throws, since it has no reference to return.
    auto* link = dynamic_cast<Qvd_ns::TDeviceLink*>(
        Links().AsBaseObjectVector()->GetBaseVector()->Insert(Bo_ns::END));
    if (!link)
        throw std::runtime_error("no link");
    // Each end is chosen by its property name. Nothing here compares the two ports, so a test can
    // join ports of different kinds.
    link->TakeEnd(Qvd_ns::TDeviceLink::SourceName, source);
    link->TakeEnd(Qvd_ns::TDeviceLink::TargetName, target);
    return *link;
}

std::vector<TCtrlPortNodeData*> PortsTreeFixture::Nodes(TEditControllerDeviceLinkPortsTree& tree)
{
    // An element that is not a port node becomes a null entry instead of being dropped, which
    // keeps positions equal to the tree's indexes.
    std::vector<TCtrlPortNodeData*> nodes;
    const std::int32_t count = tree.GetElementCount(nullptr, true, false);
    for (std::int32_t i = 0; i < count; ++i)
        nodes.push_back(dynamic_cast<TCtrlPortNodeData*>(tree.GetElementObject(nullptr, i)));
    return nodes;
}

std::vector<std::string> PortsTreeFixture::Shown(TEditControllerDeviceLinkPortsTree& tree)
{
    std::vector<std::string> shown;
    std::string device;
    std::string unit;
    for (TCtrlPortNodeData* node : Nodes(tree)) {
        if (!node)
            continue;
        const std::string caption = Platform::UStringToUtf8(node->GetLabel());
        if (node->GetKind() == TCtrlPortNodeData::KindDevice) {
            // A hidden device leaves this string empty, and that skips its units and ports until
            // the next device node.
            device = tree.IsElementVisible(node) ? caption : std::string();
            if (!device.empty())
                shown.push_back(device);
            continue;
        }
        if (device.empty())
            continue;
        // A unit is listed whenever its device is, even if none of its ports is visible.
        // "Remote/TestMadi" can therefore stand alone with no port after it.
        if (node->GetKind() == TCtrlPortNodeData::KindUnit) {
            unit = caption;
            shown.push_back(device + "/" + unit);
            continue;
        }
        if (tree.IsElementVisible(node))
            shown.push_back(device + "/" + unit + "/" + caption);
    }
    return shown;
}

TCtrlPortNodeData* PortsTreeFixture::PortNode(TEditControllerDeviceLinkPortsTree& tree,
                                              Qvd_ns::TIOUnit& unit,
                                              bool output)
{
    for (TCtrlPortNodeData* node : Nodes(tree)) {
        // IsPort comes first because only a port has a meaningful direction. Casting to a void
        // pointer yields the address of the complete object, so two pointers of different base
        // types compare equal when they mean the same unit.
        if (node && node->IsPort() && node->GetPortData().PortID.IsOutput() == output
            && dynamic_cast<const void*>(node->GetObject()) == dynamic_cast<const void*>(&unit))
            return node;
    }
    // Null means that the unit has no port node in that direction; hidden nodes count as found.
    return nullptr;
}

}  // namespace Testing

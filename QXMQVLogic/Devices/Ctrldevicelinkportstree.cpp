// The device-link ports tree: what each step of the pick lists and hides.

#include "Ctrldevicelinkportstree.h"

#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Platform/Loop/MessageWindow.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Devices/DeviceLink.h>
#include <QXMQVData/Devices/DeviceLinks.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVLogic/QVControls/CtrlPortNodeData.h>
#include <QXMUtil/App/QXMApp.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

/// The project's notification code of an object that goes away.
constexpr Platform::WPARAM PortsTreeNotifyDeleted = 5;

// Null project, null global data and null links all come out as null, so callers need a single
// test.
Qvd_ns::IDeviceLinks* PortsTreeLinksOf(Qvd_ns::IQVProject* project)
{
    Qvd_ns::IGlobalData* global = project ? project->GetGlobalData() : nullptr;
    return global ? global->GetDeviceLinks() : nullptr;
}

Qvd_ns::TAudioID* PortsTreeNoID()
{
    return Qvd_ns::GetDefaultAudioID();
}

// Gives the caller its own id whatever comes in: a TAudioID is copied directly, another IAudioID
// is converted through the interface, and null becomes TAudioID(0, 0). The result is never null,
// which lets IsPortVisible pass it on untested.
std::unique_ptr<Qvd_ns::TAudioID> PortsTreeCopyOf(Qvd_ns::IAudioID* id)
{
    if (auto* value = dynamic_cast<Qvd_ns::TAudioID*>(id))
        return std::make_unique<Qvd_ns::TAudioID>(*value);
    return id ? std::make_unique<Qvd_ns::TAudioID>(*id)
              : std::make_unique<Qvd_ns::TAudioID>(0u, 0u);
}

}  // namespace

// LinkSourceValue is built from LinkSource, so LinkSource must stay declared before it in the
// class; members are initialised in declaration order, not in the order written here.
TEditControllerDeviceLinkPortsTreeData::TEditControllerDeviceLinkPortsTreeData()
    : PortKind(Qvd_ns::TDeviceLink::TypeOther)
    , LinkSource(PortsTreeNoID())
    , LinkSourceValue(PortsTreeCopyOf(LinkSource))
{}

TEditControllerDeviceLinkPortsTreeData::~TEditControllerDeviceLinkPortsTreeData() = default;

TEditControllerDeviceLinkPortsTree::TEditControllerDeviceLinkPortsTree(
    IQXMEC_Container* owner, const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
    , FData(std::make_unique<TEditControllerDeviceLinkPortsTreeData>())
{}

TEditControllerDeviceLinkPortsTree::~TEditControllerDeviceLinkPortsTree() = default;

std::uint32_t TEditControllerDeviceLinkPortsTree::GetControllerTypeID() const
{
    return ControllerTypeID;
}

void TEditControllerDeviceLinkPortsTree::InitOptions()
{
    TEditControllerQVBOBase::InitOptions();
    FOptions.Include(ecoTreeMode);
    // FillElementList releases its nodes into the list and keeps no pointer to them, so the list
    // has to be their owner.
    FOptions.Include(ecoOwnListObjects);
}

// Keeps the source twice: the borrowed pointer serves to recognise the object when its deletion is
// announced, and the owned copy is what the link test reads. Both must change together, so every
// later change of the source goes through here.
void TEditControllerDeviceLinkPortsTree::TakeLinkSource(Qvd_ns::IAudioID* linkSource)
{
    FData->LinkSource = linkSource ? linkSource : PortsTreeNoID();
    FData->LinkSourceValue = PortsTreeCopyOf(FData->LinkSource);
}

// Outside cmEdit nothing is stored, not even the link source. Otherwise the values are taken over
// and the list is rebuilt if the filter, the excluded device or the port kind differs. The result
// tells whether a rebuild took place.
bool TEditControllerDeviceLinkPortsTree::Setup(std::uint32_t filterBits,
                                               std::uint32_t excludedDevice,
                                               std::int32_t portKind,
                                               Qvd_ns::IAudioID* linkSource,
                                               bool force)
{
    if (GetControllerMode() != TQXMControllerMode::cmEdit)
        return false;
    // The link source is stored before the comparison and does not count as a change. A caller
    // that passes a new source with the other three values unchanged gets false and the old list,
    // unless force is set.
    TakeLinkSource(linkSource);
    bool changed = false;
    if (FData->FilterBits != filterBits) {
        FData->FilterBits = filterBits;
        changed = true;
    }
    if (FData->ExcludedDevice != excludedDevice) {
        FData->ExcludedDevice = excludedDevice;
        changed = true;
    }
    if (FData->PortKind != portKind) {
        FData->PortKind = portKind;
        changed = true;
    }
    if (!changed && !force)
        return false;
    LockGUI();
    UpdateObjectsList();
    UnlockGUI();
    return true;
}

// Succeeds even without an active project; the context is then null, InitContext clears both
// pointers, and the tree stays empty.
bool TEditControllerDeviceLinkPortsTree::ResolveContext(Bo_ns::IBlockObject*& context,
                                                        TQXMEditControllerBase* /*remote*/)
{
    context = dynamic_cast<Bo_ns::IBlockObject*>(GetActiveProject());
    return true;
}

bool TEditControllerDeviceLinkPortsTree::InitContext(TQXMEditControllerBase* /*remote*/)
{
    auto* project = dynamic_cast<Qvd_ns::IQVProject*>(FContext);
    Qvd_ns::IDeviceLinks* links = PortsTreeLinksOf(project);
    // The links are compared as well as the project, since the same project can come back with
    // another links object, and the listed units and ports come from the links.
    const bool changed = project != FData->Project || links != FData->DeviceLinks;
    FData->Project = project;
    FData->DeviceLinks = links;
    return changed;
}

// The object-changed message is handled here alone and does not reach the base class; every other
// message does.
void TEditControllerDeviceLinkPortsTree::DoHandleECMsg(Platform::TMessage& message)
{
    if (message.Msg != Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED) {
        TEditControllerQVBOBase::DoHandleECMsg(message);
        return;
    }
    auto* object = reinterpret_cast<Bo_ns::IQXMClass*>(message.LParam);
    // Both pointers are cast to const void* to get the address of the complete object. The two
    // interface pointers can differ although they belong to one object, so comparing them directly
    // could miss a match. The cast reads the object's type, so the object must still exist when
    // the notification arrives.
    if (message.WParam == PortsTreeNotifyDeleted && object && FData->LinkSource
        && dynamic_cast<const void*>(object) == dynamic_cast<const void*>(FData->LinkSource))
        TakeLinkSource(nullptr);
}

// Builds one level per call: devices at the root, units below a device, ports below a unit. Nodes
// are added without regard to the filter; IsElementVisible hides the unwanted ones afterwards, so
// a filter change needs no other way of listing.
void TEditControllerDeviceLinkPortsTree::FillElementList(Bo_ns::TObjectsList* list,
                                                         Bo_ns::TListObject* parent,
                                                         std::int32_t level)
{
    Qvd_ns::IDeviceLinks* links = FData->DeviceLinks;
    Qvd_ns::IQVProject* project = FData->Project;
    if (!list || !links || !project)
        return;
    auto add = [list](std::unique_ptr<TCtrlPortNodeData> node) {
        // Number and caption are read before the list entry is built, because release() empties
        // the pointer and the order in which call arguments are evaluated is not fixed.
        const std::int32_t id = node->GetNumber();
        const UString caption = node->GetLabel();
        list->Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(node.release()), id,
                                     caption, 0));
    };
    // A parent at level 0, or one that is not a port-tree node, counts as no parent, and the
    // devices are listed.
    auto* parentNode =
        parent && level > 0 ? dynamic_cast<TCtrlPortNodeData*>(parent->GetEditObject()) : nullptr;
    if (!parentNode) {
        Bo_ns::IBOBaseVector* devices = project->GetAllDevices();
        for (std::uint32_t index = 0; devices && index < devices->Size(); ++index) {
            Bo_ns::IBlockObject* block = devices->GetByIndex(index);
            auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(block);
            Qvd_ns::IQVObject* object = device ? device->AsQVO() : nullptr;
            if (!object)
                continue;
            Bo_ns::IQXMEditObject* edit = object->AsEditObject();
            add(std::make_unique<TCtrlPortNodeData>(TCtrlPortNodeData::KindDevice, edit,
                                                    static_cast<std::int32_t>(block->GetID()),
                                                    edit->GetLabel()));
        }
        return;
    }
    if (parentNode->GetKind() == TCtrlPortNodeData::KindDevice) {
        // A temporary list: its entries are only read, and each unit is wrapped in a node of its
        // own for the tree.
        Bo_ns::TObjectsList units(u"ECDLPORTS_UNITS_L", nullptr);
        (void)links->ListLinkUnits(dynamic_cast<Qvd_ns::IBaseDevice*>(parentNode->GetObject()),
                                   units);
        for (const Bo_ns::TListObject& entry : units) {
            Bo_ns::IQXMEditObject* unit = entry.GetEditObject();
            UString caption;
            (void)links->GetUnitCaption(dynamic_cast<Bo_ns::IBlockObject*>(unit), caption);
            add(std::make_unique<TCtrlPortNodeData>(TCtrlPortNodeData::KindUnit, unit,
                                                    entry.GetID(), caption));
        }
        return;
    }
    if (parentNode->GetKind() != TCtrlPortNodeData::KindUnit)
        return;
    auto* unit = dynamic_cast<Qvd_ns::IIOUnit*>(parentNode->GetObject());
    if (!unit)
        return;
    // Index 0 is the output, 1 the input.
    for (const bool input : {false, true}) {
        const Qvd_ns::TDLPort port = links->GetPort(unit, input);
        // A port of kind TypeOther gets no node, so a unit can show two ports, one or none.
        if (port.Kind == Qvd_ns::TDeviceLink::TypeOther)
            continue;
        // The port node keeps the unit as its object and the unit's number as its own.
        // IsPortUsedBothWays depends on this to get from a port back to its unit.
        auto node = std::make_unique<TCtrlPortNodeData>(port.Kind, parentNode->GetObject(),
                                                        parentNode->GetNumber(), port.Name);
        node->GetPortData() = TPortNodeData(port);
        add(std::move(node));
    }
}

// Devices and units can be expanded, ports are the leaves. An object that is not a port-tree node
// cannot be expanded.
bool TEditControllerDeviceLinkPortsTree::CanExpandElement(Bo_ns::IQXMEditObject* object)
{
    const auto* node = dynamic_cast<const TCtrlPortNodeData*>(object);
    return node && !node->IsPort();
}

UString TEditControllerDeviceLinkPortsTree::GetElementText(Bo_ns::IQXMEditObject* object,
                                                           std::int32_t /*column*/,
                                                           std::int32_t& /*index*/)
{
    return object ? object->GetLabel() : UString(NoDataText);
}

// Device and unit kinds are settled first, so that the comparison with TypeOther below sees only
// the remaining kinds. Without project or links everything is hidden, which also guarantees
// IsPortVisible a links object to dereference.
bool TEditControllerDeviceLinkPortsTree::IsElementVisible(Bo_ns::IQXMEditObject* object)
{
    const auto* node = dynamic_cast<const TCtrlPortNodeData*>(object);
    if (!node || !FData->Project || !FData->DeviceLinks)
        return false;
    switch (node->GetKind()) {
    case TCtrlPortNodeData::KindDevice:
        // The node number is a signed copy of the block id, and the cast back restores it: id
        // 0x80000001 is stored as a negative number and compares correctly again. With
        // ExcludedDevice 7, the device node numbered 7 is hidden.
        return static_cast<std::uint32_t>(node->GetNumber()) != FData->ExcludedDevice;
    case TCtrlPortNodeData::KindUnit:
        return true;
    default:
        break;
    }
    if (node->GetKind() >= Qvd_ns::TDeviceLink::TypeOther)
        return false;
    return IsPortVisible(*node);
}

// A port is shown when its direction passes the filter, its device is not the excluded one, and it
// is still free. Outputs need only their filter bit; inputs must also be linkable from the stored
// source and port kind.
bool TEditControllerDeviceLinkPortsTree::IsPortVisible(const TCtrlPortNodeData& node)
{
    Qvd_ns::IDeviceLinks& links = *FData->DeviceLinks;
    const Qvd_ns::TAudioID& id = node.GetPortData().PortID;
    const bool output = id.IsOutput();
    bool candidate = false;
    if (output)
        candidate = (FData->FilterBits & FilterOutputs) != 0;
    else
        candidate =
            (FData->FilterBits & FilterInputs) != 0
            && links.CanLinkTo(FData->LinkSourceValue.get(), FData->PortKind, id, node.GetKind());
    // The device is tested again by the port's own id, independently of the device node above it
    // in the tree.
    if (!candidate || id.GetDeviceID() == FData->ExcludedDevice)
        return false;
    // Free means something different per direction: an output is taken once a link starts at it,
    // an input once a link ends at it.
    if (output)
        return links.FindBySource(id) == nullptr;
    return links.FindByTarget(id) == nullptr;
}

// Works from either port of a unit, since both ports are looked up again through the unit. True
// only if a link starts at the output and another lookup finds a link that ends at the input;
// device and unit nodes give false.
bool TEditControllerDeviceLinkPortsTree::IsPortUsedBothWays(const TCtrlPortNodeData& node)
{
    Qvd_ns::IDeviceLinks* links = FData->DeviceLinks;
    auto* unit = dynamic_cast<Qvd_ns::IIOUnit*>(node.GetObject());
    if (!links || !unit || !node.IsPort())
        return false;
    return links->FindBySource(links->GetPort(unit, false).Port) != nullptr
           && links->FindByTarget(links->GetPort(unit, true).Port) != nullptr;
}

}  // namespace Qvlogic_ns

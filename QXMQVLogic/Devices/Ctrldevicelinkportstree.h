#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {
class IAudioID;
class IDeviceLinks;
class IQVProject;
class TAudioID;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

class TCtrlPortNodeData;

/// What the ports tree lists for the current step of a device-link pick.
struct TEditControllerDeviceLinkPortsTreeData
{
    TEditControllerDeviceLinkPortsTreeData();
    ~TEditControllerDeviceLinkPortsTreeData();

    /// 2 shows the outputs, 4 the inputs that can take a link from the link source.
    std::uint32_t FilterBits = 0;
    /// The number of the device that is not listed; 0 lists all.
    std::uint32_t ExcludedDevice = 0;
    /// The kind an input must have.
    std::int32_t PortKind;
    /// The link source as it was handed over, only compared with what a notification names:
    /// the node it came from may be gone after a rebuild. Not owned.
    Qvd_ns::IAudioID* LinkSource;
    /// Its value, which the visibility test reads.
    std::unique_ptr<Qvd_ns::TAudioID> LinkSourceValue;
    /// The project's; not owned.
    Qvd_ns::IDeviceLinks* DeviceLinks = nullptr;
    Qvd_ns::IQVProject* Project = nullptr;
};

/// The devices of the active project, their link-capable units and the units' ports, as the
/// tree of the "Select link source" window: in the source step only the outputs that feed no
/// link yet, in the destination step only the inputs of another device that can take a link
/// from the chosen source and are not linked yet.
class TEditControllerDeviceLinkPortsTree : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerDeviceLinkPortsTree;
    static constexpr std::uint32_t FilterOutputs = 2;
    static constexpr std::uint32_t FilterInputs = 4;
    static constexpr char16_t NoDataText[] = u"<NO Link Data>";

    TEditControllerDeviceLinkPortsTree(Qxm_ctrls::IQXMEC_Container* owner,
                                       const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerDeviceLinkPortsTree() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerDeviceLinkPortsTree";
    }

    /// Only while editing: stores the step's values and builds the tree again when one of
    /// them changed or when forced; answers whether it did. A null link source is the no-id
    /// value.
    bool Setup(std::uint32_t filterBits,
               std::uint32_t excludedDevice,
               std::int32_t portKind,
               Qvd_ns::IAudioID* linkSource,
               bool force);
    const TEditControllerDeviceLinkPortsTreeData& GetData() const { return *FData; }
    /// Whether the output of the port's unit feeds a link and its input is fed by one.
    bool IsPortUsedBothWays(const TCtrlPortNodeData& node);

    /// Always the active project.
    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    bool IsElementVisible(Bo_ns::IQXMEditObject* object) override;
    bool CanExpandElement(Bo_ns::IQXMEditObject* object) override;
    void InitOptions() override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    /// A deleted link source (notification code 5) leaves the no-id value.
    void DoHandleECMsg(Platform::TMessage& message) override;
    /// Devices, below them their link-capable units, below those the units' ports.
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    std::uint32_t GetControllerTypeID() const override;

private:
    void TakeLinkSource(Qvd_ns::IAudioID* linkSource);
    /// The port tests of the visibility rule.
    bool IsPortVisible(const TCtrlPortNodeData& node);

    std::unique_ptr<TEditControllerDeviceLinkPortsTreeData> FData;
};

}  // namespace Qvlogic_ns

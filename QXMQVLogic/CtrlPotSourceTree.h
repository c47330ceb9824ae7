#pragma once

#include <Platform/Text/UString.h>
#include <Platform/Ui/ControlHandle.h>
#include <QXMData/Core/EditObject.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>
#include <QXMQVLogic/QVControls/PickerTarget.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Qvd_ns {
class IBaseDevice;
class IPotProviderID;
class IVirtualMixer;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// One node of the pot source tree: a pot (types 0 to 25, with a copy of its pot id) or a
/// folder (types 101 to 115). Its name is its text; it cannot be renamed.
class TPotNodeInfo final : public Bo_ns::TQXMEditObject
{
public:
    static constexpr std::size_t MaxTextLength = 255;

    TPotNodeInfo(std::uint32_t nodeType,
                 Platform::UStringView text,
                 Qvd_ns::IQVObject* object,
                 Qvd_ns::IPotProviderID* potInfo,
                 const Qvd_ns::TPotID* potID);
    ~TPotNodeInfo() override;

    Platform::UString GetLabel() const override { return FText; }
    bool SetLabel(Platform::UStringView /*label*/) override { return false; }
    void AssignEditObject(const Bo_ns::IQXMEditObject& /*source*/) override {}

    /// A pot node, not a folder.
    bool IsPot() const;

    std::uint32_t NodeType;
    Qvd_ns::IPotProviderID* PotInfo;
    Qvd_ns::IQVObject* Object;
    /// The node's own copy of the pot id; null for folders.
    std::unique_ptr<Qvd_ns::TPotID> PotID;

private:
    Platform::UString FText;
};

/// The controller of the pot and encoder picker: a tree of the pots a pot-id property can
/// take, grouped by global pots, devices, system, ACIs, soft pots, up/down elements and
/// mixers, bound to one destination (the property, its owner and the control or controller
/// that asked), to which Assign hands the selected pot as a drop.
class TCtrlPotSourceTree : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_CtrlPotSourceTree;
    static constexpr Qxm_ctrls::TQXMEditControllerAction AssignAction = 100;
    static constexpr Qxm_ctrls::TQXMEditControllerAction AutoFollowAction = 101;
    static constexpr char16_t Caption[] = u"Potentiometers/Encoders";
    static constexpr char16_t NoneNodeText[] = u"(None)";

    // The folder node types; pot nodes carry their pot type (below 100).
    static constexpr std::uint32_t FirstFolderType = 100;
    static constexpr std::uint32_t GlobalPotsNode = 101;
    static constexpr std::uint32_t DevicesNode = 102;
    static constexpr std::uint32_t DeviceNode = 103;
    static constexpr std::uint32_t SystemNode = 104;
    static constexpr std::uint32_t ModulesNode = 105;
    static constexpr std::uint32_t ACIsNode = 106;
    static constexpr std::uint32_t SoftPotsNode = 107;
    static constexpr std::uint32_t MixersNode = 108;
    static constexpr std::uint32_t MixerNode = 109;
    static constexpr std::uint32_t ChannelsNode = 110;
    static constexpr std::uint32_t CleanFeedsNode = 111;
    static constexpr std::uint32_t FadersNode = 114;
    static constexpr std::uint32_t UpDownNode = 115;

    /// A folder template: the text and type of a node made for it.
    struct TNodeTemplate
    {
        const char16_t* Text;
        std::uint32_t NodeType;
    };

    /// Hands the drag object to a control destination (a pot link or a tree); whether the
    /// control took it. The frame that shows the tree knows the controls; this one does not.
    using TDropOnControl = std::function<bool(Platform::Ui::TControlHandle control,
                                              Qxm_ctrls::TQXMEditCtrlDragObject& dragObject)>;

    /// Registers the controller's window for the sleep control of the application.
    TCtrlPotSourceTree(Qxm_ctrls::IQXMEC_Container* owner, const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TCtrlPotSourceTree() override;

    const char* GetQualifiedClassName() const override { return "Qvlogic_ns::TCtrlPotSourceTree"; }
    std::uint32_t GetControllerTypeID() const override;
    Platform::UString GetCaption() override;
    void InitActions() override;
    /// Every node's children are listed at once.
    void InitOptions() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override;
    /// The owner's device, else the owner's project; none without owner.
    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    bool GetContextFromECSelect(Qxm_ctrls::TQXMEditControllerBase* remote,
                                Bo_ns::IBlockObject*& context) override;
    /// Picks the folder templates for the owner; always a change.
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    /// Frees the nodes of the list.
    void ReleaseChildList(Bo_ns::TObjectsList* list, Bo_ns::TListObject* parent) override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    /// A folder while it has children; a pot only when the destination takes it.
    bool IsElementVisible(Bo_ns::IQXMEditObject* object) override;
    void DoDblClick(std::int32_t index, std::int32_t column) override;
    /// The drag carries an owned copy of the selected pot's id, nothing else.
    void DoDragStart(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    void DoOnNotifyActionState(Qxm_ctrls::TQXMEditControllerBase* master,
                               Qxm_ctrls::TQXMEditControllerBase* sender,
                               Qxm_ctrls::TQXMEditControllerAction actionID,
                               Qxm_ctrls::TQXMECActionState state,
                               Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    /// The sleep control: 2 hibernates, 6 wakes up.
    void DoHandleECMsg(Platform::TMessage& message) override;

    /// Binds the picker: ignored unless the controller is in cmEdit or cmOff. A source that is
    /// a controller's drag object makes that controller the requesting one, with the drag
    /// object's "DropProperty". With auto follow the destination's pot is selected.
    void SetDestination(Qvd_ns::IQVObject* owner,
                        const TPickerTarget& source,
                        Qvd_ns::IPotID* destination);
    /// Hands a copy of the selected pot to the destination as a drop.
    void DoAssign();
    void SwitchAutoFollow(bool on);
    /// Selects the first pot node that holds the destination's value.
    void FollowDestination(Qvd_ns::IPotID* destination);

    Qvd_ns::IQVObject* GetDestinationOwner() const { return FOwner; }
    Platform::Ui::TControlHandle GetSourceControl() const { return FSource.Control; }
    Qxm_ctrls::IQXMEditController* GetRequestingController() const { return FRequesting; }
    const Platform::UString& GetDropProperty() const { return FDropProperty; }
    Qvd_ns::IPotID* GetDestination() const { return FDestination; }
    bool GetAutoFollow() const { return FAutoFollow; }
    void SetOnDropOnControl(TDropOnControl handler) { FDropOnControl = std::move(handler); }

private:
    /// The selected element as a pot node; null for anything else.
    TPotNodeInfo* SelectedPot();
    void CollectPotIDs(Bo_ns::TObjectsList& list, Bo_ns::TListObject* parent, std::int32_t level);
    /// Adds a node the list owns through the controller.
    TPotNodeInfo& AddNode(Bo_ns::TObjectsList& list, std::unique_ptr<TPotNodeInfo> node);
    TPotNodeInfo& AddFolder(Bo_ns::TObjectsList& list,
                            std::uint32_t nodeType,
                            Platform::UStringView text,
                            Qvd_ns::IQVObject* object);
    /// The device of the parent node's object, else the owner's device, else the project's
    /// first device.
    Qvd_ns::IBaseDevice* DeviceOf(TPotNodeInfo* parent) const;
    void AddDeviceNodes(TPotNodeInfo* parent, Bo_ns::TObjectsList& list);
    void AddMixers(TPotNodeInfo* parent, Bo_ns::TObjectsList& list);
    void AddMixerNodes(TPotNodeInfo* parent, Bo_ns::TObjectsList& list);
    void AddGlobalPots(TPotNodeInfo* parent,
                       Bo_ns::TObjectsList& list,
                       const Qvd_ns::TPotFilter& filter,
                       std::uint32_t mixer);
    void AddPots(TPotNodeInfo* parent,
                 Bo_ns::TObjectsList& list,
                 const Qvd_ns::TPotFilter& filter,
                 std::uint32_t mixer);
    void AddPotNode(TPotNodeInfo* parent,
                    Bo_ns::TObjectsList& list,
                    const Qvd_ns::TPotFilter& filter,
                    Qvd_ns::IPotProviderID& pot);
    bool HasShownChild(Bo_ns::IQXMEditObject* folder);
    void SetSleepControl(bool on);

    Qvd_ns::IQVObject* FOwner = nullptr;
    TPickerTarget FSource;
    const TNodeTemplate* FTemplates = nullptr;
    std::size_t FTemplateCount = 0;
    Qxm_ctrls::IQXMEditController* FRequesting = nullptr;
    Platform::UString FDropProperty;
    Qvd_ns::IPotID* FDestination = nullptr;
    bool FAutoFollow = true;
    TDropOnControl FDropOnControl;
    std::vector<std::unique_ptr<TPotNodeInfo>> FNodes;
    /// The profile's name lives as long as the profile that keeps it.
    Platform::UString FProfileName;
};

}  // namespace Qvlogic_ns

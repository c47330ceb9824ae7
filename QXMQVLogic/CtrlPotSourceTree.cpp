/*
 * Builds a tree of potentiometers level by level and hands the chosen one to whoever asked for it.
 * SetDestination binds the owner, the destination and the requester; the owner decides the context
 * and the root templates, and CollectPotIDs turns a folder's NodeType into its next level of
 * folders or pots. FNodes owns the nodes, list entries only point to them, and ReleaseChildList
 * drops both together. The destination is also the filter: a pot shows only if the destination
 * accepts it, a folder only if a child shows. Double click and the assign action both end in
 * DoAssign, which acts out a drag and drop.
 */
#include "CtrlPotSourceTree.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Mixers/VirtualMixerVirtualChild.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Diag/ExceptionStruct.h>
#include <QXMUtil/Log/FunctionProf.h>

#include <algorithm>
#include <exception>

namespace Qvlogic_ns {

using Platform::UString;
using Qxm_ctrls::TQXMControllerMode;
using Qxm_ctrls::TQXMEditControllerAction;
using Qxm_ctrls::TQXMEditCtrlDragObject;
using namespace Qvd_ns;

namespace {

// Both names go into the exception record of Checkpointed, which therefore reports a failing step
// as part of CollectPotIDs.
constexpr char PotSourceTreeSource[] = "QXMQVLogic\\CtrlPotSourceTree";
constexpr char CollectPotIDsName[] = "TCtrlPotSourceTree::CollectPotIDs";
/// Any mixer: AddPots takes the pots of every mixer and of none.
constexpr std::uint32_t AnyPotMixer = 0xFF;
/// The sleep control's states: the output-function paste entered and ended.
constexpr Platform::WPARAM SleepState = 2;
constexpr Platform::WPARAM WakeState = 6;

// Root entry for an owner without a device. It never becomes a folder itself: CollectPotIDs
// replaces it with one DeviceNode for each network device of the project.
constexpr TCtrlPotSourceTree::TNodeTemplate DevicelessTemplates[] = {
    {u"Devices", TCtrlPotSourceTree::DevicesNode}};
// Used in two places: as the root entries when the owner has a device, and as the children of a
// DeviceNode in AddDeviceNodes. The order here is the order in the tree. The Mixers entry is a
// placeholder: both places call AddMixers for it, so its text reaches no folder.
constexpr TCtrlPotSourceTree::TNodeTemplate DeviceTemplates[] = {
    {u"System", TCtrlPotSourceTree::SystemNode},
    {u"ACIs", TCtrlPotSourceTree::ACIsNode},
    {u"Soft Pot.", TCtrlPotSourceTree::SoftPotsNode},
    {u"UpDown Elements", TCtrlPotSourceTree::UpDownNode},
    {u"Mixers", TCtrlPotSourceTree::MixersNode}};
// The folders below one mixer. AddMixerNodes gives them the mixer as their object, and
// CollectPotIDs reads the mixer number back from it. A new entry needs its own case in that
// switch; without one its level stays empty and IsElementVisible hides the folder.
constexpr TCtrlPotSourceTree::TNodeTemplate MixerTemplates[] = {
    {u"Modules", TCtrlPotSourceTree::ModulesNode},
    {u"Channels", TCtrlPotSourceTree::ChannelsNode},
    {u"CleanFeeds", TCtrlPotSourceTree::CleanFeedsNode},
    {u"Faders", TCtrlPotSourceTree::FadersNode}};

/// Runs one fill step in an exception scope named by its statement: a failure is reported
/// with the statement and travels on unchanged.
template <class TStep>
void Checkpointed(Qxminfo_ns::TFunctionProf& profile,
                  std::int32_t line,
                  const char* statement,
                  const char16_t* checkpoint,
                  TStep&& step)
{
    // Stands outside the try block because the handler still needs it.
    Qxmutil_ns::TQXMExceptionStruct record(PotSourceTreeSource, CollectPotIDsName, line, statement);
    try {
        step();
    } catch (...) {
        Qxmutil_ns::ReportAssertion(std::current_exception(), record);
        // The rethrow skips the checkpoint below, so a checkpoint stands for a step that ran to
        // its end, and it leaves the caller's later steps undone.
        throw;
    }
    profile.Checkpoint(checkpoint);
}

/// Runs a fill step with the statement as its scope text and checkpoint name.
#define POT_TREE_STEP(profile, statement, call)                                                    \
    Checkpointed(profile, __LINE__, statement, u"" statement, [&] { call; })

// Casts across from one interface to the other. The result is null for a null block and for a
// block object that is no IQVObject, so callers test it before use.
IQVObject* QVObjectOf(Bo_ns::IBlockObject* block)
{
    return dynamic_cast<IQVObject*>(block);
}

}  // namespace

// ---- Nodes ---------------------------------------------------------------------------------

TPotNodeInfo::TPotNodeInfo(std::uint32_t nodeType,
                           Platform::UStringView text,
                           IQVObject* object,
                           IPotProviderID* potInfo,
                           const TPotID* potID)
    : NodeType(nodeType)
    , PotInfo(potInfo)
    , Object(object)
    , PotID(potID ? std::make_unique<TPotID>(*potID) : nullptr)
    , FText(text.substr(0, MaxTextLength))
{}

TPotNodeInfo::~TPotNodeInfo() = default;

// Two conditions hold for a pot: AddPotNode stores the provider's kind as NodeType, which must lie
// below the folder types, and there must be an ID to hand on. Code that reads PotID asks this
// first, since folders carry none.
bool TPotNodeInfo::IsPot() const
{
    return NodeType < TCtrlPotSourceTree::FirstFolderType && PotID != nullptr;
}

// ---- The controller ------------------------------------------------------------------------

TCtrlPotSourceTree::TCtrlPotSourceTree(Qxm_ctrls::IQXMEC_Container* owner,
                                       const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    for (const TQXMEditControllerAction action :
         {Qxm_ctrls::ecaViewDrag, AssignAction, AutoFollowAction})
        FEnabledActions.Include(action);
    SetSleepControl(true);
}

TCtrlPotSourceTree::~TCtrlPotSourceTree()
{
    SetSleepControl(false);
}

// Gives the application this window's handle and the switch for the one message that DoHandleECMsg
// treats itself. The destructor's call with false is the counterpart to the constructor's. Without
// an application or a window handle the call does nothing.
void TCtrlPotSourceTree::SetSleepControl(bool on)
{
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    if (app && GetWindowHandle() != 0)
        (void)app->SetMessageDispatching(QXM_WM_QV5APP_OUTPUT_FCT_CHANGED, GetWindowHandle(), on,
                                         on);
}

std::uint32_t TCtrlPotSourceTree::GetControllerTypeID() const
{
    return ControllerTypeID;
}

Platform::UString TCtrlPotSourceTree::GetCaption()
{
    return Caption;
}

void TCtrlPotSourceTree::InitActions()
{
    TEditControllerQVBOBase::InitActions();
    (void)AddAction(AssignAction, u"ECA_POTID_ASSIGN", u"Assign", nullptr, 0, u"");
    (void)AddAction(
        AutoFollowAction, u"ECA_SWITCH_AUTOFOLLOW", u"Auto Follow",
        [this](Platform::Ui::TAction* action) {
            // With an action object its checked state is taken over as it is; without one the
            // current flag is inverted.
            SwitchAutoFollow(action ? action->GetChecked() : !FAutoFollow);
        },
        0, u"");
}

void TCtrlPotSourceTree::InitOptions()
{
    TEditControllerQVBOBase::InitOptions();
    FOptions.Include(Qxm_ctrls::ecoTreeMode);
    // The tree keeps no saved selection: only following the destination selects.
    FOptions.Exclude(Qxm_ctrls::ecoAutoSelectFirst);
}

bool TCtrlPotSourceTree::IsActionEnabled(TQXMEditControllerAction& actionID,
                                         TQXMEditCtrlDragObject* params)
{
    if (actionID == Qxm_ctrls::ecaViewDrag) {
        Bo_ns::TObjectsList* sources = params ? &params->GetSrcObjects() : nullptr;
        // The first source object counts, and the selection only if params is null or its source
        // list is empty. A first source that is no tree node gives false; the selection is not
        // tried in that case.
        auto* node = sources && !sources->Empty()
                         ? dynamic_cast<TPotNodeInfo*>((*sources)[0].GetEditObject())
                         : SelectedPot();
        return node && node->IsPot();
    }
    if (actionID == AssignAction)
        return SelectedPot() != nullptr;
    if (actionID == AutoFollowAction)
        return true;
    return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
}

bool TCtrlPotSourceTree::DoOnAction(TQXMEditControllerAction actionID,
                                    TQXMEditCtrlDragObject* params,
                                    bool& handled,
                                    bool& updateView)
{
    if (actionID == AssignAction) {
        handled = true;
        // DoAssign reports no result, so the true below says only that the action was taken here,
        // even where DoAssign left early for want of a pot or a requester.
        DoAssign();
        return true;
    }
    if (actionID == AutoFollowAction) {
        handled = true;
        SwitchAutoFollow(!FAutoFollow);
        return true;
    }
    return TEditControllerQVBOBase::DoOnAction(actionID, params, handled, updateView);
}

// ---- Context -------------------------------------------------------------------------------

bool TCtrlPotSourceTree::ResolveContext(Bo_ns::IBlockObject*& context,
                                        Qxm_ctrls::TQXMEditControllerBase* /*remote*/)
{
    // The widest context near the owner wins: its device, else its project, else the owner itself.
    // Without an owner the incoming context stays as it was and the answer is false. A device
    // without a QV object gives null and false; the project is not tried then.
    if (!FOwner)
        return false;
    if (IBaseDevice* device = FOwner->GetDevice())
        context = device->AsQVO() ? device->AsQVO()->AsBO() : nullptr;
    else if (IQVProject* project = FOwner->GetProject())
        context = project->AsQVO() ? project->AsQVO()->AsBO() : nullptr;
    else
        context = FOwner->AsBO();
    return context != nullptr;
}

// A selection in another controller cannot move this tree: remote is passed on, but ResolveContext
// ignores it and asks the owner alone.
bool TCtrlPotSourceTree::GetContextFromECSelect(Qxm_ctrls::TQXMEditControllerBase* remote,
                                                Bo_ns::IBlockObject*& context)
{
    return ResolveContext(context, remote);
}

bool TCtrlPotSourceTree::InitContext(Qxm_ctrls::TQXMEditControllerBase* remote)
{
    (void)TEditControllerQVBOBase::InitContext(remote);
    // FTemplates and FTemplateCount change together, because the root loop in CollectPotIDs
    // indexes the one up to the other. No owner gives 0 entries, an owner with a device 5, and one
    // without a device the single Devices entry.
    if (!FOwner) {
        FTemplates = nullptr;
        FTemplateCount = 0;
    } else if (FOwner->GetDevice()) {
        FTemplates = DeviceTemplates;
        FTemplateCount = std::size(DeviceTemplates);
    } else {
        FTemplates = DevicelessTemplates;
        FTemplateCount = std::size(DevicelessTemplates);
    }
    return true;
}

// ---- The nodes -----------------------------------------------------------------------------

TPotNodeInfo& TCtrlPotSourceTree::AddNode(Bo_ns::TObjectsList& list,
                                          std::unique_ptr<TPotNodeInfo> node)
{
    // Taken before the move, which leaves the unique_ptr empty. The node itself keeps its address
    // when FNodes grows, so this reference and the pointer in the list entry stay valid.
    TPotNodeInfo& added = *node;
    FNodes.push_back(std::move(node));
    // The cast fixes which base address the entry is given; ReleaseChildList makes the same cast
    // when it looks for the node.
    Bo_ns::TListObject entry(static_cast<Bo_ns::IQXMEditObject*>(&added),
                             static_cast<std::int32_t>(added.NodeType), added.GetLabel(), 0);
    list.Add(std::move(entry));
    return added;
}

TPotNodeInfo& TCtrlPotSourceTree::AddFolder(Bo_ns::TObjectsList& list,
                                            std::uint32_t nodeType,
                                            Platform::UStringView text,
                                            IQVObject* object)
{
    return AddNode(list, std::make_unique<TPotNodeInfo>(nodeType, text, object, nullptr, nullptr));
}

// Frees the nodes that the list's entries point to; nodes of deeper lists stay until their own
// list is passed in. The addresses are gathered before a node goes and are afterwards only
// compared, not followed. Sorting them allows a binary search for each node in FNodes: with 8
// released entries that is about 4 comparisons instead of up to 8. A null list frees nothing and
// goes straight to the base.
void TCtrlPotSourceTree::ReleaseChildList(Bo_ns::TObjectsList* list, Bo_ns::TListObject* parent)
{
    if (list) {
        std::vector<const Bo_ns::IQXMEditObject*> released;
        for (const Bo_ns::TListObject& entry : *list)
            released.push_back(entry.GetEditObject());
        std::sort(released.begin(), released.end());
        std::erase_if(FNodes, [&released](const std::unique_ptr<TPotNodeInfo>& node) {
            return std::binary_search(released.begin(), released.end(),
                                      static_cast<const Bo_ns::IQXMEditObject*>(node.get()));
        });
    }
    TEditControllerQVBOBase::ReleaseChildList(list, parent);
}

void TCtrlPotSourceTree::FillElementList(Bo_ns::TObjectsList* list,
                                         Bo_ns::TListObject* parent,
                                         std::int32_t level)
{
    // This test is what lets CollectPotIDs take the list by reference and use FOwner unchecked.
    if (list && FOwner)
        CollectPotIDs(*list, parent, level);
}

// Fills exactly one level. Level 0 ignores the parent and lays out the root; on other levels the
// parent's NodeType alone decides. The depth of a folder therefore does not matter: a ModulesNode
// gives the same pots whether it stands at the root or below a mixer.
void TCtrlPotSourceTree::CollectPotIDs(Bo_ns::TObjectsList& list,
                                       Bo_ns::TListObject* parent,
                                       std::int32_t level)
{
    // The text is kept in a member so that the pointer given to the profile stays valid while the
    // steps run.
    FProfileName = Platform::Format(
        u"%s - %s", u"TCtrlPotSourceTree::CollectPotIDs",
        Platform::Format(u"%s - Level(%hu)", GetName(), static_cast<unsigned short>(level)));
    Qxminfo_ns::TFunctionProf profile(FProfileName.c_str());
    IQVProject* project = FOwner->GetProject();
    if (level == 0) {
        // The node makes its own copy of this ID. If the pointer is null the node has no ID and
        // does not count as a pot.
        TPotID* none = GetDefaultPotID();
        (void)AddNode(list,
                      std::make_unique<TPotNodeInfo>(ptNone, NoneNodeText, nullptr, nullptr, none));
        (void)AddFolder(list, GlobalPotsNode, u"Global Potentiometers", nullptr);
        // Two template types are expanded in place instead of being added. For an owner without a
        // device and a project with two network devices, the root holds four entries: None, Global
        // Potentiometers and the two device folders.
        for (std::size_t index = 0; index < FTemplateCount; ++index) {
            const TNodeTemplate& templ = FTemplates[index];
            if (templ.NodeType == DevicesNode) {
                Bo_ns::IBOBaseVector* devices = project ? project->GetNetDevices() : nullptr;
                for (std::uint32_t at = 0; devices && at < devices->Size(); ++at) {
                    IQVObject* device = QVObjectOf(devices->GetByIndex(at));
                    if (device)
                        (void)AddFolder(list, DeviceNode, device->AsEditObject()->GetLabel(),
                                        device);
                }
            } else if (templ.NodeType == MixersNode) {
                // The null parent makes DeviceOf start at the owner. If that device has a single
                // mixer, the mixer's four folders stand directly at the root.
                POT_TREE_STEP(profile, "AddMixers(NULL, OL)", AddMixers(nullptr, list));
            } else {
                (void)AddFolder(list, templ.NodeType, templ.Text, FOwner);
            }
        }
        return;
    }
    // A missing parent, or one whose object is no node of this tree, gives an empty level.
    auto* node = parent ? dynamic_cast<TPotNodeInfo*>(parent->GetEditObject()) : nullptr;
    if (!node)
        return;
    // PND, OL and Filter are the names used in the statement texts, so a reported statement can be
    // read against the code.
    TPotNodeInfo* PND = node;
    Bo_ns::TObjectsList& OL = list;
    // The mixer number of a mixer's folders: the mixer's id byte.
    const std::uint32_t mixer =
        PND->Object && PND->Object->AsBO() ? (PND->Object->AsBO()->GetID() & 0xFF) : AnyPotMixer;
    // The number a case passes sets the scope: the mixer number keeps the pots of one mixer,
    // AnyPotMixer those of the whole device. Only the folders made by AddMixerNodes may use the
    // mixer number, as their object is a mixer; elsewhere the byte would come from a device or the
    // owner. A mixer with the ID 0x0203 gives 3.
    switch (PND->NodeType) {
    case GlobalPotsNode:
        POT_TREE_STEP(profile, "AddGlobalPots(PND, OL, TPotFilter() << ptGlobal, 0xFF)",
                      AddGlobalPots(PND, OL, MakePotProviderKinds({ptGlobal}), AnyPotMixer));
        break;
    case DeviceNode:
        POT_TREE_STEP(profile, "AddDeviceNodes(PND, OL)", AddDeviceNodes(PND, OL));
        break;
    case SystemNode: {
        // The narrow choice is the default and also stays for an owner without class information.
        // Only the two owner classes tested below get the R kinds as well, which also changes the
        // text flag in AddPotNode.
        TPotFilter Filter = MakePotProviderKinds({ptBalance1L, ptBalance2L});
        auto* owner = dynamic_cast<Bo_ns::IQXMClass*>(FOwner);
        Bo_ns::TQXMClassInfo* info = owner ? owner->GetClassInfo() : nullptr;
        const Bo_ns::TQXMClassID* ownerClass = info ? info->GetClassID() : nullptr;
        if (ownerClass
            && (*ownerClass == ClassID_TOFCondition || *ownerClass == ClassID_TSOFSource))
            Filter = MakePotProviderKinds({ptBalance1L, ptBalance2L, ptBalance1R, ptBalance2R});
        POT_TREE_STEP(profile, "AddPots(PND, OL, Filter, 0xFF)",
                      AddPots(PND, OL, Filter, AnyPotMixer));
        break;
    }
    case ModulesNode:
        // Three calls rather than one filter with three kinds keep the groups apart: module pots
        // first, then the ptMainEncoder ones, then the ptOBEncoder ones, whatever order the
        // project would give for a combined filter.
        POT_TREE_STEP(
            profile, "AddPots(PND, OL, TPotFilter() << ptModule, PND->GetObject()->AsBO().GetID())",
            AddPots(PND, OL, MakePotProviderKinds({ptModule}), mixer));
        POT_TREE_STEP(
            profile,
            "AddPots(PND, OL, TPotFilter() << ptMainEncoder, PND->GetObject()->AsBO().GetID())",
            AddPots(PND, OL, MakePotProviderKinds({ptMainEncoder}), mixer));
        POT_TREE_STEP(
            profile,
            "AddPots(PND, OL, TPotFilter() << ptOBEncoder, PND->GetObject()->AsBO().GetID())",
            AddPots(PND, OL, MakePotProviderKinds({ptOBEncoder}), mixer));
        break;
    case ACIsNode:
        POT_TREE_STEP(profile, "AddPots(PND, OL, TPotFilter() << ptACI, 0xFF)",
                      AddPots(PND, OL, MakePotProviderKinds({ptACI}), AnyPotMixer));
        break;
    case SoftPotsNode:
        POT_TREE_STEP(profile, "AddPots(PND, OL, TPotFilter() << ptSoftware, 0xFF)",
                      AddPots(PND, OL, MakePotProviderKinds({ptSoftware}), AnyPotMixer));
        break;
    case MixersNode:
        POT_TREE_STEP(profile, "AddMixers(PND, OL)", AddMixers(PND, OL));
        break;
    case MixerNode:
        POT_TREE_STEP(profile, "AddMixerNodes(PND, OL)", AddMixerNodes(PND, OL));
        break;
    case ChannelsNode:
        POT_TREE_STEP(
            profile,
            "AddPots(PND, OL, TPotFilter() << ptChannel, PND->GetObject()->AsBO().GetID())",
            AddPots(PND, OL, MakePotProviderKinds({ptChannel}), mixer));
        break;
    case CleanFeedsNode:
        POT_TREE_STEP(
            profile,
            "AddPots(PND, OL, TPotFilter() << ptCleanFeed, PND->GetObject()->AsBO().GetID())",
            AddPots(PND, OL, MakePotProviderKinds({ptCleanFeed}), mixer));
        break;
    case FadersNode:
        POT_TREE_STEP(
            profile, "AddPots(PND, OL, TPotFilter() << ptLFader, PND->GetObject()->AsBO().GetID())",
            AddPots(PND, OL, MakePotProviderKinds({ptLFader}), mixer));
        break;
    case UpDownNode:
        POT_TREE_STEP(profile, "AddPots(PND, OL, TPotFilter() << ptUpDown, 0xFF)",
                      AddPots(PND, OL, MakePotProviderKinds({ptUpDown}), AnyPotMixer));
        break;
    // A pot's NodeType is its kind, for which there is no case, so pots get no children.
    default:
        break;
    }
}

// Searches from near to far: the node's object if it is a device, the device that object belongs
// to, the owner's device, and last the first device of the project. The result is null when the
// last step fails too, for example in a project without devices.
IBaseDevice* TCtrlPotSourceTree::DeviceOf(TPotNodeInfo* parent) const
{
    if (parent && parent->Object) {
        if (auto* device = dynamic_cast<IBaseDevice*>(parent->Object))
            return device;
        if (IBaseDevice* device = parent->Object->GetDevice())
            return device;
    }
    if (IBaseDevice* device = FOwner ? FOwner->GetDevice() : nullptr)
        return device;
    IQVProject* project = FOwner ? FOwner->GetProject() : nullptr;
    Bo_ns::IBOBaseVector* devices = project ? project->GetAllDevices() : nullptr;
    return devices && devices->Size() > 0 ? dynamic_cast<IBaseDevice*>(devices->GetByIndex(0))
                                          : nullptr;
}

void TCtrlPotSourceTree::AddDeviceNodes(TPotNodeInfo* parent, Bo_ns::TObjectsList& list)
{
    IBaseDevice* device = DeviceOf(parent);
    if (!device)
        return;
    // Unlike at the root, the folders get the device's object and not FOwner, so AddPots later
    // looks up the pots of this device even if the owner belongs to another or to none.
    for (const TNodeTemplate& templ : DeviceTemplates) {
        if (templ.NodeType == MixersNode)
            AddMixers(parent, list);
        else
            (void)AddFolder(list, templ.NodeType, templ.Text, device->AsQVO());
    }
}

void TCtrlPotSourceTree::AddMixers(TPotNodeInfo* parent, Bo_ns::TObjectsList& list)
{
    IBaseDevice* device = DeviceOf(parent);
    if (!device)
        return;
    TQVObjectVec& mixers = device->GetVirtualMixers();
    // A single mixer gets no folder of its own; its four folders take that place, and
    // AddMixerNodes finds the mixer through the device. With three mixers there are three
    // MixerNode folders, whose children come one level deeper. Without mixers nothing is added.
    if (mixers.Size() == 1) {
        AddMixerNodes(parent, list);
        return;
    }
    for (std::uint32_t index = 0; index < mixers.Size(); ++index) {
        if (IQVObject* mixer = QVObjectOf(mixers.GetByIndex(index)))
            (void)AddFolder(list, MixerNode, mixer->AsEditObject()->GetLabel(), mixer);
    }
}

void TCtrlPotSourceTree::AddMixerNodes(TPotNodeInfo* parent, Bo_ns::TObjectsList& list)
{
    // Below a MixerNode the parent's object is the mixer. In the single-mixer case the parent is a
    // device node or null, and mixer 0 of the device is taken instead.
    IQVObject* mixer =
        parent && dynamic_cast<IVirtualMixer*>(parent->Object) ? parent->Object : nullptr;
    if (!mixer) {
        IBaseDevice* device = DeviceOf(parent);
        IVirtualMixer* first = device ? device->GetVirtualMixer(0) : nullptr;
        mixer = first ? dynamic_cast<IQVObject*>(first) : nullptr;
    }
    if (!mixer)
        return;
    for (const TNodeTemplate& templ : MixerTemplates)
        (void)AddFolder(list, templ.NodeType, templ.Text, mixer);
}

void TCtrlPotSourceTree::AddPotNode(TPotNodeInfo* parent,
                                    Bo_ns::TObjectsList& list,
                                    const TPotFilter& filter,
                                    IPotProviderID& pot)
{
    // The node copies this ID but keeps only a pointer to the provider, so PotInfo is good only as
    // long as the provider exists, while PotID does not depend on it.
    const TPotID id = pot.GetPotID();
    // The flag depends on the filter, not on the pot: if ptBalance1R is among the wanted kinds,
    // each pot of that call gets its text with flag 1, the ptBalance1L ones included.
    const std::uint32_t textFlag = IsPotProviderKindIn(filter, ptBalance1R) ? 1 : 0;
    (void)AddNode(list,
                  std::make_unique<TPotNodeInfo>(pot.GetKind(), pot.GetText(textFlag, false),
                                                 parent ? parent->Object : nullptr, &pot, &id));
}

void TCtrlPotSourceTree::AddGlobalPots(TPotNodeInfo* parent,
                                       Bo_ns::TObjectsList& list,
                                       const TPotFilter& filter,
                                       std::uint32_t /*mixer*/)
{
    IQVProject* project = FOwner ? FOwner->GetProject() : nullptr;
    if (!project)
        return;
    // Global pots are asked for with device number 0. The count comes from the same filter and
    // number that GetPotProvider gets below, so each index lies within what was collected.
    const std::uint32_t count = project->CollectPotProviders(filter, 0);
    for (std::uint32_t index = 0; index < count; ++index) {
        if (IPotProviderID* pot = project->GetPotProvider(filter, 0, index))
            AddPotNode(parent, list, filter, *pot);
    }
}

void TCtrlPotSourceTree::AddPots(TPotNodeInfo* parent,
                                 Bo_ns::TObjectsList& list,
                                 const TPotFilter& filter,
                                 std::uint32_t mixer)
{
    IQVProject* project = FOwner ? FOwner->GetProject() : nullptr;
    // The object is first asked for its device; the cast below serves an object that names none
    // but is a device itself. If both fail, the number stays 0.
    IBaseDevice* device = parent && parent->Object ? parent->Object->GetDevice() : nullptr;
    if (!device && parent)
        device = dynamic_cast<IBaseDevice*>(parent->Object);
    if (!project)
        return;
    const std::uint32_t number =
        device && device->AsQVO() && device->AsQVO()->AsBO() ? device->AsQVO()->AsBO()->GetID() : 0;
    // Collected once: the providers of a device do not change while the tree is filled.
    const std::uint32_t count = project->CollectPotProviders(filter, number);
    std::vector<IPotProviderID*> pots;
    pots.reserve(count);
    for (std::uint32_t index = 0; index < count; ++index)
        pots.push_back(project->GetPotProvider(filter, number, index));
    for (IPotProviderID* pot : pots) {
        if (!pot)
            continue;
        // With a mixer number, the pot's owner must be a virtual child of that very mixer. For
        // mixer 2, a pot whose owner reports 1 is left out, and so is one whose owner is no such
        // child. AnyPotMixer skips the test.
        if (mixer != AnyPotMixer) {
            auto* child = dynamic_cast<IVirtualMixerVirtualChild*>(pot->GetOwner());
            if (!child || child->GetMixerID() != mixer)
                continue;
        }
        AddPotNode(parent, list, filter, *pot);
    }
}

// ---- Texts and visibility ------------------------------------------------------------------

Platform::UString TCtrlPotSourceTree::GetElementText(Bo_ns::IQXMEditObject* object,
                                                     std::int32_t column,
                                                     std::int32_t& index)
{
    // A node answers with its label for every column and leaves index untouched.
    if (auto* node = dynamic_cast<TPotNodeInfo*>(object))
        return node->GetLabel();
    return TEditControllerQVBOBase::GetElementText(object, column, index);
}

// Works together with IsElementVisible, which calls back here for each subfolder, so the search
// runs down the branch and ends at the first visible pot. Pots do not recurse, which ends the
// descent. A folder without children answers false.
bool TCtrlPotSourceTree::HasShownChild(Bo_ns::IQXMEditObject* folder)
{
    Bo_ns::TObjectsList* children = nullptr;
    if (GetChildList(folder, children) <= 0 || !children)
        return false;
    for (const Bo_ns::TListObject& entry : *children) {
        if (IsElementVisible(entry.GetEditObject()))
            return true;
    }
    return false;
}

bool TCtrlPotSourceTree::IsElementVisible(Bo_ns::IQXMEditObject* object)
{
    auto* node = dynamic_cast<TPotNodeInfo*>(object);
    if (!node)
        return TEditControllerQVBOBase::IsElementVisible(object);
    if (node->NodeType >= FirstFolderType)
        return HasShownChild(object);
    // A pot is shown only for a destination that is a TPotID and accepts the pot's ID. Without a
    // destination no pot passes, and so no folder does either.
    auto* destination = dynamic_cast<TPotID*>(FDestination);
    return destination && node->PotID && destination->IsAccepted(*node->PotID);
}

// ---- Binding and following -----------------------------------------------------------------

void TCtrlPotSourceTree::SetDestination(IQVObject* owner,
                                        const TPickerTarget& source,
                                        IPotID* destination)
{
    // Tested before a field changes: in other modes the old binding stays whole.
    const TQXMControllerMode mode = GetControllerMode();
    if (mode != TQXMControllerMode::cmEdit && mode != TQXMControllerMode::cmOff)
        return;
    FOwner = owner;
    FDestination = destination;
    FSource = source;
    // Reset before the new target is read. A target without a drag object would otherwise keep the
    // requester and property of the previous binding, and DoAssign would send the pot there.
    FRequesting = nullptr;
    FDropProperty.clear();
    // Edit mode comes before the context, so that a binding made from cmOff passes the mode test
    // below. A null owner leaves the mode alone: in cmEdit the context is then set to null, in
    // cmOff it is not touched.
    if (owner)
        SetEditMode(TQXMControllerMode::cmEdit);
    if (GetControllerMode() == TQXMControllerMode::cmEdit)
        SetContext(owner ? owner->AsBO() : nullptr, true, nullptr);
    if (TQXMEditCtrlDragObject* params = source.DragObject) {
        Qxm_ctrls::TQXMEditControllerBase* sender = params->GetController();
        if (!sender)
            sender = params->GetParent();
        // The requester is the drag object's controller or, without one, its parent. If that is no
        // IQXMEditController, FRequesting is null and only FSource.Control can still make DoAssign
        // act.
        FRequesting = dynamic_cast<Qxm_ctrls::IQXMEditController*>(sender);
        FDropProperty = params->GetParamStr(DropPropertyParam);
    }
    // Comes last because the search must run over the nodes of the context just set. A destination
    // without an assigned pot leaves the selection as it is.
    if (destination && destination->IsAssigned() && FAutoFollow)
        FollowDestination(destination);
}

void TCtrlPotSourceTree::FollowDestination(IPotID* destination)
{
    if (!destination)
        return;
    const std::int32_t count = GetElementCount(nullptr, true, false);
    for (std::int32_t index = 0; index < count; ++index) {
        auto* node = dynamic_cast<TPotNodeInfo*>(GetElementObject(nullptr, index));
        // The order of the tests matters: IsPot guarantees the PotID that the comparison reads.
        if (!node || !node->IsPot() || node->PotID->GetValue() != destination->GetValue())
            continue;
        // The old selection is cleared only after a match is found, so a pot missing from the tree
        // costs the user nothing. Clearing and selecting stand between lock and unlock as one
        // change.
        LockGUI();
        (void)ClearSelection(false);
        (void)Select(node, true);
        UnlockGUI();
        return;
    }
}

// Only sets the flag. It takes effect at the next SetDestination; the current selection does not
// move.
void TCtrlPotSourceTree::SwitchAutoFollow(bool on)
{
    FAutoFollow = on;
}

// ---- Assigning -----------------------------------------------------------------------------

TPotNodeInfo* TCtrlPotSourceTree::SelectedPot()
{
    // Only the first selected element counts; a folder or an empty selection gives null.
    auto* node = dynamic_cast<TPotNodeInfo*>(GetFirstSelected());
    return node && node->IsPot() ? node : nullptr;
}

void TCtrlPotSourceTree::DoDragStart(TQXMEditCtrlDragObject* dragObject)
{
    TPotNodeInfo* node = SelectedPot();
    if (!dragObject || !node)
        return;
    dragObject->ClearSrcObjects();
    // The drag owns its copy: the destination's write may rebuild this tree.
    dragObject->AddSrcObject(node->PotID.get(), true);
}

void TCtrlPotSourceTree::DoAssign()
{
    // A pot alone is not enough: somebody must be there to receive it, either a control or a
    // requesting controller.
    const bool bound = FSource.Control || FRequesting;
    if (!SelectedPot() || !bound)
        return;
    TQXMEditCtrlDragObject dragObject(Platform::Ui::TControlHandle(), this);
    TQXMEditControllerAction drag = Qxm_ctrls::ecaViewDrag;
    // Null params make the test use the selection. It has to come before DoDragStart, which puts a
    // TPotID into the source list, and IsActionEnabled accepts only tree nodes there.
    if (!IsActionEnabled(drag, nullptr))
        return;
    DoDragStart(&dragObject);
    // A control goes first: the drop is left to FDropOnControl, and FRequesting is not asked even
    // if it is set.
    if (FSource.Control) {
        if (FDropOnControl)
            (void)FDropOnControl(FSource.Control, dragObject);
        return;
    }
    (void)dragObject.SetParam(DropPropertyParam, FDropProperty);
    (void)dragObject.SetParam(AssignDirectParam, true);
    // Plays the drag without a mouse. Both parameters are set beforehand, so the requester can
    // read them in either call; the drop follows only if it accepted during OnDragOver. The drag
    // object lives on the stack, so the whole exchange must be finished when this method returns.
    FRequesting->OnDragOver(&dragObject);
    if (dragObject.GetAccept())
        FRequesting->OnDragDrop(&dragObject, 0);
}

void TCtrlPotSourceTree::DoDblClick(std::int32_t index, std::int32_t /*column*/)
{
    // An index of -1 stands for no element. The index is not used further, as DoAssign works on
    // the selection.
    if (index != -1)
        DoAssign();
}

void TCtrlPotSourceTree::DoOnNotifyActionState(Qxm_ctrls::TQXMEditControllerBase* master,
                                               Qxm_ctrls::TQXMEditControllerBase* sender,
                                               TQXMEditControllerAction actionID,
                                               Qxm_ctrls::TQXMECActionState state,
                                               TQXMEditCtrlDragObject* params)
{
    // The change-property step has read the value: the parameter object lets go of its copy.
    if (sender == this && actionID == Qxm_ctrls::ecaSetProperty
        && state == Qxm_ctrls::eatActionEnter && params) {
        // Only this controller's own set-property step gets here. The call still goes on to the
        // base, which then finds both lists empty.
        params->ClearHitObjects();
        params->ClearSrcObjects();
    }
    TEditControllerQVBOBase::DoOnNotifyActionState(master, sender, actionID, state, params);
}

void TCtrlPotSourceTree::DoHandleECMsg(Platform::TMessage& message)
{
    // Other messages belong to the base. This one ends here, and values of WParam besides the two
    // states below have no effect.
    if (message.Msg != QXM_WM_QV5APP_OUTPUT_FCT_CHANGED) {
        TEditControllerQVBOBase::DoHandleECMsg(message);
        return;
    }
    if (message.WParam == SleepState)
        Hibernate();
    else if (message.WParam == WakeState)
        WakeUp(nullptr);
}

}  // namespace Qvlogic_ns

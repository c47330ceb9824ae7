#pragma once

#include <Components/QXMObjectEditor/Core/Controller/ActionSet.h>
#include <Components/QXMObjectEditor/Core/Controller/EditControllerIntf.h>
#include <Components/QXMObjectEditor/Core/Controller/IndexSet.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Values/VarString2.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>

namespace Bo_ns {
class IQXMEditObject;
class ISortableContainer;
class TUID;
}  // namespace Bo_ns

namespace EC_ns {

/// What a controller keeps of one listed element (and of its root).
struct TListObjectInfo
{
    /// The list that holds the element's list object.
    Bo_ns::TObjectsList* List = nullptr;
    /// The element's children; null until they were filled.
    Bo_ns::TObjectsList* ChildList = nullptr;
    Bo_ns::TListObject* ListObject = nullptr;
    /// Null for the root.
    TListObjectInfo* Parent = nullptr;
    /// Null when the list object holds no edit object.
    Bo_ns::IQXMEditObject* EditObject = nullptr;
    std::uint32_t Position = 0;
    /// The running count of the fill, so indices follow the fill order.
    std::uint32_t ElementIndex = 0;
    /// 0 for the elements of the root list.
    std::int32_t Level = 0;
};

/// The children of one list object, in a list named after their level.
struct TLOChilds
{
    TLOChilds() = default;
    TLOChilds(Bo_ns::TListObject* parent, Platform::UStringView name, void* owner)
        : Parent(parent)
        , List(name, owner)
    {}

    Bo_ns::TListObject* Parent = nullptr;
    Bo_ns::TObjectsList List;
};

/// What a slave wants to hear from one master.
struct TECUpdateInfo
{
    Qxm_ctrls::TQXMECActionSet Actions;
    std::uint32_t Reasons = 0;
};

using TObjectListsQue = std::deque<TLOChilds>;
using TObjectListParentMap = std::map<const Bo_ns::TListObject*, Bo_ns::TObjectsList*>;
using TListObjEditObjMap = std::map<const Bo_ns::IQXMEditObject*, TListObjectInfo*>;
using TListObjObjInfoMap = std::map<const Bo_ns::TListObject*, TListObjectInfo*>;
/// Owns the records; a deque, so records keep their addresses while the fill appends.
using TListObjInfoQue = std::deque<TListObjectInfo>;
using TECUpdateInfoMap = std::map<Qxm_ctrls::TQXMEditControllerBase*, TECUpdateInfo>;
/// The parameter objects of the runs of one action that are in progress, the latest last.
using TActionsQueue = std::deque<Qxm_ctrls::TQXMEditCtrlDragObject*>;
using TRunningActionsMap = std::map<Qxm_ctrls::TQXMEditControllerAction, TActionsQueue>;
using TDragObjectPool = std::set<Qxm_ctrls::TQXMEditCtrlDragObject*>;
using TLevelContainerMap = std::map<std::int32_t, Bo_ns::ISortableContainer*>;

/// The data every controller owns. As a string value its text is the controller's trace name,
/// which the controller builds on first use; the lists keep their names because traces show
/// them.
class TQXMECBaseData : public Bo_ns::TBVarString2
{
public:
    explicit TQXMECBaseData(Qxm_ctrls::TQXMEditControllerBase* controller);
    ~TQXMECBaseData() override;
    TQXMECBaseData(const TQXMECBaseData&) = delete;
    TQXMECBaseData& operator=(const TQXMECBaseData&) = delete;

    /// The address of the context, written when the context is given up, read on wake-up.
    std::unique_ptr<Bo_ns::TUID> SavedContextUID;
    /// Visited in this order, by address.
    Qxm_ctrls::TECSlaveSet Slaves;
    /// All zero but its list object, which is RootListObject.
    TListObjectInfo FRootLOInfo;
    /// Holds the controller itself as edit object, not owned.
    Bo_ns::TListObject RootListObject;
    /// The context list before the first fill.
    Bo_ns::TObjectsList DummyList;
    TObjectListsQue ChildLists;
    TObjectListParentMap ParentMap;
    TListObjEditObjMap EditObjectMap;
    TListObjObjInfoMap ListObjectMap;
    /// Every listed element's record in fill order; its size is the number of listed elements.
    TListObjInfoQue Infos;
    TECUpdateInfoMap Masters;
    /// The selection.
    Bo_ns::TObjectsList FSelectedList;
    /// The selection kept while the GUI is locked.
    Bo_ns::TObjectsList FReselectOL;
    /// Element indices whose rows wait for a refresh.
    Qxm_ctrls::TECIndexSet FGUIUpdtObjIndcs;
    TRunningActionsMap RunningActions;
    TDragObjectPool FreeParamObjects;
    TDragObjectPool UsedParamObjects;
    /// Holds the context, not owned.
    Bo_ns::TListObject ContextReference;
    Qxm_ctrls::TECIndexSet ActionRows;
    Qxm_ctrls::TECIndexSet InfoRows;
    TLevelContainerMap LevelContainers;
    /// The options of the controller's users, by key.
    std::map<std::int32_t, std::uint32_t> Options;
    /// The options gave the controller its drag permission (action 53).
    bool ReorderByOptions = false;
};

}  // namespace EC_ns

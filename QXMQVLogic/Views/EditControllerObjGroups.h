#pragma once

#include <QXMData/Ids/UID.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <cstdint>
#include <vector>

namespace Bo_ns {
class IBOBaseVector;
class IObjectGroup;
class IObjectTagManager;
}  // namespace Bo_ns

namespace Qvlogic_ns {

class TCtrlIOUnitBrowseData;

/// What the tag controller knows of the objects it tags: the groups it shows, their manager,
/// and each object as a pointer and as its UID in the same order. The pointers are dropped
/// while the controller sleeps; the UIDs find the objects again, so none is held that may
/// have gone.
struct TEditControllerObjGroupsData
{
    /// Matches a UID whose text is the object's UID text; none for no object.
    class TFindUIDByBO
    {
    public:
        explicit TFindUIDByBO(Bo_ns::IBlockObject* object);
        bool operator()(const Bo_ns::TUID& uid) const;

    private:
        Platform::UString FText;
    };

    /// Appends the object and its UID.
    void Add(Bo_ns::IBlockObject* object);
    /// Drops the object's reference and its UID (found by the object's UID text before it
    /// goes); whether it was referenced. Compares pointers only, so a dead object is safe.
    bool Remove(Bo_ns::IBlockObject* object);
    void Clear();

    Bo_ns::IBOBaseVector* Groups = nullptr;
    Bo_ns::IObjectTagManager* TagManager = nullptr;
    std::vector<Bo_ns::IBlockObject*> ObjRefs;
    std::vector<Bo_ns::TUID> UIDObjRefs;
};

/// The tag controller: the project's tag groups as its elements, and the objects they tag.
/// The objects come from another controller's selection, each replaced by the nearest object
/// at or above it that can carry a tag; with one such object its documentation text is read
/// and written, as one undo step.
class TEditControllerObjGroups : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerObjGroups;
    static constexpr Qxm_ctrls::TQXMEditControllerAction ColorAction = 100;
    /// Adds the group of the parameter object's first object to every tagged object, or
    /// with "Value" false takes it from them.
    static constexpr Qxm_ctrls::TQXMEditControllerAction TagAction = 251;
    /// The option under which groups show check boxes for the tagged objects.
    static constexpr std::uint32_t CheckBoxOption = 8;
    /// The column of the element texts; column 0 shows a group's colour.
    static constexpr std::int32_t TextColumn = 1;
    /// The code of an object-changed notice whose object goes away.
    static constexpr Platform::WPARAM ObjectGoesCode = 10;

    TEditControllerObjGroups(Qxm_ctrls::IQXMEC_Container* owner,
                             const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerObjGroups() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerObjGroups";
    }

    /// The active project's tag groups; without them the context stays. Always resolved.
    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    /// "Tag Group".
    Platform::UString GetElementTypeName() override;
    /// In the text column the group's or tag's label, "-" without one; other columns empty.
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    /// The groups of the context; under a group the tags that carry it.
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    /// Groups show their tags below them.
    void InitOptions() override;
    /// Check boxes only under the option.
    std::int32_t GetCheckType(Bo_ns::IQXMEditObject* object) override;
    /// A group: 2 when every tagged object carries it, 4 when some do, else 0.
    std::int32_t GetCheckState(Bo_ns::IQXMEditObject* object) override;
    /// The view's check box of a group changed to the state: the group is added to or taken
    /// from every tagged object, through the tag action.
    void DoCheckStateChanged(Bo_ns::IQXMEditObject* element, std::int32_t state);
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override;
    /// A delete elsewhere takes its objects out of the tagged ones at once.
    void DoOnNotifyActionState(Qxm_ctrls::TQXMEditControllerBase* master,
                               Qxm_ctrls::TQXMEditControllerBase* sender,
                               Qxm_ctrls::TQXMEditControllerAction actionID,
                               Qxm_ctrls::TQXMECActionState state,
                               Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    bool HasClipboardContent(Bo_ns::IBlockObject* context) override;
    std::uint32_t GetControllerTypeID() const override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    void InitActions() override;
    /// A group shows its colour in the first column.
    Platform::Ui::TColor GetElementTagColor(Bo_ns::IQXMEditObject* object,
                                            std::int32_t& column,
                                            std::vector<Platform::Ui::TColor>* colours) override;

    /// What "Color..." does: the first selected group's colour is offered in the colour
    /// dialog and set when the user confirms; nothing for anything but a group.
    bool SelectColor();

    /// The objects to tag: for each selected element the nearest taggable one at or above it
    /// (for a row of the I/O-unit browser, at or above its unit), each once, in selection
    /// order.
    void SetObjects(const Bo_ns::TObjectsList& selection);
    /// No object is tagged any more.
    void ClearObjects();
    /// Those objects that are still alive.
    std::vector<Bo_ns::IBlockObject*> GetTaggedObjects() const;
    /// The object or its nearest parent that can carry a tag and is an edit object; none.
    static Bo_ns::IBlockObject* NearestTaggable(Bo_ns::IBlockObject* object);

    /// The documentation text of the one object's tag; empty without one (none is made).
    Platform::UString GetDocumentation() const;
    /// Replaces it, the tag made when missing, as one undo step; only with one object.
    bool SetDescription(const Platform::UString& text);

    const TEditControllerObjGroupsData& GetData() const { return FData; }

protected:
    bool DoHibernate() override;
    bool DoWakeUp(Qxm_ctrls::TQXMEditControllerBase* master) override;
    void DoHandleECMsg(Platform::TMessage& message) override;

private:
    void SetDispatching(bool on);
    /// The unit the row names: the unit it refers to, else the active project's unit of its
    /// device and unit numbers; none.
    Bo_ns::IBlockObject* UnitOfBrowseRow(const TCtrlIOUnitBrowseData& row);
    /// Takes the object out of the references and the tagged objects.
    void ForgetObject(Bo_ns::IBlockObject* object);
    bool ApplyGroup(Bo_ns::IObjectGroup& group, bool add);

    TEditControllerObjGroupsData FData;
    /// The tagged objects.
    std::vector<Bo_ns::IBlockObject*> FTaggables;
};

}  // namespace Qvlogic_ns

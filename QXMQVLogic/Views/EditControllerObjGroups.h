#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <cstdint>
#include <vector>

namespace Qvlogic_ns {

/// The tag controller: the project's tag groups as its elements, and the objects they tag.
/// The objects come from another controller's selection, each replaced by the nearest object
/// at or above it that can carry a tag; with one such object its documentation text is read
/// and written, as one undo step.
class TEditControllerObjGroups : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerObjGroups;
    static constexpr Qxm_ctrls::TQXMEditControllerAction ColorAction = 100;

    TEditControllerObjGroups(Qxm_ctrls::IQXMEC_Container* owner,
                             const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerObjGroups() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerObjGroups";
    }

    /// The active project's tag groups; without them the context stays.
    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    /// "Tag Group".
    Platform::UString GetElementTypeName() override;
    /// The group's label.
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    /// The groups of the context.
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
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

    /// The objects to tag: for each selected element the nearest taggable one at or above it,
    /// each once, in selection order.
    void SetSourceObjects(const Bo_ns::TObjectsList& selection);
    void ClearSourceObjects() { FTaggables.clear(); }
    /// Those objects that are still alive.
    std::vector<Bo_ns::IBlockObject*> GetTaggedObjects() const;
    /// The object or its nearest parent that can carry a tag and is an edit object; none.
    static Bo_ns::IBlockObject* NearestTaggable(Bo_ns::IBlockObject* object);

    /// The documentation text of the one object's tag; empty without one (none is made).
    Platform::UString GetDocumentation() const;
    /// Replaces it, the tag made when missing, as one undo step; only with one object.
    bool SetDocumentation(const Platform::UString& text);

private:
    std::vector<Bo_ns::IBlockObject*> FTaggables;
};

}  // namespace Qvlogic_ns

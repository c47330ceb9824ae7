#pragma once

#include <Components/QXMObjectEditor/Core/Visualizer/InplaceEditIntf.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>

#include <cstdint>

namespace Qvd_ns {
class ITFTView;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

class TFlexKeyPosButtonInfoNode;

/// The edit controller of the flexible key positions of the TFT view another controller
/// shows: one row per position of the view's button references, numbered from 1, with the TFT
/// button it shows, chosen in place from a drop-down of the project's buttons. A choice is
/// one undoable property change.
class TEditControllerFlexKeyPositions : public TEditControllerQVBOBase,
                                        public Qxm_ctrls::IVSTInplaceEdit
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerFlexKeyPositions;
    /// The group of the references object that holds the positions.
    static constexpr std::uint16_t PositionGroup = 1;

    TEditControllerFlexKeyPositions(Qxm_ctrls::IQXMEC_Container* owner,
                                    const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerFlexKeyPositions() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerFlexKeyPositions";
    }

    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    void InitOptions() override;
    bool GetContextFromECSelect(Qxm_ctrls::TQXMEditControllerBase* remote,
                                Bo_ns::IBlockObject*& context) override;
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    Qvd_ns::IQVObject* GetQVObjectOfListObject(Bo_ns::TListObject* listObject) override;
    /// The view that holds the node's entry; null for a node without entry.
    Qvd_ns::IQVObject* AsQVObject(Bo_ns::IQXMEditObject* object) override;
    /// A property change of a node writes its entry, in the view's references object.
    Bo_ns::IBlockObject* GetActionObject(Bo_ns::IQXMEditObject* object,
                                         Qxm_ctrls::TQXMEditControllerAction actionID) override;
    std::uint32_t GetControllerTypeID() const override;

    // In-place editing of the "TFT Button" column.
    void CreateEditor(Platform::Ui::TControlHandle tree,
                      Bo_ns::IQXMEditObject* object,
                      std::int32_t column,
                      Qxm_ctrls::TInplaceEditorDesc& editor) override;
    void AllowEdit(Platform::Ui::TControlHandle tree,
                   Bo_ns::IQXMEditObject* object,
                   std::int32_t column,
                   bool& allowed) override;
    void EditChanged(Platform::Ui::TControlHandle tree,
                     Bo_ns::IQXMEditObject* object,
                     std::int32_t column,
                     const Platform::UString& text) override;

    /// Adds the buttons the selected positions show, each with its name as caption and its
    /// id; answers how many were added.
    std::int32_t CollectReferencedButtons(Bo_ns::TObjectsList& list);

    /// The context as a TFT view; null for any other context.
    Qvd_ns::ITFTView* GetView() const;

private:
    /// The buttons the node's entry may refer to, as the drop-down lists them.
    void ListChoices(TFlexKeyPosButtonInfoNode& node, Bo_ns::TObjectsList& choices);
};

}  // namespace Qvlogic_ns

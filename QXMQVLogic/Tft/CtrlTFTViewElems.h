#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <cstdint>
#include <vector>

namespace Bo_ns {
class IBOBaseVector;
class IQXMPropertyManager;
class TObjectsList;
class ISortableContainer;
}  // namespace Bo_ns

namespace Qvd_ns {
class ITFTControl;
class ITFTView;
struct TTFTRect;
}  // namespace Qvd_ns

namespace Qxm_ctrls {
class TQXMEditCtrlDragObject;
}

namespace Qvlogic_ns {

class ITFTCtrlDrag;

/// The controller of the controls on one TFT view, as the view designer drives it: places
/// new controls dropped from the element list, moves and resizes controls by mouse and arrow
/// keys, turns dropped key functions into buttons, removes, cuts, copies and pastes controls
/// of views of one kind, orders them and zooms the design surface.
class TEditControllerTFTViewElems : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerTFTViewElems;
    static constexpr const char16_t* MoveElementText = u"Move TFT View Element";
    static constexpr const char16_t* ResizeElementText = u"Resize TFT View Element";
    static constexpr Qxm_ctrls::TQXMEditControllerAction ZoomInAction = 100;
    static constexpr Qxm_ctrls::TQXMEditControllerAction ZoomOutAction = 101;
    static constexpr Qxm_ctrls::TQXMEditControllerAction ZoomOriginalAction = 102;
    static constexpr Qxm_ctrls::TQXMEditControllerAction ZOrderAction = 103;
    static constexpr double ZoomInFactor = 1.1;
    static constexpr double ZoomOutFactor = 0.9;
    /// The original size shows a cell grid of this many pixels per inch at zoom 1.0.
    static constexpr double OriginalPixelsPerInch = 90.0;
    /// The placements TestAction decides.
    static constexpr std::int32_t TestNewElement = 1;
    static constexpr std::int32_t TestMove = 4;
    static constexpr std::int32_t TestResize = 5;
    static constexpr std::int32_t TestKeyFunction = 6;
    static constexpr std::int32_t TestMoveByKey = 7;
    static constexpr std::int32_t TestResizeByKey = 8;
    /// The control type of a button ("QV5_TFT_CONTROLTYPE").
    static constexpr std::uint32_t ButtonType = 2;
    /// Arrow key codes.
    static constexpr std::uint16_t KeyLeft = 37;
    static constexpr std::uint16_t KeyUp = 38;
    static constexpr std::uint16_t KeyRight = 39;
    static constexpr std::uint16_t KeyDown = 40;

    TEditControllerTFTViewElems(Qxm_ctrls::IQXMEC_Container* owner,
                                const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerTFTViewElems() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerTFTViewElems";
    }
    std::uint32_t GetControllerTypeID() const override;

    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    /// Only TFT controls can be pasted here.
    bool HasClipboardContent(Bo_ns::IBlockObject* context) override;
    void InitActions() override;
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    void InitOptions() override;
    void DoOnNotifyActionState(Qxm_ctrls::TQXMEditControllerBase* master,
                               Qxm_ctrls::TQXMEditControllerBase* sender,
                               Qxm_ctrls::TQXMEditControllerAction actionID,
                               Qxm_ctrls::TQXMECActionState state,
                               Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    void DoAfterPasteElement(Bo_ns::IQXMEditObject* element) override;
    /// The new control: the drag's element type and drop rectangle, the parameters'
    /// "ElemType" and "Left", "Top", "Right", "Bottom", or for a paste a placeholder the
    /// pasted data overwrite.
    bool DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params,
                         Bo_ns::IQXMEditObject* source) override;
    /// The order request QXM_WM_EC_TFT_ZORDER runs action 103; every other message keeps the
    /// framework's handling.
    void DoHandleECMsg(Platform::TMessage& message) override;
    /// The view's control vector, whose order is the drawing order.
    Bo_ns::ISortableContainer* GetSortableContainer(std::int32_t level) override;

    Qvd_ns::ITFTView* GetView() const { return FView; }
    Bo_ns::IBOBaseVector* GetControls() const { return FControls; }
    std::uint32_t GetMaxElements() const { return FMaxElements; }

    /// Moves the selected controls one cell in the arrow key's direction; whether one moved.
    virtual bool MoveByKey(std::uint16_t key);
    /// Moves the right (left and right keys) or bottom edge of the selected controls one
    /// cell; whether one changed.
    virtual bool ResizeByKey(std::uint16_t key);
    /// Selects the nearest other control in the arrow key's direction; whether one was found.
    virtual bool SelectNeighbour(std::uint16_t key);
    /// Clears the selection and selects every element the view shows marked.
    virtual void RestoreSelection();
    /// Decides a drag over the view; the drag object's accept flag holds the answer.
    virtual void OnDragOverTFT(Qxm_ctrls::TQXMEditCtrlDragObject* params);
    /// Runs a drop on the view at the drag object's cell.
    virtual void OnDragDropTFT(Qxm_ctrls::TQXMEditCtrlDragObject* params);
    /// Whether the rectangle is acceptable for the placement; with fitting it is adjusted.
    bool TestAction(Qvd_ns::ITFTControl* element,
                    std::uint32_t elemType,
                    std::int32_t action,
                    Qvd_ns::TTFTRect& rect,
                    bool fit);
    /// The view's placement test and the type's size limits, in two passes; with fitting the
    /// rectangle is adjusted between them.
    bool CheckElementRect(Qvd_ns::ITFTControl* element,
                          Qvd_ns::TTFTRect& rect,
                          std::uint32_t elemType,
                          bool fit);
    /// A TFT control stands for itself; anything else is cleared. Whether a control was given.
    bool MapToListedObject(Bo_ns::IBlockObject*& object);
    /// Adds the element type item of each selected element as edit object, each type once,
    /// with the type's number as id; the number added.
    std::int32_t CollectElementTypes(Bo_ns::TObjectsList& list);
    /// The number of selected elements; any is set when it is not 0.
    std::uint32_t GetSelectionState(bool& any);

    /// The selected controls go to the end of the drawing order ("Index" not 0) or to its
    /// start; false, nothing moved, for a "Mode" other than 0.
    bool MoveSelectionInZOrder(Qxm_ctrls::TQXMEditCtrlDragObject* params);

private:
    bool HasRoomForElement() const;
    /// The values of the element type's item; null when the project has none.
    Bo_ns::IQXMPropertyManager* TypeValues(std::uint32_t elemType) const;
    std::int32_t TypeByte(std::uint32_t elemType, const char16_t* name) const;
    std::vector<Qvd_ns::ITFTControl*> SelectedControls();
    std::vector<Qvd_ns::ITFTControl*> DraggedControls(Qxm_ctrls::TQXMEditCtrlDragObject& params);
    /// Moves or resizes the selected controls by one cell; the test action tells which.
    bool StepByKey(std::uint16_t key, std::int32_t action);
    void DragOverKeyFunction(Qxm_ctrls::TQXMEditCtrlDragObject& params);
    void DropKeyFunction(Qxm_ctrls::TQXMEditCtrlDragObject& params);
    void SelectControl(Qvd_ns::ITFTControl* control);
    /// Zoom in, out or to the original size on the surface of the visualizer; nothing
    /// without one.
    void Zoom(Qxm_ctrls::TQXMEditControllerAction action);

    Qvd_ns::ITFTView* FView = nullptr;
    Bo_ns::IBOBaseVector* FControls = nullptr;
    std::uint32_t FMaxElements = 0;
};

}  // namespace Qvlogic_ns

#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <cstdint>

namespace Bo_ns {
class IBOBaseVector;
}  // namespace Bo_ns

namespace Qvd_ns {
class ITFTView;
}  // namespace Qvd_ns

namespace Qxm_ctrls {
class TQXMEditCtrlDragObject;
}

namespace Qvlogic_ns {

/// The four directions the arrow keys of the TFT view designer move and resize in.
enum class TTFTViewDirection : std::uint8_t
{
    Left,
    Up,
    Right,
    Down,
};

/// The controller of the controls on one TFT view, as the view designer drives it: removes,
/// cuts, copies and pastes controls of views of one kind and zooms the design surface. The
/// placing, moving and resizing requests of the designer are answered as not done here.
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

    Qvd_ns::ITFTView* GetView() const { return FView; }
    Bo_ns::IBOBaseVector* GetControls() const { return FControls; }
    std::uint32_t GetMaxElements() const { return FMaxElements; }

    /// Moves the selected view elements one raster step; whether one moved.
    virtual bool MoveSelectedElements(TTFTViewDirection direction);
    /// Grows or shrinks the selected view elements one raster step; whether one changed.
    virtual bool ResizeSelectedElements(TTFTViewDirection direction);
    /// Selects the element next to the selection in the direction; whether the selection
    /// changed.
    virtual bool SelectNeighbourElement(TTFTViewDirection direction);
    /// Clears the selection and selects every element the view shows marked.
    virtual void RestoreSelection();
    /// Decides a drag over the view from the parameters' target and position; whether the
    /// drop would be taken.
    virtual bool DragOverView(Qxm_ctrls::TQXMEditCtrlDragObject* params);
    /// Runs a drop on the view at the parameters' position.
    virtual void DropOnView(Qxm_ctrls::TQXMEditCtrlDragObject* params);

    /// The selected controls go to the end of the drawing order ("Index" not 0) or to its
    /// start; false, nothing moved, for a "Mode" other than 0.
    bool MoveSelectionInZOrder(Qxm_ctrls::TQXMEditCtrlDragObject* params);

private:
    bool HasRoomForElement() const;
    /// Zoom in, out or to the original size on the surface of the visualizer; nothing
    /// without one.
    void Zoom(Qxm_ctrls::TQXMEditControllerAction action);

    Qvd_ns::ITFTView* FView = nullptr;
    Bo_ns::IBOBaseVector* FControls = nullptr;
    std::uint32_t FMaxElements = 0;
};

}  // namespace Qvlogic_ns

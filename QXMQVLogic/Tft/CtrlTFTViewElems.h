#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <cstdint>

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

/// The controller of the controls on one TFT view, as the view designer drives it. This form
/// answers every designer request as not done; the panel controllers give the requests their
/// effect.
class TEditControllerTFTViewElems : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerTFTViewElems;
    static constexpr const char16_t* MoveElementText = u"Move TFT View Element";
    static constexpr const char16_t* ResizeElementText = u"Resize TFT View Element";

    TEditControllerTFTViewElems(Qxm_ctrls::IQXMEC_Container* owner,
                                const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerTFTViewElems() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerTFTViewElems";
    }
    std::uint32_t GetControllerTypeID() const override;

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
};

}  // namespace Qvlogic_ns

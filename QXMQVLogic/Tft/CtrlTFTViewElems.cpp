#include "CtrlTFTViewElems.h"

namespace Qvlogic_ns {

TEditControllerTFTViewElems::TEditControllerTFTViewElems(Qxm_ctrls::IQXMEC_Container* owner,
                                                         const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{}

TEditControllerTFTViewElems::~TEditControllerTFTViewElems() = default;

std::uint32_t TEditControllerTFTViewElems::GetControllerTypeID() const
{
    return ControllerTypeID;
}

bool TEditControllerTFTViewElems::MoveSelectedElements(TTFTViewDirection /*direction*/)
{
    return false;
}

bool TEditControllerTFTViewElems::ResizeSelectedElements(TTFTViewDirection /*direction*/)
{
    return false;
}

bool TEditControllerTFTViewElems::SelectNeighbourElement(TTFTViewDirection /*direction*/)
{
    return false;
}

void TEditControllerTFTViewElems::RestoreSelection()
{}

bool TEditControllerTFTViewElems::DragOverView(Qxm_ctrls::TQXMEditCtrlDragObject* /*params*/)
{
    return false;
}

void TEditControllerTFTViewElems::DropOnView(Qxm_ctrls::TQXMEditCtrlDragObject* /*params*/)
{}

}  // namespace Qvlogic_ns

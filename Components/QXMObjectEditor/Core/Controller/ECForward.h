#pragma once

// The types the controller's faces name; the faces need only their names, so the headers that
// define them stay out of every controller's includes.

#include <Components/QXMObjectEditor/Core/Controller/ActionSet.h>

#include <cstdint>

namespace Platform {
struct TGUID;
struct TMessage;
}  // namespace Platform

namespace Platform::Ui {
class TAction;
class TActionList;
class TImageList;
struct TRect;
}  // namespace Platform::Ui

namespace Bo_ns {
class IBlockObject;
class IQXMEditObject;
class IQXMPropertyManager;
class ISortableContainer;
class TListObject;
class TObjectsList;
class TQXMPropertyData;
class TUID;
struct TQXMEditCtrlBaseInit;
}  // namespace Bo_ns

namespace Qxm_ctrls {

class IAutoSelectBase;
class ICellCanvas;
class IQXMEC_Container;
class IQXMEditController;
class IQXMEditControllerSlave;
class IVisualizer;
class TECLabelEditGUIProvider;
class TQXMEditControllerBase;
/// The parameter object of element actions and the drag object of the views.
class TQXMEditCtrlDragObject;

/// The state an element action announces, 0 to 7.
using TQXMECActionState = std::int32_t;

}  // namespace Qxm_ctrls

/*
 * Tracks which drag objects exist and holds the replaceable function that names a control.
 * Constructor and destructor keep a set of addresses that IsLive searches. The set has no lock, so
 * objects must be made, destroyed and looked up on one thread.
 */
#include "DragObject.h"

#include <set>

namespace Platform::Ui {

namespace {

std::set<const void*>& LiveDragObjects()
{
    static std::set<const void*> live;
    return live;
}

UString DefaultControlText(TControlHandle /*control*/)
{
    return u"TControlHandle";
}

TControlTextFunction& ControlTextFunction()
{
    static TControlTextFunction function = &DefaultControlText;
    return function;
}

}  // namespace

TDragControlObject::TDragControlObject(TControlHandle control)
    : FControl(control)
{
    LiveDragObjects().insert(this);
}

TDragControlObject::~TDragControlObject()
{
    LiveDragObjects().erase(this);
}

void TDragControlObject::Finished(TControlHandle /*target*/,
                                  std::int32_t /*x*/,
                                  std::int32_t /*y*/,
                                  bool /*accepted*/)
{}

void TDragControlObject::WndProc(TMessage& message)
{
    DefWindowProc(message);
}

bool TDragControlObject::IsLive(const void* address)
{
    // The address is only compared, never dereferenced, so a stale or foreign one can be asked
    // about.
    return address && LiveDragObjects().contains(address);
}

TControlTextFunction SetControlTextFunction(TControlTextFunction function)
{
    TControlTextFunction& installed = ControlTextFunction();
    const TControlTextFunction before = installed;
    // Null is replaced by the default here, so ControlText can call the stored pointer without a
    // test.
    installed = function ? function : &DefaultControlText;
    return before;
}

UString ControlText(TControlHandle control)
{
    return ControlTextFunction()(control);
}

}  // namespace Platform::Ui

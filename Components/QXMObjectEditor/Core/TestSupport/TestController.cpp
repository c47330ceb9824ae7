/*
 * Feeds a controller's element list from in-memory test elements and logs selected calls. The list
 * comes from the context at the top level and from an element's children below it, so a test sets
 * the context before it expects entries. Some overrides go on to the base class, while others
 * replace its behaviour and leave only the log entry.
 */
#include "TestController.h"

namespace Testing {

TTestController::TTestController(Qxm_ctrls::IQXMEC_Container* owner,
                                 const Bo_ns::TQXMEditCtrlBaseInit* init,
                                 std::string name,
                                 TCallLog* log)
    : Qxm_ctrls::TQXMEditControllerBase(owner, init)
    , FTestName(std::move(name))
    , FLog(log)
{}

void TTestController::Record(const char* operation)
{
    if (FLog)
        FLog->Add(FTestName + "." + operation);
}

void TTestController::FillElementList(Bo_ns::TObjectsList* list,
                                      Bo_ns::TListObject* parent,
                                      std::int32_t /*level*/)
{
    if (!list)
        return;
    // The top level is the context's, as long as it is a vector.
    const Bo_ns::TBOBaseVector* source = dynamic_cast<const Bo_ns::TBOBaseVector*>(FContext);
    // A null parent and the root entry both mean the top level. Below it the element is reached
    // through whichever face the entry was listed with.
    if (parent && parent != &Data().RootListObject) {
        auto* element = parent->GetEditObject()
                            ? dynamic_cast<TTestElement*>(parent->GetEditObject())
                            : dynamic_cast<TTestElement*>(parent->GetObject<Bo_ns::IBlockObject>());
        source = element ? element->Children() : nullptr;
    }
    if (!source)
        return;
    // Without the flag the vector lists its own elements; with it each entry carries the element's
    // edit object face, ID and label.
    if (!ListEditObjects) {
        source->FillObjectsList(list);
        return;
    }
    for (std::uint32_t i = 0; i < source->Size(); ++i) {
        auto* element = dynamic_cast<TTestElement*>(source->GetByIndex(i));
        if (element)
            list->Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(element),
                                         static_cast<std::int32_t>(element->GetID()),
                                         element->Label, 0));
    }
}

bool TTestController::RemoveSlave(Qxm_ctrls::IQXMEditControllerSlave* slave)
{
    Record("RemoveSlave");
    return Qxm_ctrls::TQXMEditControllerBase::RemoveSlave(slave);
}

void TTestController::DoOnReleaseOwner()
{
    // Only logs; the base implementation is not called.
    Record("DoOnReleaseOwner");
}

void TTestController::DoHandleECMsg(Platform::TMessage& message)
{
    // With the name "ctrl", message 1024 is logged as "ctrl.DoHandleECMsg(1024)".
    Record(("DoHandleECMsg(" + std::to_string(message.Msg) + ")").c_str());
    message.Result = 1;
}

}  // namespace Testing

/*
 * Creates test controllers on request, owns them until they are destroyed, and logs both
 * operations. A request passes the set of known type ids before anything is built. Callers receive
 * plain pointers, which stay valid until DestroyController or the end of the factory.
 */
#include "TestControllerFactory.h"

#include <Components/QXMObjectEditor/Core/Container/ECContainerIntf.h>
#include <QXMData/Core/EditCtrlBaseInit.h>

#include <algorithm>
#include <cstdio>

namespace Testing {

TTestControllerFactory::TTestControllerFactory(TCallLog* log)
    : FLog(log)
{}

TTestControllerFactory::~TTestControllerFactory() = default;

void TTestControllerFactory::Record(const std::string& operation)
{
    if (FLog)
        FLog->Add("factory." + operation);
}

Qxm_ctrls::IQXMEditController*
TTestControllerFactory::CreateController(Qxm_ctrls::IQXMEC_Container* container,
                                         std::uint32_t typeID,
                                         const Bo_ns::TQXMEditCtrlBaseInit* init)
{
    char text[32];
    // Type id 0x7E570001 gives "CreateController(0x7E570001)", 28 characters plus the terminator,
    // which fits the 32 bytes.
    std::snprintf(text, sizeof text, "CreateController(0x%08X)", typeID);
    Record(text);
    // Set before the type check, so a refused request updates it too; a null init counts as false.
    LastInitWithoutControl = init && !init->Control;
    if (KnownTypes.count(typeID) == 0)
        return nullptr;
    std::unique_ptr<TTestController> controller =
        Maker ? Maker(container, init) : std::make_unique<TTestController>(container, init, "temp");
    controller->TypeID = typeID;
    FControllers.push_back(std::move(controller));
    ++Created;
    return FControllers.back().get();
}

bool TTestControllerFactory::DestroyController(Qxm_ctrls::IQXMEC_Container* owner,
                                               Qxm_ctrls::IQXMEditController* controller)
{
    Record("DestroyController");
    const auto found = std::find_if(FControllers.begin(), FControllers.end(),
                                    [controller](const std::unique_ptr<TTestController>& made) {
                                        return made.get() == controller;
                                    });
    if (found == FControllers.end())
        return false;
    // The owner unregisters the controller while it is still alive; destroying it first would hand
    // over a dangling pointer.
    if (owner)
        (void)owner->RemoveController(controller);
    // Taking the controller out of the list before its destructor runs means Alive no longer
    // counts it and a repeated destroy request cannot find it.
    std::unique_ptr<TTestController> destroyed = std::move(*found);
    FControllers.erase(found);
    destroyed.reset();
    ++Destroyed;
    return true;
}

Qxm_ctrls::IQXMEC_Container*
TTestControllerFactory::CreateContainer(Platform::Ui::TControlHandle /*control*/)
{
    return nullptr;
}

void TTestControllerFactory::DestroyContainer(Qxm_ctrls::IQXMEC_Container* /*container*/)
{}

}  // namespace Testing

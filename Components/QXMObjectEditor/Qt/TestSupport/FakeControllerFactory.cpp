/*
 * Makes info test controllers for the one registered type and hands out recording containers that
 * it owns. A made controller is registered with the container it is given but belongs to the
 * caller.
 */
#include "FakeControllerFactory.h"

#include "InfoTestController.h"

#include <algorithm>

namespace Testing {

TFakeControllerFactory::TFakeControllerFactory(TCallLog* log)
    : TTestControllerFactory(log)
{
    KnownTypes.insert(PropertyViewType);
    // The log is captured as a plain pointer, so it must outlive each use of the maker.
    Maker = [log](Qxm_ctrls::IQXMEC_Container* container, const Bo_ns::TQXMEditCtrlBaseInit* init) {
        std::unique_ptr<TTestController> controller =
            std::make_unique<TInfoTestController>(container, init, log);
        // Without a container the controller is still made, just registered nowhere.
        if (container)
            (void)container->AddController(controller.get());
        return controller;
    };
}

TFakeControllerFactory::~TFakeControllerFactory() = default;

Qxm_ctrls::IQXMEC_Container*
TFakeControllerFactory::CreateContainer(Platform::Ui::TControlHandle /*control*/)
{
    // Each container has its own allocation, so pointers handed out earlier stay valid when the
    // vector grows.
    FContainers.push_back(std::make_unique<TRecordingECContainer>("controllers"));
    return FContainers.back().get();
}

void TFakeControllerFactory::DestroyContainer(Qxm_ctrls::IQXMEC_Container* container)
{
    // Found by address: null, a foreign container or one already destroyed matches nothing and
    // changes nothing.
    const auto found =
        std::find_if(FContainers.begin(), FContainers.end(),
                     [container](const std::unique_ptr<TRecordingECContainer>& made) {
                         return made.get() == container;
                     });
    if (found != FContainers.end())
        FContainers.erase(found);
}

}  // namespace Testing

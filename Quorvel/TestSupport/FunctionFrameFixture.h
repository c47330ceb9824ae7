#pragma once

// The function editor frames on the controller fixture's project: its device with audio
// system, logic container and mixer, the project tree showing the audio system; the lists
// show their rows through the program's visualizers and the frames' controls run their
// controllers' actions.

#include <Quorvel/TestSupport/DeviceFrameFixture.h>

#include <cstdint>
#include <memory>

namespace Bo_ns {
class IBlockObject;
}  // namespace Bo_ns

namespace Qvd_ns {
class IAudio;
}  // namespace Qvd_ns

namespace Qxm_ctrls {
class TQXMEditControllerBase;
}  // namespace Qxm_ctrls

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Testing {

class FunctionFrameFixture : public DeviceFrameFixture
{
protected:
    FunctionFrameFixture();
    ~FunctionFrameFixture() override;

    Qvd_ns::IAudio* Audio();
    Bo_ns::IBlockObject* AudioBlock();
    Bo_ns::IBlockObject* MixerBlock();
    /// The project tree shows the object (none for null).
    void SelectTree(Bo_ns::IBlockObject* object);
    /// The database gives the device's control link limits, which the fixture's has not.
    void AllowControlLinks(std::uint32_t links, std::uint32_t conditions);
    /// A frame of the class, enabled and shown.
    template <class TFrame>
    std::unique_ptr<TFrame> Show(const Qvd_ns::TQVFrameClass& frameClass)
    {
        auto frame = Make<TFrame>(frameClass);
        frame->show();
        return frame;
    }
    /// What the main thread's idle turn does: the bound controls follow their actions' states.
    static void IdleTurn(Qxm_ctrls::TQXMEditControllerBase& controller);
    /// The rows of the list that show elements, not the action rows below them.
    static std::uint32_t ElementRows(Qxm_ctrls::TQXMEditControllerBase& controller,
                                     const Vtfilterablestringtree::TVTFilterableStringTree& list);
};

}  // namespace Testing

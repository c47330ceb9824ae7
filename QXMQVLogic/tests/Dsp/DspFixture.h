#pragma once

// The controller fixture with a DSP function table of the test's own under the device's
// plug-in mask, a mixer of faders whose layers carry channels, and a recording view, so
// drags can start in a controller's own view.

#include <Components/QXMObjectEditor/Core/TestSupport/RecordingVisualizer.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Qvd_ns {
class IBaseDevice;
class IFader;
class IVirtualMixer;
class TLayer;
}  // namespace Qvd_ns

namespace Qxm_ctrls {
class TQXMEditControllerBase;
}  // namespace Qxm_ctrls

namespace Testing {

class DspFixture : public TControllerFixture
{
protected:
    // The function ids of the test table.
    static constexpr std::int32_t Gate = 1;
    /// Channel processing and the standard fixed set (group 0x0A).
    static constexpr std::int32_t Compressor = 4;
    /// Channel processing and the enhanced fixed set (group 0x0C), marked "(*)".
    static constexpr std::int32_t Limiter = 5;
    static constexpr std::int32_t Hidden = 7;
    /// Channel processing, on a DSP kind beyond the device's mask bits.
    static constexpr std::int32_t OtherDSP = 9;
    /// The two functions the fixture's core allows in fixed processings.
    static constexpr std::int32_t EQ = 22;
    static constexpr std::int32_t Delay = 23;

    /// The core unit, whose part allows EQ and Delay in fixed processings.
    static constexpr std::uint32_t CorePart = 10;
    /// A card whose DSPs give the device plug-in mask 4.
    static constexpr std::uint32_t DSPPart = 23;

    /// Device and Mixer become those of a second device with a core and a DSP card.
    DspFixture();
    ~DspFixture() override;

    /// Enters a function under the mask (the device's when none is given).
    void AddFunction(std::int32_t id,
                     const char16_t* label,
                     std::int32_t group,
                     std::int32_t ticks,
                     std::int32_t maxPerProc,
                     std::int32_t maxPerDevice,
                     std::int32_t dspMask = -1);
    /// The first layer of the fader at the index, made by giving it a new channel.
    Qvd_ns::TLayer& LayerOf(std::uint32_t fader, std::uint32_t layer = 0);
    /// Every row's texts of the columns, joined by "|".
    static std::vector<std::string> Rows(Qxm_ctrls::TQXMEditControllerBase& controller,
                                         std::int32_t columns);
    /// What the set-up recorded is no step of a test.
    void ClearHistory();
    /// The plug-in ids of the layer in order.
    static std::vector<std::uint32_t> Plugins(Qvd_ns::TLayer& layer);

    /// The fixture's first device, without DSPs: its mask is 0.
    Qvd_ns::IBaseDevice* BareDevice = nullptr;
    Qvd_ns::IVirtualMixer* BareMixer = nullptr;
    std::uint32_t Mask = 0;
    Dspfunctions_ns::TDSPFunctions SavedTable;
    TRecordingVisualizerFactory Views{&App.Log};
    int ViewControl = 0;
    Platform::Ui::TControlHandle View{&ViewControl};
    std::vector<Qvd_ns::IFader*> Faders;
};

}  // namespace Testing

#pragma once

#include <Platform/Base/Guid.h>
#include <Platform/Text/UString.h>

#include <cstddef>
#include <span>

namespace Qvd_ns {
class IQxmQV5App;
class TQVFrameClass;
}  // namespace Qvd_ns

namespace Quorvel_ns {

/// One row of the frame registry: the data class of project objects and the editor frame the
/// main window shows for them. A row whose frame has not been built yet names the frame's
/// class but holds no frame class, so selecting such an object shows no frame.
struct TFrameRegistryRow
{
    Platform::TGUID ClassID;
    const char16_t* ObjectClassName;
    const char16_t* FrameClassName;
    const Qvd_ns::TQVFrameClass* FrameClass;
    const char16_t* Caption;
};

/// The rows in the order the main window registers them.
std::span<const TFrameRegistryRow> FrameRegistryRows();

/// Enters every row with the application, in order; a later entry of a class id replaces an
/// earlier one.
void RegisterFrames(Qvd_ns::IQxmQV5App& app);

/// The frames chosen by the object's own answers rather than by its class id.
enum class TSpecialFrame : std::size_t
{
    DeviceFrm,
    WizardFrm,
    ConsoleNetFrm,
    IOConfigFrm,
    TFTCfgCtnFrm,
    VirtualKeysFrm,
    ScriptLUAFrm,
    DummyDeviceFrm,
    Count,
};

/// The class names of the special frames, in the order of TSpecialFrame.
std::span<const char16_t* const> SpecialFrameNames();

/// The frame classes of the special frames, in the order of TSpecialFrame; none for a frame
/// not built yet.
std::span<const Qvd_ns::TQVFrameClass* const> SpecialFrameClasses();

}  // namespace Quorvel_ns

#pragma once

namespace Qxmaudiofrm {
class TQXMAudioFrm;
}  // namespace Qxmaudiofrm

namespace Qxmlogicfrm {
class TQXMLogicFrame;
}  // namespace Qxmlogicfrm

namespace Qxmportsframe {
class TQXMPortsFrm;
}  // namespace Qxmportsframe

namespace Quorvel_ns {

/// The frames of the program's audio, logic and ports pickers, each set by its tool window's
/// creation and cleared at its destruction; none while its window does not exist.
struct TSourcePickers
{
    Qxmaudiofrm::TQXMAudioFrm* Audio = nullptr;
    Qxmlogicfrm::TQXMLogicFrame* Logic = nullptr;
    Qxmportsframe::TQXMPortsFrm* Ports = nullptr;
};

/// The process-wide pickers. Main thread only.
TSourcePickers& SourcePickers();

}  // namespace Quorvel_ns

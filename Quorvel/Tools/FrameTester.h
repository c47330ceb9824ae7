#pragma once

#include <Components/QXMObjectEditor/Core/Controller/ActionSet.h>
#include <Platform/Text/UString.h>

#include <cstdint>
#include <memory>
#include <set>

namespace Bo_ns {
class IUndoManager;
}  // namespace Bo_ns

namespace Qxm_ctrls {
class IQXMEditController;
class TQXMEditCtrlDragObject;
}  // namespace Qxm_ctrls

namespace Quorvel_ns {

class TBaseFrame;

/// One chosen step of the frame tester: an action of a controller with its parameters, run
/// with an undo after it (RUN) or kept (REDO).
struct TActiveAction
{
    enum TMode : std::int32_t
    {
        RUN = 0,
        REDO = 1
    };

    /// Not owned.
    Qxm_ctrls::IQXMEditController* Controller = nullptr;
    Qxm_ctrls::TQXMEditControllerAction ActionID = 0;
    /// Owned by the controller that made it.
    Qxm_ctrls::TQXMEditCtrlDragObject* Params = nullptr;
    TMode Mode = RUN;

    /// "State(<mode>)_EC_<controller>_Actn_<action>_Parm(<parameters or (none)>)".
    Platform::UString Description() const;
    /// The CRC-32 of the description's UTF-16 little-endian bytes.
    std::uint32_t Identity() const;
};

/// An expert tool that runs every element action the controllers of a frame (and of its
/// active sub-frame) offer, with a few prepared parameter variants, each first undone at once
/// and then once more kept; every step goes to the debugger output so that a crash can be
/// traced to it. Its destruction undoes the project's whole history. Main thread only.
class TFrameTester
{
public:
    /// Not owned.
    explicit TFrameTester(TBaseFrame* frame);
    ~TFrameTester();
    TFrameTester(const TFrameTester&) = delete;
    TFrameTester& operator=(const TFrameTester&) = delete;

    void Run();

    /// How long each performed action is given to settle, with the messages pumped.
    static constexpr std::uint32_t SettleMs = 300;

private:
    /// True when the step becomes the chosen one; otherwise the parameters are reset.
    bool TryStep(Qxm_ctrls::IQXMEditController* controller,
                 Qxm_ctrls::TQXMEditControllerAction actionID,
                 Qxm_ctrls::TQXMEditCtrlDragObject* params);
    void TryAction(Qxm_ctrls::IQXMEditController* controller,
                   Qxm_ctrls::TQXMEditControllerAction actionID);
    /// The variants of the change-property action over the first selected object's object
    /// properties; true once one was chosen.
    bool TryPropertyVariants(Qxm_ctrls::IQXMEditController* controller,
                             Qxm_ctrls::TQXMEditCtrlDragObject* params);
    void PickNextStep();
    static Bo_ns::IUndoManager* UndoManager();
    /// Pumps the messages until the settle time has passed on the platform's clock.
    static void Settle();

    std::unique_ptr<TActiveAction> FStep;
    std::set<std::uint32_t> FDone;
    TBaseFrame* FFrame;
    TActiveAction::TMode FMode = TActiveAction::RUN;
};

}  // namespace Quorvel_ns

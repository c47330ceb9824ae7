#pragma once

#include <Components/QXMObjectEditor/Core/Controller/ECForward.h>

namespace Qxm_ctrls {

// The phases an element action announces, in the order the protocol reaches them. The values
// travel in window messages and to the slaves, so they never change.
constexpr TQXMECActionState eatInvalid = 0;
/// The action starts; receivers may veto it.
constexpr TQXMECActionState eatActionBegin = 1;
/// The action was accepted and its handler is about to run.
constexpr TQXMECActionState eatActionEnter = 2;
constexpr TQXMECActionState eatActionSucceded = 3;
/// No controller handled the action.
constexpr TQXMECActionState eatActionNotHandled = 4;
/// A controller handled the action without success.
constexpr TQXMECActionState eatActionFailed = 5;
/// After the after-action step, on every path that entered the protocol with an action.
constexpr TQXMECActionState eatActionDone = 6;
/// The action was vetoed when it began.
constexpr TQXMECActionState eatActionStopped = 7;

}  // namespace Qxm_ctrls

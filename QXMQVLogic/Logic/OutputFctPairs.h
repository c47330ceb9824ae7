#pragma once

// What the lists of output functions and of super output functions do alike: one message at
// the device's maximum, and stereo pairs made of two functions of the list's kind.

#include <QXMData/Core/EditObject.h>
#include <QXMQVData/Manager/ManagerScopes.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>

namespace Qvlogic_ns {

/// Tells the user that the device takes no further output function.
inline void ShowOutputFctLimitReached()
{
    (void)Qvd_ns::ShowMessage(QV5_MSG_MAX_OUTPUT_FUNCTIONS, u"");
}

/// The right channel takes the left one as its pair; nothing unless both are functions of
/// the kind.
template <class TFct>
void TakeRightFromLeftAs(Bo_ns::IQXMEditObject* right, Bo_ns::IQXMEditObject* left)
{
    auto* rightFct = dynamic_cast<TFct*>(right);
    auto* leftFct = dynamic_cast<TFct*>(left);
    if (rightFct && leftFct)
        rightFct->TakeRFromL(leftFct);
}

}  // namespace Qvlogic_ns

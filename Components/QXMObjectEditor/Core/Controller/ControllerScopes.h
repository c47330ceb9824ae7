#pragma once

#include <Components/QXMObjectEditor/Core/Controller/ECTexts.h>
#include <Platform/Text/UString.h>
#include <QXMUtil/Diag/ExceptionStruct.h>

#include <cstdint>
#include <exception>
#include <utility>

namespace Qxm_ctrls {

class TQXMEditControllerBase;

/// Runs one call out of the framework (into a slave, a view or a controller's handler) in an
/// exception scope: an exception leaving it is reported with the scope's method and statement
/// and then travels on unchanged.
template <class TStep>
void RunInScope(const char* method, std::int32_t line, const char* statement, TStep&& step)
{
    Qxmutil_ns::TQXMExceptionStruct record(ECExceptionSource, method, line, statement);
    try {
        step();
    } catch (...) {
        Qxmutil_ns::ReportAssertion(std::current_exception(), record);
        throw;
    }
}

/// Runs the call inside one GUI lock of the controller; the lock is released also when the
/// call or the lock itself raises (a lock counts before it tells the view, which may fail).
/// The controller is named here, so a call that detaches or destroys whatever asked for it
/// does not matter.
template <class TController, class TCall>
void RunLocked(TController& controller, TCall&& call)
{
    try {
        controller.LockGUI();
        std::forward<TCall>(call)();
    } catch (...) {
        controller.UnlockGUI();
        throw;
    }
    controller.UnlockGUI();
}

/// Hands the buffered log lines to the writer, when the log is running.
void FlushTraceLog();

/// The controller's trace name, empty for none.
Platform::UString TraceNameOf(const TQXMEditControllerBase* controller);

}  // namespace Qxm_ctrls

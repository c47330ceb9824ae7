#include "CliUndo.h"

#include <QXMData/Undo/UndoManager.h>

namespace Qxmcli_ns {

bool ChangedWithUndo(Bo_ns::IUndoManager* undo,
                     Platform::UStringView text,
                     const std::function<bool()>& change)
{
    if (!undo)
        return change();
    undo->BeginEditOperation();
    bool changed = false;
    try {
        changed = change();
    } catch (...) {
        // A command that throws ends as a failure; an operation left open would take the
        // changes of the commands after it into its step.
        (void)undo->RollbackEditOperation(text);
        throw;
    }
    if (!changed) {
        (void)undo->RollbackEditOperation(text);
        return false;
    }
    undo->EndEditOperation(text);
    return true;
}

}  // namespace Qxmcli_ns

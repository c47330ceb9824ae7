#include "CliUndo.h"

#include <QXMData/Undo/UndoManager.h>

namespace Qxmcli_ns {

bool ChangedWithUndo(Bo_ns::IUndoManager* undo,
                     Platform::UStringView text,
                     const std::function<bool()>& change)
{
    if (undo)
        undo->BeginEditOperation();
    if (!change()) {
        if (undo)
            (void)undo->RollbackEditOperation(text);
        return false;
    }
    if (undo)
        undo->EndEditOperation(text);
    return true;
}

}  // namespace Qxmcli_ns

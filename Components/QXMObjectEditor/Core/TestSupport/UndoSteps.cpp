/*
 * Counts undo steps by filling a temporary list from the manager's history and returning its entry
 * count.
 */
#include <Components/QXMObjectEditor/Core/TestSupport/UndoSteps.h>
#include <Platform/Text/StringList.h>
#include <QXMData/Undo/UndoManager.h>

namespace Testing {

std::size_t UndoStepCount(Bo_ns::IUndoManager& undo)
{
    Platform::TStringList history;
    undo.FillHistoryList(history, 0);
    return history.Count();
}

}  // namespace Testing

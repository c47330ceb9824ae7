#pragma once

#include <Platform/Text/UString.h>

#include <functional>

namespace Bo_ns {
class IUndoManager;
}  // namespace Bo_ns

namespace Qxmcli_ns {

/// Runs the change as one undo step named text, as an editor would; a refused change (false)
/// is rolled back and leaves no step behind, as is one that throws (the exception passes on).
/// Without an undo manager the change runs alone.
bool ChangedWithUndo(Bo_ns::IUndoManager* undo,
                     Platform::UStringView text,
                     const std::function<bool()>& change);

}  // namespace Qxmcli_ns

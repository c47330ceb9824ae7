#pragma once

#include <cstddef>

namespace Bo_ns {
class IUndoManager;
}

namespace Testing {

/// The number of steps the undo history holds, as its history list shows them.
std::size_t UndoStepCount(Bo_ns::IUndoManager& undo);

}  // namespace Testing

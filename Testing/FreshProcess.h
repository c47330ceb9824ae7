#pragma once

#include <cstddef>

namespace Testing {

/// For behaviour that a process shows once (the run heading of the first report, the limit
/// on reports), which earlier tests of the same process may have used up. In the first run
/// it runs the program again with only the current test, waits for it and answers false:
/// the test returns at once and passes exactly when that run passed. In that run it answers
/// true, and the test goes on in a process of its own:
///
///     if (!Testing::InFreshProcess())
///         return;
bool InFreshProcess();

/// How many mappings of this program's file the process has. The loader's are there from the
/// start; the symbol reader adds its own when it reads the program's symbol tables, so a fresh
/// process tells by the count whether they have been read.
std::size_t MappingsOfThisProgram();

}  // namespace Testing

#pragma once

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

}  // namespace Testing

#pragma once

namespace Testing {

/// Runs the program's tests, each in a private folder of its own (see TestFolder). Both test
/// mains end with it, after their own set-up; answers the exit code of the run.
int RunAllTestsWithFolders();

}  // namespace Testing

#pragma once

#include <string>

namespace Testing {

/// The private folder of the running test: the working directory, and the home of TMPDIR,
/// XDG_RUNTIME_DIR, XDG_STATE_HOME, XDG_CONFIG_HOME, QXM_REGISTRY_DIR and QXM_PROGRAM_DIR.
/// Ends with "/". Empty while no test runs.
const std::string& TestFolder();

/// Creates a new folder for the next test, points the environment into it and makes it the
/// working directory. Answers false (with a message on standard error) when it cannot.
bool CreateTestFolder();

/// Leaves the test's folder and removes it, unless QXM_KEEP_TEST_DIRS=1.
void RemoveTestFolder();

}  // namespace Testing

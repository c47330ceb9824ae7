#pragma once

#include <string>

namespace Testing {

/// The private folder of this test process: the working directory, and the home of TMPDIR,
/// XDG_RUNTIME_DIR, XDG_STATE_HOME, XDG_CONFIG_HOME, QXM_REGISTRY_DIR and QXM_PROGRAM_DIR.
/// Ends with "/". Empty before the test main has created it.
const std::string& TestFolder();

/// Creates the folder, points the environment into it and makes it the working directory.
/// Answers false (with a message on standard error) when the folder cannot be made.
bool CreateTestFolder();

/// Removes the folder unless QXM_KEEP_TEST_DIRS=1.
void RemoveTestFolder();

}  // namespace Testing

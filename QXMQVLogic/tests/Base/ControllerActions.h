#pragma once

// The action objects of a controller as a frame binds them.

#include <cstdint>
#include <string>
#include <vector>

namespace Qxm_ctrls {
class TQXMEditControllerBase;
}  // namespace Qxm_ctrls

namespace Testing {

/// "<tag> <name> <caption>" of each action object, in the order the controller made them.
std::vector<std::string> ActionNames(Qxm_ctrls::TQXMEditControllerBase& controller);
/// Runs the action object of the tag as a bound button would; a test failure without one.
void Click(Qxm_ctrls::TQXMEditControllerBase& controller, std::int32_t tag);

}  // namespace Testing

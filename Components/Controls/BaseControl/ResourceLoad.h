#pragma once

namespace Basecontrol {

/// Loads the four cursors of the owner-drawn controls from the program's resources into
/// their cursor slots (pan open and closed hand, drop accepted and rejected). A cursor that
/// does not load is logged and the others still load; true when all four loaded.
bool QXMResourceLoad();

}  // namespace Basecontrol

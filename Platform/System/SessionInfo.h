#pragma once

namespace Platform {

/// Whether the session is shown on another computer. This platform cannot tell, so it
/// answers false unless the environment says QXM_REMOTE_SESSION=1.
bool IsRemoteSession();

/// The processors the program may run on, at least 1.
unsigned ProcessorCount();

}  // namespace Platform

#pragma once

#include <memory>

namespace Qxmcc_ns {
class TQXMCommunicationClient;
}  // namespace Qxmcc_ns

namespace Quorvel_ns {

/// The program's own communication client, made once the application has started: it names
/// itself "QV5" at the server, looks for V6 devices and polls every 10 ms.
std::unique_ptr<Qxmcc_ns::TQXMCommunicationClient> CreateMainClient();

}  // namespace Quorvel_ns

#pragma once

namespace Bo_ns {
class TQXMStartup;
}  // namespace Bo_ns

namespace Qvd_ns {

class TQVAppBase;

/// The data module's start as the programs make it, after the trace log: the parser's
/// messages first (the application registers its own as its component starts), the
/// block-object framework, then the application object with the hardware database's sources
/// as given, and its components. The startup object ends it all.
TQVAppBase& StartQVApp(Bo_ns::TQXMStartup& startup, bool xml, bool compiledIn, bool externalFile);

}  // namespace Qvd_ns

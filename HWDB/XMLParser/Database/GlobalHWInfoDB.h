#pragma once

namespace Bo_ns {
class IHWInfoDB;
}  // namespace Bo_ns

namespace Hwinfo_ns {

/// The one hardware database of the process; null while there is none.
Bo_ns::IHWInfoDB* GlobalHWInfoDB();
/// The database sets itself when it is built, before it loads anything, and clears the
/// pointer when it goes.
void SetGlobalHWInfoDB(Bo_ns::IHWInfoDB* database);

}  // namespace Hwinfo_ns

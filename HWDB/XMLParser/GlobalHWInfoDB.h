#pragma once

namespace Bo_ns {
class IHWInfoDB;
class IQXMXMLDefinitionProvider;
}  // namespace Bo_ns

namespace Hwinfo_ns {

/// The one hardware database of the process; null while there is none.
Bo_ns::IHWInfoDB* GlobalHWInfoDB();
/// The database sets itself when it is built, before it loads anything, and clears the
/// pointer when it goes.
void SetGlobalHWInfoDB(Bo_ns::IHWInfoDB* database);
/// The XML classes of the global database's active data set, asked afresh on every call so
/// that a change of data set is seen at once; none without a database or data set.
Bo_ns::IQXMXMLDefinitionProvider* ActiveDataSetClasses();

}  // namespace Hwinfo_ns

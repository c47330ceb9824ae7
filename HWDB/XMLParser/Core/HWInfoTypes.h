#pragma once

#include <QXMData/Class/ClassID.h>
#include <QXMData/Class/QxmClassBroker.h>

#include <span>

namespace Bo_ns {
struct TObjectIDSchema;
}  // namespace Bo_ns

namespace Hwinfo_ns {

class THWInfo;

/// Makes an object of one database class under the parent, as its registered factory does,
/// and answers it as what it is: a database object.
using THWInfoMakeFunction = THWInfo* (*)(Bo_ns::IBlockObject* parent);

/// One registered class of the hardware database.
struct THWInfoClass
{
    const Bo_ns::TQXMClassID* ClassID;
    /// "Hwinfo_ns::TClass", as registered.
    const char* Name;
    Bo_ns::TQXMCreateFunction Create;
    THWInfoMakeFunction Make;
};

/// The class's maker when the class registry makes the class with the database's own
/// factory; null when it does not know the class or makes it otherwise.
THWInfoMakeFunction FindRegisteredHWInfoMaker(const Bo_ns::TQXMClassID* classID);

/// The registered classes, in registration order.
std::span<const THWInfoClass> HWInfoClasses();

/// Enters the classes of the hardware database into the class registry, then the value type
/// "HWI_HWFITTER"; a second call while they are entered does nothing. Each factory builds
/// its object under the parent it is given (null allowed) and then gives it its class id.
void RegisterHWInfoTypes();
/// Removes the classes again; "HWI_HWFITTER" stays registered. Nothing while they are not
/// entered.
void UnregisterHWInfoTypes();

/// The id schema of the fitter's item ids, for the whole run.
const Bo_ns::TObjectIDSchema& HWFitterIDSchema();

}  // namespace Hwinfo_ns

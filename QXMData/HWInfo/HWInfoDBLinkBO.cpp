/*
 * Links a block object to a hardware database; the link is not streamed with it.
 */
#include "HWInfoDBLinkBO.h"

namespace Bo_ns {

THWInfoDBLinkBO::THWInfoDBLinkBO(IHWInfoDB* database)
    : TBlockObject(nullptr, 0, false, 0)
    , FDatabase(database)
{}

bool THWInfoDBLinkBO::SetHWInfoDB(IHWInfoDB* database)
{
    // Compares pointers only, so unlinking twice answers false.
    if (database == FDatabase)
        return false;
    FDatabase = database;
    return true;
}

void THWInfoDBLinkBO::DoIOObject(TBlockFilter*& /*filter*/)
{}

}  // namespace Bo_ns

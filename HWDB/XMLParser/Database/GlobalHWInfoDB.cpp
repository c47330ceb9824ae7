/*
 * Keeps the process-wide database pointer in a function static; it stores the pointer only and
 * deletes nothing.
 */
#include "GlobalHWInfoDB.h"

namespace Hwinfo_ns {

namespace {

Bo_ns::IHWInfoDB*& Database()
{
    static Bo_ns::IHWInfoDB* database = nullptr;
    return database;
}

}  // namespace

Bo_ns::IHWInfoDB* GlobalHWInfoDB()
{
    return Database();
}

void SetGlobalHWInfoDB(Bo_ns::IHWInfoDB* database)
{
    Database() = database;
}

}  // namespace Hwinfo_ns

/*
 * Tracks, per thread, which data set is being filled, as a chain of scopes linked through FOuter,
 * and creates a data set's arena on demand.
 */
#include "DataSetFilling.h"

#include <Platform/Io/ObjectArena.h>

namespace Hwinfo_ns {

namespace {

thread_local TDataSetFilling* InnermostFilling = nullptr;

}  // namespace

TDataSetArena::~TDataSetArena()
{
    if (FArena)
        FArena->Close();
}

Platform::TObjectArena* TDataSetArena::Get()
{
    if (!FArena)
        FArena = Platform::TObjectArena::Create();
    return FArena;
}

std::size_t TDataSetArena::LiveObjects() const
{
    return FArena ? FArena->LiveObjects() : 0;
}

TDataSetFilling::TDataSetFilling(Platform::TObjectArena* arena)
    : FOuter(InnermostFilling)
    , FArena(arena)
{
    InnermostFilling = this;
}

TDataSetFilling::~TDataSetFilling()
{
    // Scopes must end in reverse order of their start, or this would restore the wrong one.
    InnermostFilling = FOuter;
}

TDataSetFilling* TDataSetFilling::Current()
{
    return InnermostFilling;
}

THWInfoMakeFunction TDataSetFilling::MakerOf(const Bo_ns::TQXMClassID* classID)
{
    for (const TMaker& maker : FMakers)
        if (maker.ClassID == classID)
            return maker.Make;
    const THWInfoMakeFunction make = FindRegisteredHWInfoMaker(classID);
    // A null maker is remembered too, so the registry is asked once per class.
    FMakers.push_back({classID, make});
    return make;
}

}  // namespace Hwinfo_ns

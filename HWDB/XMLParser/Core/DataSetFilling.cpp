#include "DataSetFilling.h"

namespace Hwinfo_ns {

namespace {

thread_local TDataSetFilling* InnermostFilling = nullptr;

}  // namespace

TDataSetFilling::TDataSetFilling()
    : FOuter(InnermostFilling)
{
    InnermostFilling = this;
}

TDataSetFilling::~TDataSetFilling()
{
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
    FMakers.push_back({classID, make});
    return make;
}

}  // namespace Hwinfo_ns

#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVClassIDs.h>

namespace Qvd_ns {

using namespace Bo_ns;

TVirtualMixer::TVirtualMixer(IBlockObject* parent)
    : TQVObject(parent, 0, false, 0)
    , FTimers(&ClassID_TMixerTimer, this, BID_Timers, u"Timer", 0)
{
    SetClassID(&ClassID_TVirtualMixer, TQXMVarParam());
}

TVirtualMixer::~TVirtualMixer() = default;

std::unique_ptr<IQXMClass> TVirtualMixer::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TVirtualMixer>(parent);
}

void TVirtualMixer::InitTimers()
{
    const std::int32_t count = GetConst(u"MAX_MIXER_TIMERS", this, 0);
    FTimers.Resize(count > 0 ? static_cast<std::uint32_t>(count) : 0);
    FTimers.RecalcIDs(0);
}

void TVirtualMixer::DoIOObject(TBlockFilter*& filter)
{
    {
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
    }
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    IBlockObject* timers = &FTimers;
    (void)filter->DoIONamedBO(u"&Timers", timers, BID_Timers);
}

bool TVirtualMixer::CanUpgradeDataVersion(std::uint32_t /*from*/, std::uint32_t /*to*/)
{
    InitTimers();
    return true;
}

}  // namespace Qvd_ns

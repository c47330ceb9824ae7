/*
 * Keeps the logic ids to be monitored in two levels: a monitor owns a vector of sets, and each set
 * owns a label and a vector of logic ids. A set finds the project's id register through its
 * parents when it is built. Both levels stream a "Values" block first and their vector after it,
 * which the values-only flag leaves out.
 */
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMQVData/Logic/LogicMonitor.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/QVProjectIntf.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::uint32_t MemberID = 2;

TValueRegister* LogicRegisterOf(IBlockObject* parent)
{
    const TQVObject* owner = nullptr;
    // Climbs to the nearest ancestor that is a TQVObject; if that one has no project, the search
    // doesn't go on and the result is null.
    for (IBlockObject* node = parent; node && !owner; node = node->GetParent())
        owner = dynamic_cast<const TQVObject*>(node);
    IQVProject* project = owner ? owner->GetProject() : nullptr;
    return project ? project->GetRegisteredValues(1) : nullptr;
}

}  // namespace

TQVLogicMonitor::TQVLogicMonitor(IBlockObject* parent, std::uint32_t id)
    : TQVObject(parent, id, false, 0)
    , FSets(&ClassID_TQVLogicMonitorSet, this, MemberID, u"Vector", 0)
{}

TQVLogicMonitor::~TQVLogicMonitor() = default;

void TQVLogicMonitor::DoIOObject(TBlockFilter*& filter)
{
    {
        // A monitor streams no values of its own, so the block opens and closes empty.
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
    }
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    IBlockObject* sets = &FSets;
    (void)filter->DoIONamedBO(u"&MonitorSets", sets, MemberID);
}

TQVLogicMonitorSet::TQVLogicMonitorSet(IBlockObject* parent)
    : TQVObject(parent, 0, false, 0)
    , FLogicIDs(this, LogicRegisterOf(parent), MemberID, u"MonitoredLogicID", 0)
{
    SetClassID(&ClassID_TQVLogicMonitorSet, TQXMVarParam());
}

TQVLogicMonitorSet::~TQVLogicMonitorSet() = default;

std::unique_ptr<IQXMClass> TQVLogicMonitorSet::Create(IBlockObject* parent,
                                                      TQXMClassInfo** /*info*/)
{
    return std::make_unique<TQVLogicMonitorSet>(parent);
}

void TQVLogicMonitorSet::DoIOObject(TBlockFilter*& filter)
{
    {
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        (void)filter->DoIO(u"ObjectLabel", dynamic_cast<IBlockValue&>(*GetLabelValue()), nullptr);
    }
    if ((filter->GetFlags() & bffValuesOnly) == 0) {
        IBlockObject* ids = &FLogicIDs;
        (void)filter->DoIONamedBO(u"&LogicIDs", ids, MemberID);
    }
    // The names are set after the ids have been streamed, so ids that were just read get theirs as
    // well.
    SetLogicIDNames(FLogicIDs, u"Monitored LogicSource", {});
}

Platform::UString TQVLogicMonitorSet::GetTypeText() const
{
    return u"Logic Monitor Set";
}

}  // namespace Qvd_ns

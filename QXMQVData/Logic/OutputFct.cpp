/*
 * Implements an output function as a label, an ordered list of conditions and one audio signal of
 * its own. Position in the list carries meaning, so the conditions are renumbered from 0 after a
 * read and during a copy. Assign and TakeRFromL share the same copying routine and leave the
 * signal alone; SetDefaults and Reset are what take it and give it back.
 */
#include "OutputFct.h"

#include "LogicAddressObject.h"
#include "OFCondition.h"
#include "OFProperties.h"

#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Values/BlockValue.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/AudioIDProviders.h>
#include <QXMQVData/Ids/AudioIDTables.h>
#include <QXMQVData/Objects/QVClassIDs.h>

#include <span>

namespace Qvd_ns {

using namespace Bo_ns;

TOutputFct::TOutputFct(IBlockObject* parent)
    : TQVObject(parent, 0, false, 2)
    , TSignalProvidingObject(this, {})
    , FConditions(&ClassID_TOFCondition, this, ConditionsID, u"OFCONDITION", 0)
{
    SetClassID(&ClassID_TOutputFct, TQXMVarParam());
    SetElemName(u"OF");
    AddLabelProperty(*this);
    // A new function starts with one entry, so the default condition exists from the beginning.
    FConditions.Resize(1);
}

TOutputFct::~TOutputFct()
{
    // The entries reach this function through their parents, so they go while it is still whole.
    FConditions.Clear();
}

std::unique_ptr<IQXMClass> TOutputFct::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TOutputFct>(parent);
}

const TAudioIDCreationInfo& TOutputFct::CreationInfo()
{
    // The static object outlives every call, which lets SetDefaults pass a span over it.
    static const TAudioIDCreationInfo info(AudioKindOutputFct, 0, 1, false);
    return info;
}

void TOutputFct::DoIOObject(TBlockFilter*& filter)
{
    {
        // The inner braces close the "Values" block before the lists are handled, which keeps them
        // beside it and not inside.
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        if (auto* label = dynamic_cast<IBlockValue*>(GetLabelValue()))
            (void)filter->DoIO(u"ObjectLabel", *label, nullptr);
    }
    if ((filter->GetFlags() & bffValuesOnly) == 0) {
        IBlockObject* conditions = &FConditions;
        (void)filter->DoIONamedBO(u"&OFConditions", conditions, ConditionsID);
        IBlockObject* providers = &GetProviderList();
        (void)filter->DoIONamedBO(u"&APIDs", providers, ProvidersID);
    }
    // Stored ids may have gaps or repeats; the list order is what counts.
    if (filter->GetIOState() == ioRead)
        FConditions.RecalcIDs(0);
}

void TOutputFct::CopyConditions(TOutputFct& other)
{
    // The own list goes first, so other must be a different object; both callers rule out a self
    // copy.
    FConditions.Clear();
    for (std::uint32_t index = 0; index < other.FConditions.Size(); ++index) {
        IBlockObject* given = other.FConditions.GetByIndex(index);
        IBlockObject* added = FConditions.Insert(END);
        if (!added)
            break;
        // Numbering has to come before Assign, which clears the logic id of an entry whose id is
        // 0. Only the first copy may have that id at this point.
        FConditions.RecalcIDs(0);
        auto* condition = dynamic_cast<TOFCondition*>(added);
        const auto* source = dynamic_cast<const TOFCondition*>(given);
        if (condition && source)
            (void)condition->Assign(*source);
    }
}

bool TOutputFct::Assign(const IQXMClass& source)
{
    auto* other = const_cast<TOutputFct*>(dynamic_cast<const TOutputFct*>(&source));
    if (!other)
        return false;
    if (other == this)
        return true;
    CopyLabel(*this, *other);
    CopyConditions(*other);
    return true;
}

void TOutputFct::SetDefaults()
{
    GetProviderList().Update(std::span(&CreationInfo(), 1), nullptr);
}

void TOutputFct::Reset()
{
    GetProviderList().Clear();
}

void TOutputFct::TakeRFromL(IOutputFct* other)
{
    auto* left = dynamic_cast<TOutputFct*>(other);
    if (!left || left == this)
        return;
    // This call comes first because it saves the undo record; the conditions replaced next are
    // then covered too.
    TakeRightLabel(*this, *left);
    CopyConditions(*left);
    for (std::uint32_t index = 0; index < FConditions.Size(); ++index) {
        auto* condition = dynamic_cast<TOFCondition*>(FConditions.GetByIndex(index));
        if (!condition)
            continue;
        // Only the fresh copies are moved, the left function keeps its sources. A stereo source on
        // sub-channel 0 goes to 1, and one of another format stays shared by both sides.
        for (const char16_t* name : {TOFCondition::Source1Name, TOFCondition::Source2Name})
            MoveToRightSubChannel(condition->GetPropValue<TAudioID>(name));
    }
}

}  // namespace Qvd_ns

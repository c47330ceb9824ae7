/*
 * Wires up a device's audio system and answers simple requests about it. The constructor passes
 * this object to the balance ranges, the signal ranges and the lists, and gives each list its
 * child id; later calls work on these members in place. Tree browsing shows four of the lists,
 * while Reset touches just the balance ranges. AddInputPool and ResizeMuteLogics insert elements
 * first and correct their ids afterwards.
 */
#include "Audio.h"

#include <QXMData/Class/VarParam.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Io/OutputRouting.h>
#include <QXMQVData/Io/QVChannel.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/QVProjectIntf.h>

#include <array>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// The pot-id kinds of the balance ranges: the left and right pots of balance 1 and 2.
constexpr std::uint32_t KindBal1L = 16;
// The numbers interleave: the left pots take 16 and 17, the right pots 18 and 19, so a right pot's
// kind is its left pot's plus 2.
constexpr std::uint32_t KindBal1R = 18;
constexpr std::uint32_t KindBal2L = 17;
constexpr std::uint32_t KindBal2R = 19;

// The element ids of these lists count from 1.
constexpr std::uint8_t CountsFromOne = 128;

// The audio system's own signals are inputs of format 3, in the positions IAudio names.
const std::array<TAudioIDCreationInfo, 4>& AudioRanges()
{
    static const std::array<TAudioIDCreationInfo, 4> ranges{{
        {10, 3, 16, false},
        {19, 3, 8, false},
        {11, 3, 64, false},
        {12, 3, 64, false},
    }};
    return ranges;
}

}  // namespace

// Child ids 5, 17 and 20 are left out because older files had lists under them; a new list needs a
// number outside those as well.
TAudio::TAudio(IBlockObject* owner, std::uint32_t childID)
    : TQVObject(owner, childID, false, 0)
    , TSignalProvidingObject(this, AudioRanges())
    , FBal1L(this, KindBal1L, 1, true, nullptr)
    , FBal1R(this, KindBal1R, 1, true, nullptr)
    , FBal2L(this, KindBal2L, 1, true, nullptr)
    , FBal2R(this, KindBal2R, 1, true, nullptr)
    , FSelSourceLists(&ClassID_TSelSourceList, this, IDSelSourceLists, u"SelList", CountsFromOne)
    , FMuteLogics(&ClassID_TMuteLogic, this, IDMuteLogics, u"MuteLogic", 0)
    , FInputPools(&ClassID_TInputPool, this, IDInputPools, u"InputPool", CountsFromOne)
    , FPots(&ClassID_TPot, this, IDPots, u"Pot", 0)
    , FSoftPots(&ClassID_TSoftPot, this, IDSoftPots, u"SoftPot", CountsFromOne)
    , FFaders(&ClassID_TFader, this, IDFaders, u"Fader", 0)
    , FFaderChs(&ClassID_TFaderCh, this, IDFaderChs, u"FaderCh", CountsFromOne)
    , FPgmBuses(&ClassID_TSumBus, this, IDPgmBuses, u"PgmBus", 0)
    , FCleanFeeds(&ClassID_TCleanFeedBus, this, IDCleanFeeds, u"CleanFeed", 0)
    , FOutputFcts(&ClassID_TOutputFct, this, IDOutputFcts, u"OF", 0)
    , FSuperOutputFcts(&ClassID_TSuperOutputFct, this, IDSuperOutputFcts, u"SuperOutputFct", 0)
    , FSwitchInserts(&ClassID_TSwitchInsert, this, IDSwitchInserts, u"SwitchInsert", 0)
    , FOutputRoutings(&ClassID_TOutputRouting, this, IDOutputRoutings, u"OutputRouting", 0)
    , FFixedProcs(&ClassID_TFixedProc, this, IDFixedProcs, u"FixedProc", 0)
    , FSelectors(&ClassID_TSelector, this, IDSelectors, u"Selector", CountsFromOne)
    , FDownmixes(&ClassID_TDownmix, this, IDDownmixes, u"Downmix", CountsFromOne)
    , FAES67StreamConfigs(
          &ClassID_TAES67StreamConfig, this, IDAES67StreamConfigs, u"AES67StreamConfig", 0)
{
    SetClassID(&ClassID_TAudio, TQXMVarParam());
    ClearValues();
}

TAudio::~TAudio()
{
    // Members and bases are destroyed after this body, so the two entries still go while their
    // audio system is complete. One that was never requested is null, and its reset does nothing.
    FOwnOutputRouting.reset();
    FOwnAES67StreamConfig.reset();
    // A read that did not reach the project's after-load run leaves its procedures queued.
    if (IQVProject* project = GetProject())
        project->RemoveAfterLoadProcs(this);
}

std::unique_ptr<IQXMClass> TAudio::Create(IBlockObject* parent, TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TAudio>(parent, 0);
}

Platform::UString TAudio::GetInfoText(const IQXMClass* subObject) const
{
    auto* routing = dynamic_cast<IOutputRouting*>(const_cast<IQXMClass*>(subObject));
    auto* self = const_cast<TAudio*>(this);
    // The empty unit stands for unit 0, which leaves the search open to the channels of every
    // unit. A null or foreign subObject fails the cast, and each later miss also ends at the fixed
    // text.
    IQVChannel* channel = routing ? self->FindOutputRoutingChannel(routing, {}) : nullptr;
    IQVObject* object = channel ? channel->AsQVO() : nullptr;
    return object ? object->GetInfoText() : Platform::UString(u"Audio System");
}

Platform::UString TAudio::GetConfigPartName(bool /*qualified*/) const
{
    return u"Audio";
}

void TAudio::Reset()
{
    // The loop runs over addresses because an initializer list of the ranges themselves would hold
    // copies.
    for (TPotProviderID* range : {&FBal1L, &FBal1R, &FBal2L, &FBal2R})
        (void)range->RemoveFromPotIDs();
}

IBlockObject* TAudio::GetTreeChild(std::int32_t index) const
{
    const TQVObjectVec* const children[] = {&FOutputFcts, &FSuperOutputFcts, &FFixedProcs,
                                            &FDownmixes};
    // The array must stay in step with the 4 that GetTreeChildCount returns: index 3 gives the
    // downmixes, 4 gives null.
    if (index < 0 || static_cast<std::size_t>(index) >= std::size(children))
        return nullptr;
    return const_cast<TQVObjectVec*>(children[index]);
}

TPotProviderID& TAudio::GetBalanceRange(std::uint32_t index)
{
    TPotProviderID* const ranges[] = {&FBal1L, &FBal1R, &FBal2L, &FBal2R};
    // An index past the end falls back to the first range, so 4 answers like 0 and the reference
    // is always bound.
    return *ranges[index < std::size(ranges) ? index : 0];
}

// ---- What a new device sets up -------------------------------------------------------

void TAudio::AddInputPool(std::uint32_t id, Platform::UStringView label)
{
    IBlockObject* pool = FInputPools.Insert(END);
    if (!pool)
        return;
    // Insert has already numbered the pool, so the id is changed just when it differs. The label
    // is set whether or not that change succeeds.
    if (pool->GetID() != id)
        (void)pool->SetID(id, 0);
    if (auto* edit = dynamic_cast<IQXMEditObject*>(pool))
        (void)edit->SetLabel(label);
}

void TAudio::ResizeMuteLogics(std::uint32_t count)
{
    FMuteLogics.Resize(count);
    while (FMuteLogics.Size() < count) {
        // A failed insert must end the loop, since the size would otherwise never reach count.
        if (!FMuteLogics.Insert(END))
            return;
    }
    FMuteLogics.RecalcIDs(0);
}

}  // namespace Qvd_ns

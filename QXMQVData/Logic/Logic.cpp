/*
 * Holds the logic of one parent object: eight vectors of elements, a Lua script object and the
 * providers of the system functions. The constructor makes the providers in one order and files
 * them in another, and the position in that second order is the index GetLogicProvider answers to.
 * Streaming and the tree each list the vectors in an order of their own. The tree has a place for
 * the script only while it is shown, which shifts the entry behind it.
 */
#include "Logic.h"

#include "LogicAddressObject.h"

#include <QXMData/Class/VarParam.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Logic/LogicFct.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMUtil/App/QXMApp.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr char16_t SystemFctsName[] = u"SystemFctsProviderID";

// The default labels of the elements show their ids as they are.
constexpr std::uint8_t VectorOptions = 128;

// The offsets in the order the system functions are made; the channel-off signal is made
// where the marker stands.
constexpr std::uint16_t ChannelOffMarker = 0xFFFF;
// Each offset has to appear exactly once, with one marker. A missing offset would leave a null
// entry in FProviders, which Reset goes through without a check. Offset 3, for example, is made
// tenth, after 9.
constexpr std::array<std::uint16_t, TLogic::ProviderCount> CreationOrder = {
    0,  1,  2,  4,  5,  6,  7,  8,  9,  3,  17,
    18, 20, 19, 10, 11, 12, 13, 14, 15, 16, ChannelOffMarker,
    21, 22, 23, 24, 25, 26, 27};

// The offset of each position: two of them trade places.
constexpr std::uint16_t OffsetOfPosition(std::uint32_t position)
{
    // Position 19 holds offset 20 and position 20 holds offset 19; each other position equals its
    // offset.
    if (position == 19)
        return 20;
    if (position == 20)
        return 19;
    return static_cast<std::uint16_t>(position);
}

// Without an application object the level is 0, which alone does not show the script.
std::int32_t UserLevel()
{
    const Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    return app ? app->GetQXMMode() : 0;
}

}  // namespace

TLogic::TLogic(IBlockObject* parent, std::uint32_t id)
    : TQVObject(parent, id, false, 0)
    , FLogicFcts(&ClassID_TLogicFct, this, 2, u"LF", VectorOptions)
    , FLevelDetects(&ClassID_TLevelDetect, this, 3, u"LevelDetect", VectorOptions)
    , FLogicDelays(&ClassID_TLogicDelay, this, 4, u"LogicDelay", VectorOptions)
    , FScripts(&ClassID_TScript, this, 5, u"Script", VectorOptions)
    , FSelectorLogics(&ClassID_TSelectorLogic, this, 7, u"SelectorLogic", VectorOptions)
    , FClockLogics(&ClassID_TClockLogic, this, 8, u"ClockLogic", VectorOptions)
    , FPotControls(&ClassID_TPotControl, this, 9, u"PotControl", VectorOptions)
    , FControlLinks(&ClassID_TControlLink, this, 10, u"ControlLink", VectorOptions)
    , FScriptLUA(std::make_unique<TScriptLUA>(this, ScriptID))
    , FSystemFcts(
          std::make_unique<TLogicProviderID>(this, SystemFctKind, SystemFctCount, false, nullptr))
{
    // Slots by offset hold the providers until all are made, as making order and final order
    // differ.
    std::array<std::unique_ptr<TLogicProviderID>, SystemFunctionCount> byOffset;
    std::unique_ptr<TLogicProviderID> channelOff;
    // A reference, not a copy: all system functions are built on the one address word of
    // FSystemFcts.
    std::uint16_t& word = FSystemFcts->GetAddrRef();
    // Each enters the device's provider set as it is made, so the order of making is kept.
    for (const std::uint16_t offset : CreationOrder) {
        // The channel-off signal gets neither the shared word nor an offset; it is a range of one
        // by itself.
        if (offset == ChannelOffMarker)
            channelOff = std::make_unique<TLogicProviderID>(this, ChannelOffKind, 1, true, nullptr);
        else
            byOffset[offset] =
                std::make_unique<TLogicProviderID>(this, SystemFctKind, word, offset);
    }
    SetClassID(&ClassID_TLogic, TQXMVarParam());
    AddProviderProperty(*this, SystemFctsName, *FSystemFcts);
    FProviders.reserve(ProviderCount);
    // Moves each provider to its final position and leaves byOffset empty.
    for (std::uint32_t position = 0; position < SystemFunctionCount; ++position)
        FProviders.push_back(std::move(byOffset[OffsetOfPosition(position)]));
    // Filed last, so its index is SystemFunctionCount, right behind the system functions.
    FProviders.push_back(std::move(channelOff));
}

TLogic::~TLogic()
{
    // These were built on the address word of FSystemFcts, so they go before it.
    FProviders.clear();
    FSystemFcts.reset();
    FScriptLUA.reset();
}

std::unique_ptr<IQXMClass> TLogic::Create(IBlockObject* parent, TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TLogic>(parent, 0);
}

void TLogic::DoIOObject(TBlockFilter*& filter)
{
    {
        // The inner braces end the values block before the first vector is streamed.
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        StreamLogicProperties(*this, *filter, {SystemFctsName}, SystemFctsName, *FSystemFcts);
    }
    struct TMember
    {
        const char16_t* Name;
        TQVObjectVec& Vector;
    };
    // The names and the ids given in the constructor mark each vector in the stream. A change to
    // either has to keep existing data readable.
    const TMember vectors[] = {
        {u"&LogicFcts", FLogicFcts},           {u"&LevelDetects", FLevelDetects},
        {u"&LogicDelays", FLogicDelays},       {u"&Scripts", FScripts},
        {u"&SelectorLogics", FSelectorLogics}, {u"&ClockLogics", FClockLogics},
        {u"&PotControls", FPotControls},       {u"&ControlLinks", FControlLinks},
    };
    for (const TMember& member : vectors) {
        // A vector's read may change the filter's flags for what follows.
        if ((filter->GetFlags() & bffValuesOnly) != 0)
            continue;
        IBlockObject* object = &member.Vector;
        (void)filter->DoIONamedBO(member.Name, object, member.Vector.GetID());
    }
    // Asked once more, since the last vector may have changed the flags too.
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    IBlockObject* script = FScriptLUA.get();
    (void)filter->DoIONamedBO(u"ScriptLUA", script, 0);
}

bool TLogic::GetSearchProperties(TObjectsList& /*list*/)
{
    return false;
}

void TLogic::Reset()
{
    for (const std::unique_ptr<TLogicProviderID>& provider : FProviders)
        provider->RemoveFromLogicIDs();
}

// A script that has text stays visible at level 0, so existing content is not hidden from the
// user.
bool TLogic::IsScriptShown() const
{
    return UserLevel() > 0 || !FScriptLUA->GetPropertyText(u"Script", nullptr, u"").empty();
}

// Seven fixed vectors and the control links make 8, the script makes 9. Has to agree with
// GetTreeChild.
std::int32_t TLogic::GetTreeChildCount() const
{
    return IsScriptShown() ? 9 : 8;
}

IBlockObject* TLogic::GetTreeChild(std::int32_t index) const
{
    const TQVObjectVec* const vectors[] = {&FLogicFcts,   &FLevelDetects,   &FLogicDelays,
                                           &FClockLogics, &FSelectorLogics, &FScripts,
                                           &FPotControls};
    if (index < 0)
        return nullptr;
    if (static_cast<std::size_t>(index) < std::size(vectors))
        return const_cast<TQVObjectVec*>(vectors[index]);
    const bool shown = IsScriptShown();
    // Index 7 is the script when shown, and the control links then move to 8. When it is hidden
    // they take 7, and 8 gives null.
    if (index == 7)
        return shown ? static_cast<IBlockObject*>(FScriptLUA.get())
                     : const_cast<TQVObjectVec*>(&FControlLinks);
    if (index == 8 && shown)
        return const_cast<TQVObjectVec*>(&FControlLinks);
    return nullptr;
}

std::uint32_t TLogic::GetLogicFctSourceCount()
{
    std::uint32_t count = 0;
    for (std::uint32_t index = 0; index < FLogicFcts.Size(); ++index) {
        // An element that is no logic function, or one without a source list, adds nothing to the
        // sum.
        auto* function = dynamic_cast<ILogicFct*>(FLogicFcts.GetByIndex(index));
        if (IBVBaseVector* sources = function ? function->GetSources() : nullptr)
            count += sources->Size();
    }
    return count;
}

// Answers how many detectors were added, not the list's size; entries already in the list stay.
std::int32_t TLogic::ListLevelDetectors(TObjectsList& list)
{
    std::int32_t added = 0;
    for (std::uint32_t index = 0; index < FLevelDetects.Size(); ++index) {
        auto* detector = dynamic_cast<IQXMClass*>(FLevelDetects.GetByIndex(index));
        if (!detector)
            continue;
        list.Add(TListObject(detector, 0, u"", 0));
        ++added;
    }
    return added;
}

std::int32_t TLogic::GetLogicProviderCount(bool flag)
{
    return flag ? 1 : static_cast<std::int32_t>(FProviders.size());
}

ILogicProviderID* TLogic::GetLogicProvider(std::int32_t index, bool flag)
{
    if (flag)
        return FSystemFcts.get();
    // Stops a negative index before the cast, which would turn it into a huge one. With the flag
    // set the index is not looked at.
    if (index < 0 || static_cast<std::size_t>(index) >= FProviders.size())
        return nullptr;
    return FProviders[static_cast<std::size_t>(index)].get();
}

}  // namespace Qvd_ns

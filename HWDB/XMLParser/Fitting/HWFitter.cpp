/*
 * Collects the units and port connections of one device into two vectors that the fitter owns, and
 * answers questions about them. A query names a part by id and a resource by name: the id leads to
 * a fit part, the name is hashed into a resource id, and the part or one of its connections
 * supplies the value. Findings gather in FResults, which is sorted in place just before it is
 * read, so the highest ranking comes first. Resource filters have their captions hashed when they
 * are set, so later tests compare ids only. Parts and connections refer to each other, which is
 * why teardown separates them first.
 */
#include "HWFitter.h"

#include <HWDB/XMLParser/Core/HWInfoClassIDs.h>
#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Core/NameHash.h>
#include <HWDB/XMLParser/Database/HWInfoRootIntf.h>
#include <HWDB/XMLParser/Fitting/HWConfigConnect.h>
#include <HWDB/XMLParser/Fitting/HWFitConnect.h>
#include <HWDB/XMLParser/Fitting/HWFitPart.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Crc32.h>
#include <QXMData/Class/CachedCast.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Ids/ItemIDProvider.h>

#include <algorithm>

namespace Hwinfo_ns {

namespace {

using Bo_ns::TResourceValue;

// The key term whose list gives the ranks: a category's position in it is its rank.
constexpr char16_t ErrorRankKeyword[] = u"FIT_ERROR_RANK";
constexpr char16_t FitterText[] = u"Fitter";
// The switches are compared with upper-cased arguments, so they must be spelled in upper case
// here.
constexpr char16_t UnitFilterSwitch[] = u"-UNITFILTER=";
constexpr char16_t ResourceFilterSwitch[] = u"-RESFILTER=";
constexpr char16_t AnimateFitSwitch[] = u"-ANIMATEFIT";
constexpr std::uint16_t FitterNameLength = 1024;

// A text shorter than the prefix yields a shorter piece and so compares unequal; it needs no
// length test of its own.
bool StartsWith(Platform::UStringView text, Platform::UStringView prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// Every element's id becomes the hash of its caption, taken as it stands: only upper-case
// captions without "$" meet the database's ids.
void HashCaptions(Bo_ns::TObjectsList& list)
{
    for (Bo_ns::TListObject& element : list) {
        // Only the id is replaced; caption and data are carried over. A hash from 0x80000000 up
        // becomes a negative id, 0x80000000 itself -2147483648, so lookups must cast their
        // unsigned id the same way.
        element = Bo_ns::TListObject(
            static_cast<std::int32_t>(Platform::Crc32Utf16Le(element.GetCaption())),
            element.GetCaption(), element.GetData());
    }
}

// An empty list means "no filter" here and lets every id through.
bool ListedOrEmpty(const Bo_ns::TObjectsList& list, std::uint32_t id)
{
    return list.Empty() || list.ContainsId(static_cast<std::int32_t>(id));
}

}  // namespace

THWFitter::THWFitter(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
    , FName(nullptr, FitterNameLength, u"", 0, nullptr)
    , FParts(&ClassID_THWFitPart, this, 1, u"HWFitPart", 0)
    , FConnections(&ClassID_THWFitConnect, this, 2, u"HWFiterConnect", 0)
    , FIgnoredResources(u"HWFitIgnoreRes", this)
    , FErrorRanking(u"HWFitErrorRanking", this)
    , FTracedResources(u"HWFitLogResFilter", this)
    , FTracedParts(u"HWFitLogUnitFilter", this)
{
    Bo_ns::IHWInfoDB* database = GetHWInfoDB();
    FIDProvider = std::make_unique<Bo_ns::TItemIDProvider>(
        this, nullptr, database ? database->GetItemRegister() : nullptr, &HWFitterIDSchema(),
        dynamic_cast<Bo_ns::IIDSpace*>(parent));
    // Without a database the ranking stays empty, so no category is ranked.
    if (database)
        (void)database->GetKeyTerms(ErrorRankKeyword, FErrorRanking, nullptr);

    Bo_ns::TObjectsList parts(u"", nullptr);
    Bo_ns::TObjectsList resources(u"", nullptr);
    for (int index = 1; index <= Platform::ParamCount(); ++index) {
        // Upper-casing makes the switches case-insensitive and also raises the resource captions
        // behind them, which HashCaptions needs to meet the database's ids.
        const Platform::UString argument = Platform::UpperCase(Platform::ParamStr(index));
        const Platform::UStringView text(argument);
        // std::size counts the terminating null, hence the - 1: the switch has 12 characters in an
        // array of 13, so "-UNITFILTER=12" leaves "12".
        if (StartsWith(text, UnitFilterSwitch))
            parts.SetCommaText(text.substr(std::size(UnitFilterSwitch) - 1));
        else if (StartsWith(text, ResourceFilterSwitch))
            resources.SetCommaText(text.substr(std::size(ResourceFilterSwitch) - 1));
        else if (StartsWith(text, AnimateFitSwitch))
            FAnimateFit = true;
    }
    if (!parts.Empty() || !resources.Empty())
        SetTraceFilters(&resources, &parts);
}

THWFitter::~THWFitter()
{
    // Parts and connections refer to each other; once the parts let go of their
    // connections, each vector can go on its own.
    for (std::uint32_t index = 0; index < FParts.Size(); ++index) {
        if (auto* part = Bo_ns::CachedCast<THWFitPart>(FParts.GetByIndex(index)))
            part->GetConnections().ClearWithoutNotify();
    }
    FIDProvider.reset();
    FResults.clear();
    FConnections.Clear();
    FParts.Clear();
}

// The non-const overload returns the name that was set instead, so the constness of the object
// decides which text a caller gets.
Platform::UString THWFitter::GetName() const
{
    return FitterText;
}

TResourceValue THWFitter::GetDefine(std::uint32_t resourceID)
{
    IHWInfoRoot* dataSet = GetDSRoot();
    if (!dataSet)
        return TResourceValue{};
    const TResourceValue define = dataSet->GetDefineByID(resourceID);
    // An undefined value may still come with a kind; returning a fresh value gives callers one
    // single form of "no define".
    if (define.Value == Bo_ns::VALUE_UNDEFINED)
        return TResourceValue{};
    return define;
}

void THWFitter::DoIOObject(Bo_ns::TBlockFilter*& /*filter*/)
{}

bool THWFitter::SetCallback(const THWFittingCallback& callback)
{
    if (callback == FOnFitting)
        return false;
    FOnFitting = callback;
    return true;
}

Platform::UString THWFitter::GetLabel() const
{
    return FName.GetText();
}

bool THWFitter::SetLabel(Platform::UStringView /*label*/)
{
    return false;
}

void THWFitter::AssignEditObject(const Bo_ns::IQXMEditObject& /*source*/)
{}

// FName is mutable so that this const method can hand out its address. The pointer refers to the
// member itself and ends with the fitter.
Bo_ns::TBBaseStringIntf* THWFitter::GetLabelValue() const
{
    return &FName;
}

void THWFitter::AddPart(Bo_ns::IHWConfigPart* part)
{
    if (!part)
        return;
    // Nothing looks for an earlier fit part of the same unit: adding it twice gives two, and
    // FindFitPart then answers the first in the current order.
    Bo_ns::IBlockObject* added = FParts.Insert(Bo_ns::END);
    if (auto* fitPart = Bo_ns::CachedCast<THWFitPart>(added)) {
        FAddedParts.push_back(added);
        fitPart->Assign(part);
    }
}

void THWFitter::AddConnection(const THWConfigConnect* connect)
{
    if (!connect)
        return;
    for (std::uint32_t index = 0; index < FConnections.Size(); ++index) {
        auto* existing = Bo_ns::CachedCast<THWFitConnect>(FConnections.GetByIndex(index));
        if (existing && existing->Matches(connect))
            return;
    }
    // The id set below is the vector's size after the insertion: the first connection gets 1, the
    // third 3. ConnectionByID relies on these ids.
    auto* added = Bo_ns::CachedCast<THWFitConnect>(FConnections.Insert(Bo_ns::END));
    if (!added)
        return;
    // A connection that misses a part or an interface stays; it carries nothing.
    (void)added->Init(*connect);
    (void)added->SetID(FConnections.Size(), 0);
}

IHWFitPart* THWFitter::FindFitPart(Bo_ns::IHWConfigPart* part)
{
    for (std::uint32_t index = 0; index < FParts.Size(); ++index) {
        auto* fitPart = Bo_ns::CachedCast<THWFitPart>(FParts.GetByIndex(index));
        if (fitPart && fitPart->IsConfigPart(part))
            return fitPart;
    }
    return nullptr;
}

// Part ids are compared as unsigned, so a negative argument matches the id with the same bits. The
// search does not depend on the order of FParts, which the fit changes.
THWFitPart* THWFitter::PartByID(std::int32_t partID) const
{
    for (std::uint32_t index = 0; index < FParts.Size(); ++index) {
        auto* part = Bo_ns::CachedCast<THWFitPart>(FParts.GetByIndex(index));
        if (part && part->GetID() == static_cast<std::uint32_t>(partID))
            return part;
    }
    return nullptr;
}

THWFitConnect* THWFitter::ConnectionByID(std::uint32_t id) const
{
    return Bo_ns::CachedCast<THWFitConnect>(FConnections.GetByID(id));
}

TResourceValue THWFitter::GetInterfaceCapacity(std::int32_t partID,
                                               std::int32_t interfaceNumber,
                                               Platform::UStringView name)
{
    THWFitPart* part = PartByID(partID);
    // Only active connections are considered, so the answer can depend on the scenario last
    // switched.
    THWFitConnect* connect =
        part ? part->FindConnection(static_cast<std::uint32_t>(interfaceNumber)) : nullptr;
    if (!connect)
        return TResourceValue{};
    return connect->Capacity(StringHash(GetHWInfoDB(), name));
}

TResourceValue
THWFitter::GetPartValue(std::int32_t partID, Platform::UStringView name, std::int32_t flags)
{
    THWFitPart* part = PartByID(partID);
    if (!part)
        return TResourceValue{};
    return part->GetValue(StringHash(GetHWInfoDB(), name), static_cast<std::uint32_t>(flags));
}

void THWFitter::SortResults()
{
    // Both keys sort downwards: (ranking 2, kind 1), (5, 3), (5, 7) become (5, 7), (5, 3), (2, 1).
    // Equal results keep the order in which they were found. Positions in FResults noted earlier
    // no longer hold afterwards.
    std::stable_sort(FResults.begin(), FResults.end(),
                     [](const TIOUnitFitResult& a, const TIOUnitFitResult& b) {
                         if (a.Ranking != b.Ranking)
                             return a.Ranking > b.Ranking;
                         return a.Kind > b.Kind;
                     });
}

void THWFitter::GetResultList(Bo_ns::TObjectsList& list)
{
    // Sorting first makes the one result kept for a part its highest-ranked one.
    SortResults();
    for (const TIOUnitFitResult& result : FResults) {
        THWFitPart* part = PartByID(static_cast<std::int32_t>(result.FirstReference));
        Bo_ns::IHWInfo* object = part;
        // This also skips parts that the caller's list held before the call.
        if (list.ContainsObject(object))
            continue;
        list.Add(
            Bo_ns::TListObject(object, result.Kind, CreateMessages(result, true), result.Value));
    }
}

Platform::UString THWFitter::GetFirstMessage()
{
    if (FResults.empty())
        return {};
    SortResults();
    return CreateMessages(FResults.front(), false);
}

void THWFitter::SetIgnoredResources(const Bo_ns::TObjectsList* resources)
{
    // Cleared before the null test, so null leaves nothing ignored. The fitter's own list must not
    // be passed in, as it would be emptied before it is copied.
    FIgnoredResources.Clear();
    if (resources)
        FIgnoredResources.Assign(*resources);
    HashCaptions(FIgnoredResources);
}

void THWFitter::SetTraceFilters(const Bo_ns::TObjectsList* resources,
                                const Bo_ns::TObjectsList* parts)
{
    FTracedResources.Clear();
    if (resources)
        FTracedResources.Assign(*resources);
    // Unlike the resources, null keeps the present part filter; an empty list is needed to trace
    // all parts again.
    if (parts)
        FTracedParts.Assign(*parts);
    // Only resources are hashed; the traced parts keep their ids, which IsPartTraced compares with
    // part ids.
    HashCaptions(FTracedResources);
}

bool THWFitter::IsResourceIgnored(std::uint32_t resourceID)
{
    // Here an empty list matches nothing, the opposite of the trace filters.
    return FIgnoredResources.ContainsId(static_cast<std::int32_t>(resourceID));
}

bool THWFitter::IsPartTraced(std::uint32_t partID)
{
    return ListedOrEmpty(FTracedParts, partID);
}

bool THWFitter::IsResourceTraced(std::uint32_t resourceID)
{
    return ListedOrEmpty(FTracedResources, resourceID);
}

bool THWFitter::HasUnconnectedResource(std::int32_t partID, Platform::UStringView name)
{
    THWFitPart* part = PartByID(partID);
    if (!part)
        return false;
    const std::uint32_t id = StringHash(GetHWInfoDB(), name);
    std::map<std::uint32_t, TResourceValue> ids;
    part->CollectIds(ids);
    // True when the id is known at the part but the part has put no known value for it on an
    // active connection. An id that arrived only from another part is collected too and therefore
    // also counts.
    return ids.contains(id) && !part->HasOwnValueOnConnection(id);
}

bool THWFitter::ProvidesResource(std::int32_t partID, Platform::UStringView name)
{
    THWFitPart* part = PartByID(partID);
    return part && part->ProvidesResource(name);
}

void THWFitter::SetDataSet(IHWInfoRoot* dataSet)
{
    // GetDefine reads from this root and answers undefined until one is set.
    SetDSRoot(dataSet);
}

void THWFitter::SetName(Platform::UStringView name)
{
    (void)FName.SetText(name);
}

Platform::UString THWFitter::GetName()
{
    return FName.GetText();
}

std::int32_t THWFitter::GetCategoryRank(std::int32_t category)
{
    // With the categories 7, 3, 9 in the list, category 9 has rank 2 and category 7 rank 0.
    return FErrorRanking.IndexOfId(category);
}

void THWFitter::SetDefaults()
{
    FIDProvider->Activate();
}

// Only the id provider is deactivated, the counterpart of SetDefaults; parts, connections and
// results stay.
void THWFitter::Reset()
{
    FIDProvider->Deactivate();
}

Bo_ns::IItemIDProvider* THWFitter::AsItemIDProvider()
{
    // The fitter keeps ownership; the pointer must not be deleted or used after the fitter is
    // gone.
    return FIDProvider.get();
}

}  // namespace Hwinfo_ns

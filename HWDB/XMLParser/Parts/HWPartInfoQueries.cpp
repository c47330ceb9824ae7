#include <HWDB/XMLParser/Import/XMLAttributeReaders.h>
#include <HWDB/XMLParser/Parts/HWFctBlock.h>
#include <HWDB/XMLParser/Parts/HWInterfaceInfo.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <HWDB/XMLParser/Parts/HWPartInfoInternal.h>
#include <HWDB/XMLParser/Parts/HWPartMode.h>
#include <HWDB/XMLParser/Parts/HWRelation.h>
#include <HWDB/XMLParser/Parts/HWRelations.h>
#include <Platform/Text/CaseMapping.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Sync/AutoLock.h>
#include <QXMUtil/Sync/LocationText.h>

#include <memory>
#include <set>

namespace Hwinfo_ns {

using HWPartInfoDetail::Selects;

namespace {

// The trace name of the element queries.
constexpr char16_t GetUniqueElemsScope[] = u"THWPartInfo::GetUniqueElems";
// Only the low 24 bits of a mask take part in the query id that the log lines show.
constexpr std::uint32_t QueryMaskBits = 0xFFFFFF;

std::uint64_t QueryID(std::uint32_t kind, std::uint32_t mask)
{
    const std::uint32_t low = (kind << 24) | (mask & QueryMaskBits);
    return (static_cast<std::uint64_t>(kind >> 8) << 32) | low;
}

}  // namespace

namespace HWPartInfoDetail {

bool Selects(std::uint32_t mask, std::uint32_t blockID)
{
    return (mask & FctBlockBit(blockID)) != 0;
}

}  // namespace HWPartInfoDetail

const Bo_ns::TObjectsList* THWPartInfo::FindCached(const TElemQuery& query) const
{
    const auto cached = FElemCache.find(query);
    return cached == FElemCache.end() ? nullptr : cached->second.get();
}

const Bo_ns::TObjectsList* THWPartInfo::InsertCached(const TElemQuery& query,
                                                     std::unique_ptr<Bo_ns::TObjectsList> list,
                                                     bool& inserted)
{
    auto& entry = FElemCache[query];
    inserted = !entry;
    if (inserted)
        entry = std::move(list);
    return entry.get();
}

std::size_t THWPartInfo::GetElemCacheSize()
{
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    return FElemCache.size();
}

bool THWPartInfo::GetUniqueElems(std::uint32_t kind,
                                 std::uint32_t mask,
                                 Bo_ns::TObjectsList& result,
                                 bool wantList,
                                 std::uint32_t& count)
{
    const TElemQuery query{kind, mask, false, 0};
    {
        const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
        if (const Bo_ns::TObjectsList* cached = FindCached(query)) {
            if (wantList)
                result.Assign(*cached);
            count = cached->Count();
            return true;
        }
    }
    // The walk runs without the lock; of two threads that both walk, the first insert wins.
    ++FElemWalks;
    auto list = std::make_unique<Bo_ns::TObjectsList>(u"HWPI_GTUEMS", nullptr);
    std::set<std::uint32_t> seen;
    for (std::uint32_t b = 0; b < FFctBlocks.Size(); ++b) {
        auto* block = dynamic_cast<THWFctBlock*>(FFctBlocks.GetByIndex(b));
        if (!block || !Selects(mask, block->GetID()))
            continue;
        THWDBObjectVector* elements = block->GetElements(kind);
        if (!elements)
            continue;
        for (std::uint32_t i = 0; i < elements->Size(); ++i) {
            auto* element = dynamic_cast<THWInfo*>(elements->GetByIndex(i));
            if (!element)
                continue;
            const std::uint32_t id = element->GetID();
            if (seen.insert(id).second) {
                if (wantList)
                    list->Add(Bo_ns::TListObject(static_cast<Bo_ns::IHWInfo*>(element),
                                                 static_cast<std::int32_t>(id), u"", 0));
            } else if (wantList) {
                Qxminfo_ns::LogMessage(
                    Qxminfo_ns::LogHwdbDetail | Qxminfo_ns::LogLevelWarning,
                    u"%s Part %s FctBlock %u Element %s.%u not in result vector because ID is "
                    u"not unique!",
                    Platform::UString(GetUniqueElemsScope), GetName(), block->GetID(),
                    Platform::UString(elements->GetElemName()), id);
            }
        }
    }
    if (!wantList) {
        count = static_cast<std::uint32_t>(seen.size());
        Qxminfo_ns::LogMessage(
            Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelDebug,
            u"%s Part %s from data-vector(%u) size(%u) NOT cached for queryid(0x%016Lx)",
            Platform::UString(GetUniqueElemsScope), GetName(), kind, count, QueryID(kind, mask));
        return true;
    }
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    bool inserted = false;
    const Bo_ns::TObjectsList* cached = InsertCached(query, std::move(list), inserted);
    if (!inserted)
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogHwdbDetail | Qxminfo_ns::LogLevelWarning,
                               u"%s Part %s from data-vector(%u) still cached for "
                               u"queryid(0x%016Lx)",
                               Platform::UString(GetUniqueElemsScope), GetName(), kind,
                               QueryID(kind, mask));
    result.Assign(*cached);
    count = result.Count();
    return true;
}

std::uint32_t
THWPartInfo::GetUniqueElemsList(std::uint32_t kind, std::uint32_t mask, Bo_ns::TObjectsList* list)
{
    Bo_ns::TObjectsList unused;
    std::uint32_t count = 0;
    (void)GetUniqueElems(kind, mask, list ? *list : unused, list != nullptr, count);
    return count;
}

bool THWPartInfo::GetUniqueElement(std::uint32_t kind,
                                   std::uint32_t mask,
                                   std::uint32_t id,
                                   Bo_ns::TListObject& entry)
{
    // Held throughout: the nested query takes the same recursive lock.
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    if (const Bo_ns::TObjectsList* cached = FindCached({kind, mask, false, 0}))
        return cached->FindById(static_cast<std::int32_t>(id), entry);
    Bo_ns::TObjectsList list(u"HWPI_GTUEM", nullptr);
    (void)GetUniqueElemsList(kind, mask, &list);
    return list.FindById(static_cast<std::int32_t>(id), entry);
}

std::uint32_t THWPartInfo::GetUniqueElems(std::uint32_t kind,
                                          Platform::UStringView key,
                                          std::uint32_t mask,
                                          Bo_ns::TObjectsList& list)
{
    if (key.empty())
        return list.Count();
    const std::uint32_t hash = HashText(Platform::UpperCaseAscii(key));
    const TElemQuery query{kind, mask, true, hash};
    const auto append = [&list](const Bo_ns::TObjectsList& terms) {
        for (const Bo_ns::TListObject& term : terms)
            list.Add(term);
        return list.Count();
    };
    {
        const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
        if (const Bo_ns::TObjectsList* cached = FindCached(query))
            return append(*cached);
    }
    ++FElemWalks;
    auto terms = std::make_unique<Bo_ns::TObjectsList>();
    for (std::uint32_t b = 0; b < FFctBlocks.Size(); ++b) {
        auto* block = dynamic_cast<THWFctBlock*>(FFctBlocks.GetByIndex(b));
        if (!block || !Selects(mask, block->GetID()))
            continue;
        if (auto* relations = dynamic_cast<THWRelations*>(block->GetElements(kind)))
            (void)relations->GetTerms(hash, terms.get());
    }
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    bool inserted = false;
    return append(*InsertCached(query, std::move(terms), inserted));
}

Bo_ns::TResourceValue THWPartInfo::GetConst(Platform::UStringView name, std::uint32_t mask)
{
    const Platform::UString upper = Platform::UpperCase(name);
    for (std::uint32_t b = 0; b < FFctBlocks.Size(); ++b) {
        auto* block = dynamic_cast<THWFctBlock*>(FFctBlocks.GetByIndex(b));
        if (!block || !Selects(mask, block->GetID()))
            continue;
        const Bo_ns::TResourceValue value = block->GetConstByName(upper);
        if (Bo_ns::IsDefinedResourceValue(value))
            return value;
    }
    return Bo_ns::TResourceValue{};
}

std::int32_t THWPartInfo::GetConstValue(Platform::UStringView name)
{
    return GetConst(name, GetDefaultFctBlockBits()).Value;
}

IHWInterface* THWPartInfo::GetInterface(std::uint32_t port, std::uint32_t mask)
{
    Bo_ns::TListObject entry;
    if (!GetUniqueElement(THWFctBlock::InterfaceKind, mask, port, entry))
        return nullptr;
    return dynamic_cast<THWInterface*>(entry.GetObject<Bo_ns::IHWInfo>());
}

std::uint32_t THWPartInfo::GetAllFctBlockBits()
{
    std::uint32_t bits = 0;
    for (std::uint32_t b = 0; b < FFctBlocks.Size(); ++b)
        if (Bo_ns::IBlockObject* block = FFctBlocks.GetByIndex(b))
            bits |= FctBlockBit(block->GetID());
    return bits;
}

Platform::UString THWPartInfo::GetLabel() const
{
    return FDefaultLabel.GetText().empty() ? FName.GetText() : FDefaultLabel.GetText();
}

Platform::UString THWPartInfo::GetDescription(const std::uint32_t* modeID)
{
    if (modeID) {
        if (auto* mode = dynamic_cast<THWPartMode*>(FPartModes.GetByID(*modeID))) {
            Platform::UString text;
            if (mode->GetAltDescription(text))
                return text;
        }
    }
    return GetPropertyTextOf(u"Description");
}

std::uint32_t THWPartInfo::GetDefaultFctBlockBits() const
{
    const auto* mode = dynamic_cast<const THWPartMode*>(FPartModes.GetByID(FDefaultMode));
    return mode ? mode->GetActiveFctBlockBits() : 1u;
}

IHWPartMode* THWPartInfo::FindModeByFctBlockBits(std::uint32_t bits)
{
    for (std::uint32_t m = 0; m < FPartModes.Size(); ++m) {
        auto* mode = dynamic_cast<THWPartMode*>(FPartModes.GetByIndex(m));
        if (mode && mode->MatchesFctBlockBits(bits))
            return mode;
    }
    return nullptr;
}

Bo_ns::IHWInfo* THWPartInfo::GetView(std::uint32_t id)
{
    return dynamic_cast<Bo_ns::IHWInfo*>(FViews.GetByID(id));
}

bool THWPartInfo::HasNoInsertConnectInterface()
{
    Bo_ns::IHWInfoDB* database = GetHWInfoDB();
    if (!database)
        return false;
    Bo_ns::TObjectsList types;
    if (database->GetKeyTerms(u"No_InsertConnect_IntfTypes", types, GetDSRoot()) == 0)
        return false;
    Bo_ns::TObjectsList interfaces(u"HWPI_ISRTUNT_IFS", nullptr);
    (void)GetUniqueElemsList(THWFctBlock::InterfaceKind, GetDefaultFctBlockBits(), &interfaces);
    for (const Bo_ns::TListObject& entry : interfaces) {
        auto* interfaceInfo = dynamic_cast<THWInterface*>(entry.GetObject<Bo_ns::IHWInfo>());
        if (!interfaceInfo)
            continue;
        const Platform::UString type = interfaceInfo->GetPropertyText(u"IFType", nullptr, u"");
        for (const Bo_ns::TListObject& term : types)
            if (Platform::CompareTextIgnoreCase(type, term.GetCaption()) == 0)
                return true;
    }
    return false;
}

bool THWPartInfo::IsStandAlone()
{
    Bo_ns::IHWInfoDB* database = GetHWInfoDB();
    if (!database)
        return false;
    const auto type = static_cast<std::int32_t>(GetTypeID());
    for (const char16_t* keyword : StandAlonePartKeywords) {
        Bo_ns::TObjectsList types(u"HWPI_STANDALONE", nullptr);
        (void)database->GetKeyTerms(keyword, types, GetDSRoot());
        if (types.ContainsId(type))
            return true;
    }
    return false;
}

std::uint32_t THWPartInfo::ListInterfacesOfType(Platform::UStringView pattern,
                                                Bo_ns::TObjectsList& list)
{
    Bo_ns::IHWInfoDB* database = GetHWInfoDB();
    if (!database) {
        list.Clear();
        return 0;
    }
    return database->ListInterfacesOfType(this, GetDefaultFctBlockBits(), pattern, list);
}

}  // namespace Hwinfo_ns

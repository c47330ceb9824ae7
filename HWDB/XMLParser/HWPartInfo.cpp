#include "HWPartInfo.h"

#include "HWDrawing.h"
#include "HWFctBlock.h"
#include "HWFixedProperty.h"
#include "HWInfoClassIDs.h"
#include "HWInfoRoot.h"
#include "HWInterfaceInfo.h"
#include "HWPartMode.h"
#include "HWPatch.h"
#include "HWProperty.h"
#include "HWRelation.h"
#include "XMLAttributeReaders.h"

#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <Platform/Xml/XmlNode.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Expressions/HWInfoDB.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMUtil/Log/FunctionProf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Sync/AutoLock.h>
#include <QXMUtil/Sync/LocationText.h>

#include <algorithm>
#include <set>
#include <vector>

namespace Hwinfo_ns {

namespace {

Bo_ns::TQXMPropertyInfoTypesEx* PartProperties()
{
    static Bo_ns::TQXMPropertyInfoTypesEx table[] = {
        FixedProperty(u"Description", Bo_ns::ttypString127()),
    };
    return table;
}

// The trace name of the element queries.
constexpr char16_t GetUniqueElemsScope[] = u"THWPartInfo::GetUniqueElems";
// The configuration data words a part's properties may take.
constexpr std::uint32_t MaxDataDWordsLimit = 16;
// Only the low 24 bits of a mask take part in the query id that the log lines show.
constexpr std::uint32_t QueryMaskBits = 0xFFFFFF;

std::uint64_t QueryID(std::uint32_t kind, std::uint32_t mask)
{
    const std::uint32_t low = (kind << 24) | (mask & QueryMaskBits);
    return (static_cast<std::uint64_t>(kind >> 8) << 32) | low;
}

bool Selects(std::uint32_t mask, std::uint32_t blockID)
{
    return (mask & (1u << (blockID % 32))) != 0;
}

}  // namespace

THWPartInfo::THWPartInfo(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
    , FFctBlocks(&ClassID_THWFctBlock, this, 5, u"FctBlock", 0)
    , FViews(&ClassID_THWPartView, this, 3, u"PartView", 0)
    , FProperties(&ClassID_THWProperty, this, 4, u"Property", 0)
    , FPartModes(&ClassID_THWPartMode, this, 6, u"PartMode", 0)
    , FPatches(&ClassID_THWPatch, this, 7, u"Patch", 0)
    , FName(this)
    , FDefaultLabel(this)
{
    AddProperties(PartProperties(), 1, FixedGroupName);
}

THWPartInfo::~THWPartInfo() = default;

Platform::UString THWPartInfo::GetName() const
{
    return FName.GetText();
}

void THWPartInfo::SetDefaults()
{
    (void)AddPartMode();
}

THWPartMode* THWPartInfo::AddPartMode(const Platform::Xml::TXmlNode* element)
{
    const auto id =
        element ? static_cast<std::uint32_t>(GetXMLIntAttribute(this, *element, u"ID", 0)) : 0u;
    auto* mode = dynamic_cast<THWPartMode*>(FPartModes.GetByID(id));
    if (!mode) {
        mode = dynamic_cast<THWPartMode*>(FPartModes.Insert(Bo_ns::END));
        if (!mode)
            return nullptr;
        (void)mode->SetID(id, 0);
        (void)mode->SetPropValue(u"Name", Platform::UString(DefaultModeName));
        (void)mode->SetPropValue(u"BitFilter", 0xFFFFFFFFu);
    }
    if (!element)
        return mode;
    const Platform::UString name = GetXMLTextAttribute(this, *element, u"NAME");
    (void)mode->SetPropValue(u"Name", name);
    std::vector<std::int32_t> values;
    (void)GetXMLValueListAttribute(this, *element, u"ACTIVEFCTBLOCKS", values, u',');
    (void)mode->SetPropValue(u"ActiveFctBlockBits", FctBlockBitsOf(values));
    Bo_ns::IHWInfoDB* database = GetHWInfoDB();
    if (mode->GetActiveFctBlockBits() == 0 && database)
        database->AddImportMessage(
            Platform::Format(u"Part %s Mode %s has no Function Block enabled!", GetName(), name),
            *element);
    values.clear();
    (void)GetXMLValueListAttribute(this, *element, u"FILTER", values, u',');
    (void)mode->SetPropValue(u"BitFilter", values.empty() ? 0xFFFFFFFFu : FctBlockBitsOf(values));
    if (mode->GetBitFilter() == 0 && database)
        database->AddImportMessage(
            Platform::Format(u"Part %s Mode %s BitFilter is Zero!", GetName(), name), *element);
    (void)mode->SetPropValue(
        u"Condition", Platform::UpperCase(GetXMLTextAttribute(this, *element, u"CONDITION")));
    return mode;
}

THWPartInfo* THWPartInfo::AddConfig(const Platform::Xml::TXmlNode& element)
{
    const Qxminfo_ns::TFunctionProf profile(u"THWPartInfo::AddConfig");
    FStripCount = static_cast<std::uint32_t>(GetXMLIntAttribute(this, element, u"strips", 1));
    FStripWidth = static_cast<std::uint32_t>(GetXMLIntAttribute(this, element, u"stripwidth", 399));
    return this;
}

void THWPartInfo::FinishImport()
{
    ComputeMetaCounts();
    PoolViews();
}

void THWPartInfo::ComputeMetaCounts()
{
    std::set<const THWPartInfo*> counting;
    ComputeMetaCounts(counting);
}

void THWPartInfo::ComputeMetaCounts(std::set<const THWPartInfo*>& counting)
{
    if (!counting.insert(this).second)
        return;
    constexpr std::uint32_t AllBlocks = 0xFFFFFFFF;
    Bo_ns::IHWInfoDB* database = GetHWInfoDB();
    const auto report = [database](const Platform::UString& text) {
        if (database)
            database->AddImportMessage(text, Platform::Xml::TXmlNode());
    };
    Bo_ns::TObjectsList subParts(u"HWPI_CRTMD_SUBPTS", nullptr);
    (void)GetUniqueElemsList(4, AllBlocks, &subParts);
    std::uint32_t elements = 0;
    for (auto it = FFctBlocks.Begin(); it != FFctBlocks.End(); ++it)
        if (auto* block = dynamic_cast<THWFctBlock*>(*it))
            elements +=
                block->GetKeys().Size() + block->GetDisplays().Size() + block->GetEncoders().Size();
    if (subParts.Count() != 0 && elements != 0)
        report(Platform::Format(u"XML Import warning: Module %s has subunits AND elements defined!",
                                GetName()));
    std::uint32_t keys = GetUniqueElemsList(5, AllBlocks, nullptr);
    std::uint32_t displays = GetUniqueElemsList(6, AllBlocks, nullptr);
    std::uint32_t encoders = GetUniqueElemsList(7, AllBlocks, nullptr);
    auto* dataSet = dynamic_cast<THWInfoRoot*>(GetDSRoot());
    for (const Bo_ns::TListObject& entry : subParts) {
        Bo_ns::IHWInfo* info = entry.GetObject<Bo_ns::IHWInfo>();
        THWInfo* subPart = info ? info->GetHWInfoObject() : nullptr;
        if (!subPart)
            continue;
        const std::uint32_t typeID = FixedUInt(*subPart, u"TypeID");
        if (typeID == 0)
            continue;
        auto* type =
            dataSet ? dynamic_cast<THWPartInfo*>(dataSet->GetParts().GetByID(typeID)) : nullptr;
        if (!type) {
            report(Platform::Format(u"XML Import error: Sub part type unknown: %d", typeID));
            continue;
        }
        type->ComputeMetaCounts(counting);
        (void)subPart->SetPropValue(u"KeyOffset", keys);
        (void)subPart->SetPropValue(u"DisplayOffset", displays);
        (void)subPart->SetPropValue(u"EncoderOffset", encoders);
        keys += type->FMetaKeyCount;
        displays += type->FMetaDisplayCount;
        encoders += type->FMetaEncCount;
    }
    // A part without strips counts as one strip.
    const std::uint32_t strips = FStripCount == 0 ? 1 : FStripCount;
    FMetaKeyCount = keys / strips;
    FMetaDisplayCount = displays / strips;
    FMetaEncCount = encoders / strips;
}

void THWPartInfo::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    {
        const Bo_ns::TBlockIOScope values(*this, filter, u"Values", 1, 0);
        (void)filter->DoIO(u"TypeID", FTypeID);
        (void)filter->DoIO(u"Name", static_cast<Bo_ns::IBlockValue&>(FName), nullptr);
        if (Bo_ns::IQXMProperty* description = FindProperty(u"Description", false))
            (void)filter->DoIOProperty(*description);
        (void)filter->DoIO(u"Class", FClass);
        (void)filter->DoIO(u"StripCount", FStripCount);
        (void)filter->DoIO(u"StripWidth", FStripWidth);
        (void)filter->DoIO(u"MetaKeyCount", FMetaKeyCount);
        (void)filter->DoIO(u"MetaDisplayCount", FMetaDisplayCount);
        (void)filter->DoIO(u"MetaEncCount", FMetaEncCount);
        (void)filter->DoIO(u"MaxDataDWords", FMaxDataDWords);
        (void)filter->DoIO(u"DefaultMode", FDefaultMode);
        (void)filter->DoIO(u"DefaultLabel", static_cast<Bo_ns::IBlockValue&>(FDefaultLabel),
                           nullptr);
    }
    // The views come before the function blocks in every stream.
    DoIONamedMembers(filter, {
                                 {u"&Views", &FViews, 3},
                                 {u"&FctBlocks", &FFctBlocks, 5},
                                 {u"&Properties", &FProperties, 4},
                                 {u"&PartModes", &FPartModes, 6},
                                 {u"&Patches", &FPatches, 7},
                             });
}

THWFctBlock* THWPartInfo::GetFctBlock(std::uint32_t id) const
{
    return dynamic_cast<THWFctBlock*>(FFctBlocks.FindIf(
        [id](Bo_ns::IBlockObject* block) { return block && block->GetID() == id; }));
}

THWFctBlock* THWPartInfo::GetDefaultFctBlock(std::uint32_t id)
{
    if (THWFctBlock* block = GetFctBlock(id))
        return block;
    if (id != 0)
        return nullptr;
    auto* block = dynamic_cast<THWFctBlock*>(FFctBlocks.Insert(Bo_ns::END));
    if (!block)
        return nullptr;
    (void)block->SetID(0, 0);
    block->SetName(DefaultModeName);
    return block;
}

THWFctBlock* THWPartInfo::AddPartFctBlock(const Platform::Xml::TXmlNode& element)
{
    const Qxminfo_ns::TFunctionProf profile(u"THWPartInfo::AddPartFctBlock");
    const auto id = static_cast<std::uint32_t>(GetXMLIntAttribute(this, element, u"ID", 0));
    THWFctBlock* block = GetFctBlock(id);
    if (!block) {
        block = dynamic_cast<THWFctBlock*>(FFctBlocks.Insert(Bo_ns::END));
        if (!block)
            return nullptr;
        (void)block->SetID(id, 0);
    }
    block->SetName(GetXMLTextAttribute(this, element, u"NAME"));
    return block;
}

THWPartView* THWPartInfo::AddView(const Platform::Xml::TXmlNode& element)
{
    const Qxminfo_ns::TFunctionProf profile(u"THWPartInfo::AddView");
    auto* view = dynamic_cast<THWPartView*>(FViews.Insert(Bo_ns::END));
    if (!view)
        return nullptr;
    THWPartView& v = *view;
    const auto id =
        static_cast<std::uint32_t>(GetXMLIntAttribute(&v, element, u"ID", NotGivenAttributeValue));
    (void)v.SetID(id, 0);
    const Platform::UString name = element.Attribute(u"NAME")
                                       ? GetXMLTextAttribute(&v, element, u"NAME")
                                       : Platform::UString(THWPartView::DefaultViewName);
    (void)v.SetPropValue(u"Name", name);
    (void)v.SetPropValue(u"Options", static_cast<std::uint32_t>(GetXMLIntAttribute(
                                         &v, element, u"Options", 0, u"PartViewOption")));
    const std::int32_t scale = GetXMLIntAttribute(&v, element, u"Scale", 100, u"PartViewOption");
    (void)v.SetPropertyValue(u"Scale", Bo_ns::TQXMPropertyData(static_cast<float>(scale * 0.01)));
    (void)v.SetPropValue(u"RemoteElemType",
                         static_cast<std::uint32_t>(GetXMLIntAttribute(
                             &v, element, u"remoteElemType", 0, u"RemoteControl")));
    Bo_ns::IHWInfoDB* database = GetHWInfoDB();
    std::vector<std::int32_t> box;
    if (GetXMLValueListAttribute(&v, element, u"boundingbox", box, u';') >= 2) {
        (void)v.SetPropValue(u"BBoxWidth", static_cast<std::uint32_t>(box[0]));
        (void)v.SetPropValue(u"BBoxHeight", static_cast<std::uint32_t>(box[1]));
    } else if (database) {
        database->AddImportMessage(
            Platform::Format(u"%s View %s: BoundingBox: missing parameter", GetName(), name),
            element);
    }
    if (id == static_cast<std::uint32_t>(NotGivenAttributeValue) && database)
        database->AddImportMessage(u"View " + name + u" has no ID", element);
    return view;
}

void THWPartInfo::PoolViews()
{
    for (std::uint32_t i = 0; i < FViews.Size(); ++i)
        if (auto* view = dynamic_cast<THWPartView*>(FViews.GetByIndex(i)))
            view->PoolPaintCmds();
}

THWPartCombi* THWPartInfo::AddSubPart(const Platform::Xml::TXmlNode& element)
{
    const Qxminfo_ns::TFunctionProf profile(u"THWPartInfo::AddSubPart");
    THWFctBlock* block = GetDefaultFctBlock(0);
    return block ? block->AddPartCombi(element, block->GetSubParts()) : nullptr;
}

THWPartCombi* THWPartInfo::AddComponent(const Platform::Xml::TXmlNode& element)
{
    const Qxminfo_ns::TFunctionProf profile(u"THWPartInfo::AddComponent");
    THWFctBlock* block = GetDefaultFctBlock(0);
    return block ? block->AddPartCombi(element, block->GetComponents()) : nullptr;
}

THWPartCombi* THWPartInfo::AddRelatedPart(const Platform::Xml::TXmlNode& element)
{
    const Qxminfo_ns::TFunctionProf profile(u"THWPartInfo::AddRelatedPart");
    THWFctBlock* block = GetDefaultFctBlock(0);
    return block ? block->AddPartCombi(element, block->GetRelatedParts()) : nullptr;
}

// The forwarding operations: the default block's operation of the same name, with the
// part's own trace scope where it has one.
#define QXM_HWPART_FORWARD(Result, Operation, Scoped)                                              \
    Result THWPartInfo::Operation(const Platform::Xml::TXmlNode& element)                          \
    {                                                                                              \
        std::unique_ptr<Qxminfo_ns::TFunctionProf> profile;                                        \
        if (Scoped)                                                                                \
            profile = std::make_unique<Qxminfo_ns::TFunctionProf>(u"THWPartInfo::" #Operation);    \
        THWFctBlock* block = GetDefaultFctBlock(0);                                                \
        return block ? block->Operation(element) : nullptr;                                        \
    }

QXM_HWPART_FORWARD(THWKeyInfo*, AddKey, true)
QXM_HWPART_FORWARD(THWDisplay*, AddDisplay, true)
QXM_HWPART_FORWARD(THWEncoder*, AddEncoder, true)
QXM_HWPART_FORWARD(THWInterface*, AddInterface, true)
QXM_HWPART_FORWARD(THWResource*, AddRule, true)
QXM_HWPART_FORWARD(THWResource*, AddConst, false)
QXM_HWPART_FORWARD(THWResource*, AddResource, false)
QXM_HWPART_FORWARD(THWSignal*, AddSignal, true)
QXM_HWPART_FORWARD(THWLogic*, AddLogic, false)
QXM_HWPART_FORWARD(THWRouting*, AddRouting, false)
QXM_HWPART_FORWARD(THWChangeMessage*, AddMessage, false)

#undef QXM_HWPART_FORWARD

void THWPartInfo::AddAutoConnect(const Platform::Xml::TXmlNode& element)
{
    const Qxminfo_ns::TFunctionProf profile(u"THWPartInfo::AddAutoConnect");
    if (THWFctBlock* block = GetDefaultFctBlock(0))
        block->AddAutoConnect(element);
}

void THWPartInfo::AddKeyValue(const Platform::Xml::TXmlNode& element)
{
    const Qxminfo_ns::TFunctionProf profile(u"THWPartInfo::AddKeyValue");
    if (THWFctBlock* block = GetDefaultFctBlock(0))
        block->AddKeyValue(element);
}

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

Bo_ns::THWConstValue THWPartInfo::GetConst(Platform::UStringView name, std::uint32_t mask)
{
    const Platform::UString upper = Platform::UpperCase(name);
    for (std::uint32_t b = 0; b < FFctBlocks.Size(); ++b) {
        auto* block = dynamic_cast<THWFctBlock*>(FFctBlocks.GetByIndex(b));
        if (!block || !Selects(mask, block->GetID()))
            continue;
        const Bo_ns::THWConstValue value = block->GetConstByName(upper);
        if (value.IsDefined())
            return value;
    }
    return Bo_ns::THWConstValue::NotFound();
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
            bits |= 1u << (block->GetID() % 32);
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

void THWPartInfo::CheckFieldValue(const Platform::Xml::TXmlNode& element,
                                  const Platform::UString& propText,
                                  const char16_t* attribute,
                                  std::int32_t value)
{
    if (static_cast<std::uint32_t>(value) <= THWProperty::FieldMax)
        return;
    if (Bo_ns::IHWInfoDB* database = GetHWInfoDB())
        database->AddImportMessage(
            Platform::Format(u"%s Property %s: %s value %d does not fit its 5-bit field", GetName(),
                             propText, Platform::UString(attribute), value),
            element);
}

THWProperty* THWPartInfo::AddProperty(const Platform::Xml::TXmlNode& element)
{
    const Qxminfo_ns::TFunctionProf profile(u"THWPartInfo::AddProperty");
    auto* property = dynamic_cast<THWProperty*>(FProperties.Insert(Bo_ns::END));
    if (!property)
        return nullptr;
    (void)property->SetID(FProperties.Size() - 1, 0);
    // The integer attributes, each stored as its field takes it.
    struct TNumber
    {
        const char16_t* Attribute;
        const char16_t* Property;
        const char16_t* Group;
        bool Packed;
        std::int32_t Value = 0;
    };
    TNumber numbers[] = {
        {u"type", u"Type", u"PropertyControlType", true},
        {u"PropDefault", u"PropDefault", u"", false},
        {u"DWIndex", u"DWIndex", u"", true},
        {u"BitOfs", u"BitOfs", u"", true},
        {u"BitSize", u"BitSize", u"", true},
    };
    for (TNumber& number : numbers) {
        number.Value = GetXMLIntAttribute(this, element, number.Attribute, 0, number.Group);
        (void)property->SetPropValue(number.Property, static_cast<std::uint32_t>(number.Value));
    }
    const auto bitSize = property->GetPropValue<unsigned int>(u"BitSize", false);
    (void)property->SetPropValue(u"DWCount", bitSize / 32 + 1);
    const struct
    {
        const char16_t* Attribute;
        const char16_t* Property;
    } texts[] = {
        {u"Datasource", u"DataSource"}, {u"name", u"PropText"},     {u"Group", u"GroupName"},
        {u"Groupname", u"GroupText"},   {u"linkca", u"LinkCaName"},
    };
    for (const auto& text : texts)
        (void)property->SetPropValue(text.Property,
                                     GetXMLTextAttribute(this, element, text.Attribute));
    // A cut value would silently move the setting to another word or bit.
    const Platform::UString propText = property->GetName();
    for (const TNumber& number : numbers)
        if (number.Packed)
            CheckFieldValue(element, propText, number.Attribute, number.Value);
    const std::uint32_t lastWord = property->GetPropValue<unsigned int>(u"DWIndex", false)
                                   + property->GetPropValue<unsigned int>(u"DWCount", false);
    FMaxDataDWords = std::max(FMaxDataDWords, lastWord);
    if (FMaxDataDWords > MaxDataDWordsLimit) {
        FMaxDataDWords = MaxDataDWordsLimit;
        if (Bo_ns::IHWInfoDB* database = GetHWInfoDB())
            database->AddImportMessage(
                Platform::Format(u"%s Property %s: DWORD count is limited to %d", GetName(),
                                 propText, static_cast<int>(MaxDataDWordsLimit)),
                element);
    }
    property->ImportBlocks(element);
    return property;
}

THWPatch* THWPartInfo::AddPatch(const Platform::Xml::TXmlNode& element)
{
    auto* patch = dynamic_cast<THWPatch*>(FPatches.Insert(Bo_ns::END));
    if (!patch)
        return nullptr;
    (void)patch->SetID(static_cast<std::uint32_t>(
                           GetXMLIntAttribute(this, element, u"ID", NotGivenAttributeValue)),
                       0);
    patch->ImportPatch(element);
    return patch;
}

}  // namespace Hwinfo_ns

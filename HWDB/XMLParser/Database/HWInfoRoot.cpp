#include "HWInfoRoot.h"

#include <HWDB/XMLParser/Classes/XMLClass.h>
#include <HWDB/XMLParser/Core/DataSetFilling.h>
#include <HWDB/XMLParser/Core/HWChangeMessage.h>
#include <HWDB/XMLParser/Core/HWDefine.h>
#include <HWDB/XMLParser/Core/HWInfoClassIDs.h>
#include <HWDB/XMLParser/Core/NameHash.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Drawing/HWDrawing.h>
#include <HWDB/XMLParser/Import/XMLAttributeReaders.h>
#include <HWDB/XMLParser/Parts/ConfigurableControl.h>
#include <HWDB/XMLParser/Parts/HWFctBlock.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <Platform/Xml/XmlNode.h>
#include <QXMData/Class/CachedCast.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMUtil/Log/FunctionProf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <optional>

namespace Hwinfo_ns {

namespace {

// Data sets older than this carry no XML classes of their own.
constexpr std::uint32_t FirstVersionWithClasses = 0x073F0000;

constexpr std::uint32_t RootLogDebug = Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelDebug;
constexpr std::uint32_t RootLogAll = Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelAll;

constexpr char16_t CacheFailedText[] = u"HWInfo: failed to cache stream for the blockobject!";

constexpr char16_t NoClassNameText[] = u"XML CLass definition requires 'classname' attribute";
constexpr char16_t ClassExistsText[] = u"XML Definition of class <%s> does already exists!";

// The relation whose terms name data types, each with the types to use in their place.
constexpr char16_t DataTypeFallbackKey[] = u"DATATYPES_FALLBACK";

}  // namespace

THWInfoRoot::THWInfoRoot(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
    , FXMLClassDefs(std::make_unique<Bo_ns::TGlobalDefBuffer>())
    , FParts(&ClassID_THWPartInfo, this, 2, u"Part", 0)
    , FConsts(this, 3, u"Const")
    , FRelations(this, 4, u"Relation")
    , FConfigControlActions(this, 5, u"ConfigControlActions")
    , FMetafiles(this, 6, u"Metafiles")
    , FXMLClasses(&ClassID_TXMLClass, this, 7, u"XMLClass", 0)
    , FPaintCmds(&ClassID_THWPaintCmd, this, 8, u"HWPaintCmd", 0)
    , FChangeMessages(&ClassID_THWChangeMessage, this, 9, u"ChangeMessage", 0)
{
    SetDSRoot(this);
}

THWInfoRoot::~THWInfoRoot() = default;

Platform::UString THWInfoRoot::GetName() const
{
    const std::uint32_t version = FRootInfo.Version;
    return Platform::Format(u"V%d.%d.%d (%s)", static_cast<int>((version >> 16) & 0xFF),
                            static_cast<int>((version >> 8) & 0xFF),
                            static_cast<int>(version & 0xFF), FRootInfo.Comment.GetText());
}

bool THWInfoRoot::HasDefine(Platform::UStringView name)
{
    return FConsts.IsDefined(name);
}

IHWPartInfo* THWInfoRoot::GetPart(std::uint32_t typeID)
{
    return dynamic_cast<THWPartInfo*>(FParts.GetByID(typeID));
}

IHWFctBlock* THWInfoRoot::FindFctBlockByArticle(std::int32_t value)
{
    for (std::uint32_t p = 0; p < FParts.Size(); ++p) {
        auto* part = dynamic_cast<THWPartInfo*>(FParts.GetByIndex(p));
        if (!part)
            continue;
        THWDBObjectVector& blocks = part->GetFctBlocks();
        for (std::uint32_t b = 0; b < blocks.Size(); ++b) {
            auto* block = dynamic_cast<THWFctBlock*>(blocks.GetByIndex(b));
            if (!block)
                continue;
            // A block without the constant answers the undefined value, which is no
            // article number.
            const Bo_ns::TResourceValue article = block->GetConstByName(u"RESOURCE.ARTIKELNUMMER");
            if (article.Kind == Bo_ns::TResourceKind::rkDefine && article.Value == value)
                return block;
        }
    }
    return nullptr;
}

void THWInfoRoot::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    Qxminfo_ns::TFunctionProf profile(u"THWInfoRoot::DoIOObject");
    {
        const Bo_ns::TBlockIOScope values(*this, filter, u"Values", 1, 0);
        (void)filter->DoIO(u"RootInfo.Version", FRootInfo.Version);
        (void)filter->DoIO(u"RootInfo.Timestamp", FRootInfo.Timestamp);
        (void)filter->DoIO(u"RootInfo.Comment", static_cast<Bo_ns::IBlockValue&>(FRootInfo.Comment),
                           nullptr);
        (void)filter->DoIO(u"RootInfo.DataSource", FRootInfo.DataSource);
    }
    if ((filter->GetFlags() & Bo_ns::bffValuesOnly) == 0) {
        std::optional<TDataSetFilling> filling;
        if (filter->GetIOState() == Bo_ns::ioRead)
            filling.emplace(FArena.Get());
        struct TMember
        {
            const char16_t* Name;
            Bo_ns::IBlockObject* Object;
            std::uint32_t ID;
            const char16_t* Checkpoint;
        };
        const TMember members[] = {
            {u"&Parts", &FParts, 2, u"DOIO_BO_OPTIONAL(&Parts, BID_PartList)"},
            {u"&Consts", &FConsts, 3, u"DOIO_BO_OPTIONAL(&Consts, BID_Consts)"},
            {u"&Relations", &FRelations, 4, u"DOIO_BO_OPTIONAL(&Relations, BID_Relations)"},
            {u"&ConfCtrlActions", &FConfigControlActions, 5,
             u"DOIO_BO_OPTIONAL(&ConfCtrlActions, BID_ConfigControlActions)"},
            {u"&Metafiles", &FMetafiles, 6, u"DOIO_BO_OPTIONAL(&Metafiles, BID_Metafiles)"},
            {u"&XMLClasses", &FXMLClasses, 7, u"DOIO_BO_OPTIONAL(&XMLClasses, BID_XMLClasses)"},
            {u"&PaintCmds", &FPaintCmds, 8, u"DOIO_BO_OPTIONAL(&PaintCmds, BID_PaintCmds)"},
        };
        for (const TMember& member : members) {
            Bo_ns::IBlockObject* object = member.Object;
            (void)filter->DoIONamedBO(member.Name, object, member.ID);
            profile.Checkpoint(member.Checkpoint);
        }
    }
    if (filter->GetIOState() == Bo_ns::ioRead)
        CacheStream(*filter);
}

void THWInfoRoot::CacheStream(Bo_ns::TBlockFilter& filter)
{
    if (!FCachedStream)
        FCachedStream = std::make_unique<Platform::TMemoryStream>();
    FCachedStream->Clear();
    // The copy is a stream of its own: a "BO" header of the 32-bit form, then the block as
    // read, header included. Only the 32-bit reader can hand its block out.
    bool cached = false;
    if (auto writer = Bo_ns::CreateBlockFilter(Bo_ns::TFilterType::ftBinary32, *FCachedStream, 0,
                                               &Bo_ns::HWInfoDBVersion())) {
        cached = Bo_ns::IsFilterSuccess(writer->WriteFileHeader(u"BO"))
                 && filter.GetCurrentBOStream(*FCachedStream, Bo_ns::fkBinaryFilter32, true);
    }
    if (cached)
        return;
    FCachedStream->Clear();
    Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError,
                           CacheFailedText);
}

void THWInfoRoot::UpgradeData(Bo_ns::TBlockFilter& /*filter*/)
{
    if (FRootInfo.Version < FirstVersionWithClasses) {
        if (THWInfoRoot* source = FindClassSource()) {
            const Bo_ns::TBlockFilterVersion* version = &Bo_ns::HWInfoDBVersion();
            FXMLClasses.CopyFrom(&source->FXMLClasses, version);
            FRelations.CopyFrom(&source->FRelations, version);
            FConsts.CopyFrom(&source->FConsts, version);
        }
    }
    (void)DoCacheXMLClassDefs();
    FChangeMessages.Sort(1);
}

THWInfoRoot* THWInfoRoot::FindClassSource() const
{
    THWInfoRoot* best = nullptr;
    const auto consider = [this, &best](THWInfoRoot* dataSet) {
        if (!dataSet || dataSet == this || dataSet->FXMLClasses.Size() == 0)
            return;
        if (!best || dataSet->GetID() > best->GetID())
            best = dataSet;
    };
    if (Bo_ns::IHWInfoDB* database = GlobalHWInfoDB()) {
        Bo_ns::TObjectsList dataSets;
        (void)database->ListDataSets(dataSets);
        for (const Bo_ns::TListObject& entry : dataSets) {
            Bo_ns::IHWInfo* info = entry.GetObject<Bo_ns::IHWInfo>();
            consider(info ? dynamic_cast<THWInfoRoot*>(info->GetHWInfoObject()) : nullptr);
        }
    }
    if (best)
        return best;
    // A database file is read into a holder of its own before the database takes its data
    // sets: there the data sets read before this one are its siblings.
    const auto* siblings = dynamic_cast<const THWDBObjectVector*>(GetParent());
    if (!siblings)
        return nullptr;
    for (std::uint32_t i = 0; i < siblings->Size(); ++i) {
        auto* dataSet = dynamic_cast<THWInfoRoot*>(siblings->GetByIndex(i));
        if (dataSet == this)
            break;
        consider(dataSet);
    }
    return best;
}

std::uint32_t THWInfoRoot::GetChangeMessages(std::uint32_t upper,
                                             std::uint32_t lower,
                                             std::int32_t /*ignored*/,
                                             Bo_ns::TObjectsList* list)
{
    std::uint32_t count = 0;
    for (auto it = FChangeMessages.Begin(); it != FChangeMessages.End(); ++it) {
        Bo_ns::IBlockObject* message = *it;
        const std::uint32_t id = message ? message->GetID() : 0;
        if (id <= lower || id > upper)
            continue;
        ++count;
        if (!list)
            continue;
        auto* manager = dynamic_cast<Bo_ns::TQXMPropertyManager*>(message);
        const Platform::UString text =
            manager ? manager->GetPropertyText(u"Message", nullptr, u"") : Platform::UString();
        list->Add(Bo_ns::TListObject(static_cast<std::int32_t>(id), text, 0));
    }
    return count;
}

Bo_ns::TResourceValue THWInfoRoot::GetDefineByName(Platform::UStringView name)
{
    if (!FConsts.IsDefined(name))
        return Bo_ns::TResourceValue{};
    return Bo_ns::TResourceValue{FConsts.GetValue(name), Bo_ns::TResourceKind::rkDefine};
}

Bo_ns::TResourceValue THWInfoRoot::GetDefineByID(std::uint32_t id)
{
    const auto* define = dynamic_cast<const THWDefine*>(FConsts.GetByID(id));
    if (!define || define->GetValue() == static_cast<std::uint32_t>(Bo_ns::VALUE_UNDEFINED))
        return Bo_ns::TResourceValue{};
    return Bo_ns::TResourceValue{static_cast<std::int32_t>(define->GetValue()),
                                 Bo_ns::TResourceKind::rkDefine};
}

THWInfoRootInfo& THWInfoRoot::GetRootInfo()
{
    FRootInfo.Version = GetID();
    return FRootInfo;
}

bool THWInfoRoot::SetRootInfo(const THWInfoRootInfo& info)
{
    const bool changed = FRootInfo.Version != info.Version || FRootInfo.Timestamp != info.Timestamp
                         || FRootInfo.Comment.GetText() != info.Comment.GetText()
                         || FRootInfo.DataSource != info.DataSource;
    FRootInfo.Version = info.Version;
    FRootInfo.Timestamp = info.Timestamp;
    (void)FRootInfo.Comment.SetText(info.Comment.GetText());
    FRootInfo.DataSource = info.DataSource;
    (void)SetID(info.Version, 0);
    return changed;
}

THWPartInfo* THWInfoRoot::AddPart(const Platform::Xml::TXmlNode& node)
{
    const Qxminfo_ns::TFunctionProf trace(u"THWInfoRoot::AddPart");
    const std::int32_t typeID =
        GetXMLIntAttribute(this, node, u"typeid", NotGivenAttributeValue, u"PartType");
    // Parts of an undefined type id would all share that one id.
    if (typeID == NotGivenAttributeValue || typeID == Bo_ns::VALUE_UNDEFINED) {
        ReportImportMessage(Platform::Format(u"Invalid Part TypeID at %s", node.Xml()), node);
        return nullptr;
    }
    auto* part = Bo_ns::CachedCast<THWPartInfo>(FParts.Insert(Bo_ns::END));
    if (!part)
        return nullptr;
    (void)part->SetID(static_cast<std::uint32_t>(typeID), 0);
    part->SetTypeID(static_cast<std::uint32_t>(typeID));
    part->SetName(GetXMLTextAttribute(this, node, u"name"));
    part->SetDefaultLabel(GetXMLTextAttribute(this, node, u"defaultlabel"));
    const std::int32_t unitClass =
        GetXMLIntAttribute(this, node, u"class", NotGivenAttributeValue, u"UnitClassType");
    part->SetClass(static_cast<std::uint32_t>(unitClass));
    Qxminfo_ns::LogMessage(RootLogDebug, u"HWInfo: Added Part %s (%s) TypeiD=%d", part->GetName(),
                           Translate(Platform::Format(u"%d", unitClass)), typeID);
    return part;
}

THWDefine* THWInfoRoot::AddDefine(const Platform::Xml::TXmlNode& node)
{
    auto* define = Bo_ns::CachedCast<THWDefine>(FConsts.Insert(Bo_ns::END));
    if (!define)
        return nullptr;
    const Platform::UString type = GetXMLTextAttribute(this, node, u"type");
    const Platform::UString given = GetXMLTextAttribute(this, node, u"Name");
    const Platform::UString name = NameKey(type.empty() ? given : type + u"." + given);
    const std::int32_t value = GetXMLIntAttribute(this, node, u"Value", Bo_ns::VALUE_UNDEFINED);
    define->SetValue(static_cast<std::uint32_t>(value));
    const std::uint32_t id = HashName(name);
    if (FConsts.GetByID(id)) {
        ReportImportMessage(Platform::Format(u"multiple defines for global %s", name), node);
    }
    define->SetValName(name);
    // A definition such as a key type carries its measures as further attributes.
    AddXMLNumberAttributes(*define, node, {u"type", u"Name", u"Value"});
    Qxminfo_ns::LogMessage(RootLogAll, u"HWInfo: Added Define %s Value=%08xh", name,
                           static_cast<std::uint32_t>(value));
    return define;
}

void THWInfoRoot::AddChangeMessage(const Platform::Xml::TXmlNode& node)
{
    if (auto* message = Bo_ns::CachedCast<THWChangeMessage>(FChangeMessages.Insert(Bo_ns::END)))
        (void)message->ReadXML(node);
}

TXMLClass* THWInfoRoot::AddXMLClass(const Platform::Xml::TXmlNode& node)
{
    const Qxminfo_ns::TFunctionProf trace(u"THWInfoRoot::AddXMLClass");
    const Platform::UString name =
        Platform::UpperCase(GetXMLTextAttribute(this, node, u"classname"));
    if (name.empty()) {
        ReportImportMessage(NoClassNameText, node);
        return nullptr;
    }
    const std::uint32_t id = StringHash(GetHWInfoDB(), name);
    if (auto* existing = dynamic_cast<TXMLClass*>(FXMLClasses.GetByID(id))) {
        // The element's content is added to the class already there.
        ReportImportMessage(Platform::Format(ClassExistsText, name), node);
        return existing;
    }
    auto* xmlClass = Bo_ns::CachedCast<TXMLClass>(FXMLClasses.Insert(Bo_ns::END));
    if (!xmlClass)
        return nullptr;
    (void)xmlClass->SetID(id, 0);
    (void)xmlClass->SetPropValue(u"classname", name);
    (void)xmlClass->SetPropValue(u"blockfilterflags", static_cast<std::uint32_t>(GetXMLIntAttribute(
                                                          this, node, u"blockfilterflags", 0)));
    return xmlClass;
}

bool THWInfoRoot::DoCacheXMLClassDefs()
{
    Bo_ns::TQXMClassBroker& broker = Bo_ns::TQXMClassBroker::GetInstance();
    Bo_ns::TObjectsList types(u"HWIUPDT_DataTypesFB_Tmp", nullptr);
    (void)FRelations.GetKeyTerms(DataTypeFallbackKey, &types);
    for (const Bo_ns::TListObject& type : types) {
        Bo_ns::TObjectsList fallbacks(u"HWIUPDT_TypeFBs_Tmp", nullptr);
        (void)FRelations.GetKeyTerms(type.GetCaption(), &fallbacks);
        for (const Bo_ns::TListObject& fallback : fallbacks)
            broker.RegisterDataTypeAlias(type.GetCaption(), fallback.GetCaption());
    }
    for (std::uint32_t i = 0; i < FXMLClasses.Size(); ++i) {
        if (auto* xmlClass = dynamic_cast<IXMLClass*>(FXMLClasses.GetByIndex(i)))
            xmlClass->CacheClassDef();
    }
    return true;
}

void THWInfoRoot::AddRelation(const Platform::Xml::TXmlNode& node)
{
    FRelations.ImportRelation(node);
}

void THWInfoRoot::AddConfigControlAction(const Platform::Xml::TXmlNode& node)
{
    const Qxminfo_ns::TFunctionProf trace(u"THWInfoRoot::AddConfigControlAction");
    const Platform::UString link = GetXMLTextAttribute(this, node, u"link");
    Platform::UString event = GetXMLTextAttribute(this, node, u"event");
    Platform::UString condition =
        Platform::UpperCase(GetXMLTextAttribute(this, node, u"condition"));
    const Platform::UString dataSource = GetXMLTextAttribute(this, node, u"datasource");
    const Platform::UString statement = GetXMLTextAttribute(this, node, u"action");
    // The attribute readers' "not given" value.
    if (event == u"2147483642")
        event = u"0";
    if (condition.empty())
        condition = u"1";
    const bool added = FConfigControlActions.AddBehavior(Platform::UpperCase(WithoutDollars(link)),
                                                         event, condition, statement, dataSource)
                       != nullptr;
    Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelDebug,
                           u"HWInfo: new ConfigControl in xml found! add-cfgctrlatcion(%s)",
                           Platform::UString(added ? u"OK" : u"FAILED"));
}

bool THWInfoRoot::HasConfigControlAction(IQXMConfigurableControl* control)
{
    return control && FConfigControlActions.HasAction(control->GetActionLinkName());
}

bool THWInfoRoot::LinkConfigControl(IQXMConfigurableControl* control, Bo_ns::IQXMClass* context)
{
    if (!control)
        return false;
    constexpr std::uint32_t line = Qxminfo_ns::LogGui | Qxminfo_ns::LogLevelDebug;
    const Platform::UString link = control->GetActionLinkName();
    Qxminfo_ns::LogMessage(
        line, u"Try to link ConfigControl with ConfigControlAction (ActionLinkName: %s)", link);
    Bo_ns::IHWConfigControlAction* action = FConfigControlActions.FindAction(link);
    if (!action) {
        Qxminfo_ns::LogMessage(line, u"Can't link, because no config control found!)");
        return false;
    }
    action->UnbindControl();
    Qxminfo_ns::LogMessage(line, u"Linked config control with action behavior!");
    action->BindControl(control);
    action->SetContext(context);
    return true;
}

void THWInfoRoot::UpdateViewHashes()
{
    for (std::uint32_t p = 0; p < FParts.Size(); ++p) {
        auto* part = dynamic_cast<THWPartInfo*>(FParts.GetByIndex(p));
        if (!part)
            continue;
        THWDBObjectVector& views = part->GetViews();
        for (std::uint32_t v = 0; v < views.Size(); ++v)
            if (auto* view = dynamic_cast<THWPartView*>(views.GetByIndex(v)))
                (void)view->UpdateHash();
    }
}

bool THWInfoRoot::ArePaintCmdsReady()
{
    for (std::uint32_t i = 0; i < FPaintCmds.Size(); ++i) {
        auto* command = dynamic_cast<THWPaintCmd*>(FPaintCmds.GetByIndex(i));
        if (command && !command->ReleaseImage())
            return false;
    }
    return true;
}

}  // namespace Hwinfo_ns

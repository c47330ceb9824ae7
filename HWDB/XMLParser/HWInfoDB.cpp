#include "HWInfoDB.h"

#include "GlobalHWInfoDB.h"
#include "HWDefines.h"
#include "HWFctBlock.h"
#include "HWFitter.h"
#include "HWInfoClassIDs.h"
#include "HWInfoRoot.h"
#include "HWInfoTypes.h"
#include "HWInterfaceRule.h"
#include "HWPartInfo.h"
#include "InterfaceRules.h"
#include "NameHash.h"

#include <Platform/Io/AtomicFile.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Io/Stream.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/Filters/BlockMsg.h>
#include <QXMData/Filters/Xml/XMLFilter.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMUtil/Diag/ExceptionStruct.h>
#include <QXMUtil/Log/FunctionTrace.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Sync/AutoLock.h>

namespace Hwinfo_ns {

namespace {

constexpr std::uint32_t LogInfo = Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelInfo;
constexpr std::uint32_t LogError = Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError;
constexpr Platform::UStringView WriteXMLError = u"Error writing HWDB to xml: %s";

// The fitter's item ids come from one provider of a fixed id.
constexpr std::uint32_t FitterProviderID = 1;

bool AnySource(THWInfoRoot& /*dataSet*/, std::uint32_t /*kind*/)
{
    return true;
}

bool OfSource(THWInfoRoot& dataSet, std::uint32_t kind)
{
    return dataSet.GetRootInfo().DataSource == kind;
}

}  // namespace

THWInfoDBImpl::THWInfoDBImpl(std::uint8_t /*sources*/, Platform::UStringView externalFile)
    : THWInfo(nullptr)
    , FStringLists(&ClassID_THWStringList, this, 5, u"StringList", 0)
    , FDataSets(&ClassID_THWInfoRoot, this, 2, u"DataSet", 0)
    , FFitters(&ClassID_THWFitter, this, 6, u"Fitter", 0)
    , FExternalFile(externalFile)
    , FFitterProvider(std::make_unique<Bo_ns::TItemIDProvider>(
          FitterProviderID, &FItemRegister, &HWFitterIDSchema()))
{
    // The loading code and the import reach the database through the global pointer.
    SetGlobalHWInfoDB(this);
    TInterfaceRules& rules = InterfaceRules();
    for (THWInterfaceRule* rule : ProgramInterfaceRules())
        rules[rule->GetName()] = rule;
    Qxminfo_ns::LogMessage(LogInfo, u"Created HWInfoDB Object");
    FActiveRoot = 0;
    Bo_ns::SetHWInfoDBVersion();
}

THWInfoDBImpl::~THWInfoDBImpl()
{
    if (FFittingCallback.Function)
        FFittingCallback.Function(FFittingCallback.Data, 0, 5, -1);
    InterfaceRules().clear();
    FDataSets.Clear();
    FFitters.Clear();
    FStringLists.Clear();
    Qxminfo_ns::LogMessage(LogInfo, u"Destroyed HWInfoDB Object");
    if (GlobalHWInfoDB() == this)
        SetGlobalHWInfoDB(nullptr);
}

Platform::UString THWInfoDBImpl::GetName() const
{
    return u"HW Info database";
}

IHWInfoRoot* THWInfoDBImpl::GetDSRoot()
{
    return GetActiveDataSet();
}

void THWInfoDBImpl::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    {
        const Bo_ns::TBlockIOScope values(*this, filter, u"Values", 1, 0);
        (void)filter->DoIO(u"FActiveRoot", FActiveRoot);
    }
    if ((filter->GetFlags() & Bo_ns::bffValuesOnly) != 0)
        return;
    Bo_ns::IBlockObject* dataSets = &FDataSets;
    (void)filter->DoIONamedBO(u"&DBRoots", dataSets, 2);
    Bo_ns::IBlockObject* stringLists = &FStringLists;
    (void)filter->DoIONamedBO(u"&StringList", stringLists, 5);
}

std::uint32_t THWInfoDBImpl::GetChangeMessages(std::uint32_t upper,
                                               std::uint32_t lower,
                                               std::int32_t ignored,
                                               Bo_ns::TObjectsList* list)
{
    IHWInfoRoot* dataSet = GetActiveDataSet();
    return dataSet ? dataSet->GetChangeMessages(upper, lower, ignored, list) : 0;
}

IHWInfoRoot* THWInfoDBImpl::AddDataSet()
{
    const Qxminfo_ns::TQXMFI trace(u"THWInfoDBImpl::AddDataSet");
    if (FDataSets.Size() >= MaxDataSets)
        return nullptr;
    return dynamic_cast<IHWInfoRoot*>(FDataSets.Insert(Bo_ns::END));
}

bool THWInfoDBImpl::DeleteDataSet(std::uint32_t id)
{
    const Qxminfo_ns::TQXMFI trace(u"THWInfoDBImpl::DeleteDataSet");
    const std::int32_t index = FDataSets.GetIndexByID(id);
    if (index < 0)
        return true;
    // No fitter may keep a pointer into the data set that goes.
    FFitters.Clear();
    if (id != FActiveRoot) {
        FDataSets.Delete(static_cast<std::uint32_t>(index));
        return true;
    }
    (void)SelectDataSet(0);
    FDataSets.Delete(static_cast<std::uint32_t>(index));
    (void)SelectDataSet(GetNewestDataSet());
    return true;
}

IHWInfoRoot* THWInfoDBImpl::GetDataSet(std::uint32_t id)
{
    return dynamic_cast<IHWInfoRoot*>(FDataSets.GetByID(id));
}

THWInfoRoot* THWInfoDBImpl::DataSetAt(std::uint32_t index) const
{
    return dynamic_cast<THWInfoRoot*>(FDataSets.GetByIndex(index));
}

std::uint32_t THWInfoDBImpl::VersionOf(THWInfoRoot& dataSet)
{
    return dataSet.GetRootInfo().Version;
}

THWInfoRoot* THWInfoDBImpl::Newest(bool (*accepts)(THWInfoRoot&, std::uint32_t),
                                   std::uint32_t kind) const
{
    THWInfoRoot* best = nullptr;
    for (std::uint32_t i = 0; i < FDataSets.Size(); ++i) {
        THWInfoRoot* dataSet = DataSetAt(i);
        if (!dataSet || !accepts(*dataSet, kind))
            continue;
        if (!best || VersionOf(*dataSet) > VersionOf(*best))
            best = dataSet;
    }
    return best;
}

IHWInfoRoot* THWInfoDBImpl::GetNewestDataSetOfSource(std::uint32_t kind)
{
    return Newest(kind == 0 ? &AnySource : &OfSource, kind);
}

std::uint32_t THWInfoDBImpl::ListFctBlocks(IHWPartInfo* part, Bo_ns::TObjectsList& list)
{
    auto* definition = dynamic_cast<THWPartInfo*>(part);
    if (!definition)
        return list.Count();
    THWDBObjectVector& blocks = definition->GetFctBlocks();
    for (std::uint32_t i = 0; i < blocks.Size(); ++i) {
        if (auto* block = dynamic_cast<THWFctBlock*>(blocks.GetByIndex(i)))
            list.Add(Bo_ns::TListObject(static_cast<Bo_ns::IHWInfo*>(block),
                                        static_cast<std::int32_t>(block->GetID()), block->GetName(),
                                        0));
    }
    return list.Count();
}

IHWFctBlock* THWInfoDBImpl::GetFctBlock(IHWPartInfo* part, std::uint32_t id)
{
    auto* definition = dynamic_cast<THWPartInfo*>(part);
    return definition ? definition->GetFctBlock(id) : nullptr;
}

std::uint32_t THWInfoDBImpl::CountDataSetsOfSource(std::uint32_t kind)
{
    std::uint32_t count = 0;
    for (std::uint32_t i = 0; i < FDataSets.Size(); ++i) {
        THWInfoRoot* dataSet = DataSetAt(i);
        if (dataSet && OfSource(*dataSet, kind))
            ++count;
    }
    return count;
}

void THWInfoDBImpl::AddImportMessage(Platform::UStringView text,
                                     const Platform::Xml::TXmlNode& node)
{
    Platform::UString line =
        node ? Platform::Format(u"File %s %s, XML: %s",
                                Platform::ExtractFileName(node.DocumentFile()), text, node.Xml())
             : Platform::UString(text);
    line += u'\n';
    FImportMessages.Add(Bo_ns::TListObject(line));
}

bool THWInfoDBImpl::HasDataSet(std::uint32_t id, std::uint32_t* nextID)
{
    if (!FXMLReloading || !nextID || FDataSets.Size() == 0)
        return GetDataSet(id) != nullptr;
    *nextID = VersionOf(*Newest(&AnySource, 0)) + 1;
    return false;
}

std::uint32_t THWInfoDBImpl::ListDataSets(Bo_ns::TObjectsList& list)
{
    for (std::uint32_t i = 0; i < FDataSets.Size(); ++i) {
        THWInfoRoot* dataSet = DataSetAt(i);
        if (!dataSet)
            continue;
        list.Add(Bo_ns::TListObject(static_cast<Bo_ns::IHWInfo*>(dataSet),
                                    static_cast<std::int32_t>(dataSet->GetID()), dataSet->GetName(),
                                    0));
    }
    return list.Count();
}

bool THWInfoDBImpl::SelectDataSet(std::uint32_t id)
{
    if (id == FActiveRoot)
        return false;
    Qxminfo_ns::LogMessage(LogInfo, u"HWDB: Selecting HWDB V%08x (was: V%08x)", id, FActiveRoot);
    FActiveRoot = id;
    return true;
}

std::uint32_t THWInfoDBImpl::GetNewestDataSet()
{
    const Qxmutil_ns::TBAutoLock lock(&FDataSets, false, "THWInfoDBImpl::GetNewestDataSet");
    THWInfoRoot* newest = Newest(&AnySource, 0);
    if (!newest)
        return 0;
    Qxminfo_ns::LogMessage(LogInfo, u"HWDB: GetNewestDataSet - HWInfoDB(%s), version(0x%08X)!",
                           newest->GetRootInfo().Comment.GetText(), VersionOf(*newest));
    newest->UpdateViewHashes();
    return newest->GetID();
}

IHWInfoRoot* THWInfoDBImpl::GetActiveDataSet()
{
    return GetDataSet(FActiveRoot);
}

bool THWInfoDBImpl::HasDefine(Platform::UStringView name)
{
    return THWInfo::HasDefine(name);
}

Bo_ns::THWConstValue THWInfoDBImpl::GetConstByName(Platform::UStringView name)
{
    return THWInfo::GetConstByName(name);
}

Platform::UString THWInfoDBImpl::GetDefineText(Platform::UStringView nameSpace, std::uint32_t value)
{
    return THWInfo::GetDefineText(nameSpace, value);
}

// The string lists hold no strings of their own yet, so no list has a text for any hash:
// every text stays as it is and an id answers the name it was made from.
bool THWInfoDBImpl::HasString(std::uint32_t /*hash*/)
{
    return false;
}

Platform::UString THWInfoDBImpl::GetStringByID(std::uint32_t hash)
{
    return Translate(GetStringByHash(hash));
}

Platform::UString THWInfoDBImpl::Translate(Platform::UStringView text)
{
    return Platform::UString(text);
}

std::uint32_t THWInfoDBImpl::GetStringHash(Platform::UStringView name)
{
    Platform::UString key = NameKey(name);
    if (const auto found = FNameToHash.find(key); found != FNameToHash.end())
        return found->second;
    const std::uint32_t hash = HashName(key);
    FHashToName[hash] = key;
    FNameToHash.emplace(std::move(key), hash);
    return hash;
}

Platform::UString THWInfoDBImpl::GetStringByHash(std::uint32_t hash)
{
    if (const auto found = FHashToName.find(hash); found != FHashToName.end())
        return found->second;
    return Platform::Format(u"Unknown String Hash: %08X", hash);
}

std::int32_t THWInfoDBImpl::RunFitter(Platform::UStringView name)
{
    auto* fitter = dynamic_cast<THWFitter*>(FFitters.Insert(Bo_ns::END));
    if (!fitter)
        return -1;
    fitter->Setup(GetActiveDataSet(), name, FFittingCallback);
    return fitter->Run();
}

bool THWInfoDBImpl::DeleteFitter(std::uint32_t id)
{
    const std::int32_t index = FFitters.GetIndexByID(id);
    if (index < 0)
        return false;
    FFitters.Delete(static_cast<std::uint32_t>(index));
    return true;
}

bool THWInfoDBImpl::WriteXML(const Platform::UString& fileName)
{
    // The document is made in memory and then replaces the file in one step: an export
    // that fails half-way must not leave half a database behind under the file's name.
    Platform::TMemoryStream document;
    Bo_ns::TXMLFilter filter(&document, Bo_ns::bffCrcTrailer, &Bo_ns::HWInfoDBVersion());
    if (filter.Write(u"HWI", this) != Bo_ns::frOk) {
        const Bo_ns::TBlockMsg* worst = filter.GetWorstMessage();
        Qxminfo_ns::LogMessage(LogError, WriteXMLError,
                               worst ? worst->GetText() : Platform::UString());
        return false;
    }
    try {
        Platform::WriteFileAtomic(fileName, document.Bytes());
    } catch (const Platform::EStreamError& error) {
        Qxminfo_ns::LogMessage(LogError, WriteXMLError, error.Message());
        return false;
    }
    return true;
}

std::int32_t THWInfoDBImpl::SetFittingCallback(THWFittingFunction function, void* data)
{
    const THWFittingCallback callback{function, data};
    if (callback == FFittingCallback)
        return 0;
    if (FFittingCallback.Function)
        FFittingCallback.Function(FFittingCallback.Data, 0, 2, -1);
    FFittingCallback = callback;
    if (FFittingCallback.Function)
        FFittingCallback.Function(FFittingCallback.Data, 0, 1, -1);
    return 0;
}

Bo_ns::IHWInfoDB* CreateHWDB(std::uint8_t sources, Platform::UStringView externalFile)
{
    RegisterHWInfoTypes();
    if (Bo_ns::IHWInfoDB* existing = GlobalHWInfoDB())
        return existing;
    // The database is owned through the global pointer, which its constructor sets first; a
    // construction that fails leaves no pointer to the object that is gone.
    try {
        QXM_GUARDED_SCOPE((void)new THWInfoDBImpl(sources, externalFile),
                          "new THWInfoDBImpl(Sources, DbExtnlFile)", creationScope);
    } catch (...) {
        SetGlobalHWInfoDB(nullptr);
        throw;
    }
    return GlobalHWInfoDB();
}

bool ReleaseHWDB()
{
    Bo_ns::IHWInfoDB* database = GlobalHWInfoDB();
    const bool released = database != nullptr;
    if (released) {
        delete dynamic_cast<THWInfo*>(database);
        SetGlobalHWInfoDB(nullptr);
    }
    UnregisterHWInfoTypes();
    return released;
}

}  // namespace Hwinfo_ns

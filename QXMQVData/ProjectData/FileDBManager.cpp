#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Filters/Walks/AnalyseFilter.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/ProjectData/FileDBManager.h>

namespace Filedb {

using namespace Bo_ns;

const TQXMClassID ClassID_TQXMFileDBManager{
    0x99AE2E8A, 0x8172, 0x4EC0, {0x85, 0x6C, 0xF4, 0x69, 0x79, 0x78, 0xD1, 0xD1}};

namespace {

constexpr std::uint32_t FileDBSchemeNumber = 108;
constexpr std::uint32_t FilesID = 2;
// The lowest id of the schema "FileItem".
constexpr std::uint32_t FirstItemID = 1;
constexpr char16_t FileItemName[] = u"FileItem";
constexpr char16_t EstimateName[] = u"FILEDB";

}  // namespace

TQXMFileDBManager::TQXMFileDBManager(IBlockObject* parent,
                                     std::uint32_t id,
                                     IItemRegister* itemRegister,
                                     const TQXMClassID* elementClassID,
                                     const TQXMClassID* providerOption)
    : IQXMClass(&ClassID_TQXMFileDBManager)
    , TBlockObject(parent, id, false, 0)
    , FItemRegister(itemRegister)
    , FProvider(this, nullptr, itemRegister, Qvd_ns::GetIDScheme(FileDBSchemeNumber), nullptr)
    , FFiles(elementClassID, this, FilesID, FileItemName, 0)
    , FProviderOption(providerOption)
{}

TQXMFileDBManager::~TQXMFileDBManager() = default;

std::unique_ptr<IQXMClass> TQXMFileDBManager::Create(IBlockObject* parent,
                                                     TQXMClassInfo** /*classInfo*/)
{
    auto manager = std::make_unique<TQXMFileDBManager>(parent, 0, nullptr, nullptr, nullptr);
    manager->SetClassID(&ClassID_TQXMFileDBManager, TQXMVarParam());
    return manager;
}

void TQXMFileDBManager::DoIOObject(TBlockFilter*& filter)
{
    {
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        (void)filter->DoIO(u"LastChange", FLastChange);
    }
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    IBlockObject* files = &FFiles;
    (void)filter->DoIONamedBO(u"&Files", files, FilesID);
}

std::uint64_t TQXMFileDBManager::GetEstimatedSize()
{
    TAnalyseFilter filter(ioWrite);
    (void)filter.Write(EstimateName, this);
    TResultAnaFilter analysis;
    filter.GetAnalysis(analysis);
    return EstimateStreamSize(analysis);
}

IQXMFileDBItem* TQXMFileDBManager::AddFile(Platform::UStringView /*name*/)
{
    const std::uint32_t id = FFiles.GetLowestUniqueID(FirstItemID);
    IBlockObject* element = FFiles.Insert(END);
    if (!element)
        return nullptr;
    (void)element->SetID(id, sidQuiet);
    auto* item = dynamic_cast<IQXMFileDBItem*>(element);
    if (!item)
        FFiles.DeleteElem(element);
    return item;
}

bool TQXMFileDBManager::RemoveFile(std::uint32_t id)
{
    const std::int32_t index = FFiles.GetIndexByID(id);
    if (index < 0)
        return false;
    FFiles.Delete(static_cast<std::uint32_t>(index));
    return true;
}

void TQXMFileDBManager::UpdateReferences()
{
    if (FItemRegister)
        FItemRegister->NotifyChange(&FProvider);
}

void RegisterFileDBManagerClass()
{
    TQXMClassBroker::GetInstance().RegisterClass(&ClassID_TQXMFileDBManager,
                                                 &TQXMFileDBManager::Create,
                                                 "Filedb::TQXMFileDBManager", nullptr);
}

void UnregisterFileDBManagerClass()
{
    if (TQXMClassBroker::InstanceExists())
        (void)TQXMClassBroker::GetInstance().UnregisterClass(&ClassID_TQXMFileDBManager);
}

}  // namespace Filedb

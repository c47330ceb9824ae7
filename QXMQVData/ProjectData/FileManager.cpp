#include <HWDB/XMLParser/Parts/HWFixedProperty.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Io/FileStream.h>
#include <Platform/Io/FileSystem.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <Platform/Text/UString.h>
#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Filters/BlockStream.h>
#include <QXMData/Filters/Walks/AnalyseFilter.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/FileManager.h>
#include <QXMQVData/ProjectData/FileRessourceInfo.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::uint32_t PNGFileType = 1;
constexpr std::int64_t HeaderBytes = 16;
// The "IHDR" tag is looked for below this position.
constexpr std::int64_t TagSearchLimit = 256;
constexpr std::int64_t TagBytes = 4;
constexpr std::int64_t ImageHeaderBytes = 16;
// The store's size limit as a percentage factor.
constexpr double UsagePercentPerByte = 100.0 / static_cast<double>(TQVFileManager::MaxContentBytes);
constexpr char16_t RessourceInfoName[] = u"RessourceInfo";
constexpr char16_t RessourceInfoFormat[] = u"%d of max. %d Files, Ressource memory usage: %3.1f%%";
constexpr char16_t WritingContainerText[] = u"Writing Container %p (%s) to stream";
constexpr std::uint32_t WritingContainerFlags =
    Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelDebug;

const ttyp& TextType()
{
    static ttyp_u type(
        &ClassID_TBVarString2,
        TQXMVarParam(TQXMPropertyData(u""),
                     TQXMPropertyData(static_cast<unsigned int>(TBVarString2::DefaultMaxLength))));
    return type;
}

std::uint32_t NowSeconds()
{
    return static_cast<std::uint32_t>(Platform::WallClockUs() / 1'000'000);
}

std::uint32_t BigEndian32(const std::uint8_t* bytes)
{
    return (static_cast<std::uint32_t>(bytes[0]) << 24)
           | (static_cast<std::uint32_t>(bytes[1]) << 16)
           | (static_cast<std::uint32_t>(bytes[2]) << 8) | static_cast<std::uint32_t>(bytes[3]);
}

// The restoring of a stream position on every way out.
class TPositionKeeper
{
public:
    explicit TPositionKeeper(Platform::TStream& stream)
        : FStream(stream)
        , FPosition(stream.GetPosition())
    {}
    ~TPositionKeeper() { FStream.SetPosition(FPosition); }
    TPositionKeeper(const TPositionKeeper&) = delete;
    TPositionKeeper& operator=(const TPositionKeeper&) = delete;

private:
    Platform::TStream& FStream;
    std::int64_t FPosition;
};

// The file types the register lists, by id: the register's own order is that of addresses,
// which differs between runs.
std::vector<std::pair<std::uint32_t, IQXMPropertyManager*>> ListFileTypes(IQVProject* project)
{
    std::vector<std::pair<std::uint32_t, IQXMPropertyManager*>> types;
    IItemRegister* itemRegister = project ? project->AsIR() : nullptr;
    const TObjectIDSchema* schema = GetIDScheme(FileTypeSchemeNumber);
    if (!itemRegister || !schema)
        return types;
    TObjectsList list;
    (void)itemRegister->ListProviders(schema, &list);
    for (const TListObject& entry : list) {
        auto* provider = dynamic_cast<IItemIDProvider*>(entry.GetObject<IQXMClass>());
        IBlockObject* owner = provider ? provider->GetOwner() : nullptr;
        if (auto* properties = dynamic_cast<IQXMPropertyManager*>(owner))
            types.emplace_back(static_cast<std::uint32_t>(entry.GetID()), properties);
    }
    std::stable_sort(types.begin(), types.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return types;
}

std::uint32_t UIntProperty(IQXMPropertyManager& properties, const char16_t* name, bool& present)
{
    TQXMPropertyData value;
    present = properties.GetPropertyValue(name, value);
    return present ? value.AsUInt() : 0;
}

}  // namespace

const char16_t* FileResultText(std::int32_t code)
{
    switch (code) {
    case rfsNone:
        return u"STR_RFS_NONE";
    case rfsOK:
        return u"STR_RFS_OK";
    case rfsUnsupportedFile:
        return u"STR_RFS_UNSUPPORTED_FILE";
    case rfsCannotAnalyze:
        return u"STR_RFS_CANNOT_ANALYZE";
    case rfsFileTooBig:
        return u"STR_RFS_FILE_TOO_BIG";
    case rfsExceedsContainerMaxSize:
        return u"STR_RFS_EXCEEDS_CONTAINER_MAXSIZE";
    case rfsExceedsContainerMaxItems:
        return u"STR_RFS_EXCEEDS_CONTAINER_MAXITEMS";
    case rfsExceedsMaxImageDimensionsPNG:
        return u"STR_RFS_EXCEEDS_MAX_IMAGE_DIMENSIONS_PNG";
    case rfsInvalidEncoding:
        return u"STR_RFS_INVALID_ENCODING";
    default:
        return u"(unknown)";
    }
}

TQVFileManager::TQVFileManager(IBlockObject* parent, std::uint32_t id)
    : TQVXMLObject(parent, id, false, 0, u"TQVFileManager")
    , FFileDB(this,
              FileDBID,
              GetProject() ? GetProject()->AsIR() : nullptr,
              &ClassID_TQVFileRessourceInfo,
              &ClassID_TQVFileRessourceInfo)
    , FContainer(this, ContainerID)
    , FRessourcePath(this)
    , FRessourceInfo(this)
{
    SetClassID(&ClassID_TQVFileManager, TQXMVarParam());
    Hwinfo_ns::AddFixedProperty(*this, u"RessourcePath", TextType(), tstor(&FRessourcePath));
    Hwinfo_ns::AddFixedProperty(*this, RessourceInfoName, TextType(), tstor(&FRessourceInfo));
    Hwinfo_ns::AddFixedProperty(*this, u"WithContent", ttypUInt8(), tstor(&FWithContent, 0, 8));
    Hwinfo_ns::AddFixedProperty(*this, u"OverwriteExisting", ttypUInt8(), tstor(tskProperty));
    Hwinfo_ns::AddFixedProperty(*this, u"ContainerVersion", ttypUInt32(),
                                tstor(&FContainerVersion, 0, 32));
}

TQVFileManager::~TQVFileManager() = default;

std::unique_ptr<IQXMClass> TQVFileManager::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TQVFileManager>(parent, 0);
}

void TQVFileManager::DoIOObject(TBlockFilter*& filter)
{
    TQVXMLObject::DoIOObject(filter);
    {
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        (void)filter->DoIO(u"RessourcePath", static_cast<IBlockValue&>(FRessourcePath), nullptr);
        (void)filter->DoIO(u"ContainerVersion", FContainerVersion);
    }
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    IBlockObject* database = &FFileDB;
    (void)filter->DoIONamedBO(u"FileDB", database, FileDBID);
    IBlockObject* container = &FContainer;
    (void)filter->DoIONamedBO(u"FContainer", container, ContainerID);
}

IQXMProperty* TQVFileManager::FindProperty(Platform::UStringView name, bool searchParents)
{
    if (Platform::UpperCase(name) == Platform::UpperCase(RessourceInfoName))
        (void)FRessourceInfo.SetText(GetRessourceInfo());
    return TQVXMLObject::FindProperty(name, searchParents);
}

Platform::UString TQVFileManager::GetRessourceInfo()
{
    const auto usage =
        static_cast<float>(static_cast<double>(GetContentSize()) * UsagePercentPerByte);
    return Platform::Format(RessourceInfoFormat,
                            static_cast<std::int32_t>(FFileDB.GetFiles().Size()),
                            static_cast<std::int32_t>(MaxFiles), usage);
}

std::uint64_t TQVFileManager::GetContentSize()
{
    TAnalyseFilter filter(ioWrite);
    (void)filter.Write(u"FILEDBContent", &FContainer);
    TResultAnaFilter analysis;
    filter.GetAnalysis(analysis);
    return EstimateStreamSize(analysis);
}

void TQVFileManager::DropItem(std::uint32_t id)
{
    if (TQVFileSet* set = FContainer.GetFileSet(0))
        (void)set->RemoveContent(id);
    (void)FFileDB.RemoveFile(id);
}

bool TQVFileManager::AddFile(const Platform::UString& path, TQVFileRessourceInfo*& item)
{
    item = nullptr;
    auto* created = dynamic_cast<TQVFileRessourceInfo*>(FFileDB.AddFile(path));
    if (!created)
        return false;
    const std::uint32_t id = created->GetID();
    bool loaded = false;
    try {
        (void)created->SetLabel(Platform::ExtractFileName(path));
        loaded = created->ImportFile(path);
    } catch (...) {
        DropItem(id);
        throw;
    }
    if (!loaded) {
        DropItem(id);
        return false;
    }
    item = created;
    TouchContainerVersion();
    return true;
}

bool TQVFileManager::AddFileFromStream(Platform::TStream& stream,
                                       Platform::UStringView label,
                                       TQVFileRessourceInfo*& item)
{
    item = nullptr;
    auto* created = dynamic_cast<TQVFileRessourceInfo*>(FFileDB.AddFile(label));
    if (!created)
        return false;
    const std::uint32_t id = created->GetID();
    (void)created->SetLabel(label);
    if (!created->ImportStream(stream)) {
        DropItem(id);
        return false;
    }
    item = created;
    TouchContainerVersion();
    return true;
}

bool TQVFileManager::DeleteFile(std::uint32_t id)
{
    if (!FFileDB.GetFiles().GetByID(id))
        return false;
    DropItem(id);
    TouchContainerVersion();
    return true;
}

void TQVFileManager::TouchContainerVersion()
{
    FContainerVersion = NowSeconds();
}

std::uint32_t TQVFileManager::ListFileSets(TObjectsList* list) const
{
    return FContainer.ListFileSets(list);
}

TQVFileSet* TQVFileManager::GetFileSet(std::uint32_t index)
{
    return FContainer.GetFileSet(index);
}

std::uint32_t TQVFileManager::GetFileType(Platform::TStream& stream)
{
    std::array<std::uint8_t, HeaderBytes> head{};
    {
        const TPositionKeeper keeper(stream);
        stream.SetPosition(0);
        stream.ReadBuffer(head.data(), HeaderBytes);
    }
    Platform::UString hex;
    for (const std::uint8_t byte : head)
        hex += Platform::Format(u"%02X", byte);
    for (const auto& [id, properties] : ListFileTypes(GetProject())) {
        const Platform::UString header =
            Platform::UpperCase(properties->GetPropertyText(u"FileHeaderID", nullptr, u""));
        if (hex.compare(0, header.size(), header) == 0)
            return id;
    }
    const TObjectIDSchema* schema = GetIDScheme(FileTypeSchemeNumber);
    return schema ? schema->DefaultID : 0;
}

std::uint32_t TQVFileManager::GetFileTypeOfFile(const Platform::UString& path)
{
    Platform::TFileStream file(path, Platform::fmOpenRead);
    return GetFileType(file);
}

Platform::UString TQVFileManager::GetFileExtension(std::uint32_t fileType)
{
    IQXMPropertyManager* type = FindFileType(fileType);
    return type ? type->GetPropertyText(u"FileExtenstion", nullptr, u"") : Platform::UString();
}

IQXMPropertyManager* TQVFileManager::FindFileType(std::uint32_t fileType)
{
    for (const auto& [id, properties] : ListFileTypes(GetProject())) {
        if (id == fileType)
            return properties;
    }
    return nullptr;
}

std::int32_t TQVFileManager::AnalyzeFile(const Platform::UString& path)
{
    Platform::TFileStream file(path, Platform::fmOpenRead);
    return AnalyzeImage(file, GetFileType(file));
}

std::int32_t TQVFileManager::AnalyzeImage(Platform::TStream& stream, std::uint32_t fileType)
{
    IQXMPropertyManager* type = fileType == PNGFileType ? FindFileType(fileType) : nullptr;
    if (!type)
        return rfsUnsupportedFile;
    const TPositionKeeper keeper(stream);
    const std::int64_t size = stream.GetSize();
    std::int64_t tag = -1;
    for (std::int64_t p = 0; p < TagSearchLimit && p < size - TagBytes; ++p) {
        std::array<std::uint8_t, TagBytes> bytes{};
        stream.SetPosition(p);
        if (stream.Read(bytes.data(), TagBytes) != TagBytes)
            break;
        if (bytes == std::array<std::uint8_t, TagBytes>{'I', 'H', 'D', 'R'}) {
            tag = p;
            break;
        }
    }
    if (tag < 0)
        return rfsCannotAnalyze;
    std::array<std::uint8_t, ImageHeaderBytes> header{};
    stream.SetPosition(tag + TagBytes);
    // A header cut short cannot be judged.
    if (stream.Read(header.data(), ImageHeaderBytes) != ImageHeaderBytes)
        return rfsCannotAnalyze;
    const std::uint32_t width = BigEndian32(&header[0]);
    const std::uint32_t height = BigEndian32(&header[4]);
    const std::uint8_t compression = header[10];
    const std::uint8_t filter = header[11];
    const std::uint8_t interlace = header[12];
    std::int32_t result = rfsOK;
    bool widthKnown = false;
    bool heightKnown = false;
    const std::uint32_t maxWidth = UIntProperty(*type, u"ImageMaxWidth", widthKnown);
    const std::uint32_t maxHeight = UIntProperty(*type, u"ImageMaxHeight", heightKnown);
    if ((widthKnown && maxWidth < width) || (heightKnown && maxHeight < height))
        result = rfsExceedsMaxImageDimensionsPNG;
    if (compression != 0 || filter != 0 || (interlace != 0 && interlace != 1))
        result = rfsInvalidEncoding;
    return result;
}

bool TQVFileManager::WriteContainer(TQVFileRessourceContainer* container, Platform::TStream* stream)
{
    if (!stream)
        return false;
    TQVFileRessourceContainer* target = container ? container : &FContainer;
    Qxminfo_ns::LogMessage(WritingContainerFlags, WritingContainerText,
                           static_cast<const void*>(target), container ? u"given" : u"internal");
    return target->SaveToStream(*stream, FContainerVersion);
}

std::int32_t TQVFileManager::ReadContainer(TQVFileRessourceContainer& container,
                                           Platform::TStream* stream)
{
    if (!stream)
        return 0;
    return container.LoadFromStream(*stream) ? 1 : 0;
}

std::int32_t TQVFileManager::MergeFiles(IQVFileManager& other, IQVFileMergeCallback& callback)
{
    std::vector<std::pair<std::uint32_t, TQVFileRessourceInfo*>> own;
    TBaseObjectVector<Filedb::IQXMFileDBItem>& files = FFileDB.GetFiles();
    for (std::uint32_t i = 0; i < files.Size(); ++i) {
        if (auto* item = dynamic_cast<TQVFileRessourceInfo*>(files.GetByIndex(i)))
            own.emplace_back(item->GetHash(), item);
    }
    // The other's items as they are now: copies join this manager, which may be the other.
    std::vector<TQVFileRessourceInfo*> incoming;
    TBaseObjectVector<Filedb::IQXMFileDBItem>& theirs = other.GetFileDBManager()->GetFiles();
    for (std::uint32_t i = 0; i < theirs.Size(); ++i) {
        if (auto* item = dynamic_cast<TQVFileRessourceInfo*>(theirs.GetByIndex(i)))
            incoming.push_back(item);
    }
    for (TQVFileRessourceInfo* item : incoming) {
        std::int32_t decision = 3;
        TQVFileRessourceInfo* result = nullptr;
        if (!callback.AskItem(2, *item, decision))
            continue;
        if (decision == 3) {
            const auto equal = std::find_if(own.begin(), own.end(), [item](const auto& entry) {
                return entry.first == item->GetHash();
            });
            if (equal != own.end())
                result = equal->second;
            else
                decision = 2;
        }
        if (decision == 2 && callback.GetMode() == 1) {
            if (TBlockStream* content = item->GetStream()) {
                const Platform::UString label = item->GetLabelValue()->GetText();
                (void)AddFileFromStream(content->GetStream(), label, result);
            }
        }
        callback.ItemMerged(*item, decision, result);
    }
    return 1;
}

std::uint32_t TQVFileManager::CalcFileHash(const Platform::UString& path)
{
    if (!Platform::PathExists(path))
        return 0;
    Platform::TFileStream file(path, Platform::fmOpenRead);
    return StreamCrc32(file);
}

std::uint32_t TQVFileManager::CalcStreamHash(Platform::TStream& stream)
{
    return StreamCrc32(stream);
}

}  // namespace Qvd_ns

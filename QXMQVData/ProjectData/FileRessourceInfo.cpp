#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <Platform/Io/AtomicFile.h>
#include <Platform/Io/FileSystem.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Text/Crc32.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Filters/BlockStream.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Values/BaseString.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/FileContentAdapter.h>
#include <QXMQVData/ProjectData/FileManager.h>
#include <QXMQVData/ProjectData/FileRessourceContainer.h>
#include <QXMQVData/ProjectData/FileRessourceInfo.h>
#include <QXMQVData/ProjectData/FileRessourceStream.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Sync/AutoLock.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// Large enough that a read costs little next to the CRC of its bytes.
constexpr std::int64_t ChunkBytes = 1 << 20;
constexpr char16_t UndefinedDefine[] = u"ID_UNDEFINED";
constexpr char16_t NoPlainNameText[] = u"File item %u: label \"%s\" is no plain file name";
constexpr std::uint32_t FileItemWarnFlags =
    Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelWarning;

IItemIDProvider* ParentProviderOf(IBlockObject* parent)
{
    IBlockObject* database = parent ? parent->GetParent() : nullptr;
    auto* owner = dynamic_cast<Filedb::IQXMIDProviderOwner*>(database);
    return owner ? owner->GetIDProvider() : nullptr;
}

const ttyp& StreamType()
{
    static ttyp_u type(&ClassID_TBlockStream, TQXMVarParam());
    return type;
}

// Only a regular file within the file store's limit is read; a missing one is left to the
// platform, whose error reaches the caller.
bool RefusedFile(const Platform::UString& path)
{
    std::error_code error;
    const std::filesystem::path file(Platform::UStringToUtf8(path));
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (error || !std::filesystem::exists(status))
        return false;
    if (!std::filesystem::is_regular_file(status))
        return true;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    return error || size > TQVFileManager::MaxContentBytes;
}

}  // namespace

std::uint32_t StreamCrc32(Platform::TStream& stream)
{
    if (auto* memory = dynamic_cast<Platform::TMemoryStream*>(&stream)) {
        const std::span<const std::uint8_t> bytes = memory->Bytes();
        const auto size = static_cast<std::int64_t>(bytes.size());
        const std::int64_t position = std::clamp<std::int64_t>(memory->GetPosition(), 0, size);
        memory->SetPosition(size);
        return Platform::Crc32(bytes.subspan(static_cast<std::size_t>(position)));
    }
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(ChunkBytes));
    std::uint32_t crc = 0;
    for (;;) {
        const std::int64_t read = stream.Read(buffer.data(), ChunkBytes);
        if (read <= 0)
            return crc;
        crc = Platform::Crc32(std::span(buffer.data(), static_cast<std::size_t>(read)), crc);
    }
}

bool IsPlainFileName(Platform::UStringView name)
{
    if (name.empty() || name == u"." || name == u"..")
        return false;
    return name.find_first_of(Platform::UStringView(u"/\\\0", 3)) == Platform::UStringView::npos;
}

TQVFileRessourceInfo::TQVFileRessourceInfo(IBlockObject* parent)
    : TQVXMLObject(parent, 0, false, 0, GenericClassName)
{
    SetClassID(&ClassID_TQVFileRessourceInfo, TQXMVarParam());
    IQVProject* project = GetProject();
    FItemIDProvider = std::make_unique<TItemIDProvider>(
        this, ParentProviderOf(parent), project ? project->AsIR() : nullptr,
        GetIDScheme(SchemeNumber), dynamic_cast<IIDSpace*>(parent));
    FItemIDProvider->Activate();
    AddFixedProperties();
}

TQVFileRessourceInfo::~TQVFileRessourceInfo()
{
    FStreamAdapter.reset();
    FItemIDProvider.reset();
}

std::unique_ptr<IQXMClass> TQVFileRessourceInfo::Create(IBlockObject* parent,
                                                        TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TQVFileRessourceInfo>(parent);
}

void TQVFileRessourceInfo::AddFixedProperties()
{
    const auto self = reinterpret_cast<std::uintptr_t>(this);
    const TQXMVarParam none;
    const tacc readOnly(&TQVFileRessourceInfo::ReadStream, self, none, nullptr, 0, none);
    TQXMPropertyInfoTypesEx info(u"Stream", StreamType(), tstorProperty(), readOnly,
                                 tpresDefault());
    (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
}

bool TQVFileRessourceInfo::ReadStream(std::uintptr_t self,
                                      TQXMPropertyData& value,
                                      const TQXMVarParam& /*params*/)
{
    TBlockStream* stream = reinterpret_cast<TQVFileRessourceInfo*>(self)->GetContentStream();
    value = TQXMPropertyData(static_cast<IQXMClass*>(stream));
    return true;
}

TBBaseStringIntf* TQVFileRessourceInfo::GetLabelValue() const
{
    TQXMPropertyData value;
    if (const_cast<TQVFileRessourceInfo*>(this)->GetPropertyValue(u"Label", value))
        if (auto* label = dynamic_cast<TBBaseStringIntf*>(value.AsObject()))
            return label;
    return TQVXMLObject::GetLabelValue();
}

Platform::UString TQVFileRessourceInfo::GetLabelOrDefault() const
{
    const TBBaseStringIntf* label = GetLabelValue();
    const Platform::UString text = label ? label->GetText() : Platform::UString();
    return text.empty() ? GetDefaultLabel() : text;
}

Platform::UString TQVFileRessourceInfo::GetDefaultLabel() const
{
    return Platform::Format(u"(File %d)", static_cast<std::int32_t>(GetID()));
}

void TQVFileRessourceInfo::DoIOObject(TBlockFilter*& filter)
{
    TQVXMLObject::DoIOObject(filter);
}

void TQVFileRessourceInfo::BeforeIO(TBlockFilter& filter)
{
    TQVXMLObject::BeforeIO(filter);
    if (filter.GetIOState() != ioWrite)
        return;
    TQVFileManager* manager = GetFileManager();
    if (manager && manager->GetPropValue<unsigned char>(u"WithContent", false) != 0)
        (void)LoadContentFromDisk();
}

void TQVFileRessourceInfo::SetDefaults()
{
    FItemIDProvider->AllocateID();
}

void TQVFileRessourceInfo::Reset()
{
    if (TQVFileManager* manager = GetFileManager()) {
        if (TQVFileSet* set = manager->GetContainer().GetFileSet(0))
            (void)set->RemoveContent(GetID());
    }
    FStreamAdapter.reset();
    FItemIDProvider->Release();
    TQVXMLObject::Reset();
}

void TQVFileRessourceInfo::SelectFileTypeClass()
{
    Platform::UString name = GenericClassName;
    if (HasProperty(GetTypePropertyName(), false)) {
        IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
        const auto type = GetPropValue<unsigned int>(GetTypePropertyName(), false);
        const Platform::UString defined =
            database ? database->GetDefineText(FileTypeGroup, type) : Platform::UString();
        // A type the database does not define keeps the generic class.
        if (!defined.empty() && defined != UndefinedDefine)
            name = defined;
    }
    (void)SetClassName(name);
}

TQVFileManager* TQVFileRessourceInfo::GetFileManager() const
{
    // The item lives in the files vector of a file database, the child of a file manager.
    IBlockObject* files = GetParent();
    IBlockObject* database = files ? files->GetParent() : nullptr;
    return database ? dynamic_cast<TQVFileManager*>(database->GetParent()) : nullptr;
}

std::uint32_t TQVFileRessourceInfo::GetHash() const
{
    return const_cast<TQVFileRessourceInfo*>(this)->GetPropValue<unsigned int>(u"Hash", false);
}

TQVFileRessourceStream* TQVFileRessourceInfo::FindContent(bool create) const
{
    TQVFileManager* manager = GetFileManager();
    TQVFileSet* set = manager ? manager->GetContainer().GetFileSet(0) : nullptr;
    if (!set)
        return nullptr;
    return create ? set->FindOrAddContent(GetID()) : set->FindContent(GetID());
}

TBlockStream* TQVFileRessourceInfo::GetContentStream()
{
    TQVFileRessourceStream* content = FindContent(true);
    return content ? content->GetBlockStream() : nullptr;
}

bool TQVFileRessourceInfo::UpdateTypeAndHash()
{
    TQVFileManager* manager = GetFileManager();
    TQVFileRessourceStream* content = FindContent(false);
    if (!manager || !content)
        return false;
    Platform::TMemoryStream& bytes = content->GetBlockStream()->GetStream();
    std::uint32_t type = 0;
    try {
        type = manager->GetFileType(bytes);
    } catch (const Platform::EStreamError&) {
        // Fewer bytes than a header holds: no type can match them.
        const TObjectIDSchema* schema = GetIDScheme(FileTypeSchemeNumber);
        type = schema ? schema->DefaultID : 0;
    }
    const std::uint32_t hash = Platform::Crc32(bytes.Bytes());
    const Platform::UString label = GetLabelValue() ? GetLabelValue()->GetText() : u"";
    const bool typeChanged = GetPropValue<unsigned int>(GetTypePropertyName(), false) != type;
    if (typeChanged) {
        (void)SetPropValue(GetTypePropertyName(), static_cast<unsigned int>(type));
        // The type's class builds the values afresh: the label stays the item's.
        if (TBBaseStringIntf* value = GetLabelValue(); value && value->GetText() != label)
            (void)value->SetText(label);
    }
    const bool hashChanged = GetHash() != hash;
    if (hashChanged)
        (void)SetPropValue(u"Hash", static_cast<unsigned int>(hash));
    return typeChanged || hashChanged;
}

bool TQVFileRessourceInfo::SetContentFromFile(const Platform::UString& path)
{
    TQVFileManager* manager = GetFileManager();
    if (!manager || RefusedFile(path))
        return false;
    const bool existed = FindContent(false) != nullptr;
    TQVFileRessourceStream* content = FindContent(true);
    if (!content)
        return false;
    try {
        (void)content->LoadFromFile(path);
    } catch (...) {
        if (!existed)
            (void)manager->GetContainer().GetFileSet(0)->RemoveContent(GetID());
        throw;
    }
    if (!UpdateTypeAndHash())
        return false;
    manager->TouchContainerVersion();
    return true;
}

bool TQVFileRessourceInfo::SetContentFromStream(Platform::TStream& stream)
{
    TQVFileManager* manager = GetFileManager();
    if (!manager)
        return false;
    const bool existed = FindContent(false) != nullptr;
    TQVFileRessourceStream* content = FindContent(true);
    if (!content)
        return false;
    if (!content->LoadFromStream(stream)) {
        if (!existed)
            (void)manager->GetContainer().GetFileSet(0)->RemoveContent(GetID());
        return false;
    }
    if (UpdateTypeAndHash())
        manager->TouchContainerVersion();
    return true;
}

bool TQVFileRessourceInfo::ImportFile(const Platform::UString& path)
{
    return SetContentFromFile(path);
}

bool TQVFileRessourceInfo::ImportStream(Platform::TStream& stream)
{
    return SetContentFromStream(stream);
}

Platform::UString TQVFileRessourceInfo::GetFilePath()
{
    TQVFileManager* manager = GetFileManager();
    const TBBaseStringIntf* labelValue = GetLabelValue();
    const Platform::UString label = labelValue ? labelValue->GetText() : Platform::UString();
    if (!manager || !IsPlainFileName(label))
        return {};
    Platform::UString folder = manager->GetPropertyText(u"RessourcePath", nullptr, u"");
    // An empty folder would put the file at the top of the file system.
    if (folder.empty())
        return {};
    if (folder.back() != u'/')
        folder += u'/';
    const auto type = GetPropValue<unsigned int>(GetTypePropertyName(), false);
    return folder + label + manager->GetFileExtension(type);
}

TQVFileRessourceStream* TQVFileRessourceInfo::DiskCopy(Platform::UString& path)
{
    path = GetFilePath();
    if (!path.empty())
        return FindContent(false);
    if (GetFileManager())
        Qxminfo_ns::LogMessage(FileItemWarnFlags, NoPlainNameText, GetID(),
                               GetLabelValue() ? GetLabelValue()->GetText() : u"");
    return nullptr;
}

bool TQVFileRessourceInfo::LoadContentFromDisk()
{
    Platform::UString path;
    TQVFileRessourceStream* content = DiskCopy(path);
    if (!content || !Platform::PathExists(path) || RefusedFile(path))
        return false;
    try {
        (void)content->LoadFromFile(path);
    } catch (const Platform::EStreamError&) {
        return false;
    }
    return true;
}

bool TQVFileRessourceInfo::ExportContentToDisk(bool check)
{
    Platform::UString path;
    TQVFileRessourceStream* content = DiskCopy(path);
    if (!content)
        return false;
    const std::uint32_t stored = GetHash();
    try {
        const bool exists = Platform::PathExists(path);
        if (exists && !check)
            return stored == 0;
        if (exists && TQVFileManager::CalcFileHash(path) == stored)
            return true;
        Platform::WriteFileAtomic(path, content->GetBlockStream()->GetStream().Bytes());
    } catch (const Platform::EStreamError&) {
        return false;
    }
    content->ClearBytes();
    return true;
}

std::shared_ptr<Platform::TStream> TQVFileRessourceInfo::GetStreamAdapter()
{
    const Qxmutil_ns::TBAutoLock lock(LockOf(this), true, QXM_LOCATION);
    TQVFileRessourceStream* content = FindContent(true);
    if (!content)
        return nullptr;
    // The content detaches the adapter when its bytes go or change; then a new one is made.
    if (!FStreamAdapter || !FStreamAdapter->IsAttached())
        FStreamAdapter = content->GetAdapter();
    return FStreamAdapter;
}

}  // namespace Qvd_ns

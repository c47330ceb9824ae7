#include <HWDB/XMLParser/Parts/HWFixedProperty.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Text/Crc32.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Filters/BlockStream.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/ProjectData/FileManager.h>
#include <QXMQVData/ProjectData/FileRessourceContainer.h>
#include <QXMQVData/ProjectData/FileRessourceInfo.h>

#include <algorithm>
#include <vector>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// Large enough that a read costs little next to the CRC of its bytes.
constexpr std::int64_t ChunkBytes = 1 << 20;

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

TQVFileRessourceInfo::TQVFileRessourceInfo(IBlockObject* parent)
    : TQVObject(parent, 0, false, 0)
{
    SetClassID(&ClassID_TQVFileRessourceInfo, TQXMVarParam());
    Hwinfo_ns::AddFixedProperty(*this, u"Hash", ttypUInt32(), tstor(&FHash, 0, 32));
}

TQVFileRessourceInfo::~TQVFileRessourceInfo() = default;

std::unique_ptr<IQXMClass> TQVFileRessourceInfo::Create(IBlockObject* parent,
                                                        TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TQVFileRessourceInfo>(parent);
}

void TQVFileRessourceInfo::DoIOObject(TBlockFilter*& filter)
{
    const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
    if (auto* label = dynamic_cast<IBlockValue*>(GetLabelValue()))
        (void)filter->DoIO(u"Label", *label, nullptr);
    (void)filter->DoIO(u"Hash", FHash);
}

TQVFileManager* TQVFileRessourceInfo::GetFileManager() const
{
    // The item lives in the files vector of a file database, the child of a file manager.
    IBlockObject* files = GetParent();
    IBlockObject* database = files ? files->GetParent() : nullptr;
    return database ? dynamic_cast<TQVFileManager*>(database->GetParent()) : nullptr;
}

TBlockStream* TQVFileRessourceInfo::GetStream()
{
    TQVFileManager* manager = GetFileManager();
    TQVFileSet* set = manager ? manager->GetContainer().GetFileSet(0) : nullptr;
    return set ? set->FindContent(GetID()) : nullptr;
}

bool TQVFileRessourceInfo::TakeContent(Platform::TMemoryStream& content)
{
    TQVFileManager* manager = GetFileManager();
    TQVFileSet* set = manager ? manager->GetContainer().GetFileSet(0) : nullptr;
    TBlockStream* stream = set ? set->FindOrAddContent(GetID()) : nullptr;
    if (!stream)
        return false;
    stream->GetStream().Swap(content);
    stream->GetStream().SetPosition(0);
    FHash = Platform::Crc32(stream->GetStream().Bytes());
    return true;
}

bool TQVFileRessourceInfo::LoadFromFile(const Platform::UString& path)
{
    // Read whole before anything changes, so a file that fails halfway leaves the old content.
    Platform::TMemoryStream loaded;
    loaded.LoadFromFile(path);
    return TakeContent(loaded);
}

bool TQVFileRessourceInfo::LoadFromStream(Platform::TStream& stream)
{
    Platform::TMemoryStream loaded;
    try {
        loaded.LoadFromStream(stream);
    } catch (const Platform::EStreamError&) {
        return false;
    }
    return TakeContent(loaded);
}

}  // namespace Qvd_ns

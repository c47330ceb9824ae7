#include <Platform/Io/MemoryStream.h>
#include <Platform/Text/Crc32.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/Binary/BinaryFilter32.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/Filters/BlockStream.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/ProjectData/FileRessourceContainer.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::uint32_t ContentID = 2;
constexpr std::uint32_t FileSetsID = 2;

const TBlockFilterVersion& ContainerVersion()
{
    static const TBlockFilterVersion version = [] {
        TBlockFilterVersion record;
        record.Values[bfvDataVersion] = 0x01000000;
        record.Values[bfvLowestSoftwareVersion] = 0x01000000;
        record.Values[bfvLowestFirmwareVersion] = 0x08000000;
        record.Values[bfvLowestFileVersion] = 0x01000000;
        return record;
    }();
    return version;
}

// The container's stream carries the time its caller gives as its write time.
class TContainerFilter : public TBinaryFilter32
{
public:
    TContainerFilter(Platform::TStream& stream, std::uint32_t writeTime)
        : TBinaryFilter32(&stream, TQVFileRessourceContainer::StreamFlags, &ContainerVersion())
    {
        (void)GetWriteTime().SetValue(writeTime);
    }
};

}  // namespace

TQVFileSet::TQVFileSet(IBlockObject* parent)
    : TQVObject(parent, 0, false, 0)
    , FContent(&ClassID_TQVFileRessourceStream, this, ContentID, u"Fileset", 0)
{
    SetClassID(&ClassID_TQVFileSet, TQXMVarParam());
}

TQVFileSet::~TQVFileSet() = default;

std::unique_ptr<IQXMClass> TQVFileSet::Create(IBlockObject* parent, TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TQVFileSet>(parent);
}

void TQVFileSet::DoIOObject(TBlockFilter*& filter)
{
    {
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
    }
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    IBlockObject* content = &FContent;
    (void)filter->DoIONamedBO(u"&Content", content, ContentID);
}

TQVFileRessourceContainer::TQVFileRessourceContainer(IBlockObject* parent, std::uint32_t id)
    : TQVObject(parent, id, false, 0)
    , FFileSets(&ClassID_TQVFileSet, this, FileSetsID, u"RessourceFileStream", 0)
{
    FFileSets.Resize(1);
}

TQVFileRessourceContainer::~TQVFileRessourceContainer() = default;

TQVFileRessourceStream* TQVFileSet::FindContent(std::uint32_t itemID) const
{
    return dynamic_cast<TQVFileRessourceStream*>(FContent.GetByID(itemID));
}

TQVFileRessourceStream* TQVFileSet::FindOrAddContent(std::uint32_t itemID)
{
    if (TQVFileRessourceStream* found = FindContent(itemID))
        return found;
    IBlockObject* created = FContent.Insert(END);
    if (!created)
        return nullptr;
    (void)created->SetID(itemID, sidQuiet);
    return dynamic_cast<TQVFileRessourceStream*>(created);
}

IQVFileRessourceStream* TQVFileSet::FindContentByHash(std::uint32_t hash)
{
    for (std::uint32_t i = 0; i < FContent.Size(); ++i) {
        auto* content = dynamic_cast<IQVFileRessourceStream*>(FContent.GetByIndex(i));
        if (content && content->GetHash() == hash)
            return content;
    }
    return nullptr;
}

bool TQVFileSet::RemoveContent(std::uint32_t itemID)
{
    const std::int32_t index = FContent.GetIndexByID(itemID);
    if (index < 0)
        return false;
    FContent.Delete(static_cast<std::uint32_t>(index));
    return true;
}

void TQVFileRessourceContainer::BeforeIO(TBlockFilter& filter)
{
    TQVObject::BeforeIO(filter);
    if (filter.GetIOState() == ioWrite)
        FContainerID = ComputeContainerID();
}

void TQVFileRessourceContainer::DoIOObject(TBlockFilter*& filter)
{
    {
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        (void)filter->DoIO(u"ContainerID", FContainerID);
    }
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    IBlockObject* sets = &FFileSets;
    (void)filter->DoIONamedBO(u"&FileSets", sets, FileSetsID);
}

void TQVFileRessourceContainer::AfterUpgradeData(TBlockFilter& /*filter*/)
{
    FFileSets.Resize(1);
}

bool TQVFileRessourceContainer::SaveToStream(Platform::TStream& stream, std::uint32_t writeTime)
{
    TContainerFilter filter(stream, writeTime);
    return filter.Write(StreamKind, this) == frOk;
}

bool TQVFileRessourceContainer::LoadFromStream(Platform::TStream& stream)
{
    // The stream is outside input: it is read into a scratch container first, so that one
    // the filter refuses halfway leaves this container whole.
    Platform::TMemoryStream bytes;
    const std::int64_t rest = stream.GetSize() - stream.GetPosition();
    if (rest > 0)
        (void)bytes.CopyFrom(stream, rest);
    {
        TQVFileRessourceContainer scratch(nullptr, GetID());
        bytes.SetPosition(0);
        TContainerFilter check(bytes, 0);
        FLastLoadResult = ResultCode(check.Read(StreamKind, &scratch));
        if (FLastLoadResult != ResultCode(frOk))
            return false;
    }
    bytes.SetPosition(0);
    TContainerFilter filter(bytes, 0);
    FLastLoadResult = ResultCode(filter.Read(StreamKind, this));
    return FLastLoadResult == ResultCode(frOk);
}

IQVFileSet* TQVFileRessourceContainer::AddFileSet(IQVFileSet* set)
{
    IBlockObject* element = nullptr;
    if (!set)
        element = FFileSets.Insert(END);
    else if (IQVObject* object = set->AsQVO(); object && object->AsBO())
        element = FFileSets.InsertElem(END, object->AsBO(), true);
    return dynamic_cast<IQVFileSet*>(element);
}

std::uint32_t TQVFileRessourceContainer::ComputeContainerID() const
{
    const TQVFileSet* first = GetFileSet(0);
    if (!first)
        return 0;
    Platform::UString text;
    const TQVFileContents& contents = first->GetContents();
    for (std::uint32_t i = 0; i < contents.Size(); ++i) {
        if (const IBlockObject* content = contents.GetByIndex(i))
            text += Platform::Format(u"%u", content->GetID());
    }
    return text.empty() ? 0 : Platform::Crc32Utf16Le(text);
}

std::uint32_t TQVFileRessourceContainer::ListFileSets(TObjectsList* list) const
{
    if (list) {
        for (std::uint32_t i = 0; i < FFileSets.Size(); ++i)
            list->Add(TListObject(dynamic_cast<IQXMClass*>(FFileSets.GetByIndex(i)),
                                  static_cast<std::int32_t>(i), u"", 0));
    }
    return FFileSets.Size();
}

TQVFileSet* TQVFileRessourceContainer::GetFileSet(std::uint32_t index)
{
    return index < FFileSets.Size() ? dynamic_cast<TQVFileSet*>(FFileSets.GetByIndex(index))
                                    : nullptr;
}

const TQVFileSet* TQVFileRessourceContainer::GetFileSet(std::uint32_t index) const
{
    return index < FFileSets.Size() ? dynamic_cast<const TQVFileSet*>(FFileSets.GetByIndex(index))
                                    : nullptr;
}

}  // namespace Qvd_ns

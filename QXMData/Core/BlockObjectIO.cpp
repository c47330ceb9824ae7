// The block object's side of the filter walk, and the operations built on whole binary
// images: copies, comparisons, dumps, streams and byte-array variants.

#include "BlockObjectIO.h"

#include <Platform/Base/Variant.h>
#include <Platform/Io/FileStream.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Text/Format.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Filters/BlockMsg.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Progress/ProgressMonitor.h>
#include <QXMUtil/Sync/AutoLock.h>

#include <cstring>

namespace Bo_ns {

namespace {

constexpr std::uint16_t FlagsNoHeader = bffNoHeader;
constexpr std::uint16_t FlagsStreamImage = bffNoHeader | 0x08;
constexpr std::uint16_t FlagsCopy = 0x4000;
// The 8-bit image would turn every character outside code page 1252 into "?".
constexpr std::uint16_t FlagsBackup = bffNoHeader | bffWideStrings;

// The flag word of a stream image of the given filter type.
std::uint16_t StreamFlags(TFilterType type, bool continued)
{
    std::uint16_t flags = FlagsStreamImage;
    if (continued)
        flags |= bffContinue;
    if (type == TFilterType::ftBinary32)
        flags |= bffWideStrings;
    return flags;
}

void LogFailure(TBlockFilter& filter)
{
    Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError,
                           u"Error: %s", GetWorstBlockMsg(filter.GetMessages())->GetText());
}

// The top block of an object's backup image, the object's own block inside it. A filter
// finishes a successful read with the after-loading step of its top object; this one does
// nothing, so a restored object, finished when it was first read, is not upgraded again.
class TBackupHolder final : public TBlockObject
{
public:
    explicit TBackupHolder(IBlockObject* object)
        : TBlockObject(nullptr, 0, false, booUnlisted)
        , FObject(object)
    {}

    void DoIOObject(TBlockFilter*& filter) override
    {
        (void)filter->DoIONamedBO(u"BO", FObject, 0);
    }
    void DoAfterLoading(TBlockFilter* /*filter*/) override {}

private:
    IBlockObject* FObject;
};

// Keeps the object's image to restore it from; a failure is logged. The image holds what a
// read with the extra flags can change: a read of the values alone (bffValuesOnly) leaves
// the sub-objects as they are, and writing them all would cost as much as the whole tree.
bool WriteBackup(IBlockObject* object,
                 Platform::TMemoryStream& image,
                 std::uint16_t flags,
                 const TBlockFilterVersion* version)
{
    auto filter = CreateBlockFilter(TFilterType::ftBinary32, image, flags, version);
    if (!filter)
        return false;
    TBackupHolder holder(object);
    if (IsFilterSuccess(filter->Write(u"BO", &holder)))
        return true;
    LogFailure(*filter);
    return false;
}

void RestoreBackup(IBlockObject* object,
                   Platform::TMemoryStream& image,
                   std::uint16_t flags,
                   const TBlockFilterVersion* version)
{
    image.SetPosition(0);
    auto filter = CreateBlockFilter(TFilterType::ftBinary32, image, flags, version);
    TBackupHolder holder(object);
    if (filter && !IsFilterSuccess(filter->Read(u"BO", &holder)))
        LogFailure(*filter);
}

}  // namespace

std::uint16_t ImageFlags(bool wide)
{
    return wide ? static_cast<std::uint16_t>(FlagsNoHeader | bffWideStrings) : FlagsNoHeader;
}

bool WriteBlockImage(IBlockObject* object,
                     Platform::TMemoryStream& image,
                     const TBlockFilterVersion* version,
                     bool wide)
{
    if (!object)
        return false;
    auto filter = CreateBlockFilter(TFilterType::ftBinary32, image, ImageFlags(wide), version);
    return filter && IsFilterSuccess(filter->Write(u"BO", object));
}

bool ReadBlockImage(IBlockObject* object,
                    Platform::TMemoryStream& image,
                    const TBlockFilterVersion* version,
                    bool wide)
{
    if (!object)
        return false;
    Platform::TMemoryStream backup;
    if (!WriteBackup(object, backup, FlagsBackup, version))
        return false;
    image.SetPosition(0);
    auto filter = CreateBlockFilter(TFilterType::ftBinary32, image, ImageFlags(wide), version);
    if (!filter)
        return false;
    if (IsFilterSuccess(filter->Read(u"BO", object)))
        return true;
    LogFailure(*filter);
    filter.reset();
    RestoreBackup(object, backup, FlagsBackup, version);
    return false;
}

void TBlockObject::BeginIO(TBlockFilter*& filter,
                           const char16_t* elemName,
                           std::uint32_t blockID,
                           std::uint32_t blockOption,
                           std::int32_t /*fixedSize*/,
                           bool big)
{
    FFilter = filter;
    std::uint32_t id = blockID;
    std::uint32_t option = blockOption;
    FFilter->BeginBlock(filter, elemName, id, option, false, -1, big);
}

void TBlockObject::EndIO(TBlockFilter*& filter)
{
    if (!FFilter)
        return;
    FFilter->EndBlock(filter, FBlockOption);
    filter = FFilter;
    const int state = FFilter->GetIOState();
    if (state != ioWrite && state != ioResetChildren)
        FFilter->ReportProgress();
    FFilter = nullptr;
}

void TBlockObject::DoAfterLoading(TBlockFilter* filter)
{
    if (filter)
        UpgradeData(*filter);
    if (filter && filter->GetShowProgress() && Qxminfo_ns::OPMIsActive()) {
        const Platform::UString name = FUniqueName.empty() ? GetClassName() : FUniqueName;
        Qxminfo_ns::OPMStepWithText(Platform::Format(u"Loaded object(%s/%u)", name, GetID()), 1);
    }
    ForEachChild([filter](IBlockObject* child) {
        child->DoAfterLoading(filter);
        return true;
    });
}

void TBlockObject::CopyFrom(IBlockObject* source, const TBlockFilterVersion* version)
{
    CopyBlockObject(this, source, version);
}

bool TBlockObject::IsEqual(IBlockObject* other, const TBlockFilterVersion* version)
{
    // Equal checksums do not make equal objects: the images themselves are compared.
    Platform::TMemoryStream otherImage;
    Platform::TMemoryStream ownImage;
    if (!WriteBlockImage(other, otherImage, version, false)
        || !WriteBlockImage(this, ownImage, version, false))
        return false;
    const auto a = otherImage.Bytes();
    const auto b = ownImage.Bytes();
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0;
}

Platform::UString TBlockObject::DumpToText(const TBlockFilterVersion* version)
{
    Platform::TMemoryStream stream;
    auto filter = CreateBlockFilter(TFilterType::ftXML, stream, 0x09, version);
    if (!filter)
        return {};
    // Half a dump would pass for the whole object.
    if (!IsFilterSuccess(filter->Write(u"DebugObject", this))) {
        LogFailure(*filter);
        return {};
    }
    const std::uint8_t zeros[2] = {0, 0};
    stream.SetPosition(stream.GetSize());
    stream.WriteBuffer(zeros, 2);
    // The XML text is UTF-16LE after its two-byte mark; the appended zeros end it.
    const auto bytes = stream.Bytes();
    Platform::UString text;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
        text.push_back(static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8));
    return text;
}

void TBlockObject::DumpToFile(Platform::UStringView fileName, const TBlockFilterVersion* version)
{
    Platform::TFileStream stream{Platform::UString(fileName), Platform::fmCreate};
    auto filter = CreateBlockFilter(TFilterType::ftXML, stream, 0, version);
    if (filter && !IsFilterSuccess(filter->Write(u"DebugObject", this)))
        LogFailure(*filter);
}

TFilterResult TBlockObject::FromBuffer(const std::uint8_t* bytes,
                                       std::size_t count,
                                       const TBlockFilterVersion* version)
{
    const std::optional<TFilterType> type = FilterTypeOfFormat(FBinaryFormat);
    if (!type)
        return frError;
    Platform::TMemoryStream stream;
    if (count > 0)
        stream.WriteBuffer(bytes, static_cast<std::int64_t>(count));
    stream.SetPosition(0);
    const std::uint16_t flags =
        *type == TFilterType::ftBinary32 ? bffNoHeader | bffWideStrings : bffNoHeader;
    auto filter = CreateBlockFilter(*type, stream, flags, version);
    return filter ? filter->Read(u"BO", this) : frError;
}

bool TBlockObject::ToBinaryStream(Platform::TStream& stream,
                                  bool continued,
                                  const TBlockFilterVersion* version)
{
    const std::optional<TFilterType> type = FilterTypeOfFormat(FBinaryFormat);
    if (!type)
        return false;
    // The image is made apart, so a failed write leaves the caller's stream as it was.
    Platform::TMemoryStream image;
    {
        const Qxmutil_ns::TBAutoLock lock(this, false, QXM_LOCATION);
        // The continue flag is handed on all the same: the image stream starts empty.
        auto filter = CreateBlockFilter(*type, image, StreamFlags(*type, continued), version);
        if (!filter)
            return false;
        if (!IsFilterSuccess(filter->Write(GetClassName(), this))) {
            LogFailure(*filter);
            return false;
        }
    }
    if (!continued)
        stream.SetPosition(0);
    const auto bytes = image.Bytes();
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    return true;
}

bool TBlockObject::FromBinaryStream(Platform::TStream& stream,
                                    bool continued,
                                    const TBlockFilterVersion* version,
                                    std::uint16_t extraFlags)
{
    const std::optional<TFilterType> type = FilterTypeOfFormat(FBinaryFormat);
    if (!type)
        return false;
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    // A failed read must not leave the object half read: its image is kept to restore it.
    const auto backupFlags = static_cast<std::uint16_t>(FlagsBackup | (extraFlags & bffValuesOnly));
    Platform::TMemoryStream backup;
    if (!WriteBackup(this, backup, backupFlags, version))
        return false;
    const std::int64_t start = stream.GetPosition();
    auto filter = CreateBlockFilter(
        *type, stream, static_cast<std::uint16_t>(extraFlags | StreamFlags(*type, continued)),
        version);
    if (!filter)
        return false;
    if (version && version->Progress)
        filter->SetShowProgress(true);
    if (IsFilterSuccess(filter->Read(GetClassName(), this)))
        return true;
    LogFailure(*filter);
    filter.reset();
    RestoreBackup(this, backup, backupFlags, version);
    stream.SetPosition(start);
    return false;
}

void CopyBlockObject(IBlockObject* destination,
                     IBlockObject* source,
                     const TBlockFilterVersion* version)
{
    if (!destination || !source)
        return;
    Platform::TMemoryStream image;
    auto writer = CreateBlockFilter(TFilterType::ftBinary32, image, FlagsCopy, version);
    if (!writer)
        return;
    // An image that could not be written whole is never read into the destination.
    if (!IsFilterSuccess(writer->Write(u"BO", source))) {
        LogFailure(*writer);
        return;
    }
    image.SetPosition(0);
    auto reader = CreateBlockFilter(TFilterType::ftBinary32, image, FlagsCopy, version);
    if (reader && !IsFilterSuccess(reader->Read(u"BO", destination)))
        LogFailure(*reader);
}

bool BlockObjectToVariant(IBlockObject* object,
                          Platform::Com::TVariant& out,
                          const TBlockFilterVersion* version)
{
    if (!object)
        return false;
    Platform::TMemoryStream stream;
    if (!object->ToBinaryStream(stream, false, version))
        return false;
    const auto bytes = stream.Bytes();
    out = Platform::Com::TVariant(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    return true;
}

bool BlockObjectFromVariant(IBlockObject* object,
                            Platform::Com::TVariant& in,
                            const TBlockFilterVersion* version)
{
    const std::vector<std::uint8_t>* bytes = in.AsBytes();
    if (!object || !bytes)
        return false;
    Platform::TMemoryStream stream;
    if (!bytes->empty())
        stream.WriteBuffer(bytes->data(), static_cast<std::int64_t>(bytes->size()));
    in.Clear();
    stream.SetPosition(0);
    return object->FromBinaryStream(stream, false, version, 0);
}

}  // namespace Bo_ns

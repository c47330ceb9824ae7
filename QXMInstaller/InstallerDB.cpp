#include "InstallerDB.h"

#include <Platform/Io/AtomicFile.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Resources/Resources.h>
#include <Platform/Text/CaseMapping.h>
#include <QXMData/Filters/Binary/BinaryFilter32.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMInstaller/InstallErrors.h>
#include <QXMInstaller/InstallerConfigImport.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace Inst_ns {

using namespace Bo_ns;
using Platform::UString;

namespace {

// Results from this code on are failures of the filter.
constexpr std::uint16_t FirstFailedResult = 999;

// The filter takes the write time it is given instead of the clock's.
class TContainerFilter : public TBinaryFilter32
{
public:
    TContainerFilter(Platform::TStream& stream, std::uint32_t writeTime)
        : TBinaryFilter32(&stream,
                          TQXMInstallerDB::FilterFlags | bffKeepWriteTime,
                          &TQXMInstallerDB::ContainerVersion())
    {
        (void)GetWriteTime().SetValue(writeTime);
    }
};

}  // namespace

const TBlockFilterVersion& TQXMInstallerDB::ContainerVersion()
{
    static const TBlockFilterVersion version = [] {
        TBlockFilterVersion record;
        record.Values[bfvDataVersion] = 0x01000000;
        record.Values[bfvLowestSoftwareVersion] = 0x01000000;
        record.Values[bfvLowestFirmwareVersion] = 0;
        record.Values[bfvLowestFileVersion] = 0x01000000;
        return record;
    }();
    return version;
}

TQXMInstallerDB::TQXMInstallerDB()
    : FDataSet(nullptr)
{}

TQXMInstallerDB::~TQXMInstallerDB() = default;

void TQXMInstallerDB::ImportConfig(const UString& path)
{
    TQXMInstallerConfigImport import;
    import.Import(path, FDataSet);
}

std::vector<std::uint8_t> TQXMInstallerDB::SaveToBytes(std::uint32_t writeTime)
{
    Platform::TMemoryStream stream;
    TContainerFilter filter(stream, writeTime);
    if (static_cast<std::uint16_t>(filter.Write(FileTag, &FDataSet)) >= FirstFailedResult)
        return {};
    const std::span<const std::uint8_t> bytes = stream.Bytes();
    return {bytes.begin(), bytes.end()};
}

bool TQXMInstallerDB::SaveToFile(const UString& path)
{
    const std::vector<std::uint8_t> bytes =
        SaveToBytes(static_cast<std::uint32_t>(std::time(nullptr)));
    if (bytes.empty())
        return false;
    Platform::WriteFileAtomic(path, bytes);
    return true;
}

bool TQXMInstallerDB::LoadFromBytes(std::span<const std::byte> bytes)
{
    Clear();
    Platform::TMemoryStream stream;
    if (!bytes.empty())
        stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    stream.SetPosition(0);
    TContainerFilter filter(stream, 0);
    // A container that failed part way would hand out items nobody checked: nothing stays.
    if (filter.Read(FileTag, &FDataSet) == frOk)
        return true;
    Clear();
    return false;
}

void TQXMInstallerDB::LoadFromResource()
{
    LoadFromResourceBytes(Platform::Resources::Find("10", "256"));
}

void TQXMInstallerDB::LoadFromResourceBytes(std::span<const std::byte> bytes)
{
    Clear();
    if (bytes.empty())
        return;
    if (!LoadFromBytes(bytes))
        throw EQXMInstallDataLoadErr(
            u"TQXMInstallerDB::LoadFromResource - the support-file container is damaged!");
}

void TQXMInstallerDB::Clear()
{
    FDataSet.ClearAll();
}

UString TQXMInstallerDB::GetSourceFileList()
{
    std::vector<UString> paths;
    TQXMInstallItems& items = FDataSet.GetItems();
    for (std::uint32_t i = 0; i < items.Size(); ++i) {
        if (const TQXMInstallItem* item = items[i]; item && !item->GetSourcePath().empty())
            paths.push_back(item->GetSourcePath());
    }
    const auto key = [](const UString& text) { return Platform::UpperCase(text); };
    std::stable_sort(paths.begin(), paths.end(),
                     [&key](const UString& a, const UString& b) { return key(a) < key(b); });
    paths.erase(
        std::unique(paths.begin(), paths.end(),
                    [&key](const UString& a, const UString& b) { return key(a) == key(b); }),
        paths.end());
    UString list;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (i > 0)
            list.push_back(u'\n');
        list += paths[i];
    }
    return list;
}

}  // namespace Inst_ns

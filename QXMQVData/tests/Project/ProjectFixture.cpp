/*
 * Builds the surroundings a project test needs and the helpers to save, load and inspect what it
 * produces. The constructor registers the project classes, installs the clock and display name
 * sources and fills a hardware database with two data sets; the destructor takes these down again.
 * Write and Read pass an object through the 32-bit filter in memory, and TopLevelBlockIDs walks
 * such bytes without a filter. SweepIoFaults repeats a save with one file operation failing at a
 * time, and TFailingRepairs makes a repair fail through the application's message dispatching.
 */
#include "ProjectFixture.h"

#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Import/XMLImport.h>
#include <Platform/Io/IoFault.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Loop/MessageWindow.h>
#include <Platform/System/Environment.h>
#include <Platform/Text/Format.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Filters/Binary/BigBinaryFilter.h>
#include <QXMData/Filters/Binary/BinaryFilter32.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/Filters/Xml/XMLFilter.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/TestSupport/TestDefines.h>
#include <QXMUtil/App/QXMApp.h>
#include <Testing/TestFolder.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>

namespace Testing {

namespace {

Bo_ns::TBlockFilterVersion VersionOf(std::uint32_t dataVersion)
{
    Bo_ns::TBlockFilterVersion version;
    version.Values[Bo_ns::bfvDataVersion] = dataVersion;
    return version;
}

std::uint32_t BigEndianAt(const TBytes& bytes, std::size_t position)
{
    // The caller must ensure that four bytes follow the position. The first byte is widened to
    // unsigned before the shift, since a promoted int shifted by 24 would reach the sign bit.
    // Bytes 00 00 01 02 give 0x102, which is 258.
    return (static_cast<std::uint32_t>(bytes[position]) << 24) | (bytes[position + 1] << 16)
           | (bytes[position + 2] << 8) | bytes[position + 3];
}

}  // namespace

void ProjectFixture::DropSumBuses(Qvd_ns::IBaseDevice* device)
{
    // A null device, or one without audio, is left alone.
    Qvd_ns::IAudio* audio = device ? device->GetAudio() : nullptr;
    if (audio)
        audio->GetPgmBuses()->AsVector()->Resize(0);
}

void ProjectFixture::ImportDataSet(std::uint32_t version, std::string text)
{
    (void)Database->DeleteDataSet(version);
    auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->AddDataSet());
    if (!dataSet)
        throw std::runtime_error("no data set");
    char hex[16];
    (void)std::snprintf(hex, sizeof hex, "0x%08X", version);
    // Only the first "VERSION" is replaced, by ten characters such as 0x08020200. The search is
    // case-sensitive, so a lower-case "version" in an XML declaration is not hit. Text without the
    // word makes replace throw std::out_of_range, as find then returns npos.
    text.replace(text.find("VERSION"), 7, hex);
    std::filesystem::create_directories("xml");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the importer runs.
    std::ofstream("xml/master_test.xml", std::ios::trunc) << text;
    Hwinfo_ns::TXMLImport importer(dataSet);
    const std::int32_t state = importer.Import();
    // Removed before the state is looked at, so a failed import does not leave its folder behind
    // for the next one.
    std::filesystem::remove_all("xml");
    if (state != Hwinfo_ns::hisOk)
        throw std::runtime_error("import failed: " + std::to_string(state));
}

void ProjectFixture::ImportDataSets(const std::string& text)
{
    for (const std::uint32_t version : {NewestDataSet, OlderDataSet}) {
        // This replaces the data set of the version, so the pointer for adding the define is
        // fetched afterwards; one taken earlier would refer to the deleted set.
        ImportDataSet(version, text);
        // The serial protocol of a new device, which its value type's list must offer.
        auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetDataSet(version));
        if (!dataSet)
            throw std::runtime_error("no data set");
        AddDefine(*dataSet, u"LIST_EXT_PROTO_SERIAL.NONE", 0);
    }
    (void)Database->SelectDataSet(OlderDataSet);
}

ProjectFixture::ProjectFixture()
{
    Qvd_ns::RegisterQVTypes();
    Platform::SetTimeSource(&Clock);
    // The lambda reads the member at each call, so a test can change DisplayName after
    // construction and the new name is seen.
    Platform::SetDisplayNameSource([this] { return DisplayName; });
    Database = dynamic_cast<Hwinfo_ns::THWInfoDBImpl*>(Hwinfo_ns::CreateHWDB(0, u"HWInfo.qhi"));
    EXPECT_NE(Database, nullptr);
    // A constructor cannot use ASSERT, so a failed expectation is followed by an explicit return
    // to avoid a null dereference.
    if (!Database)
        return;
    for (const std::uint32_t version : {NewestDataSet, OlderDataSet}) {
        auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->AddDataSet());
        EXPECT_NE(dataSet, nullptr);
        if (!dataSet)
            return;
        Hwinfo_ns::THWInfoRootInfo info;
        info.Version = version;
        (void)dataSet->SetRootInfo(info);
        // The serial protocol of a new device, which its value type's list must offer.
        AddDefine(*dataSet, u"LIST_EXT_PROTO_SERIAL.NONE", 0);
        // The switches, dimming levels and dimming times a new mixer holds.
        AddDefine(*dataSet, u"ONOFF.OFF", 0);
        AddDefine(*dataSet, u"ONOFF.ON", 1);
        // Defines L0 to L7 with the values 0 to 7 in both lists.
        for (std::uint32_t level = 0; level < 8; ++level) {
            AddDefine(*dataSet, Platform::Format(u"ALL_LUMI_LEVELS.L%d", static_cast<int>(level)),
                      level);
            AddDefine(*dataSet, Platform::Format(u"DIM_LUMI_LEVELS.L%d", static_cast<int>(level)),
                      level);
        }
        AddDefine(*dataSet, u"DIM_START_TIMES.OFF", 0);
        AddDefine(*dataSet, u"DIM_LEVEL_TIMES.OFF", 0);
    }
    // The older one is active: a new project binds to the newest all the same.
    (void)Database->SelectDataSet(OlderDataSet);
}

// A project held as a member of a derived fixture is already destroyed when this body runs, so it
// had its database and classes to the end. The time and display name sources refer to members of
// this object and must be uninstalled before those members go.
ProjectFixture::~ProjectFixture()
{
    (void)Hwinfo_ns::ReleaseHWDB();
    Platform::SetDisplayNameSource({});
    Platform::SetTimeSource(nullptr);
    Qvd_ns::UnregisterQVTypes();
}

std::unique_ptr<Qvd_ns::TQVProject> ProjectFixture::NewProject(std::uint32_t seed,
                                                               Qvd_ns::IQVProjectManager* manager)
{
    // A Mersenne Twister yields the same sequence for the same seed, so two projects made with
    // equal seeds draw equal numbers.
    std::mt19937 random(seed);
    return std::make_unique<Qvd_ns::TQVProject>(nullptr, 2, manager, random);
}

TBytes
ProjectFixture::Write(Bo_ns::IBlockObject& object, std::uint16_t flags, std::uint32_t dataVersion)
{
    Platform::TMemoryStream stream;
    const Bo_ns::TBlockFilterVersion version = VersionOf(dataVersion);
    std::unique_ptr<Bo_ns::TBlockFilter> filter =
        Bo_ns::CreateBlockFilter(Bo_ns::TFilterType::ftBinary32, stream, flags, &version);
    EXPECT_NE(filter, nullptr);
    if (!filter)
        return {};
    EXPECT_EQ(filter->Write(u"QP8A", &object), Bo_ns::frOk);
    // The filter is destroyed before the bytes are taken, so that anything it still writes on
    // destruction is included.
    filter.reset();
    const std::span<const std::uint8_t> bytes = stream.Bytes();
    // The span points into the local stream, so the bytes are copied out before the stream goes.
    return TBytes(bytes.begin(), bytes.end());
}

Bo_ns::TFilterResult
ProjectFixture::Read(const TBytes& bytes, Bo_ns::IBlockObject& object, std::uint16_t flags)
{
    Platform::TMemoryStream stream;
    if (!bytes.empty())
        (void)stream.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    // Writing left the position at the end; without the rewind the filter would start behind the
    // data.
    stream.SetPosition(0);
    // Reading uses this version whatever data version was passed to Write.
    const Bo_ns::TBlockFilterVersion version = VersionOf(0x08020000);
    std::unique_ptr<Bo_ns::TBlockFilter> filter =
        Bo_ns::CreateBlockFilter(Bo_ns::TFilterType::ftBinary32, stream, flags, &version);
    // The value 9999 lets a caller tell a filter that could not be created from a result of the
    // read itself.
    if (!filter)
        return Bo_ns::TFilterResult{9999};
    return filter->Read(u"QP8A", &object);
}

std::vector<std::uint32_t> TopLevelBlockIDs(const TBytes& bytes)
{
    std::vector<std::uint32_t> ids;
    if (bytes.size() < 12)
        return ids;
    // The top block's own header takes the first 12 bytes, with its size at offset 8. The end is
    // limited to the bytes present, so a size larger than the data does not lead the walk past it.
    const std::size_t end = std::min<std::size_t>(bytes.size(), 12 + BigEndianAt(bytes, 8));
    // Each step skips a 12-byte header plus the content size. With a top size of 32 the end is 44:
    // a block at 12 with size 4 leads to 28, a second one of size 4 leads to 44, and the loop
    // stops because no further header fits. Blocks nested inside these are skipped with their
    // content.
    for (std::size_t position = 12; position + 12 <= end;) {
        ids.push_back(BigEndianAt(bytes, position));
        position += 12 + BigEndianAt(bytes, position + 8);
    }
    return ids;
}

std::map<std::string, std::string> FilesIn(const std::string& folder)
{
    std::map<std::string, std::string> files;
    // Iterating over a missing folder would throw, so it is answered with an empty map.
    if (!std::filesystem::exists(folder))
        return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        Platform::TMemoryStream stream;
        stream.LoadFromFile(Platform::Utf8ToUString(entry.path().string()));
        const auto bytes = stream.Bytes();
        // The map sorts by name, so comparing two results does not depend on the order in which
        // the directory is listed.
        files[std::filesystem::relative(entry.path(), folder).generic_string()] =
            std::string(bytes.begin(), bytes.end());
    }
    return files;
}

void SweepIoFaults(const std::function<void()>& prepare,
                   const std::function<bool()>& save,
                   const std::function<void(const TFaultSweepStep&)>& check)
{
    for (const auto op : {Platform::TIoFaultOp::Open, Platform::TIoFaultOp::Write,
                          Platform::TIoFaultOp::Fsync, Platform::TIoFaultOp::Rename}) {
        for (const int error : {EIO, ENOSPC}) {
            std::uint32_t failed = 0;
            // There is no upper limit on n: the loop ends only when a save finishes without
            // reaching its n-th operation. For a save with two writes that both matter, n = 1 and
            // n = 2 fail and n = 3 is not struck, which ends the sweep with two failures.
            for (std::uint32_t n = 1;; ++n) {
                prepare();
                Platform::ArmIoFault(op, n, error);
                TFaultSweepStep step;
                step.Saved = save();
                // Read before disarming, and disarmed before the check, so the check can open
                // files without running into the fault.
                step.Struck = Platform::IoFaultStruck();
                Platform::DisarmIoFault();
                step.Where = std::to_string(static_cast<int>(op)) + " " + std::to_string(n) + " "
                             + std::to_string(error);
                if (!step.Saved)
                    ++failed;
                check(step);
                if (!step.Struck) {
                    EXPECT_TRUE(step.Saved) << step.Where;
                    break;
                }
            }
            // No failure at all would mean that the save never performs this operation or does not
            // report its error.
            EXPECT_GT(failed, 0u) << static_cast<int>(op) << " " << error;
        }
    }
}

namespace {

// The message a repair sends the application's window.
constexpr Platform::UINT MessagesChanged = Qvd_ns::QXM_WM_RESULTINFOS_CHANGED;

}  // namespace

TFailingRepairs::TFailingRepairs(std::function<void()> raise)
    : FApp(std::make_unique<Qxmutil_ns::TQXMAppBase>())
{
    // The application is started before the window is registered with its message dispatching.
    FApp->Startup();
    FWindow = std::make_unique<Platform::TMessageWindow>(
        [this, raise = std::move(raise)](Platform::TMessage& message) {
            if (message.Msg != MessagesChanged)
                return;
            // Counted before the raise, which throws and would otherwise skip the count.
            ++Heard;
            raise();
        });
    EXPECT_TRUE(FApp->SetMessageDispatching(MessagesChanged, FWindow->Handle(), true, true));
}

// The window is unregistered while its handle still exists. The members then go in reverse order
// of declaration, the window before the application.
TFailingRepairs::~TFailingRepairs()
{
    (void)FApp->SetMessageDispatching(MessagesChanged, FWindow->Handle(), false, false);
    FApp->Shutdown();
}

Platform::UString InTestFolder(const std::string& name)
{
    // The name is appended as it is, with no separator added between it and the folder.
    return Platform::Utf8ToUString(TestFolder() + name);
}

Bo_ns::TFilterResult WriteWith(TWriter writer,
                               Platform::TMemoryStream& stream,
                               const char16_t* magic,
                               Bo_ns::IBlockObject* object,
                               Bo_ns::TBlockFilterVersion& version,
                               std::uint16_t flags)
{
    switch (writer) {
    case TWriter::Big: {
        Bo_ns::TBigBinaryFilter filter(&stream, flags, &version);
        return filter.Write(magic, object);
    }
    case TWriter::Bin32: {
        Bo_ns::TBinaryFilter32 filter(&stream, flags, &version);
        return filter.Write(magic, object);
    }
    case TWriter::Xml: {
        Bo_ns::TXMLFilter filter(&stream, 0, &version);
        return filter.Write(magic, object);
    }
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    return Bo_ns::frError;
}

}  // namespace Testing

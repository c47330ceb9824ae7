/*
 * Tests how a device leaves a project and comes back: export to a stream or file, replacement of
 * an existing device by a file's data, and duplication, followed by imports into the whole project
 * through an importer object. Each test starts with the project ABCD, which holds one family
 * device, and usually exports it, changes it, reads the file back and compares binary images.
 * Failures are provoked by faulty filters, failing file operations, throwing repairs and truncated
 * data, after which the project must be as before and the announced change must have ended.
 * Replacing and duplicating need the manager's place for a temporary project, so they fail while
 * it is taken. The last fixture adds a probe to the project to see that references are linked
 * again after an import.
 */
#include "../Project/ProjectFixture.h"

#include <Platform/Io/IoFault.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/MessagePresenter.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObjectIO.h>
#include <QXMData/Core/DataObjects.h>
#include <QXMData/Filters/Binary/BigBinaryFilter.h>
#include <QXMData/Filters/Binary/StreamHeader.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/TestNodes.h>
#include <QXMData/Undo/UndoStep.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Manager/ProjectFileReader.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMUtil/Files/FileKinds.h>
#include <Testing/ScriptedPresenter.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using Testing::TManagerStates;

namespace {

using namespace Qvd_ns;
using Platform::UString;
using Testing::FilesIn;
using TBytes = std::vector<std::uint8_t>;

// Given to the manager as its file version and expected again in the header of each exported
// block.
constexpr std::uint32_t ProgramVersion = 0x08020200;

// Reads count bytes with the most significant first: 00 2A gives 0x2A. At most four bytes fit the
// result, and the caller has to make sure that they lie inside the stream.
std::uint32_t BigEndian(const TBytes& bytes, std::size_t at, std::size_t count)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i)
        value = (value << 8) | bytes[at + i];
    return value;
}

// One top-level object of a big-binary stream: its file header's magic and its block.
struct TTopBlock
{
    // Up to four characters, without the zero that pads a shorter name.
    std::string Magic;
    std::uint32_t ID = 0;
    // Length of the body alone; the 26 bytes of the two headers before it are not included.
    std::uint32_t Size = 0;
};

// Walks the stream as file header (20 bytes), block header (16-bit id, option byte, 24-bit
// size) and body, again and again, up to the 4-byte CRC trailer; empty when the lengths do
// not add up to the stream.
std::vector<TTopBlock> WalkTopBlocks(const TBytes& bytes)
{
    std::vector<TTopBlock> blocks;
    std::size_t at = 0;
    // Stops when only the trailer can be left. An empty stream never enters the loop and is turned
    // away by the length check at the end.
    while (at + 4 < bytes.size()) {
        // Both headers have to be complete before their fields are read, as the last field ends at
        // offset 25.
        if (at + 26 > bytes.size())
            return {};
        TTopBlock block;
        for (std::size_t i = 0; i < 4 && bytes[at + i] != 0; ++i)
            block.Magic += static_cast<char>(bytes[at + i]);
        block.ID = BigEndian(bytes, at + 20, 2);
        block.Size = BigEndian(bytes, at + 23, 3);
        blocks.push_back(block);
        // With bodies of 50 and 30 bytes the position goes from 0 to 76 and on to 132, so a stream
        // of 136 bytes is accepted. A size that points past the end is caught by the comparison
        // after the loop.
        at += 26 + block.Size;
    }
    if (at + 4 != bytes.size())
        return {};
    return blocks;
}

// An importer answering the code it was given, noting whether the id checks were off.
class TCodeImporter : public IProjectImporter
{
public:
    // Keeps a reference to the project, which therefore has to outlive the importer.
    TCodeImporter(IQVProject& project, std::int32_t code, bool fail = false)
        : FProject(project)
        , FCode(code)
        , FFail(fail)
    {}
    // Notes what it sees before it throws or answers, so a test can examine both fields after a
    // failed import too.
    std::int32_t Import(void* argument) override
    {
        Argument = argument;
        ChecksOff = FProject.AsIR()->IsNoIDCheck();
        if (FFail)
            throw std::runtime_error("import failed");
        return FCode;
    }

    void* Argument = nullptr;
    bool ChecksOff = false;

private:
    IQVProject& FProject;
    std::int32_t FCode;
    bool FFail;
};

// A big-binary filter whose walk of one element fails: with an error result, or by throwing.
class TFaultyFilter : public Bo_ns::TBigBinaryFilter
{
public:
    // The first three arguments go to the real filter, so elements other than the named one are
    // read and written normally.
    TFaultyFilter(Platform::TStream& stream,
                  std::uint16_t flags,
                  const Bo_ns::TBlockFilterVersion* version,
                  UString element,
                  bool throws)
        : TBigBinaryFilter(&stream, flags, version)
        , FElement(std::move(element))
        , FThrows(throws)
    {}
    // Reading can fail only by throwing; with throws set to false it behaves like the normal
    // filter.
    Bo_ns::TFilterResult Read(Platform::UStringView name, Bo_ns::IBlockObject* object) override
    {
        Fail(name);
        return TBigBinaryFilter::Read(name, object);
    }
    Bo_ns::TFilterResult Write(Platform::UStringView name, Bo_ns::IBlockObject* object) override
    {
        // Answers with an error and writes nothing for this element, while the elements after it
        // would still be written. That shows whether the caller looks at each result.
        if (name == FElement && !FThrows)
            return Bo_ns::frError;
        Fail(name);
        return TBigBinaryFilter::Write(name, object);
    }

private:
    // Does nothing unless the filter was built to throw and the name is the chosen element, so
    // both walks can call it without a condition.
    void Fail(Platform::UStringView name) const
    {
        if (name == FElement && FThrows)
            throw std::runtime_error("filter failed");
    }

    UString FElement;
    bool FThrows;
};

// Makes the big-binary filters faulty for as long as it lives.
class TFaultyFilters
{
public:
    // Installs a factory that applies to the whole process, so filters that the manager creates
    // inside its own calls are affected as well.
    TFaultyFilters(UString element, bool throws)
    {
        // Captures by value because the factory is called long after the constructor's parameters
        // are gone.
        Bo_ns::SetBlockFilterFactory(
            [element, throws](
                Bo_ns::TFilterType type, Platform::TStream& stream, std::uint16_t flags,
                const Bo_ns::TBlockFilterVersion* version) -> std::unique_ptr<Bo_ns::TBlockFilter> {
                // Only the big-binary type is replaced; for the others the factory supplies no
                // filter.
                if (type != Bo_ns::TFilterType::ftBigBinary)
                    return nullptr;
                return std::make_unique<TFaultyFilter>(stream, flags, version, element, throws);
            });
    }
    // An empty function takes the factory away again. Leaving a test by an exception or a failed
    // assertion runs this too.
    ~TFaultyFilters() { Bo_ns::SetBlockFilterFactory({}); }
    // A copy would remove the factory in its own destructor, while the first object still counted
    // on it.
    TFaultyFilters(const TFaultyFilters&) = delete;
    TFaultyFilters& operator=(const TFaultyFilters&) = delete;
};

// Starts each test with the project ABCD, its single family device and an empty directory for
// files. The manager is held by pointer so that its end can be placed exactly in the teardown.
class QVProjectManagerExchangeTest : public Testing::ProjectFixture
{
protected:
    // The data objects have to be initialised and the version set before StartProject creates a
    // project. The directory is relative, like the paths the tests pass to the manager.
    QVProjectManagerExchangeTest()
    {
        (void)Bo_ns::InitQXMDataObjects();
        Manager->SetFileVersion(ProgramVersion);
        StartProject(u"ABCD");
        std::filesystem::create_directories("p");
    }
    ~QVProjectManagerExchangeTest() override
    {
        // Comes first: an assertion that fails while a fault is armed leaves the test early, and
        // the fault would otherwise strike during the teardown or in a later test.
        Platform::DisarmIoFault();
        // Destroys the manager, and with it the project and its devices, before the data objects
        // they depend on are shut down.
        Manager.reset();
        (void)Bo_ns::DeinitQXMDataObjects();
        Dspfunctions_ns::TDSPFunctionsInfo::Clear();
    }

    // A new active project of the id with one family device.
    void StartProject(const char16_t* projectID)
    {
        (void)Manager->NewProject(0);
        // The former Project and Device belong to the project that has just been replaced, so both
        // pointers are renewed in this function.
        Project = dynamic_cast<TQVProject*>(Manager->GetActiveProject());
        ASSERT_NE(Project, nullptr);
        (void)Project->SetPropValue(u"ProjectID", UString(projectID));
        // Added after the id has been set, because a new device takes over the id its project has
        // at that moment.
        Device = AddFamilyDevice();
    }

    IBaseDevice* AddFamilyDevice()
    {
        // The first device of a project gets the number 64, the next one 65; several tests count
        // on this to make numbers agree or differ.
        IBaseDevice* device = Manager->AddDevice(7);
        EXPECT_NE(device, nullptr);
        DropSumBuses(device);
        return device;
    }

    static UString Text(IBaseDevice* device, const char16_t* name)
    {
        return device->AsQVO()->AsPropertyManager()->GetPropertyText(name, nullptr, u"");
    }
    static void Set(IBaseDevice* device, const char16_t* name, std::uint8_t value)
    {
        (void)device->AsQVO()->AsPropertyManager()->SetPropValue(name, value);
    }
    static std::uint32_t Number(IBaseDevice* device) { return device->AsQVO()->AsBO()->GetID(); }

    // The device's binary image: what tells whether two devices hold the same data.
    static TBytes ImageOf(IBaseDevice* device)
    {
        Platform::TMemoryStream image;
        // The image includes the number and the project id. Devices that differ only in these have
        // different images, so some tests set both back before they compare.
        EXPECT_TRUE(Bo_ns::WriteBlockImage(device->AsQVO()->AsBO(), image, nullptr, true));
        return Testing::BytesOf(image);
    }

    // A failed export is recorded but does not end the test; the caller then goes on with whatever
    // bytes were written.
    TBytes ExportToBytes(IBaseDevice* device)
    {
        Platform::TMemoryStream stream;
        EXPECT_TRUE(Manager->ExportDevice(device, stream));
        return Testing::BytesOf(stream);
    }

    // The messages of the history's entries, oldest first.
    std::vector<UString> History() const
    {
        std::vector<UString> messages;
        Bo_ns::IBOBaseVector* history = Project->GetHistory();
        // Entries of another class are passed over, so the list can be shorter than the history.
        for (std::uint32_t i = 0; i < history->Size(); ++i)
            if (auto* entry = dynamic_cast<TQVObject*>(history->GetByIndex(i)))
                messages.push_back(entry->GetPropertyText(u"Message", nullptr, u""));
        return messages;
    }

    // Reduces the messages shown to their ids, in the order they appeared, so that one comparison
    // checks number, kind and order.
    std::vector<std::uint32_t> Asked(const Testing::TScriptedPresenter& presenter) const
    {
        std::vector<std::uint32_t> ids;
        for (const auto& request : presenter.Requests())
            ids.push_back(request.Id);
        return ids;
    }

    // What a refused replace must leave as it was.
    void ExpectUntouched(const TBytes& image)
    {
        EXPECT_EQ(ImageOf(Device), image);
        // While a device file is read the project is in a special state. Its id, the number checks
        // and the I/O word must all be back to normal, and the temporary project must be gone, on
        // each way out.
        EXPECT_EQ(Project->GetID(), TQVProjectManager::BID_Project_Active);
        EXPECT_EQ(Manager->GetTempProject(), nullptr);
        EXPECT_FALSE(Project->AsIR()->IsNoIDCheck());
        EXPECT_EQ(Project->GetIOWord(), 0);
    }

    // A pointer, unlike a plain member, can be reset in the destructor body before the data
    // objects are shut down.
    std::unique_ptr<TQVProjectManager> Manager = std::make_unique<TQVProjectManager>(false);
    TQVProject* Project = nullptr;
    // The first device of the current project, owned by that project and exchanged together with
    // it by StartProject.
    IBaseDevice* Device = nullptr;
};

// --- Export ---

TEST_F(QVProjectManagerExchangeTest, ADeviceWithoutExportKindIsNotExported)
{
    // Never added to the project: the export takes the device itself and asks it for its kind.
    Testing::TTestDevice unsupported(5, IBaseDevice::KindUnsupported);
    Platform::TMemoryStream stream;
    EXPECT_FALSE(Manager->ExportDevice(&unsupported, stream));
    // The stream is still empty, so the kind is checked before the global data, which comes first
    // in a file, is written.
    EXPECT_EQ(stream.GetSize(), 0);
    EXPECT_EQ(Log.TailsFrom("Export Device failed: could not determine target file type!").size(),
              1u);
    EXPECT_FALSE(Manager->ExportDevice(&unsupported, u"p/dev.qx5"));
    EXPECT_TRUE(FilesIn("p").empty());
    EXPECT_EQ(Log.TailsFrom("Export Device failed to: \"p/dev.qx5\"!").size(), 1u);
}

TEST_F(QVProjectManagerExchangeTest, EachExportKindFollowsTheGlobalDataUnderItsElementName)
{
    struct TCase
    {
        std::int32_t Kind;
        std::string Magic;
    };
    // The number is the device's kind and the text the element name expected for it. The global
    // data in front is the same for all three.
    for (const TCase& c : {TCase{2, "QD6"}, TCase{3, "QR6"}, TCase{7, "QX6"}}) {
        SCOPED_TRACE(c.Magic);
        Testing::TTestDevice device(0x2A, c.Kind);
        const TBytes bytes = ExportToBytes(&device);
        const std::vector<TTopBlock> blocks = WalkTopBlocks(bytes);
        ASSERT_EQ(blocks.size(), 2u);
        EXPECT_EQ(blocks[0].Magic, "QG6");
        EXPECT_EQ(blocks[0].ID, 2u);  // the global data's block id
        EXPECT_EQ(blocks[1].Magic, c.Magic);
        EXPECT_EQ(blocks[1].ID, 0x2Au);
        // Each header carries the program's data version.
        EXPECT_EQ(BigEndian(bytes, 4, 4), ProgramVersion);
        // The second file header begins behind the first block's 26 header bytes and its body, and
        // its version stands 4 bytes further on. With a first body of 100 bytes that is offset
        // 130.
        EXPECT_EQ(BigEndian(bytes, 26 + blocks[0].Size + 4, 4), ProgramVersion);
        Platform::TMemoryStream stream;
        (void)stream.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        Bo_ns::TBinStreamHeader header;
        EXPECT_TRUE(Bo_ns::ReadStreamHeader(header, &stream, true));  // the trailer fits
        // The file kind is the same for all three device kinds; only the name of the second
        // element tells them apart.
        EXPECT_EQ(Qxmutil_ns::GetStreamFileKind(stream), 11);
    }
    EXPECT_EQ(Project->GetIOWord(), 0);
}

TEST_F(QVProjectManagerExchangeTest, AFailingWriteLeavesTheFormerFile)
{
    ASSERT_TRUE(Manager->ExportDevice(Device, u"p/dev.qx5"));
    // Holds names and contents of all files in the directory, so a single comparison finds a
    // changed file as well as one left over.
    const std::map<std::string, std::string> before = FilesIn("p");
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(before.at("dev.qx5").substr(0, 3), "QG6");
    // Without a change the new export would equal the old file, and a file that was wrongly
    // overwritten would go unnoticed.
    Set(Device, u"WizType", 3);
    for (const Platform::TIoFaultOp op :
         {Platform::TIoFaultOp::Open, Platform::TIoFaultOp::Write, Platform::TIoFaultOp::Fsync,
          Platform::TIoFaultOp::Rename}) {
        SCOPED_TRACE(static_cast<int>(op));
        Log.Clear();
        // One fault per pass, at opening, writing, flushing to disk or renaming. The rename is the
        // step that puts the new file in place of the old one, so a failure before or at it must
        // leave the old one whole.
        Platform::ArmIoFault(op, 1, ENOSPC);
        EXPECT_FALSE(Manager->ExportDevice(Device, u"p/dev.qx5"));
        // Confirms that the operation was really reached; otherwise the pass would prove nothing
        // about it.
        EXPECT_TRUE(Platform::IoFaultStruck());
        Platform::DisarmIoFault();
        EXPECT_TRUE(FilesIn("p") == before);  // no temporary either
        EXPECT_EQ(Log.TailsFrom("Export Device failed to: \"p/dev.qx5\"!").size(), 1u);
    }
    // The same export without a fault now changes the file, which shows that the device did differ
    // during the failed attempts.
    ASSERT_TRUE(Manager->ExportDevice(Device, u"p/dev.qx5"));
    EXPECT_NE(FilesIn("p").at("dev.qx5"), before.at("dev.qx5"));
}

TEST_F(QVProjectManagerExchangeTest, AnExportWhoseGlobalDataFailsIsNoSuccess)
{
    ASSERT_TRUE(Manager->ExportDevice(Device, u"p/dev.qx5"));
    const std::map<std::string, std::string> before = FilesIn("p");
    Set(Device, u"WizType", 3);
    {
        // Lets the global data answer with an error instead of throwing. The device after it could
        // still be written, so a manager that looked only at the last result would report success.
        const TFaultyFilters faulty(u"QG6", false);
        Platform::TMemoryStream stream;
        EXPECT_FALSE(Manager->ExportDevice(Device, stream));
        EXPECT_FALSE(Manager->ExportDevice(Device, u"p/dev.qx5"));
    }
    EXPECT_TRUE(FilesIn("p") == before);
    EXPECT_EQ(Log.TailsFrom("Export Device failed to: \"p/dev.qx5\"!").size(), 1u);
    EXPECT_EQ(Project->GetIOWord(), 0);
}

// --- Read flags ---

TEST_F(QVProjectManagerExchangeTest, TheHeaderVersionChoosesTheStringEncoding)
{
    struct TCase
    {
        std::uint32_t Version;
        bool NoEncodingSwitch;
        // The results differ only in the bit 0x40, which is set where the strings use the newer
        // encoding.
        std::uint16_t Flags;
    };
    // The bit is set from 0x07010F00 to 0x0701FFFF and again from 0x07020303 on. The versions
    // 0x07020000 to 0x07020302 lie between and go without it, so a plain comparison with one limit
    // would be wrong. The caller's switch turns the bit off whatever the version is.
    const TCase cases[] = {
        {0x07010E00, false, 0x06}, {0x07010F00, false, 0x46}, {0x0701FFFF, false, 0x46},
        {0x07020000, false, 0x06}, {0x07020302, false, 0x06}, {0x07020303, false, 0x46},
        {0x08020200, false, 0x46}, {0x07010F00, true, 0x06},  {0x07020303, true, 0x06},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(
            Platform::Format(u"%x %d", c.Version, c.NoEncodingSwitch ? 1 : 0)));
        EXPECT_EQ(DeviceFileFilterFlags(c.Version, c.NoEncodingSwitch), c.Flags);
    }
}

TEST_F(QVProjectManagerExchangeTest, FilesOfEachEncodingAreReadBack)
{
    struct TCase
    {
        std::uint32_t Version;
        std::uint16_t WrittenWith;
        bool NoEncodingSwitch;
    };
    // 7.2.0.0 without the switch, 7.2.3.3 and 7.1.15.0 with it, and a file without it that the
    // caller reads so.
    const TCase cases[] = {{0x07020000, 0x06, false},
                           {0x07020303, 0x46, false},
                           {0x07010F00, 0x46, false},
                           {ProgramVersion, 0x06, true}};
    // Files this old are refused as too old unless the program accepts them.
    std::uint32_t& lowest = Manager->GetVersionRecord().Values[Bo_ns::bfvLowestFileVersion];
    // Remembered so that the limit can be put back after the loop.
    const std::uint32_t accepted = lowest;
    lowest = 0x07000000;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Version);
        // A further device in the project, so its number never equals the target's 64. As its
        // project id is changed too, the replacement has to ask, and the question shows the text
        // that was read.
        IBaseDevice* source = AddFamilyDevice();
        (void)source->AsQVO()->AsPropertyManager()->SetPropValue(u"ProjectID",
                                                                 UString(u"\u00C4BCD"));
        Bo_ns::TBlockFilterVersion version = Manager->GetVersionRecord();
        // Changes a copy only, so the manager goes on working with its own version.
        version.Values[Bo_ns::bfvDataVersion] = c.Version;
        Platform::TMemoryStream stream;
        {
            // Written by hand, because the manager's export always uses the program's own version.
            // The block destroys the filter before the stream is read.
            Bo_ns::TBigBinaryFilter filter(&stream, c.WrittenWith, &version);
            ASSERT_EQ(filter.Write(u"QG6", Project->GetGlobalData()->AsQVO()->AsBO()), Bo_ns::frOk);
            ASSERT_EQ(filter.Write(u"QX6", source->AsQVO()->AsBO()), Bo_ns::frOk);
        }
        // Writing has left the position at the end, and the replacement reads from where the
        // stream stands.
        stream.SetPosition(0);
        Testing::TScriptedPresenter presenter;
        presenter.Expect(QV_MSG_QUESTION_TEXT, Platform::Ui::MessageAnswerYes);
        ASSERT_TRUE(Manager->ReplaceDevice(stream, Device, true, u"", 0, c.NoEncodingSwitch));
        // The loaded device's text came through as it was written.
        ASSERT_EQ(presenter.Requests().size(), 1u);
        // These 62 characters are the first line with its line break. The next line names the
        // number of the source device, which changes with each pass. The letter outside ASCII
        // would come out wrong if the file were read with the other encoding.
        EXPECT_EQ(presenter.Requests()[0].Text.substr(0, 62),
                  u"Current project ID is ABCD, loaded device project ID is \u00C4BCD.\n");
        // The loaded id served only for the question: the device keeps its project's id and its
        // number.
        EXPECT_EQ(Text(Device, u"ProjectID"), u"ABCD");
        EXPECT_EQ(Number(Device), 64u);
        EXPECT_EQ(Project->GetID(), TQVProjectManager::BID_Project_Active);
    }
    lowest = accepted;
}

// --- Replace and import ---

TEST_F(QVProjectManagerExchangeTest, TheSameProjectAndDeviceAreReplacedWithoutAQuestion)
{
    // The type is 3 when the device is exported and 5 when it is imported, so the equal images
    // below show that the data really came from the file.
    Set(Device, u"WizType", 3);
    const TBytes exported = ImageOf(Device);
    ASSERT_TRUE(Manager->ExportDevice(Device, u"p/dev.qx5"));
    Set(Device, u"WizType", 5);
    TManagerStates states;
    Manager->SetStateCallback(
        TQVStateCallback::Bind<TManagerStates, &TManagerStates::OnState>(&states));
    // Drops whatever was reported up to this point, so that only the import is judged.
    states.Seen.clear();
    Testing::TScriptedPresenter presenter;
    ASSERT_TRUE(Manager->ImportDevice(Device, u"p/dev.qx5"));
    EXPECT_TRUE(presenter.Requests().empty());
    EXPECT_EQ(ImageOf(Device), exported);
    EXPECT_EQ(states.Seen, (std::vector<std::int32_t>{psChangeBegins, psChangeEnds}));
    const std::vector<UString> history = History();
    // The code below goes back two entries from the end, so a shorter history has to stop the test
    // here.
    ASSERT_GE(history.size(), 2u);
    // One replacement leaves two entries: first what was replaced, then the file it came from.
    EXPECT_EQ(history[history.size() - 2], u"Device " + Device->AsQVO()->AsEditObject()->GetLabel()
                                               + u" replaced from file p/dev.qx5");
    EXPECT_EQ(history.back(), u"file p/dev.qx5");
    EXPECT_EQ(Project->GetID(), TQVProjectManager::BID_Project_Active);
    EXPECT_FALSE(Project->AsIR()->IsNoIDCheck());
    EXPECT_EQ(Project->GetIOWord(), 0);
    EXPECT_EQ(Manager->GetTempProject(), nullptr);
}

// The device takes its project id when it is added, and its number goes into the file. Both agree
// on the way back, so there is nothing to ask, although this is not the first device of the
// project.
TEST_F(QVProjectManagerExchangeTest, ADeviceAddedToTheProjectComesBackOverItselfUnasked)
{
    IBaseDevice* added = Manager->AddDevice(7);
    ASSERT_NE(added, nullptr);
    DropSumBuses(added);
    EXPECT_EQ(Text(added, u"ProjectID"), u"ABCD");
    ASSERT_TRUE(Manager->ExportDevice(added, u"p/added.qx5"));
    const TBytes exported = ImageOf(added);
    Set(added, u"WizType", 4);
    Testing::TScriptedPresenter presenter;
    ASSERT_TRUE(Manager->ImportDevice(added, u"p/added.qx5"));
    EXPECT_TRUE(presenter.Requests().empty());
    EXPECT_EQ(ImageOf(added), exported);
}

TEST_F(QVProjectManagerExchangeTest, NothingIsReplacedOrDuplicatedWhileAnOpenIsPending)
{
    const TBytes file = ExportToBytes(Device);
    Set(Device, u"WizType", 4);
    const TBytes before = ImageOf(Device);
    // Stands for an open that has begun but is not finished; it occupies the one place for a
    // temporary project.
    IQVProject* pending = Manager->CreateTemp(TQVProjectManager::FileKindQP8A);
    ASSERT_NE(pending, nullptr);
    Platform::TMemoryStream stream;
    (void)stream.Write(file.data(), static_cast<std::int64_t>(file.size()));
    EXPECT_FALSE(Manager->ReplaceDevice(stream, Device, false, u"", 0, false));
    EXPECT_EQ(Manager->DuplicateDevice(Device), nullptr);
    // The pending project must be the same object and still be empty: the refused calls may
    // neither discard it nor use it for reading.
    EXPECT_EQ(Manager->GetTempProject(), pending);
    EXPECT_EQ(pending->GetAllDevices()->Size(), 0u);
    EXPECT_EQ(Project->GetAllDevices()->Size(), 1u);
    EXPECT_EQ(ImageOf(Device), before);
    EXPECT_FALSE(Project->AsIR()->IsNoIDCheck());
    Manager->DiscardTemp();
    // Rewound so that the second attempt sees the whole file, wherever the refused one left the
    // position.
    stream.SetPosition(0);
    // The same bytes and the same device now work, so the pending project was the only obstacle.
    EXPECT_TRUE(Manager->ReplaceDevice(stream, Device, false, u"", 0, false));
}

TEST_F(QVProjectManagerExchangeTest, AnotherProjectAndDeviceAskOnceWithBothLines)
{
    Set(Device, u"WizType", 3);
    const TBytes file = ExportToBytes(Device);
    const TBytes exported = ImageOf(Device);
    StartProject(u"WXYZ");
    // The file holds device 64 of project ABCD. A second device in WXYZ has the number 65, so both
    // id and number differ and the question must have a line for each.
    IBaseDevice* target = AddFamilyDevice();
    ASSERT_EQ(Number(target), 65u);
    Testing::TScriptedPresenter presenter;
    presenter.Expect(QV_MSG_QUESTION_TEXT, Platform::Ui::MessageAnswerYes);
    Platform::TMemoryStream stream;
    (void)stream.Write(file.data(), static_cast<std::int64_t>(file.size()));
    ASSERT_TRUE(Manager->ReplaceDevice(stream, target, true, u"", 0, false));
    // Two differences, but one question: the lines are collected before the user is asked.
    ASSERT_EQ(presenter.Requests().size(), 1u);
    EXPECT_EQ(presenter.Requests()[0].Id, QV_MSG_QUESTION_TEXT);
    EXPECT_EQ(presenter.Requests()[0].Letters, u"YN");
    EXPECT_EQ(presenter.Requests()[0].Text,
              u"Current project ID is WXYZ, loaded device project ID is ABCD.\n"
              u"Current device ID is 65, loaded device ID is 64.\n"
              u"\nReplace device with loaded data?");
    // The device keeps its number and its project's id and otherwise equals the exported one.
    EXPECT_EQ(Number(target), 65u);
    EXPECT_EQ(Text(target, u"ProjectID"), u"WXYZ");
    EXPECT_EQ(Project->GetAllDevices()->Size(), 2u);
    EXPECT_EQ(target->AsQVO()->AsPropertyManager()->GetPropValue<std::uint8_t>(u"WizType", false),
              3);
    (void)target->AsQVO()->AsPropertyManager()->SetPropValue(u"ProjectID", UString(u"ABCD"));
    (void)target->AsQVO()->AsBO()->SetID(64, 0);
    // With the two kept values set to those of the exported device, the images have to agree byte
    // for byte, so nothing else was lost or held back.
    EXPECT_EQ(ImageOf(target), exported);
}

TEST_F(QVProjectManagerExchangeTest, AnImportOverADeviceOfAnotherProjectKeepsItsProjectID)
{
    Set(Device, u"WizType", 3);
    ASSERT_TRUE(Manager->ExportDevice(Device, u"p/dev.qx5"));
    const TBytes exported = ImageOf(Device);
    // The new project's device has the number 64 again, the same as in the file. The question
    // therefore mentions the project alone, without a line about the device.
    StartProject(u"WXYZ");
    Testing::TScriptedPresenter presenter;
    presenter.Expect(QV_MSG_QUESTION_TEXT, Platform::Ui::MessageAnswerYes);
    ASSERT_TRUE(Manager->ImportDevice(Device, u"p/dev.qx5"));
    ASSERT_EQ(presenter.Requests().size(), 1u);
    EXPECT_EQ(presenter.Requests()[0].Text,
              u"Current project ID is WXYZ, loaded device project ID is ABCD.\n"
              u"\nReplace device with loaded data?");
    EXPECT_EQ(Text(Device, u"ProjectID"), u"WXYZ");
    (void)Device->AsQVO()->AsPropertyManager()->SetPropValue(u"ProjectID", UString(u"ABCD"));
    // Equal once the project id has been set back, so that id was the only thing the import kept
    // from the target.
    EXPECT_EQ(ImageOf(Device), exported);
}

TEST_F(QVProjectManagerExchangeTest, TheAnswerNoChangesNothing)
{
    const TBytes file = ExportToBytes(Device);
    StartProject(u"WXYZ");
    // Makes the device differ from the file in its data too; a replacement made in spite of the
    // answer would change the image.
    Set(Device, u"WizType", 7);
    const TBytes before = ImageOf(Device);
    const std::size_t entries = History().size();
    Testing::TScriptedPresenter presenter;
    presenter.Expect(QV_MSG_QUESTION_TEXT, Platform::Ui::MessageAnswerNo);
    Platform::TMemoryStream stream;
    (void)stream.Write(file.data(), static_cast<std::int64_t>(file.size()));
    // The text is what would go into the history after a success. The unchanged number of entries
    // below shows that a refusal is not recorded.
    EXPECT_FALSE(Manager->ReplaceDevice(stream, Device, true, u"file x", 0, false));
    EXPECT_EQ(Asked(presenter), std::vector<std::uint32_t>{QV_MSG_QUESTION_TEXT});
    ExpectUntouched(before);
    EXPECT_EQ(History().size(), entries);
}

TEST_F(QVProjectManagerExchangeTest, WithoutInteractionAMismatchIsReplacedUnasked)
{
    Set(Device, u"WizType", 3);
    const TBytes file = ExportToBytes(Device);
    StartProject(u"WXYZ");
    Testing::TScriptedPresenter presenter;
    Platform::TMemoryStream stream;
    (void)stream.Write(file.data(), static_cast<std::int64_t>(file.size()));
    // The third argument switches questions off. The project ids differ here as in the tests
    // above, yet the data is taken over without asking.
    EXPECT_TRUE(Manager->ReplaceDevice(stream, Device, false, u"", 0, false));
    EXPECT_TRUE(presenter.Requests().empty());
    EXPECT_EQ(Device->AsQVO()->AsPropertyManager()->GetPropValue<std::uint8_t>(u"WizType", false),
              3);
}

TEST_F(QVProjectManagerExchangeTest, TheWizardModeIsCheckedOnlyWhenTheCurrentDeviceHasOne)
{
    struct TCase
    {
        std::uint8_t Loaded;
        std::uint8_t Current;
        bool Replaced;
    };
    // Mode 6 over a device of mode 4 is refused, mode 6 over a device without a mode (0) is
    // accepted, and equal modes pass.
    for (const TCase& c : {TCase{6, 4, false}, TCase{6, 0, true}, TCase{4, 4, true}}) {
        SCOPED_TRACE(c.Loaded * 10 + c.Current);
        Set(Device, u"WizMode", c.Loaded);
        // The file comes from the very device it is read into, so ids and numbers agree and the
        // wizard mode is the only thing that can stand in the way.
        const TBytes file = ExportToBytes(Device);
        Set(Device, u"WizMode", c.Current);
        const TBytes before = ImageOf(Device);
        Testing::TScriptedPresenter presenter;
        // Prepares an answer in case the message appears. Whether it did is checked below through
        // the list of requests, which must be empty for a replacement.
        presenter.Expect(QV_MSG_WIZARD_MODE_INCOMPATIBLE, 1);
        Platform::TMemoryStream stream;
        (void)stream.Write(file.data(), static_cast<std::int64_t>(file.size()));
        EXPECT_EQ(Manager->ReplaceDevice(stream, Device, true, u"", 0, false), c.Replaced);
        if (c.Replaced) {
            EXPECT_TRUE(presenter.Requests().empty());
            EXPECT_EQ(
                Device->AsQVO()->AsPropertyManager()->GetPropValue<std::uint8_t>(u"WizMode", false),
                c.Loaded);
        } else {
            EXPECT_EQ(Asked(presenter),
                      std::vector<std::uint32_t>{QV_MSG_WIZARD_MODE_INCOMPATIBLE});
            ExpectUntouched(before);
        }
    }
}

TEST_F(QVProjectManagerExchangeTest, ATruncatedFileShowsTheStandardMessageAndChangesNothing)
{
    ASSERT_TRUE(Manager->ExportDevice(Device, u"p/dev.qx5"));
    const std::string whole = FilesIn("p").at("dev.qx5");
    Set(Device, u"WizType", 9);
    const TBytes before = ImageOf(Device);
    // One byte short damages the trailer, half the length cuts into the data, and 30 bytes leave
    // the two headers of 26 bytes and 4 more.
    for (const std::size_t length : {whole.size() - 1, whole.size() / 2, std::size_t{30}}) {
        SCOPED_TRACE(length);
        Platform::TMemoryStream cut;
        (void)cut.Write(whole.data(), static_cast<std::int64_t>(length));
        cut.SaveToFile(u"p/cut.qx5");
        TManagerStates states;
        Manager->SetStateCallback(
            TQVStateCallback::Bind<TManagerStates, &TManagerStates::OnState>(&states));
        states.Seen.clear();
        Testing::TScriptedPresenter presenter;
        presenter.Expect(QV_MSG_DATA_FORMAT_ERROR, 1);
        EXPECT_FALSE(Manager->ImportDevice(Device, u"p/cut.qx5"));
        EXPECT_EQ(Asked(presenter), std::vector<std::uint32_t>{QV_MSG_DATA_FORMAT_ERROR});
        // The change is announced before the file is read, so its end has to be announced even if
        // reading fails.
        EXPECT_EQ(states.Seen, (std::vector<std::int32_t>{psChangeBegins, psChangeEnds}));
        ExpectUntouched(before);
        // The callback points to an object of this pass of the loop and must be removed before
        // that object is destroyed.
        Manager->SetStateCallback({});
    }
}

TEST_F(QVProjectManagerExchangeTest, AReadThatThrowsLeavesTheProjectAsItWas)
{
    ASSERT_TRUE(Manager->ExportDevice(Device, u"p/dev.qx5"));
    Set(Device, u"WizType", 9);
    const TBytes before = ImageOf(Device);
    TManagerStates states;
    Manager->SetStateCallback(
        TQVStateCallback::Bind<TManagerStates, &TManagerStates::OnState>(&states));
    // The first element fails before any device data has been reached, the second after the global
    // data has been read.
    for (const char16_t* element : {u"QG6", u"QX6"}) {
        SCOPED_TRACE(Platform::UStringToUtf8(element));
        states.Seen.clear();
        // Created after the export above, which needed working filters, and taken away at the end
        // of each pass.
        const TFaultyFilters faulty(element, true);
        EXPECT_THROW((void)Manager->ImportDevice(Device, u"p/dev.qx5"), std::runtime_error);
        EXPECT_EQ(states.Seen, (std::vector<std::int32_t>{psChangeBegins, psChangeEnds}));
        // Here the exception goes through to the caller, yet the same state is demanded as after a
        // refusal that returns false.
        ExpectUntouched(before);
    }
    Manager->SetStateCallback({});
}

TEST_F(QVProjectManagerExchangeTest, AStreamOfAnotherKindIsRefusedSilently)
{
    const TBytes before = ImageOf(Device);
    Testing::TScriptedPresenter presenter;
    Platform::TMemoryStream project;
    {
        // A well-formed stream of the same format that holds a whole project and no single device.
        // The refusal must come from its kind and not from damage.
        Bo_ns::TBigBinaryFilter filter(&project, ProjectOpenFilterFlags,
                                       &Manager->GetVersionRecord());
        ASSERT_EQ(filter.Write(u"QP8", Project), Bo_ns::frOk);
    }
    EXPECT_FALSE(Manager->ReplaceDevice(project, Device, true, u"", 0, false));
    Platform::TMemoryStream empty;
    // A stream without any bytes has no header to recognise and is refused like a foreign one.
    EXPECT_FALSE(Manager->ReplaceDevice(empty, Device, true, u"", 0, false));
    EXPECT_TRUE(presenter.Requests().empty());
    ExpectUntouched(before);
    EXPECT_FALSE(Manager->ImportDevice(Device, u"p/missing.qx5"));
    EXPECT_TRUE(presenter.Requests().empty());
}

TEST_F(QVProjectManagerExchangeTest, ATargetWithoutExportKindGetsTheWrongTypeMessage)
{
    const TBytes file = ExportToBytes(Device);
    // Kind 6 can be added to a project but has no element name for a file, so no file can fit it,
    // not even an intact one.
    IBaseDevice* other = Manager->AddDevice(6);
    ASSERT_NE(other, nullptr);
    Testing::TScriptedPresenter presenter;
    presenter.Expect(QV_MSG_WRONG_FILE_TYPE, 1);
    Platform::TMemoryStream stream;
    (void)stream.Write(file.data(), static_cast<std::int64_t>(file.size()));
    EXPECT_FALSE(Manager->ReplaceDevice(stream, other, true, u"", 0, false));
    EXPECT_EQ(Asked(presenter), std::vector<std::uint32_t>{QV_MSG_WRONG_FILE_TYPE});
    EXPECT_EQ(Manager->GetTempProject(), nullptr);
}

TEST_F(QVProjectManagerExchangeTest, TheTemporaryProjectsDevicesLeaveNoUndoRecord)
{
    const TBytes file = ExportToBytes(Device);
    Bo_ns::IUndoManager* undo = Project->GetUndoManager();
    undo->BeginEditOperation();
    Platform::TMemoryStream stream;
    (void)stream.Write(file.data(), static_cast<std::int64_t>(file.size()));
    // Reading adds a device to the temporary project while the edit of the active project is open,
    // which is the moment when a stray record could arise.
    EXPECT_TRUE(Manager->ReplaceDevice(stream, Device, false, u"", 0, false));
    ASSERT_NE(Manager->DuplicateDevice(Device), nullptr);
    undo->EndEditOperation(u"edit");
    // Only the duplicate's own addition is recorded, not the devices added to read into.
    std::vector<std::string> added;
    // Looks at the single step that the edit produced. Both calls needed devices to read into, but
    // only the duplicate is a new device of the project, so one matching label is right.
    for (const auto& record : static_cast<const Bo_ns::TUndoStep*>(undo->GetLastStep())->Records)
        if (record->Label.starts_with(u"Add JF Device"))
            added.push_back(Platform::UStringToUtf8(record->Label));
    EXPECT_EQ(added.size(), 1u);
}

// --- Duplicate ---

TEST_F(QVProjectManagerExchangeTest, ADuplicateHasTheDataAndANumberOfItsOwn)
{
    // The type is 3, yet the copy is expected to have 1, because the duplicate takes the same way
    // as a device that is written and read. The mode 5 comes through unchanged.
    Set(Device, u"WizType", 3);
    Set(Device, u"WizMode", 5);
    (void)Device->AsQVO()->AsEditObject()->SetLabel(u"Studio");
    IBaseDevice* copy = Manager->DuplicateDevice(Device);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, Device);
    EXPECT_EQ(copy->AsQVO()->AsEditObject()->GetLabel(), u"Studio__copy_");
    EXPECT_EQ(Device->AsQVO()->AsEditObject()->GetLabel(), u"Studio");
    EXPECT_EQ(Number(Device), 64u);
    // The number 64 is taken by the original, so the copy gets the next free one although the data
    // it was filled with says 64.
    EXPECT_EQ(Number(copy), 65u);
    EXPECT_EQ(Project->GetAllDevices()->Size(), 2u);
    EXPECT_EQ(Project->GetNetDevices()->Size(), 2u);
    // A wizard device is written with the wizard type 1.
    EXPECT_EQ(copy->AsQVO()->AsPropertyManager()->GetPropValue<std::uint8_t>(u"WizType", false), 1);
    EXPECT_EQ(copy->AsQVO()->AsPropertyManager()->GetPropValue<std::uint8_t>(u"WizMode", false), 5);
    EXPECT_EQ(Text(copy, u"ProjectID"), u"ABCD");
    EXPECT_EQ(Log.TailsFrom("Duplicating Device").size(), 1u);
    EXPECT_EQ(Log.TailsFrom("Duplicating Device")[0],
              "Duplicating Device "
                  + Platform::UStringToUtf8(Device->AsQVO()->AsEditObject()->GetLabel()));
    EXPECT_EQ(Project->GetID(), TQVProjectManager::BID_Project_Active);
    EXPECT_EQ(Manager->GetTempProject(), nullptr);
    EXPECT_FALSE(Project->AsIR()->IsNoIDCheck());
}

TEST_F(QVProjectManagerExchangeTest, ADuplicateThatCannotBeFilledIsTakenOutAgain)
{
    Bo_ns::IUndoManager* undo = Project->GetUndoManager();
    undo->BeginEditOperation();
    // Taken while the edit is open and before the attempt; afterwards the count has to be the
    // same, so the addition's own record is withdrawn with the device.
    const std::int32_t records = undo->GetSavedCount(false);
    {
        // Lets the repair throw when the new device is already in the project, so the device has
        // to be removed again and not just never added. The exception itself reaches the caller.
        Testing::TFailingRepairs failing([] { throw std::logic_error("repair failed"); });
        EXPECT_THROW((void)Manager->DuplicateDevice(Device), std::logic_error);
        EXPECT_EQ(failing.Heard, 1);
    }
    EXPECT_EQ(undo->GetSavedCount(false), records);
    undo->EndEditOperation(u"edit");
    EXPECT_EQ(Project->GetAllDevices()->Size(), 1u);
    EXPECT_EQ(Project->GetNetDevices()->Size(), 1u);
    // The original must still be found under its number; taking out the copy must not disturb the
    // registration of other devices.
    EXPECT_EQ(Project->GetDevice(Number(Device)), Device);
    EXPECT_EQ(Project->GetID(), TQVProjectManager::BID_Project_Active);
    EXPECT_EQ(Manager->GetTempProject(), nullptr);
    EXPECT_FALSE(Project->AsIR()->IsNoIDCheck());
}

TEST_F(QVProjectManagerExchangeTest, NoDeviceIsDuplicatedAsNone)
{
    // A null device is allowed: the log names it "(none)", and the answer is null.
    EXPECT_EQ(Manager->DuplicateDevice(nullptr), nullptr);
    EXPECT_EQ(Log.TailsFrom("Duplicating Device (none)").size(), 1u);
    EXPECT_EQ(Project->GetAllDevices()->Size(), 1u);
    // A device that cannot be written cannot be duplicated either, and no empty copy may remain in
    // the project.
    Testing::TTestDevice unsupported(9, IBaseDevice::KindUnsupported);
    EXPECT_EQ(Manager->DuplicateDevice(&unsupported), nullptr);
    EXPECT_EQ(Project->GetAllDevices()->Size(), 1u);
    EXPECT_FALSE(Project->AsIR()->IsNoIDCheck());
}

// --- Import into the project ---

TEST_F(QVProjectManagerExchangeTest, EachImportCodeShowsItsMessage)
{
    struct TCase
    {
        std::int32_t Code;
        std::uint32_t Message;  // 0: none
    };
    // Only 0 means success. The codes 1, 8 and 10 fail without a message, so a caller has to go by
    // the return value and not by whether something was shown.
    const TCase cases[] = {{0, 0},
                           {1, 0},
                           {2, QV_MSG_IMPORT_TOO_MANY_VIEWS},
                           {3, QV_MSG_IMPORT_TOO_MANY_BUTTONS},
                           {4, QV_MSG_IMPORT_TOO_MANY_ENCODERS},
                           {5, QV_MSG_IMPORT_TOO_MANY_COLORS},
                           {6, QV_MSG_IMPORT_TOO_MANY_PICTURES},
                           {7, QV_MSG_IMPORT_TOO_MUCH_PICTURE_DATA},
                           {8, 0},
                           {9, QV_MSG_IMPORT_TOO_MANY_PALETTES},
                           {10, 0}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Code);
        TManagerStates states;
        Manager->SetStateCallback(
            TQVStateCallback::Bind<TManagerStates, &TManagerStates::OnState>(&states));
        states.Seen.clear();
        Testing::TScriptedPresenter presenter;
        // Only codes with a message get a prepared answer; for the others the list of requests
        // must stay empty.
        if (c.Message != 0)
            presenter.Expect(c.Message, 1);
        TCodeImporter importer(*Project, c.Code);
        int argument = 0;
        EXPECT_EQ(Manager->ImportIntoProject(&argument, importer), c.Code == 0);
        // The manager hands the pointer on without looking at it, so the same address has to
        // arrive.
        EXPECT_EQ(importer.Argument, &argument);
        // The checks are off during the import and on again afterwards, for failing codes as well
        // as for 0.
        EXPECT_TRUE(importer.ChecksOff);
        EXPECT_FALSE(Project->AsIR()->IsNoIDCheck());
        EXPECT_EQ(states.Seen, (std::vector<std::int32_t>{psChangeBegins, psChangeEnds}));
        if (c.Message == 0) {
            EXPECT_TRUE(presenter.Requests().empty());
        } else {
            ASSERT_EQ(presenter.Requests().size(), 1u);
            EXPECT_EQ(presenter.Requests()[0].Id, c.Message);
            // A single letter stands for a message with one button: it informs and leaves no
            // choice.
            EXPECT_EQ(presenter.Requests()[0].Letters, u"O");
        }
        Manager->SetStateCallback({});
    }
}

TEST_F(QVProjectManagerExchangeTest, AThrowingImportStillEndsTheChange)
{
    TManagerStates states;
    Manager->SetStateCallback(
        TQVStateCallback::Bind<TManagerStates, &TManagerStates::OnState>(&states));
    states.Seen.clear();
    Testing::TScriptedPresenter presenter;
    // The code 0 is never returned, as the importer throws first. The flag it noted before
    // throwing can still be examined.
    TCodeImporter importer(*Project, 0, true);
    EXPECT_THROW((void)Manager->ImportIntoProject(nullptr, importer), std::runtime_error);
    EXPECT_TRUE(importer.ChecksOff);
    EXPECT_FALSE(Project->AsIR()->IsNoIDCheck());
    EXPECT_EQ(states.Seen, (std::vector<std::int32_t>{psChangeBegins, psChangeEnds}));
    EXPECT_TRUE(presenter.Requests().empty());
    Manager->SetStateCallback({});
}

// --- Re-linking after an import ---

class QVProjectManagerRelinkTest : public QVProjectManagerExchangeTest
{
protected:
    // The base class has already created the project, so the probe can be put into its history.
    // The callback is registered afterwards and the list emptied, so these preparations do not
    // appear in States.
    QVProjectManagerRelinkTest()
    {
        // The history owns the probe from here.
        Bo_ns::IBOBaseVector* history = Project->GetHistory();
        // An id no history entry has.
        Probe = new Testing::TReferenceNode(dynamic_cast<Bo_ns::IBlockObject*>(history), 0x7FF0);
        (void)history->InsertElem(Bo_ns::END, Probe, false);
        Manager->SetStateCallback(
            TQVStateCallback::Bind<TManagerStates, &TManagerStates::OnState>(&States));
        States.Seen.clear();
    }
    // States is destroyed before the base destructor ends the manager, so the callback has to be
    // removed here; otherwise a state reported during that teardown would reach a dead object.
    ~QVProjectManagerRelinkTest() override { Manager->SetStateCallback({}); }

    // Holds for success and failure alike: references resolved exactly once, number checks on
    // again, and the change both begun and ended.
    void ExpectEnded()
    {
        EXPECT_EQ(Probe->Resolutions, 1);
        EXPECT_FALSE(Project->AsIR()->IsNoIDCheck());
        EXPECT_EQ(States.Seen, (std::vector<std::int32_t>{psChangeBegins, psChangeEnds}));
    }

    // Owned by the history after the insertion, so the tests use it but do not delete it.
    Testing::TReferenceNode* Probe = nullptr;
    TManagerStates States;
};

TEST_F(QVProjectManagerRelinkTest, TheProjectIsRelinkedAfterAnImport)
{
    // The code 8 stands for a failure without a message. The project is linked again in that case
    // too, as the importer may already have changed it before it gave up.
    for (const std::int32_t code : {0, 8}) {
        SCOPED_TRACE(code);
        // The probe counts on across the passes, and ExpectEnded demands exactly one resolution
        // for each.
        Probe->Resolutions = 0;
        States.Seen.clear();
        TCodeImporter importer(*Project, code);
        EXPECT_EQ(Manager->ImportIntoProject(nullptr, importer), code == 0);
        ExpectEnded();
    }
}

// Linking again does not depend on the importer returning normally; the exception passes on only
// after it has been done.
TEST_F(QVProjectManagerRelinkTest, TheProjectIsRelinkedAfterAnImportThatThrew)
{
    TCodeImporter importer(*Project, 0, true);
    EXPECT_THROW((void)Manager->ImportIntoProject(nullptr, importer), std::runtime_error);
    ExpectEnded();
}

// The importer reports success, but the probe throws while references are resolved. That exception
// has to reach the caller and may not be turned into a true, and the change is still ended.
TEST_F(QVProjectManagerRelinkTest, AFailingRelinkIsNoSuccess)
{
    Probe->Fails = true;
    TCodeImporter importer(*Project, 0);
    EXPECT_THROW((void)Manager->ImportIntoProject(nullptr, importer), std::logic_error);
    ExpectEnded();
}

// Both the importer and the linking fail here. They throw unrelated types, runtime_error and
// logic_error, so the expected type shows that the first failure is the one reported. The probe's
// count proves that linking was tried nevertheless.
TEST_F(QVProjectManagerRelinkTest, AfterAnImportThatThrewTheImportsExceptionPasses)
{
    Probe->Fails = true;
    TCodeImporter importer(*Project, 0, true);
    EXPECT_THROW((void)Manager->ImportIntoProject(nullptr, importer), std::runtime_error);
    ExpectEnded();
}

}  // namespace

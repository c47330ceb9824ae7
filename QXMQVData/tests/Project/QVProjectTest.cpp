/*
 * Checks a project's defaults, its binary round trip, its device lists and the messages it sends.
 * Most tests fill the fixture's Project, serialize it with Write, read the bytes into a second
 * project with Read and compare the two. The helpers at the top patch the written bytes to imitate
 * older or oversized data. A patch has to correct the size field of each block that encloses it,
 * or the reader would see wrong block ends. Derived fixtures add devices, a fake manager, a
 * scripted presenter or recorded notices. Project members and test doubles depend on each other's
 * lifetimes, so the order of members and of cleanup matters there.
 */
#include "ProjectFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Undo/ObjectTag.h>
#include <QXMData/Undo/ObjectTagManager.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Devices/CloneDevice.h>
#include <QXMQVData/Devices/NetDevice.h>
#include <QXMQVData/Io/LocationName.h>
#include <QXMQVData/Logic/LogicMonitor.h>
#include <QXMQVData/Mixers/TalkbackSystem.h>
#include <QXMQVData/ProjectData/Clipboard.h>
#include <QXMQVData/ProjectData/DocuData.h>
#include <QXMQVData/ProjectData/ExtraData.h>
#include <QXMQVData/ProjectData/GeneralData.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/ProjectData/History.h>
#include <QXMQVData/ProjectData/QVDataHWInfo.h>
#include <QXMQVData/TestSupport/ProjectNotices.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <Testing/ScriptedPresenter.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace Qvd_ns;
using Bo_ns::IBlockObject;
using Bo_ns::IBOBaseVector;
using Bo_ns::TBOBaseVector;
using Bo_ns::TFilterResult;
using Platform::UString;
using Testing::ProjectFixture;
using Testing::TBytes;
using Testing::TopLevelBlockIDs;
using TIDs = std::vector<std::uint32_t>;

constexpr std::uint16_t NoHeader = Bo_ns::bffNoHeader;

UString Text(TQVObject& object, const char16_t* name)
{
    return object.GetPropertyText(name, nullptr, u"");
}

// The index must be below the history's size, because the cast result is dereferenced directly.
// Entry 0 of a new project is its "Created a new project" message.
THistoryItem& Entry(TQVProject& project, std::uint32_t index)
{
    return *dynamic_cast<THistoryItem*>(project.GetHistory()->GetByIndex(index));
}

// Insert creates the element inside the vector and the vector keeps it, so the reference holds
// until that element is deleted or the vector goes.
TQVObject& Append(IBOBaseVector* vector)
{
    return *dynamic_cast<TQVObject*>(vector->Insert(Bo_ns::END));
}

// The bytes without the block of the id directly inside the top block (the top block's size
// shrinks with it), as a file of a program without that block would be.
TBytes WithoutTopLevelBlock(TBytes bytes, std::uint32_t id)
{
    // Numbers in the stream are big-endian: the bytes 00 00 01 2C read as 300. The first byte is
    // widened to unsigned before the shift by 24, since shifting it as an int could reach the sign
    // bit.
    const auto word = [&bytes](std::size_t at) {
        return (static_cast<std::uint32_t>(bytes[at]) << 24) | (bytes[at + 1] << 16)
               | (bytes[at + 2] << 8) | bytes[at + 3];
    };
    // A block is a 12-byte header, with its id at offset 0 and its size at offset 8, followed by
    // its data. The size leaves out the header, so a size of 20 means a step of 32. The walk
    // starts at 12, just inside the top block, and steps over whole siblings, so a nested block
    // with the same id is not matched. The bytes must therefore begin with the top block, as they
    // do when written with NoHeader.
    for (std::size_t position = 12; position + 12 <= bytes.size();) {
        const std::uint32_t size = 12 + word(position + 8);
        if (word(position) != id) {
            position += size;
            continue;
        }
        bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(position),
                    bytes.begin() + static_cast<std::ptrdiff_t>(position + size));
        // The removed block lies at offset 12 or later, so the top block's size field is still in
        // place after the erase. The amount subtracted includes the removed block's own header: 20
        // data bytes shrink the top block by 32. If the id is not found, this point is not reached
        // and the bytes come back unchanged.
        const std::uint32_t top = word(8) - size;
        for (int i = 0; i < 4; ++i)
            bytes[8 + i] = static_cast<std::uint8_t>(top >> (24 - 8 * i));
        break;
    }
    return bytes;
}

// Adds to the big-endian size field that starts at the given offset. Callers pass a block's start
// plus 8, and must do so for each block around the inserted bytes.
void AddToSizeAt(TBytes& bytes, std::size_t at, std::uint32_t count)
{
    std::uint32_t size = 0;
    for (int i = 0; i < 4; ++i)
        size = (size << 8) | bytes[at + i];
    size += count;
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(size >> (24 - 8 * i));
}

// Programs before 7.99 stored the talkback system's matrix device in two bytes where current
// data hold one: the bytes of a project block at top become those of such a file, the system
// naming the device.
TBytes WithOlderTalkbackDevice(TBytes bytes, std::size_t top, std::uint16_t device)
{
    const auto word = [&bytes](std::size_t at) {
        return (static_cast<std::uint32_t>(bytes[at]) << 24) | (bytes[at + 1] << 16)
               | (bytes[at + 2] << 8) | bytes[at + 3];
    };
    // The project, its global data, the talkback system and the system's "Values".
    std::vector<std::size_t> path{top};
    // Descends one level for each id and records where every block starts. At each level the
    // search stays within the parent's end, so an equal id in a later block outside the parent is
    // not picked up.
    for (const std::uint32_t id : {2u, 3u, 1u}) {
        const std::size_t parent = path.back();
        const std::size_t end = parent + 12 + word(parent + 8);
        std::size_t position = parent + 12;
        while (position + 12 <= end && word(position) != id)
            position += 12 + word(position + 8);
        // Nothing has been changed yet at this point, so a stream that lacks one of the blocks is
        // returned as it came.
        if (position + 12 > end)
            return bytes;
        path.push_back(position);
    }
    // The device is the first data in the innermost block. Its one byte is overwritten with the
    // low half, and the high half is inserted in front of it, which gives a big-endian pair:
    // 0x0105 becomes 01 05.
    const std::size_t value = path.back() + 12;
    bytes[value] = static_cast<std::uint8_t>(device & 0xFF);
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(value),
                 static_cast<std::uint8_t>(device >> 8));
    // All four enclosing blocks grew by the one inserted byte. Their size fields lie before the
    // insertion point, so the recorded offsets are still right.
    for (const std::size_t block : path)
        AddToSizeAt(bytes, block + 8, 1);
    return bytes;
}

// Base of the fixtures below. It gives each test a fresh project without a manager, and helpers
// that turn the written bytes into data of an older version.
class QVProjectTest : public ProjectFixture
{
protected:
    /// The project as a file of the data version that programs before 7.99 wrote: the
    /// "Values" block holds "QV5_7_4_COMPAT" (a one-byte count and its characters) between
    /// "LastChange" and "UserNote".
    std::size_t HeaderSize(std::uint32_t dataVersion)
    {
        // The header's length is measured by writing with and without it, so the helpers can find
        // the project block without knowing the header's layout.
        return Write(*Project, 0, dataVersion).size()
               - Write(*Project, NoHeader, dataVersion).size();
    }

    // Writes the project in the given version, widens the talkback device and then inserts the
    // text. The count is a single byte, so the text may have at most 255 characters. An empty text
    // still adds its count byte, which the older layout needs.
    TBytes
    WithCompatText(std::uint32_t dataVersion, const std::string& text, std::uint16_t device = 0)
    {
        const std::size_t header = HeaderSize(dataVersion);
        TBytes bytes = WithOlderTalkbackDevice(Write(*Project, 0, dataVersion), header, device);
        // The "Values" block is the first one inside the project block, so it starts right after
        // the project block's 12-byte header. The talkback bytes inserted before lie in a later
        // block and do not move it.
        const std::size_t values = header + 12;
        // Title (36), ProjectID (4), LastEditor (30) and LastChange (4) come first.
        const std::size_t compat = values + 12 + 36 + 4 + 30 + 4;
        TBytes inserted{static_cast<std::uint8_t>(text.size())};
        inserted.insert(inserted.end(), text.begin(), text.end());
        bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(compat), inserted.begin(),
                     inserted.end());
        // The text lies in two nested blocks, the project and its "Values", and both have to grow.
        // For "legacy" that is 7 bytes each: the count and six characters.
        AddToSizeAt(bytes, header + 8, static_cast<std::uint32_t>(inserted.size()));
        AddToSizeAt(bytes, values + 8, static_cast<std::uint32_t>(inserted.size()));
        return bytes;
    }

    // Created anew for each test, with the default seed and no manager.
    std::unique_ptr<TQVProject> Project = NewProject();
};

TEST_F(QVProjectTest, NewProjectIsCompleteAndEmpty)
{
    EXPECT_EQ(Text(*Project, u"Title"), u"New Project");
    const UString id = Text(*Project, u"ProjectID");
    ASSERT_EQ(id.size(), 4u);
    // The letters run from A to Y; Z is left out of the range on purpose, which
    // ProjectIDsNeverHoldZ checks over more seeds.
    for (const char16_t letter : id) {
        EXPECT_GE(letter, u'A');
        EXPECT_LE(letter, u'Y');
    }
    // An engine with the same seed yields the same letters, so tests can rely on a fixed seed for
    // a fixed id.
    EXPECT_EQ(Text(*NewProject(1), u"ProjectID"), id) << "the engine decides the letters";
    EXPECT_EQ(Text(*Project, u"LastEditor"), u"");
    EXPECT_EQ(Project->GetPropValue<unsigned int>(u"LastChange", false), 0u);

    ASSERT_EQ(Project->GetHistory()->Size(), 1u);
    THistoryItem& created = Entry(*Project, 0);
    EXPECT_EQ(Text(created, u"Message"), u"Created a new project");
    EXPECT_EQ(created.GetPropValue<unsigned char>(u"Hidden", false), 0);
    EXPECT_EQ(Text(created, u"UserName"), u"Ann Editor");
    EXPECT_EQ(created.GetPropValue<Bo_ns::TBVarString2>(u"TimeStamp")->GetText().size(), 14u);

    EXPECT_EQ(Project->GlobalData().DataHWInfo().GetProjectHWInfoVersion(), NewestDataSet);
    EXPECT_FALSE(Project->IsNoIDCheck());
    EXPECT_EQ(Project->GetProject(), Project.get());
    EXPECT_EQ(Project->GetTypeText(), u"PROJECT");
    // The part name and the label value both come from the title as long as it is not empty.
    EXPECT_EQ(Project->GetConfigPartName(), u"New Project");
    EXPECT_EQ(Project->GetLabelValue()->GetText(), u"New Project");
    EXPECT_EQ(Project->GetAllDevices()->Size(), 0u);
    EXPECT_NE(Project->GetTagManager(), nullptr);
    EXPECT_NE(Project->GetIDProviders(), nullptr);
    EXPECT_NE(Project->GetCloneDeviceFinalizer(), nullptr);
    EXPECT_NE(Project->GetLogicMonitor(), nullptr);
    // The lists of base devices and of all devices report themselves as device vectors, while the
    // list of net devices does not, although it holds devices too.
    EXPECT_TRUE(dynamic_cast<TBOBaseVector*>(Project->GetBaseDevices())->IsBaseDeviceVector());
    EXPECT_TRUE(Project->IsBigBlock());
    EXPECT_TRUE(dynamic_cast<TBOBaseVector*>(Project->GetBaseDevices())->IsBigBlock());
    EXPECT_TRUE(dynamic_cast<TBOBaseVector*>(Project->GetAllDevices())->IsBaseDeviceVector());
    EXPECT_FALSE(dynamic_cast<TBOBaseVector*>(Project->GetNetDevices())->IsBaseDeviceVector());
}

TEST_F(QVProjectTest, ProjectIDsNeverHoldZ)
{
    for (std::uint32_t seed = 2; seed < 12; ++seed) {
        const UString id = Text(*NewProject(seed), u"ProjectID");
        EXPECT_EQ(id.find(u'Z'), UString::npos) << Platform::UStringToUtf8(id);
    }
}

TEST_F(QVProjectTest, ProjectIDAsNumbers)
{
    struct TCase
    {
        const char16_t* Text;
        std::uint32_t LowFirst;
        std::uint32_t HighFirst;
    };
    // LowFirst puts the first letter in the lowest byte, HighFirst in the highest. "AB" gives
    // 0x00004241 and 0x41420000: missing letters are zero bytes at the end of the text, so
    // HighFirst is not simply the smaller number 0x4142. A character that the code page lacks is
    // turned into a question mark, 0x3F.
    const TCase cases[] = {
        {u"ABCD", 0x44434241, 0x41424344},     {u"AB", 0x00004241, 0x41420000}, {u"", 0, 0},
        {u"A\u20ACC", 0x00438041, 0x41804300},  // the euro sign is 0x80 in code page 1252
        {u"A\u03A9", 0x00003F41, 0x413F0000},   // omega is not in it
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Text));
        (void)Project->SetPropValue(u"ProjectID", UString(c.Text));
        EXPECT_EQ(Project->GetProjectID(), c.LowFirst);
        EXPECT_EQ(Project->GetProjectIDBigEndian(), c.HighFirst);
    }
    (void)Project->SetPropValue(u"ProjectID", UString(u"ABCD"));
    EXPECT_EQ(Project->GetName(), u"PROJECT ABCD");
    (void)Project->SetPropValue(u"Title", UString(u""));
    // With an empty title the label falls back to the name, which is built from the type text and
    // the project id.
    EXPECT_EQ(Project->GetLabel(), u"PROJECT ABCD");
}

TEST_F(QVProjectTest, TheLabelIsTheTitle)
{
    Bo_ns::IUndoManager* undo = Project->GetUndoManager();
    // The label is set inside an open edit operation because SetLabel saves the project for undo
    // itself. The count of 1 shows that it did so once, before the operation is closed.
    undo->BeginEditOperation();
    EXPECT_TRUE(Project->AsEditObject()->SetLabel(u"Stage"));
    EXPECT_EQ(undo->GetSavedCount(false), 1);
    undo->EndEditOperation(u"label");
    EXPECT_EQ(Text(*Project, u"Title"), u"Stage");
    EXPECT_EQ(Project->GetLabel(), u"Stage");
    EXPECT_EQ(Project->GetLabelValue()->GetText(), u"Stage");
}

TEST_F(QVProjectTest, EmptyProjectWritesNoOptionalBlock)
{
    const TBytes bytes = Write(*Project, NoHeader);
    // These six blocks are written even when there is nothing in them. The lists of devices and
    // location names appear only once they hold an element, as BlocksFollowTheirOrder shows with
    // 13, 16 and 17.
    EXPECT_EQ(TopLevelBlockIDs(bytes), (TIDs{1, 2, 7, 11, 12, 15}));
    auto copy = NewProject(7);
    ASSERT_EQ(Read(bytes, *copy, NoHeader), Bo_ns::frOk);
    for (IBOBaseVector* vector : {copy->GetNetDevices(), copy->GetCloneDevices(),
                                  copy->GetThirdPartyDevices(), copy->GetLocationNames()})
        EXPECT_EQ(vector->Size(), 0u);
    EXPECT_EQ(Text(*copy, u"ProjectID"), Text(*Project, u"ProjectID"));
    EXPECT_EQ(copy->GetHistory()->Size(), 1u);
}

// Adds one net device, one clone device and two location names, all with fixed ids, so that the
// optional blocks are written and a copy can be checked by id.
class QVProjectDevicesTest : public QVProjectTest
{
protected:
    QVProjectDevicesTest()
    {
        (void)Append(Project->GetNetDevices()).SetID(3, 0);
        (void)Append(Project->GetCloneDevices()).SetID(5, 0);
        TQVObject& first = Append(Project->GetLocationNames());
        (void)first.SetID(4, 0);
        (void)first.SetPropValue(u"Label", UString(u"Studio"));
        TQVObject& second = Append(Project->GetLocationNames());
        (void)second.SetID(9, 0);
        (void)second.SetPropValue(u"Label", UString(u"Hall"));
    }
};

TEST_F(QVProjectDevicesTest, BlocksFollowTheirOrder)
{
    EXPECT_EQ(TopLevelBlockIDs(Write(*Project, NoHeader)), (TIDs{1, 2, 7, 11, 12, 13, 15, 16, 17}));
    // Values-only writing stops after block 1. The flags against stamping and against history each
    // drop block 11, the history, and keep the rest.
    EXPECT_EQ(TopLevelBlockIDs(Write(*Project, NoHeader | Bo_ns::bffValuesOnly)), (TIDs{1}));
    EXPECT_EQ(TopLevelBlockIDs(Write(*Project, NoHeader | TQVProject::NoStampFlag)),
              (TIDs{1, 2, 7, 12, 13, 15, 16, 17}));
    EXPECT_EQ(TopLevelBlockIDs(Write(*Project, NoHeader | TQVProject::NoHistoryFlag)),
              (TIDs{1, 2, 7, 12, 13, 15, 16, 17}));
}

TEST_F(QVProjectDevicesTest, DevicesAndLocationsReadBack)
{
    auto copy = NewProject(9);
    ASSERT_EQ(Read(Write(*Project, NoHeader), *copy, NoHeader), Bo_ns::frOk);
    ASSERT_EQ(copy->GetNetDevices()->Size(), 1u);
    ASSERT_EQ(copy->GetCloneDevices()->Size(), 1u);
    ASSERT_EQ(copy->GetLocationNames()->Size(), 2u);
    // Two, not four: the location names have ids of their own but are not devices.
    EXPECT_EQ(copy->GetAllDevices()->Size(), 2u);
    ASSERT_NE(copy->GetDevice(3), nullptr);
    EXPECT_EQ(copy->GetDevice(3)->DeviceKind(), IBaseDevice::KindFamily);
    ASSERT_NE(copy->GetDevice(5), nullptr);
    EXPECT_EQ(copy->GetDevice(5)->DeviceKind(), IBaseDevice::KindClone);
    auto* hall = dynamic_cast<TQVObject*>(copy->GetLocationNames()->GetByID(9));
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(Text(*hall, u"Label"), u"Hall");
}

// All device lists share the 63 device numbers: a project of that many devices reads back
// whole, one of more is refused at its first device beyond them.
TEST_F(QVProjectTest, AProjectOfMoreDevicesThanDeviceNumbersIsRefused)
{
    constexpr TFilterResult TooManyElements{1013};
    struct TCase
    {
        std::uint32_t NetDevices;
        std::uint32_t CloneDevices;
        TFilterResult Result;
    };
    const TCase cases[] = {
        {0, 63, Bo_ns::frOk},
        {1, 62, Bo_ns::frOk},
        {0, 64, TooManyElements},
        {1, 63, TooManyElements},
    };
    // The limit applies to the sum over the lists and not to one list: 1 + 62 is accepted, while 1
    // + 63 fails although neither list alone exceeds 63.
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.NetDevices << " + " << c.CloneDevices);
        auto written = NewProject(3);
        for (std::uint32_t i = 0; i < c.NetDevices; ++i)
            (void)Append(written->GetNetDevices());
        for (std::uint32_t i = 0; i < c.CloneDevices; ++i)
            (void)Append(written->GetCloneDevices());
        auto copy = NewProject(9);
        EXPECT_EQ(Read(Write(*written, NoHeader), *copy, NoHeader), c.Result);
        if (c.Result != Bo_ns::frOk) {
            // A refused read is not rolled back. The copy keeps the 63 devices that were read
            // before the one that found no number.
            EXPECT_EQ(copy->GetAllDevices()->Size(), 63u);
            continue;
        }
        ASSERT_EQ(copy->GetAllDevices()->Size(), 63u);
        // The devices took their numbers themselves, so the numbers are read from the written
        // project and looked up in the copy instead of being assumed.
        for (std::uint32_t index = 0; index < 63; ++index) {
            IBlockObject* device = written->GetAllDevices()->GetByIndex(index);
            EXPECT_NE(copy->GetDevice(device->GetID()), nullptr) << device->GetID();
        }
    }
}

// A file whose clone-device list repeats one device's block thousands of times is refused at
// the first device beyond the numbers, not read to its end.
TEST_F(QVProjectTest, AListOfOneDeviceRepeatedThousandsOfTimesIsRefusedAtTheFirstBeyond)
{
    (void)Append(Project->GetCloneDevices());
    TBytes bytes = Write(*Project, NoHeader);
    const auto word = [&bytes](std::size_t at) {
        return (static_cast<std::uint32_t>(bytes[at]) << 24) | (bytes[at + 1] << 16)
               | (bytes[at + 2] << 8) | bytes[at + 3];
    };
    // The search has no end check. It relies on the clone device appended above, without which the
    // list's block would not be written.
    std::size_t list = 12;
    while (word(list) != BID_Project_CloneDevs)
        list += 12 + word(list + 8);
    // The first element starts right after the list's own header. It is copied with its header,
    // hence the 12 added to its size.
    const std::size_t element = list + 12;
    const TBytes device(bytes.begin() + static_cast<std::ptrdiff_t>(element),
                        bytes.begin()
                            + static_cast<std::ptrdiff_t>(element + 12 + word(element + 8)));
    constexpr std::uint32_t Repeats = 10'000;
    TBytes repeated;
    // Counting from 1 leaves room for the original: 9,999 copies and the one already there make
    // 10,000 elements.
    for (std::uint32_t i = 1; i < Repeats; ++i)
        repeated.insert(repeated.end(), device.begin(), device.end());
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(element), repeated.begin(),
                 repeated.end());
    // The copies lie in the project block and in the list's block, so both sizes grow. The
    // element's own size stays as it is, because the copies are its siblings.
    AddToSizeAt(bytes, 8, static_cast<std::uint32_t>(repeated.size()));
    AddToSizeAt(bytes, list + 8, static_cast<std::uint32_t>(repeated.size()));

    auto copy = NewProject(9);
    EXPECT_EQ(Read(bytes, *copy, NoHeader), TFilterResult{1013});
    // The copies all carry the same id, yet 63 of them are taken in, so the limit counts elements
    // and not different ids.
    EXPECT_EQ(copy->GetCloneDevices()->Size(), 63u);
}

TEST_F(QVProjectDevicesTest, ValuesOnlyReadsTheValues)
{
    (void)Project->SetPropValue(u"Title", UString(u"Values"));
    auto copy = NewProject(9);
    ASSERT_EQ(Read(Write(*Project, NoHeader | Bo_ns::bffValuesOnly), *copy,
                   NoHeader | Bo_ns::bffValuesOnly),
              Bo_ns::frOk);
    EXPECT_EQ(Text(*copy, u"Title"), u"Values");
    EXPECT_EQ(copy->GetNetDevices()->Size(), 0u);
}

TEST_F(QVProjectDevicesTest, NoStampFlagKeepsDevicesButNotHistory)
{
    // The original now has two history entries. If its history were written or read despite the
    // flag, the copy would not end with one.
    Project->AddHistoryMessage(u"second", false);
    auto copy = NewProject(9);
    const std::uint16_t flags = NoHeader | TQVProject::NoStampFlag;
    ASSERT_EQ(Read(Write(*Project, flags), *copy, flags), Bo_ns::frOk);
    EXPECT_EQ(copy->GetNetDevices()->Size(), 1u);
    EXPECT_EQ(copy->GetHistory()->Size(), 1u) << "the copy keeps its own history";
}

TEST_F(QVProjectDevicesTest, StreamWithoutLogicMonitorReads)
{
    // A monitor set is added so that the original's block has content. An empty list in the copy
    // then shows that the missing block left the copy's own state alone.
    auto* sets = Project->GetLogicMonitor()->GetMonitorSets();
    (void)sets->Insert(Bo_ns::END);
    const TBytes bytes = WithoutTopLevelBlock(Write(*Project, NoHeader), 12);
    ASSERT_EQ(TopLevelBlockIDs(bytes), (TIDs{1, 2, 7, 11, 13, 15, 16, 17}));
    auto copy = NewProject(9);
    ASSERT_EQ(Read(bytes, *copy, NoHeader), Bo_ns::frOk);
    EXPECT_EQ(copy->GetLogicMonitor()->GetMonitorSets()->Size(), 0u);
    EXPECT_EQ(copy->GetNetDevices()->Size(), 1u) << "the blocks after it are read";
}

TEST_F(QVProjectDevicesTest, TruncatedStreamIsRefused)
{
    const TBytes bytes = Write(*Project);
    // One cut falls in the middle of the data. The other takes off the last five bytes, so a
    // block's size promises more than the stream still holds.
    for (const std::size_t cut : {bytes.size() / 2, bytes.size() - 5}) {
        auto copy = NewProject(9);
        const Bo_ns::TFilterResult result =
            Read(TBytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)), *copy);
        EXPECT_FALSE(Bo_ns::IsFilterSuccess(result)) << "cut at " << cut;
    }
}

TEST_F(QVProjectTest, OlderDataReadsTheCompatTextAndQueuesTheConversion)
{
    (void)Project->SetPropValue(u"UserNote", UString(u"old note"));
    auto older = NewProject(9);
    // A version holds one component per byte, so 0x07620000 is 7.98 and 0x07630000 is 7.99, the
    // first version without the compat text and with the one-byte talkback device.
    ASSERT_EQ(Read(WithCompatText(0x07620000, "legacy"), *older), Bo_ns::frOk);
    EXPECT_EQ(Text(*older, u"QV5_7_4_COMPAT"), u"legacy");
    // The note follows the compat text in the block. It comes out right only if the reader
    // consumed the count and all six characters before it.
    EXPECT_EQ(Text(*older, u"UserNote"), u"old note");
    // The global data's preview palette is selected under the same version as every read
    // queues it; the location names' conversion comes on top for older data.
    ASSERT_EQ(older->GetAfterLoadProcs().count(TQVProject::LocationNamesVersion), 1u);
    EXPECT_EQ(older->GetAfterLoadProcs()[TQVProject::LocationNamesVersion].size(), 2u);

    auto current = NewProject(9);
    ASSERT_EQ(Read(Write(*Project, 0, 0x07630000), *current), Bo_ns::frOk);
    EXPECT_EQ(Text(*current, u"QV5_7_4_COMPAT"), u"");
    EXPECT_EQ(Text(*current, u"UserNote"), u"old note");
    // Only the location names' conversion is left out; the talkback matrix still repairs
    // data of before 8.0.8.
    ASSERT_EQ(current->GetAfterLoadProcs().count(TQVProject::LocationNamesVersion), 1u);
    EXPECT_EQ(current->GetAfterLoadProcs()[TQVProject::LocationNamesVersion].size(), 1u);
}

TEST_F(QVProjectTest, OlderDataReadTheTalkbackDeviceFromTwoBytes)
{
    auto older = NewProject(9);
    ASSERT_EQ(Read(WithCompatText(0x07620000, "", 0x0105), *older), Bo_ns::frOk);
    ITalkbackSystem* talkback = older->GetGlobalData()->GetTalkbackSystem();
    ASSERT_NE(talkback, nullptr);
    // 0x0105 does not fit into one byte. Reading only one of the two, or both in the wrong order,
    // would give 0x01, 0x05 or 0x0501.
    EXPECT_EQ(talkback->AsQVO()->GetItemIDValue(u"MatrixDeviceID"), 0x0105u);
    // From 7.99 on it is one byte: the two of older data leave one over.
    auto current = NewProject(9);
    // Only the talkback bytes are changed here, without the compat text, so the byte left over in
    // that block is the single deviation from valid 7.99 data.
    EXPECT_EQ(Read(WithOlderTalkbackDevice(Write(*Project, 0, 0x07630000), HeaderSize(0x07630000),
                                           0x0105),
                   *current),
              Bo_ns::frBlockTooLong);
}

TEST_F(QVProjectTest, CompatTextIsNeverWritten)
{
    (void)Project->SetPropValue(u"QV5_7_4_COMPAT", UString(u"legacy"));
    const TBytes bytes = Write(*Project, NoHeader);
    // The compat text is stored as one byte per character, so a plain byte search over the stream
    // would find it.
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.find("legacy"), std::string::npos);
}

TEST_F(QVProjectTest, OldLocationNamesBecomeLocationObjects)
{
    auto& old = Project->GetOldLocationNames();
    for (const auto& [number, name] : {std::pair{3u, u"Foyer"}, {7u, u"Studio"}, {8u, u"Hall"}}) {
        Bo_ns::TIBString<unsigned int, 32> entry(name);
        entry.SetID(number);
        old.Insert(Bo_ns::END, entry);
    }
    auto older = NewProject(9);
    // Reading only stores the old names. They become location objects when the queued procs run,
    // so between the two steps the old list is full.
    ASSERT_EQ(Read(WithCompatText(0x07620000, ""), *older), Bo_ns::frOk);
    EXPECT_EQ(older->GetOldLocationNames().Size(), 3u);
    // Runs the queue by hand in the order of its version keys, where the tests below call
    // RunAfterLoadProcs.
    for (auto& [key, procs] : older->GetAfterLoadProcs())
        for (const TAfterLoadProc& proc : procs)
            proc();
    EXPECT_EQ(older->GetOldLocationNames().Size(), 0u);
    ASSERT_EQ(older->GetLocationNames()->Size(), 3u);
    for (const auto& [number, name] : {std::pair{3u, u"Foyer"}, {7u, u"Studio"}, {8u, u"Hall"}}) {
        auto* location = dynamic_cast<TLocationName*>(older->GetLocationNames()->GetByID(number));
        ASSERT_NE(location, nullptr) << number;
        EXPECT_EQ(Text(*location, u"Label"), name);
        EXPECT_EQ(location->GetLabel(), name);
        // The old number becomes the location's id, so whatever refers to a location by number
        // still finds it.
        EXPECT_EQ(location->GetItemIDProvider()->GetIDValue(), number);
    }
    const std::uint32_t last = older->GetHistory()->Size() - 1;
    // The conversion logs itself as the last entry, and the entry is hidden.
    EXPECT_EQ(Text(Entry(*older, last), u"Message"), u"Converted 3 Location names");
    EXPECT_EQ(Entry(*older, last).GetPropValue<unsigned char>(u"Hidden", false), 1);
}

TEST_F(QVProjectTest, AnOldLocationNumberThatIsNoneOrTakenKeepsANewOne)
{
    auto& old = Project->GetOldLocationNames();
    // Foyer comes first and keeps 5. Studio finds 5 taken, and Hall has 0, which is no number, so
    // both keep the new ids they received when they were inserted.
    for (const auto& [number, name] : {std::pair{5u, u"Foyer"}, {5u, u"Studio"}, {0u, u"Hall"}}) {
        Bo_ns::TIBString<unsigned int, 32> entry(name);
        entry.SetID(number);
        old.Insert(Bo_ns::END, entry);
    }
    auto older = NewProject(9);
    ASSERT_EQ(Read(WithCompatText(0x07620000, ""), *older), Bo_ns::frOk);
    older->RunAfterLoadProcs();
    IBOBaseVector* locations = older->GetLocationNames();
    ASSERT_EQ(locations->Size(), 3u);
    // Collecting ids and names in sets makes duplicates visible: three elements with a shared id
    // would leave fewer than three in the set.
    std::set<std::uint32_t> ids;
    std::set<UString> names;
    for (std::uint32_t index = 0; index < locations->Size(); ++index) {
        auto* location = dynamic_cast<TLocationName*>(locations->GetByIndex(index));
        ASSERT_NE(location, nullptr);
        ids.insert(location->GetID());
        names.insert(location->GetLabel());
        EXPECT_NE(location->GetID(), 0u);
    }
    EXPECT_EQ(ids.size(), 3u) << "no two locations share an id";
    EXPECT_EQ(names, (std::set<UString>{u"Foyer", u"Studio", u"Hall"}));
    ASSERT_NE(locations->GetByID(5), nullptr);
    EXPECT_EQ(dynamic_cast<TLocationName*>(locations->GetByID(5))->GetLabel(), u"Foyer");
}

TEST_F(QVProjectTest, WithoutOldLocationNamesTheConversionAddsNoEntry)
{
    auto older = NewProject(9);
    ASSERT_EQ(Read(WithCompatText(0x07620000, ""), *older), Bo_ns::frOk);
    // Counted after reading and before the procs run, so that entries which came in with the data
    // do not blur the comparison.
    const std::uint32_t entries = older->GetHistory()->Size();
    older->RunAfterLoadProcs();
    EXPECT_EQ(older->GetLocationNames()->Size(), 0u);
    EXPECT_EQ(older->GetHistory()->Size(), entries);
}

TEST_F(QVProjectTest, AfterLoadProcOnceQueuesOncePerKey)
{
    int runs = 0;
    struct TCounter
    {
        void Count() { ++*Runs; }
        int* Runs;
    } counter{&runs};
    // The proc is bound to the address of the local counter, so it may run only while this test
    // body is active.
    const TAfterLoadProc proc = TAfterLoadProc::Bind<TCounter, &TCounter::Count>(&counter);
    Project->AddAfterLoadProcOnce(0x08000000, proc);
    Project->AddAfterLoadProcOnce(0x08000000, proc);
    Project->AddAfterLoadProcOnce(0x07630000, proc);
    Project->AddAfterLoadProc(0x07630000, proc);
    EXPECT_EQ(Project->GetAfterLoadProcs()[0x08000000].size(), 1u);
    // The check for duplicates is made per key, so the proc already queued under 0x08000000 does
    // not stop it here. The plain AddAfterLoadProc makes no such check and adds the second one.
    EXPECT_EQ(Project->GetAfterLoadProcs()[0x07630000].size(), 2u);
    Project->GetAfterLoadProcs()[0x08000000].front()();
    EXPECT_EQ(runs, 1);
}

// --- The save entry ---

class QVProjectSaveEntryTest : public QVProjectTest
{
protected:
    QVProjectSaveEntryTest()
    {
        // The data version is shared by the whole process. It is set before the project is created
        // so that save entries show a known version: 0x08020200 appears as V8.2.2.0.
        Bo_ns::ProjectDataVersion().Values[Bo_ns::bfvDataVersion] = 0x08020200;
        Saved = NewProject(3, &Manager);
    }
    ~QVProjectSaveEntryTest() override
    {
        // Puts the shared version back, or tests that run later in the same process would write
        // with this one.
        Bo_ns::ProjectDataVersion().Values[Bo_ns::bfvDataVersion] = FormerVersion;
    }

    // Sets the clock to the given second, which it takes in microseconds, and writes the project.
    // With no flags the write counts as a save and may add a history entry; the bytes themselves
    // are not needed.
    void SaveAt(std::int64_t second, std::uint16_t flags = 0)
    {
        Clock.SetWallClockUs(second * 1'000'000);
        (void)Write(*Saved, flags);
    }
    UString LastMessage()
    {
        return Text(Entry(*Saved, Saved->GetHistory()->Size() - 1), u"Message");
    }

    // Initialized before the constructor's body changes the shared version, so it holds the value
    // to restore. Manager is declared before Saved and is therefore destroyed after the project
    // that points to it.
    const std::uint32_t FormerVersion = Bo_ns::ProjectDataVersion().Values[Bo_ns::bfvDataVersion];
    Testing::TFakeProjectManager Manager;
    std::unique_ptr<TQVProject> Saved;
};

TEST_F(QVProjectSaveEntryTest, TwoSavesWithoutEditsLeaveOneHiddenEntry)
{
    SaveAt(Now + 10);
    SaveAt(Now + 20);
    // The creation entry and one save entry. The second save finds the same message at the end of
    // the history and adds no further one.
    ASSERT_EQ(Saved->GetHistory()->Size(), 2u);
    THistoryItem& entry = Entry(*Saved, 1);
    EXPECT_EQ(Text(entry, u"Message"), u"Saved with Quorvel V8.2.2.0 as '/p/a.qp8'");
    EXPECT_EQ(entry.GetPropValue<unsigned char>(u"Hidden", false), 1);
    EXPECT_EQ(entry.GetPropValue<unsigned int>(u"QVVersion", false), 0x08020200u);

    Manager.ProjectName = u"/p/b.qp8";
    SaveAt(Now + 30);
    EXPECT_EQ(Saved->GetHistory()->Size(), 3u) << "another name is another entry";
    EXPECT_EQ(LastMessage(), u"Saved with Quorvel V8.2.2.0 as '/p/b.qp8'");
}

TEST_F(QVProjectSaveEntryTest, AnEditBetweenSavesIsListedInTheNextEntry)
{
    SaveAt(Now + 10);
    // The edit gets a time between the two saves, so it belongs to the entry of the second.
    Clock.SetWallClockUs((Now + 15) * 1'000'000);
    Bo_ns::IUndoManager* undo = Saved->GetUndoManager();
    undo->BeginEditOperation();
    undo->SaveObject(Saved.get(), u"Change", u"UserNote", u"x");
    (void)Saved->SetPropValue(u"UserNote", UString(u"x"));
    undo->EndEditOperation(u"Set the note");
    SaveAt(Now + 20);

    ASSERT_EQ(Saved->GetHistory()->Size(), 3u);
    const UString message = LastMessage();
    const UString start = u"Recorded edit operations:\r\n\r\n";
    const UString end = u"\n\nSaved with Quorvel V8.2.2.0 as '/p/a.qp8'";
    // Requires text between the two parts, which is the recorded edit itself. It also keeps the
    // subtraction below from wrapping around.
    ASSERT_GT(message.size(), start.size() + end.size());
    EXPECT_EQ(message.substr(0, start.size()), start);
    EXPECT_EQ(message.substr(message.size() - end.size()), end);

    SaveAt(Now + 30);
    // The last entry carries the edit list, so the plain save message differs from it and is added
    // as a fourth entry.
    EXPECT_EQ(Saved->GetHistory()->Size(), 4u) << "the edit is listed once";
    EXPECT_EQ(LastMessage(), u"Saved with Quorvel V8.2.2.0 as '/p/a.qp8'");
}

TEST_F(QVProjectSaveEntryTest, WritesThatAreNoSavesAddNoEntry)
{
    // Without a header: the images of undo steps and comparisons.
    for (const std::uint16_t flags :
         {TQVProject::NoHistoryFlag, TQVProject::NoStampFlag, NoHeader}) {
        SaveAt(Now + 10, flags);
        EXPECT_EQ(Saved->GetHistory()->Size(), 1u) << flags;
    }
    auto copy = NewProject(4, &Manager);
    ASSERT_EQ(Read(Write(*copy, TQVProject::NoHistoryFlag), *Saved, TQVProject::NoHistoryFlag),
              Bo_ns::frOk);
    EXPECT_EQ(Saved->GetHistory()->Size(), 1u) << "reading adds nothing";
    // Comparing must leave the history alone too, since a comparison that added an entry would
    // change the very object it looks at.
    EXPECT_TRUE(Saved->IsEqual(Saved.get(), nullptr));
    EXPECT_EQ(Saved->GetHistory()->Size(), 1u);
}

TEST_F(QVProjectTest, RoundTripEqualsTheOriginal)
{
    TQVObject& device = Append(Project->GetNetDevices());
    (void)device.SetID(2, 0);
    TQVObject& clone = Append(Project->GetCloneDevices());
    (void)clone.SetID(6, 0);
    // The snapshot positions added devices have, which the after-load step would add.
    for (TQVObject* each : {&device, &clone})
        dynamic_cast<IBaseDevice&>(*each).InitSnapshotChannelPositions();
    Bo_ns::IObjectTag* tag = Project->GetTagManager()->AddTag(&device);
    ASSERT_NE(tag, nullptr);
    (void)tag->GetDescription()->SetText(u"Main desk");
    (void)tag->AddGroup(2);
    Project->AddHistoryMessage(u"Wired the desk", false);
    (void)Project->SetPropValue(u"UserNote", UString(u"A note"));
    // Reading stamps the copy with the current editor and time. The original gets the same stamp
    // first, otherwise the two would differ in LastEditor and LastChange.
    Project->StampLastEditor();

    auto copy = NewProject(5);
    ASSERT_EQ(Read(Write(*Project), *copy), Bo_ns::frOk);
    // The three entries are those of the original. The copy's own creation entry is replaced and
    // not kept beside them.
    EXPECT_EQ(copy->GetHistory()->Size(), 3u) << "created, the message and the save entry";
    EXPECT_EQ(copy->GetTagManager()->GetTags()->Size(), 1u);
    EXPECT_TRUE(copy->IsEqual(Project.get(), nullptr));
}

TEST_F(QVProjectTest, DeviceKindsFollowTheirVectors)
{
    struct TCase
    {
        std::uint32_t VectorID;
        std::int32_t Kind;
    };
    // Each row pairs a child list's id with the kind of device that the list creates. Two
    // different lists, 6 and 8, create the same kind.
    const TCase cases[] = {{6, 11}, {8, 11}, {9, 0}, {10, 6}, {13, 7}, {17, 12}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.VectorID);
        auto* vector = dynamic_cast<IBOBaseVector*>(Project->GetChildByID(c.VectorID));
        ASSERT_NE(vector, nullptr);
        auto* device = dynamic_cast<IBaseDevice*>(vector->Insert(Bo_ns::END));
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->DeviceKind(), c.Kind);
        EXPECT_TRUE(device->DeviceQuery());
        EXPECT_EQ(device->GetIDOwner(), device->AsQVO());
        // A newly inserted device has no units, mixers or port signals yet, so the queries must
        // cope with empty data and return null or zero.
        EXPECT_EQ(device->GetIOUnit(1), nullptr);
        EXPECT_EQ(device->GetVirtualMixers().Size(), 0u);
        EXPECT_EQ(device->GetHWFittingState(), 0);
        EXPECT_EQ(device->ListPortSignals({}, TQVProject::AES67SignalFilter, nullptr, false), 0);
    }
    // One device from each of the six lists: all of them feed the common list.
    EXPECT_EQ(Project->GetAllDevices()->Size(), 6u);
}

TEST_F(QVProjectTest, AllDevicesFollowsAddingAndDeleting)
{
    IBOBaseVector* devices = Project->GetNetDevices();
    IBlockObject* first = devices->Insert(Bo_ns::END);
    IBlockObject* second = devices->Insert(Bo_ns::END);
    ASSERT_EQ(Project->GetAllDevices()->Size(), 2u);
    EXPECT_NE(first->GetID(), second->GetID()) << "each takes its own number";
    EXPECT_EQ(Project->GetDevice(second->GetID())->AsQVO()->AsBO(), second);
    // The id is taken before the deletion, because the object is gone afterwards.
    const std::uint32_t gone = first->GetID();
    devices->Delete(0);
    EXPECT_EQ(Project->GetAllDevices()->Size(), 1u);
    EXPECT_EQ(Project->GetDevice(gone), nullptr);
    // 200 lies beyond the 63 device numbers, and the lookup answers null for it as it does for a
    // free number.
    EXPECT_EQ(Project->GetDevice(200), nullptr);
    // The first lookup names an existing device that has no unit, the second a device number that
    // is not in use. Both give null.
    EXPECT_EQ(Project->FindUnit({static_cast<std::uint8_t>(second->GetID()), 1}), nullptr);
    EXPECT_EQ(Project->FindUnit({0, 1}), nullptr);
}

TEST_F(QVProjectTest, TreeShowsGeneralGlobalAndDevices)
{
    IBlockObject* first = Project->GetNetDevices()->Insert(Bo_ns::END);
    IBlockObject* second = Project->GetNetDevices()->Insert(Bo_ns::END);
    IBlockObject* clone = Project->GetCloneDevices()->Insert(Bo_ns::END);
    (void)Project->GetLocationNames()->Insert(Bo_ns::END);
    auto* stageBoxes = dynamic_cast<IBOBaseVector*>(Project->GetChildByID(9));
    ASSERT_NE(stageBoxes, nullptr);
    (void)stageBoxes->Insert(Bo_ns::END);
    // Two fixed children, the general and the global data, and then the two net devices and the
    // clone device. The location name and the device in list 9 are in the project but not in this
    // count.
    ASSERT_EQ(Project->GetTreeChildCount(), 5);
    EXPECT_NE(dynamic_cast<TGeneralData*>(Project->GetTreeChild(0)), nullptr);
    EXPECT_NE(dynamic_cast<TGlobalData*>(Project->GetTreeChild(1)), nullptr);
    EXPECT_EQ(Project->GetTreeChild(2), first);
    EXPECT_EQ(Project->GetTreeChild(3), second);
    EXPECT_EQ(Project->GetTreeChild(4), clone);
    EXPECT_EQ(Project->GetTreeChild(5), nullptr);
    EXPECT_EQ(Project->GetTreeChild(-1), nullptr);
    EXPECT_EQ(Project->GetRegisteredValues(0), nullptr);
    EXPECT_EQ(Project->GetRegisteredValues(5), nullptr);
    EXPECT_NE(Project->GetRegisteredValues(4), nullptr);
}

// Puts a real device and a test device into the project. The test device reports as many port
// signals as a test tells it to, and this decides whether a change of the project id asks first.
class QVProjectIDChangeTest : public QVProjectTest
{
protected:
    QVProjectIDChangeTest()
    {
        // The id is set before the test device joins the project with its two signals, so the
        // setup itself raises no question.
        Family = dynamic_cast<TQVObject*>(Project->GetNetDevices()->Insert(Bo_ns::END));
        (void)Project->SetPropValue(u"ProjectID", UString(u"ABCD"));
        Streams.PortSignals = 2;
        (void)Project->GetAllDevices()->InsertElem(Bo_ns::END, &Streams, false);
    }
    ~QVProjectIDChangeTest() override
    {
        auto* all = Project->GetAllDevices();
        // The test device is a member of this fixture and is destroyed before the base's project.
        // It has to leave the list first, or the project would be left with a pointer to a dead
        // object. Remove takes it out without deleting it.
        all->Remove(static_cast<std::uint32_t>(all->GetIndexOf(&Streams)));
    }

    TQVObject* Family = nullptr;
    Testing::TTestDevice Streams{40};
    Testing::TScriptedPresenter Presenter;
};

TEST_F(QVProjectIDChangeTest, NoStreamsAsksNothing)
{
    Streams.PortSignals = 0;
    (void)Project->SetPropValue(u"ProjectID", UString(u"WXYZ"));
    EXPECT_TRUE(Presenter.Requests().empty());
    EXPECT_EQ(Text(*Family, u"ProjectID"), u"WXYZ");
    ASSERT_FALSE(Streams.AskedSignalFilters.empty());
    // The signals are counted with the AES67 filter, so other kinds of signals do not lead to a
    // question.
    EXPECT_EQ(Streams.AskedSignalFilters.back(), TQVProject::AES67SignalFilter);
}

TEST_F(QVProjectIDChangeTest, EmptyCurrentValueAsksNothing)
{
    // The signals are switched off while the id is cleared, because that change would ask as well.
    // They are back on for the change under test, which starts from an empty id.
    Streams.PortSignals = 0;
    (void)Project->SetPropValue(u"ProjectID", UString(u""));
    Streams.PortSignals = 2;
    (void)Project->SetPropValue(u"ProjectID", UString(u"WXYZ"));
    EXPECT_TRUE(Presenter.Requests().empty());
    EXPECT_EQ(Text(*Project, u"ProjectID"), u"WXYZ");
}

TEST_F(QVProjectIDChangeTest, DeclinedChangeKeepsEverything)
{
    // The scripted answer 7 declines the change, and 6 in the next test accepts it.
    Presenter.Expect(TQVProject::AES67QuestionID, 7);
    (void)Project->SetPropValue(u"ProjectID", UString(u"WXYZ"));
    ASSERT_EQ(Presenter.Requests().size(), 1u);
    EXPECT_EQ(Presenter.Requests()[0].Letters, u"YN");
    EXPECT_EQ(Text(*Project, u"ProjectID"), u"ABCD");
    // The device's own copy of the id must stay as well, since a declined change that still
    // reached the devices would leave them out of step with the project.
    EXPECT_EQ(Text(*Family, u"ProjectID"), u"ABCD");
}

TEST_F(QVProjectIDChangeTest, AcceptedChangeReachesTheDevices)
{
    Presenter.Expect(TQVProject::AES67QuestionID, 6);
    (void)Project->SetPropValue(u"ProjectID", UString(u"WXYZ"));
    EXPECT_EQ(Presenter.Requests().size(), 1u);
    EXPECT_EQ(Text(*Project, u"ProjectID"), u"WXYZ");
    EXPECT_EQ(Text(*Family, u"ProjectID"), u"WXYZ");
    (void)Project->SetPropValue(u"ProjectID", UString(u"WXYZ"));
    EXPECT_EQ(Presenter.Requests().size(), 1u) << "the same value asks nothing";
}

TEST_F(QVProjectTest, StampTakesTheDisplayNameCutToItsLength)
{
    // The property holds 30 characters, so 10 of the 40 are cut off. An empty name is stored as
    // "(unknown)", so a stamped project can be told from one that has no editor yet.
    DisplayName = UString(40, u'n');
    Project->StampLastEditor();
    EXPECT_EQ(Text(*Project, u"LastEditor"), UString(30, u'n'));
    EXPECT_EQ(Project->GetPropValue<unsigned int>(u"LastChange", false),
              static_cast<unsigned int>(Now));
    DisplayName.clear();
    Project->StampLastEditor();
    EXPECT_EQ(Text(*Project, u"LastEditor"), u"(unknown)");
}

TEST_F(QVProjectTest, ReadingStampsUnlessAFlagSaysOtherwise)
{
    struct TCase
    {
        std::uint16_t Flags;
        bool Stamped;
    };
    const TCase cases[] = {
        {0, true},
        {TQVProject::NoHistoryFlag, false},
        {Bo_ns::bffValuesOnly, false},
        {TQVProject::NoStampFlag, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Flags);
        auto copy = NewProject(3);
        // The same flags are used for writing and reading, because they decide which blocks the
        // stream holds and which the reader expects.
        const std::uint16_t flags = NoHeader | c.Flags;
        ASSERT_EQ(Read(Write(*Project, flags), *copy, flags), Bo_ns::frOk);
        EXPECT_EQ(Text(*copy, u"LastEditor"), c.Stamped ? u"Ann Editor" : u"");
    }
}

// Gives tests a manager and a recorder for the messages sent to the application. Received is a
// reference into Notices and so has to be declared after it.
class QVProjectNotifyTest : public QVProjectTest
{
protected:
    Testing::TFakeProjectManager Manager;
    Testing::TProjectNotices Notices;
    std::vector<std::pair<Platform::WPARAM, Platform::LPARAM>>& Received = Notices.Received;
};

TEST_F(QVProjectNotifyTest, SentUnlessAnOpenIsInProgress)
{
    auto project = NewProject(1, &Manager);
    // Drops whatever creating the project may have sent, so the count covers only the calls below.
    Received.clear();
    const int data = 0;
    project->NotifyApplication(5, &data);
    ASSERT_EQ(Received.size(), 1u);
    EXPECT_EQ(Received[0].first, 5u);
    // The pointer is passed on as it is, so the receiver gets the address of the caller's data and
    // not a copy.
    EXPECT_EQ(Received[0].second, reinterpret_cast<Platform::LPARAM>(&data));
    Manager.OpenInProgress = true;
    project->NotifyApplication(3, nullptr);
    EXPECT_EQ(Received.size(), 1u);
    Project->NotifyApplication(5, nullptr);
    EXPECT_EQ(Received.size(), 1u) << "a project without a manager tells nothing";
}

TEST_F(QVProjectTest, ClipboardCodesDropUnsetIds)
{
    TLogicIDs& ids = Project->GetExtraData()->GetClipboard()->GetLogicIDs();
    (void)ids.InsertNew(Bo_ns::END);
    // The first id stays unset and the second gets a value. Code 5 leaves both alone, while code 3
    // removes the unset one.
    dynamic_cast<TLogicID*>(ids.InsertNew(Bo_ns::END))->ReInit(0x00000012);
    Project->NotifyApplication(5, nullptr);
    EXPECT_EQ(ids.Size(), 2u);
    Project->NotifyApplication(3, nullptr);
    ASSERT_EQ(ids.Size(), 1u);
    EXPECT_EQ(ids[0].GetValue(), 0x00000012u);
}

TEST_F(QVProjectNotifyTest, NothingIsSentWhileTheProjectIsDestroyed)
{
    auto project = NewProject(1, &Manager);
    auto* set = dynamic_cast<TQVLogicMonitorSet*>(
        project->GetLogicMonitor()->GetMonitorSets()->Insert(Bo_ns::END));
    ASSERT_NE(set, nullptr);
    (void)set->LogicIDs().InsertNew(Bo_ns::END);
    // Inserting may have sent messages. After clearing, the list can hold only what the
    // destruction sends.
    Received.clear();
    project.reset();
    EXPECT_TRUE(Received.empty());
}

}  // namespace

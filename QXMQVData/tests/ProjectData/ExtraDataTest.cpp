/*
 * Checks the extra data of a project: the stored orders of device objects, the clipboard's id
 * lists, the result infos and the embedded file manager. An object index is a list of ids copied
 * from a vector of a device, found by vector kind, device number and index; it keeps its own order
 * until a sync or an update changes it. The tests therefore change the device and the index
 * separately and compare them. The last tests fix the names, block numbers and forms in which
 * these parts are stored.
 */
#include "XMLText.h"

#include <Platform/Io/MemoryStream.h>
#include <QXMData/Containers/HexUintIDs.h>
#include <QXMData/Filters/Binary/BinaryFilter32.h>
#include <QXMData/Filters/Xml/XMLFilter.h>
#include <QXMData/TestSupport/TapeFilter.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/ProjectData/ExtraData.h>
#include <QXMQVData/ProjectData/FileDBManager.h>
#include <QXMQVData/ProjectData/FileManager.h>
#include <QXMQVData/ProjectData/FileRessourceInfo.h>
#include <QXMQVData/TestSupport/IDProvidersFixture.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Qvd_ns;

constexpr std::uint32_t UnitsKind = 23;

// A device with units in its unit vector (kind 23) and a plain child of kind 24.
class TUnitDevice : public Testing::TTestDevice
{
public:
    // Plain hangs on the device like the unit vector does but is no vector, which gives the tests
    // an id, 24, that finds an object without a list.
    explicit TUnitDevice(std::uint32_t number)
        : TTestDevice(number)
        , Plain(this, 24, false, 0)
    {}

    // Replaces the units and keeps the order given, so a test can tell vector order from ascending
    // order.
    void SetUnits(const std::vector<std::uint32_t>& ids)
    {
        TQVObjectVec& units = GetIOUnits();
        units.Clear();
        for (const std::uint32_t id : ids)
            (void)units.InsertElem(Bo_ns::END, new TQVObject(nullptr, id, false, 0), true);
    }

    TQVObject Plain;
};

// A null list reads as an empty one, so tests that care about the difference check the pointer
// themselves.
std::vector<std::uint32_t> Values(const Bo_ns::TBVVector<Bo_ns::THexUint>* ids)
{
    std::vector<std::uint32_t> values;
    if (ids) {
        for (const Bo_ns::THexUint& id : *ids)
            values.push_back(id.GetValue());
    }
    return values;
}

// Writes the entry directly, without the extra data taking part, which is how duplicates and ids
// of deleted objects get into it.
void SetValues(Bo_ns::TBVVector<Bo_ns::THexUint>& ids, const std::vector<std::uint32_t>& values)
{
    ids.Clear();
    for (const std::uint32_t value : values)
        (void)ids.Insert(Bo_ns::END, Bo_ns::THexUint(value));
}

// The vector makes the element itself, and the value is set once the element is in the vector, so
// the change happens on an element that already belongs to it.
template <class TVector>
void Append(TVector& ids, std::uint32_t value)
{
    (void)ids.Insert(Bo_ns::END, ids.NewElement())->SetValue(value);
}

class ExtraDataTest : public Testing::IDProvidersFixture
{
protected:
    ExtraDataTest()
    {
        Filedb::RegisterFileDBManagerClass();
        Device = new TUnitDevice(5);
        (void)Devices.InsertElem(Bo_ns::END, Device, true);
        // This is how the project finds the device under number 5. Inserting it into the vector
        // alone does not fill this map, and number 6 stays unknown for the tests.
        Project.Devices[5] = Device;
        Extra = std::make_unique<TExtraData>(&Project, 9);
    }
    ~ExtraDataTest() override
    {
        // Members are destroyed only after this body has run, so without the reset the extra data
        // would outlive the registration of the class that is taken back in the next step.
        Extra.reset();
        Filedb::UnregisterFileDBManagerClass();
    }

    TQVObjectVec Devices{&ClassID_TBaseDevice, &Project, 100, u"Device", 0};
    TUnitDevice* Device = nullptr;
    std::unique_ptr<TExtraData> Extra;
};

TEST_F(ExtraDataTest, ClearedAfterConstructionWithItsFileManagerReady)
{
    EXPECT_EQ(Extra->GetObjectIndices().Size(), 0u);
    EXPECT_EQ(Extra->GetResultInfos()->GetObjectVector()->GetBaseVector()->Size(), 0u);
    // File set 0 is there without any setup, so the stream below can be added at once.
    ASSERT_NE(Extra->FileManager().GetFileSet(0), nullptr);
    Platform::TMemoryStream bytes;
    bytes.WriteBuffer("abc", 3);
    TQVFileRessourceInfo* item = nullptr;
    EXPECT_TRUE(Extra->FileManager().AddFileFromStream(bytes, u"abc", item));
    EXPECT_EQ(Extra->GetFileManager(), &Extra->FileManager());
}

// The first request copies the ids in the order of the device's vector, not sorted. Later changes
// to the device do not reach the entry by themselves; that takes a sync or an update.
TEST_F(ExtraDataTest, AnEntryIsMadeFromTheDevicesVector)
{
    Device->SetUnits({4, 2, 8});
    Bo_ns::TBVVector<Bo_ns::THexUint>* ids = Extra->GetObjectIndex(UnitsKind, 5, 1);
    EXPECT_EQ(Values(ids), (std::vector<std::uint32_t>{4, 2, 8}));
    ASSERT_EQ(Extra->GetObjectIndices().Size(), 1u);
    auto* entry = dynamic_cast<Bo_ns::THexUintIDs*>(Extra->GetObjectIndices().GetByIndex(0));
    ASSERT_NE(entry, nullptr);
    // The entry's id packs device number and index as device * 256 + index, here 5 * 256 + 1 =
    // 1281. The vector kind is kept apart from it in the tag.
    EXPECT_EQ(entry->GetID(), 5u * 256 + 1);
    EXPECT_EQ(entry->GetTag(), UnitsKind);
    // Asked again, the entry is the one made.
    Device->SetUnits({1});
    EXPECT_EQ(Extra->GetObjectIndex(UnitsKind, 5, 1), ids);
    EXPECT_EQ(Values(ids), (std::vector<std::uint32_t>{4, 2, 8}));
}

// Three requests fail for different reasons: device 6 does not exist, 24 is an object but no
// vector, and 77 names nothing on the device. None of them may leave an empty entry behind.
TEST_F(ExtraDataTest, NoDeviceOrNoVectorMakesNothing)
{
    Device->SetUnits({1});
    EXPECT_EQ(Extra->GetObjectIndex(UnitsKind, 6, 0), nullptr);
    EXPECT_EQ(Extra->GetObjectIndex(24, 5, 0), nullptr);
    EXPECT_EQ(Extra->GetObjectIndex(77, 5, 0), nullptr);
    EXPECT_EQ(Extra->GetObjectIndices().Size(), 0u);
    EXPECT_EQ(Extra->SyncObjectIndex(UnitsKind, 6), 0u);
}

// First case: of {5, 3, 3, 9} against {3, 5, 7}, 5 and the first 3 stay in their order, the second
// 3 is a duplicate, 9 is no longer in the vector, and 7 is appended, which gives {5, 3, 7}.
TEST_F(ExtraDataTest, SyncKeepsOrderRemovesDuplicatesAndDeletedObjectsAndAppendsNewOnes)
{
    struct TCase
    {
        const char* What;
        std::vector<std::uint32_t> Entry;
        std::vector<std::uint32_t> Vector;
        std::vector<std::uint32_t> Expected;
    };
    // The second case holds the deleted 9 in two places, and both have to go. In the third, {9, 2,
    // 4} shows that new ids are appended by value, not in the order of the vector. The last keeps
    // {2, 1}, since a user's order is not to be sorted.
    const TCase cases[] = {
        {"duplicate, deleted and new", {5, 3, 3, 9}, {3, 5, 7}, {5, 3, 7}},
        {"a deleted object held twice", {3, 9, 5, 9}, {5, 3}, {3, 5}},
        {"new ones ascending", {}, {9, 2, 4}, {2, 4, 9}},
        {"in line already", {2, 1}, {1, 2}, {2, 1}},
    };
    for (const TCase& c : cases) {
        Device->SetUnits({1});
        // Entries survive a change of the device, so the one from the previous case must be
        // cleared before a new one can be made.
        Extra->GetObjectIndices().Clear();
        Bo_ns::TBVVector<Bo_ns::THexUint>* ids = Extra->GetObjectIndex(UnitsKind, 5, 0);
        ASSERT_NE(ids, nullptr) << c.What;
        SetValues(*ids, c.Entry);
        Device->SetUnits(c.Vector);
        // The result counts the entries visited, not the ids changed: the case that is in line
        // already also answers 1.
        EXPECT_EQ(Extra->SyncObjectIndex(UnitsKind, 5), 1u) << c.What;
        EXPECT_EQ(Values(ids), c.Expected) << c.What;
    }
}

// Mode 1 appends an id and mode 2 removes one occurrence of it, in the entries of the kind and
// device at every index made here. Unlike a sync, an append does not look for duplicates, so 2
// ends up in the list twice.
TEST_F(ExtraDataTest, UpdateAppendsAndRemovesTheFirstOccurrence)
{
    Device->SetUnits({1, 2});
    Bo_ns::TBVVector<Bo_ns::THexUint>* first = Extra->GetObjectIndex(UnitsKind, 5, 0);
    Bo_ns::TBVVector<Bo_ns::THexUint>* second = Extra->GetObjectIndex(UnitsKind, 5, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Extra->UpdateObjectIndex(UnitsKind, 5, 2, 1), 2u);
    EXPECT_EQ(Values(first), (std::vector<std::uint32_t>{1, 2, 2}));
    EXPECT_EQ(Values(second), (std::vector<std::uint32_t>{1, 2, 2}));
    EXPECT_EQ(Extra->UpdateObjectIndex(UnitsKind, 5, 2, 2), 2u);
    EXPECT_EQ(Values(first), (std::vector<std::uint32_t>{1, 2}));
    // Removing an id that is not held changes nothing, but both entries are still counted.
    EXPECT_EQ(Extra->UpdateObjectIndex(UnitsKind, 5, 7, 2), 2u);
    EXPECT_EQ(Values(first), (std::vector<std::uint32_t>{1, 2}));
    // Another kind, another device or another mode change nothing.
    (void)Extra->UpdateObjectIndex(99, 5, 3, 1);
    (void)Extra->UpdateObjectIndex(UnitsKind, 6, 3, 1);
    (void)Extra->UpdateObjectIndex(UnitsKind, 5, 3, 3);
    EXPECT_EQ(Values(first), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(Values(second), (std::vector<std::uint32_t>{1, 2}));
}

TEST_F(ExtraDataTest, TheClipboard)
{
    TClipboard& clipboard = Extra->Clipboard();
    EXPECT_EQ(Extra->GetClipboard(), &clipboard);
    // The label is compared letter by letter, so this spelling is what the clipboard has to
    // return.
    EXPECT_EQ(clipboard.GetLabel(), u"Cipboard");
    // The source checks agree even with null arguments, so the clipboard does not restrict where
    // an id comes from.
    EXPECT_TRUE(clipboard.CheckSourceDevice(nullptr, nullptr, nullptr));
    EXPECT_TRUE(clipboard.CheckSourceLink(nullptr, nullptr, nullptr));
    EXPECT_TRUE(clipboard.IsSourceAccepted());
    Append(clipboard.GetLogicIDs(), 0);
    Append(clipboard.GetLogicIDs(), 0x05000012);
    Append(clipboard.GetLogicIDs(), 0x05C00000);  // flank and device, no address: not set
    Append(clipboard.GetAudioIDs(), 0x05008001);
    Append(clipboard.GetAudioIDs(), 0);
    Append(clipboard.GetPotIDs(), 0x05000003);
    Append(clipboard.GetPotIDs(), 0x05000000);
    // Index 0 counts the logic ids, 1 the audio ids and 2 the pot ids. Unset ids are registered as
    // well, so the counts match what was appended, zeros included.
    EXPECT_EQ(Project.RegisteredValues[0].size(), 3u);
    EXPECT_EQ(Project.RegisteredValues[1].size(), 2u);
    EXPECT_EQ(Project.RegisteredValues[2].size(), 2u);
    EXPECT_TRUE(clipboard.ContainsLogicID(0));
    EXPECT_TRUE(clipboard.ContainsAudioID(0x05008001));
    EXPECT_FALSE(clipboard.ContainsAudioID(0x05008002));
    EXPECT_TRUE(clipboard.ContainsPotID(0x05000003));

    // An id counts as unset when its address part is zero, even if other bits are filled:
    // 0x05C00000 and 0x05000000 go just as 0 does, while 0x05000012 stays.
    clipboard.RemoveUnsetIDs();
    EXPECT_FALSE(clipboard.ContainsLogicID(0));
    EXPECT_FALSE(clipboard.ContainsLogicID(0x05C00000));
    EXPECT_TRUE(clipboard.ContainsLogicID(0x05000012));
    EXPECT_EQ(clipboard.GetLogicIDs().Size(), 1u);
    EXPECT_EQ(clipboard.GetAudioIDs().Size(), 1u);
    EXPECT_EQ(clipboard.GetPotIDs().Size(), 1u);
    EXPECT_FALSE(clipboard.ContainsPotID(0x05000000));
    // Removing an id from the list also takes it out of the project's registration, from three
    // down to one.
    EXPECT_EQ(Project.RegisteredValues[0].size(), 1u);
}

TEST_F(ExtraDataTest, StoredNamesAndValuesOnly)
{
    Testing::TTapeFilter tape(Bo_ns::ioWrite);
    Bo_ns::TBlockFilter* filter = &tape;
    Extra->DoIOObject(filter);
    // Names and numbers are part of the stored form, so changing one here means that existing data
    // is read differently. The sequence passes over number 3.
    const Testing::TTape expected = {
        Testing::TapeNumber(u"&Clipboard", 'o', 2),
        Testing::TapeNumber(u"&(FData->FResultInfos)", 'o', 4),
        Testing::TapeNumber(u"&ObjectsIndices", 'o', 5),
        Testing::TapeNumber(u"FileManager", 'o', 6),
    };
    EXPECT_EQ(tape.Tape, expected);

    Testing::TTapeFilter clipboardTape(Bo_ns::ioWrite);
    filter = &clipboardTape;
    Extra->Clipboard().DoIOObject(filter);
    const Testing::TTape vectors = {
        Testing::TapeNumber(u"&(FData->LogicIDs)", 'o', 2),
        Testing::TapeNumber(u"&(FData->AudioIDs)", 'o', 3),
        Testing::TapeNumber(u"&(FData->PotIDs)", 'o', 4),
    };
    EXPECT_EQ(clipboardTape.Tape, vectors);

    // Empty containers are left out of every form: each holds something.
    Device->SetUnits({1});
    ASSERT_NE(Extra->GetObjectIndex(UnitsKind, 5, 0), nullptr);
    ASSERT_NE(Bo_ns::TQXMResultInfos::Add(Extra->GetResultInfos(), Extra.get()), nullptr);
    const Platform::UString full = Testing::XMLText(*Extra, 0);
    const Platform::UString values = Testing::XMLText(*Extra, Bo_ns::bffValuesOnly);
    // An element's name is the stored name without its punctuation: "&(FData->FResultInfos)"
    // becomes FDataFResultInfos.
    for (const char16_t* element :
         {u"<Clipboard>", u"<FDataFResultInfos>", u"<ObjectsIndices>", u"<FileManager>"}) {
        EXPECT_NE(full.find(element), Platform::UString::npos) << Platform::UStringToUtf8(element);
        EXPECT_EQ(values.find(element), Platform::UString::npos)
            << Platform::UStringToUtf8(element);
    }
}

TEST_F(ExtraDataTest, TheClipboardsIdsSurviveTheBinaryForm)
{
    Append(Extra->Clipboard().GetLogicIDs(), 0x05000012);
    Append(Extra->Clipboard().GetLogicIDs(), 0x05000013);
    Append(Extra->Clipboard().GetAudioIDs(), 0x05008001);
    Append(Extra->Clipboard().GetPotIDs(), 0x05000003);
    Platform::TMemoryStream stream;
    const Bo_ns::TBlockFilterVersion version;
    {
        // The writer lives in its own scope, so it is gone before a reader is put on the same
        // stream.
        Bo_ns::TBinaryFilter32 writer(&stream, 0, &version);
        ASSERT_EQ(writer.Write(u"QP8A", Extra.get()), Bo_ns::frOk);
    }
    TExtraData copy(&Project, 9);
    // Writing left the position at the end; reading has to start at the first byte again.
    stream.SetPosition(0);
    Bo_ns::TBinaryFilter32 reader(&stream, 0, &version);
    ASSERT_EQ(reader.Read(u"QP8A", &copy), Bo_ns::frOk);
    EXPECT_EQ(copy.Clipboard().GetLogicIDs().Size(), 2u);
    EXPECT_TRUE(copy.Clipboard().ContainsLogicID(0x05000013));
    EXPECT_TRUE(copy.Clipboard().ContainsAudioID(0x05008001));
    EXPECT_TRUE(copy.Clipboard().ContainsPotID(0x05000003));
    // Reading must not take away the parts the constructor made, even where nothing was put into
    // them.
    EXPECT_NE(copy.GetFileManager(), nullptr);
    EXPECT_NE(copy.GetResultInfos(), nullptr);
}

}  // namespace

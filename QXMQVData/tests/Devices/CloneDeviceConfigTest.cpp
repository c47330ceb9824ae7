/*
 * Tests the configuration record of a clone device: its ids, its written blocks, what a change of
 * draft clears, and its stream after a project is saved and read back. ConfigOf inserts a clone
 * device and returns its record, while Fill and StreamBytes set and fetch the raw stream bytes.
 * The later tests turn to the helper that offers a number of devices and a draft to clone. The
 * fixture creates the hardware database before the project, and the tests reach their objects
 * through that project.
 */
#include "../Project/ProjectFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Filters/BlockStream.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Devices/CloneConfigHelper.h>
#include <QXMQVData/Devices/CloneDevice.h>
#include <QXMQVData/Devices/CloneDeviceConfig.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

using namespace Qvd_ns;
using Testing::TBytes;

class CloneDeviceConfigTest : public Testing::ProjectFixture
{
protected:
    CloneDeviceConfigTest()
    {
        (void)Hwinfo_ns::ReleaseHWDB();
        // The previous database is released before this one is made. The first argument is a bit
        // mask of sources, here with only the compiled-in one set.
        Database = dynamic_cast<Hwinfo_ns::THWInfoDBImpl*>(
            Hwinfo_ns::CreateHWDB(1u << Hwinfo_ns::hsrcCompiledIn, u"HWInfo.qhi"));
        EXPECT_NE(Database, nullptr);
        Project = NewProject();
    }

    static TCloneDeviceConfig& ConfigOf(TQVProject& project)
    {
        // Every call inserts another clone device, so two calls on one project give two separate
        // records. The project keeps ownership, and the reference is good only while the device
        // exists.
        auto* clone = dynamic_cast<TCloneDevice*>(project.GetCloneDevices()->Insert(Bo_ns::END));
        EXPECT_NE(clone, nullptr);
        auto* config = dynamic_cast<TCloneDeviceConfig*>(clone->GetCloneConfig());
        EXPECT_NE(config, nullptr);
        return *config;
    }
    static void Fill(TCloneDeviceConfig& config, const TBytes& bytes)
    {
        Platform::TMemoryStream& stream = config.GetConfigStream().GetStream();
        // Emptied first, so a short fill leaves no tail of a longer one before it.
        stream.SetSize(0);
        (void)stream.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    }
    static TBytes StreamBytes(TCloneDeviceConfig& config)
    {
        const std::span<const std::uint8_t> bytes = config.GetConfigStream().GetStream().Bytes();
        // Returns a copy, because the span only views the stream's own memory and a later Fill
        // would change it.
        return TBytes(bytes.begin(), bytes.end());
    }
    // Devices that take numbers in the project, placeholders as they are cheap.
    void AddDevices(std::uint32_t count)
    {
        // Child 6 of the project is the list that takes the placeholders.
        auto* placeholders = dynamic_cast<Bo_ns::IBOBaseVector*>(Project->GetChildByID(6));
        ASSERT_NE(placeholders, nullptr);
        for (std::uint32_t i = 0; i < count; ++i)
            ASSERT_NE(placeholders->Insert(Bo_ns::END), nullptr);
    }

    std::unique_ptr<TQVProject> Project;
};

// The record's child ids, its type and where its stream sits.
TEST_F(CloneDeviceConfigTest, TheRecordIsChild30WithItsStreamAsChild2)
{
    TCloneDeviceConfig& config = ConfigOf(*Project);
    EXPECT_EQ(config.GetID(), TCloneDeviceConfig::ChildID);
    EXPECT_EQ(config.GetConfigStream().GetID(), TCloneDeviceConfig::BID_ConfigStream);
    EXPECT_EQ(config.AsQVO(), static_cast<IQVObject*>(&config));
    // A new record starts with time 0 and no draft.
    EXPECT_EQ(config.GetPropValue<unsigned int>(u"DraftChangeTime", false), 0u);
    EXPECT_EQ(config.GetDraft(), nullptr);
    // The database's class adds its property.
    EXPECT_TRUE(config.HasProperty(u"CloneNote", false));
}

// "Values" always; the stream only without 0x0800, and a read with 0x0800 leaves it alone.
TEST_F(CloneDeviceConfigTest, ValuesOnlyWritesAndReadsNoStream)
{
    // The draft is set before the time and the stream, since changing it afterwards would clear
    // both.
    TCloneDeviceConfig& config = ConfigOf(*Project);
    (void)config.SetPropValue(u"Draft", 64u);
    (void)config.SetPropValue(u"DraftChangeTime", 1234u);
    Fill(config, {1, 2, 3});
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(config, Bo_ns::bffNoHeader)),
              (std::vector<std::uint32_t>{1, TCloneDeviceConfig::BID_ConfigStream}));
    const std::uint16_t valuesOnly = Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly;
    const TBytes bytes = Write(config, valuesOnly);
    EXPECT_EQ(Testing::TopLevelBlockIDs(bytes), (std::vector<std::uint32_t>{1}));

    // The target holds different bytes, 9 and 8, so the check can tell an untouched stream from
    // one that was overwritten or emptied.
    TCloneDeviceConfig& other = ConfigOf(*Project);
    Fill(other, {9, 8});
    ASSERT_EQ(Read(bytes, other, valuesOnly), Bo_ns::frOk);
    EXPECT_EQ(other.GetItemIDValue(u"Draft"), 64u);
    EXPECT_EQ(other.GetPropValue<unsigned int>(u"DraftChangeTime", false), 1234u);
    EXPECT_EQ(StreamBytes(other), (TBytes{9, 8}));
}

// Another draft, or none, leaves the record without configuration.
TEST_F(CloneDeviceConfigTest, ChangingTheDraftForgetsTheTimeAndTheStream)
{
    // Each value differs from the one before it, starting from 64, so every assignment is a real
    // change; 0 stands for no draft.
    const std::uint32_t drafts[] = {65, 70, 0};
    TCloneDeviceConfig& config = ConfigOf(*Project);
    (void)config.SetPropValue(u"Draft", 64u);
    for (const std::uint32_t draft : drafts) {
        SCOPED_TRACE(draft);
        (void)config.SetPropValue(u"DraftChangeTime", 99u);
        // The time and the stream are filled again in every round because the previous change of
        // draft cleared them.
        Fill(config, {1, 2, 3, 4});
        (void)config.SetPropValue(u"Draft", draft);
        EXPECT_EQ(config.GetPropValue<unsigned int>(u"DraftChangeTime", false), 0u);
        EXPECT_EQ(config.GetConfigStream().GetStream().GetSize(), 0);
    }
}

// The configuration bytes come back from a saved project exactly.
TEST_F(CloneDeviceConfigTest, TheStreamSurvivesSaveAndOpenByteForByte)
{
    TCloneDeviceConfig& config = ConfigOf(*Project);
    (void)config.SetPropValue(u"Draft", 64u);
    (void)config.SetPropValue(u"DraftChangeTime", 0xFFFFFFFFu);
    TBytes bytes;
    // The product is cut to a byte: 36 gives 252, and 37 gives 259, stored as 3. As 7 is odd, 1000
    // steps produce every byte value, zero included.
    for (int i = 0; i < 1000; ++i)
        bytes.push_back(static_cast<std::uint8_t>(i * 7));
    Fill(config, bytes);
    const TBytes saved = Write(*Project);

    // The bytes are read into a second project, so nothing can be left over from the first.
    const std::unique_ptr<TQVProject> opened = NewProject(2);
    ASSERT_EQ(Read(saved, *opened), Bo_ns::frOk);
    // The first clone device inserted into a project is expected under number 64.
    auto* clone = dynamic_cast<TCloneDevice*>(opened->GetCloneDevices()->GetByID(64));
    ASSERT_NE(clone, nullptr);
    auto* read = dynamic_cast<TCloneDeviceConfig*>(clone->GetCloneConfig());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(StreamBytes(*read), bytes);
    EXPECT_EQ(read->GetPropValue<unsigned int>(u"DraftChangeTime", false), 0xFFFFFFFFu);
}

// The page may add from 1 to the limit less the project's devices, never a wrapped number.
TEST_F(CloneDeviceConfigTest, TheHelperOffersTheDevicesTheProjectCanStillTake)
{
    struct TCase
    {
        std::uint32_t Devices;
        // The limit less the devices, and 0 from the limit upwards: 3 devices leave 13, while 17
        // would wrap to a huge unsigned number if simply subtracted from 16.
        std::uint32_t Maximum;
    };
    // The fixture's limit is 16.
    const TCase cases[] = {{0, 16}, {3, 13}, {15, 1}, {16, 0}, {17, 0}, {20, 0}};
    // The project is shared by all cases, so only the difference is added: going from 3 to 15 adds
    // 12. The cases must be in rising order, or this unsigned difference would wrap.
    std::uint32_t held = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Devices);
        AddDevices(c.Devices - held);
        held = c.Devices;
        // A new helper for each case, made after the devices are added, so its maximum reflects
        // the present count.
        TCloneConfigHelper helper(Project.get());
        Bo_ns::IQXMProperty* count = helper.FindProperty(u"NumberOfDevices", false);
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->GetInfo().GetType()->GetMaximum(), c.Maximum);
        // The minimum stays 1 even where the maximum is 0, which leaves no valid number to choose.
        EXPECT_EQ(count->GetInfo().GetType()->GetMinimum(), 1u);
        EXPECT_EQ(helper.GetPropValue<unsigned int>(u"NumberOfDevices", false), 1u);
        EXPECT_NE(helper.FindProperty(u"Draft", false), nullptr);
        EXPECT_EQ(helper.GetID(), 0u);
    }
}

}  // namespace

// A family device is a draft by its number: its provider answers the number, and the helper's
// draft takes it and names that device.
TEST_F(CloneDeviceConfigTest, AFamilyDeviceIsChosenAsDraftByItsNumber)
{
    auto* device = dynamic_cast<TBaseDevice*>(Project->GetNetDevices()->Insert(Bo_ns::END));
    ASSERT_NE(device, nullptr);
    // Zero would mean no draft, so the device needs a real number before it can be chosen.
    ASSERT_NE(device->GetID(), 0u);
    Bo_ns::IItemIDProvider* provider = &device->GetDeviceIDProvider();
    EXPECT_EQ(provider->GetIDValue(), device->GetID());

    TCloneConfigHelper helper(Project.get());
    EXPECT_EQ(helper.SetPropValue(u"Draft", device->GetID()), Bo_ns::prChanged);
    EXPECT_EQ(helper.GetItemIDValue(u"Draft"), device->GetID());
    auto* reference = helper.GetPropValue<Bo_ns::IItemIDRefBase>(u"Draft");
    ASSERT_NE(reference, nullptr);
    // Compares addresses: the reference must lead to the device's own provider, not merely to one
    // with an equal number.
    EXPECT_EQ(reference->GetProvider(nullptr), provider);
}

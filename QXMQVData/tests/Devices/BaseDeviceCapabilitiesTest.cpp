/*
 * Checks what a base device answers about its capabilities, its use of talkback and global
 * resources, and its references to other devices. The fixture puts devices 66 and 67 into a test
 * project over the compiled-in hardware database. A test changes the state the answers depend on,
 * such as the part in unit 1, the device kind, the talkback settings or the logic ids held below a
 * device, and then asks again. Id values carry their device in the top byte, so 0x42 means device
 * 66 and 0x43 device 67.
 */
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Containers/BVIVector.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Mixers/TalkbackSystem.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/ProjectData/Clipboard.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/ProjectData/GlobalLogic.h>
#include <QXMQVData/ProjectData/GlobalResource.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVData/TestSupport/TestGlobalData.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>
#include <QXMQVData/TestSupport/TestLogicOwner.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

using namespace Qvd_ns;
using Bo_ns::IBlockObject;
using Platform::UString;
using Testing::TTestUnit;

// The fixture's parts.
constexpr std::uint32_t TestCore = 10;
constexpr std::uint32_t TestIO = 11;

// A device of a kind the test sets, whose constants come from its unit 1's part.
class TCapableDevice : public TBaseDevice
{
public:
    TCapableDevice(IBlockObject* parent, std::uint32_t number)
        : TBaseDevice(parent, number, 0)
    {}
    // Reads the field on every call, so a test can turn an existing device into another kind
    // without building it again.
    std::int32_t DeviceKind() const override { return Kind; }

    std::int32_t Kind = KindFamily;
};

// A global logic whose source is a member of its own: these tests run without the
// project's value types, which would give the logic its property.
class TGlobalLogic : public TGlobalLogicBase
{
public:
    // Registers the member as the property "Source" of this one object, so code that looks the
    // property up by name reaches the id given here.
    TGlobalLogic(IBlockObject* parent, std::uint16_t id, std::uint32_t source)
        : TGlobalLogicBase(parent)
        , Source(source, 0)
    {
        (void)SetID(id, 0);
        const Bo_ns::ttyp_u type(&ClassID_TLogicID, Bo_ns::TQXMVarParam());
        // The storage descriptor holds the address of the member, so the property is valid just as
        // long as this object stays where it is.
        Bo_ns::TQXMPropertyInfoTypesEx info(u"Source", type,
                                            Bo_ns::tstor(static_cast<Bo_ns::IQXMClass*>(&Source)),
                                            Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }

    TLogicID Source;
};

// A global resource reduced to its master device, the one answer that differs between instances;
// the other interface methods give null, false or empty text.
class TResource : public TQVObject, public IGlobalResource
{
public:
    TResource(IBlockObject* parent, IBaseDevice* master)
        : TQVObject(parent, 0, false, 0)
        , Master(master)
    {}
    IQVObject* AsQVO() override { return this; }
    Bo_ns::IBOBaseVector* GetSubscribers() override { return nullptr; }
    IBaseDevice* GetMasterDevice() override { return Master; }
    ISubscriber* GetSubscriber(std::uint32_t /*id*/) override { return nullptr; }
    bool SetStateText(std::uint32_t /*index*/, Platform::UStringView /*text*/) override
    {
        return false;
    }
    UString GetStateText(std::uint32_t /*index*/) const override { return {}; }
    Bo_ns::IItemIDProviding* GetItemIDProviding() override { return nullptr; }

    // Borrowed, not owned: the devices belong to the fixture.
    IBaseDevice* Master;
};

// Talkback settings naming a matrix device and the device they run on.
class TTalkback : public ITalkbackSystem
{
public:
    IQVObject* AsQVO() override { return nullptr; }
    IBaseDevice* GetMatrixDevice() override { return RunsOn; }
    void Reinit() override {}

    // Null until a test names a device, which gives the state with no matrix device. Tests change
    // it between questions.
    IBaseDevice* RunsOn = nullptr;
};

// Devices 66 and 67 over the compiled-in test database.
class BaseDeviceCapabilitiesTest : public Testing::TQXMDataTest
{
protected:
    BaseDeviceCapabilitiesTest()
    {
        // The sources are passed as a bit mask, here with the single bit of the compiled-in one.
        // The check is an EXPECT because a gtest ASSERT returns from the function and cannot be
        // used in a constructor.
        EXPECT_NE(Hwinfo_ns::CreateHWDB(1u << Hwinfo_ns::hsrcCompiledIn, u""), nullptr);
        // The index is the device's own number, the same one that stands in the top byte of an id.
        Project.Devices[66] = &Device;
        Project.Devices[67] = &Other;
        Shared.Talkback = &Talkback;
        Project.GlobalData = &Shared;
    }
    ~BaseDeviceCapabilitiesTest() override
    {
        // The owners hang below the project and the devices, so they go while their parents still
        // exist; the members themselves are destroyed after this body. Clearing here also puts
        // them ahead of the release of the database.
        Owners.clear();
        (void)Hwinfo_ns::ReleaseHWDB();
    }

    // Inserts through the device's own InsertIOUnit, so the unit is made as the device makes it;
    // the cast then checks that a test unit came out.
    TTestUnit& AddUnit(std::uint32_t id, std::uint32_t partType)
    {
        auto* unit = dynamic_cast<TTestUnit*>(Device.InsertIOUnit(partType, id, 0, 0));
        EXPECT_NE(unit, nullptr);
        return *unit;
    }

    // Ids count up from 1 with the list's size and start again at 1 once the list is cleared. The
    // returned reference survives later additions, because the vector moves the pointers and not
    // the owners.
    Testing::TTestLogicOwner& AddOwner(IBlockObject* parent)
    {
        Owners.push_back(std::make_unique<Testing::TTestLogicOwner>(
            parent, static_cast<std::uint32_t>(Owners.size() + 1)));
        return *Owners.back();
    }

    // A logic id held by the owner's parent, of a range of the kind at the address of the
    // allocation provider (the device's when none is given).
    TLogicID& LogicOfKind(IBlockObject* holder,
                          std::uint8_t kind,
                          std::uint16_t address,
                          std::uint32_t device,
                          IAllocProvider* provider = nullptr)
    {
        // A range with a provider of its own is held under the project, otherwise under the holder
        // itself. The id always goes under the holder, so range and id can belong to different
        // devices.
        Testing::TTestLogicOwner& rangeOwner = AddOwner(provider ? &Project : holder);
        TLogicProviderID& range = rangeOwner.AddRange(kind, 1, true, provider);
        range.SetBaseAddr(address, false, false);
        // Device 66 and address 3 give 0x42000003. The value has no room for the kind, which is
        // known from the range made above.
        return AddOwner(holder).AddUser(device << 24 | address);
    }

    // Order matters from here on: the devices take the project as parent and so follow it, and the
    // owners come last so that they are destroyed first.
    Testing::TTestDeviceClasses Classes;
    Testing::TTestProject Project;
    TTalkback Talkback;
    Testing::TTestGlobalData Shared;
    TCapableDevice Device{&Project, 66};
    TCapableDevice Other{&Project, 67};
    std::vector<std::unique_ptr<Testing::TTestLogicOwner>> Owners;
};

TEST_F(BaseDeviceCapabilitiesTest, ConstantsAndListsOfTheCorePart)
{
    // The I/O card defines only the talkback constant; for the others the database's
    // global defines would answer.
    constexpr std::int32_t Any = -1;
    struct TCase
    {
        const char* What;
        // Returns a number so that yes/no answers, as 1 or 0, and counts fit in one table.
        std::function<std::int32_t(TBaseDevice&)> Ask;
        std::int32_t Core;
        std::int32_t IO;
    };
    // The rows pass the format first and the bus second, as their labels read. Bus 3 is the one
    // bus whose formats 0 and 1 are expected from both parts.
    const TCase cases[] = {
        {"talkback", [](TBaseDevice& d) { return d.IsTalkbackAllowed(); }, 1, 0},
        {"talkback matrix", [](TBaseDevice& d) { return d.IsTalkbackMatrixAllowed(); }, 0, Any},
        {"resources", [](TBaseDevice& d) { return d.IsResourceAllowed(); }, 1, Any},
        {"mixers", [](TBaseDevice& d) { return d.GetMaxMixers(); }, 2, Any},
        {"logic exchange", [](TBaseDevice& d) { return d.IsLogicExchangeAllowed(false); }, 1, Any},
        {"bus type 0", [](TBaseDevice& d) { return d.IsBusTypeAllowed(0); }, 1, 0},
        {"bus type 2", [](TBaseDevice& d) { return d.IsBusTypeAllowed(2); }, 1, 0},
        {"bus type 3", [](TBaseDevice& d) { return d.IsBusTypeAllowed(3); }, 1, 0},
        {"bus type 4", [](TBaseDevice& d) { return d.IsBusTypeAllowed(4); }, 0, 0},
        {"format 0 on bus 1", [](TBaseDevice& d) { return d.IsBusFormatAllowed(0, 1); }, 1, 0},
        {"format 1 on bus 1", [](TBaseDevice& d) { return d.IsBusFormatAllowed(1, 1); }, 1, 0},
        {"format 3 on bus 0", [](TBaseDevice& d) { return d.IsBusFormatAllowed(3, 0); }, 0, 0},
        {"format 2 on bus 2", [](TBaseDevice& d) { return d.IsBusFormatAllowed(2, 2); }, 1, 0},
        {"format 0 on bus 3", [](TBaseDevice& d) { return d.IsBusFormatAllowed(0, 3); }, 1, 1},
        {"format 1 on bus 3", [](TBaseDevice& d) { return d.IsBusFormatAllowed(1, 3); }, 1, 1},
        {"format 2 on bus 3", [](TBaseDevice& d) { return d.IsBusFormatAllowed(2, 3); }, 0, 0},
        {"format 0 on bus 4", [](TBaseDevice& d) { return d.IsBusFormatAllowed(0, 4); }, 0, 0},
        {"fixed processing",
         [](TBaseDevice& d) {
             // Gives 1 when the list has exactly the entries 22 and 23. The 0 expected of the I/O
             // card therefore means "not this pair", not necessarily an empty list.
             Bo_ns::TObjectsList list;
             return d.ListFixedProcessing(list) == 2 && list.ContainsId(22) && list.ContainsId(23);
         },
         1, 0},
        {"fader processing",
         [](TBaseDevice& d) {
             Bo_ns::TObjectsList list;
             return d.ListFaderProcessing(list);
         },
         3, 0},
    };
    // Unit 1 is removed before the next part takes its id; in the first round there is none yet,
    // and the result is ignored.
    for (const std::uint32_t partType : {TestCore, TestIO}) {
        (void)Device.DeleteIOUnit(1);
        (void)AddUnit(1, partType);
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.What);
            const std::int32_t expected = partType == TestCore ? c.Core : c.IO;
            // Rows marked Any are skipped for the I/O card: "mixers" is checked as 2 on the core
            // and not at all on the card.
            if (expected != Any) {
                EXPECT_EQ(c.Ask(Device), expected) << partType;
            }
        }
    }
}

TEST_F(BaseDeviceCapabilitiesTest, WithoutUnit1OrAsACloneOrPlaceholderNothingIsListed)
{
    Bo_ns::TObjectsList list;
    // A leftover entry shows that the list is emptied even when there is nothing to put in it.
    list.Add(Bo_ns::TListObject(9, u"old", 0));
    EXPECT_EQ(Device.ListFixedProcessing(list), 0);
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_FALSE(Device.IsBusTypeAllowed(0));
    EXPECT_FALSE(Device.IsBusFormatAllowed(0, 0));
    EXPECT_FALSE(Device.UsesAudioNetworkParts());
    (void)AddUnit(1, TestCore);
    // Unit 1 now has the core part, which gives a family device two fixed and three fader entries,
    // so the zeros come from the kind alone.
    for (const std::int32_t kind : {IBaseDevice::KindClone, IBaseDevice::KindUnsupported}) {
        Device.Kind = kind;
        EXPECT_EQ(Device.ListFixedProcessing(list), 0) << kind;
        EXPECT_EQ(Device.ListFaderProcessing(list), 0) << kind;
    }
}

// The core in unit 1 does not count by itself; the answer changes once the I/O part is added as
// unit 2.
TEST_F(BaseDeviceCapabilitiesTest, AudioNetworkPartsAreTheCoreListsUnits)
{
    (void)AddUnit(1, TestCore);
    EXPECT_FALSE(Device.UsesAudioNetworkParts());
    (void)AddUnit(2, TestIO);
    EXPECT_TRUE(Device.UsesAudioNetworkParts());
}

// Unit 1 is the I/O card, whose talkback constant is 0. Use is read from what the device holds, so
// it can be true while permission stays false.
TEST_F(BaseDeviceCapabilitiesTest, TalkbackInUseIsNotTalkbackAllowed)
{
    (void)AddUnit(1, TestIO);
    EXPECT_FALSE(Device.UsesTalkback());
    auto* mixer = dynamic_cast<Testing::TTestMixer*>(Device.AddVirtualMixer());
    ASSERT_NE(mixer, nullptr);
    mixer->TalkbackMemberID = 4;
    EXPECT_TRUE(Device.UsesTalkback());
    EXPECT_FALSE(Device.IsTalkbackAllowed());

    // A talkback destination logic held here uses it too.
    mixer->TalkbackMemberID = 0;
    // With the member id back at 0 the mixer no longer counts, so the next true answer can come
    // from the logic id alone.
    EXPECT_FALSE(Device.UsesTalkback());
    (void)LogicOfKind(&Device, 21, 7, 66);
    // The id is of kind 21 and has the value 0x42000007, device 66 at address 7.
    EXPECT_TRUE(Device.UsesTalkback());
}

// No unit is added, so the answers follow from the settings' matrix device. They change as soon as
// the pointer does, which shows that nothing is remembered from an earlier question.
TEST_F(BaseDeviceCapabilitiesTest, TheTalkbackSettingsNameTheMatrixDevice)
{
    EXPECT_FALSE(Device.IsTalkbackMatrixDevice());
    EXPECT_FALSE(Device.UsesTalkback());
    Talkback.RunsOn = &Other;
    EXPECT_FALSE(Device.IsTalkbackMatrixDevice());
    EXPECT_TRUE(Other.IsTalkbackMatrixDevice());
    EXPECT_FALSE(Device.UsesTalkback());
    Talkback.RunsOn = &Device;
    EXPECT_TRUE(Device.IsTalkbackMatrixDevice());
    EXPECT_TRUE(Device.UsesTalkback());
    // Being the matrix device was the other device's sole use of talkback, so it ends when the
    // settings move on.
    EXPECT_FALSE(Other.UsesTalkback());
}

TEST_F(BaseDeviceCapabilitiesTest, LogicExchangeNeedsSendLogicControlToSend)
{
    (void)AddUnit(1, TestCore);
    (void)Device.SetPropValue(u"SendLogicControl", false);
    // The argument true asks about sending. Without it the property plays no part, and the core's
    // constant decides.
    EXPECT_TRUE(Device.IsLogicExchangeAllowed(false));
    EXPECT_FALSE(Device.IsLogicExchangeAllowed(true));
    (void)Device.SetPropValue(u"SendLogicControl", true);
    EXPECT_TRUE(Device.IsLogicExchangeAllowed(true));
}

TEST_F(BaseDeviceCapabilitiesTest, GlobalResourcesAndTheHighestGlobalLogic)
{
    EXPECT_FALSE(Device.UsesGlobalResources());
    TQVObjectVec resources(&ClassID_TGlobalResource, nullptr, 6, u"GlobalResource", 0x80);
    Shared.Resources = &resources;
    for (IBaseDevice* master :
         {static_cast<IBaseDevice*>(&Other), static_cast<IBaseDevice*>(&Device)}) {
        // Asked before each insertion: first with an empty list, then with one resource whose
        // master is the other device. Neither counts as use by this one.
        EXPECT_FALSE(Device.UsesGlobalResources()) << master->AsQVO()->AsBO()->GetID();
        (void)resources.InsertElem(resources.Size(), new TResource(&resources, master), true);
    }
    EXPECT_TRUE(Device.UsesGlobalResources());

    // Zero stands for "none", both here without a list and below with an empty one.
    EXPECT_EQ(Device.GetHighestGlobalLogicNumber(true), 0u);
    EXPECT_EQ(Device.GetHighestGlobalLogicNumber(false), 0u);
    TQVObjectVec logics(&ClassID_TGlobalLogic, nullptr, 2, u"GlobalLogics", 0x80);
    Shared.Logics = &logics;
    EXPECT_EQ(Device.GetHighestGlobalLogicNumber(true), 0u);
    // Logics 3 and 9 have sources in device 66 (0x42), logic 12 in device 67 (0x43).
    for (const auto& [id, source] :
         {std::pair{3, 0x42000010u}, std::pair{9, 0x42000011u}, std::pair{12, 0x43000010u}})
        (void)logics.InsertElem(
            logics.Size(), new TGlobalLogic(&logics, static_cast<std::uint16_t>(id), source), true);
    // The highest number is 12, but its source lies in the other device, so 9 is the answer for
    // this one.
    EXPECT_EQ(Device.GetHighestGlobalLogicNumber(true), 9u);
    // Global logics are the project's range; the device's logic ids refer to them.
    (void)LogicOfKind(&Device, 24, 40, 0, &Project);
    (void)LogicOfKind(&Device, 24, 42, 0, &Project);
    (void)LogicOfKind(&Other, 24, 50, 0, &Project);
    // With false the ids held by the device count instead of the sources: 40 and 42 are held here,
    // while 50 is held by the other device and is left out.
    EXPECT_EQ(Device.GetHighestGlobalLogicNumber(false), 42u);
}

TEST_F(BaseDeviceCapabilitiesTest, CrossDeviceReferencesByKindAndDirection)
{
    struct TCase
    {
        const char* What;
        std::function<void()> Make;
        bool Incoming;
        bool Outgoing;
    };
    // Declared before the ids, so that on leaving the test the holders are destroyed after the
    // objects parented to them.
    std::vector<std::unique_ptr<TQVObject>> holders;
    std::vector<std::unique_ptr<TAudioID>> audio;
    std::vector<std::unique_ptr<TPotID>> pots;
    std::unique_ptr<TClipboard> clipboard;
    std::unique_ptr<TPotProviderID> globalPot;
    // Makes a plain object below the given parent for an id to live in. The list keeps ownership,
    // and the returned pointer stays good while the list grows.
    const auto holderIn = [&](IBlockObject* device) {
        holders.push_back(std::make_unique<TQVObject>(device, 90, false, 0));
        return holders.back().get();
    };
    const TCase cases[] = {
        {"nothing", [] {}, false, false},
        {"a logic id on the clipboard",
         [&] {
             (void)LogicOfKind(&Device, 6, 3, 66);
             // The clipboard sits in the other device and its id names address 3 of this one, yet
             // neither direction counts it.
             clipboard = std::make_unique<TClipboard>(&Other, 5);
             auto* id = dynamic_cast<TLogicID*>(clipboard->GetLogicIDs().InsertNew(Bo_ns::END));
             // A failed ASSERT leaves just this lambda; the loop still goes on to its checks and
             // the cleanup.
             ASSERT_NE(id, nullptr);
             id->ReInit(0x42000003);
         },
         false, false},
        {"an audio id into the other device",
         [&] {
             // The value 0x43000010 points from this device into device 67. Unlike a logic id, an
             // audio id is expected to count in both directions.
             audio.push_back(std::make_unique<TAudioID>(holderIn(&Device),
                                                        Project.GetRegisteredValues(2), u"A", 0));
             (void)audio.back()->SetValue(0x43000010);
         },
         true, true},
        {"a logic id into the other device",
         [&] { (void)LogicOfKind(&Device, 6, 4, 67, Other.AsAllocProvider()); }, false, true},
        {"a logic id of the other device into this one",
         [&] { (void)LogicOfKind(&Other, 6, 5, 66, Device.AsAllocProvider()); }, true, false},
        {"a pot id of a global pot",
         [&] {
             // The pot's provider lives under the project and not under a device, and a pot id
             // that takes its value counts as outgoing.
             globalPot = std::make_unique<TPotProviderID>(holderIn(&Project), 5, 1, true, nullptr);
             pots.push_back(
                 std::make_unique<TPotID>(holderIn(&Device), Project.GetRegisteredValues(3)));
             (void)pots.back()->SetValue(globalPot->GetPotID().GetValue());
         },
         false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        c.Make();
        EXPECT_EQ(Device.HasCrossDeviceReferences(true), c.Incoming);
        EXPECT_EQ(Device.HasCrossDeviceReferences(false), c.Outgoing);
        // Each row must start from nothing, or references left by one would answer for the next.
        // Pot ids go before the provider they took their value from, and the holders go last
        // because they are the parents of the others.
        pots.clear();
        globalPot.reset();
        audio.clear();
        clipboard.reset();
        Owners.clear();
        holders.clear();
    }
}

}  // namespace

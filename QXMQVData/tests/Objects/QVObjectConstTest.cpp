#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Fitting/HWFitter.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <HWDB/XMLParser/Parts/HWPartMode.h>
#include <QXMData/TestSupport/NullHWInfoDB.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/TestSupport/NullHWFitter.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

using namespace Qvd_ns;
using Bo_ns::IBlockObject;
using Bo_ns::TResourceKind;
using Bo_ns::TResourceValue;

class TFakeDatabase : public Testing::TNullHWInfoDB
{
public:
    TResourceValue GetConstByName(Platform::UStringView name) override
    {
        AskedGlobal.emplace_back(name);
        const auto found = Globals.find(Platform::UString(name));
        return found == Globals.end() ? TResourceValue{} : found->second;
    }
    std::uint32_t GetStringHash(Platform::UStringView name) override
    {
        return name == u"LIMIT" ? 42 : 1;
    }
    // Part type 30 with mode 2, which enables function blocks 1 and 2.
    Hwinfo_ns::IHWPartInfo* GetPart(std::uint32_t typeID) override
    {
        return typeID == 30 ? &Part : nullptr;
    }
    Hwinfo_ns::IHWPartMode* GetPartMode(Hwinfo_ns::IHWPartInfo* part, std::uint32_t id) override
    {
        return part == &Part && id == 2 ? &Mode : nullptr;
    }
    TResourceValue
    GetPartValue(std::uint32_t typeID, std::uint32_t mask, Platform::UStringView name) override
    {
        PartAsks.push_back({typeID, mask, Platform::UString(name)});
        return PartDefine;
    }

    struct TPartAsk
    {
        std::uint32_t TypeID;
        std::uint32_t Mask;
        Platform::UString Name;
    };
    std::map<Platform::UString, TResourceValue> Globals;
    std::vector<Platform::UString> AskedGlobal;
    Hwinfo_ns::THWPartInfo Part{nullptr};
    Hwinfo_ns::THWPartMode Mode{nullptr};
    TResourceValue PartDefine = TResourceValue{};
    std::vector<TPartAsk> PartAsks;
};

class TFakeFitter : public Testing::TNullHWFitter
{
public:
    TResourceValue
    GetPartValue(std::int32_t partID, Platform::UStringView name, std::int32_t flags) override
    {
        FittedAsks.push_back({static_cast<std::uint32_t>(partID), Platform::UString(name),
                              static_cast<std::uint32_t>(flags)});
        return Fitted;
    }
    TResourceValue GetDefine(std::uint32_t resourceID) override
    {
        ResourceAsks.push_back(resourceID);
        return resourceID == 42 ? Resource : TResourceValue{};
    }

    struct TFittedAsk
    {
        std::uint32_t Unit;
        Platform::UString Name;
        std::uint32_t Flags;
    };
    TResourceValue Fitted = TResourceValue{};
    TResourceValue Resource = TResourceValue{};
    std::vector<TFittedAsk> FittedAsks;
    std::vector<std::uint32_t> ResourceAsks;
};

class TFakeUnit : public Testing::TTestIOUnit<>
{
public:
    TFakeUnit(IBlockObject* parent, std::uint32_t id)
        : TTestIOUnit(parent, id, false, 0)
    {}
    bool IsUpdating() const override { return Busy; }
    std::uint32_t GetTypeID() const override { return 30; }
    std::uint32_t GetModeID() const override { return 2; }
    std::int32_t GetUnitKind() const override { return 1; }

    bool Busy = false;
};

class TFakeDevice : public Testing::TTestDevice
{
public:
    explicit TFakeDevice(std::int32_t kind)
        : TTestDevice(1, kind)
    {
        State = IBaseDevice::FittingDone;
        Fitter = &FakeFitter;
    }

    TFakeFitter FakeFitter;
};

class QVObjectConstTest : public Testing::TQXMDataTest
{
protected:
    QVObjectConstTest()
    {
        (void)Database.Mode.SetPropValue(u"ActiveFctBlockBits", 0x6u);
        Hwinfo_ns::SetGlobalHWInfoDB(&Database);
    }
    ~QVObjectConstTest() override { Hwinfo_ns::SetGlobalHWInfoDB(nullptr); }

    TFakeDatabase Database;
};

TEST_F(QVObjectConstTest, FamilyDeviceResolvesInItsOrder)
{
    struct TCase
    {
        const char* what;
        std::int32_t kind;
        std::int32_t state;
        bool busy;
        TResourceValue fitted;
        TResourceValue partDefine;
        TResourceValue resource;
        std::optional<TResourceValue> global;
        std::uint32_t defaultValue;
        std::int32_t expected;
    };
    const TResourceValue none = TResourceValue{};
    const TResourceValue define = TResourceValue{44, TResourceKind::rkDefine};
    const TCase cases[] = {
        {"part resource",
         7,
         4,
         false,
         {11, TResourceKind::rkSum},
         define,
         {22, TResourceKind::rkSum},
         (TResourceValue{33, TResourceKind::rkDefine}),
         0,
         11},
        {"kind 1 undefined is no resource, no part define",
         7,
         4,
         false,
         {0x7FFFFFFF, TResourceKind::rkSum},
         none,
         {22, TResourceKind::rkSum},
         {},
         0,
         22},
        {"kind 1 undefined is no resource",
         7,
         4,
         false,
         {0x7FFFFFFF, TResourceKind::rkSum},
         define,
         {22, TResourceKind::rkSum},
         {},
         0,
         44},
        {"fitting not done: the part define",
         7,
         2,
         false,
         {11, TResourceKind::rkSum},
         define,
         {22, TResourceKind::rkSum},
         {},
         0,
         44},
        {"busy unit: the part define",
         7,
         4,
         true,
         {11, TResourceKind::rkSum},
         define,
         none,
         (TResourceValue{33, TResourceKind::rkDefine}),
         0,
         44},
        {"a part define of kind 1 is none",
         7,
         2,
         false,
         none,
         {55, TResourceKind::rkSum},
         {22, TResourceKind::rkSum},
         {},
         0,
         22},
        {"busy unit without part define",
         7,
         4,
         true,
         {11, TResourceKind::rkSum},
         none,
         none,
         (TResourceValue{33, TResourceKind::rkDefine}),
         0,
         33},
        {"other kind",
         6,
         4,
         false,
         {11, TResourceKind::rkSum},
         define,
         {22, TResourceKind::rkDefine},
         {},
         0,
         22},
        {"global define", 6, 4, false, none, none, none,
         (TResourceValue{33, TResourceKind::rkDefine}), 0, 33},
        {"nothing, default 17", 6, 4, false, none, none, none, {}, 17, 17},
        {"nothing, default 0", 6, 4, false, none, none, none, {}, 0, 0},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.what);
        Database.Globals.clear();
        Database.PartAsks.clear();
        Database.PartDefine = test.partDefine;
        if (test.global)
            Database.Globals[u"LIMIT"] = *test.global;
        TFakeDevice device(test.kind);
        device.State = test.state;
        device.FakeFitter.Fitted = test.fitted;
        device.FakeFitter.Resource = test.resource;
        TFakeUnit unit(&device, 5);
        unit.Busy = test.busy;
        TQVObject child(&unit, 1, false, 0);
        EXPECT_EQ(child.GetConst(u"limit", nullptr, test.defaultValue), test.expected);
        const bool askedFitter = test.kind == 7 && test.state == 4 && !test.busy;
        ASSERT_EQ(device.FakeFitter.FittedAsks.size(), askedFitter ? 1u : 0u);
        if (askedFitter) {
            EXPECT_EQ(device.FakeFitter.FittedAsks[0].Unit, 5u);
            EXPECT_EQ(device.FakeFitter.FittedAsks[0].Name, u"LIMIT");
            EXPECT_EQ(device.FakeFitter.FittedAsks[0].Flags, 0x10000000u);
        }
        // The part define of the unit's part type in its mode, unless the part resource held.
        const bool askedPart =
            test.kind == 7 && !(askedFitter && Bo_ns::IsDefinedResourceValue(test.fitted));
        ASSERT_EQ(Database.PartAsks.size(), askedPart ? 1u : 0u);
        if (askedPart) {
            EXPECT_EQ(Database.PartAsks[0].TypeID, 30u);
            EXPECT_EQ(Database.PartAsks[0].Mask, 0x6u);
            EXPECT_EQ(Database.PartAsks[0].Name, u"LIMIT");
        }
    }
}

TEST_F(QVObjectConstTest, FamilyDeviceFallsBackToItsFirstUnit)
{
    TFakeDevice device(7);
    TFakeUnit unit(&device, 9);
    device.FirstUnit = &unit;
    device.FakeFitter.Fitted = {3, TResourceKind::rkDefine};
    TQVObject direct(&device, 2, false, 0);
    EXPECT_EQ(direct.GetConst(u"Limit", nullptr, 0), 3);
    ASSERT_EQ(device.FakeFitter.FittedAsks.size(), 1u);
    EXPECT_EQ(device.FakeFitter.FittedAsks[0].Unit, 9u);
}

TEST_F(QVObjectConstTest, WithoutDeviceOnlyTheGlobalDefinesAreAsked)
{
    Database.Globals[u"LIMIT"] = TResourceValue{0, TResourceKind::rkDefine};
    TQVObject loose(nullptr, 1, false, 0);
    EXPECT_EQ(loose.GetConst(u"lImIt", nullptr, 5), 0);
    EXPECT_EQ(Database.AskedGlobal, std::vector<Platform::UString>{u"LIMIT"});
}

TEST_F(QVObjectConstTest, SourceLinesAreWrittenFromLevelSix)
{
    struct TCase
    {
        const char16_t* debug;
        TResourceValue fitted;
        std::vector<std::string> lines;
    };
    const TCase cases[] = {
        {u"-debug:0x2005", {11, TResourceKind::rkSum}, {}},
        {u"-debug:0x2006",
         {11, TResourceKind::rkSum},
         {"GetConst: <LIMIT> source=PART_RESOURCE value=11"}},
        {u"-debug:0x2006",
         {0x7FFFFFFA, TResourceKind::rkDefine},
         {"GetConst: <LIMIT> source=PART_RESOURCE value=/"}},
        {u"-debug:0x2006",
         {0x7FFFFFFE, TResourceKind::rkDefine},
         {"GetConst: <LIMIT> source=PART_RESOURCE value="}},
    };
    for (const TCase& test : cases) {
        TCapturedFormatter log{test.debug};
        TFakeDevice device(7);
        device.FakeFitter.Fitted = test.fitted;
        TFakeUnit unit(&device, 5);
        log.Clear();  // a device asks for its own capacity as it is built
        (void)unit.GetConst(u"limit", nullptr, 0);
        EXPECT_EQ(log.TailsFrom("GetConst:"), test.lines) << test.fitted.Value;
    }
    TCapturedFormatter log{u"-debug:0x2006"};
    TFakeDevice unfitted(7);
    unfitted.State = 2;
    Database.PartDefine = TResourceValue{44, TResourceKind::rkDefine};
    TFakeUnit part(&unfitted, 5);
    log.Clear();
    EXPECT_EQ(part.GetConst(u"limit", nullptr, 0), 44);
    EXPECT_EQ(log.TailsFrom("GetConst:"),
              std::vector<std::string>{"GetConst: <LIMIT> source=PART_DEFINE value=44"});
    log.Clear();
    TFakeDevice other(6);
    other.FakeFitter.Resource = {-4, TResourceKind::rkSum};
    TQVObject child(&other, 1, false, 0);
    log.Clear();
    EXPECT_EQ(child.GetConst(u"limit", nullptr, 0), -4);
    EXPECT_EQ(log.TailsFrom("GetConst:"),
              std::vector<std::string>{"GetConst: <LIMIT> source=GLOBAL_CONST value=-4"});
}

}  // namespace

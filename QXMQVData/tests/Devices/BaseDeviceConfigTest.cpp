#include "../Project/ProjectFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <Platform/Io/MemoryStream.h>
#include <QXMData/Filters/Binary/BigBinaryFilter.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Devices/NetDevice.h>
#include <QXMQVData/Devices/UnsupportedDevice.h>
#include <QXMQVData/Dsp/FittingProcessor.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMUtil/TestSupport/RecordingProgressMonitor.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Qvd_ns;
using Platform::UString;
using Testing::TBytes;

const TBytes GivenBytes = {'g', 'i', 'v', 'e', 'n'};

// A family device whose DSP fitting and routing answer what the test chooses, counting the
// routing runs.
class TConfigNetDevice : public TNetDevice
{
public:
    explicit TConfigNetDevice(Bo_ns::IBlockObject* parent)
        : TNetDevice(parent, 0)
    {}
    bool DoDSPFitting() override { return DSPFits && TNetDevice::DoDSPFitting(); }
    // The hardware is taken as fitted, so the DSP fitting runs.
    std::int32_t DoUpdateHWFitting(std::uint8_t /*option*/) override { return FittingDone; }
    bool UpdateRoutingTables(Bo_ns::TObjectsList* /*messages*/) override
    {
        ++RoutingRuns;
        return Routes;
    }

    bool DSPFits = true;
    bool Routes = true;
    int RoutingRuns = 0;
};

// A placeholder that wants its label stored, as the automatic-label walk finds one.
class TAutoLabelPlaceholder : public TUnsupportedDevice
{
public:
    explicit TAutoLabelPlaceholder(Bo_ns::IBlockObject* parent)
        : TUnsupportedDevice(parent, 0)
    {}
    std::uint32_t GetEditFlags() const override { return 1; }
};

// A big binary filter that notes each top-level write with the project's IO word at that
// moment, and fails the write of one block name when told to.
struct TWriteNote
{
    std::string Name;
    std::uint16_t Flags;
    std::uint16_t IOWord;
};

class TNotingFilter : public Bo_ns::TBigBinaryFilter
{
public:
    TNotingFilter(Platform::TStream& stream,
                  std::uint16_t flags,
                  const Bo_ns::TBlockFilterVersion* version,
                  IQVProject& project,
                  std::vector<TWriteNote>& notes,
                  UString failing)
        : TBigBinaryFilter(&stream, flags, version)
        , FProject(project)
        , FNotes(notes)
        , FFailing(std::move(failing))
    {}
    Bo_ns::TFilterResult Write(Platform::UStringView name, Bo_ns::IBlockObject* object) override
    {
        FNotes.push_back({Platform::UStringToUtf8(name), GetFlags(), FProject.GetIOWord()});
        const Bo_ns::TFilterResult result = TBigBinaryFilter::Write(name, object);
        return name == FFailing ? Bo_ns::frError : result;
    }

private:
    IQVProject& FProject;
    std::vector<TWriteNote>& FNotes;
    UString FFailing;
};

class BaseDeviceConfigTest : public Testing::ProjectFixture
{
protected:
    BaseDeviceConfigTest()
    {
        (void)Hwinfo_ns::ReleaseHWDB();
        Database = dynamic_cast<Hwinfo_ns::THWInfoDBImpl*>(
            Hwinfo_ns::CreateHWDB(1u << Hwinfo_ns::hsrcCompiledIn, u"HWInfo.qhi"));
        EXPECT_NE(Database, nullptr);
        // The program's data version, as the project manager sets it at start.
        DataVersion = std::exchange(Bo_ns::ProjectDataVersion().Values[Bo_ns::bfvDataVersion],
                                    ProgramDataVersion);
        Project = NewProject();
        (void)Stream.Write(GivenBytes.data(), static_cast<std::int64_t>(GivenBytes.size()));
    }
    ~BaseDeviceConfigTest() override
    {
        Bo_ns::SetBlockFilterFactory({});
        Bo_ns::ProjectDataVersion().Values[Bo_ns::bfvDataVersion] = DataVersion;
    }

    Bo_ns::IBlockObject* NetDevices()
    {
        return dynamic_cast<Bo_ns::IBlockObject*>(Project->GetNetDevices());
    }
    // The big binary filters note their writes from here on.
    void NoteWrites(UString failing = {})
    {
        Bo_ns::SetBlockFilterFactory(
            [this, failing](
                Bo_ns::TFilterType type, Platform::TStream& stream, std::uint16_t flags,
                const Bo_ns::TBlockFilterVersion* version) -> std::unique_ptr<Bo_ns::TBlockFilter> {
                if (type != Bo_ns::TFilterType::ftBigBinary)
                    return nullptr;
                return std::make_unique<TNotingFilter>(stream, flags, version, *Project, Notes,
                                                       failing);
            });
    }
    TBytes Bytes() const
    {
        const std::span<const std::uint8_t> bytes = Stream.Bytes();
        return TBytes(bytes.begin(), bytes.end());
    }

    static constexpr std::uint32_t ProgramDataVersion = 0x08020000;

    std::uint32_t DataVersion = 0;
    std::unique_ptr<TQVProject> Project;
    Platform::TMemoryStream Stream;
    std::vector<TWriteNote> Notes;
};

// Every device class but the family device is without DSP fitter and fails as a failed
// fitting does; so does a family device whose fitting fails. None of them touches the
// stream or goes on to the routing.
TEST_F(BaseDeviceConfigTest, WithoutASuccessfulDSPFittingTheStreamStaysAsGiven)
{
    struct TCase
    {
        const char* Name;
        std::uint32_t Vector;  // the project list the device is made in; 0 the test device
    };
    const TCase cases[] = {{"base device", 5}, {"placeholder", 6}, {"failing fitting", 0}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Testing::TMonitorScope monitor;
        TCapturedFormatter log{u"-debug:0x2004"};
        std::unique_ptr<TConfigNetDevice> family;
        IBaseDevice* device = nullptr;
        if (c.Vector == 0) {
            family = std::make_unique<TConfigNetDevice>(NetDevices());
            family->DSPFits = false;
            device = family.get();
        } else {
            auto* vector = dynamic_cast<Bo_ns::IBOBaseVector*>(Project->GetChildByID(c.Vector));
            ASSERT_NE(vector, nullptr);
            device = dynamic_cast<IBaseDevice*>(vector->Insert(Bo_ns::END));
            ASSERT_NE(device, nullptr);
            EXPECT_EQ(device->GetDSPFitter(), nullptr);
        }
        NoteWrites();

        EXPECT_FALSE(device->GenerateConfig(Stream, {}, nullptr));
        EXPECT_EQ(Bytes(), GivenBytes);
        EXPECT_TRUE(Notes.empty());
        if (family) {
            EXPECT_EQ(family->RoutingRuns, 0);
        }
        EXPECT_EQ(monitor.Monitor.CallsOf("AddError"),
                  (std::vector<std::string>{"AddError(DSP Fitting failed)"}));
        EXPECT_EQ(log.TailsFrom("DSP Fitting"), (std::vector<std::string>{"DSP Fitting failed."}));
    }
}

// The routing tables and the write come after the DSP fitting; when either fails, what the
// stream held is gone.
TEST_F(BaseDeviceConfigTest, AFailedRoutingOrDeviceWriteEmptiesTheStream)
{
    {
        SCOPED_TRACE("routing");
        TConfigNetDevice device(NetDevices());
        device.Routes = false;
        NoteWrites();
        EXPECT_FALSE(device.GenerateConfig(Stream, {}, nullptr));
        EXPECT_EQ(device.RoutingRuns, 1);
        EXPECT_TRUE(Notes.empty());
        EXPECT_EQ(Stream.GetSize(), 0);
    }
    {
        SCOPED_TRACE("device block");
        (void)Stream.Write(GivenBytes.data(), static_cast<std::int64_t>(GivenBytes.size()));
        TConfigNetDevice device(NetDevices());
        NoteWrites(u"QX6");
        EXPECT_FALSE(device.GenerateConfig(Stream, {}, nullptr));
        EXPECT_EQ(Notes.size(), 2u);
        EXPECT_EQ(Stream.GetSize(), 0);
        EXPECT_EQ(Project->GetIOWord(), 0);
    }
}

// The family device's stream: the project's objects get their labels first; then the global
// data as "QG6" and the device as "QX6", written with the flag word 6 while the project's
// configuration-write value is 3; the big binary filter reads both back into another project.
TEST_F(BaseDeviceConfigTest, AFamilyDeviceWritesTheGlobalDataThenItself)
{
    auto* placeholders = dynamic_cast<Bo_ns::IBOBaseVector*>(Project->GetChildByID(6));
    ASSERT_NE(placeholders, nullptr);
    auto* unlabelled = new TAutoLabelPlaceholder(dynamic_cast<Bo_ns::IBlockObject*>(placeholders));
    ASSERT_NE(placeholders->InsertElem(Bo_ns::END, unlabelled, true), nullptr);
    (void)unlabelled->GetLabelValue()->SetText(u"");
    ASSERT_EQ(unlabelled->GetLabelValue()->GetText(), u"");
    const UString shown = unlabelled->GetLabel();
    ASSERT_NE(shown, u"");
    TConfigNetDevice device(NetDevices());
    (void)device.SetPropValue(u"Name", UString(u"Studio"));
    NoteWrites();
    // When the filter reports, it hands on the user data.
    const Bo_ns::TFilterProgressCallback callback = [](void* userData, Bo_ns::TBlockFilter&,
                                                       std::int64_t, std::int64_t) {
        EXPECT_EQ(userData, reinterpret_cast<void*>(7));
    };

    ASSERT_TRUE(device.GenerateConfig(Stream, callback, reinterpret_cast<void*>(7)));
    EXPECT_EQ(unlabelled->GetLabelValue()->GetText(), shown);
    EXPECT_EQ(device.RoutingRuns, 1);
    EXPECT_TRUE(dynamic_cast<TFittingProcessor*>(device.GetDSPFitter())->IsFittingValid());
    ASSERT_EQ(Notes.size(), 2u);
    EXPECT_EQ(Notes[0].Name, "QG6");
    EXPECT_EQ(Notes[1].Name, "QX6");
    for (const TWriteNote& note : Notes) {
        EXPECT_EQ(note.Flags, 6);
        EXPECT_EQ(note.IOWord, 3);
    }
    EXPECT_EQ(Project->GetIOWord(), 0);
    // Each block begins with its file header, which names it.
    const TBytes bytes = Bytes();
    ASSERT_GE(bytes.size(), 3u);
    EXPECT_EQ(TBytes(bytes.begin(), bytes.begin() + 3), (TBytes{'Q', 'G', '6'}));
    const TBytes deviceName = {'Q', 'X', '6'};
    EXPECT_NE(std::search(bytes.begin() + 3, bytes.end(), deviceName.begin(), deviceName.end()),
              bytes.end());

    Bo_ns::SetBlockFilterFactory({});
    const std::unique_ptr<TQVProject> other = NewProject(2);
    TNetDevice copy(dynamic_cast<Bo_ns::IBlockObject*>(other->GetNetDevices()), 0);
    Stream.SetPosition(0);
    Bo_ns::TBlockFilterVersion version = Bo_ns::ProjectDataVersion();
    Bo_ns::TBigBinaryFilter reader(&Stream, 6, &version);
    EXPECT_EQ(reader.Read(u"QG6", other->GetGlobalData()->AsQVO()->AsBO()), Bo_ns::frOk);
    EXPECT_EQ(reader.Read(u"QX6", &copy), Bo_ns::frOk);
    EXPECT_EQ(copy.GetPropertyText(u"Name", nullptr, u"?"), u"Studio");
}

}  // namespace

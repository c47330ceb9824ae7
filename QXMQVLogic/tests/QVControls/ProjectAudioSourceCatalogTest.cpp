#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>
#include <QXMQVLogic/QVControls/ProjectAudioSourceCatalog.h>
#include <QXMQVLogic/tests/Base/QVBOBaseFixture.h>

#include <gtest/gtest.h>

namespace Testing {
namespace {

using Qvlogic_ns::TProjectAudioSourceCatalog;

class ProjectAudioSourceCatalogTest : public QVBOBaseFixture
{
protected:
    ProjectAudioSourceCatalogTest() { Project.Devices[1] = &Device; }
};

TEST_F(ProjectAudioSourceCatalogTest, TheActiveProjectIsAskedThroughTheApplication)
{
    TProjectAudioSourceCatalog catalog;
    EXPECT_EQ(catalog.DeviceOfNumber(1), &Device);
    EXPECT_EQ(catalog.DeviceOfNumber(0), nullptr);
    EXPECT_EQ(catalog.DeviceOfNumber(5), nullptr);
    App.FakeQVBase.ActiveProject = nullptr;
    // The project is kept until Reset.
    EXPECT_EQ(catalog.DeviceOfNumber(1), &Device);
    catalog.Reset();
    EXPECT_EQ(catalog.DeviceOfNumber(1), nullptr);
    EXPECT_EQ(catalog.DeviceCount(), 0u);
    EXPECT_EQ(catalog.TalkbackMatrixDevice(), 0u);
}

TEST_F(ProjectAudioSourceCatalogTest, DeviceAnswersComeFromTheDevice)
{
    TProjectAudioSourceCatalog catalog(&Project);
    EXPECT_EQ(catalog.DeviceKind(Device), Qvd_ns::IBaseDevice::KindFamily);
    EXPECT_FALSE(catalog.AllowsOtherDevices(Device));
    Device.Link0 = true;
    EXPECT_TRUE(catalog.AllowsOtherDevices(Device));
    EXPECT_EQ(catalog.MixerCount(Device), 0u);
    TTestMixer mixer(&Device);
    Device.AddMixer(mixer);
    EXPECT_EQ(catalog.MixerCount(Device), 1u);
    EXPECT_EQ(catalog.MixerAt(Device, 0), &mixer);
    EXPECT_EQ(catalog.MixerAt(Device, 1), nullptr);
    Device.ClearMixers();
    EXPECT_EQ(catalog.UnitCount(Device), 0u);
    EXPECT_EQ(catalog.ChannelCount(Device, 3), 0u);
    EXPECT_EQ(catalog.Channel(Device, 3, 0).FirstID, nullptr);
}

TEST_F(ProjectAudioSourceCatalogTest, AnObjectBelowTheDeviceBelongsToIt)
{
    TProjectAudioSourceCatalog catalog(&Project);
    TGainItem& item = AddItem(u"Fader", u"0");
    EXPECT_EQ(catalog.DeviceOfObject(&item), &Device);
    EXPECT_EQ(catalog.DeviceOfObject(nullptr), nullptr);
    // The project tree's row of a device is the device itself.
    EXPECT_EQ(catalog.DeviceOfObject(&Device), &Device);
}

TEST_F(ProjectAudioSourceCatalogTest, IDAnswers)
{
    TProjectAudioSourceCatalog catalog(&Project);
    Qvd_ns::TAudioID stereo{std::uint32_t{0x01400100}, std::uint32_t{1}};
    Qvd_ns::TAudioID mono{std::uint32_t{0x01000100}, std::uint32_t{1}};
    EXPECT_EQ(catalog.SubChannelMode(stereo), 1u);
    EXPECT_EQ(catalog.SubChannelMode(mono), 0u);
    EXPECT_EQ(catalog.SourceKind(mono), 0u);
    // An ownerless current value takes any input.
    Qvd_ns::TAudioID current{std::uint32_t{0}, std::uint32_t{1}};
    EXPECT_TRUE(catalog.Accepts(current, mono, &Device, nullptr));
    const auto fresh = catalog.NewUnassignedID(Device);
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->IsSet());
    EXPECT_EQ(fresh->GetFlags(), 1u);
}

}  // namespace
}  // namespace Testing

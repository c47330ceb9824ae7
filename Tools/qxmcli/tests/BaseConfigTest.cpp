#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <Platform/Io/MemoryStream.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Logic/OutputFct.h>
#include <QXMQVData/Manager/BaseConfigSource.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/Tft/TFTControl.h>
#include <QXMQVData/Tft/TFTView.h>
#include <QXMQVData/Wizard/WizardData.h>
#include <QXMQVData/Wizard/WizardsConfigHelper.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

// The base configurations this program carries, over the compiled-in database they were made
// from.
class BaseConfigTest : public Testing::TQXMDataTest
{
protected:
    BaseConfigTest()
    {
        Qvd_ns::RegisterQVTypes();
        EXPECT_NE(Hwinfo_ns::CreateHWDB(1u << Hwinfo_ns::hsrcCompiledIn, u""), nullptr);
        Manager->SetFileVersion(0x08020000);
        (void)Manager->NewProject(0);
    }
    ~BaseConfigTest() override
    {
        Manager.reset();
        (void)Hwinfo_ns::ReleaseHWDB();
        Qvd_ns::UnregisterQVTypes();
    }

    std::unique_ptr<Qvd_ns::TQVProjectManager> Manager =
        std::make_unique<Qvd_ns::TQVProjectManager>(false);
};

TEST_F(BaseConfigTest, EachModelsBaseOpensAsAValidWizardDeviceOfItsModeAndVersion)
{
    struct TCase
    {
        std::int32_t Mode;
        std::uint32_t Version;
    };
    const Qvd_ns::TResourceBaseConfigSource source;
    // Mode 5 shares the PV configuration.
    EXPECT_EQ(source.Find(5).data(), source.Find(4).data());
    for (const TCase& c : {TCase{4, 14021}, TCase{6, 11}, TCase{7, 19}}) {
        SCOPED_TRACE(c.Mode);
        const std::span<const std::byte> bytes = source.Find(c.Mode);
        ASSERT_FALSE(bytes.empty());
        Platform::TMemoryStream stream;
        (void)stream.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        stream.SetPosition(0);
        Qvd_ns::IQVProject* base = Manager->OpenSubProjectFromStream(&stream, {});
        ASSERT_NE(base, nullptr);
        auto* device = dynamic_cast<Qvd_ns::TBaseDevice*>(base->GetDevice(64));
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(Qvd_ns::WizModeOf(device), c.Mode);
        EXPECT_EQ(device->GetWizardsConfigVersion(), c.Version);
        Qvd_ns::TWizardData* data = device->MakeWizardData();
        Qvd_ns::TWizardsConfigHelper* helper = device->GetWizardsConfigHelper();
        ASSERT_TRUE(helper->InitWizardGlobalConfig(c.Version));
        EXPECT_EQ(data->GetWizMode(), c.Mode);
        EXPECT_TRUE(helper->ValidateWizardConfig(*data, c.Version));
        // Nothing of a newer base is left to take over.
        EXPECT_TRUE(helper->CheckWizardMode(c.Version, static_cast<std::uint8_t>(c.Mode)));
        EXPECT_EQ(device->GetWizardsConfigVersion(), c.Version);
        Manager->DiscardOpenSubProject(base);
    }
    EXPECT_TRUE(source.Find(3).empty());
}

TEST_F(BaseConfigTest, AnOlderVazeravireDeviceTakesBothStepsFromOurBase)
{
    auto* device = dynamic_cast<Qvd_ns::TBaseDevice*>(Manager->AddDevice(13));
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->GetWizardsConfigVersion(), 19u);
    Qvd_ns::IAudio* audio = device->GetAudio();
    ASSERT_NE(audio, nullptr);
    for (const std::uint32_t id : {4u, 5u, 8u, 9u})
        EXPECT_NE(audio->GetOutputFct(id), nullptr) << id;
    // As a device of an older program: without two of the functions and the meter release.
    Bo_ns::TBOBaseVector* functions = audio->GetOutputFcts()->AsVector();
    for (const std::uint32_t id : {5u, 9u})
        functions->DeleteElem(dynamic_cast<Bo_ns::IBlockObject*>(audio->GetOutputFct(id)));
    (void)device->SetPropValue(u"InputMeterTimeRelease", std::uint8_t{0});
    // View 32 carries a button with its key; moved, it comes back to the base's place.
    auto* view = dynamic_cast<Qvd_ns::ITFTView*>(device->GetTFTView(32));
    ASSERT_NE(view, nullptr);
    auto* button = dynamic_cast<Qvd_ns::ITFTControl*>(view->GetControls().GetByIndex(0));
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button->GetKey(), nullptr);
    const Qvd_ns::TTFTRect place = button->GetRect(2);
    ASSERT_TRUE(button->SetRect(Qvd_ns::TTFTRect{20, 0, 30, 5}));
    device->SetWizardsConfigVersion(16);

    (void)device->MakeWizardData();
    EXPECT_TRUE(device->GetWizardsConfigHelper()->CheckWizardMode(16, Qvd_ns::VazeravireMode));
    EXPECT_EQ(device->GetWizardsConfigVersion(), 19u);
    EXPECT_EQ(device->GetPropValue<std::uint8_t>(u"InputMeterTimeRelease", false), 20);
    for (const std::uint32_t id : {4u, 5u, 8u, 9u})
        EXPECT_NE(audio->GetOutputFct(id), nullptr) << id;
    view = dynamic_cast<Qvd_ns::ITFTView*>(device->GetTFTView(32));
    ASSERT_NE(view, nullptr);
    button = dynamic_cast<Qvd_ns::ITFTControl*>(view->GetControls().GetByIndex(0));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetRect(2), place);
    EXPECT_EQ(Manager->GetTempProject(), nullptr);
}

}  // namespace

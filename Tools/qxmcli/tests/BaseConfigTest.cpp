#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <Platform/Io/MemoryStream.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Manager/BaseConfigSource.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Project/QVProjectIntf.h>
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

}  // namespace

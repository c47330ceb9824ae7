/*
 * Exercises a device's web configuration through its named properties and its list of unit
 * configurations. The tests reach the object through the fixture's first device, add units to that
 * device and then ask for configurations by unit ID, so a unit has to exist before its
 * configuration can. Where an undo label is checked, the change is bracketed by an edit operation.
 * The password test also carries the written bytes from the first device's configuration into the
 * second's.
 */
#include "DeviceLinksFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMData/Values/Password.h>
#include <QXMQVData/Devices/WebConfig.h>
#include <QXMQVData/TestSupport/TestDevice.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Testing::TTestUnit;

// The web configuration of a family device on the fixture database, whose units are test
// units.
class WebConfigTest : public Testing::DeviceLinksFixture
{
protected:
    // The reference cast throws std::bad_cast if the configuration is of another class, which ends
    // the test there.
    TWebConfig& Web() { return dynamic_cast<TWebConfig&>(*First->GetWebConfig()); }
    TTestUnit& Unit(std::uint32_t id, std::uint32_t partType)
    {
        TTestUnit& unit = AddUnit(*First, id, partType, Testing::PlainIO, 0, 0);
        // Set before the tests call AddWebUnit, because the new configuration's "Caption" is
        // expected to equal this text.
        unit.PartDescription = partType == Testing::PlainPart ? u"Plain card" : u"MADI card";
        return unit;
    }
    static Bo_ns::TPassword* Password(TWebConfig& web)
    {
        return web.GetPropValue<Bo_ns::TPassword>(u"Password");
    }
};

TEST_F(WebConfigTest, ANewConfigurationIsDisabledWithoutPasswordOrUnits)
{
    TWebConfig& web = Web();
    EXPECT_EQ(web.GetID(), 32u);
    EXPECT_EQ(web.GetParent(), First);
    EXPECT_EQ(web.GetXMLClassName(), u"TDEVICEWEBCONFIG");
    EXPECT_EQ(web.GetPropValue<int>(u"Enabled", false), 0);
    ASSERT_NE(Password(web), nullptr);
    EXPECT_EQ(Password(web)->GetValue(), 0);
    EXPECT_EQ(web.GetWebUnitConfigs().Size(), 0u);
    EXPECT_EQ(web.GetWebUnitConfigs().GetID(), TWebConfig::UnitConfigsID);
    // The database's class adds its own.
    EXPECT_EQ(web.GetPropValue<int>(u"Port", false), 80);
    ASSERT_EQ(web.SetPropValue(u"Enabled", static_cast<unsigned char>(1)), Bo_ns::prChanged);
    EXPECT_EQ(web.GetPropValue<int>(u"Enabled", false), 1);
}

TEST_F(WebConfigTest, AUnitGetsOneConfigurationWithItsViewSize)
{
    struct TCase
    {
        std::string Name;
        std::uint32_t Unit;
        std::uint32_t Part;
        int Width;
        int Height;
    };
    // The part without a view size falls back to 213 x 135; the plain part brings its own 320 x
    // 240.
    const TCase cases[] = {
        {"part without view size", 17, Testing::MadiPart, 213, 135},
        {"part with view size", 18, Testing::PlainPart, 320, 240},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestUnit& unit = Unit(c.Unit, c.Part);
        // The bracket turns the addition into one undo entry whose first label can be read back
        // below.
        Project->GetUndoManager()->BeginEditOperation();
        IWebUnitConfig* config = Web().AddWebUnit(c.Unit);
        Project->GetUndoManager()->EndEditOperation(u"Web");
        ASSERT_NE(config, nullptr);
        const std::vector<std::string> labels = Testing::LastUndoLabels(*Project->GetUndoManager());
        ASSERT_FALSE(labels.empty());
        EXPECT_EQ(labels[0], "Add Web Unit 'WebUnitConfig'");
        Bo_ns::TQXMPropertyManager* values = config->AsQVO()->AsPropertyManager();
        EXPECT_EQ(config->AsQVO()->AsBO()->GetID(), c.Unit);
        EXPECT_EQ(config->GetIOUnit(), &unit);
        EXPECT_EQ(config->AsQVO()->GetIOUnit(), &unit);
        EXPECT_EQ(values->GetPropValue<int>(u"ViewWidth", false), c.Width);
        EXPECT_EQ(values->GetPropValue<int>(u"ViewHeight", false), c.Height);
        EXPECT_EQ(values->GetPropertyText(u"Caption", nullptr, u""), unit.PartDescription);
        EXPECT_EQ(values->GetPropValue<int>(u"Theme", false), 1);
        // Asking again for the same unit returns the existing object, so the two passes leave 2
        // configurations after the loop, not 4.
        EXPECT_EQ(Web().AddWebUnit(c.Unit), config);
    }
    EXPECT_EQ(Web().GetWebUnitConfigs().Size(), 2u);
    // No unit has ID 99: the call returns null and the list keeps its size.
    EXPECT_EQ(Web().AddWebUnit(99), nullptr);
    EXPECT_EQ(Web().GetWebUnitConfigs().Size(), 2u);
}

TEST_F(WebConfigTest, ViewOnlyAndEnabledAreTwoBits)
{
    Unit(5, Testing::PlainPart);
    Bo_ns::TQXMPropertyManager* values = Web().AddWebUnit(5)->AsQVO()->AsPropertyManager();
    ASSERT_EQ(values->SetPropValue(u"Enabled", static_cast<unsigned char>(1)), Bo_ns::prChanged);
    ASSERT_EQ(values->SetPropValue(u"ViewOnly", static_cast<unsigned char>(1)), Bo_ns::prChanged);
    EXPECT_EQ(values->GetPropValue<int>(u"Enabled", false), 1);
    // Clearing one flag while both are set shows that the write leaves the other alone; a write of
    // the whole value would also reset "Enabled".
    ASSERT_EQ(values->SetPropValue(u"ViewOnly", static_cast<unsigned char>(0)), Bo_ns::prChanged);
    EXPECT_EQ(values->GetPropValue<int>(u"Enabled", false), 1);
    EXPECT_EQ(values->GetPropValue<int>(u"ViewOnly", false), 0);
}

TEST_F(WebConfigTest, DeletingAConfiguration)
{
    Unit(5, Testing::PlainPart);
    ASSERT_NE(Web().AddWebUnit(5), nullptr);
    Bo_ns::IUndoManager& undo = *Project->GetUndoManager();
    // Taken before the failed deletion, so that equality afterwards proves that a deletion that
    // finds nothing adds no undo entry.
    const std::int32_t saved = undo.GetSavedCount(true);
    EXPECT_FALSE(Web().DeleteWebUnit(6));
    EXPECT_EQ(undo.GetSavedCount(true), saved);
    undo.BeginEditOperation();
    EXPECT_TRUE(Web().DeleteWebUnit(5));
    undo.EndEditOperation(u"Delete");
    EXPECT_EQ(Testing::LastUndoLabels(undo),
              (std::vector<std::string>{"Delete Web Unit 'WebUnitConfig'"}));
    EXPECT_EQ(Web().GetWebUnitConfigs().Size(), 0u);
}

TEST_F(WebConfigTest, ThePasswordIsKeptAsItsFoldOnly)
{
    // Drops the lines logged during set-up, so the check at the end sees what this test caused.
    Log.Clear();
    Bo_ns::TPassword entered;
    entered.Set(u"Gate7secret");
    ASSERT_EQ(Web().SetPropValue(u"Password", static_cast<Bo_ns::IQXMClass*>(&entered)),
              Bo_ns::prChanged);
    ASSERT_NE(Password(Web()), nullptr);
    EXPECT_TRUE(Password(Web())->Check(u"Gate7secret"));
    EXPECT_FALSE(Password(Web())->Check(u"gate7secret"));

    // Stored and read with the rest, by another device's configuration.
    Unit(5, Testing::PlainPart);
    ASSERT_NE(Web().AddWebUnit(5), nullptr);
    const Testing::TBytes bytes = Write(Web(), Bo_ns::bffNoHeader);
    EXPECT_EQ(Testing::TopLevelBlockIDs(bytes), (std::vector<std::uint32_t>{1, 2}));
    // With bffValuesOnly block 2 disappears and the values in block 1 remain.
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(Web(), Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly)),
              (std::vector<std::uint32_t>{1}));
    auto& other = dynamic_cast<TWebConfig&>(*Second->GetWebConfig());
    ASSERT_EQ(Read(bytes, other, Bo_ns::bffNoHeader), Bo_ns::frOk);
    EXPECT_TRUE(Password(other)->Check(u"Gate7secret"));
    // The configuration of unit 5 arrives by reading alone, since this test adds that unit to the
    // first device and not to the second.
    ASSERT_EQ(other.GetWebUnitConfigs().Size(), 1u);
    EXPECT_EQ(other.GetWebUnitConfigs().GetByIndex(0)->GetID(), 5u);

    // An empty log would let the loop below pass without comparing anything.
    EXPECT_FALSE(Log.Lines().empty());
    for (const Platform::UString& line : Log.Lines())
        EXPECT_EQ(line.find(u"Gate7secret"), Platform::UString::npos);
}

}  // namespace

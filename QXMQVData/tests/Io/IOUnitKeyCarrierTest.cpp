#include "UnitControlsFixture.h"

#include <QXMQVData/Keys/Key.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using namespace Qvd_ns;
using namespace UnitControls;

constexpr std::uint32_t KindElevenType = 31;

// A unit is a key carrier whose rules follow its unit kind and its fader mode.
class IOUnitKeyCarrierTest : public IOUnitControlsTest
{
protected:
    IOUnitKeyCarrierTest()
    {
        for (const std::uint32_t version : {NewestDataSet, OlderDataSet}) {
            auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetDataSet(version));
            if (!dataSet)
                throw std::runtime_error("no data set");
            AddPart(*dataSet, KindElevenType, u"TestKindEleven").SetClass(11);
        }
    }
};

TEST_F(IOUnitKeyCarrierTest, LogicModeFollowsTheFaderMode)
{
    struct TCase
    {
        const char* What;
        std::uint32_t Type;
        std::uint8_t PFader;
        std::int32_t Mode;
    };
    const TCase cases[] = {
        {"no fader strip", ControlsPlainType, ControlsMaster, 1},
        {"a fader strip", ControlsFaderType, 3, 2},
        {"following another unit, no collector", ControlsFaderType, ControlsNoOwnFader, 0},
        {"unit kind 11 is never fader-bound", KindElevenType, 3, 0},
    };
    for (const TCase& c : cases) {
        TIOUnit& unit = MixerUnit(c.Type, c.PFader);
        EXPECT_EQ(unit.GetKeyLogicMode(), c.Mode) << c.What;
        EXPECT_EQ(unit.GetKeyIDBase(), c.Type) << c.What;
    }
}

TEST_F(IOUnitKeyCarrierTest, KeyNamesAndInfoText)
{
    TIOUnit& unit = MixerUnit(ControlsFaderType, 3);
    ASSERT_TRUE(unit.SetLabel(u"Desk"));
    TKey* key = unit.InsertUnitKey(2, true);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(unit.GetKeyName(*key, 0), u"Desk.Key 2") << "one mixer: no prefix";
    IVirtualMixer* second = Device->AddVirtualMixer();
    ASSERT_NE(second, nullptr);
    auto* label = dynamic_cast<Bo_ns::IQXMEditObject*>(Mixer->AsBO());
    ASSERT_NE(label, nullptr);
    (void)label->SetLabel(u"Studio");
    EXPECT_EQ(unit.GetKeyName(*key, 0), label->GetLabel() + u".Desk.Key 2");
    // The base answers the plain project-object text, never the unit's own again.
    EXPECT_EQ(unit.TKeyCarrier::GetInfoText(), unit.TQVObject::GetInfoText());
}

}  // namespace

#include "UnitControlsFixture.h"

#include <Platform/Text/Format.h>
#include <QXMQVData/Ids/IDProviderCollection.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/TestSupport/TestDefines.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using namespace UnitControls;

// A fader part of 4 strips with a default encoder bus, one with more key addresses than any
// logic range holds, and the control strip.
constexpr std::uint32_t FourStripType = 26;
constexpr std::uint32_t HugeKeysStripType = 27;
constexpr std::uint32_t ControlStripType = 8317;
// A TFT part, as the data set's TFT list names it; its view groups 1 and 2, and the group of
// fader strips.
constexpr std::uint32_t TFTType = 29;
constexpr std::uint32_t FaderViewGroup = 255;
constexpr std::int32_t DefaultEncoderBus = 3;
constexpr std::uint32_t NoLogicAddressesMessage = 0x21020025;

class IOUnitMixerTest : public IOUnitControlsTest
{
protected:
    IOUnitMixerTest()
    {
        for (const std::uint32_t version : {NewestDataSet, OlderDataSet}) {
            auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetDataSet(version));
            if (!dataSet)
                throw std::runtime_error("no data set");
            AddFaderPart(*dataSet, FourStripType, 1, 4, 1);
            auto* four =
                dynamic_cast<Hwinfo_ns::THWPartInfo*>(dataSet->GetParts().GetByID(FourStripType));
            (void)four->GetDefaultFctBlock(0)->SetConstValue(u"RESOURCE.DefaultEncoderBus",
                                                             DefaultEncoderBus);
            AddFaderPart(*dataSet, HugeKeysStripType, 1, 8, 1);
            AddFaderPart(*dataSet, ControlStripType, 1, 4, 0);
            AddFaderPart(*dataSet, TFTType, 1, 1, 1);
            Testing::AddRelation(*dataSet, "TFT_LIST", "29");
            Testing::AddDefine(*dataSet, u"TFT_VIEW_GROUPS.FIRST", 1);
            Testing::AddDefine(*dataSet, u"TFT_VIEW_GROUPS.SECOND", 2);
        }
        Project->GetIDProviders()->ReloadValueTypes();
    }

    static std::uint32_t Displays(TIOUnit& unit)
    {
        auto* displays =
            dynamic_cast<Bo_ns::TBOBaseVector*>(unit.GetChildByID(TIOUnit::DisplaysID));
        return displays ? displays->Size() : 0;
    }

    static std::uint16_t KeyAddresses(TIOUnit& unit)
    {
        ILogicProviderID* range = unit.GetKeysProviderID();
        return range ? range->GetCount() : 0;
    }
};

// A sub-unit's strip: the unit's strip plus its place among the part's strips; the two modes
// above the strips pass on unchanged.
TEST_F(IOUnitMixerTest, SubUnitsTakeTheStripsAfterTheirUnits)
{
    TIOUnit& unit = NewUnit(FourStripType);
    struct TCase
    {
        std::uint32_t Child;
        std::uint32_t Value;
        std::uint32_t Expected;
    };
    const TCase cases[] = {{1, 10, 10}, {2, 10, 11},   {3, 10, 12},   {4, 10, 13},  {5, 10, 10},
                           {0, 10, 10}, {3, 254, 254}, {3, 255, 255}, {2, 253, 254}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Child) + " " + std::to_string(c.Value));
        EXPECT_EQ(unit.GetSubUnitPFader(c.Child, c.Value), c.Expected);
    }
    // Without strips the value stays; a control strip outside a mixer as well.
    EXPECT_EQ(NewUnit(ControlsStriplessType).GetSubUnitPFader(3, 10), 10u);
    EXPECT_EQ(NewUnit(ControlStripType).GetSubUnitPFader(3, 10), 10u);
}

TEST_F(IOUnitMixerTest, ASubUnitFollowsItsUnitsFaderMode)
{
    TIOUnit& unit = MixerUnit(FourStripType, 0);
    TIOUnit& child = NewUnit(FourStripType);
    (void)child.SetPropValue(u"ChildId", static_cast<unsigned short>(2));
    (void)unit.GetSubunits()->Insert(Bo_ns::END, child.GetID());

    (void)unit.SetPropValue(u"PFader", static_cast<unsigned char>(10));
    EXPECT_EQ(child.GetPFader(), 11);
    (void)unit.SetPropValue(u"PFader", ControlsMaster);
    EXPECT_EQ(child.GetPFader(), ControlsMaster);
    EXPECT_EQ(Log.LinesWith(Platform::Format(u"Unit %u (Type=%u) PFader is now 255", unit.GetID(),
                                             FourStripType))
                  .size(),
              1u);
}

// Master to fader mode and back: the keys go each time, the fader mode takes the part's
// encoder bus and gives the keys' logic range back, master mode takes one of the part's size.
TEST_F(IOUnitMixerTest, TheFaderModeMovesKeysEncoderBusAndKeyAddresses)
{
    TIOUnit& unit = MixerUnit(FourStripType, ControlsMaster);
    EXPECT_EQ(KeyAddresses(unit), 12u);
    EXPECT_EQ(Displays(unit), 1u);
    ASSERT_NE(unit.InsertUnitKey(2, true), nullptr);
    ASSERT_EQ(unit.GetKeyCount(), 1);

    std::vector<std::string> labels =
        Edit([&] { (void)unit.SetPropValue(u"PFader", ControlsStrip); });
    EXPECT_TRUE(HasLabel(labels, "PFader Changed from Master to Fader")) << labels.size();
    EXPECT_EQ(unit.GetKeyCount(), 0);
    EXPECT_EQ(unit.GetPropValue<std::uint32_t>(u"FaderEncoderBus", false),
              static_cast<std::uint32_t>(DefaultEncoderBus));
    EXPECT_EQ(unit.GetPropValue<std::uint32_t>(u"DefaultUnitId", false), ControlsDefaultID);
    EXPECT_EQ(KeyAddresses(unit), 0u);
    EXPECT_EQ(Displays(unit), 0u);

    ASSERT_NE(unit.InsertUnitKey(1, true), nullptr);
    labels = Edit([&] { (void)unit.SetPropValue(u"PFader", ControlsMaster); });
    EXPECT_TRUE(HasLabel(labels, "PFader Changed from Fader to Master"));
    EXPECT_EQ(unit.GetKeyCount(), 0);
    EXPECT_EQ(unit.GetPropValue<std::uint32_t>(u"DefaultUnitId", false), 0u);
    EXPECT_EQ(KeyAddresses(unit), 12u);
}

// Fader strips show the strips' view group; in master mode each TFT unit of the device takes
// a group of its own while one is free, other units group 0.
TEST_F(IOUnitMixerTest, MasterModeGivesATFTUnitAFreeViewGroup)
{
    const auto group = [](TIOUnit& unit) {
        return unit.GetPropValue<std::uint32_t>(u"TFTGroup", false);
    };
    TIOUnit& first = MixerUnit(TFTType, ControlsStrip);
    EXPECT_EQ(group(first), FaderViewGroup);
    ASSERT_GE(first.SetPropValue(u"PFader", ControlsMaster), 0);
    EXPECT_EQ(group(first), 1u);
    TIOUnit& second = MixerUnit(TFTType, ControlsMaster);
    EXPECT_EQ(group(second), 2u);
    TIOUnit& third = MixerUnit(TFTType, ControlsMaster);
    EXPECT_EQ(group(third), 0u);
    // A group given back is taken again.
    ASSERT_GE(first.SetPropValue(u"PFader", ControlsStrip), 0);
    ASSERT_GE(third.SetPropValue(u"PFader", ControlsStrip), 0);
    ASSERT_GE(third.SetPropValue(u"PFader", ControlsMaster), 0);
    EXPECT_EQ(group(third), 1u);
    EXPECT_EQ(group(MixerUnit(FourStripType, ControlsMaster)), 0u);
}

TEST_F(IOUnitMixerTest, MasterModeWithoutRoomForTheKeysIsRefused)
{
    TIOUnit& unit = MixerUnit(HugeKeysStripType, ControlsStrip);
    // The part grows more keys than a logic range holds once the unit is placed.
    for (const std::uint32_t version : {NewestDataSet, OlderDataSet})
        dynamic_cast<Hwinfo_ns::THWPartInfo*>(
            dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetDataSet(version))
                ->GetParts()
                .GetByID(HugeKeysStripType))
            ->SetMetaCounts(10000, 1, 2);
    Testing::TScriptedPresenter presenter;
    presenter.Expect(NoLogicAddressesMessage, 1);
    (void)unit.SetPropValue(u"PFader", ControlsMaster);
    EXPECT_EQ(unit.GetPFader(), ControlsStrip);
    ASSERT_EQ(presenter.Requests().size(), 1u);
    EXPECT_EQ(presenter.Requests()[0].Id, NoLogicAddressesMessage);
}

// A unit that takes no fader of its own yet gets its strips' faders on joining a mixer and
// gives back those it was assigned when it leaves, also when it is deleted.
TEST_F(IOUnitMixerTest, JoiningAndLeavingAMixerMovesTheFaders)
{
    TIOUnit& unit = NewUnit(ControlsFaderType);
    (void)unit.SetPropValue(u"PFader", ControlsNoOwnFader);
    Log.Clear();
    ASSERT_TRUE(unit.SetMixerID(ControlsMixer));
    EXPECT_EQ(Faders().Size(), 8u);
    EXPECT_FALSE(unit.SetMixerID(ControlsMixer));
    EXPECT_EQ(Faders().Size(), 8u);
    EXPECT_EQ(Log.LinesWith(u"SetMixerID Unit Type(0015) SubID(0) OldMx(255) NewMX(0)").size(), 1u);

    (void)unit.SetPropValue(u"PFader", static_cast<unsigned char>(0));
    ASSERT_TRUE(Device->DeleteIOUnit(unit.GetID()));
    EXPECT_EQ(Faders().Size(), 0u);
}

// The mixer goes to the unit's components as well; a unit that lists itself is visited once.
TEST_F(IOUnitMixerTest, ComponentsAndSubUnitsJoinTheUnitsMixer)
{
    TIOUnit& unit = NewUnit(ControlsPlainType);
    TIOUnit& component = NewUnit(ControlsPlainType);
    TIOUnit& sub = NewUnit(ControlsPlainType);
    (void)Components(unit).Insert(Bo_ns::END, component.GetID());
    (void)unit.GetSubunits()->Insert(Bo_ns::END, sub.GetID());
    // A sub-unit has its child number, as a file gives it.
    (void)sub.SetPropValue(u"ChildId", static_cast<unsigned short>(1));
    (void)unit.GetSubunits()->Insert(Bo_ns::END, unit.GetID());
    ASSERT_TRUE(unit.SetMixerID(ControlsMixer));
    EXPECT_EQ(component.GetMixerID(), ControlsMixer);
    EXPECT_EQ(sub.GetMixerID(), ControlsMixer);
    unit.ResetMixerID();
    EXPECT_EQ(unit.GetMixerID(), IIOUnit::NoMixer);
    EXPECT_EQ(component.GetMixerID(), ControlsMixer);
}

TEST_F(IOUnitMixerTest, AControlStripsSubUnitsTakeNoFader)
{
    TIOUnit& strip = NewUnit(ControlStripType);
    TIOUnit& sub = NewUnit(ControlsFaderType);
    (void)strip.GetSubunits()->Insert(Bo_ns::END, sub.GetID());
    // A sub-unit has its child number, as a file gives it.
    (void)sub.SetPropValue(u"ChildId", static_cast<unsigned short>(1));
    EXPECT_FALSE(TIOUnit::CanHaveFaderAssigned(nullptr));
    EXPECT_FALSE(TIOUnit::CanHaveFaderAssigned(&sub));
    EXPECT_TRUE(TIOUnit::CanHaveFaderAssigned(&strip));
    EXPECT_TRUE(TIOUnit::CanHaveFaderAssigned(&NewUnit(ControlsFaderType)));
}

}  // namespace

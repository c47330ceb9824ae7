#include "UnitControlsFixture.h"

#include <Platform/Xml/XmlDocument.h>
#include <QXMQVData/Devices/AllocProvider.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

using namespace Qvd_ns;
using namespace UnitControls;

// A one-strip fader part with two ACI pots and a module pot, the second ACI pot labelled by
// its print only.
constexpr std::uint32_t PotsType = 28;
constexpr std::uint32_t ModulePotKind = 1;
constexpr std::uint32_t ACIPotKind = 2;
constexpr const char* PotEncoders[] = {
    "<ENCODER type='2' label='Gain'/>",
    "<ENCODER type='2' text='Pan'/>",
    "<ENCODER type='1' label='Aux'/>",
};

class IOUnitPotsTest : public IOUnitControlsTest
{
protected:
    IOUnitPotsTest()
    {
        for (const std::uint32_t version : {NewestDataSet, OlderDataSet}) {
            auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetDataSet(version));
            if (!dataSet)
                throw std::runtime_error("no data set");
            AddFaderPart(*dataSet, PotsType, 1, 1, 1);
            auto* part =
                dynamic_cast<Hwinfo_ns::THWPartInfo*>(dataSet->GetParts().GetByID(PotsType));
            for (const char* encoder : PotEncoders) {
                Platform::Xml::TXmlDocument document;
                if (!document.LoadXML(encoder, {})
                    || !part->GetDefaultFctBlock(0)->AddEncoder(document.DocumentElement()))
                    throw std::runtime_error("no encoder");
            }
            part->SetMetaCounts(3, 1, 3);
        }
    }

    TIOUnit& MasterUnit() { return MixerUnit(PotsType, ControlsMaster); }

    std::size_t RegisteredPots() const
    {
        return Device->AsAllocProvider()->GetRegisteredPotProviders().size();
    }

    static std::uint32_t PotCount(TIOUnit& unit)
    {
        return unit.CountPotsOfKind(ModulePotKind) + unit.CountPotsOfKind(ACIPotKind);
    }
};

// In master mode each encoder definition gets its pot, of the definition's type, at its
// place in the unit's pot range.
TEST_F(IOUnitPotsTest, MasterModeGivesEachEncoderItsPot)
{
    TIOUnit& unit = MasterUnit();
    EXPECT_EQ(unit.CountPotsOfKind(ACIPotKind), 2u);
    EXPECT_EQ(unit.CountPotsOfKind(ModulePotKind), 1u);
    for (std::uint32_t index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        TPotProviderID* pot = unit.GetEncoderPot(index);
        ASSERT_NE(pot, nullptr);
        EXPECT_EQ(pot->GetOwner(), &unit);
        EXPECT_EQ(unit.GetPotIndex(pot->GetEncoderAddr()), index);
    }
    EXPECT_EQ(static_cast<const IPotProviderID*>(unit.GetEncoderPot(2))->GetKind(), ModulePotKind);
    EXPECT_EQ(unit.GetEncoderPot(3), nullptr);
    // Positions count among the pots of one kind; a pot of another kind is not found.
    EXPECT_EQ(unit.GetEncoderPotPosition(1, ACIPotKind), 1u);
    EXPECT_EQ(unit.GetEncoderPotPosition(2, ModulePotKind), 0u);
    EXPECT_EQ(unit.GetEncoderPotPosition(2, ACIPotKind), 0u);
    EXPECT_EQ(unit.GetPotOfKind(1, ACIPotKind), unit.GetEncoderPot(1));
    EXPECT_EQ(unit.GetPotOfKind(2, ACIPotKind), nullptr);
}

// 254 keeps the pots that are there; a fader strip has none, and its pot range goes too.
TEST_F(IOUnitPotsTest, PotsFollowTheFaderMode)
{
    TIOUnit& unit = MasterUnit();
    const std::size_t registered = RegisteredPots();
    ASSERT_EQ(PotCount(unit), 3u);

    ASSERT_GE(unit.SetPropValue(u"PFader", ControlsNoOwnFader), 0);
    unit.UpdateEncoders(unit.GetPartInfo(), false);
    EXPECT_EQ(PotCount(unit), 3u);

    ASSERT_GE(unit.SetPropValue(u"PFader", ControlsStrip), 0);
    EXPECT_EQ(PotCount(unit), 0u);
    // The three pots and the range itself left the device's pot list.
    EXPECT_EQ(RegisteredPots(), registered - 4);

    ASSERT_GE(unit.SetPropValue(u"PFader", ControlsMaster), 0);
    EXPECT_EQ(PotCount(unit), 3u);
    EXPECT_EQ(RegisteredPots(), registered);
}

// A pot met again keeps its place and is reported once each time it is met.
TEST_F(IOUnitPotsTest, APotMetAgainIsReportedAndKept)
{
    TIOUnit& unit = MasterUnit();
    TPotProviderID* pot = unit.GetEncoderPot(0);
    TCapturedFormatter log{u"-debug:0x2005"};
    unit.UpdateEncoder(unit.GetPartInfo(), 0, false);
    unit.UpdateEncoder(unit.GetPartInfo(), 0, false);
    EXPECT_EQ(unit.GetEncoderPot(0), pot);
    EXPECT_EQ(unit.CountPotsOfKind(ACIPotKind), 2u);
    const std::string expected = "IOUnit::UpdateEncoder  - unit-id(" + std::to_string(unit.GetID())
                                 + ") unit-type(" + std::to_string(PotsType)
                                 + "), encoderproviderid(" + std::to_string(pot->GetEncoderAddr())
                                 + ") still in list";
    EXPECT_EQ(log.TailsFrom("IOUnit::UpdateEncoder"),
              (std::vector<std::string>{expected, expected}));
    // An index the part defines no encoder for makes nothing.
    unit.UpdateEncoder(unit.GetPartInfo(), 7, false);
    EXPECT_EQ(unit.GetEncoderPot(7), nullptr);
}

// The encoder hooks release the pots and their range, then build them again.
TEST_F(IOUnitPotsTest, TheEncoderHooksReleaseAndRebuildThePots)
{
    TIOUnit& unit = MasterUnit();
    const std::size_t registered = RegisteredPots();
    unit.ReleaseEncoderPots();
    EXPECT_EQ(PotCount(unit), 0u);
    EXPECT_EQ(RegisteredPots(), registered - 4);
    unit.RebuildEncoderPots();
    EXPECT_EQ(PotCount(unit), 3u);
    EXPECT_EQ(RegisteredPots(), registered);
}

// A unit leaving its device gives its pots and their addresses back.
TEST_F(IOUnitPotsTest, ADeletedUnitGivesItsPotsBack)
{
    const std::size_t before = RegisteredPots();
    TIOUnit& unit = MasterUnit();
    ASSERT_GT(RegisteredPots(), before);
    unit.BeforeDelete();
    EXPECT_EQ(PotCount(unit), 0u);
    EXPECT_EQ(RegisteredPots(), before);
}

// The "ACI" view shows the ACI pots only, holds none and makes none.
TEST_F(IOUnitPotsTest, TheACIViewShowsTheACIPotsAndMakesNone)
{
    TIOUnit& unit = MasterUnit();
    auto* view = dynamic_cast<Bo_ns::TBOBaseVector*>(unit.GetChildByID(TIOUnit::ACIID));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Size(), 2u);
    EXPECT_EQ(view->GetByIndex(2), nullptr);
    EXPECT_EQ(view->Insert(Bo_ns::END), nullptr);
    EXPECT_EQ(view->Size(), 2u);

    TIOUnit& plain = NewUnit(ControlsFaderType);
    auto* empty = dynamic_cast<Bo_ns::TBOBaseVector*>(plain.GetChildByID(TIOUnit::ACIID));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Size(), 0u);
    EXPECT_EQ(empty->GetByID(0), nullptr);
}

}  // namespace

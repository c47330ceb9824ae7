/*
 * Checks the logic inputs and outputs (GPIs and GPOs) that a unit derives from its part, its mode
 * and the selected data set, and what becomes of the user's labels when one of these changes. A
 * test gets a unit from Unit(), relabels ports through Label(), makes the change and compares ids
 * and labels. Update() moves the database and the unit from FixtureVersion to CopyVersion. Change
 * messages between the two versions end up in the project's result list, which Results() reads.
 * The last tests cover the unit's default label and its maximum levels.
 */
#include "UnitChannelsFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Parts/HWFctBlock.h>
#include <HWDB/XMLParser/Parts/HWLogic.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/UID.h>
#include <QXMData/Ids/UIDAuto.h>
#include <QXMData/Results/ResultInfo.h>
#include <QXMData/Results/ResultInfos.h>
#include <QXMQVData/Io/IOLogic.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/ProjectData/ExtraData.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using namespace Qvd_ns;
using Platform::UString;
using TIDs = std::vector<std::uint32_t>;
using TLabels = std::vector<UString>;

class IOUnitLogicPortsTest : public Testing::UnitChannelsFixture
{
protected:
    /// The core part, which carries an I/O card as its sub-unit.
    static constexpr std::uint32_t CorePart = 10;

    // Ports are found by id: inputs count from 0, outputs do so with the Out bit added. ASSERT_NE
    // leaves only the function it stands in, which must return void, so after a missing port the
    // failure is recorded and the calling test goes on.
    static void Label(IQVObjectVec& ports, std::uint32_t id, const char16_t* label)
    {
        auto* port = dynamic_cast<TQVObject*>(ports.AsVector()->GetByID(id));
        ASSERT_NE(port, nullptr);
        (void)port->GetLabelValue()->SetText(label);
    }

    /// The user's labels on a channel unit: the first input's and second output's definitions
    /// change in the newer data set, the others stay.
    static void LabelPorts(TIOUnit& unit)
    {
        // The first output is left at its default on purpose, so that the tests can tell an
        // untouched port from a relabelled one.
        Label(*unit.GetGPIs(), 0, u"Host");
        Label(*unit.GetGPIs(), 1, u"Guest");
        Label(*unit.GetGPIs(), 2, u"Studio");
        Label(*unit.GetGPOs(), Out | 1, u"Bell");
    }

    /// The database moves on to the newer data set, and the unit with it.
    bool Update(TIOUnit& unit)
    {
        // The newer data set must exist before it can be selected, and be selected before the unit
        // moves. Some tests add it earlier to alter it or to save labels against it; this further
        // call leaves such alterations in place.
        AddNewerDataSet();
        if (!Database->SelectDataSet(CopyVersion))
            return false;
        return unit.UpgradeHWVersion(FixtureVersion, CopyVersion);
    }

    Bo_ns::TBOBaseVector& Results()
    {
        // The list belongs to the project, so the results of several units add up in it.
        return *Project->GetExtraData()->GetResultInfos()->GetObjectVector()->GetBaseVector();
    }
};

TEST_F(IOUnitLogicPortsTest, PortsFollowTheLogicItemsOfTheMode)
{
    TIOUnit& unit = Unit(ChannelPart);
    EXPECT_EQ(IDs(*unit.GetGPIs()), (TIDs{0, 1, 2}));
    EXPECT_EQ(Labels(*unit.GetGPIs()), (TLabels{u"Talk", u"Cough", u"On Air"}));
    EXPECT_EQ(IDs(*unit.GetGPOs()), (TIDs{Out | 0, Out | 1}));
    EXPECT_EQ(Labels(*unit.GetGPOs()), (TLabels{u"Lamp", u"Buzzer"}));

    Label(*unit.GetGPOs(), Out | 0, u"Red");
    // The mask covers all 32 bits, so ExtraBits replaces the mode as a whole. It brings a third
    // output, Sign, while the two ports that both modes share keep their labels, Red included.
    ASSERT_TRUE(unit.SetModeBits(ExtraBits, 0xFFFFFFFF));
    EXPECT_EQ(IDs(*unit.GetGPOs()), (TIDs{Out | 0, Out | 1, Out | 2}));
    EXPECT_EQ(Labels(*unit.GetGPOs()), (TLabels{u"Red", u"Buzzer", u"Sign"}));
    // Going back drops Sign again, and Red outlasts this change as well.
    ASSERT_TRUE(unit.SetModeBits(BasicBits, 0xFFFFFFFF));
    EXPECT_EQ(Labels(*unit.GetGPOs()), (TLabels{u"Red", u"Buzzer"}));
    EXPECT_EQ(Labels(*unit.GetGPIs()), (TLabels{u"Talk", u"Cough", u"On Air"}));
}

// A logic input provides the kind its definition's "Type" gives: the talk and cough switches
// (the fixture's switch type is 1) and the on-air state.
TEST_F(IOUnitLogicPortsTest, AnInputProvidesTheKindOfItsDefinition)
{
    // Takes the interface, so that it serves the created unit and the one read back. A port that
    // is no TInputLogic shows as 0xFFFF instead of being skipped, which keeps the positions
    // aligned.
    const auto kinds = [](IIOUnit& unit) {
        TIDs found;
        for (std::uint32_t index = 0; index < unit.GetGPIs()->AsVector()->Size(); ++index) {
            auto* input = dynamic_cast<TInputLogic*>(unit.GetGPIs()->AsVector()->GetByIndex(index));
            found.push_back(input ? input->GetProvider()->GetKind() : 0xFFFF);
        }
        return found;
    };
    TIOUnit& unit = Unit(ChannelPart);
    EXPECT_EQ(kinds(unit), (TIDs{1, 1, 29}));

    // The kinds must also survive writing and reading the project. The unit is looked up in the
    // copy's first device under the id it has in the original.
    std::unique_ptr<TQVProject> copy = NewProject(2);
    ASSERT_EQ(Read(Write(*Project), *copy), Bo_ns::frOk);
    auto* device = dynamic_cast<IBaseDevice*>(copy->GetNetDevices()->GetByIndex(0));
    ASSERT_NE(device, nullptr);
    IIOUnit* read = device->GetIOUnit(unit.GetID());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(kinds(*read), (TIDs{1, 1, 29})) << "read back";
}

TEST_F(IOUnitLogicPortsTest, ADefaultUnitHasNoPorts)
{
    // The same part gives other units three inputs and two outputs, so it is the unit id 0xFF00
    // that keeps the ports away.
    TIOUnit& unit = Unit(ChannelPart, 0xFF00);
    EXPECT_EQ(unit.GetGPIs()->AsVector()->Size(), 0u);
    EXPECT_EQ(unit.GetGPOs()->AsVector()->Size(), 0u);
}

TEST_F(IOUnitLogicPortsTest, AnExchangeKeepsTheUsersLabelsButTheListedAndFixedOnes)
{
    TIOUnit& unit = Unit(OldChannelPart);
    // The old part's defaults differ from the new part's labels, so each label after the exchange
    // shows where it came from.
    EXPECT_EQ(Labels(*unit.GetGPIs()), (TLabels{u"In 1", u"In 2", u"In 3"}));
    Label(*unit.GetGPIs(), 0, u"Host");
    Label(*unit.GetGPIs(), 1, u"Guest");
    Label(*unit.GetGPIs(), 2, u"Studio");
    Label(*unit.GetGPOs(), Out | 0, u"Red");
    Label(*unit.GetGPOs(), Out | 1, u"Bell");
    ASSERT_TRUE(unit.SetTypeID(ChannelPart, 0, 0, 0));
    // Host and Bell stay, while Guest, Studio and Red give way to the new part's Cough, On Air and
    // Lamp.
    EXPECT_EQ(Labels(*unit.GetGPIs()), (TLabels{u"Host", u"Cough", u"On Air"}));
    EXPECT_EQ(Labels(*unit.GetGPOs()), (TLabels{u"Lamp", u"Bell"}));
}

TEST_F(IOUnitLogicPortsTest, ADatabaseUpdateKeepsTheUsersLabelsOfPortsWithTheSameAssociation)
{
    TIOUnit& unit = Unit(ChannelPart);
    LabelPorts(unit);
    AddNewerDataSet();
    // Saving is called on its own first, so that the store can be examined before Update() empties
    // it. The call compares two versions, so the newer data set is added beforehand.
    unit.SaveChangedLogicLabels(FixtureVersion, CopyVersion);
    const auto& store = unit.GetLabelStore();
    ASSERT_EQ(store.size(), 1u);
    ASSERT_EQ(store.count(TIOUnit::LogicLabelsEntry), 1u);
    std::vector<std::pair<std::uint32_t, UString>> saved;
    for (const Bo_ns::TListObject& entry : store.at(TIOUnit::LogicLabelsEntry))
        saved.emplace_back(static_cast<std::uint32_t>(entry.GetID()), entry.GetCaption());
    // Only labels that differ from the default are saved, so the first output's Lamp is missing.
    // Studio is saved although its port has a fixed label: which labels are taken back is settled
    // later, at the update.
    EXPECT_EQ(saved, (std::vector<std::pair<std::uint32_t, UString>>{
                         {0, u"Host"}, {1, u"Guest"}, {2, u"Studio"}, {Out | 1, u"Bell"}}));

    ASSERT_TRUE(Update(unit));
    // The first input's association changed; the third has a fixed label; the first output
    // was not the user's and takes the new default.
    EXPECT_EQ(Labels(*unit.GetGPIs()), (TLabels{u"Talk", u"Guest", u"On Air"}));
    EXPECT_EQ(Labels(*unit.GetGPOs()), (TLabels{u"Lamp 2", u"Bell"}));
    // Saved labels serve one update and are gone afterwards.
    EXPECT_TRUE(unit.GetLabelStore().empty());
}

TEST_F(IOUnitLogicPortsTest, ASavedLabelOfAnotherPortIsNotTaken)
{
    TIOUnit& unit = Unit(ChannelPart);
    LabelPorts(unit);
    // In the newer data set the second input has the first one's former association.
    AddNewerDataSet();
    Hwinfo_ns::THWFctBlock* block = PartOf(CopyVersion, ChannelPart)->GetFctBlock(0);
    // The definition is found by its own id, 2, which is not the port's id: the second input is
    // port 1.
    auto* cough = dynamic_cast<Hwinfo_ns::THWLogic*>(block->GetLogics().GetByID(2));
    ASSERT_NE(cough, nullptr);
    (void)cough->SetPropValue(u"Assoc", 1u);
    ASSERT_TRUE(Update(unit));
    // A label returns only if port and association both agree. By association alone, the second
    // input would get Host, saved from the first input under association 1; by port alone, it
    // would keep Guest.
    EXPECT_EQ(Labels(*unit.GetGPIs()), (TLabels{u"Talk", u"Cough", u"On Air"}));
}

TEST_F(IOUnitLogicPortsTest, OnlyAMasterUnitWithAPartIsUpdated)
{
    (void)Unit(CorePart);
    TIOUnit* card = nullptr;
    for (std::uint32_t index = 0; index < Device->GetIOUnits().Size(); ++index) {
        auto* unit = dynamic_cast<TIOUnit*>(Device->GetIOUnits().GetByIndex(index));
        // A child id other than 0 marks the card as a sub-unit and tells it from the core unit
        // that carries it.
        if (unit && unit->GetChildID() != 0)
            card = unit;
    }
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->UpgradeHWVersion(FixtureVersion, CopyVersion));

    TIOUnit& unit = Unit(ChannelPart);
    AddNewerDataSet();
    auto* copy = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetDataSet(CopyVersion));
    ASSERT_NE(copy, nullptr);
    // The part goes from the newer data set only; the unit was built from the older one and still
    // has its ports.
    copy->GetParts().DeleteElem(PartOf(CopyVersion, ChannelPart));
    ASSERT_TRUE(Database->SelectDataSet(CopyVersion));
    // With no part to move to, the update returns false and leaves the ports and their labels as
    // they were.
    EXPECT_FALSE(unit.UpgradeHWVersion(FixtureVersion, CopyVersion));
    EXPECT_EQ(Labels(*unit.GetGPIs()), (TLabels{u"Talk", u"Cough", u"On Air"}));
}

TEST_F(IOUnitLogicPortsTest, ChangeMessagesOfTheActiveBlocksBecomeResults)
{
    TIOUnit& unit = Unit(ChannelPart, 3);
    Bo_ns::TObjectsList list;
    // The message belongs to a block that the basic mode does not activate, so there is nothing to
    // list or to report yet.
    EXPECT_EQ(unit.ListChangeMessages(CopyVersion, FixtureVersion, 1, &list), 0u);
    unit.ReportChangeMessages(CopyVersion, FixtureVersion, 1);
    EXPECT_EQ(Results().Size(), 0u);

    ASSERT_TRUE(unit.SetModeBits(ExtraBits, 0xFFFFFFFF));
    // The version range holds the message's version at its top, not at its bottom.
    EXPECT_EQ(unit.ListChangeMessages(CopyVersion, FixtureVersion, 1, &list), 1u);
    ASSERT_EQ(list.Count(), 1u);
    EXPECT_EQ(list[0].GetID(), 3);
    EXPECT_EQ(list[0].GetCaption(), u"The extra outputs now have a sign");
    // Without a list the call just counts. This range has CopyVersion at its bottom and misses the
    // message; in the next one the third argument, 2 instead of 1, leaves it out.
    EXPECT_EQ(unit.ListChangeMessages(CopyVersion + 0x100, CopyVersion, 1, nullptr), 0u);
    EXPECT_EQ(unit.ListChangeMessages(CopyVersion, FixtureVersion, 2, nullptr), 0u);

    unit.ReportChangeMessages(CopyVersion, FixtureVersion, 1);
    ASSERT_EQ(Results().Size(), 1u);
    auto* result = dynamic_cast<Bo_ns::IQXMResultInfo*>(Results().GetByIndex(0));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetSeverity(), 1);
    EXPECT_EQ(result->GetMessageText({}), u"The extra outputs now have a sign");
    // The result takes over the severity, the text and the operation type of the listed message.
    EXPECT_EQ(result->GetDataOpType(), list[0].GetData());
    Bo_ns::TUID path;
    ASSERT_TRUE(unit.GetUID(path));
    auto* reference = dynamic_cast<Bo_ns::TUID*>(result->GetReference()->GetUID());
    ASSERT_NE(reference, nullptr);
    // The result points back to its unit by path. The two paths are separate objects, so their
    // texts are compared.
    EXPECT_EQ(reference->ToText(), path.ToText());

    // A mixer's default unit reports none.
    TIOUnit& spare = Unit(ChannelPart, 0xFF00);
    // The spare unit gets the mode that has the message, so its id alone keeps it silent. The
    // single result counted below is still the first unit's.
    ASSERT_TRUE(spare.SetModeBits(ExtraBits, 0xFFFFFFFF));
    EXPECT_EQ(spare.ListChangeMessages(CopyVersion, FixtureVersion, 1, nullptr), 0u);
    spare.ReportChangeMessages(CopyVersion, FixtureVersion, 1);
    EXPECT_EQ(Results().Size(), 1u);
}

TEST_F(IOUnitLogicPortsTest, AnUpdateReportsTheChangeMessagesLast)
{
    TIOUnit& unit = Unit(ChannelPart);
    // The extra mode has to be on before the update, since the message comes from its block.
    ASSERT_TRUE(unit.SetModeBits(ExtraBits, 0xFFFFFFFF));
    ASSERT_TRUE(Update(unit));
    EXPECT_EQ(Results().Size(), 1u);
    // The unit must not remain marked as updating once the update has returned.
    EXPECT_FALSE(unit.IsUpdating());
}

TEST_F(IOUnitLogicPortsTest, AnUnlabelledUnitTakesThePartsName)
{
    TIOUnit& first = Unit(ChannelPart);
    (void)first.SetLabel(u"");
    // The default is filled in only where the label is empty, which is why the test clears it
    // first.
    first.UpdateDefaultLabel();
    EXPECT_EQ(first.GetLabelValue()->GetText(), u"TestChannels");
    TIOUnit& second = Unit(ChannelPart);
    (void)second.SetLabel(u"");
    second.UpdateDefaultLabel();
    // The first unit already bears the part's name, so the second gets a number appended.
    EXPECT_EQ(second.GetLabelValue()->GetText(), u"TestChannels-2");
    // A label of its own stays.
    (void)first.SetLabel(u"Studio");
    first.UpdateDefaultLabel();
    EXPECT_EQ(first.GetLabelValue()->GetText(), u"Studio");
}

TEST_F(IOUnitLogicPortsTest, MaximumLevelsComeFromThePartWhereItHasThem)
{
    TIOUnit& unit = Unit(ChannelPart);
    (void)unit.SetPropValue(u"MaxLevelIn", static_cast<char>(4));
    (void)unit.SetPropValue(u"MaxLevelOut", static_cast<char>(5));
    (void)PartOf(FixtureVersion, ChannelPart)
        ->GetFctBlock(0)
        ->SetConstValue(u"RESOURCE.MaxLevelIn", 12);
    // The part defines a constant for the input level only. The input level therefore goes from 4
    // to 12, and the output level keeps the unit's own 5.
    unit.InitMaxLevels();
    EXPECT_EQ(unit.GetPropValue<char>(u"MaxLevelIn", false), 12);
    EXPECT_EQ(unit.GetPropValue<char>(u"MaxLevelOut", false), 5);
}

}  // namespace

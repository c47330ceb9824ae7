/*
 * Tests the link collection itself: adding, numbering, finding and deleting links, naming ports,
 * and writing and reading them as part of the global data. Two MADI units, one on each device, are
 * the usual ends, and plain units serve as the contrast where a rule holds for link parts alone.
 * Adding stores an element separate from the candidate, so the tests read the collection by index
 * and compare audio id values with those of the units' channels. The store tests start with a link
 * both ways and follow it through bytes and back.
 */
#include "DeviceLinksFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/TestSupport/TestDevice.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Testing::TTestUnit;
using TLinkIDs = std::vector<std::uint32_t>;

// A MADI unit A on the first device linked to a MADI unit B on the second, both in their
// 64-channel format with eight inputs and outputs.
class DeviceLinksTest : public Testing::DeviceLinksFixture
{
protected:
    // These initialisers run after the base fixture's constructor, so both devices exist by then.
    TTestUnit& A =
        AddUnit(*First, 1, Testing::MadiPart, Testing::MadiIO, 8, 8, Testing::Madi64Bits);
    TTestUnit& B =
        AddUnit(*Second, 2, Testing::MadiPart, Testing::MadiIO, 8, 8, Testing::Madi64Bits);

    // A missing link or end gives 0 instead of a crash, so a comparison with a real channel's id
    // simply fails.
    std::uint32_t Value(std::uint32_t index, const char16_t* end)
    {
        TDeviceLink* link = LinkAt(index);
        TAudioID* id = link ? link->GetEnd(end) : nullptr;
        return id ? id->GetValue() : 0;
    }
    // In the order of the collection, not sorted: the expected lists also show that a new link
    // goes to the end.
    TLinkIDs IDs()
    {
        TLinkIDs ids;
        for (std::uint32_t i = 0; i < Links().Size(); ++i)
            ids.push_back(Links().GetByIndex(i)->GetID());
        return ids;
    }
};

TEST_F(DeviceLinksTest, ANewVectorKnowsTheLinkPartsAndSignals)
{
    TDeviceLinks& links = Links();
    EXPECT_EQ(links.GetID(), TGlobalData::DeviceLinksID);
    EXPECT_EQ(links.Size(), 0u);
    EXPECT_EQ(links.GetLastMessageID(), 0x8102001Eu);
    // Three parts count as link parts. The Interlink card is among them, the plain card is not,
    // and the rules on deleting and listing below depend on this.
    EXPECT_EQ(links.GetLinkUnitTypes().Count(), 3u);
    EXPECT_TRUE(links.GetLinkUnitTypes().ContainsId(Testing::InterlinkPart));
    EXPECT_FALSE(links.GetLinkUnitTypes().ContainsId(Testing::PlainPart));
    EXPECT_EQ(links.GetLinkIOTypes().Count(), 2u);
    EXPECT_EQ(links.GetClassInfo()->GetClassID()->Data1, 0xE2C849A0u);
}

TEST_F(DeviceLinksTest, AUnidirectionalLinkAddsOneElementLikeTheCandidate)
{
    auto candidate = Candidate(A, B, TDeviceLink::TypeMADI);
    // Brackets the add, so that its label can be read from the last undo step.
    Project->GetUndoManager()->BeginEditOperation();
    ASSERT_TRUE(Links().AddLink(candidate.get()));
    Project->GetUndoManager()->EndEditOperation(u"Link");
    ASSERT_EQ(Links().Size(), 1u);
    TDeviceLink* link = LinkAt(0);
    ASSERT_NE(link, nullptr);
    // Numbering starts at 1 in an empty collection.
    EXPECT_EQ(link->GetID(), 1u);
    EXPECT_EQ(Value(0, TDeviceLink::SourceName), ID(A, true, 0).GetValue());
    EXPECT_EQ(Value(0, TDeviceLink::TargetName), ID(B, false, 0).GetValue());
    EXPECT_EQ(link->GetPropValue<int>(TDeviceLink::LinkTypeName, false), TDeviceLink::TypeMADI);
    EXPECT_EQ(link->GetTypeText(), u"DL");
    // A candidate that was added holds 0 as its check result; compare the links read from bytes
    // further down, which hold 1.
    EXPECT_EQ(candidate->GetCheckResult(), 0);
    const std::vector<std::string> labels = Testing::LastUndoLabels(*Project->GetUndoManager());
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels[0], "Add DeviceLink 'DeviceLink'");
}

// A link both ways is stored as two elements. The second runs from B's first output to A's first
// input, has the same type and takes the next id.
TEST_F(DeviceLinksTest, ABidirectionalLinkAddsItsReverseOnce)
{
    auto candidate = Candidate(A, B, TDeviceLink::TypeMADI, true);
    ASSERT_TRUE(Links().AddLink(candidate.get()));
    ASSERT_EQ(Links().Size(), 2u);
    EXPECT_EQ(Value(1, TDeviceLink::SourceName), ID(B, true, 0).GetValue());
    EXPECT_EQ(Value(1, TDeviceLink::TargetName), ID(A, false, 0).GetValue());
    EXPECT_EQ(LinkAt(1)->GetPropValue<int>(TDeviceLink::LinkTypeName, false),
              TDeviceLink::TypeMADI);
    EXPECT_EQ(IDs(), (TLinkIDs{1, 2}));

    // Both reverse lookups succeed now: only the link itself is added again.
    auto again = Candidate(A, B, TDeviceLink::TypeMADI, true);
    ASSERT_TRUE(Links().AddLink(again.get()));
    // Three, not four: the reverse is looked up before it is added, but the link itself is not, so
    // the same pair of ends may be stored twice.
    EXPECT_EQ(Links().Size(), 3u);
    EXPECT_EQ(Value(2, TDeviceLink::SourceName), ID(A, true, 0).GetValue());
}

// The new id is one above the highest still present. After deleting 1, the ids 2 and 3 remain and
// the next is 4; the count plus one would give 3 and clash. After deleting 3, the highest is 2, so
// 3 is given out again.
TEST_F(DeviceLinksTest, IdsStayUniqueAfterDeletions)
{
    struct TCase
    {
        std::string Name;
        std::uint32_t Deleted;
        TLinkIDs After;
    };
    const TCase cases[] = {
        {"first", 1, {2, 3, 4}},
        {"middle", 2, {1, 3, 4}},
        {"last", 3, {1, 2, 3}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Also starts the numbering afresh, which the check for 1, 2, 3 in every round relies on.
        Links().Clear();
        for (int i = 0; i < 3; ++i) {
            auto candidate = Candidate(A, B, TDeviceLink::TypeMADI);
            ASSERT_TRUE(Links().AddLink(candidate.get()));
        }
        ASSERT_EQ(IDs(), (TLinkIDs{1, 2, 3}));
        Links().DeleteElem(Links().GetByID(c.Deleted));
        auto candidate = Candidate(A, B, TDeviceLink::TypeMADI);
        ASSERT_TRUE(Links().AddLink(candidate.get()));
        EXPECT_EQ(IDs(), c.After);
    }
}

TEST_F(DeviceLinksTest, AnyChannelOfALinkedMADIUnitFindsItsLink)
{
    auto candidate = Candidate(A, B, TDeviceLink::TypeMADI);
    ASSERT_TRUE(Links().AddLink(candidate.get()));
    IDeviceLink* link = LinkAt(0);
    // The link was made with channel 0, yet channel 7 finds it: for a link part the unit's first
    // channel stands for the others.
    EXPECT_EQ(Links().FindBySource(ID(A, true, 7)), link);
    EXPECT_EQ(Links().FindByTarget(ID(B, false, 7)), link);
    // B is a target only, as the link is one-way, so its outputs are the source of nothing. An
    // empty id finds nothing either.
    EXPECT_EQ(Links().FindBySource(ID(B, true, 7)), nullptr);
    EXPECT_EQ(Links().FindBySource(TAudioID(0u, TAudioID::DefaultFlags)), nullptr);
    EXPECT_TRUE(Links().IsChannelLinked(&Channel(A, true, 3)));
    EXPECT_FALSE(Links().IsChannelLinked(&Channel(A, false, 3)));
    EXPECT_FALSE(Links().IsChannelLinked(nullptr));

    // A plain unit's other channels stand for themselves.
    TTestUnit& plainSource = AddUnit(*First, 3, Testing::PlainPart, Testing::PlainIO, 0, 8);
    // Eight inputs face the eight outputs of the source, so the counts agree and the link is
    // accepted.
    TTestUnit& plainTarget = AddUnit(*Second, 4, Testing::PlainPart, Testing::PlainIO, 8, 0);
    auto plain = Candidate(plainSource, plainTarget, TDeviceLink::TypeOther);
    ASSERT_TRUE(Links().AddLink(plain.get()));
    EXPECT_EQ(Links().FindBySource(ID(plainSource, true, 0)), LinkAt(1));
    // Contrast with the MADI unit above: here the lookup needs the very channel that the link
    // names.
    EXPECT_EQ(Links().FindBySource(ID(plainSource, true, 7)), nullptr);
}

TEST_F(DeviceLinksTest, TheLinksOfAUnitAreDeletedOnlyForALinkPart)
{
    TTestUnit& plainSource = AddUnit(*First, 3, Testing::PlainPart, Testing::PlainIO, 0, 4);
    TTestUnit& plainTarget = AddUnit(*Second, 4, Testing::PlainPart, Testing::PlainIO, 4, 0);
    auto madi = Candidate(A, B, TDeviceLink::TypeMADI);
    auto plain = Candidate(plainSource, plainTarget, TDeviceLink::TypeOther);
    ASSERT_TRUE(Links().AddLink(madi.get()));
    ASSERT_TRUE(Links().AddLink(plain.get()));

    IDeviceLink* asSource = nullptr;
    IDeviceLink* asTarget = nullptr;
    // Finding links works for a plain unit too. The two references receive the link for each role,
    // and the role the unit does not play is null.
    EXPECT_TRUE(Links().GetLinksOfUnit(&plainSource, asSource, asTarget));
    EXPECT_EQ(asSource, LinkAt(1));
    EXPECT_EQ(asTarget, nullptr);

    // Deleting asks for a link part first: the plain unit's link was found just above, but it
    // stays.
    EXPECT_FALSE(Links().DeleteLinksOfUnit(&plainSource));
    EXPECT_EQ(Links().Size(), 2u);
    // B is the target of its link, so being either end is enough for the link to go.
    EXPECT_TRUE(Links().DeleteLinksOfUnit(&B));
    ASSERT_EQ(Links().Size(), 1u);
    // The plain link has moved up from index 1 to index 0.
    EXPECT_EQ(Value(0, TDeviceLink::SourceName), ID(plainSource, true, 0).GetValue());
}

TEST_F(DeviceLinksTest, PortsByTheirChannelsIOType)
{
    // Made without channels, because the helper gives both directions one IO type, while an
    // Interlink unit needs a different one for each.
    TTestUnit& interlink = AddUnit(*First, 3, Testing::InterlinkPart, 0, 0, 0);
    interlink.AddChannel(0x300, false, Testing::InterlinkInIO);
    interlink.AddChannel(0x300, true, Testing::InterlinkOutIO);
    // Has no outputs, which the loop at the end uses as the case of a unit without a port in the
    // wanted direction.
    TTestUnit& inputsOnly = AddUnit(*First, 4, Testing::PlainPart, Testing::PlainIO, 2, 0);
    struct TCase
    {
        std::string Name;
        TTestUnit* Unit;
        bool Input;
        std::int32_t Kind;
        Platform::UString Text;
    };
    const TCase cases[] = {
        {"Interlink inputs", &interlink, true, TDeviceLink::TypeInterlink, u"Interlink in"},
        {"Interlink outputs", &interlink, false, TDeviceLink::TypeInterlink, u"Interlink out"},
        {"MADI inputs", &A, true, TDeviceLink::TypeMADI, u"MADIsub in"},
        {"plain inputs", &inputsOnly, true, TDeviceLink::TypeOther, u""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TDLPort port = Links().GetPort(c.Unit, c.Input);
        EXPECT_EQ(port.Kind, c.Kind);
        EXPECT_EQ(port.Name, c.Text);
        // The port is the first channel of the asked direction. The flag is inverted because the
        // table speaks of inputs and the helper of outputs.
        EXPECT_EQ(port.Port.GetValue(), ID(*c.Unit, !c.Input, 0).GetValue());
    }
    // A unit with no channel in that direction and a null unit answer alike: the kind for other
    // links, no name and an empty id, not an error.
    for (IIOUnit* none : {static_cast<IIOUnit*>(&inputsOnly), static_cast<IIOUnit*>(nullptr)}) {
        const TDLPort port = Links().GetPort(none, false);
        EXPECT_EQ(port.Kind, TDeviceLink::TypeOther);
        EXPECT_TRUE(port.Name.empty());
        EXPECT_TRUE(port.Port.IsEmpty());
        EXPECT_EQ(port.Port.GetDataName(), u"Port unknown");
    }
}

TEST_F(DeviceLinksTest, TheOtherEndFromEitherEnd)
{
    auto candidate = Candidate(A, B, TDeviceLink::TypeMADI);
    ASSERT_TRUE(Links().AddLink(candidate.get()));
    IDeviceLink* link = LinkAt(0);
    // The unit passed in is the end to start from, so the same link answers B for A and A for B.
    EXPECT_EQ(Links().GetOtherEndUnit(link, &A), &B);
    EXPECT_EQ(Links().GetOtherEndUnit(link, &B), &A);
    EXPECT_EQ(Links().GetOtherEndUnit(link, nullptr), nullptr);

    // An end whose device is gone is never followed.
    ASSERT_TRUE(Second->DeleteIOUnit(2));
    // Deleting the unit left the link in place, with an end that no longer leads to a unit. The
    // answer is null.
    EXPECT_EQ(Links().GetOtherEndUnit(link, &A), nullptr);
    // The search passes over the link with the lost end and finds nothing for A's input, which is
    // no target.
    EXPECT_EQ(Links().FindByTarget(ID(A, false, 0)), nullptr);
}

TEST_F(DeviceLinksTest, TheLinkUnitsOfADeviceAndTheirTexts)
{
    AddUnit(*First, 3, Testing::PlainPart, Testing::PlainIO, 1, 1);
    Bo_ns::TObjectsList list;
    // The device has two units, A and the plain one, but just A has a link part. The entry carries
    // the unit's id, 1.
    EXPECT_EQ(Links().ListLinkUnits(First, list), 1);
    ASSERT_EQ(list.Count(), 1u);
    EXPECT_EQ(list[0].GetID(), 1);
    EXPECT_EQ(Links().ListLinkUnits(nullptr, list), 0);

    Platform::UString text = u"kept";
    EXPECT_TRUE(Links().GetUnitCaption(&A, text));
    EXPECT_EQ(text, A.GetInfoText());
    // Reset to a known text, to show that a refused caption leaves the caller's string untouched.
    text = u"kept";
    EXPECT_FALSE(Links().GetUnitCaption(First, text));
    EXPECT_EQ(text, u"kept");
    // A unit sits at level 2, whereas a device and null both give 0.
    EXPECT_EQ(Links().GetNodeLevel(&A), 2);
    EXPECT_EQ(Links().GetNodeLevel(First), 0);
    EXPECT_EQ(Links().GetNodeLevel(nullptr), 0);
}

// A link is the one owner whose ends name signals of two devices: an end takes a signal of
// a device other than the one it names, also one that does not pass every device.
TEST_F(DeviceLinksTest, AnEndTakesASignalOfAnyDevice)
{
    auto link = Candidate(A, B, TDeviceLink::TypeMADI);
    TAudioID* source = link->GetEnd(TDeviceLink::SourceName);
    ASSERT_NE(source, nullptr);
    TAudioID& other = ID(B, true, 1);
    // Built with no flags, unlike the ids of the fixture. The two assertions after it make sure of
    // the hard case: the id is bound to its device, and that device is not the one the end names.
    TAudioID strict(other.GetProject(), other.FindProvider(), 0);
    ASSERT_FALSE(strict.PassesEveryDevice());
    ASSERT_NE(strict.GetDeviceID(), source->GetDeviceID());
    EXPECT_TRUE(source->IsAccepted(&strict));
    EXPECT_TRUE(source->IsAccepted(&other));
    // The candidate was never added, so the reassigned end affects no stored link.
    EXPECT_TRUE(source->Assign(other));
    EXPECT_EQ(source->GetValue(), other.GetValue());
}

TEST_F(DeviceLinksTest, ACloneCarriesTheValues)
{
    auto candidate = Candidate(A, B, TDeviceLink::TypeMADI);
    std::unique_ptr<Bo_ns::IQXMClass> clone = candidate->Clone();
    auto* copy = dynamic_cast<TDeviceLink*>(clone.get());
    ASSERT_NE(copy, nullptr);
    // The clone has the same parent as the candidate, but that does not make it an element of the
    // collection.
    EXPECT_EQ(copy->GetParent(), candidate->GetParent());
    EXPECT_EQ(copy->GetEnd(TDeviceLink::SourceName)->GetValue(), ID(A, true, 0).GetValue());
    EXPECT_EQ(copy->GetEnd(TDeviceLink::TargetName)->GetValue(), ID(B, false, 0).GetValue());
    EXPECT_EQ(copy->GetPropValue<int>(TDeviceLink::LinkTypeName, false), TDeviceLink::TypeMADI);
    // The name is a property of the link but not one of its two ends, so the lookup gives null.
    EXPECT_EQ(copy->GetEnd(u"LinkType"), nullptr);
}

}  // namespace

namespace {

using namespace Qvd_ns;
using Testing::TTestUnit;

// The global data's stored form with links between two MADI units.
class DeviceLinksStoreTest : public Testing::DeviceLinksFixture
{
protected:
    DeviceLinksStoreTest()
    {
        // The units are declared below but initialised before this body runs. The link goes both
        // ways, so the tests start with two elements.
        auto candidate = Candidate(A, B, TDeviceLink::TypeMADI, true);
        EXPECT_TRUE(Links().AddLink(candidate.get()));
    }

    TTestUnit& A =
        AddUnit(*First, 1, Testing::MadiPart, Testing::MadiIO, 4, 4, Testing::Madi64Bits);
    TTestUnit& B =
        AddUnit(*Second, 2, Testing::MadiPart, Testing::MadiIO, 4, 4, Testing::Madi64Bits);
};

TEST_F(DeviceLinksStoreTest, TheLinksAreABlockOfTheGlobalData)
{
    TGlobalData& global = Project->GlobalData();
    // The links have a block of their own, between the global logics and the administration.
    EXPECT_EQ(
        Testing::TopLevelBlockIDs(Write(global, Bo_ns::bffNoHeader)),
        (std::vector<std::uint32_t>{1, TGlobalData::TalkbackSystemID, TGlobalData::GlobalLogicsID,
                                    TGlobalData::DeviceLinksID, TGlobalData::AdministrationID,
                                    TGlobalData::SnapshotTypesID, TGlobalData::DataHWInfoID,
                                    TGlobalData::FontsID, TGlobalData::ColorPalettesID}));
    // A values-only write keeps block 1 alone, so it carries no links. The last test reads such
    // data.
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(global, Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly)),
              (std::vector<std::uint32_t>{1}));
}

TEST_F(DeviceLinksStoreTest, LinksReadBackBoundToTheirChannels)
{
    TGlobalData& global = Project->GlobalData();
    const Testing::TBytes bytes = Write(global, Bo_ns::bffNoHeader);
    // Emptied first, so that the two links counted after reading can only come from the bytes. The
    // units stay, which gives the ends channels to bind to.
    Links().Clear();
    ASSERT_EQ(Read(bytes, global, Bo_ns::bffNoHeader), Bo_ns::frOk);
    ASSERT_EQ(Links().Size(), 2u);
    TDeviceLink* link = LinkAt(0);
    ASSERT_NE(link, nullptr);
    // Reading does not go through the add, and the result is 1 here instead of the 0 of an added
    // candidate.
    EXPECT_EQ(link->GetCheckResult(), 1);
    // The pair was made from one candidate both ways, but each stored element describes a single
    // direction.
    EXPECT_FALSE(link->IsBidirectional());
    EXPECT_EQ(link->GetPropValue<int>(TDeviceLink::LinkTypeName, false), TDeviceLink::TypeMADI);
    // Compares addresses, not id values: the end is bound to the existing channel object itself.
    EXPECT_EQ(link->GetEnd(TDeviceLink::SourceName)->GetProvidingObject(), &Channel(A, true, 0));
    EXPECT_EQ(link->GetEnd(TDeviceLink::TargetName)->GetProvidingObject(), &Channel(B, false, 0));
    EXPECT_EQ(LinkAt(1)->GetEnd(TDeviceLink::SourceName)->GetProvidingObject(),
              &Channel(B, true, 0));
    EXPECT_EQ(Links().GetOtherEndUnit(link, &A), &B);
}

TEST_F(DeviceLinksStoreTest, DataWithoutTheBlockReadsWithoutLinks)
{
    const Testing::TBytes bytes =
        Write(Project->GlobalData(), Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly);
    // A second project, which has had no links added, so an empty collection after reading is due
    // to the data.
    auto copy = NewProject(3);
    ASSERT_EQ(Read(bytes, copy->GlobalData(), Bo_ns::bffNoHeader), Bo_ns::frOk);
    // The missing block is no error, and the collection exists all the same: callers find it
    // empty, not null.
    ASSERT_NE(copy->GlobalData().GetDeviceLinks(), nullptr);
    EXPECT_EQ(copy->GlobalData().GetDeviceLinks()->AsQVObjectVec()->AsVector()->Size(), 0u);
}

}  // namespace

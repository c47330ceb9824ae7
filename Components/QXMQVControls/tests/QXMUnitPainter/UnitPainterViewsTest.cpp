#include "FixturePartUnit.h"
#include "PainterFixture.h"

#include <Components/Controls/Graphics/GpGraphics.h>
#include <Components/QXMQVControls/QXMUnitPainter/KeyDrawer.h>
#include <Components/QXMQVControls/QXMUnitPainter/UnitPainter.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDStartup.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/TestSupport/TestItemIDs.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>
#include <QXMUtil/Sync/AutoLock.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Qvd_ns::TPaintCmd;
using Qvd_ns::TQXMUnitPainter;

// PartOf looks the fixture parts up by these numbers. The 63 of KeysOnlyType is also spelled out
// in an expected log line, so the two have to change together.
constexpr std::uint32_t DeskType = 24;
constexpr std::uint32_t PanelType = 62;
constexpr std::uint32_t KeysOnlyType = 63;
constexpr std::uint32_t LoopType = 64;
constexpr std::uint32_t SensDeskType = 65;

/// A project unit of the panel's part type, numbered 7.
class TPanelUnit : public Testing::TTestIOUnit<>
{
public:
    TPanelUnit()
        : TTestIOUnit(nullptr, 7, false, 0)
    {}
    std::uint32_t GetTypeID() const override { return PanelType; }
};

/// The panel unit knowing its part, as a live project unit does.
class TPanelUnitWithPart : public TPanelUnit
{
public:
    explicit TPanelUnitWithPart(Hwinfo_ns::IHWPartInfo* part)
        : FPart(part)
    {}
    Hwinfo_ns::IHWPartInfo* GetPartInfo() override { return FPart; }

private:
    // Borrowed: nothing here frees the part, so it has to outlive the unit.
    Hwinfo_ns::IHWPartInfo* FPart;
};

/// A project key of the number with a label.
class TLabelledKey : public Qvd_ns::TQVObject, public Qvd_ns::IKey
{
public:
    TLabelledKey(std::uint32_t number, Platform::UString label)
        : TQVObject(nullptr, number, false, 0)
        , FLabel(std::move(label))
    {}
    bool IsFunctionClass(Platform::UStringView /*function*/) const override { return false; }
    // The key number is the object's ID, so a key built with number 3 answers 3 to both questions
    // and the two cannot drift apart.
    std::uint32_t GetNumber() const override { return GetID(); }
    std::uint32_t GetKeyType() const override { return 0; }
    Platform::UString GetKeyLabelText() const override { return FLabel; }
    Platform::UString GetXMLClassName() const override { return {}; }
    Qvd_ns::IKeyCarrier* GetKeyCarrier() override { return nullptr; }
    bool AssignFrom(const Bo_ns::IQXMEditObject& /*source*/) override { return false; }
    bool CanAssignFunction(std::uint16_t /*functionID*/) override { return true; }
    // Gives the same text for "Label" as GetKeyLabelText, so a label read as a property and one
    // read through the key interface agree. Other names go to the base class.
    Platform::UString GetPropertyText(Platform::UStringView name,
                                      const Bo_ns::TQXMPropertyData* value,
                                      Platform::UStringView defaultText) override
    {
        return name == u"Label" ? FLabel : TQVObject::GetPropertyText(name, value, defaultText);
    }

private:
    Platform::UString FLabel;
};

/// The keys a project unit carries, by number.
class TTestKeyCarrier : public Qvd_ns::IKeyCarrier
{
public:
    // Searches by number, not by position: with keys 1 and 3 in the list, asking for 2 yields null
    // and asking for 3 yields the second entry. If a number occurs twice, the first entry wins.
    Qvd_ns::IKey* GetKeyByNumber(std::uint32_t number) override
    {
        for (TLabelledKey* key : Keys) {
            if (key->GetNumber() == number)
                return key;
        }
        return nullptr;
    }
    std::int32_t GetKeyCount() override { return static_cast<std::int32_t>(Keys.size()); }
    std::int32_t GetKeyLogicMode() override { return 0; }
    Platform::UString GetKeyName(Qvd_ns::IKey& /*key*/, std::int32_t /*layer*/) override
    {
        return {};
    }

    // Not owned. The tests put the addresses of local keys here, and the keys must stay alive
    // while the painter rebuilds from them.
    std::vector<TLabelledKey*> Keys;
};

/// A project unit of a fixture part with the keys it is given.
class TProjectUnit : public PainterTesting::TFixturePartUnit<TProjectUnit>
{
public:
    TProjectUnit(std::uint32_t number, Hwinfo_ns::IHWPartInfo* part, std::uint16_t child = 0)
        : TFixturePartUnit(nullptr, number, part, child)
    {}
    // A unit without keys reports no carrier at all instead of an empty one. Filling Keys before
    // the rebuild is therefore enough to turn the unit into a key carrier.
    Qvd_ns::IKeyCarrier* AsKeyCarrier() override { return Keys.Keys.empty() ? nullptr : &Keys; }

    TTestKeyCarrier Keys;
};

/// The codes an outside receiver is told, with whether a view came along.
class TRecordingReceiver : public Qvd_ns::IUPCmdListListener
{
public:
    // Codes and Views grow together, one entry per call, so the same index in both describes the
    // same call. Units grows only on uplCmdAdded; a call without a command is entered as unit 0,
    // which would stand out in a comparison with the expected numbers.
    void
    CmdListNotify(std::int32_t code, const TPaintCmd* cmd, Hwinfo_ns::IHWPartView* view) override
    {
        Codes.push_back(code);
        if (code == Qvd_ns::uplCmdAdding)
            ++Adding;
        if (code == Qvd_ns::uplCmdAdded)
            Units.push_back(cmd ? cmd->ElemID.Unit : 0);
        Views.push_back(view != nullptr);
    }
    std::vector<std::int32_t> Codes;
    int Adding = 0;
    std::vector<std::uint16_t> Units;
    std::vector<bool> Views;
};

// Counts the repaints and still runs the real one, so the painter behaves as usual. A test that
// wants the repaints of a single call sets Repaints back to 0 first.
class TCountingPainter : public TQXMUnitPainter
{
public:
    void DoRepaint() override
    {
        ++Repaints;
        TQXMUnitPainter::DoRepaint();
    }
    int Repaints = 0;
};

/// Records the calls of the painter's lists in order, and whether the painter's lock was free
/// when the calls outside the rebuild came.
class TRecordingClient : public Qvd_ns::IQXMUnitPainterCmdsClient
{
public:
    // Keeps a reference to the painter, whose lock it probes, so the painter must outlive the
    // client.
    explicit TRecordingClient(TQXMUnitPainter& painter)
        : FPainter(painter)
    {}

    void OnCmdsClientAttach() override {}
    void OnCmdsClientDetach() override {}
    void BeginDataNodes() override { Record("Begin"); }
    // Written to Calls directly, as is "Create": these calls belong to the rebuild itself, so the
    // lock is not probed here.
    void ClearDataNodes() override { Calls.push_back("Clear"); }
    void EndDataNodes() override { Record("End"); }
    std::int32_t CreateLinkedDataNode(TPaintCmd& cmd) override;
    void FreeLinkedDataNode(TPaintCmd&, std::int32_t) override {}

    std::vector<std::string> Calls;
    int Created = 0;
    bool LockFreeOutside = true;

private:
    void Record(const char* call)
    {
        Calls.push_back(call);
        // Another thread gets the lock only when this one does not hold it.
        bool taken = false;
        std::thread other([this, &taken] {
            Qxmutil_ns::TBAutoLock lock(&FPainter.GetPainterLock(), true);
            taken = true;
        });
        // The join has to come before taken is read: it makes the other thread's write visible
        // here, which is why a plain bool is enough.
        other.join();
        LockFreeOutside = LockFreeOutside && taken;
    }

    TQXMUnitPainter& FPainter;
};

// Gives a test a painter already connected to the fixture database, and helpers that show a bare
// part and read the stored commands back.
class UnitPainterViewsTest : public PainterTesting::PainterFixture
{
protected:
    // The data set is selected before the painter gets the database, because SetDataBase already
    // reads values from it, such as the connector circle width. Without a data set the selection
    // is skipped and the database is still handed over.
    UnitPainterViewsTest()
    {
        Painter.reset(Basecontrol::TQXMBaseControl::Create<TCountingPainter>());
        if (DataSet)
            (void)Database->SelectDataSet(DataSet->GetID());
        Painter->SetDataBase(Database.get());
    }

    // Shows a part with no project unit, at position (0, 0) and zoom 1. The result is that of
    // SetPartView; false does not mean empty lists, since a part lacking the requested view still
    // gets its keys stored.
    bool Show(std::uint32_t type, std::uint32_t viewType = 1)
    {
        return Painter->SetPartView(nullptr, PartOf(type), false, {0, 0}, 1.0f, viewType);
    }

    // The pointers lead into the painter's own storage. A further SetPartView rebuilds the lists,
    // so they must be fetched again after it.
    std::vector<const TPaintCmd*> Stored() const
    {
        std::vector<const TPaintCmd*> cmds;
        for (const TPaintCmd& cmd : Painter->GetMainStorage().GetPaintCmds())
            cmds.push_back(&cmd);
        return cmds;
    }

    // A type with no command has no entry in the map. Absence is therefore checked with count,
    // while at throws for a missing type and fails the test.
    std::map<std::uint32_t, int> CountByType() const
    {
        std::map<std::uint32_t, int> counts;
        for (const TPaintCmd* cmd : Stored())
            ++counts[cmd->Type];
        return counts;
    }

    // Keeps the stored order and does not sort, so comparing with a list of numbers checks the
    // order of the commands as well.
    std::vector<std::int16_t> ItemsOfType(std::uint32_t type) const
    {
        std::vector<std::int16_t> items;
        for (const TPaintCmd* cmd : Stored()) {
            if (cmd->Type == type)
                items.push_back(cmd->ElemID.Item);
        }
        return items;
    }

    std::unique_ptr<TCountingPainter> Painter;
};

// Makes no data node; it counts the call and returns the same -1 for whichever command it is
// given.
std::int32_t TRecordingClient::CreateLinkedDataNode(TPaintCmd&)
{
    Calls.push_back("Create");
    ++Created;
    return -1;
}

// The fixture constructor has already called SetDataBase, so the values checked here must have
// been read during that call.
TEST_F(UnitPainterViewsTest, SetDataBaseReadsTheConnectorParameters)
{
    EXPECT_EQ(Painter->GetDataBase(), Database.get());
    EXPECT_EQ(Painter->GetConCircleWidth(), 12u);
    EXPECT_EQ(Painter->GetConSensOffset(), 4u);
    EXPECT_EQ(Painter->GetEmbedViewContext().HWInfoDB, Database.get());
}

TEST_F(UnitPainterViewsTest, TheDeskShowsBothPanelsWithTheirKeysDisplaysAndEncoders)
{
    ASSERT_NE(PartOf(DeskType), nullptr);
    EXPECT_TRUE(Show(DeskType));
    EXPECT_EQ(Painter->GetViewSourceKind(), Qvd_ns::upvPart);
    EXPECT_EQ(Painter->GetShownViewType(), 1u);
    EXPECT_EQ(Painter->GetDrawingBounds(), (Controls::TRect{0, 0, 1400, 400}));
    // The desk's frame and its own item 3, each panel's frame and divider, eight keys, one
    // display and one encoder (the second is drawn by the view) per panel.
    const std::map<std::uint32_t, int> expected{{2, 3},  {3, 2},  {11, 16},
                                                {12, 2}, {15, 2}, {24, 1}};
    EXPECT_EQ(CountByType(), expected);
    const std::vector<std::int16_t> keys{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    EXPECT_EQ(ItemsOfType(11), keys);
    EXPECT_EQ(ItemsOfType(12), (std::vector<std::int16_t>{1, 2}));
    // The second panel's items continue after the first one's. Each panel has two encoders, so the
    // second panel's first encoder is item 2 + 1 = 3; items 2 and 4 are the ones without a
    // command.
    EXPECT_EQ(ItemsOfType(15), (std::vector<std::int16_t>{1, 3}));
    // The panels' own commands stand for the item that embeds them.
    EXPECT_EQ(ItemsOfType(3), (std::vector<std::int16_t>{1, 2}));
    // The group is found by the start identity packed into one word. A bare part has unit number
    // 0, so the word is 0; for unit 7 it is 7 shifted left by 16.
    const Qvd_ns::TPaintCmdsGroup* group = Painter->GetMainStorage().FindStartIdentGroup(0);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Bounds, (Controls::TRect{0, 0, 1400, 400}));
}

TEST_F(UnitPainterViewsTest, EmbeddedPanelsArePlacedAtTheirCommandsAndKnowTheirParent)
{
    ASSERT_TRUE(Show(DeskType));
    std::vector<const TPaintCmd*> keys;
    for (const TPaintCmd* cmd : Stored()) {
        if (cmd->Type == 11)
            keys.push_back(cmd);
    }
    // An assertion rather than an expectation, because index 8 is read below and would be out of
    // range in a shorter list.
    ASSERT_EQ(keys.size(), 16u);
    // The panel's first key sits at (60, 60) in the panel; the panels at (50, 50) and (500, 50).
    EXPECT_FLOAT_EQ(keys[0]->X1, 110.0f);
    EXPECT_FLOAT_EQ(keys[0]->Y1, 110.0f);
    // Index 8 is the first key of the second panel: 500 for the panel plus 60 within it gives 560.
    EXPECT_FLOAT_EQ(keys[8]->X1, 560.0f);
    EXPECT_EQ(keys[0]->ParentIdent.Item, 1);
    EXPECT_EQ(keys[8]->ParentIdent.Item, 2);
    EXPECT_EQ(keys[0]->ViewType, 1u);
}

// The desk's items 1 and 2 are replaced by the contents of the panels they embed, so item 3 is the
// one command of type 24 that is left.
TEST_F(UnitPainterViewsTest, AnItemTheViewOwnsIsStoredPlainly)
{
    ASSERT_TRUE(Show(DeskType));
    const std::vector<std::int16_t> views = ItemsOfType(24);
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0], 3);
}

TEST_F(UnitPainterViewsTest, ACommandWhoseConditionIsZeroIsDropped)
{
    ASSERT_TRUE(Show(PanelType));
    EXPECT_EQ(CountByType().count(14), 0u);
    // The frame is still there, so the missing type 14 is a dropped command and not the effect of
    // an empty list.
    EXPECT_EQ(CountByType().at(2), 1);
}

// The view supplies the frame, the divider and the bounds, and the part supplies the keys.
// Changing the view type therefore loses the divider but keeps the same eight keys.
TEST_F(UnitPainterViewsTest, TheSecondViewTypeHasItsOwnCommandsAndBounds)
{
    EXPECT_TRUE(Show(PanelType, 2));
    EXPECT_EQ(Painter->GetDrawingBounds(), (Controls::TRect{0, 0, 200, 150}));
    EXPECT_EQ(CountByType().at(2), 1);
    EXPECT_EQ(CountByType().count(3), 0u);
    EXPECT_EQ(CountByType().at(11), 8);
}

// SetPartView reports failure here and yet stores the two keys. The bounds stay empty, so a caller
// cannot rely on them when the result is false.
TEST_F(UnitPainterViewsTest, APartWithoutTheViewShowsItsKeysOnly)
{
    // Has to exist before Show, since it can hold only messages written while it captures.
    TCapturedFormatter log{u"-debug:0x405"};
    EXPECT_FALSE(Show(KeysOnlyType));
    EXPECT_EQ(log.LinesWith(u"EmbedView - got NO view(1) for this part-type(63) name(TestKeysOnly)")
                  .size(),
              1u);
    EXPECT_EQ(ItemsOfType(11), (std::vector<std::int16_t>{1, 2}));
    EXPECT_EQ(Stored().size(), 2u);
    EXPECT_EQ(Painter->GetDrawingBounds(), Controls::TRect{});
}

// The panel has two encoders, and the view draws the second itself. A command for it as well would
// draw that encoder twice.
TEST_F(UnitPainterViewsTest, AnEncoderOfStyleHundredGetsNoCommand)
{
    ASSERT_TRUE(Show(PanelType));
    EXPECT_EQ(ItemsOfType(15), (std::vector<std::int16_t>{1}));
}

TEST_F(UnitPainterViewsTest, NeitherUnitNorPartLeavesTheStorageEmptyAndRepaintsOnce)
{
    // Fills the lists first, so that the empty storage checked below proves they were cleared.
    ASSERT_TRUE(Show(DeskType));
    // Drops the repaints of the first Show, so the count below belongs to the second call alone.
    Painter->Repaints = 0;
    EXPECT_FALSE(Painter->SetPartView(nullptr, nullptr, false, {0, 0}, 1.0f, 1));
    EXPECT_TRUE(Stored().empty());
    EXPECT_EQ(Painter->GetViewSourceKind(), Qvd_ns::upvNothing);
    EXPECT_EQ(Painter->Repaints, 1);
}

// The two view commands take orders 1 and 2, and the first key gets 1003: the counter goes on at
// 3, with 1000 added. The offset puts the elements behind the view's commands in draw order, and
// so on top of them.
TEST_F(UnitPainterViewsTest, ViewCommandsAreNumberedInOrderAndElementsAfterThem)
{
    ASSERT_TRUE(Show(PanelType));
    std::vector<std::int32_t> orders;
    for (const TPaintCmd* cmd : Stored())
        orders.push_back(cmd->DrawOrder);
    // Frame, divider; eight keys, the display and the encoder from the running counter on.
    const std::vector<std::int32_t> expected{1,    2,    1003, 1004, 1005, 1006,
                                             1007, 1008, 1009, 1010, 1011, 1012};
    EXPECT_EQ(orders, expected);
}

TEST_F(UnitPainterViewsTest, ZoomAndPositionAreStoredAsGiven)
{
    // Centring would move the view the rebuild was given.
    Painter->SetCenterViewOn(false);
    EXPECT_TRUE(Painter->SetPartView(nullptr, PartOf(PanelType), false, {5, 7}, 4.5f, 1));
    EXPECT_FLOAT_EQ(Painter->GetZoom(), 4.5f);
    EXPECT_EQ(Painter->GetViewPos(), (Controls::TPoint{5, 7}));
    // A bare part moves command by command. The tests with a project unit expect ucmBaseGrpCmdMove
    // instead, so the mode depends on what was passed as source.
    EXPECT_EQ(Painter->GetDefaultCmdsMoveMode(), Qvd_ns::ucmSingleCmdMove);
    EXPECT_NE(Painter->GetMainListContext().ContextFlags & Qvd_ns::pcxListsChanged, 0u);
}

TEST_F(UnitPainterViewsTest, AUnitThatIsNoLiveObjectIsNeverRead)
{
    // Zeroed memory stands where an object would be. Its virtual table pointer would normally be
    // null, so a virtual call through it would most likely crash the test instead of passing
    // unnoticed.
    alignas(16) unsigned char garbage[64] = {};
    auto* unit = reinterpret_cast<Bo_ns::IBlockObject*>(garbage);
    EXPECT_TRUE(Painter->SetPartView(unit, PartOf(PanelType), false, {0, 0}, 1.0f, 1));
    // The pointer is not null, so the source counts as a unit, although the commands come from the
    // part passed along with it.
    EXPECT_EQ(Painter->GetViewSourceKind(), Qvd_ns::upvUnit);
    EXPECT_EQ(Painter->GetDefaultCmdsMoveMode(), Qvd_ns::ucmBaseGrpCmdMove);
    EXPECT_EQ(CountByType().at(11), 8);
}

// No part is passed, so the painter has to find it from the unit. The unit's number then replaces
// the 0 of a bare part in the identities of the stored commands.
TEST_F(UnitPainterViewsTest, AProjectUnitShowsItsPartUnderItsNumber)
{
    TPanelUnit unit;
    ASSERT_EQ(unit.GetID(), 7u);
    EXPECT_TRUE(Painter->SetPartView(&unit, nullptr, false, {0, 0}, 1.0f, 1));
    EXPECT_EQ(Painter->GetViewSourceKind(), Qvd_ns::upvUnit);
    EXPECT_EQ(Painter->GetDefaultCmdsMoveMode(), Qvd_ns::ucmBaseGrpCmdMove);
    EXPECT_EQ(Painter->GetCmdsMoveMode(), Qvd_ns::ucmBaseGrpCmdMove);
    EXPECT_EQ(Painter->GetMainListContext().Part, PartOf(PanelType));
    const std::vector<const TPaintCmd*> cmds = Stored();
    // One frame, one divider, eight keys, one display and one encoder make 12.
    ASSERT_EQ(cmds.size(), 12u);
    for (const TPaintCmd* cmd : cmds) {
        SCOPED_TRACE(cmd->Type);
        EXPECT_EQ(cmd->StartIdent.Unit, 7);
        EXPECT_EQ(cmd->ElemID.Unit, 7);
    }
    EXPECT_NE(Painter->GetMainStorage().FindStartIdentGroup(7u << 16), nullptr);
}

TEST_F(UnitPainterViewsTest, TheClientSeesTheRebuildInOrderAndOutsideTheLock)
{
    TRecordingClient client(*Painter);
    Painter->SetCommandsClient(&client);
    ASSERT_TRUE(Show(PanelType));
    // Guards front, index 1 and back below, which need entries to read.
    ASSERT_GE(client.Calls.size(), 3u);
    EXPECT_EQ(client.Calls.front(), "Begin");
    EXPECT_EQ(client.Calls[1], "Clear");
    EXPECT_EQ(client.Calls.back(), "End");
    EXPECT_EQ(client.Created, static_cast<int>(Stored().size()));
    // One Create per stored command plus Begin, Clear and End: the panel's 12 commands give 15
    // calls.
    EXPECT_EQ(client.Calls.size(), Stored().size() + 3);
    EXPECT_TRUE(client.LockFreeOutside);
    // The client is a local object and the painter lives longer, so the painter is made its own
    // client before the local one goes away.
    Painter->SetCommandsClient(Painter.get());
}

TEST_F(UnitPainterViewsTest, NodesTheHostSelectedAreSelectedAgainAfterARebuild)
{
    ASSERT_TRUE(Show(DeskType));
    TPaintCmd key;
    key.ElemID = Qvd_ns::TUnitItemIdent(0, 0, 9);
    key.IAType = Qvd_ns::ipaKey;
    // Key 9 belongs to the second panel, which the desk embeds as item 2. The parent is filled in
    // to match the command that the rebuild will store for this key.
    key.ParentIdent = Qvd_ns::TUnitItemIdent(0, 0, 2);
    TPaintCmd other;
    other.ElemID = Qvd_ns::TUnitItemIdent(0, 0, 3);
    other.IAType = Qvd_ns::ipaKey;
    other.ParentIdent = Qvd_ns::TUnitItemIdent(0, 0, 1);
    Painter->GetDataNodes().emplace_back(0, Qvd_ns::upnHostSelected, key);
    Painter->GetDataNodes().emplace_back(1, 0, other);
    ASSERT_TRUE(Show(DeskType));
    ASSERT_EQ(Painter->GetSelectedCmds().size(), 1u);
    const TPaintCmd* selected = *Painter->GetSelectedCmds().begin();
    EXPECT_EQ(selected->ElemID.Item, 9);
    EXPECT_EQ(selected->Type, 11u);
    // Two nodes went in and one is left, so a rebuild does not simply carry the old nodes over.
    EXPECT_EQ(Painter->GetDataNodes().size(), 1u);
    // Selecting the command again must not leave the painter in multi-select mode.
    EXPECT_EQ(Painter->GetActivePainterModes() & Qvd_ns::upeMultiSelect, 0u);
}

// The part's view embeds the part itself, so expansion would never end without the limit. The
// levels above the limit are replaced by their contents, which leaves a single command of type 24.
TEST_F(UnitPainterViewsTest, APartEmbeddingItselfStopsAtTheDepthBound)
{
    TCapturedFormatter log{u"-debug:0x405"};
    ASSERT_NE(PartOf(LoopType), nullptr);
    EXPECT_TRUE(Show(LoopType));
    EXPECT_EQ(log.LinesWith(u"nested deeper than 16").size(), 1u);
    // The innermost embedding command is kept as a plain command.
    EXPECT_EQ(CountByType().at(24), 1);
    // The captured lines add up: one per rebuild gives 2. A depth count left over from the first
    // rebuild would show in this second one.
    EXPECT_TRUE(Show(LoopType));
    EXPECT_EQ(log.LinesWith(u"nested deeper than 16").size(), 2u);
}

// Unlike a command of type 24, one of type 1 survives its own expansion. It is stored after the
// two keys of the embedded view, which is why it is the last of the three commands.
TEST_F(UnitPainterViewsTest, ASensitiveAreaIsKeptBesideTheViewItEmbeds)
{
    ASSERT_TRUE(Show(SensDeskType));
    EXPECT_EQ(CountByType(), (std::map<std::uint32_t, int>{{1, 1}, {11, 2}}));
    const std::vector<const TPaintCmd*> cmds = Stored();
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds.back()->Type, 1u);
    EXPECT_EQ(cmds.back()->DrawOrder, 3);
}

QColor ArgbColor(std::uint32_t argb)
{
    // fromRgba keeps the alpha byte, whereas the QColor constructor taking a QRgb ignores it and
    // gives an opaque colour.
    return QColor::fromRgba(argb);
}

/// The stored commands as outlines in draw order: frames and lines in their colours, keys as
/// the key-cap drawer draws them, displays and encoders as marked boxes. The paint pipeline
/// draws far more; this shows where the lists put everything.
QImage
DrawLists(const Qvd_ns::TPaintCmdStorage& storage, const Controls::TRect& bounds, float scale)
{
    std::vector<const TPaintCmd*> cmds;
    for (const TPaintCmd& cmd : storage.GetPaintCmds())
        cmds.push_back(&cmd);
    // Sorts pointers, so the storage itself is left alone. The stable sort keeps commands of equal
    // draw order in their stored order, which the golden image depends on.
    std::stable_sort(cmds.begin(), cmds.end(), TPaintCmd::DrawOrderLess);
    // The extra pixel makes room for outlines on the right and bottom edges. Bounds of 1400 by 400
    // at scale 0.4 give an image of 561 by 161.
    QImage image(static_cast<int>(bounds.Width() * scale) + 1,
                 static_cast<int>(bounds.Height() * scale) + 1,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (const TPaintCmd* cmd : cmds) {
        // A key without draw info does not enter this branch and ends up in the default case as a
        // dashed box. The branch leaves with continue before painter.save, so save and restore
        // stay paired.
        if (cmd->Type == Qvd_ns::upcKey && cmd->GetKeyDrawInfo()) {
            Controls::GpGraphics graphics(painter);
            graphics.ScaleTransform(scale, scale);
            Qvd_ns::TKeyDrawOptions options;
            // The inverse of the scale set on graphics: at 0.4 it is 2.5, and the two multiply to
            // 1.
            options.TextScale = 1 / scale;
            options.Flags = Qvd_ns::kdoDrawKey | Qvd_ns::kdoBevel;
            Qvd_ns::DrawKey(cmd->X1, cmd->Y1, graphics, *cmd->GetKeyDrawInfo(), options);
            continue;
        }
        painter.save();
        painter.scale(scale, scale);
        // QRectF takes a width and a height, so X2 and Y2 are sizes here. For the lines of type 3
        // below the same fields hold the end point.
        const QRectF box(cmd->X1, cmd->Y1, cmd->X2, cmd->Y2);
        switch (cmd->Type) {
        case 2:
            if (cmd->BColor != 0)
                painter.fillRect(box, ArgbColor(cmd->BColor));
            // A pen of width 0 is cosmetic in Qt and stays one pixel wide at any scale. A colour
            // of 0 is replaced by opaque black, since it would be fully transparent and the frame
            // would vanish.
            painter.setPen(QPen(ArgbColor(cmd->PColor != 0 ? cmd->PColor : 0xFF000000), 0));
            painter.drawRect(box);
            break;
        case 3:
            // Dividing by the scale cancels the painter's scaling: at 0.4 the pen is 5 units wide,
            // which comes out as 2 pixels.
            painter.setPen(QPen(ArgbColor(cmd->PColor != 0 ? cmd->PColor : 0xFF000000), 2 / scale));
            painter.drawLine(QPointF(cmd->X1, cmd->Y1), QPointF(cmd->X2, cmd->Y2));
            break;
        case Qvd_ns::upcDisplay:
            painter.fillRect(QRectF(cmd->X1, cmd->Y1, 160, 40), QColor(30, 90, 160));
            break;
        case Qvd_ns::upcEncoder:
            painter.setBrush(QColor(200, 120, 20));
            // Here X1 and Y1 are the centre of the circle, while for the display above they are
            // the top left corner of the box.
            painter.drawEllipse(QPointF(cmd->X1, cmd->Y1), 30, 30);
            break;
        default:
            // Types with no case of their own are still outlined, so a command such as the desk's
            // type 24 item shows up in the picture.
            painter.setPen(QPen(QColor(200, 0, 0), 2 / scale, Qt::DashLine));
            painter.drawRect(box);
            break;
        }
        painter.restore();
    }
    // Painting must end before the image is returned, because a QPainter may not stay active on a
    // device that is being moved or destroyed.
    painter.end();
    return image;
}

// The golden image depends on the drawing in DrawLists as much as on the painter's lists, so
// changing a colour or a box size there changes this picture too.
TEST_F(UnitPainterViewsTest, TheDeskAsItsListsPlaceIt)
{
    ASSERT_TRUE(Show(DeskType));
    const QImage image = DrawLists(Painter->GetMainStorage(), Painter->GetDrawingBounds(), 0.4f);
    Testing::ExpectMatchesGolden(image, "painter_desk_lists");
}

// The interaction kind decides where a command goes: ipaEmptyArea puts it among the tool commands,
// ipaKey into the paint list. The two calls therefore leave one command in each.
TEST_F(UnitPainterViewsTest, RectCommandsGoToTheToolsOrTheLists)
{
    Qvd_ns::TPaintCmdStorage storage;
    const Qvd_ns::TUnitItemIdent elem(0, 1, 2);
    TPaintCmd* tool = Painter->AddRectCmd(storage, Controls::TRect{10, 20, 110, 70}, 0xFF00FF00,
                                          {5, 5}, 30, 2, 7, elem, Qvd_ns::ipaEmptyArea, 0xFF0000FF);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(storage.GetToolCmds().size(), 1u);
    // The rectangle is given by its edges and stored with its size: 110 - 10 = 100 wide and 70 -
    // 20 = 50 high.
    EXPECT_FLOAT_EQ(tool->X2, 100.0f);
    EXPECT_FLOAT_EQ(tool->Y2, 50.0f);
    EXPECT_EQ(tool->DrawOrder, 7);
    EXPECT_EQ(tool->PColor, 0xFF0000FFu);
    (void)Painter->AddRectCmd(storage, Controls::TRect{0, 0, 1, 1}, 0, {}, 0, 1, 1, elem,
                              Qvd_ns::ipaKey, 0);
    EXPECT_EQ(storage.GetPaintCmds().size(), 1u);
    EXPECT_NE(storage.FindListGroup(elem.Word()), nullptr);
}

// EnumUnitPaintCmds is static and is given no database, so this test uses the unit that brings its
// own part.
TEST_F(UnitPainterViewsTest, AUnitsCommandsAreToldToAnOutsideReceiverBetweenBeginAndEnd)
{
    TPanelUnitWithPart unit(PartOf(PanelType));
    TRecordingReceiver receiver;
    TQXMUnitPainter::EnumUnitPaintCmds(&unit, 1, &receiver);
    ASSERT_GE(receiver.Codes.size(), 2u);
    EXPECT_EQ(receiver.Codes.front(), Qvd_ns::uplBegin);
    EXPECT_FALSE(receiver.Views.front());
    EXPECT_EQ(receiver.Codes.back(), Qvd_ns::uplEnd);
    EXPECT_FALSE(receiver.Views.back());
    // The panel's twelve commands, each under the unit's number, the frame and the divider
    // also before they are stored; the painter's own lists stay as they were.
    EXPECT_EQ(receiver.Units, std::vector<std::uint16_t>(12, 7));
    EXPECT_EQ(receiver.Adding, 2);
    EXPECT_TRUE(Painter->GetMainStorage().GetPaintCmds().empty());

    // Even without a unit the receiver gets the opening and the closing code, so it can rely on
    // the pair to set up and finish its work.
    TRecordingReceiver none;
    TQXMUnitPainter::EnumUnitPaintCmds(nullptr, 1, &none);
    EXPECT_EQ(none.Codes, (std::vector<std::int32_t>{Qvd_ns::uplBegin, Qvd_ns::uplEnd}));
}

}  // namespace

namespace {

/// The fixture desk as project unit 5 carrying two panel units (21 and 22) under the child
/// numbers of the desk's first two sub-parts.
class UnitPainterProjectViewsTest : public UnitPainterViewsTest
{
protected:
    UnitPainterProjectViewsTest()
        : Desk(5, PartOf(DeskType))
        , Panel1(21, PartOf(PanelType), 1)
        , Panel2(22, PartOf(PanelType), 2)
    {
        // Filled in the body because Desk is declared before the panels. The order in this list
        // does not matter for finding a panel; its child number does.
        Desk.Carried = {&Panel1, &Panel2};
    }

    // Passes no part, so what is shown has to come from the desk unit and the units it carries.
    bool ShowDesk() { return Painter->SetPartView(&Desk, nullptr, false, {0, 0}, 1.0f, 1); }

    TProjectUnit Desk;
    TProjectUnit Panel1;
    TProjectUnit Panel2;
};

TEST_F(UnitPainterProjectViewsTest, TheDeskUnitExpandsItsPanelsThroughItsSubUnits)
{
    ASSERT_TRUE(ShowDesk());
    // The same lists as of the bare desk, all under the desk unit's number.
    const std::map<std::uint32_t, int> expected{{2, 3},  {3, 2},  {11, 16},
                                                {12, 2}, {15, 2}, {24, 1}};
    EXPECT_EQ(CountByType(), expected);
    const std::vector<std::int16_t> keys{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    EXPECT_EQ(ItemsOfType(11), keys);
    for (const TPaintCmd* cmd : Stored()) {
        SCOPED_TRACE(cmd->Type);
        EXPECT_EQ(cmd->StartIdent.Unit, 5);
        EXPECT_EQ(cmd->ElemID.Unit, 5);
    }
}

TEST_F(UnitPainterProjectViewsTest, APanelTheUnitDoesNotCarryStaysUnexpanded)
{
    Desk.Carried = {&Panel2};
    ASSERT_TRUE(ShowDesk());
    // The second panel's keys keep the numbers 9 to 16 although the first panel contributes none.
    // Item numbers follow from the desk part, not from what was actually expanded.
    EXPECT_EQ(ItemsOfType(11), (std::vector<std::int16_t>{9, 10, 11, 12, 13, 14, 15, 16}));
    // The first panel's embedding command is drawn as itself.
    EXPECT_EQ(ItemsOfType(24), (std::vector<std::int16_t>{1, 3}));
}

TEST_F(UnitPainterProjectViewsTest, TheIdentityFilterDropsEmbeddedItemsOfOtherTypes)
{
    // The number is the count of keys expected. The panels' own type name keeps both panels, 2
    // times 8 keys; an unknown name drops them altogether and does not leave their embedding
    // commands behind.
    const std::vector<std::pair<const char16_t*, int>> cases{
        {u"", 16}, {u"PAINTERPANEL", 16}, {u"NOSUCHTYPE", 0}};
    for (const auto& [filter, keys] : cases) {
        SCOPED_TRACE(testing::PrintToString(std::u16string(filter)));
        Painter->SetIFTypeFilter(filter);
        ASSERT_TRUE(ShowDesk());
        const std::map<std::uint32_t, int> counts = CountByType();
        EXPECT_EQ(counts.contains(11) ? counts.at(11) : 0, keys);
        // The desk's own item 3 carries the embed bit too: the filter takes it as well.
        EXPECT_EQ(counts.contains(24), keys != 0);
    }
}

// The filter that leaves a project unit with no keys has no effect on a bare part, where all 16
// keys remain.
TEST_F(UnitPainterProjectViewsTest, ABareDeskIgnoresTheIdentityFilter)
{
    Painter->SetIFTypeFilter(u"NOSUCHTYPE");
    ASSERT_TRUE(Show(DeskType));
    EXPECT_EQ(CountByType().at(11), 16);
}

TEST_F(UnitPainterProjectViewsTest, AnExpandedSensCommandNamesTheSubUnitItEmbeds)
{
    TProjectUnit sens(6, PartOf(SensDeskType));
    TProjectUnit keys(31, PartOf(KeysOnlyType), 1);
    TProjectUnit other(30, PartOf(KeysOnlyType), 9);
    // The unit with child number 9 comes first on purpose: taking the first carried unit would
    // pick 30. The match has to go by child number 1 and find unit 31.
    sens.Carried = {&other, &keys};
    ASSERT_TRUE(Painter->SetPartView(&sens, nullptr, false, {0, 0}, 1.0f, 1));
    const TPaintCmd* sensCmd = nullptr;
    for (const TPaintCmd* cmd : Stored()) {
        if (cmd->Type == 1)
            sensCmd = cmd;
    }
    ASSERT_NE(sensCmd, nullptr);
    EXPECT_EQ(sensCmd->EmbedChild, (Qvd_ns::TUnitItemIdent(0, 31, 1)));
    EXPECT_GT(CountByType().at(11), 0);
}

TEST_F(UnitPainterProjectViewsTest, AProjectUnitsKeysTakeTheBackpressPictureAndTheirLabels)
{
    TLabelledKey first(1, u"Rec");
    TLabelledKey third(3, u"On\\Air");
    // Key 2 is left out on purpose, to show that a gap in the carrier yields a key without a
    // label.
    Panel2.Keys.Keys = {&first, &third};
    ASSERT_TRUE(ShowDesk());
    std::vector<const TPaintCmd*> keys;
    for (const TPaintCmd* cmd : Stored()) {
        if (cmd->Type == 11)
            keys.push_back(cmd);
    }
    ASSERT_EQ(keys.size(), 16u);
    for (const TPaintCmd* key : keys) {
        const Qvd_ns::TKeyDrawInfo* info = key->GetKeyDrawInfo();
        ASSERT_NE(info, nullptr);
        // The picture does not depend on a matching project key: the first panel has no key
        // carrier, and its keys are checked here as well.
        EXPECT_EQ(info->Image.Source.Kind, Qvd_ns::TKeyBitmapSource::KindNamed);
        EXPECT_EQ(info->Image.Source.Name, u"./xml/wmf/backpress_a.emf");
        EXPECT_NE(info->Image.Source.Provider, nullptr);
    }
    // The second panel's keys are 9 to 16: its key 1 is item 9, its key 3 item 11.
    const auto lines = [&keys](std::size_t index) {
        std::vector<std::u16string> texts;
        const Qvd_ns::TKeyText& label = keys[index]->GetKeyDrawInfo()->Label;
        for (std::uint32_t line = 0; line < label.GetLineCount(); ++line)
            texts.emplace_back(label.GetLine(line));
        return texts;
    };
    // The index is the item number less one, so index 8 is item 9, the second panel's key 1.
    EXPECT_EQ(lines(8), (std::vector<std::u16string>{u"Rec"}));
    // The literal contains a single backslash, which splits the label into two lines.
    EXPECT_EQ(lines(10), (std::vector<std::u16string>{u"On", u"Air"}));
    EXPECT_TRUE(lines(9).empty());
    EXPECT_TRUE(lines(0).empty());
    // The data set stores no such picture: the key stays without image.
    Qvd_ns::IKeyBitmapProvider* images = keys[0]->GetKeyDrawInfo()->Image.Source.Provider;
    EXPECT_EQ(images->AcquireImage(u"./xml/wmf/backpress_a.emf"), nullptr);
}

/// A font type of the project: its points and style bits.
class TFontType : public Qvd_ns::TQVObject
{
public:
    TFontType()
        : TQVObject(nullptr, 1, false, 0)
    {}
    bool HasProperty(Platform::UStringView name, bool searchParents) override
    {
        // Tests the pointer and not the number behind it, so a property whose value is 0 still
        // counts as present.
        return Value(name) || TQVObject::HasProperty(name, searchParents);
    }
    bool GetPropertyValue(Platform::UStringView name, Bo_ns::TQXMPropertyData& value) override
    {
        if (const std::int32_t* given = Value(name)) {
            value = Bo_ns::TQXMPropertyData(*given);
            return true;
        }
        return TQVObject::GetPropertyValue(name, value);
    }

    std::int32_t Points = 14;
    std::int32_t Bold = 1;
    std::int32_t Italic = 1;

private:
    // The one table of names behind both HasProperty and GetPropertyValue, so the two cannot
    // disagree. It returns null for a name it does not know, and the callers then ask the base
    // class.
    std::int32_t* Value(Platform::UStringView name)
    {
        return name == u"Points"       ? &Points
               : name == u"FontBold"   ? &Bold
               : name == u"FontItalic" ? &Italic
                                       : nullptr;
    }
};

/// A key whose "FontOptions" refers to a font type.
class TFontKey : public TLabelledKey
{
public:
    TFontKey(std::uint32_t number, Bo_ns::IQXMClass& font)
        : TLabelledKey(number, u"Font")
        , FFont(font)
    {}
    bool HasProperty(Platform::UStringView name, bool searchParents) override
    {
        return name == u"FontOptions" || TLabelledKey::HasProperty(name, searchParents);
    }
    bool GetPropertyValue(Platform::UStringView name, Bo_ns::TQXMPropertyData& value) override
    {
        if (name == u"FontOptions") {
            // Hands out the referring object, not the font's values. The painter has to follow the
            // reference to the font type to get at the size and style.
            value = Bo_ns::TQXMPropertyData(&FFont);
            return true;
        }
        return TLabelledKey::GetPropertyValue(name, value);
    }

private:
    // Held by reference, so the object that refers to the font must outlive the key.
    Bo_ns::IQXMClass& FFont;
};

TEST_F(UnitPainterProjectViewsTest, AProjectKeysFontTypeGivesItsKeySizeAndStyle)
{
    // Declared before the provider and the reference, which are both built on it, so it is
    // destroyed after them.
    Bo_ns::TItemRegister itemRegister;
    const Bo_ns::TObjectIDSchema schema{
        u"Font", 0x36, 1, 250, 0, u"(None)", 0xFF, Bo_ns::oikNone, Bo_ns::ByteConverter()};
    const Bo_ns::TQXMItemIDDef definition{&schema, Bo_ns::NoFilter(), 0};
    TFontType font;
    Testing::TTestProvider provider(itemRegister, schema, 3, u"Big");
    provider.SetOwner(&font);
    // ID 3 is the one the provider above was given, and the provider's owner is the font. That
    // chain is how the key arrives at 14 points, bold and italic.
    Testing::TTestItemID reference(itemRegister, definition, 3);
    TFontKey first(1, reference);
    TLabelledKey third(3, u"Plain");
    Panel2.Keys.Keys = {&first, &third};
    ASSERT_TRUE(ShowDesk());
    std::vector<const Qvd_ns::TKeyDrawInfo*> keys;
    for (const TPaintCmd* cmd : Stored()) {
        if (cmd->Type == 11)
            keys.push_back(cmd->GetKeyDrawInfo());
    }
    ASSERT_EQ(keys.size(), 16u);
    // The second panel's key 1 is item 9; its key 3 keeps the hardware part's font.
    EXPECT_EQ(keys[8]->FontSize, 14u);
    EXPECT_EQ(keys[8]->FontStyle, Qvd_ns::KeyFontBold | Qvd_ns::KeyFontItalic);
    EXPECT_EQ(keys[10]->FontSize, keys[0]->FontSize);
    EXPECT_EQ(keys[10]->FontStyle, keys[0]->FontStyle);
    // A reference to no font type leaves the key as its hardware part has it.
    const std::uint32_t partSize = keys[0]->FontSize;
    reference.SetID(4);
    ASSERT_TRUE(ShowDesk());
    int seen = 0;
    for (const TPaintCmd* cmd : Stored()) {
        if (cmd->Type == 11 && cmd->ElemID.Item == 9) {
            ++seen;
            EXPECT_EQ(cmd->GetKeyDrawInfo()->FontSize, partSize);
        }
    }
    // Without this count the loop would also pass if item 9 were missing and nothing had been
    // compared.
    EXPECT_EQ(seen, 1);
}

/// A key with a colour code, a draw mode and a second state of the test's choice.
class TStateKey : public TLabelledKey
{
public:
    explicit TStateKey(std::uint32_t number)
        : TLabelledKey(number, u"State")
    {}
    // The code under test is given for index 0; other indexes answer 0.
    std::uint8_t GetColorIndex(std::int32_t index) override { return index == 0 ? Code : 0; }
    std::uint32_t GetDrawMode() const override { return Mode; }
    bool IsInSecondState() const override { return Second; }

    std::uint8_t Code = 0;
    std::uint32_t Mode = 0;
    bool Second = false;
};

TEST_F(UnitPainterProjectViewsTest, AProjectKeysColourDrawModeAndSecondStateShapeItsCap)
{
    struct TCase
    {
        std::uint8_t Code;
        std::uint32_t Mode;
        bool Second;
        std::uint32_t Color;
        const char16_t* Image;
    };
    // Colour code 1 gives one colour in mode 0 and another in mode 1. The second picture needs
    // mode 2 and the second state together: either of them alone keeps backpress_a.
    const TCase cases[] = {
        {0, 0, false, 0xFFDDDDDD, u"./xml/wmf/backpress_a.emf"},
        {1, 0, false, 0xFFFFD900, u"./xml/wmf/backpress_a.emf"},
        {1, 1, false, 0xFF404040, u"./xml/wmf/backpress_a.emf"},
        {0, 2, false, 0xFFDDDDDD, u"./xml/wmf/backpress_a.emf"},
        {0, 2, true, 0xFFDDDDDD, u"./xml/wmf/backpress_b.emf"},
        {0, 0, true, 0xFFDDDDDD, u"./xml/wmf/backpress_a.emf"},
    };
    TStateKey key(1);
    Panel2.Keys.Keys = {&key};
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.Code) << " " << c.Mode << " " << c.Second);
        // The same key object serves the whole table, so its fields are set before ShowDesk, which
        // reads them while rebuilding.
        key.Code = c.Code;
        key.Mode = c.Mode;
        key.Second = c.Second;
        ASSERT_TRUE(ShowDesk());
        int seen = 0;
        for (const TPaintCmd* cmd : Stored()) {
            if (cmd->Type != 11 || cmd->ElemID.Item != 9)
                continue;
            ++seen;
            EXPECT_EQ(cmd->GetKeyDrawInfo()->KeyColor, c.Color);
            EXPECT_EQ(cmd->GetKeyDrawInfo()->Image.Source.Name, c.Image);
        }
        EXPECT_EQ(seen, 1);
    }
}

// The counterpart of the project unit's keys, which name a picture even when they have no label.
TEST_F(UnitPainterProjectViewsTest, BareKeysHaveNoPicture)
{
    ASSERT_TRUE(Show(DeskType));
    for (const TPaintCmd* cmd : Stored()) {
        if (cmd->Type == 11) {
            EXPECT_EQ(cmd->GetKeyDrawInfo()->Image.Source.Kind, Qvd_ns::TKeyBitmapSource::KindNone);
        }
    }
}

TEST_F(UnitPainterProjectViewsTest, TheDeskUnitAsDrawnWithItsKeyLabels)
{
    TLabelledKey mute(2, u"Mute");
    TLabelledKey rec(1, u"Rec");
    TLabelledKey onAir(3, u"On\\Air");
    Panel1.Keys.Keys = {&mute};
    Panel2.Keys.Keys = {&rec, &onAir};
    QWidget host;
    host.resize(440, 130);
    Painter->setParent(&host);
    // The painter is the fixture's: the host must not delete it, whatever fails.
    const std::unique_ptr<QWidget, void (*)(QWidget*)> unparent(
        Painter.get(), [](QWidget* painter) { painter->setParent(nullptr); });
    Painter->SetBackgroundColor(0xFFFFFF);
    // With fitting and centring off, the zoom and position passed below stay as given, and the
    // picture does not depend on how the painter would adapt the view to its size.
    Painter->SetFitToView(false);
    Painter->SetCenterViewOn(false);
    Painter->setGeometry(0, 0, 440, 130);
    ASSERT_TRUE(Painter->SetPartView(&Desk, nullptr, false, {0, 0}, 0.8f, 1));
    host.show();
    Painter->DoRepaint();
    // The grab has to wait for the requested frame, or the picture could show what was there
    // before it.
    Painter->WaitForFrame();
    Testing::ExpectMatchesGolden(Painter->grab().toImage(), "painter_desk_unit_labels");
}

}  // namespace

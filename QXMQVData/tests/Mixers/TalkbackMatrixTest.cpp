#include "../Audio/AudioFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Properties/XMLClassDef.h>
#include <QXMData/TestSupport/XMLTestObjects.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Ids/AudioIDProviders.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Mixers/TalkbackMatrix.h>
#include <QXMQVData/Mixers/TalkbackMember.h>
#include <QXMQVData/Mixers/TalkbackSystem.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/ProjectData/History.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <Testing/ScriptedPresenter.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using TCells = std::vector<std::uint8_t>;

// A key of a chosen function that names a source and a destination member.
class TTalkbackTestKey : public TQVObject, public IKey
{
public:
    // Both properties are added at run time because the object has no class definition to supply
    // them; AddKey then fills them by name.
    explicit TTalkbackTestKey(const char16_t* function)
        : TQVObject(nullptr, 0, false, 0)
        , Function(function)
    {
        for (const char16_t* name : {u"TBSrc", u"TBDest"}) {
            Bo_ns::TQXMPropertyInfoTypesEx info(name, Bo_ns::ttypUInt8(), Bo_ns::tstorProperty(),
                                                Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
            (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
        }
    }

    // Compares the exact text, so a key built with "TB" counts as a talkback key and one built
    // with "MB" does not.
    bool IsFunctionClass(Platform::UStringView function) const override
    {
        return function == Function;
    }
    std::uint32_t GetNumber() const override { return GetID(); }
    std::uint32_t GetKeyType() const override { return 0; }
    Platform::UString GetKeyLabelText() const override { return {}; }
    Platform::UString GetXMLClassName() const override { return {}; }
    IKeyCarrier* GetKeyCarrier() override { return nullptr; }
    bool AssignFrom(const Bo_ns::IQXMEditObject& /*source*/) override { return false; }
    bool CanAssignFunction(std::uint16_t /*functionID*/) override { return true; }

    // Returns 999 when the property is missing. The properties are eight bits wide, so this can't
    // be mistaken for a stored value, not even for the cleared value 0.
    std::uint32_t Value(const char16_t* name)
    {
        Bo_ns::TQXMPropertyData value;
        return GetPropertyValue(name, value) ? value.AsUInt() : 999;
    }

    Platform::UString Function;
};

// A mixer of the device that names a talkback member.
class TTalkbackTestMixer : public TQVObject
{
public:
    explicit TTalkbackTestMixer(std::uint8_t member)
        : TQVObject(nullptr, 0, false, 0)
    {
        Bo_ns::TQXMPropertyInfoTypesEx info(u"TalkbackMemberID", Bo_ns::ttypUInt8(),
                                            Bo_ns::tstorProperty(), Bo_ns::taccReadWrite(),
                                            Bo_ns::tpresDefault());
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
        (void)SetPropValue(u"TalkbackMemberID", member);
    }

    // Like the key's Value, 999 marks a missing property and lies outside the eight-bit range.
    std::uint32_t Member()
    {
        Bo_ns::TQXMPropertyData value;
        return GetPropertyValue(u"TalkbackMemberID", value) ? value.AsUInt() : 999;
    }
};

// Holds the shared helpers. References returned by AddKey and AddMixer stay valid while more are
// added, because the vectors hold pointers to separately allocated objects.
class TalkbackMatrixTest : public Testing::AudioFixture
{
protected:
    // The keys and mixers are freed after this body and before the base class is torn down. They
    // must leave the project's lists here, or those lists would keep pointers to freed objects.
    ~TalkbackMatrixTest() override
    {
        Bo_ns::IBOBaseVector& keys = *Project->GetXMLDataVector();
        // Empties the whole vector from its end, so no remaining element has to move and no index
        // goes stale.
        while (keys.Size() != 0)
            keys.Remove(keys.Size() - 1);
        // Only tests that add mixers still hold the project of the audio system.
        for (const auto& mixer : Mixers) {
            Bo_ns::TBOBaseVector& mixers = *Audio.GetDevice()->GetVirtualMixers().AsVector();
            // Unlike the keys, the mixers are taken out one at a time by their own index, so other
            // mixers of the device stay.
            mixers.Remove(mixers.GetIndexOf(mixer.get()));
        }
    }

    // A cast to a reference throws if the object has another type, so a wrong setup fails the test
    // at once instead of giving null.
    TTalkbackSystem& System()
    {
        return dynamic_cast<TTalkbackSystem&>(*Project->GlobalData().GetTalkbackSystem());
    }
    TTalkbackMatrix& Matrix() { return System().Matrix(); }
    // Appends at the end, so the new member's row and column are the last ones. An empty label
    // skips SetLabel and leaves the member as Insert made it.
    TTalkbackMember& AddMember(const char16_t* label = u"")
    {
        auto& member =
            dynamic_cast<TTalkbackMember&>(*Matrix().Members().Insert(Matrix().Members().Size()));
        if (*label)
            (void)member.SetLabel(label);
        return member;
    }
    // Takes a position, not an ID. The position must exist, because the result is dereferenced
    // without a check.
    TTalkbackMember& MemberAt(std::uint32_t index)
    {
        return dynamic_cast<TTalkbackMember&>(*Matrix().Members().GetByIndex(index));
    }
    // Source and destination are member IDs, with 0 for none. The key is kept in Keys for its
    // lifetime and its address is appended to the project's XML data vector.
    TTalkbackTestKey&
    AddKey(const char16_t* function, std::uint8_t source, std::uint8_t destination)
    {
        Keys.push_back(std::make_unique<TTalkbackTestKey>(function));
        TTalkbackTestKey& key = *Keys.back();
        (void)key.SetPropValue(u"TBSrc", source);
        (void)key.SetPropValue(u"TBDest", destination);
        Bo_ns::IBOBaseVector& keys = *Project->GetXMLDataVector();
        (void)keys.InsertElem(keys.Size(), &key, false);
        return key;
    }
    // Writes the byte directly, passing by the matrix operations, so a test can start from any bit
    // pattern. Row and column must already exist.
    void SetCell(std::uint32_t row, std::uint32_t column, std::uint8_t value)
    {
        (*Matrix().Entries()[row])[column] = value;
    }
    // The width comes from the member count, not from the stored row. A test that cares about the
    // stored length has to ask Entries() for it.
    TCells RowCells(std::uint32_t row)
    {
        TCells cells;
        for (std::uint32_t column = 0; column < Matrix().Members().Size(); ++column)
            cells.push_back(Matrix().GetCell(row, column));
        return cells;
    }
    // Runs the operation inside one edit step and returns the labels recorded for it.
    std::vector<std::string> Recorded(const std::function<void()>& operation)
    {
        Bo_ns::IUndoManager& undo = *Project->GetUndoManager();
        // Without clearing first, an operation that records nothing would show the labels of an
        // earlier step instead of an empty list.
        undo.ClearHistory();
        undo.BeginEditOperation();
        operation();
        undo.EndEditOperation(u"Test");
        return Testing::LastUndoLabels(undo);
    }

    TTalkbackTestMixer& AddMixer(std::uint8_t member)
    {
        Mixers.push_back(std::make_unique<TTalkbackTestMixer>(member));
        Bo_ns::TBOBaseVector& mixers = *Audio.GetDevice()->GetVirtualMixers().AsVector();
        (void)mixers.InsertElem(mixers.Size(), Mixers.back().get(), false);
        return *Mixers.back();
    }

    // Owns the keys; the project's vector is given only their addresses.
    std::vector<std::unique_ptr<TTalkbackTestKey>> Keys;
    std::vector<std::unique_ptr<TTalkbackTestMixer>> Mixers;
};

// Works on cell (0, 1), which needs two members to exist. Each case sets the cell afresh, so no
// case depends on the result of the one before.
TEST_F(TalkbackMatrixTest, EachOperationChangesTheCellAndRecordsOneStep)
{
    enum class TOp
    {
        Connect,
        Priority,
        List
    };
    struct TCase
    {
        std::uint8_t Before;
        TOp Op;
        std::uint8_t After;
        const char* Action;
    };
    // Connecting a cell with bit 0x01 set clears the whole byte: 0xC1 becomes 0x00, losing 0x80
    // and 0x40 too. Connecting 0x80 gives a plain 0x01. The other two operations flip one bit and
    // keep the rest: priority turns 0x83 into 0x03, and the list entry turns 0x42 into 0x02.
    const TCase cases[] = {
        {0x00, TOp::Connect, 0x01, "Make"},   {0x01, TOp::Connect, 0x00, "Remove"},
        {0xC1, TOp::Connect, 0x00, "Remove"}, {0x80, TOp::Connect, 0x01, "Make"},
        {0x05, TOp::Connect, 0x05, nullptr},  {0x01, TOp::Priority, 0x81, "Set"},
        {0x83, TOp::Priority, 0x03, "Unset"}, {0x00, TOp::List, 0x40, "Add"},
        {0x42, TOp::List, 0x02, "Remove"},
    };
    AddMember(u"A");
    AddMember(u"B");
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.Before) << " op " << int(c.Op));
        SetCell(0, 1, c.Before);
        const auto labels = Recorded([&] {
            if (c.Op == TOp::Connect)
                Matrix().SetConnection(0, 1);
            else if (c.Op == TOp::Priority)
                Matrix().TogglePriority(0, 1);
            else
                Matrix().ToggleListEntry(0, 1);
        });
        EXPECT_EQ(Matrix().GetCell(0, 1), c.After);
        // A null action stands for a case that must leave no undo step, as with 0x05, which
        // SetConnection leaves unchanged.
        if (!c.Action) {
            EXPECT_TRUE(labels.empty());
            continue;
        }
        // With an empty value the record names the action only.
        EXPECT_EQ(labels, std::vector<std::string>{c.Action});
    }
}

// With one member only cell (0, 0) exists. The calls cover a bad column, a bad row, both at once,
// and a bad row in a whole-row operation.
TEST_F(TalkbackMatrixTest, AnIndexBeyondTheTableChangesNothing)
{
    AddMember();
    const auto labels = Recorded([&] {
        Matrix().SetConnection(0, 3);
        Matrix().SetConnection(2, 0);
        Matrix().TogglePriority(5, 5);
        Matrix().ListNoDestinations(4);
    });
    EXPECT_TRUE(labels.empty());
    EXPECT_FALSE(Log.TailsFrom("Index out of range while accessing").empty());
    // Reading outside the table yields 0, the same value as an empty cell, so a caller can't tell
    // the two apart from the result.
    EXPECT_EQ(Matrix().GetCell(7, 0), 0);
    EXPECT_EQ(RowCells(0), TCells{0});
}

// Follows the key mark, bit 0x02, through recalculation and then through the removal of a
// connection that a key holds.
TEST_F(TalkbackMatrixTest, TalkbackKeysMarkAndLoseTheirConnections)
{
    TTalkbackMember& a = AddMember(u"A");
    TTalkbackMember& b = AddMember(u"B");
    AddMember(u"C");
    TTalkbackTestKey& key =
        AddKey(u"TB", static_cast<std::uint8_t>(a.GetID()), static_cast<std::uint8_t>(b.GetID()));
    // Points the other way, B to A, under a function that isn't talkback. It must neither mark
    // cell (1, 0) nor be cleared later.
    TTalkbackTestKey& other =
        AddKey(u"MB", static_cast<std::uint8_t>(b.GetID()), static_cast<std::uint8_t>(a.GetID()));
    (void)AddKey(u"TB", 0, static_cast<std::uint8_t>(a.GetID()));

    // Gaining or losing the key mark flips both low bits and leaves the others. Cell (0, 1) gains
    // it and goes from 0x40 to 0x43; cells (0, 2) and (2, 0) have no key and lose it, going from
    // 0x02 to 0x01 and from 0x03 to 0x00. Cell (1, 0) had no mark and keeps 0x01.
    SetCell(0, 1, 0x40);
    SetCell(1, 0, 0x01);
    SetCell(0, 2, 0x02);
    SetCell(2, 0, 0x03);
    Matrix().RecalcKeyConnections();
    // The talkback key marks A to B; the other function and the half-set key mark nothing.
    EXPECT_EQ(RowCells(0), (TCells{0, 0x43, 1}));
    EXPECT_EQ(RowCells(1), (TCells{1, 0, 0}));
    EXPECT_EQ(RowCells(2), (TCells{0, 0, 0}));
    // A cell already at 0x01 becomes 0x02 when the key marks it. The second run must not flip it
    // back: the bits change only when the mark itself does.
    SetCell(0, 1, 0x01);
    Matrix().RecalcKeyConnections();
    EXPECT_EQ(Matrix().GetCell(0, 1), 0x02);
    Matrix().RecalcKeyConnections();
    EXPECT_EQ(Matrix().GetCell(0, 1), 0x02);

    SetCell(0, 1, 0x03);
    // Removing a connection that carries the key mark also resets the key that caused it, setting
    // both its source and its destination to 0. Otherwise the next recalculation would mark the
    // cell again.
    Matrix().SetConnection(0, 1);
    EXPECT_EQ(Matrix().GetCell(0, 1), 0);
    EXPECT_EQ(key.Value(u"TBSrc"), 0u);
    EXPECT_EQ(key.Value(u"TBDest"), 0u);
    EXPECT_EQ(other.Value(u"TBSrc"), b.GetID());
    EXPECT_EQ(other.Value(u"TBDest"), a.GetID());
}

// The three row operations change only bit 0x40, and each works on a single row.
TEST_F(TalkbackMatrixTest, RowOperationsSetTheListMarks)
{
    for (int i = 0; i < 4; ++i)
        AddMember();
    const TCells states{0x01, 0x42, 0x03, 0x00};
    for (std::uint32_t column = 0; column < 4; ++column)
        SetCell(0, column, states[column]);
    // Only the third cell changes, from 0x03 to 0x43: it has bit 0x02 without 0x40. The second has
    // both already, and the first and last lack 0x02. No undo step is recorded for it.
    const auto labels = Recorded([&] { Matrix().ListUnassignedDestinations(0); });
    EXPECT_TRUE(labels.empty());
    EXPECT_EQ(RowCells(0), (TCells{0x01, 0x42, 0x43, 0x00}));

    SetCell(1, 0, 0x40);
    SetCell(1, 1, 0x41);
    // Takes bit 0x40 from the connected cell, 0x41 to 0x01, while a cell holding 0x40 alone keeps
    // it.
    Matrix().ListAllDestinations(1);
    EXPECT_EQ(RowCells(1), (TCells{0x40, 0x01, 0, 0}));
    // Sets bit 0x40 in the whole row, on connected and empty cells alike; the connection in 0x41
    // survives.
    Matrix().ListNoDestinations(1);
    EXPECT_EQ(RowCells(1), (TCells{0x40, 0x41, 0x40, 0x40}));
}

// Inserting a member adds a row and a column, and deleting one takes out both, while the remaining
// cells keep their values.
TEST_F(TalkbackMatrixTest, MembersKeepTheTableSquareAndTheirIDs)
{
    TTalkbackMember& a = AddMember(u"A");
    AddMember(u"B");
    SetCell(0, 1, 0x01);
    SetCell(1, 0, 0x81);
    TTalkbackMember& c = AddMember(u"C");
    EXPECT_EQ(a.GetID(), 1u);
    EXPECT_EQ(c.GetID(), 3u);
    SetCell(0, 2, 0x02);
    SetCell(2, 0, 0x03);
    for (std::uint32_t row = 0; row < 3; ++row)
        EXPECT_EQ(RowCells(row).size(), 3u);

    // Position 1 is B, with ID 2. Its cells 0x01 and 0x81 vanish; C's 0x02 moves from (0, 2) to
    // (0, 1) and its 0x03 from (2, 0) to (1, 0).
    Matrix().Members().Delete(1);
    ASSERT_EQ(Matrix().Entries().Size(), 2u);
    EXPECT_EQ(RowCells(0), (TCells{0, 0x02}));
    EXPECT_EQ(RowCells(1), (TCells{0x03, 0}));
    EXPECT_EQ(Matrix().Entries()[0]->Size(), 2u);
    EXPECT_EQ(MemberAt(1).GetID(), 3u);
    // The freed id is the lowest free one again.
    EXPECT_EQ(AddMember().GetID(), 2u);
}

// Deletion shifts positions but not IDs, so references by ID need clearing only where they name
// the deleted member.
TEST_F(TalkbackMatrixTest, DeletingAMemberClearsOnlyTheReferencesToIt)
{
    for (int i = 0; i < 5; ++i)
        AddMember();
    // The two keys hold IDs 3 and 5 in opposite roles, so clearing must be decided for source and
    // destination separately.
    TTalkbackTestKey& three = AddKey(u"TB", 3, 5);
    TTalkbackTestKey& five = AddKey(u"TB", 5, 3);
    TTalkbackTestMixer& mixerThree = AddMixer(3);
    TTalkbackTestMixer& mixerFive = AddMixer(5);
    // Position 2 holds the member with ID 3. IDs 4 and 5 then move down to positions 2 and 3.
    Matrix().Members().Delete(2);
    // Member ids stay as they are, so a mixer naming member 5 still means it.
    EXPECT_EQ(mixerThree.Member(), 0u);
    EXPECT_EQ(mixerFive.Member(), 5u);
    EXPECT_EQ(three.Value(u"TBSrc"), 0u);
    EXPECT_EQ(three.Value(u"TBDest"), 5u);
    EXPECT_EQ(five.Value(u"TBSrc"), 5u);
    EXPECT_EQ(five.Value(u"TBDest"), 0u);
    EXPECT_EQ(MemberAt(2).GetID(), 4u);
    EXPECT_EQ(MemberAt(3).GetID(), 5u);
}

TEST_F(TalkbackMatrixTest, AMemberSetsBothLabelsAndNamesItsType)
{
    TTalkbackMember& member = AddMember();
    EXPECT_TRUE(member.SetLabel(u"Studio"));
    // Setting the label it already has returns false, which tells the caller that nothing changed.
    EXPECT_FALSE(member.SetLabel(u"Studio"));
    Bo_ns::TQXMPropertyData lcd;
    // One SetLabel call fills the LCD label as well as the label text.
    ASSERT_TRUE(member.GetPropertyValue(u"LabelLCD", lcd));
    EXPECT_EQ(lcd.ToString(), u"Studio");
    EXPECT_EQ(member.GetLabelText(), u"Studio");
    EXPECT_EQ(member.GetTypeText(), u"Talk\\back\\");
    EXPECT_EQ(Matrix().GetConfigPartName(), u"Talkback");
    EXPECT_EQ(System().GetConfigPartName(), u"Talkback System");
}

// Imported members are matched by ID, not by label or position.
TEST_F(TalkbackMatrixTest, ImportAddsNewMembersAndReportsMismatches)
{
    AddMember(u"One");
    AddMember(u"Two");
    TTalkbackSystem other(nullptr, 9);
    TQVObjectVec& members = other.Matrix().Members();
    // ID 2 already belongs to "Two" in the project, so the different label "Other" is a mismatch.
    // ID 7 is free there, so that member will be added.
    auto& two = dynamic_cast<TTalkbackMember&>(*members.Insert(0));
    (void)two.SetID(2, 0);
    (void)two.SetLabel(u"Other");
    auto& seven = dynamic_cast<TTalkbackMember&>(*members.Insert(1));
    (void)seven.SetID(7, 0);
    (void)seven.SetLabel(u"Seven");

    Platform::UString messages;
    // The result is 2 with one member matched and one added. A mismatch is appended to the message
    // text, and the project's own label stays.
    EXPECT_EQ(System().ImportMembers(&other, messages), 2u);
    EXPECT_EQ(messages, u"Talkback Member \"Two\": Existent and imported data don't match.\n");
    EXPECT_EQ(MemberAt(1).GetLabelText(), u"Two");
    ASSERT_EQ(Matrix().Members().Size(), 3u);
    EXPECT_EQ(MemberAt(2).GetID(), 7u);
    // Keys name the imported member by the id it brought.
    EXPECT_EQ(MemberAt(2).GetItemIDProvider()->GetIDValue(), 7u);
    EXPECT_EQ(MemberAt(2).GetLabelText(), u"Seven");
    EXPECT_EQ(RowCells(2).size(), 3u);
    // IDs 1, 2 and 7 are taken, so the next member gets 3 and not 8.
    EXPECT_EQ(AddMember().GetID(), 3u);
    EXPECT_EQ(MemberAt(3).GetItemIDProvider()->GetIDValue(), 3u);
}

// Writes the system to a stream and reads it into the system of a second project, first with a
// proper table and then with a misshapen one.
TEST_F(TalkbackMatrixTest, TheMatrixReadsBackAndSquaresAStoredTable)
{
    AddMember(u"A");
    AddMember(u"B");
    SetCell(0, 1, 0x81);
    SetCell(1, 1, 0x40);
    TTalkbackSystem& copy = dynamic_cast<TTalkbackSystem&>(*Copy->GlobalData().GetTalkbackSystem());
    ASSERT_EQ(Read(Write(System()), copy), Bo_ns::frOk);
    EXPECT_TRUE(System().IsEqual(&copy, nullptr));
    ASSERT_EQ(copy.Matrix().Members().Size(), 2u);
    EXPECT_EQ(copy.Matrix().GetCell(0, 1), 0x81);

    // A table of one short row and a stray one is brought to the members' square.
    Matrix().Entries()[0]->Resize(1, 0);
    (void)Matrix().Entries().Insert(2);
    ASSERT_EQ(Read(Write(System()), copy), Bo_ns::frOk);
    ASSERT_EQ(copy.Matrix().Entries().Size(), 2u);
    EXPECT_EQ(copy.Matrix().Entries()[0]->Size(), 2u);
    // The shortened row no longer stores this cell. The copy held 0x81 here from the first read,
    // so 0 also shows that the old value doesn't survive a new read.
    EXPECT_EQ(copy.Matrix().GetCell(0, 1), 0);
    EXPECT_EQ(copy.Matrix().GetCell(1, 1), 0x40);

    // Fixes the order of the top-level blocks in the stream. With values only, the key colours and
    // the matrix are left out and just block 1 remains.
    EXPECT_EQ(
        Testing::TopLevelBlockIDs(Write(System(), Bo_ns::bffNoHeader)),
        (std::vector<std::uint32_t>{1, TTalkbackSystem::KeyColorsID, TTalkbackSystem::MatrixID}));
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(System(), Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly)),
              (std::vector<std::uint32_t>{1}));
}

TEST_F(TalkbackMatrixTest, ANewSystemHasItsDefaults)
{
    Bo_ns::TQXMPropertyData value;
    struct TCase
    {
        const char16_t* Name;
        int Value;
    };
    for (const TCase& c : {TCase{u"LimiterOn", 0}, TCase{u"IncomingIndicationTimeout", 10},
                           TCase{u"Threshold", 0}, TCase{u"Release", 3}}) {
        ASSERT_TRUE(System().GetPropertyValue(c.Name, value));
        // The cast through signed char gives the same number whether plain char is signed or not
        // on the platform.
        EXPECT_EQ(static_cast<int>(static_cast<signed char>(value.AsChar())), c.Value);
    }
    EXPECT_EQ(System().GetMatrixDevice(), nullptr);
    EXPECT_EQ(System().GetMaxMembers(), 40u);
    EXPECT_EQ(System().GetKeyColorCount(), 5u);
    EXPECT_EQ(System().GetKeyColors()->AsBO()->GetID(), TTalkbackSystem::KeyColorsID);
}

// A project whose data sets give the talkback system its five key colours.
class TalkbackKeyColorsTest : public TalkbackMatrixTest
{
protected:
    static constexpr std::uint32_t ColorCount = 5;

    // Adds the class definition to the data sets first and creates the project last, so that its
    // talkback system is built with the colour properties in place. The project made by the base
    // fixture is replaced.
    TalkbackKeyColorsTest()
    {
        static constexpr const char16_t* Names[ColorCount] = {u"IDLE", u"TALK", u"LISTEN", u"CALL",
                                                              u"BUSY"};
        for (const std::uint32_t version : {NewestDataSet, OlderDataSet}) {
            auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetDataSet(version));
            // Covers both a data set that isn't there and one of another type, since the cast
            // gives null for either.
            if (!dataSet)
                continue;
            Bo_ns::TXMLClassDef& classDef = (*dataSet->GetXMLClassDefs())[u"TBSYSTEMKEYCOLORS"];
            Bo_ns::TXMLPropGroup& group =
                classDef.Groups.emplace_back(1, Bo_ns::TXMLPropGroup()).second;
            group.ID = 1;
            group.Name = u"PROPGROUP_1";
            for (std::uint32_t index = 0; index < ColorCount; ++index) {
                Bo_ns::TXMLPropDef property;
                property.Name = Names[index];
                // Unique IDs run from 1 to 5, while the index of the same property runs from 0 to
                // 4.
                property.UniqueID = index + 1;
                property.Index = static_cast<std::uint16_t>(index);
                property.DataType =
                    Bo_ns::TQXMClassBroker::GetInstance().GetDataTypeDef(u"QV5_COLOR");
                // The property takes a plain pointer to these attributes, so they are allocated
                // one by one and kept in the fixture; growing the vector doesn't move them.
                Attributes.push_back(std::make_unique<Testing::TTestXMLAttributes>(0));
                Attributes.back()->Values.clear();
                property.SourceElement = Attributes.back().get();
                group.Properties.push_back(property);
            }
        }
        Project = NewProject(5);
    }

    std::vector<std::unique_ptr<Testing::TTestXMLAttributes>> Attributes;
};

// Colours are addressed by property number. The test takes these numbers from the property list
// instead of assuming where they begin.
TEST_F(TalkbackKeyColorsTest, AKeyColourIsAColourIndexAndAFlashBit)
{
    TTalkbackSystem& system = System();
    Bo_ns::TQXMPropertyData colors;
    ASSERT_TRUE(system.GetPropertyValue(u"Colors", colors));
    EXPECT_EQ(colors.AsObject(), dynamic_cast<Bo_ns::IQXMClass*>(system.GetKeyColors()));
    Bo_ns::TObjectsList list;
    dynamic_cast<TQVObject&>(*system.GetKeyColors()).ListProperties(list, false, u"");
    // Sorting comes before front() is read, as that first number is the base for all the offsets
    // below.
    list.Sort();
    std::vector<std::int32_t> numbers;
    for (const Bo_ns::TListObject& entry : list)
        numbers.push_back(entry.GetID());
    ASSERT_EQ(numbers.size(), system.GetKeyColorCount());
    const std::int32_t first = numbers.front();
    // Relies on consecutive numbers: if the first were 10, offset 2 would give 12 and offset 4,
    // the last entry, 14.
    const auto index = [first](std::int32_t offset) {
        return static_cast<std::uint32_t>(first + offset);
    };

    struct TCase
    {
        std::uint32_t Index;
        std::uint8_t Color;
    };
    // The entry at offset 2 is set twice, from 0x83 to 0x05, to show that the top bit doesn't
    // linger. 0x80 has only that bit set.
    for (const TCase& c : {TCase{index(2), 0x83}, TCase{index(2), 0x05}, TCase{index(0), 0x80},
                           TCase{index(4), 0x1F}}) {
        SCOPED_TRACE(c.Index);
        system.SetKeyColor(c.Index, c.Color);
        EXPECT_EQ(system.GetKeyColor(c.Index), c.Color);
    }
    // The entries are found by their numbers, so the others keep their colours.
    EXPECT_EQ(system.GetKeyColor(index(0)), 0x80);
    // No entry has the number: nothing is set, nothing read.
    const std::uint32_t none = index(static_cast<std::int32_t>(numbers.size()));
    system.SetKeyColor(none, 0x83);
    EXPECT_EQ(system.GetKeyColor(none), 0);
    EXPECT_EQ(system.GetKeyColor(index(2)), 0x05);

    // The colours are stored with the system.
    auto other = NewProject(3);
    auto& copy = dynamic_cast<TTalkbackSystem&>(*other->GlobalData().GetTalkbackSystem());
    ASSERT_EQ(Read(Write(system), copy), Bo_ns::frOk);
    // The numbers listed from the first system are used for the copy as well, so they must be the
    // same in both projects.
    for (std::int32_t offset = 0; offset < static_cast<std::int32_t>(numbers.size()); ++offset)
        EXPECT_EQ(copy.GetKeyColor(index(offset)), system.GetKeyColor(index(offset))) << offset;
}

}  // namespace

namespace {

// Adds the choice of a matrix device by its ID, which is what gives the members their signals.
class TalkbackSignalsTest : public TalkbackMatrixTest
{
protected:
    std::uint32_t DeviceID() { return Audio.GetDevice()->AsQVO()->AsBO()->GetID(); }
    // Goes through the property, as an edit would, so the system reacts to the change. ID 0 means
    // no device.
    std::int32_t ChooseDevice(std::uint32_t id)
    {
        return System().SetPropValue(u"MatrixDeviceID", static_cast<unsigned int>(id));
    }
};

// Follows one device choice from the system down to its members and then takes it back.
TEST_F(TalkbackSignalsTest, ChoosingTheMatrixDeviceGivesTheMembersSignalsThere)
{
    AddMember(u"A");
    AddMember(u"B");
    Testing::TScriptedPresenter presenter;
    EXPECT_NE(System().FindProperty(u"MatrixDeviceID", false), nullptr);
    EXPECT_EQ(ChooseDevice(DeviceID()), 1) << DeviceID();
    EXPECT_EQ(System().GetItemIDValue(u"MatrixDeviceID"), DeviceID());
    ASSERT_EQ(System().GetMatrixDevice(), Audio.GetDevice());
    EXPECT_EQ(System().GetDevice(), Audio.GetDevice());
    // Two members fit on the device, so the user must not be asked anything.
    EXPECT_TRUE(presenter.Requests().empty());
    for (std::uint32_t index = 0; index < 2; ++index) {
        TTalkbackMember& member = MemberAt(index);
        EXPECT_EQ(member.GetDevice(), Audio.GetDevice());
        EXPECT_EQ(member.GetProviderCount(), 1u);
        EXPECT_EQ(member.GetLogicProviderCount(false), 2);
        // The order is fixed: destination at 0, source at 1, and null past the end. Both belong to
        // the one provider counted above.
        EXPECT_EQ(member.GetLogicProvider(0, false), &member.GetDestinationProvider());
        EXPECT_EQ(member.GetLogicProvider(1, false), &member.GetSourceProvider());
        EXPECT_EQ(member.GetLogicProvider(2, false), nullptr);
        EXPECT_NE(member.GetSourceProvider().GetBaseAddr(), 0);
    }
    // A new member on a matrix device gets its signals at once.
    EXPECT_EQ(AddMember().GetProviderCount(), 1u);

    (void)ChooseDevice(0);
    // Giving up the device takes the signals from the members but leaves the members themselves in
    // place.
    EXPECT_EQ(System().GetMatrixDevice(), nullptr);
    EXPECT_EQ(MemberAt(0).GetProviderCount(), 0u);
    EXPECT_EQ(MemberAt(0).GetLogicProviderCount(false), 0);
}

// Runs the same choice twice with different answers. Answer 2 refuses it and must leave device,
// members and signals as they were; answer 1 accepts the cut.
TEST_F(TalkbackSignalsTest, MoreMembersThanTheNewDeviceTakesAreCutOnlyOnOK)
{
    for (std::uint32_t count = 0; count < TTalkbackSystem::DefaultMaxMembers + 2; ++count)
        AddMember();
    {
        Testing::TScriptedPresenter presenter;
        presenter.Expect(QV_MSG_TALKBACK_MEMBERS_REDUCED, 2);
        (void)ChooseDevice(DeviceID());
        ASSERT_EQ(presenter.Requests().size(), 1u);
        EXPECT_EQ(System().GetMatrixDevice(), nullptr);
        EXPECT_EQ(Matrix().Members().Size(), TTalkbackSystem::DefaultMaxMembers + 2);
        EXPECT_EQ(MemberAt(0).GetProviderCount(), 0u);
    }
    // The first presenter ended with its block, so this one counts only the request of the second
    // choice.
    Testing::TScriptedPresenter presenter;
    presenter.Expect(QV_MSG_TALKBACK_MEMBERS_REDUCED, 1);
    (void)ChooseDevice(DeviceID());
    ASSERT_EQ(presenter.Requests().size(), 1u);
    EXPECT_EQ(System().GetMatrixDevice(), Audio.GetDevice());
    ASSERT_EQ(Matrix().Members().Size(), TTalkbackSystem::DefaultMaxMembers);
    EXPECT_EQ(Matrix().Entries().Size(), TTalkbackSystem::DefaultMaxMembers);
    // Members are cut from the end. IDs were given in order from 1, so the last one left has an ID
    // equal to the limit; with a limit of 40, IDs 41 and 42 would go.
    EXPECT_EQ(MemberAt(TTalkbackSystem::DefaultMaxMembers - 1).GetID(),
              TTalkbackSystem::DefaultMaxMembers);
    EXPECT_EQ(MemberAt(TTalkbackSystem::DefaultMaxMembers - 1).GetProviderCount(), 1u);
}

TEST_F(TalkbackSignalsTest, ReinitKeepsTheSignalsOnTheMatrixDevice)
{
    TTalkbackMember& member = AddMember();
    Testing::TScriptedPresenter presenter;
    (void)ChooseDevice(DeviceID());
    // Taken before Reinit, because the point is that the member gets the same address again and
    // not just some valid one.
    const std::uint16_t address = member.GetSourceProvider().GetBaseAddr();
    System().Reinit();
    EXPECT_EQ(member.GetProviderCount(), 1u);
    EXPECT_EQ(member.GetSourceProvider().GetBaseAddr(), address);
    EXPECT_FALSE(Log.TailsFrom("TTalkbackSystem::Reinit : TBD = ").empty());
}

// Attaches the member directly, without choosing a device on the system, to test this step on its
// own.
TEST_F(TalkbackSignalsTest, MembersTakeAndGiveBackSignalsOnADevice)
{
    TTalkbackMember& member = AddMember(u"A");
    EXPECT_EQ(member.GetLogicProviderCount(false), 0);
    EXPECT_EQ(member.GetLogicProvider(0, false), nullptr);
    EXPECT_EQ(member.GetProviderCount(), 0u);
    // The item ID is there without a device; only the signals depend on one.
    EXPECT_EQ(member.GetItemIDProvider()->GetIDValue(), 1u);

    IBaseDevice* device = Audio.GetDevice();
    member.AttachToDevice(true, device);
    ASSERT_EQ(member.GetProviderCount(), 1u);
    EXPECT_EQ(member.GetSourceProvider().GetKind(), TTalkbackMember::SourceKind);
    EXPECT_EQ(member.GetDestinationProvider().GetKind(), TTalkbackMember::DestinationKind);
    EXPECT_NE(member.GetSourceProvider().GetBaseAddr(), 0);
    EXPECT_NE(member.GetDestinationProvider().GetBaseAddr(), 0);
    // Source and destination need separate addresses, or their signals would overlap.
    EXPECT_NE(member.GetSourceProvider().GetBaseAddr(),
              member.GetDestinationProvider().GetBaseAddr());

    member.AttachToDevice(false, nullptr);
    EXPECT_EQ(member.GetProviderCount(), 0u);
}

// The provider ID is set to 0 before writing, and the same data is then read once as older and
// once as current data.
TEST_F(TalkbackSignalsTest, OlderDataGetsItsAudioRangeIDsRepaired)
{
    TTalkbackMember& member = AddMember(u"A");
    Testing::TScriptedPresenter presenter;
    (void)ChooseDevice(DeviceID());
    ASSERT_EQ(member.GetProviderCount(), 1u);
    (void)member.GetProviderList().GetByIndex(0)->SetID(0, 0);

    auto& copy = dynamic_cast<TTalkbackSystem&>(*Copy->GlobalData().GetTalkbackSystem());
    // Counted before reading, and later used as the index of the new entry: with 4 entries before,
    // the note is at index 4 and the size is 5.
    const std::uint32_t entries = Copy->GetHistory()->Size();
    ASSERT_EQ(Read(Write(System(), 0, 0x08000000), copy), Bo_ns::frOk);
    // The result is checked only after the after-load steps have run; Read alone isn't the whole
    // loading process.
    Copy->RunAfterLoadProcs();
    auto& read = dynamic_cast<TTalkbackMember&>(*copy.Matrix().Members().GetByIndex(0));
    ASSERT_EQ(read.GetProviderCount(), 1u);
    EXPECT_EQ(read.GetProviderList().GetByIndex(0)->GetID(), 1u);
    ASSERT_EQ(Copy->GetHistory()->Size(), entries + 1);
    auto& note = *dynamic_cast<THistoryItem*>(Copy->GetHistory()->GetByIndex(entries));
    Bo_ns::TQXMPropertyData message;
    ASSERT_TRUE(note.GetPropertyValue(u"Message", message));
    EXPECT_EQ(message.ToString(), u"Applied fix for #3257 (1 objects, 1 fixed)");
    // The repair leaves a history entry, but one that is flagged as hidden.
    EXPECT_EQ(note.GetPropValue<unsigned char>(u"Hidden", false), 1);

    // Newer data is left as it is.
    const std::uint32_t later = Copy->GetHistory()->Size();
    // The source still holds provider ID 0, but without the extra Write arguments the stream
    // counts as current, so no repair is noted and the history keeps its size.
    ASSERT_EQ(Read(Write(System()), copy), Bo_ns::frOk);
    Copy->RunAfterLoadProcs();
    EXPECT_EQ(Copy->GetHistory()->Size(), later);
}

}  // namespace

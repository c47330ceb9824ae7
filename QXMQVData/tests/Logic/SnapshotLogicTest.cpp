/*
 * Checks which candidates a snapshot logic accepts as its source, which properties it stores, and
 * what an assignment or a write and read carries over. Two helper classes stand in for special
 * candidates: a key whose function the test sets, and a logic id that reports a device of its own
 * and asks for a link check. The fixture inserts logics into SnapshotLogics, reaches their source
 * id through the property interface, and hands out ids that point into freshly added ranges. The
 * test of the stored values also adds the XML class definition, and does so before it creates its
 * logic.
 */
#include "../Mixers/MixerMembersFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <Platform/Text/CaseMapping.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/XMLClassDef.h>
#include <QXMData/TestSupport/TapeFilter.h>
#include <QXMData/TestSupport/XMLTestObjects.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Logic/SnapshotLogic.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/TestSupport/TestLogicOwner.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;

// A key whose function the test chooses, providing one key logic.
class TSnapshotTestKey : public Testing::TTestLogicOwner, public IKey
{
public:
    TSnapshotTestKey(Bo_ns::IBlockObject* parent, Platform::UStringView function)
        : TTestLogicOwner(parent, 90)
        , Function(function)
    {}

    // Says yes to exactly the text given to the constructor, so one class can play both the
    // user-defined key and another key.
    bool IsFunctionClass(Platform::UStringView function) const override
    {
        return function == Function;
    }
    std::uint32_t GetNumber() const override { return 1; }
    std::uint32_t GetKeyType() const override { return 0; }
    Platform::UString GetKeyLabelText() const override { return u"Key"; }
    Platform::UString GetXMLClassName() const override { return {}; }
    IKeyCarrier* GetKeyCarrier() override { return nullptr; }
    bool AssignFrom(const Bo_ns::IQXMEditObject& /*source*/) override { return false; }
    bool CanAssignFunction(std::uint16_t /*functionID*/) override { return false; }

    // A copy of the text, so the view given to the constructor need not outlive the key.
    Platform::UString Function;
};

// A candidate from another device whose link between devices is to be checked.
class TLinkedCandidate : public TLogicID
{
public:
    // The typed null fills the register parameter of the base class, so the id starts without a
    // register and gets its value later through ReInit.
    TLinkedCandidate(Bo_ns::IBlockObject* owner, IBaseDevice* from)
        : TLogicID(owner, static_cast<Bo_ns::TValueRegister*>(nullptr))
        , From(from)
    {}

    bool NeedsLinkCheck() const override { return true; }
    IBaseDevice* GetCandidateDevice() const override { return From; }

    // Not owned; the device has to outlive the candidate.
    IBaseDevice* From;
};

class SnapshotLogicTest : public Testing::MixerMembersFixture
{
protected:
    /// The class as the built-in database has it: "Recall", an on-off setting of the editor,
    /// in the group "PROPGROUP_1" of both data sets.
    void DefineSnapshotLogicClass()
    {
        // Both data sets get the same definition, so the test does not depend on which of the two
        // a lookup uses.
        for (const std::uint32_t version : {NewestDataSet, OlderDataSet}) {
            auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetDataSet(version));
            // A failed ASSERT leaves this helper only, not the test that called it, and it needs a
            // function that returns void.
            ASSERT_NE(dataSet, nullptr);
            Bo_ns::TXMLClassDef& classDef =
                (*dataSet->GetXMLClassDefs())[Platform::UString(u"TSNAPSHOTLOGIC")];
            // The reference points into Groups, so no further group may be added to the class
            // while it is in use.
            Bo_ns::TXMLPropGroup& group =
                classDef.Groups.emplace_back(1, Bo_ns::TXMLPropGroup()).second;
            group.ID = 1;
            group.Name = u"PROPGROUP_1";
            Bo_ns::TXMLPropDef recall;
            recall.Name = u"RECALL";
            recall.UniqueID = 1;
            recall.DataType = Bo_ns::TQXMClassBroker::GetInstance().GetDataTypeDef(u"ONOFF");
            ASSERT_NE(recall.DataType, nullptr);
            Attributes.push_back(std::make_unique<Testing::TTestXMLAttributes>(0));
            Attributes.back()->Values.clear();
            recall.SourceElement = Attributes.back().get();
            group.Properties.push_back(recall);
        }
    }

    // Owns the elements that the SourceElement pointers refer to. Holding each by unique_ptr keeps
    // its address when the vector grows for the second data set.
    std::vector<std::unique_ptr<Testing::TTestXMLAttributes>> Attributes;

    // Casts to a reference, so an element of another class throws std::bad_cast instead of giving
    // a null pointer.
    TSnapshotLogic& NewLogic()
    {
        return dynamic_cast<TSnapshotLogic&>(*SnapshotLogics->Insert(Bo_ns::END));
    }

    // Gives the id object the logic itself works with, not a copy: a ReInit on it is later seen by
    // Assign and by a write.
    static TLogicID& SourceOf(TSnapshotLogic& logic)
    {
        Bo_ns::TQXMPropertyData value;
        // AsObject is read only after a successful lookup. A failed lookup and an object of
        // another class both end in the exception below.
        auto* id = logic.GetPropertyValue(u"SourceID", value)
                       ? dynamic_cast<TLogicID*>(value.AsObject())
                       : nullptr;
        if (!id)
            throw std::runtime_error("no source id");
        return *id;
    }

    Bo_ns::IBlockObject& DeviceNode() { return *Device().AsQVO()->AsBO(); }

    /// A logic id naming the first logic of a new range of the kind on the device.
    TLogicID& Candidate(Testing::TTestLogicOwner& owner, std::uint8_t kind)
    {
        // The range belongs to the owner passed in, and that decides whether a key stands behind
        // the signal: kind 1 is accepted for userKey but refused for otherKey and for the plain
        // owner.
        TLogicProviderID& range = owner.AddRange(kind, 1, true);
        return owner.AddUser(range.GetLogicID());
    }
};

TEST_F(SnapshotLogicTest, OnlyFunctionSignalsAndUserKeysAreSources)
{
    Testing::TTestLogicOwner owner(&DeviceNode(), 91);
    TSnapshotTestKey userKey(&DeviceNode(), u"UserDefined");
    TSnapshotTestKey otherKey(&DeviceNode(), u"MB");
    // Never given a value. It is accepted while a null candidate is refused, so the two cases must
    // stay apart.
    TLogicID unassigned(&owner, Project->GetRegisteredValues(1));
    struct TCase
    {
        const char* What;
        const ISourceCandidate* Candidate;
        bool Accepted;
    };
    const TCase cases[] = {
        {"none", nullptr, false},
        {"unassigned", &unassigned, true},
        {"a user-defined key", &Candidate(userKey, 1), true},
        {"another key", &Candidate(otherKey, 1), false},
        {"a key logic of no key", &Candidate(owner, 1), false},
        {"a GPI", &Candidate(owner, 2), false},
        {"a channel function", &Candidate(owner, 4), true},
        {"a fader function", &Candidate(owner, 8), true},
        {"a second channel function", &Candidate(owner, 23), true},
        {"a logic function", &Candidate(owner, 6), false},
    };
    TSnapshotLogic& logic = NewLogic();
    for (const TCase& test : cases)
        EXPECT_EQ(logic.CheckSourceLink(&SourceOf(logic), test.Candidate, nullptr), test.Accepted)
            << test.What;

    // A channel function the general link rule refuses is refused too.
    IBaseDevice* other = AddAudio(*Project, 65).GetDevice();
    TLinkedCandidate linked(&owner, other);
    // Kind 4 is accepted in the table above, so a refusal here can only come from the link check.
    linked.ReInit(owner.AddRange(4, 1, true).GetLogicID());
    ASSERT_EQ(linked.GetSourceType(), 4u);
    // A plain object shows first that the general rule refuses this link; without that step the
    // last expectation could hold for some other reason.
    TQVObject plain(&DeviceNode(), 0, false, 0);
    ASSERT_FALSE(plain.CheckSourceLink(&SourceOf(logic), &linked, nullptr));
    EXPECT_FALSE(logic.CheckSourceLink(&SourceOf(logic), &linked, nullptr));
}

TEST_F(SnapshotLogicTest, ValuesHoldTheSourceAndTheLabelOnly)
{
    // Runs before NewLogic, so the class definition is in place when the logic is created.
    DefineSnapshotLogicClass();
    TSnapshotLogic& logic = NewLogic();
    EXPECT_EQ(logic.GetTypeText(), u"SLX");
    EXPECT_EQ(logic.AsQVO(), &logic);
    EXPECT_NE(logic.FindProperty(u"Recall", false), nullptr) << "the database's property";
    Testing::TTapeFilter tape(Bo_ns::ioWrite);
    // DoIOObject takes the filter pointer by reference, so it needs a pointer variable of the base
    // type.
    Bo_ns::TBlockFilter* filter = &tape;
    logic.DoIOObject(filter);
    // Compared in upper case: the check fixes the names and their order, not their spelling in
    // capitals.
    std::vector<std::u16string> names;
    for (const Testing::TTapeEntry& entry : tape.Tape)
        names.push_back(Platform::UpperCase(entry.Name));
    // Recall was found as a property just above, yet it must not be among the stored names.
    EXPECT_EQ(names, (std::vector<std::u16string>{u"SOURCEID", u"OBJECTLABEL"}));
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(logic, Bo_ns::bffNoHeader)),
              std::vector<std::uint32_t>{1});
}

TEST_F(SnapshotLogicTest, AssignTakesTheSourceAndTheLabel)
{
    Testing::TTestLogicOwner owner(&DeviceNode(), 91);
    TSnapshotLogic& from = NewLogic();
    const std::uint32_t source = owner.AddRange(4, 1, true).GetLogicID();
    SourceOf(from).ReInit(source);
    (void)from.SetLabel(u"Scene");
    TSnapshotLogic& to = NewLogic();
    EXPECT_TRUE(to.Assign(from));
    EXPECT_EQ(SourceOf(to).GetValue(), source);
    EXPECT_EQ(to.GetLabel(), u"Scene");
    // The owner is of another class, so nothing can be assigned from it.
    EXPECT_FALSE(to.Assign(owner));

    // The same two values must also survive a write and a read into a fresh logic.
    TSnapshotLogic& copy = NewLogic();
    ASSERT_EQ(Read(Write(from), copy), Bo_ns::frOk);
    EXPECT_EQ(SourceOf(copy).GetValue(), source);
    EXPECT_EQ(copy.GetLabel(), u"Scene");
}

}  // namespace

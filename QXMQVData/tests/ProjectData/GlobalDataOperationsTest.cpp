/*
 * Tests what the global data does with its logics, pots, labels, talkback members, snapshot types
 * and resources: adding, deleting, importing, storing, reading and filling in defaults. Most tests
 * work on the fixture's project, which is made with no automation logics, and use a second project
 * as the target of a read or the source of an import. Recorded runs an operation as one edit step
 * and returns the labels of what it put into the undo history, so a test can also show that
 * nothing was recorded.
 */
#include "../Ids/FakeRanges.h"
#include "../Project/ProjectFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Ids/Constants.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Mixers/GlobalLabel.h>
#include <QXMQVData/Mixers/TalkbackMatrix.h>
#include <QXMQVData/Mixers/TalkbackMember.h>
#include <QXMQVData/Mixers/TalkbackSystem.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/ProjectData/Administration.h>
#include <QXMQVData/ProjectData/ColorPalette.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/ProjectData/GlobalLogic.h>
#include <QXMQVData/ProjectData/GlobalResource.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVData/TestSupport/TestLogicOwner.h>

#include <gtest/gtest.h>

#include <numeric>

namespace {

using namespace Qvd_ns;
using Testing::ProjectFixture;
using TGlobalIDs = std::vector<std::uint32_t>;

// The constants belong to one shared instance, so the count applies to every project until other
// constants are loaded. A count of 3 is written as the line AUTOMATION_GLOBALLOGIC_RANGE=3.
void UseAutomationRange(std::uint32_t count)
{
    TConstants::Instance().LoadConstantsText(Platform::Utf8ToUString(
        "[Default]\r\nAUTOMATION_GLOBALLOGIC_RANGE=" + std::to_string(count) + "\r\n"));
}

// While it lives, projects reserve no automation global logics unless a test asks for them.
struct TNoAutomationLogics
{
    TNoAutomationLogics() { UseAutomationRange(0); }
    ~TNoAutomationLogics() { TConstants::Instance().LoadConstants(); }
    // A copy would reload the constants when it is destroyed, while the first object still needs
    // the range of 0.
    TNoAutomationLogics(const TNoAutomationLogics&) = delete;
    TNoAutomationLogics& operator=(const TNoAutomationLogics&) = delete;
};

// A device with logic ranges of kinds 0 and 2 at 0x100 and 0x200 and room for 64 global logics.
class TSourceTestDevice : public Testing::TTestDevice
{
public:
    explicit TSourceTestDevice(Bo_ns::IBlockObject* parent)
        : TTestDevice(9, IBaseDevice::KindFamily, parent)
    {
        (void)First.SetKind(0);
        (void)Last.SetKind(2);
    }
    // This is the highest logic number the device takes: logic 64 is still accepted with a source
    // and logic 65 is not.
    std::uint32_t GetMaxGlobalLogics(bool /*send*/) const override { return 64; }
    std::int32_t GetLogicProviderCount(bool /*flag*/) override { return 2; }
    ILogicProviderID* GetLogicProvider(std::int32_t index, bool /*flag*/) override
    {
        // Any index other than 0 gives the last range, so callers should stay below the count of
        // 2.
        return index == 0 ? static_cast<ILogicProviderID*>(&First) : &Last;
    }

    Testing::TFakeLogicRange First{0x100, 16};
    Testing::TFakeLogicRange Last{0x200, 16};
};

class GlobalDataOperationsTest : public ProjectFixture
{
protected:
    TGlobalData& Global() { return Project->GlobalData(); }

    // The ids come in the order of the vector, so comparing the result checks the order as well as
    // the content.
    static TGlobalIDs IDsOf(Bo_ns::IBOBaseVector& vector)
    {
        TGlobalIDs ids;
        for (std::uint32_t index = 0; index < vector.Size(); ++index)
            ids.push_back(vector.GetByIndex(index)->GetID());
        return ids;
    }

    // Clearing the history first makes the returned labels belong to this operation alone.
    // Anything a test does to prepare an element has to stay outside the call, or its steps appear
    // in the list too.
    std::vector<std::string> Recorded(const std::function<void()>& operation)
    {
        Bo_ns::IUndoManager& undo = *Project->GetUndoManager();
        undo.ClearHistory();
        undo.BeginEditOperation();
        operation();
        undo.EndEditOperation(u"Test");
        return Testing::LastUndoLabels(undo);
    }

    // The logic has to exist already, because the result of the lookup is used without a test.
    TQVObject& LogicObject(std::uint32_t id)
    {
        return *dynamic_cast<TQVObject*>(Global().GlobalLogics().GetByID(id));
    }

    // This member has to stand before Project. Members are initialised in the order of
    // declaration, and NewProject must already find a range of 0; at the end the constants are
    // reloaded after the project is gone.
    TNoAutomationLogics NoAutomation;
    std::unique_ptr<TQVProject> Project = NewProject();
};

// A global logic gets its number, as each one read from a file does, without touching the
// project's logic ids: before it had one it named no logic, not even the project's logic at
// the address just below the global logics' range.
TEST_F(GlobalDataOperationsTest, NumberingAGlobalLogicLeavesTheProjectsLogicIDsAlone)
{
    const auto below =
        static_cast<std::uint16_t>(Global().GetLogicProviderID()->GetLogicAddr() - 2);
    Testing::TTestLogicOwner owner(Project.get(), 1);
    const TLogicID& user = owner.AddUser(below);
    ASSERT_EQ(user.GetValue(), below);
    ASSERT_NE(Global().AddGlobalLogic(1), nullptr);
    ASSERT_NE(Global().AddGlobalLogic(2), nullptr);
    // Making two logics and giving them their numbers must not have moved the id that was
    // registered at the address below.
    EXPECT_EQ(user.GetValue(), below);
}

TEST_F(GlobalDataOperationsTest, AddsAnswerAnExistingElementAndOnlyLogicsAreSorted)
{
    // The higher id is added first, so the result 2, 5 can only come from sorting.
    for (const std::uint32_t id : {5u, 2u})
        ASSERT_NE(Global().AddGlobalLogic(id), nullptr);
    EXPECT_EQ(IDsOf(Global().GlobalLogics()), (TGlobalIDs{2, 5}));
    IGlobalLogic* existing = Global().AddGlobalLogic(5);
    // Adding an id that exists gives back the same object and leaves no undo step.
    EXPECT_TRUE(Recorded([&] { EXPECT_EQ(Global().AddGlobalLogic(5), existing); }).empty());

    EXPECT_EQ(Recorded([&] { (void)Global().AddGlobalLogic(3); }),
              (std::vector<std::string>{"Add Global Logic 'GlobalLogics'"}));
    EXPECT_EQ(IDsOf(Global().GlobalLogics()), (TGlobalIDs{2, 3, 5}));

    struct TCase
    {
        const char* Text;
        std::function<void(std::uint32_t)> Add;
        Bo_ns::IBOBaseVector* Vector;
    };
    const TCase appended[] = {
        {"Add Global Potentiometer 'GlobalPot'",
         [&](std::uint32_t id) { (void)Global().AddGlobalPot(id); }, Global().GetGlobalPots()},
        {"Add Global Label 'GlobalLabel'",
         [&](std::uint32_t id) { (void)Global().AddGlobalLabel(id); }, Global().GetGlobalLabels()},
    };
    for (const TCase& c : appended) {
        // The 7 is added outside Recorded, so just the step for 4 is seen. The order 7, 4 shows
        // that pots and labels are appended and not sorted.
        c.Add(7);
        EXPECT_EQ(Recorded([&] { c.Add(4); }), (std::vector<std::string>{c.Text}));
        EXPECT_EQ(IDsOf(*c.Vector), (TGlobalIDs{7, 4})) << c.Text;
    }
    EXPECT_NE(Global().AddGlobalLabel(4), nullptr);
}

// Each kind brings its own functions for adding, asking and deleting, so one loop can run the same
// checks on logics, pots and labels. An element counts as unused while it has no label and, for a
// logic, no source.
TEST_F(GlobalDataOperationsTest, OnlyAnUnusedElementIsDeleted)
{
    using TMake = std::function<void(TQVObject&)>;
    const TMake nothing = [](TQVObject&) {};
    const TMake label = [](TQVObject& object) { ASSERT_TRUE(object.SetLabel(u"Air")); };
    const TMake source = [&](TQVObject& object) {
        TLogicID* id = dynamic_cast<TGlobalLogicBase&>(object).GetSource();
        ASSERT_NE(id, nullptr);
        (void)id->SetValue(0x42000010);
    };
    struct TKind
    {
        const char* Text;
        std::function<TQVObject*(std::uint32_t)> Add;
        std::function<bool(std::uint32_t)> CanDelete;
        std::function<bool(std::uint32_t)> Delete;
        Bo_ns::IBOBaseVector* Vector;
    };
    const TKind logics{"Delete Global Logic 'GlobalLogics'",
                       [&](std::uint32_t id) {
                           return dynamic_cast<TQVObject*>(Global().AddGlobalLogic(id)->AsQVO());
                       },
                       [&](std::uint32_t id) { return Global().CanDeleteGlobalLogic(id); },
                       [&](std::uint32_t id) { return Global().DeleteGlobalLogic(id); },
                       &Global().GlobalLogics()};
    const TKind pots{"Delete Global Pot 'GlobalPot'",
                     [&](std::uint32_t id) {
                         // The pot's own class comes later: it is found in its vector.
                         (void)Global().AddGlobalPot(id);
                         return dynamic_cast<TQVObject*>(Global().GetGlobalPots()->GetByID(id));
                     },
                     [&](std::uint32_t id) { return Global().CanDeleteGlobalPot(id); },
                     [&](std::uint32_t id) { return Global().DeleteGlobalPot(id); },
                     Global().GetGlobalPots()};
    const TKind labels{"Delete Global Label 'GlobalLabel'",
                       [&](std::uint32_t id) {
                           return dynamic_cast<TQVObject*>(Global().AddGlobalLabel(id)->AsQVO());
                       },
                       [&](std::uint32_t id) { return Global().CanDeleteGlobalLabel(id); },
                       [&](std::uint32_t id) { return Global().DeleteGlobalLabel(id); },
                       Global().GetGlobalLabels()};
    struct TCase
    {
        const char* Name;
        const TKind& Kind;
        TMake Make;
        bool Deleted;
    };
    const TCase cases[] = {
        {"an unused logic", logics, nothing, true},
        {"a labelled logic", logics, label, false},
        {"a logic with a source", logics, source, false},
        {"an unused pot", pots, nothing, true},
        {"a labelled pot", pots, label, false},
        {"an unused label", labels, nothing, true},
        {"a labelled label", labels, label, false},
    };
    std::uint32_t id = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The id rises over all kinds, so each case works on an element that no earlier case has
        // touched.
        ++id;
        TQVObject* object = c.Kind.Add(id);
        ASSERT_NE(object, nullptr);
        // The element is changed before Recorded starts; otherwise the step for setting its label
        // would be among the recorded ones.
        c.Make(*object);
        EXPECT_EQ(c.Kind.CanDelete(id), c.Deleted);
        const std::vector<std::string> recorded =
            Recorded([&] { EXPECT_EQ(c.Kind.Delete(id), c.Deleted); });
        // A refused deletion must leave the undo history empty, while a successful one records
        // exactly its own text.
        EXPECT_EQ(recorded,
                  c.Deleted ? std::vector<std::string>{c.Kind.Text} : std::vector<std::string>{});
        EXPECT_EQ(c.Kind.Vector->GetByID(id) == nullptr, c.Deleted);
    }
    for (const TKind* kind : {&logics, &pots, &labels}) {
        // No element has the id 99. Asking and deleting both answer false, and the attempt records
        // nothing.
        EXPECT_FALSE(kind->CanDelete(99)) << kind->Text;
        EXPECT_TRUE(Recorded([&] { EXPECT_FALSE(kind->Delete(99)); }).empty()) << kind->Text;
    }
}

TEST_F(GlobalDataOperationsTest, OutsideAProjectNothingIsRecorded)
{
    // Without a parent there is no project and so no undo manager to record into. Adding and
    // deleting have to work all the same.
    TGlobalData alone(nullptr, 2);
    EXPECT_NE(alone.AddGlobalLogic(4), nullptr);
    EXPECT_TRUE(alone.DeleteGlobalLogic(4));
    EXPECT_EQ(alone.GlobalLogics().Size(), 0u);
}

TEST_F(GlobalDataOperationsTest, AutomationLogicsAreReservedFromTheConstant)
{
    UseAutomationRange(3);
    // The range is read when this function runs and not when the project is made, since the
    // project was created with a range of 0.
    Global().InitAutomationGlobalLogics();
    ASSERT_EQ(IDsOf(Global().GlobalLogics()), (TGlobalIDs{1, 2, 3}));
    for (const std::uint32_t id : {1u, 2u, 3u})
        EXPECT_FALSE(LogicObject(id).GetLabelValue()->GetAsText().empty()) << id;
    ASSERT_TRUE(LogicObject(2).SetLabel(u"Studio"));
    // The second run finds the ids 1 to 3 in place, so it adds nothing and leaves the new label of
    // logic 2 alone.
    EXPECT_TRUE(Recorded([&] { Global().InitAutomationGlobalLogics(); }).empty());
    EXPECT_EQ(LogicObject(2).GetLabelValue()->GetAsText(), u"Studio");

    UseAutomationRange(500);
    // The log is emptied so that the check below sees the message of this run alone.
    Log.Clear();
    Global().InitAutomationGlobalLogics();
    // The three logics made before count towards the limit of 200, so this run adds 197.
    EXPECT_EQ(Global().GlobalLogics().Size(), 200u);
    EXPECT_EQ(Log.TailsFrom("Automation global logic range"),
              (std::vector<std::string>{"Automation global logic range 500 cut to 200"}));
}

TEST_F(GlobalDataOperationsTest, NoAutomationLogicsForARangeOf0)
{
    Global().InitAutomationGlobalLogics();
    EXPECT_EQ(Global().GlobalLogics().Size(), 0u);
}

// The answer is the lowest id in the given range that no resource uses: with 1 and 2 in one
// resource and 3 in another it is 4. Without any resource the answer is 0, and when all ids are
// taken it is 0xFFFFFFFF.
TEST_F(GlobalDataOperationsTest, AFreeSubscriberIDIsChosenProjectWide)
{
    using TResources = std::vector<TGlobalIDs>;
    TGlobalIDs all(150);
    std::iota(all.begin(), all.end(), 1u);
    struct TCase
    {
        const char* Name;
        TResources Resources;
        std::uint32_t First;
        std::uint32_t Last;
        std::uint32_t Expected;
    };
    // An empty outer list means no resource, while a list with one empty list inside means one
    // resource without subscribers. The last two cases end at the highest 32-bit number, where a
    // counter that goes on would wrap to 0. Both expect 0xFFFFFFFF, once for nothing free and once
    // as the free id itself.
    const TCase cases[] = {
        {"no resource", {}, 1, 150, 0},
        {"a resource without subscribers", {{}}, 1, 150, 1},
        {"1, 2 and 3 in two resources", {{1, 2}, {3}}, 1, 150, 4},
        {"1 and the last", {{1}, {150}}, 1, 150, 2},
        {"all taken", {all}, 1, 150, 0xFFFFFFFF},
        {"the top two taken", {{0xFFFFFFFE, 0xFFFFFFFF}}, 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFF},
        {"the top one free", {{0xFFFFFFFE}}, 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFF},
    };
    for (const TCase& c : cases) {
        // A new project for each case keeps the subscribers of one case out of the next.
        auto project = NewProject(4);
        TGlobalData& global = project->GlobalData();
        auto& resources = dynamic_cast<Bo_ns::IBOBaseVector&>(
            *global.GetChildByID(TGlobalData::GlobalResourcesID));
        for (const TGlobalIDs& ids : c.Resources) {
            auto* resource = dynamic_cast<IGlobalResource*>(resources.Insert(Bo_ns::END));
            ASSERT_NE(resource, nullptr);
            for (const std::uint32_t id : ids)
                (void)resource->GetSubscribers()->Insert(Bo_ns::END)->SetID(id, 0);
        }
        EXPECT_EQ(global.GetFreeSubscriberID(c.First, c.Last), c.Expected) << c.Name;
    }
}

// Logic number n lies at the base address plus n - 1, so logic 1 is at the base and logic 200 at
// base + 199. The order in which the logics are added does not matter.
TEST_F(GlobalDataOperationsTest, GlobalLogicsTakeTheAddressOfTheirNumber)
{
    ILogicProviderID* range = Global().GetLogicProviderID();
    const std::uint16_t start = range->GetBaseAddr();
    (void)Global().AddGlobalLogic(1);
    (void)Global().AddGlobalLogic(200);
    (void)Global().AddGlobalLogic(3);
    const auto address = [&](std::uint32_t id) {
        auto* logic = dynamic_cast<TGlobalLogic*>(Global().GlobalLogics().GetByID(id));
        return logic ? logic->GetLogicProvider(0, false)->GetLogicAddr() : 0;
    };
    EXPECT_EQ(address(1), start);
    EXPECT_EQ(address(200), start + 199);
    const std::uint16_t before = address(3);
    ASSERT_TRUE(LogicObject(3).SetID(5, 0));
    // The address follows the new number: going from 3 to 5 moves it up by 2.
    EXPECT_EQ(address(5), before + 2);

    auto copy = NewProject(3);
    ASSERT_EQ(Read(Write(Global(), Bo_ns::bffNoHeader), copy->GlobalData(), Bo_ns::bffNoHeader),
              Bo_ns::frOk);
    auto* read = dynamic_cast<TGlobalLogic*>(copy->GlobalData().GlobalLogics().GetByID(200));
    ASSERT_NE(read, nullptr);
    // After reading, the address is worked out from the base of the project that was read into.
    EXPECT_EQ(read->GetLogicProvider(0, false)->GetLogicAddr(),
              copy->GlobalData().GetLogicProviderID()->GetBaseAddr() + 199);
    EXPECT_EQ(read->GetTypeText(), u"GL");
}

TEST_F(GlobalDataOperationsTest, SourcesAreTestedAgainstKindAndDevice)
{
    (void)Global().AddGlobalLogic(1);
    (void)Global().AddGlobalLogic(64);
    (void)Global().AddGlobalLogic(65);
    auto& first = dynamic_cast<TGlobalLogic&>(LogicObject(1));
    TLogicID global(Project->AsBO());
    // This gives the id the value of logic 1, so it names a global logic. Such a source is refused
    // with a device and without one.
    global.ReInit(first.GetLogicProvider(0, false)->GetLogicID());
    TSourceTestDevice device(Project->AsBO());
    struct TCase
    {
        const char* Name;
        std::uint32_t Logic;
        const TLogicID* ID;
        IBaseDevice* Device;
        bool Accepted;
    };
    // The device's ranges start at 0x100 and 0x200. An id of 0x180 lies between the two starts and
    // is refused, while 0x0FF and 0x201 lie just outside and are accepted. Without a device 0x180
    // is accepted too, as there are no ranges to compare it with.
    const TLogicID none(0u, 0u);
    const TLogicID inside(0x180u, 0u);
    const TLogicID below(0x0FFu, 0u);
    const TLogicID above(0x201u, 0u);
    const TCase cases[] = {
        {"no id", 1, nullptr, nullptr, false},
        {"an unset id", 1, &none, nullptr, false},
        {"a global logic", 1, &global, nullptr, false},
        {"a global logic with a device", 1, &global, &device, false},
        {"no device", 1, &inside, nullptr, true},
        {"inside the device's ranges", 1, &inside, &device, false},
        {"below them", 1, &below, &device, true},
        {"above them", 64, &above, &device, true},
        {"beyond the device's limit", 65, &above, &device, false},
    };
    for (const TCase& c : cases) {
        auto& logic = dynamic_cast<TGlobalLogic&>(LogicObject(c.Logic));
        EXPECT_EQ(logic.IsSourceAcceptable(c.ID, c.Device), c.Accepted) << c.Name;
    }
}

TEST_F(GlobalDataOperationsTest, DeletingALogicRemovesTheReferencesToItUndoably)
{
    (void)Global().AddGlobalLogic(1);
    (void)Global().AddGlobalLogic(2);
    auto& first = dynamic_cast<TGlobalLogic&>(LogicObject(1));
    const std::uint32_t value = first.GetLogicProvider(0, false)->GetLogicID();
    // GetSource gives a const pointer here, and the cast lets the test set the source directly.
    // Logic 2 then refers to logic 1 through its id.
    auto* source = const_cast<TLogicID*>(dynamic_cast<TGlobalLogic&>(LogicObject(2)).GetSource());
    ASSERT_NE(source, nullptr);
    (void)source->SetValue(value);
    ASSERT_EQ(source->GetValue(), value);

    // The referring logic lies in the vector saved for the step.
    EXPECT_EQ(Recorded([&] { EXPECT_TRUE(Global().DeleteGlobalLogic(1)); }).size(), 1u);
    // The logic is looked up again after the deletion and again after the undo, because the step
    // works on the saved vector and pointers taken earlier may no longer belong to it.
    auto* kept = dynamic_cast<TGlobalLogic*>(Global().GlobalLogics().GetByID(2));
    ASSERT_NE(kept, nullptr);
    EXPECT_FALSE(kept->GetSource()->IsSet());

    Project->GetUndoManager()->Undo();
    auto* restored = dynamic_cast<TGlobalLogic*>(Global().GlobalLogics().GetByID(2));
    ASSERT_NE(restored, nullptr);
    // One undo brings back both the deleted logic and the reference to it.
    EXPECT_EQ(restored->GetSource()->GetValue(), value);
    EXPECT_NE(Global().GlobalLogics().GetByID(1), nullptr);
}

TEST_F(GlobalDataOperationsTest, TheStoredFormKeepsLogicsAndLabels)
{
    (void)Global().AddGlobalLogic(4);
    ASSERT_TRUE(LogicObject(4).SetLabel(u"Red light"));
    (void)Global().AddGlobalLabel(2);
    const Testing::TBytes bytes = Write(Global(), Bo_ns::bffNoHeader);
    // The list fixes the order in which the blocks are written as well as which ones there are, so
    // a new block in the stored form changes this expectation.
    EXPECT_EQ(Testing::TopLevelBlockIDs(bytes),
              (TGlobalIDs{1, TGlobalData::TalkbackSystemID, TGlobalData::GlobalLogicsID,
                          TGlobalData::AdministrationID, TGlobalData::SnapshotTypesID,
                          TGlobalData::DataHWInfoID, TGlobalData::FontsID,
                          TGlobalData::ColorPalettesID, TGlobalData::GlobalLabelsID}));
    // With values only, the global data writes its own block 1 and none of its children.
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(Global(), Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly)),
              (TGlobalIDs{1}));

    auto copy = NewProject(3);
    ASSERT_EQ(Read(bytes, copy->GlobalData(), Bo_ns::bffNoHeader), Bo_ns::frOk);
    TQVObjectVec& logics = copy->GlobalData().GlobalLogics();
    ASSERT_EQ(IDsOf(logics), (TGlobalIDs{4}));
    EXPECT_EQ(dynamic_cast<TQVObject*>(logics.GetByID(4))->GetLabelValue()->GetAsText(),
              u"Red light");
    EXPECT_EQ(IDsOf(*copy->GlobalData().GetGlobalLabels()), (TGlobalIDs{2}));
}

TEST_F(GlobalDataOperationsTest, AFileWithoutSnapshotTypesReadsTheDefaultOne)
{
    // The type is removed from the source so that the file has none, and below from the target
    // too, so the one found at the end must come from reading.
    Global().GetSnapshotTypes()->Clear();
    const Testing::TBytes bytes = Write(Global(), Bo_ns::bffNoHeader);
    auto copy = NewProject(3);
    Bo_ns::IBOBaseVector& types = *copy->GlobalData().GetSnapshotTypes();
    types.Clear();
    ASSERT_EQ(Read(bytes, copy->GlobalData(), Bo_ns::bffNoHeader), Bo_ns::frOk);
    ASSERT_EQ(types.Size(), 1u);
    EXPECT_EQ(dynamic_cast<TQVObject*>(types.GetByIndex(0))->GetLabelValue()->GetAsText(),
              u"(default)");
}

TEST_F(GlobalDataOperationsTest, ImportAddsMissingLogicsAndReportsMismatches)
{
    struct TLogic
    {
        std::uint32_t ID;
        const char16_t* Label;
        std::uint32_t Source;
    };
    // Labels and sources are set the same way in both projects, so a difference between them comes
    // from the lists given here.
    const auto fill = [](TGlobalData& global, std::initializer_list<TLogic> logics) {
        for (const TLogic& logic : logics) {
            auto& object =
                dynamic_cast<TGlobalLogicBase&>(*global.AddGlobalLogic(logic.ID)->AsQVO());
            (void)object.GetLabelValue()->SetText(logic.Label);
            (void)object.GetSource()->SetValue(logic.Source);
        }
    };
    // Equal in 4, another label in 5, another source in 6; 9 is new.
    fill(Global(), {{4, u"Same", 0x42000010}, {5, u"Mine", 0}, {6, u"Src", 0x42000010}});
    auto other = NewProject(3);
    TGlobalData& theirs = other->GlobalData();
    fill(theirs, {{9, u"New", 0x43000011},
                  {4, u"Same", 0x42000010},
                  {5, u"Theirs", 0},
                  {6, u"Src", 0x42000011}});
    // Both talkback systems know member 2 by other labels.
    for (const auto& [global, label] :
         {std::pair<TGlobalData*, const char16_t*>{&Global(), u"Desk"}, {&theirs, u"Booth"}}) {
        auto& system = dynamic_cast<TTalkbackSystem&>(*global->GetTalkbackSystem());
        auto& member =
            dynamic_cast<TTalkbackMember&>(*system.Matrix().Members().Insert(Bo_ns::END));
        (void)member.SetID(2, 0);
        (void)member.SetLabel(label);
    }

    // The report starts with a line of its own to show that the import appends to the text and
    // does not replace it.
    Platform::UString report = u"Start\n";
    Global().ImportGlobalLogics(&theirs, report);
    // Logic 4 is equal on both sides and logic 9 is new, so neither is reported. The talkback
    // member is named by the label it has in the receiving project, "Desk".
    EXPECT_EQ(report, u"Start\n"
                      u"Global Logic GL 5: Existent and imported data don't match.\n"
                      u"Global Logic GL 6: Existent and imported data don't match.\n"
                      u"Talkback Member \"Desk\": Existent and imported data don't match.\n");
    // The own logics win; the new one is appended with the id its place gave it.
    EXPECT_EQ(LogicObject(5).GetLabelValue()->GetAsText(), u"Mine");
    EXPECT_EQ(dynamic_cast<TGlobalLogicBase&>(LogicObject(6)).GetSource()->GetValue(), 0x42000010u);
    ASSERT_EQ(Global().GlobalLogics().Size(), 4u);
    // The project's own logics 4, 5 and 6 hold the places 0 to 2, so the imported one is at index
    // 3.
    auto* copy = dynamic_cast<TGlobalLogicBase*>(Global().GlobalLogics().GetByIndex(3));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetLabelValue()->GetAsText(), u"New");
    EXPECT_EQ(copy->GetSource()->GetValue(), 0x43000011u);
    EXPECT_NE(copy->GetID(), 9u);
}

TEST_F(GlobalDataOperationsTest, TheTreeShowsAdministrationLinksAndTalkback)
{
    EXPECT_EQ(Global().GetTreeChildCount(), 3);
    EXPECT_EQ(Global().GetTreeChild(0), Global().GetAdministration()->AsQVO()->AsBO());
    EXPECT_NE(Global().GetTreeChild(1), nullptr);
    EXPECT_EQ(Global().GetTreeChild(2), Global().GetTalkbackSystem()->AsQVO()->AsBO());
    // An index equal to the count gives null.
    EXPECT_EQ(Global().GetTreeChild(3), nullptr);
}

}  // namespace

namespace {

// Reading fills in the automation logics and a palette but no talkback system and no user; those
// come with InitDefaults, which adds what is missing and does not double what is there.
TEST_F(GlobalDataOperationsTest, AnUpgradeLeavesTalkbackAndUsersToTheDefaults)
{
    UseAutomationRange(2);
    TGlobalData alone(nullptr, 2);
    auto& palettes = *dynamic_cast<TColorPalettes*>(alone.GetColorPalettes());
    ASSERT_EQ(palettes.Size(), 0u);
    // Reading values only still runs the upgrade's steps.
    ASSERT_EQ(Read(Write(Global(), Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly), alone,
                   Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly),
              Bo_ns::frOk);
    // The written project has no logics, so 1 and 2 come from the range of 2 set above and not
    // from the data that was read.
    EXPECT_EQ(IDsOf(alone.GlobalLogics()), (TGlobalIDs{1, 2}));
    ASSERT_EQ(palettes.Size(), 1u);
    EXPECT_EQ(palettes.GetByIndex(0)->GetID(), 0u);
    EXPECT_EQ(alone.GetTalkbackSystem(), nullptr);
    EXPECT_EQ(dynamic_cast<TAdministration&>(*alone.GetAdministration()).GetAnyUserProvider(),
              nullptr);

    alone.InitDefaults();
    EXPECT_NE(dynamic_cast<TAdministration&>(*alone.GetAdministration()).GetAnyUserProvider(),
              nullptr);
    // The palette and the two logics made while reading are kept as they are.
    EXPECT_EQ(palettes.Size(), 1u);
    ASSERT_NE(alone.GetTalkbackSystem(), nullptr);
    EXPECT_EQ(alone.GetTalkbackSystem()->AsQVO()->AsBO()->GetID(), TGlobalData::TalkbackSystemID);
    EXPECT_EQ(IDsOf(alone.GlobalLogics()), (TGlobalIDs{1, 2}));
    ASSERT_EQ(alone.GetSnapshotTypes()->Size(), 1u);
}

TEST_F(GlobalDataOperationsTest, TheDefaultsMakeFontsThenLogicsThenTheSnapshotType)
{
    UseAutomationRange(1);
    ASSERT_EQ(Global().GetSnapshotTypes()->Size(), 1u);
    Global().GetSnapshotTypes()->Delete(0);
    Bo_ns::IBOBaseVector& fonts = *Global().GetFonts();
    // The count is taken before the fonts are cleared, as it tells how many InitDefaults has to
    // make again.
    const std::uint32_t fontCount = fonts.Size();
    ASSERT_GT(fontCount, 0u);
    fonts.Clear();
    // The built-in fonts are named first, then the automation logic is made and labelled,
    // then the snapshot type; an unlabelled logic is named by its type and number.
    const std::vector<std::string> recorded = Recorded([&] { Global().InitDefaults(); });
    // Each font gives one entry for its label. The other four belong to the logic and the snapshot
    // type, two for each: one for making it and one for its label.
    ASSERT_EQ(recorded.size(), fontCount + 4);
    for (std::uint32_t index = 0; index < fontCount; ++index)
        EXPECT_EQ(recorded[index].rfind("Set '(Font ", 0), 0u) << recorded[index];
    // The label is built from the name STR_PLAYOUTSYSTEM and the logic's number.
    EXPECT_EQ(std::vector<std::string>(recorded.begin() + fontCount, recorded.end()),
              (std::vector<std::string>{"Add Global Logic 'GlobalLogics'",
                                        "Set '(GL 1)'.'Label'='STR_PLAYOUTSYSTEM 1'",
                                        "Init SnapshotTypes 'ChannelSnapshotType'",
                                        "Set '(Ch Snap Type 1)'.'Label'='(default)'"}));
    EXPECT_EQ(fonts.Size(), fontCount);
}

}  // namespace

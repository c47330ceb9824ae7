/*
 * Checks how an action from the hardware database drives a bound control: it looks behaviours up
 * by event, evaluates their conditions, runs their statements and hands the control a list. The
 * fixture fills one active data set from two XML test files; a test then finds an action by its
 * link or builds one, binds a recording control and fires events. Statements write through to the
 * control's property table, so effects are read back there and in captured log lines. Actions
 * belong to the data set, controls to the test, and a control has to unbind itself before it dies.
 */
#include "../Parts/HWElementTest.h"

#include <HWDB/XMLParser/Actions/HWConfigControlAction.h>
#include <HWDB/XMLParser/Core/HWInfoClassIDs.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Evaluator/StringParser.h>
#include <HWDB/XMLParser/Parts/ConfigurableControl.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <Platform/Ui/PublishedProps.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Hwinfo_ns::IQXMConfigurableControl;
using Hwinfo_ns::THWConfigControlAction;
using Hwinfo_ns::THWConfigControlActionBehavior;
using Hwinfo_ns::THWInfoRoot;
using Platform::UString;
using Platform::UStringView;

using TItems = std::vector<std::pair<std::int32_t, UString>>;

/// A control that records what the action hands it; its component is a property table.
class TTestControl : public IQXMConfigurableControl
{
public:
    // The start values matter to the tests: "Checked" false keeps the fixture's change behaviour
    // from holding, "Enabled" true shows whether a statement ran, and an "ItemIndex" of -1 is a
    // value that the init statement visibly replaces.
    explicit TTestControl(UStringView link, bool hasComponent = true)
        : Link(link)
        , HasComponent(hasComponent)
    {
        Props.AddBoolean(u"Enabled", true);
        Props.AddBoolean(u"Checked", false);
        Props.AddInteger(u"ItemIndex", -1);
    }
    // Without this release the action would keep a pointer to a destroyed control. In a destructor
    // the call reaches this class's own override, and the members are still alive at this point.
    ~TTestControl() override { ReleaseControlOwner(); }

    void SetControlOwner(Bo_ns::IHWConfigControlAction* action) override { Owner = action; }
    void ReleaseControlOwner() override
    {
        // The owner is cleared before the action is told, so a call back into this method during
        // the unbinding finds null and ends. A second release, such as the one from the
        // destructor, does nothing for the same reason.
        if (Bo_ns::IHWConfigControlAction* action = std::exchange(Owner, nullptr))
            action->UnbindControl();
    }
    void RefreshFromAction() override
    {
        // An unlinked control has no owner and leaves the refresh without effect.
        if (Owner)
            Owner->UpdateControl(this);
    }
    void SetListItems(const Bo_ns::TObjectsList& list) override
    {
        // Ids and captions are copied out, so that a test can compare them after the action's list
        // is gone.
        TItems items;
        for (const Bo_ns::TListObject& element : list)
            items.emplace_back(element.GetID(), element.GetCaption());
        Lists.push_back(items);
        // Stored at the same position as the list above it. It keeps the index as it was when the
        // list arrived, which shows whether a statement ran before or after the handover.
        IndexAtList.push_back(Props.GetOrd(u"ItemIndex"));
    }
    Hwinfo_ns::TControlComponent GetControlComponent() override
    {
        // The empty component stands for a control that offers no properties to the action.
        if (!HasComponent)
            return {};
        // The action gets the address of the table itself, so its writes show up in Props at once.
        // "Combo1" is the name that the log lines are searched for.
        return {&Props, u"Combo1"};
    }
    void SetActionLinkName(UStringView name) override { Link = UString(name); }
    UString GetActionLinkName() const override { return Link; }
    void SetActionProperty(UStringView name) override { Property = UString(name); }
    UString GetActionProperty() const override { return Property; }
    std::int32_t GetValue() const override { return Value; }
    void SetValue(std::int32_t value) override { Value = value; }

    Platform::Ui::TPublishedPropsTable Props;
    UString Link;
    UString Property;
    std::int32_t Value = 0;
    bool HasComponent = true;
    // Borrowed, not owned; null as long as the control is not bound through a link.
    Bo_ns::IHWConfigControlAction* Owner = nullptr;
    std::vector<TItems> Lists;
    // Runs parallel to Lists: entry i is the item index at the arrival of list i.
    std::vector<std::int64_t> IndexAtList;
};

/// A database with one active data set: the event and part-type defines, two parts, the
/// fixture's relation and actions.
class HWConfigControlActionTest : public HWDBTesting::THWElementTest
{
protected:
    HWConfigControlActionTest()
    {
        Hwinfo_ns::SetGlobalHWInfoDB(Database.get());
        DataSet = dynamic_cast<THWInfoRoot*>(Database->AddDataSet());
        Hwinfo_ns::THWInfoRootInfo info;
        // The same number is passed to the selection below, so the root info has to be entered
        // before the data set can be selected by it.
        info.Version = 0x08020000;
        (void)DataSet->SetRootInfo(info);
        (void)Database->SelectDataSet(0x08020000);
        AddPart(10, u"TestCore");
        AddPart(11, u"TestIO");
        LoadFixture();
    }
    ~HWConfigControlActionTest() override
    {
        // The database is reset by hand because a member is destroyed only after this body, when
        // the global pointer would already be null.
        Database.reset();
        Hwinfo_ns::SetGlobalHWInfoDB(nullptr);
        Hwinfo_ns::ReleaseOperatorMap();
    }

    /// The actions fixture with the defines it names (the event words, TRUE and FALSE, the
    /// part types), entered as the import enters them.
    void LoadFixture()
    {
        // The order counts: an event word that no define knows gives the event type 0, so the
        // defines have to be in place before the actions that use them.
        for (const char16_t* file : {u"/hwdb/xml/defines.xml", u"/hwdb/xml/actions.xml"}) {
            Platform::Xml::TXmlDocument document;
            // A fatal assertion needs a function that returns void, which is why the loading is
            // not written in the constructor. A failure leaves just this function, but GoogleTest
            // then does not run the test body.
            ASSERT_TRUE(document.Load(UString(QXM_TESTDATA_DIR) + file, {}));
            // Walks the direct children of the root element; elements of other names than the
            // three below are passed over.
            for (Platform::Xml::TXmlNode node = document.DocumentElement().FirstChildElement();
                 node; node = node.NextSiblingElement()) {
                if (node.Name() == u"DEFINE") {
                    const UString type = node.Attribute(u"type").value_or(u"");
                    const UString name = node.Attribute(u"Name").value_or(u"");
                    // A define with a type is entered under both parts joined by a dot, so type
                    // "A" and name "B" give "A.B"; without a type the bare name is used.
                    const UString full = type.empty() ? name : type + u"." + name;
                    // Base 0 lets the prefix decide: "16" and "0x10" both give 16, while "010" is
                    // octal and gives 8. A missing value counts as "0"; text that is no number
                    // makes std::stoul throw.
                    const auto value = static_cast<std::uint32_t>(
                        std::stoul(Platform::UStringToUtf8(node.Attribute(u"Value").value_or(u"0")),
                                   nullptr, 0));
                    HWDBTesting::AddDefines(DataSet->GetConsts(), {{full.c_str(), value}});
                } else if (node.Name() == u"RELATION") {
                    DataSet->AddRelation(node);
                } else if (node.Name() == u"CONFIGACTION") {
                    DataSet->AddConfigControlAction(node);
                }
            }
        }
    }

    void AddPart(std::uint32_t type, const char16_t* name)
    {
        // The new part belongs to the data set's list. Its id is the type number, and the list
        // test expects the entries of these two names with the ids 10 and 11.
        auto* part = dynamic_cast<Hwinfo_ns::THWPartInfo*>(DataSet->GetParts().Insert(Bo_ns::END));
        ASSERT_NE(part, nullptr);
        (void)part->SetID(type, 0);
        part->SetName(name);
    }

    // Null when no action has the link, since the cast passes a null result through. The action
    // stays the data set's.
    THWConfigControlAction* Action(UStringView link)
    {
        return dynamic_cast<THWConfigControlAction*>(
            DataSet->GetConfigControlActions().FindAction(link));
    }

    /// A new action of its own with the behaviours {event, condition, statement, source}.
    THWConfigControlAction* MakeAction(
        std::initializer_list<
            std::tuple<std::uint32_t, const char16_t*, const char16_t*, const char16_t*>> behaviors)
    {
        // The action is inserted into the data set, which owns it, and gets no link name; tests
        // bind their control to it directly instead of linking by name.
        auto* action = dynamic_cast<THWConfigControlAction*>(
            DataSet->GetConfigControlActions().Insert(Bo_ns::END));
        // Behaviours are appended in the order of the list, so a position in the braces is the
        // index that FindBehavior and DoAction work with.
        for (const auto& [event, condition, statement, source] : behaviors) {
            auto* behavior = dynamic_cast<THWConfigControlActionBehavior*>(
                action->GetBehaviors().Insert(Bo_ns::END));
            // The number is stored directly, without the look-up of an event word that an import
            // makes.
            behavior->FEventType = event;
            (void)behavior->FConditionStr.SetText(condition);
            (void)behavior->FActionStatement.SetText(statement);
            (void)behavior->FDataSourceStr.SetText(source);
        }
        return action;
    }

    std::unique_ptr<Hwinfo_ns::THWInfoDBImpl> Database =
        std::make_unique<Hwinfo_ns::THWInfoDBImpl>(0, u"HWInfo.qhi");
    // Points into Database and dangles once that is reset.
    THWInfoRoot* DataSet = nullptr;
};

TEST_F(HWConfigControlActionTest, LinksThatDifferInCaseAndDollarShareOneAction)
{
    THWConfigControlAction* action = Action(u"partlist");
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->GetLinkName(), u"PARTLIST");
    EXPECT_EQ(action->GetName(), u"ConfigAction with PARTLIST");
    // The id is the hash of the upper-case link, which is how spellings that differ in case meet
    // in one action.
    EXPECT_EQ(action->GetID(), Hwinfo_ns::HashName(u"PARTLIST"));
    ASSERT_EQ(action->GetBehaviors().Size(), 2u);
    const auto* init = dynamic_cast<THWConfigControlActionBehavior*>(action->GetBehaviors()[0]);
    const auto* change = dynamic_cast<THWConfigControlActionBehavior*>(action->GetBehaviors()[1]);
    // 4 is the event whose behaviour brings the list, 2 the one for a change; the tests below fire
    // the same numbers.
    EXPECT_EQ(init->FEventType, 4u);
    EXPECT_EQ(init->FConditionStr.GetText(), u"1");  // a missing condition
    EXPECT_EQ(init->FDataSourceStr.GetText(), u"TEST_LIST");
    EXPECT_EQ(change->FEventType, 2u);
    EXPECT_EQ(change->FConditionStr.GetText(), u"$CONTROL.CHECKED");
    EXPECT_EQ(change->FActionStatement.GetText(), u"$CONTROL.ENABLED:0");
    // The leading "$" is kept by the look-up.
    EXPECT_TRUE(DataSet->GetConfigControlActions().HasAction(u"PartList"));
    EXPECT_FALSE(DataSet->GetConfigControlActions().HasAction(u"$PartList"));
    EXPECT_EQ(action->GetClassName(), u"Hwinfo_ns::THWConfigControlAction");
    EXPECT_EQ(action->GetFullUniqueName(), action->GetUniqueName());
}

// An entry without an event and one with an unknown word end alike, with event type 0. The second
// behaviour is appended to the existing "OTHER" action, so it is found at index 1.
TEST_F(HWConfigControlActionTest, TheNotGivenEventAndUnknownWordsGiveZero)
{
    THWConfigControlAction* other = Action(u"OTHER");
    ASSERT_NE(other, nullptr);
    const auto* behavior = dynamic_cast<THWConfigControlActionBehavior*>(other->GetBehaviors()[0]);
    EXPECT_EQ(behavior->FEventType, 0u);
    (void)DataSet->GetConfigControlActions().AddBehavior(u"OTHER", u"NoSuchWord", u"1", u"", u"");
    const auto* unknown = dynamic_cast<THWConfigControlActionBehavior*>(other->GetBehaviors()[1]);
    EXPECT_EQ(unknown->FEventType, 0u);
    // The id follows the word without a separator, so id 1 gives "ConfigControlActionBehavior1".
    EXPECT_EQ(behavior->GetName(), UString(u"ConfigControlActionBehavior")
                                       + UString(Platform::Format(u"%u", behavior->GetID())));
}

TEST_F(HWConfigControlActionTest, ImportLogsOk)
{
    // The capture has to exist before the import, or the line would not be caught.
    TCapturedFormatter log{u"-debug:0x2005"};
    const Platform::Xml::TXmlNode node = Element(R"(<CONFIGACTION link="X" event="Click"/>)");
    DataSet->AddConfigControlAction(node);
    // The text must match the logged line letter for letter; whoever changes one has to change the
    // other.
    EXPECT_EQ(
        log.LinesWith(u"HWInfo: new ConfigControl in xml found! add-cfgctrlatcion(OK)").size(), 1u);
}

TEST_F(HWConfigControlActionTest, FixtureFillsTheListAndReactsToAChange)
{
    TTestControl control(u"PartList");
    EXPECT_TRUE(Database->HasConfigControlAction(&control));
    ASSERT_TRUE(Database->LinkConfigControl(&control, DataSet));
    THWConfigControlAction* action = Action(u"PARTLIST");
    EXPECT_EQ(control.Owner, action);
    EXPECT_EQ(action->GetContext(), DataSet);
    // The refresh goes from the control to its owner's UpdateControl and comes back through
    // SetListItems, so one call gives one recorded list.
    control.RefreshFromAction();
    ASSERT_EQ(control.Lists.size(), 1u);
    // A term with no define stays in the list under its own text, with 0x7FFFFFFF in place of a
    // value.
    const TItems expected{{10, u"TestCore"}, {11, u"TestIO"}, {0x7FFFFFFF, u"NOTADEFINE"}};
    EXPECT_EQ(control.Lists[0], expected);
    // The init statement ran before the control saw the list.
    EXPECT_EQ(control.IndexAtList[0], 1);
    // Not checked: the change behaviour does not hold.
    EXPECT_FALSE(action->FireEvent(2));
    // The unchanged property proves that the statement was not run, beyond what the false result
    // says.
    EXPECT_EQ(control.Props.GetEnumName(u"Enabled"), u"True");
    (void)control.Props.SetEnumName(u"Checked", u"True");
    // Set up after the first firing, so the lines counted below belong to the second one.
    TCapturedFormatter log{u"-debug:0x20006"};
    EXPECT_TRUE(action->FireEvent(2));
    EXPECT_EQ(log.LinesWith(u"Control Combo1 fired event= 2").size(), 1u);
    EXPECT_EQ(log.LinesWith(u"Control Combo1 DoAction $CONTROL.ENABLED:0").size(), 1u);
    EXPECT_EQ(control.Props.GetEnumName(u"Enabled"), u"False");
}

struct TFindCase
{
    const char* Name;
    std::uint32_t Event;
    bool Found;
    // Used for a found behaviour only; without one the test expects the index it passed in to be
    // unchanged.
    std::int32_t Index;
    const char16_t* Enabled;
};

class HWConfigControlActionFindTest : public HWConfigControlActionTest,
                                      public ::testing::WithParamInterface<TFindCase>
{};

TEST_P(HWConfigControlActionFindTest, FirstBehaviourOfTheEventThatHolds)
{
    const TFindCase& c = GetParam();
    // Event 1 has two behaviours: index 2 fails on its condition "0" and is skipped, index 3 holds
    // and sets the item index, so "Enabled" stays true. Event 2 goes to index 1, whatever the
    // failing entry at index 0 says.
    THWConfigControlAction* action = MakeAction({{4, u"0", u"", u"TEST_LIST"},
                                                 {2, u"1", u"$CONTROL.ENABLED:0", u""},
                                                 {1, u"0", u"$CONTROL.ENABLED:0", u""},
                                                 {1, u"1", u"$CONTROL.ITEMINDEX:3", u""}});
    TTestControl control(u"");
    action->BindControl(&control);
    // A value that no search gives, so an untouched index can be told from a found index 0.
    std::int32_t index = -7;
    EXPECT_EQ(action->FindBehavior(c.Event, index), c.Found);
    EXPECT_EQ(index, c.Found ? c.Index : -7);
    (void)action->FireEvent(c.Event);
    EXPECT_EQ(control.Props.GetEnumName(u"Enabled"), c.Enabled);
    // The one data source belongs to event 4, whose behaviour has not run here.
    EXPECT_EQ(action->GetDataSource(), u"");
}

// The last argument takes the test's suffix from the row; GoogleTest requires such names to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    HWConfigControlActionFindTest,
    ::testing::Values(TFindCase{"ChangeNextToAFailingDataSource", 2, true, 1, u"False"},
                      TFindCase{"FirstConditionFails", 1, true, 3, u"True"},
                      TFindCase{"NoBehaviourOfTheEvent", 3, false, 0, u"True"}),
    [](const auto& row) { return std::string(row.param.Name); });

TEST_F(HWConfigControlActionTest, CheckedReadsTheConstantsAndIsAssigned)
{
    THWConfigControlAction* action = MakeAction({});
    TTestControl control(u"");
    action->BindControl(&control);
    EXPECT_EQ(Hwinfo_ns::ParseExpression(action, u"$CHECKED", {}, 0), 0);
    (void)control.Props.SetEnumName(u"Checked", u"True");
    EXPECT_EQ(Hwinfo_ns::ParseExpression(action, u"$CHECKED", {}, 0), 1);
    // An unknown property reads as -1, which keeps it apart from a false property, read as 0.
    EXPECT_EQ(Hwinfo_ns::ParseExpression(action, u"$NOSUCHPROP", {}, 0), -1);
    std::int32_t five = 5;
    // A value other than 0 or 1 is accepted for a boolean: 5 is stored as "True".
    EXPECT_EQ(action->SetControlValue(u"$CHECKED", five), 1);
    EXPECT_EQ(control.Props.GetEnumName(u"Checked"), u"True");
    std::int32_t zero = 0;
    EXPECT_EQ(action->SetControlValue(u"CHECKED", zero), 1);
    EXPECT_EQ(control.Props.GetEnumName(u"Checked"), u"False");
    std::int32_t seven = 7;
    // What stands before the dot is not compared with anything the control is called:
    // "X.ITEMINDEX" still sets the item index.
    EXPECT_EQ(action->SetControlValue(u"X.ITEMINDEX", seven), 1);
    EXPECT_EQ(control.Props.GetOrd(u"ItemIndex"), 7);
}

TEST_F(HWConfigControlActionTest, FillListSources)
{
    THWConfigControlAction* action = Action(u"PARTLIST");
    Bo_ns::TObjectsList list;
    // No source, no list to fill and an unknown source are all answered with 0 and without an
    // error.
    EXPECT_EQ(action->FillList(u"", &list), 0);
    EXPECT_EQ(action->FillList(u"TEST_LIST", nullptr), 0);
    EXPECT_EQ(action->FillList(u"NO_SUCH_SOURCE", &list), 0);
    // A vector named by its unique name: its elements' names are no defines.
    Hwinfo_ns::THWDBObjectVector named(&Hwinfo_ns::ClassID_THWDefine, nullptr, 7, u"Named",
                                       Bo_ns::booUniqueName);
    named.SetElemName(u"Named");
    (void)named.SetUniqueName();
    (void)named.Insert(Bo_ns::END);
    (void)named.Insert(Bo_ns::END);
    // The vector "Named" with the id 7 is reached as "$named7": the "$" is dropped, case is
    // ignored and the id follows the name.
    EXPECT_EQ(action->FillList(u"$named7", &list), 2);
    ASSERT_EQ(list.Count(), 2u);
    EXPECT_EQ(list[0].GetID(), 0x7FFFFFFF);
}

// A missing init behaviour does not suppress the handover: SetListItems is still called once, with
// an empty list.
TEST_F(HWConfigControlActionTest, UpdateWithoutInitBehaviourStillHandsTheList)
{
    THWConfigControlAction* action = MakeAction({{2, u"1", u"", u""}});
    TTestControl control(u"");
    action->BindControl(&control);
    action->UpdateControl(&control);
    ASSERT_EQ(control.Lists.size(), 1u);
    EXPECT_TRUE(control.Lists[0].empty());
}

TEST_F(HWConfigControlActionTest, LinkingLogsAndRelinks)
{
    TCapturedFormatter log{u"-debug:0x20005"};
    TTestControl unknown(u"NOSUCH");
    EXPECT_FALSE(Database->HasConfigControlAction(&unknown));
    EXPECT_FALSE(Database->LinkConfigControl(&unknown, nullptr));
    EXPECT_EQ(log.LinesWith(u"Try to link ConfigControl with ConfigControlAction "
                            u"(ActionLinkName: NOSUCH)")
                  .size(),
              1u);
    EXPECT_EQ(log.LinesWith(u"Can't link, because no config control found!)").size(), 1u);
    TTestControl first(u"PARTLIST");
    TTestControl second(u"partlist");
    ASSERT_TRUE(Database->LinkConfigControl(&first, nullptr));
    // The link takes the action away from the first control: an action has one control at a time,
    // and the earlier one is released rather than left with a stale owner. The context changes
    // from null to the data set as well.
    ASSERT_TRUE(Database->LinkConfigControl(&second, DataSet));
    THWConfigControlAction* action = Action(u"PARTLIST");
    EXPECT_EQ(first.Owner, nullptr);
    EXPECT_EQ(second.Owner, action);
    EXPECT_EQ(action->GetControl(), &second);
    EXPECT_EQ(action->GetContext(), DataSet);
    // Two for the two controls that were linked; the failed attempt with "NOSUCH" adds none.
    EXPECT_EQ(log.LinesWith(u"Linked config control with action behavior!").size(), 2u);
}

TEST_F(HWConfigControlActionTest, ControlGoingAwayUnbinds)
{
    THWConfigControlAction* action = Action(u"PARTLIST");
    {
        // The inner block ends the control's life while the action lives on.
        TTestControl control(u"PARTLIST");
        ASSERT_TRUE(Database->LinkConfigControl(&control, nullptr));
    }
    EXPECT_EQ(action->GetControl(), nullptr);
    // The init condition is the constant "1", so the behaviour holds even with no control bound.
    EXPECT_TRUE(action->FireEvent(4));
}

TEST_F(HWConfigControlActionTest, NoControlOrNoComponent)
{
    THWConfigControlAction* action = MakeAction({{2, u"1", u"$CONTROL.ENABLED:0", u""}});
    std::int32_t one = 1;
    // Writing without a control is answered with 1, as a successful write is, so the result does
    // not tell whether anything was stored.
    EXPECT_EQ(action->SetControlValue(u"ENABLED", one), 1);
    EXPECT_EQ(action->GetValue(Database->GetStringHash(u"ENABLED"), 0),
              (Bo_ns::TResourceValue{-1, Bo_ns::TResourceKind::rkDefine}));
    TCapturedFormatter log{u"-debug:0x20006"};
    EXPECT_TRUE(action->FireEvent(2));  // evaluated all the same
    // Bound, but without a component; the action has to treat it like no control at all.
    TTestControl bare(u"", false);
    action->BindControl(&bare);
    EXPECT_TRUE(action->FireEvent(2));
    EXPECT_EQ(bare.Props.GetEnumName(u"Enabled"), u"True");
    // The log lines name the component, and without one they are left out altogether.
    EXPECT_TRUE(log.LinesWith(u"Control ").empty());
    EXPECT_EQ(action->GetValue(Database->GetStringHash(u"ENABLED"), 0),
              (Bo_ns::TResourceValue{-1, Bo_ns::TResourceKind::rkDefine}));
}

TEST_F(HWConfigControlActionTest, DoActionPastTheLastBehaviour)
{
    THWConfigControlAction* action = MakeAction({{2, u"1", u"1", u""}});
    // The index must lie within the behaviours: with one behaviour 0 is valid, while 1 and -1 are
    // refused rather than read out of bounds.
    EXPECT_TRUE(action->DoAction(0));
    EXPECT_FALSE(action->DoAction(1));
    EXPECT_FALSE(action->DoAction(-1));
}

TEST_F(HWConfigControlActionTest, StreamKeepsBehavioursAndValuesOnlyDropsThem)
{
    THWConfigControlAction* action = Action(u"PARTLIST");
    auto* behavior = dynamic_cast<THWConfigControlActionBehavior*>(action->GetBehaviors()[1]);
    auto copy =
        HWDBTesting::RoundTrip(*behavior, Hwinfo_ns::ClassID_THWConfigControlActionBehavior);
    auto* read = dynamic_cast<THWConfigControlActionBehavior*>(copy.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->FEventType, 2u);
    EXPECT_EQ(read->FConditionStr.GetText(), u"$CONTROL.CHECKED");
    EXPECT_EQ(read->FActionStatement.GetText(), u"$CONTROL.ENABLED:0");
    EXPECT_EQ(read->FDataSourceStr.GetText(), u"");
    auto whole = HWDBTesting::RoundTrip(*action, Hwinfo_ns::ClassID_THWConfigControlAction);
    auto* full = dynamic_cast<THWConfigControlAction*>(whole.get());
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->GetLinkName(), u"PARTLIST");
    EXPECT_EQ(full->GetBehaviors().Size(), 2u);
    // With this flag the action's own values, such as the link name, come back, but not the
    // behaviours it contains.
    auto bare = HWDBTesting::RoundTrip(*action, Hwinfo_ns::ClassID_THWConfigControlAction,
                                       Bo_ns::bffValuesOnly);
    auto* valuesOnly = dynamic_cast<THWConfigControlAction*>(bare.get());
    ASSERT_NE(valuesOnly, nullptr);
    EXPECT_EQ(valuesOnly->GetLinkName(), u"PARTLIST");
    EXPECT_EQ(valuesOnly->GetBehaviors().Size(), 0u);
}

}  // namespace

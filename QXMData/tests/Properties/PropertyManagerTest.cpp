/*
 * These tests pin down how a property manager finds, groups, lists, hashes, copies and upgrades
 * its properties. Most of them build small manager nodes on the stack, fill them with number, text
 * or reference properties, and then check the manager's answers by pointer, result code or text.
 * The nodes double as edit objects and block objects, so the same helper serves the list, parent
 * lookup and undo tests. Two tests start a second thread to see whether the manager's lock is
 * free, once during a converter call and once after an exception.
 */
#include <Platform/Text/Crc32.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemIDConverter.h>
#include <QXMData/Properties/DataUpgradeInfo.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMData/Values/BaseTypes.h>
#include <QXMData/Values/Password.h>
#include <QXMData/Values/VarString2.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <string>
#include <vector>

using namespace Bo_ns;
using namespace Platform;

namespace {

// Index under which the node constructor registers "Main". Tests compare it with GetGroup() and
// pass it to GetPropertyAt().
constexpr std::uint16_t MainGroup = 1;

// A data object with a property set: its own manager, an edit object for the lists, and a
// block object so that managers of children find it as their parent.
class TManagerNode : public IQXMClass,
                     public TBlockObject,
                     public TQXMEditObject,
                     public TQXMPropertyManager
{
public:
    // The part after the namespace shows up in qualified names: the Texts test expects
    // "TNode::GAIN".
    QXM_BLOCK_CLASS_NAME("Test_ns::TNode")

    explicit TManagerNode(UStringView label, IBlockObject* parent = nullptr)
        : IQXMClass(&EmptyClassID)
        , TBlockObject(parent, 1, false, booUnlisted)
        , TQXMPropertyManager(parent)
        , Label(label)
    {
        // The group has to exist before the first property is added, since AddProperty returns
        // null for an unknown group name and AddNumber uses "Main" by default.
        SetGroupIndex(u"Main", MainGroup);
    }

    void DoIOObject(TBlockFilter*& /*filter*/) override {}
    UString GetLabel() const override { return Label; }
    UString GetName() const override { return Label; }
    bool SetLabel(UStringView label) override
    {
        Label = label;
        return true;
    }
    void AssignEditObject(const IQXMEditObject& /*source*/) override {}

    // Describes an Int32 property that the manager stores itself, adds it to the group and then
    // writes the start value. Returns null if the manager refuses the property, for example for
    // the unregistered group "FADER", so tests that rely on the pointer check it first.
    IQXMProperty* AddNumber(UStringView name, int value, UStringView group = u"Main")
    {
        TQXMPropertyInfoTypesEx info(name, ttypInt32(), tstorProperty(), taccReadWrite(),
                                     tpresDefault());
        IQXMProperty* property = AddProperty(info, group);
        // A refused property has nothing to write to. The result of the write is dropped because a
        // start value equal to the current one need not count as a change.
        if (property)
            (void)property->SetValue(TQXMPropertyData(value));
        return property;
    }
    using TQXMEditObject::AddReference;
    // Adds a property in "Main" whose storage is the given object, which is what lets a dotted
    // name such as "Sub.Level" continue in that object's manager. The using declaration above
    // keeps the base class overloads visible; without it this function would hide them.
    IQXMProperty* AddReference(UStringView name, IQXMClass* object)
    {
        TQXMPropertyInfoTypesEx info(name, ttypEditObjectDummy(), tstor(object), taccReadWrite(),
                                     tpresDefault());
        return AddProperty(info, u"Main");
    }

    UString Label;
    // Backing store for the bit property of the last test, which is stored in this member and not
    // in the manager.
    std::uint8_t Byte = 0;
};

// A project object: its changes are recorded by its project's undo manager.
class TManagerProjectNode : public TManagerNode
{
public:
    TManagerProjectNode(UStringView label, IUndoManager* undo)
        : TManagerNode(label)
        , Undo(undo)
    {}
    // This override is the whole difference to TManagerNode, whose GetUndoManager() gives null, as
    // the end of the undo test checks.
    IUndoManager* GetUndoManager() override { return Undo; }

    // Borrowed, not owned. The test declares the undo manager before the node, so the node is
    // destroyed first.
    IUndoManager* Undo;
};

// Shared descriptors, so that one table can be added again and reused.
TQXMPropertyInfoTypesEx SharedNumber(UStringView name)
{
    // Takes addresses of the descriptors where AddNumber passes the descriptors themselves, so two
    // descriptions made here for different names still point at common type, storage, access and
    // presentation objects.
    return {name, &ttypInt32(), &tstorProperty(), &taccReadWrite(), &tpresDefault()};
}

// Returns the captions in list order, without sorting, so a comparison also checks the order. Each
// UTF-16 unit is cut to one char, which keeps ASCII names intact and no others.
std::vector<std::string> Captions(const TObjectsList& list)
{
    std::vector<std::string> captions;
    for (const TListObject& element : list) {
        std::string caption;
        for (const char16_t unit : element.GetCaption())
            caption += static_cast<char>(unit);
        captions.push_back(caption);
    }
    return captions;
}

std::string Narrow(UStringView text)
{
    std::string narrow;
    for (const char16_t unit : text)
        narrow += static_cast<char>(unit);
    return narrow;
}

// Adds nothing of its own; whatever set-up the tests share comes from TQXMDataTest.
class PropertyManagerTest : public Testing::TQXMDataTest
{};

}  // namespace

TEST_F(PropertyManagerTest, NamesAreFoundInAnyCase)
{
    TManagerNode node(u"Node");
    IQXMProperty* label = node.AddNumber(u"Label", 1);
    ASSERT_NE(label, nullptr);
    // The name is kept in upper case, which is why the listings and texts in later tests show
    // "GAIN" for a property added as "Gain".
    EXPECT_EQ(label->GetInfo().GetName(), u"LABEL");
    EXPECT_EQ(node.FindProperty(u"Label", false), label);
    EXPECT_EQ(node.FindProperty(u"label", false), label);
    EXPECT_EQ(node.FindProperty(u"LABEL", false), label);
    // A leading part of a name is not enough; the whole name has to match.
    EXPECT_EQ(node.FindProperty(u"Labe", false), nullptr);
    EXPECT_TRUE(node.HasProperty(u"lAbEl", false));
}

TEST_F(PropertyManagerTest, NamesBeyondAsciiAndLongNamesAreFoundInAnyCase)
{
    TManagerNode node(u"Node");
    // Up to 64 characters a name is upper-cased on the stack, longer ones in a copy.
    const UString longName = u"Level_" + UString(70, u'x');
    IQXMProperty* accented = node.AddNumber(u"Pegel\u00e4", 1);
    IQXMProperty* longOne = node.AddNumber(longName, 2);
    // Exactly 64 characters, the last length handled on the stack, while longName has 6 + 70 = 76
    // and takes the other path.
    IQXMProperty* longest = node.AddNumber(UString(64, u'b'), 3);
    ASSERT_NE(accented, nullptr);
    ASSERT_NE(longOne, nullptr);
    ASSERT_NE(longest, nullptr);
    EXPECT_EQ(accented->GetInfo().GetName(), u"PEGEL\u00c4");
    struct TCase
    {
        UString Name;
        IQXMProperty* Found;
    };
    // The misses sit right beside the hits: "pegela" shows that the accent counts, 69 instead of
    // 70 trailing x that a long name is compared to its end, and 63 and 65 b that the length limit
    // neither cuts nor pads a name.
    const TCase cases[] = {
        {u"pegel\u00e4", accented},
        {u"PEGEL\u00c4", accented},
        {u"Pegel\u00c4", accented},
        {u"pegela", nullptr},
        {longName, longOne},
        {u"LEVEL_" + UString(70, u'X'), longOne},
        {u"level_" + UString(70, u'X'), longOne},
        {u"level_" + UString(69, u'x'), nullptr},
        {UString(64, u'B'), longest},
        {UString(64, u'b'), longest},
        {UString(65, u'b'), nullptr},
        {UString(63, u'b'), nullptr},
    };
    for (const TCase& c : cases) {
        // The long names begin alike, so the trace gives the first 12 characters together with the
        // length to tell the cases apart.
        SCOPED_TRACE(Narrow(c.Name.substr(0, 12)) + ", " + std::to_string(c.Name.size()));
        EXPECT_EQ(node.FindProperty(c.Name, false), c.Found);
        EXPECT_EQ(node.HasProperty(c.Name, false), c.Found != nullptr);
    }
}

TEST_F(PropertyManagerTest, DottedNamesAndParents)
{
    TManagerNode parent(u"Parent");
    // The pointer serves both as block parent and as the manager's parent; the assertion below
    // makes sure that the lookups really have a parent to go to.
    TManagerNode child(u"Child", &parent);
    TManagerNode sub(u"Sub");
    ASSERT_EQ(child.GetParentManager(), &parent);
    IQXMProperty* level = sub.AddNumber(u"Level", 3);
    child.AddReference(u"Sub", &sub);
    // The name is resolved at the dot: SUB is found in child, its object is sub, and LEVEL is then
    // looked up there. The result is the very property that sub owns.
    EXPECT_EQ(child.FindProperty(u"SUB.LEVEL", false), level);
    // The second argument allows the search to go on in the parent manager. Here it changes
    // nothing, because child itself has the answer.
    EXPECT_EQ(child.FindProperty(u"sub.level", true), level);
    EXPECT_EQ(child.GetPropValue<int>(u"Sub.Level", false), 3);

    // A SUB that is no object reference finds nothing here; the parent is asked for the whole
    // name.
    TManagerNode other(u"Other", &parent);
    other.AddNumber(u"Sub", 1);
    EXPECT_EQ(other.FindProperty(u"SUB.LEVEL", false), nullptr);
    EXPECT_EQ(other.FindProperty(u"SUB.LEVEL", true), nullptr);
    parent.AddReference(u"Sub", &sub);
    // The parent now has a matching SUB, yet with false the search stays within other, whose own
    // SUB is a plain number.
    EXPECT_EQ(other.FindProperty(u"SUB.LEVEL", false), nullptr);
    EXPECT_EQ(other.FindProperty(u"SUB.LEVEL", true), level);  // the parent's SUB
    EXPECT_EQ(child.FindProperty(u"NOTHING.LEVEL", true), nullptr);

    // A name only the parent knows sets the parent's property; the typed setters ask no
    // parent.
    IQXMProperty* gain = parent.AddNumber(u"Gain", 0);
    // The write travels up: child has no GAIN, so the parent's value goes from 0 to 12 and the
    // result is prChanged, just as for a property of its own.
    EXPECT_EQ(child.SetPropertyValue(u"Gain", TQXMPropertyData(12)), prChanged);
    TQXMPropertyData value;
    ASSERT_TRUE(gain->GetValue(value));
    EXPECT_EQ(value.AsInt(), 12);
    EXPECT_EQ(child.SetPropValue(u"Gain", 13), prNoSuchProperty);
}

TEST_F(PropertyManagerTest, TheNameIndexFollowsAddsRemovalsAndMoves)
{
    TManagerNode node(u"Node");
    TManagerNode target(u"Target");
    IQXMProperty* a = node.AddNumber(u"A", 1);
    IQXMProperty* b = node.AddNumber(u"B", 2);
    // Removal by name ignores case as lookup does. The property is gone afterwards, so the pointer
    // a must not be dereferenced from here on.
    EXPECT_TRUE(node.RemovePropertyByName(u"a"));
    EXPECT_EQ(node.FindProperty(u"A", false), nullptr);
    EXPECT_FALSE(node.RemovePropertyByName(u"a"));
    (void)a;

    // Moving hands over the same object, not a copy, so pointers to it stay valid. Its manager
    // becomes the target and its group the one the target registers under the given name.
    EXPECT_EQ(MovePropertyToManager(&target, b, u"Main"), b);
    EXPECT_EQ(node.FindProperty(u"B", false), nullptr);
    EXPECT_EQ(target.FindProperty(u"b", false), b);
    EXPECT_EQ(b->GetManager(), &target);
    EXPECT_EQ(b->GetGroup(), MainGroup);
    // The cast selects the overload that takes a group index. Index 0 stands for the whole set and
    // gives the plain count, unlike other indexes, which give the count minus 1.
    EXPECT_EQ(node.CountProperties(static_cast<std::uint16_t>(0)), 0);
    EXPECT_EQ(target.CountProperties(static_cast<std::uint16_t>(0)), 1);

    // The name was used and removed before; a stale entry in the name index would return the old
    // pointer or refuse the new property.
    IQXMProperty* again = node.AddNumber(u"A", 5);
    EXPECT_EQ(node.FindProperty(u"a", false), again);
}

TEST_F(PropertyManagerTest, TablesAreAddedInPositionOrderAndReused)
{
    TManagerNode node(u"Node");
    TQXMPropertyInfoTypesEx table[] = {SharedNumber(u"FIRST"), SharedNumber(u"SECOND"),
                                       SharedNumber(u"THIRD")};
    node.AddProperties(table, 3, u"Main");
    ASSERT_EQ(node.CountProperties(u""), 3);
    const std::vector<IQXMProperty*> first = node.GetProperties();
    // Positions are handed out in table order: FIRST gets 0, SECOND 1 and THIRD 2.
    for (std::uint16_t i = 0; i < 3; ++i)
        EXPECT_EQ(first[i]->GetIndex(), i);
    // Adding the same descriptions a second time yields the existing properties, so the list holds
    // the same three pointers and no duplicates.
    node.AddProperties(table, 3, u"Main");
    EXPECT_EQ(node.GetProperties(), first);

    // A name that another description holds gives none.
    TQXMPropertyInfoTypesEx text(u"FIRST", &ttypString127(), &tstorProperty(), &taccReadWrite(),
                                 &tpresDefault());
    // FIRST is already held as an Int32 property. The text description does not replace it, and
    // the caller gets null, so the result needs a check.
    EXPECT_EQ(node.AddProperty(text, u"Main"), nullptr);
    EXPECT_EQ(node.CountProperties(u""), 3);

    // Unknown groups add nothing.
    TQXMPropertyInfoTypesEx fourth = SharedNumber(u"FOURTH");
    EXPECT_EQ(node.AddProperty(fourth, u"Nowhere"), nullptr);
    EXPECT_EQ(node.AddProperty(fourth, u""), nullptr);
    // A part of the fixed group's name is no name of it.
    EXPECT_EQ(
        node.AddProperty(fourth, Platform::UStringView(TQXMPropertyManager::FixedGroupName, 7)),
        nullptr);
    node.AddProperties(table, 3, u"Nowhere");
    EXPECT_EQ(node.CountProperties(u""), 3);

    // The fixed group is registered by its use.
    IQXMProperty* fixed = node.AddProperty(fourth, TQXMPropertyManager::FixedGroupName);
    // The same description was refused three times above and is accepted now, so a refused attempt
    // leaves nothing behind that would block the name.
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->GetGroup(), 0xFFFE);
    EXPECT_EQ(node.GetGroupIndex(u"__FIXED_PROP__"), 0xFFFE);
}

TEST_F(PropertyManagerTest, GroupsCountsAndPositions)
{
    TManagerNode node(u"Node");
    node.SetGroupIndex(u"Fader", 3);
    EXPECT_EQ(node.GetGroupIndex(u"Fader"), 3);
    // Group names are compared exactly, in contrast to property names. Unknown and empty names
    // both give -1.
    EXPECT_EQ(node.GetGroupIndex(u"FADER"), -1);
    EXPECT_EQ(node.GetGroupIndex(u""), -1);
    node.AddNumber(u"Other", 0);
    IQXMProperty* x = node.AddNumber(u"X", 0, u"Fader");
    IQXMProperty* y = node.AddNumber(u"Y", 0, u"Fader");
    // The wrong case means an unknown group, so no Z is added and the counts below stay at 2 for
    // "Fader" and 3 in all.
    EXPECT_EQ(node.AddNumber(u"Z", 0, u"FADER"), nullptr);

    EXPECT_EQ(node.CountProperties(static_cast<std::uint16_t>(3)), 1);  // the count minus 1
    EXPECT_EQ(node.CountProperties(static_cast<std::uint16_t>(0)), 3);
    // The same rule of count minus 1 applied to a group without properties: 0 - 1 = -1.
    EXPECT_EQ(node.CountProperties(static_cast<std::uint16_t>(9)), -1);
    EXPECT_EQ(node.CountProperties(u"Fader"), 2);
    EXPECT_EQ(node.CountProperties(u""), 3);

    x->SetIndex(5);
    y->SetIndex(7);
    // The first argument is a rank within the group, not a property's own index: rank 0 is x with
    // index 5, ahead of y with index 7.
    EXPECT_EQ(node.GetPropertyAt(0, static_cast<std::uint16_t>(3)), x);
    y->SetIndex(1);  // the cached group is sorted again
    EXPECT_EQ(node.GetPropertyAt(0, static_cast<std::uint16_t>(3)), y);
    EXPECT_EQ(node.GetPropertyAt(1, u"Fader"), x);
    EXPECT_EQ(node.GetPropertyAt(2, u"Fader"), nullptr);
    // Ranks outside the group, negative ones included, give null, so a caller can walk upwards
    // until null comes back.
    EXPECT_EQ(node.GetPropertyAt(-1, u"Fader"), nullptr);
    EXPECT_EQ(node.GetPropertyAt(0, u"FADER"), nullptr);
    // A new member has to reach the group order that earlier calls already used. With index 0 it
    // goes ahead of y at 1 and x at 5.
    IQXMProperty* w = node.AddNumber(u"W", 0, u"Fader");
    w->SetIndex(0);
    EXPECT_EQ(node.GetPropertyAt(0, u"Fader"), w);

    TObjectsList list;
    x->SetTag(44);
    // The listing is not sorted by index: X comes first although the indexes are now W 0, Y 1 and
    // X 5.
    node.ListGroupProperties(list, u"Fader");
    ASSERT_EQ(list.Count(), 3u);
    EXPECT_EQ(list[0].GetID(), 44);  // id = tag, data word = position
    EXPECT_EQ(list[0].GetData(), 5);
    EXPECT_EQ(list[0].GetCaption(), u"X");

    EXPECT_TRUE(node.DeleteGroup(u"Fader"));
    EXPECT_FALSE(node.DeleteGroup(u"Fader"));
    // What is left is "Other", which belongs to "Main"; deleting a group takes its properties
    // along and leaves the rest.
    EXPECT_EQ(node.CountProperties(u""), 1);
    EXPECT_EQ(node.FindProperty(u"X", false), nullptr);
}

// The fixed group answers as every other group: unknown until used, its index set again by
// each use, known only by its exact name, and deleted with its properties.
TEST_F(PropertyManagerTest, TheFixedGroupAnswersAsAnyGroup)
{
    TManagerNode node(u"Node");
    const UStringView fixed = TQXMPropertyManager::FixedGroupName;
    EXPECT_EQ(node.GetGroupIndex(fixed), -1);
    EXPECT_FALSE(node.DeleteGroup(fixed));
    // An index of 9 can be set by hand, but it lasts only until the group is next used: adding N
    // below puts FixedGroupIndex back.
    EXPECT_EQ(node.SetGroupIndex(fixed, 9), 9);
    EXPECT_EQ(node.GetGroupIndex(u"__FIXED_PROP__"), 9);
    EXPECT_EQ(node.GetGroupIndex(u"__fixed_prop__"), -1);
    IQXMProperty* number = node.AddNumber(u"N", 1, fixed);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->GetGroup(), TQXMPropertyManager::FixedGroupIndex);
    EXPECT_EQ(node.GetGroupIndex(fixed), TQXMPropertyManager::FixedGroupIndex);
    EXPECT_EQ(node.CountProperties(fixed), 1);
    EXPECT_EQ(node.GetPropertyAt(0, fixed), number);
    // A property in another group, there to show that deleting the fixed group spares it.
    node.AddNumber(u"Other", 0);
    EXPECT_TRUE(node.DeleteGroup(fixed));
    EXPECT_EQ(node.GetGroupIndex(fixed), -1);
    EXPECT_EQ(node.FindProperty(u"N", false), nullptr);
    EXPECT_NE(node.FindProperty(u"Other", false), nullptr);
    EXPECT_FALSE(node.DeleteGroup(fixed));
    // Used again, it is listed again.
    EXPECT_NE(node.AddNumber(u"M", 2, fixed), nullptr);
    EXPECT_EQ(node.GetGroupIndex(fixed), TQXMPropertyManager::FixedGroupIndex);
}

TEST_F(PropertyManagerTest, AGroupOfAHundredInPositionOrder)
{
    TManagerNode node(u"Node");
    for (int i = 0; i < 100; ++i) {
        IQXMProperty* property = node.AddNumber(Format(u"P%i", i), i);
        // Indexes run against the order of adding: P0 gets 99 and P99 gets 0. A manager that
        // returned properties as they were added would fail at the first position.
        property->SetIndex(static_cast<std::uint16_t>(99 - i));
    }
    for (int position = 0; position < 100; ++position) {
        IQXMProperty* property = node.GetPropertyAt(position, MainGroup);
        ASSERT_NE(property, nullptr);
        EXPECT_EQ(property->GetIndex(), position);
    }
    EXPECT_EQ(node.GetPropertyAt(100, MainGroup), nullptr);
}

// The order a filter streams properties in is the sorted listing's: by index, then tag
// (as unsigned numbers), equal ones as they were added.
TEST_F(PropertyManagerTest, TheListOrderIsTheSortedListingsOrder)
{
    TManagerNode node(u"Node");
    struct TCase
    {
        const char16_t* Name;
        std::uint16_t Index;
        std::uint32_t Tag;
    };
    // Index 0 holds A with tag 9 and B and G with tag 3, giving B, G, A. Index 1 holds D and F: as
    // unsigned numbers 1 comes before 0xFFFFFFFF, so F precedes D, while a signed comparison would
    // read D's tag as -1 and swap them. Index 2 holds C and E with equal tags, which stay as
    // added.
    const TCase cases[] = {
        {u"C", 2, 0},           {u"A", 0, 9}, {u"B", 0, 3}, {u"E", 2, 0},
        {u"D", 1, 0xFFFFFFFFu}, {u"F", 1, 1}, {u"G", 0, 3},
    };
    for (const TCase& c : cases) {
        IQXMProperty* property = node.AddNumber(c.Name, 0);
        property->SetIndex(c.Index);
        property->SetTag(c.Tag);
    }
    std::vector<IQXMProperty*> properties;
    TQXMPropertyManager::TFieldRun fields;
    // Only the order of the properties is checked here; the field run is passed because the call
    // fills both.
    node.ListPropertiesInListOrder(properties, fields);
    std::vector<std::string> names;
    for (IQXMProperty* property : properties)
        names.push_back(Narrow(property->GetInfo().GetName()));
    EXPECT_EQ(names, (std::vector<std::string>{"B", "G", "A", "F", "D", "C", "E"}));

    TObjectsList list;
    node.ListProperties(list, false, u"");
    // The sort has to keep equal elements in their order, or B and G, and likewise C and E, could
    // swap and no longer match the order above.
    list.Sort();
    EXPECT_EQ(Captions(list), names);
}

TEST_F(PropertyManagerTest, MissingNamesChangeNothing)
{
    TManagerNode node(u"Node");
    node.AddNumber(u"Present", 4);
    // Preset to 9 so that the check after the failed read can tell an untouched value from a
    // cleared one.
    TQXMPropertyData value(9);
    EXPECT_FALSE(node.GetPropertyValue(u"Missing", value));
    EXPECT_EQ(value.AsInt(), 9);
    EXPECT_EQ(node.SetPropertyValue(u"Missing", TQXMPropertyData(1)), prNoSuchProperty);
    EXPECT_EQ(node.SetPropValue(u"Missing", 1), prNoSuchProperty);
    EXPECT_EQ(node.SetPropValue(u"Missing", u"text"), prNoSuchProperty);
    EXPECT_EQ(node.GetPropertyText(u"Missing", nullptr, u"n/a"), u"n/a");
    EXPECT_EQ(node.FindProperty(u"Missing", true), nullptr);

    // For a missing name the typed getter returns a marker instead of failing: all bits set for 8
    // and 16 bit types, 0x7FFFFFFF for both 32 bit types, true for bool and null for pointers. A
    // property that really holds such a value looks the same, so a caller who must know the
    // difference has to ask HasProperty.
    EXPECT_EQ(node.GetPropValue<unsigned char>(u"Missing", false), 0xFF);
    EXPECT_EQ(node.GetPropValue<char>(u"Missing", false), static_cast<char>(0xFF));
    EXPECT_EQ(node.GetPropValue<unsigned short>(u"Missing", false), 0xFFFF);
    EXPECT_EQ(node.GetPropValue<short>(u"Missing", false), static_cast<short>(0xFFFF));
    EXPECT_EQ(node.GetPropValue<unsigned int>(u"Missing", false), 0x7FFFFFFFu);
    EXPECT_EQ(node.GetPropValue<int>(u"Missing", false), 0x7FFFFFFF);
    EXPECT_TRUE(node.GetPropValue<bool>(u"Missing", false));
    EXPECT_EQ(node.GetPropValue<IQXMClass*>(u"Missing", false), nullptr);
    EXPECT_EQ(node.GetPropValue<TBVarString2>(u"Missing"), nullptr);

    EXPECT_EQ(node.GetPropValue<int>(u"present", false), 4);
    // None of the reads and writes above created a property for the missing name.
    EXPECT_EQ(node.CountProperties(u""), 1);
}

TEST_F(PropertyManagerTest, TypedWrites)
{
    TManagerNode node(u"Node");
    node.AddNumber(u"Number", 0);
    TQXMPropertyInfoTypesEx text(u"Text", ttypString127(), tstorProperty(), taccReadWrite(),
                                 tpresDefault());
    ASSERT_NE(node.AddProperty(text, u"Main"), nullptr);
    EXPECT_EQ(node.SetPropValue(u"Number", 7), prChanged);
    // Writing the value already held is reported as prUnchanged, so callers can tell a real change
    // from a repeated write.
    EXPECT_EQ(node.SetPropValue(u"Number", 7), prUnchanged);
    EXPECT_EQ(node.GetPropValue<int>(u"NUMBER", false), 7);
    EXPECT_EQ(node.SetPropValue(u"Text", u"Mic 1"), prChanged);
    EXPECT_EQ(node.GetPropertyText(u"Text", nullptr, u""), u"Mic 1");
    EXPECT_EQ(node.SetPropValue(u"Text", UString(u"Mic 2")), prChanged);
    // For class types the getter gives a pointer to the value object and null if the value is of
    // another class, as the TPassword request below shows. Check it before use.
    auto* string = node.GetPropValue<TBVarString2>(u"Text");
    ASSERT_NE(string, nullptr);
    EXPECT_EQ(string->GetText(), u"Mic 2");
    EXPECT_EQ(node.GetPropValue<TPassword>(u"Text"), nullptr);
}

TEST_F(PropertyManagerTest, CopyingValues)
{
    TManagerNode source(u"Source");
    source.AddNumber(u"A", 5);
    source.AddNumber(u"B", 6);
    TManagerNode target(u"Target");
    target.AddNumber(u"A", 1);
    target.AddNumber(u"B", 2);
    target.AddNumber(u"C", 3);  // the source lacks it: it becomes VT_I4 0
    // The count covers the target's properties, so C is included although the source has no value
    // for it.
    EXPECT_EQ(target.AssignValues(&source), 3);
    EXPECT_EQ(target.GetPropValue<int>(u"A", false), 5);
    EXPECT_EQ(target.GetPropValue<int>(u"B", false), 6);
    EXPECT_EQ(target.GetPropValue<int>(u"C", false), 0);

    source.SetPropValue(u"A", 8);
    source.SetPropValue(u"B", 9);
    // The order matters: B is copied, C is missing in the source and ends the run, and A is not
    // reached. B keeps its new value 9, so a false result means a partial copy, not an untouched
    // target.
    TObjectsList names;
    names.Add(TListObject(u"B"));
    names.Add(TListObject(u"C"));  // stops here
    names.Add(TListObject(u"A"));
    EXPECT_FALSE(target.AssignListedValues(&source, names));
    EXPECT_EQ(target.GetPropValue<int>(u"B", false), 9);
    EXPECT_EQ(target.GetPropValue<int>(u"A", false), 5);

    TObjectsList known;
    known.Add(TListObject(u"a"));
    EXPECT_TRUE(target.AssignListedValues(&source, known));
    EXPECT_EQ(target.GetPropValue<int>(u"A", false), 8);
}

TEST_F(PropertyManagerTest, Texts)
{
    TManagerNode node(u"Node");
    node.AddNumber(u"Gain", -3);
    TQXMPropertyInfoTypesEx text(u"Name", ttypString127(), tstorProperty(), taccReadWrite(),
                                 tpresDefault());
    node.AddProperty(text, u"Main");
    node.SetPropValue(u"Name", u"Mic");
    // Each entry is type, name and value followed by a line break and a semicolon. The text
    // property appears as VT_USERDEFINED because its value is an object, not a plain variant type.
    EXPECT_EQ(Narrow(node.DumpText()), "VT_I4 GAIN = -3\n;VT_USERDEFINED NAME = Mic\n;");
    EXPECT_EQ(Narrow(node.GetValuesText()), "GAIN(-3)NAME(Mic)");
    // The names are appended to the text passed in, each after a comma and a space, so the old
    // content stays in front.
    UString names = u"Start";
    node.GetPropertyNames(names);
    EXPECT_EQ(names, u"Start, GAIN, NAME");
    EXPECT_EQ(node.GetQualifiedName(&node, u"GAIN"), u"TNode::GAIN");
    // A manager that is nothing but a manager has no class name to offer, so the qualified name
    // falls back to the property name alone.
    TQXMPropertyManager bare(nullptr);
    EXPECT_EQ(node.GetQualifiedName(&bare, u"GAIN"), u"GAIN");

    EXPECT_EQ(DumpPropertyManager(nullptr, false), u"!!! INVALID property manager!!!");
    EXPECT_EQ(DumpPropertyManager(&node, false), node.GetValuesText());
    // The dump is ordered by property hash. The test therefore reads both hashes and puts the
    // smaller one first, so that it does not depend on their actual values.
    const std::uint32_t gain = node.FindProperty(u"GAIN", false)->GetHash(1);
    const std::uint32_t name = node.FindProperty(u"NAME", false)->GetHash(1);
    const UString first = Format(u"GAIN(0x%08x/-3), ", gain);
    const UString second = Format(u"NAME(0x%08x/Mic), ", name);
    const UString expected = Format(u"HashOrderd properties(2) all-hash(0x%08x): ", node.GetHash(1))
                             + (gain < name ? first + second : second + first);
    EXPECT_EQ(DumpPropertyManager(&node, true), expected);
}

TEST_F(PropertyManagerTest, ListsFollowReferencesOnce)
{
    TManagerNode a(u"A");
    TManagerNode b(u"B");
    IQXMProperty* one = a.AddNumber(u"One", 1);
    one->SetTag(7);
    // The two nodes refer to each other, which makes a cycle that would never end if references
    // were followed without a check.
    a.AddReference(u"ToB", &b);
    b.AddNumber(u"Two", 2);
    b.AddReference(u"ToA", &a);

    TObjectsList list;
    // Shows that a listing with an empty prefix clears the list first.
    list.Add(TListObject(u"stale"));
    a.ListProperties(list, true, u"");
    // TOB leads into b, where TOA is listed as a property but not entered, because a is already
    // being listed.
    EXPECT_EQ(Captions(list), (std::vector<std::string>{"ONE", "TOB", "TOB.TWO", "TOB.TOA"}));
    // The opposite of ListGroupProperties, where the id is the tag and the data word the position.
    EXPECT_EQ(list[0].GetID(), one->GetIndex());  // id = position, data word = tag
    EXPECT_EQ(list[0].GetData(), 7);
    EXPECT_EQ(list[0].GetObject<IQXMProperty>(), one);

    a.ListProperties(list, false, u"X.");  // a prefix keeps what is listed
    // The four elements from before plus ONE and TOB. With false the reference itself is listed
    // but not followed, so the new ones start at element 4.
    EXPECT_EQ(list.Count(), 6u);
    EXPECT_EQ(list[4].GetCaption(), u"X.ONE");

    // Texts of a cycle end too.
    EXPECT_EQ(Narrow(a.GetValuesText()), "ONE(1)TOB(TWO(2)TOA())");
    EXPECT_FALSE(DumpPropertyManager(&a, true).empty());
}

TEST_F(PropertyManagerTest, PropertiesOfOneClass)
{
    TManagerNode node(u"Node");
    node.AddNumber(u"Number", 1);
    TQXMPropertyInfoTypesEx text(u"Text", ttypString127(), tstorProperty(), taccReadWrite(),
                                 tpresDefault());
    node.AddProperty(text, u"Main");
    TQXMPropertyInfoTypesEx password(u"Password", ttyp(&ClassID_TPassword, TQXMVarParam()),
                                     tstorProperty(), taccReadWrite(), tpresDefault());
    node.AddProperty(password, u"Main");
    TObjectsList list;
    EXPECT_EQ(ListPropertiesOfClass(&node, list, &ClassID_TBVarString2), 1u);
    EXPECT_EQ(Captions(list), (std::vector<std::string>{"TEXT"}));
    // Without a class every property counts. This call also fills the list with the three elements
    // that the next one works on.
    EXPECT_EQ(ListPropertiesOfClass(&node, list, nullptr), 3u);
    // With no manager the call filters what the list already holds, cutting three elements down to
    // PASSWORD. It depends on the call before it.
    EXPECT_EQ(ListPropertiesOfClass(nullptr, list, &ClassID_TPassword), 1u);
    EXPECT_EQ(Captions(list), (std::vector<std::string>{"PASSWORD"}));
}

TEST_F(PropertyManagerTest, IntersectionsKeepWhatAllHave)
{
    TManagerNode a(u"A");
    TManagerNode b(u"B");
    TManagerNode c(u"C");
    for (TManagerNode* node : {&a, &b, &c}) {
        node->AddNumber(u"Shared", 1);
        node->AddNumber(u"Gain", 2);
    }
    // OnlyA is in one object and OnlyAB in two of the three; neither may appear in the result,
    // since a majority is not enough.
    a.AddNumber(u"OnlyA", 3);
    b.AddNumber(u"OnlyAB", 3);
    a.AddNumber(u"OnlyAB", 3);
    // Same name, another type code: no match.
    TQXMPropertyInfoTypesEx text(u"Gain", ttypString127(), tstorProperty(), taccReadWrite(),
                                 tpresDefault());
    TManagerNode d(u"D");
    d.AddNumber(u"Shared", 1);
    d.AddProperty(text, u"Main");

    TObjectsList objects;
    // The node has several interface bases, so the cast settles which of its base pointers the
    // list element is built from.
    objects.Add(TListObject(static_cast<IQXMEditObject*>(&a)));
    objects.Add(TListObject(static_cast<IQXMEditObject*>(&b)));
    objects.Add(TListObject(static_cast<IQXMEditObject*>(&c)));
    TObjectsList out(u"Out", nullptr);
    const std::uint32_t hash = IntersectProperties(objects, out);
    std::vector<std::string> common = Captions(out);
    // Sorted for the comparison only, as the order of the common properties is not part of what is
    // checked.
    std::sort(common.begin(), common.end());
    EXPECT_EQ(common, (std::vector<std::string>{"GAIN", "SHARED"}));
    EXPECT_EQ(out.GetName(), u"Out");
    UString hashes;
    // The hash depends on the order of the out list, so the text is built from the list itself and
    // not from the sorted captions. Each property adds an underscore and its hash in decimal, and
    // the checksum runs over the UTF-16 text.
    for (const TListObject& element : out)
        hashes += Format(u"_%u", element.GetObject<IQXMProperty>()->GetHash(1));
    EXPECT_EQ(hash, Crc32Utf16Le(hashes));

    objects.Add(TListObject(static_cast<IQXMEditObject*>(&d)));
    // With d included GAIN drops out, because d holds it as text while the others hold a number,
    // and SHARED alone remains.
    EXPECT_NE(IntersectProperties(objects, out), 0u);
    EXPECT_EQ(Captions(out), (std::vector<std::string>{"SHARED"}));

    // Nothing in common: 0 and the out list untouched.
    TManagerNode e(u"E");
    e.AddNumber(u"Else", 1);
    objects.Add(TListObject(static_cast<IQXMEditObject*>(&e)));
    // A result of 0 has to be checked before the list is read: the one element counted below is
    // still SHARED from the previous call.
    EXPECT_EQ(IntersectProperties(objects, out), 0u);
    EXPECT_EQ(out.Count(), 1u);

    TObjectsList single;
    single.Add(TListObject(static_cast<IQXMEditObject*>(&a)));
    // A single object needs no comparison: the result is its own hash, and its four properties
    // SHARED, GAIN, ONLYA and ONLYAB are listed.
    EXPECT_EQ(IntersectProperties(single, out), a.GetHash(1));
    EXPECT_EQ(out.Count(), 4u);
    EXPECT_EQ(IntersectProperties(TObjectsList(), out), 0u);
}

TEST_F(PropertyManagerTest, RemovingOneOfTwoOfAName)
{
    TManagerNode node(u"Node");
    TQXMPropertyInfoTypesEx first(u"Twin", ttypInt32(), tstorProperty(), taccReadWrite(),
                                  tpresDefault());
    TQXMPropertyInfoTypesEx second(u"Twin", ttypInt32(), tstorProperty(), taccReadWrite(),
                                   tpresDefault());
    // CreateProperty called this way makes a second property of the same name, where AddProperty
    // would reuse the first or return null.
    IQXMProperty* one = node.CreateProperty(first, MainGroup, false);
    IQXMProperty* two = node.CreateProperty(second, MainGroup, false);
    ASSERT_NE(one, two);
    // With two of a name, lookup gives the one created first.
    EXPECT_EQ(node.FindProperty(u"TWIN", false), one);
    const std::uint32_t both = node.GetHash(1);
    // The index must still lead to the first twin afterwards. Dropping the entry by name alone
    // would make the remaining property impossible to find.
    EXPECT_TRUE(node.RemoveProperty(two));
    EXPECT_EQ(node.GetProperties(), std::vector<IQXMProperty*>{one});
    EXPECT_EQ(node.FindProperty(u"TWIN", false), one);
    const std::uint32_t alone = node.GetHash(1);
    EXPECT_NE(alone, both);  // computed again
    EXPECT_FALSE(node.RemoveProperty(nullptr));

    // A property of another manager is unlisted, not deleted.
    TManagerNode owner(u"Owner");
    IQXMProperty* foreign = owner.AddNumber(u"Foreign", 1);
    // Nothing to remove yet: node does not list the property, and its owner is not touched.
    EXPECT_FALSE(node.RemoveProperty(foreign));
    node.AddPropertyObject(foreign);
    node.AddPropertyObject(foreign);  // listed once
    EXPECT_EQ(node.CountProperties(u""), 2);
    // A listed property counts towards the hash even if another manager owns it.
    EXPECT_NE(node.GetHash(1), alone);
    EXPECT_TRUE(node.RemoveProperty(foreign));
    // The owner still finds its property, so removal through node has only undone the listing.
    EXPECT_EQ(owner.FindProperty(u"FOREIGN", false), foreign);
    EXPECT_EQ(node.GetHash(1), alone);
}

TEST_F(PropertyManagerTest, TheHashIsKeptUntilTheSetChanges)
{
    TManagerNode node(u"Node");
    // An empty set hashes to 0.
    EXPECT_EQ(node.GetHash(1), 0u);
    node.AddNumber(u"A", 1);
    const std::uint32_t one = node.GetHash(1);
    // The manager's hash is a checksum over the text made of an underscore and each property hash
    // in upper-case hex. With one property that is a single piece, which makes it easy to compute
    // here.
    EXPECT_EQ(one, Crc32Cp1252(Format(u"_%X", node.FindProperty(u"A", false)->GetHash(1))));
    // The value is no part of the hash; only the set of properties is, so the write leaves it
    // unchanged.
    node.SetPropValue(u"A", 2);
    EXPECT_EQ(node.GetHash(1), one);
    node.AddNumber(u"B", 1);
    const std::uint32_t two = node.GetHash(1);
    EXPECT_NE(two, one);
    EXPECT_TRUE(node.RemovePropertyByName(u"B"));
    // Back to the set with A alone and so to the same hash, which shows that adding and removing B
    // both caused a new computation.
    EXPECT_EQ(node.GetHash(1), one);
}

TEST_F(PropertyManagerTest, ComparingListElementsByAProperty)
{
    TManagerNode low(u"Low");
    low.AddNumber(u"Order", 1);
    TManagerNode high(u"High");
    high.AddNumber(u"Order", 2);
    const TListObject a(static_cast<IQXMEditObject*>(&low));
    const TListObject b(static_cast<IQXMEditObject*>(&high));
    // The second member turns the order round; the first names the property looked up in each
    // element's object.
    const CompareListObjectsByProperty forward{u"Order", false};
    const CompareListObjectsByProperty reverse{u"Order", true};
    EXPECT_TRUE(forward(a, b));
    EXPECT_FALSE(forward(b, a));
    // An element must not come before itself, as std::sort and similar algorithms require of a
    // comparison.
    EXPECT_FALSE(forward(a, a));
    EXPECT_FALSE(reverse(a, b));
    EXPECT_TRUE(reverse(b, a));
    // Without an object the text is empty, which comes first.
    EXPECT_TRUE(forward(TListObject(u"none"), a));
}

TEST_F(PropertyManagerTest, ProjectObjectsRecordChangesByName)
{
    TManagerNode project(u"Project");
    TUndoManager undo(&project);
    TManagerProjectNode node(u"Node", &undo);
    node.AddNumber(u"Gain", 0);
    // The change has to fall between Begin and End so that it is collected in one step, which is
    // then read back as the last one.
    undo.BeginEditOperation();
    // Written as "gain", yet the record below says 'GAIN': it carries the property's stored name,
    // not the caller's spelling.
    EXPECT_EQ(node.SetPropertyValue(u"gain", TQXMPropertyData(4)), prChanged);
    undo.EndEditOperation(u"Set");
    auto* step = static_cast<TUndoStep*>(undo.GetLastStep());
    ASSERT_NE(step, nullptr);
    ASSERT_EQ(step->Records.size(), 1u);
    // The record shows the value from before the change, 0 and not 4, since that is what undoing
    // has to bring back.
    EXPECT_EQ(step->Records[0]->Label, u"Set 'Node'.'GAIN'='0'");
    TManagerNode outside(u"Outside");
    EXPECT_EQ(outside.GetUndoManager(), nullptr);
}

namespace {

// A converter that notes every call and whether another thread could take the manager's lock
// meanwhile.
class TRecordingConverter : public TItemIDConverter
{
public:
    TRecordingConverter()
        : TItemIDConverter(0)
    {}
    void ConvertHook(const IDataUpgradeInfo& info, IQXMProperty* property) const override
    {
        auto* manager = property->GetManager();
        // The question is asked from another thread, because the calling thread could pass a lock
        // that it already holds itself. Whether a property "ANY" exists does not matter, only that
        // the call returns.
        auto other = std::async(std::launch::async,
                                [manager] { return manager->HasProperty(u"ANY", false); });
        // The call counts as unlocked if the other thread got its answer within five seconds.
        Calls.push_back({info.GetKind(), info.GetFromVersion(), info.GetToVersion(),
                         other.wait_for(std::chrono::seconds(5)) == std::future_status::ready,
                         property});
        (void)property->SetValue(TQXMPropertyData(static_cast<unsigned short>(2)));
    }

    // One converter call: the upgrade's kind and versions, whether the lock was free, and the
    // property that was passed.
    struct TCall
    {
        std::int32_t Kind;
        std::uint32_t From;
        std::uint32_t To;
        bool Unlocked;
        IQXMProperty* Property;
    };
    // Mutable because ConvertHook is const and still has to note its calls.
    mutable std::vector<TCall> Calls;
};

}  // namespace

TEST_F(PropertyManagerTest, UpgradesReachEveryConverterWithoutTheLock)
{
    TManagerNode plain(u"Plain");
    plain.AddNumber(u"A", 1);
    const UString before = plain.GetValuesText();
    // No property here has a converter, so the upgrade leaves the values as they were.
    plain.UpgradeValues(TDataUpgradeInfo(TDataUpgradeInfo::ukRead, 0x08000000, 0x09000000));
    EXPECT_EQ(plain.GetValuesText(), before);

    // Declared ahead of the definition, the type and the node, which all reach it through
    // pointers, so it is destroyed after them.
    TRecordingConverter converter;
    const TQXMNativeTypeDef definition(VT_UI2, 0, 0xFFFF, &converter);
    const ttyp type(&definition, nullptr, nullptr);
    ASSERT_EQ(type.GetConverter(), &converter);
    TManagerNode node(u"Node");
    // A property without a converter among those that have one; it must cause no call and keep its
    // value 1.
    node.AddNumber(u"Plain", 1);
    TQXMPropertyInfoTypesEx first(u"First", type, tstorProperty(), taccReadWrite(), tpresDefault());
    TQXMPropertyInfoTypesEx second(u"Second", type, tstorProperty(), taccReadWrite(),
                                   tpresDefault());
    IQXMProperty* one = node.AddProperty(first, u"Main");
    IQXMProperty* two = node.AddProperty(second, u"Main");

    // What a project object does after it was read, and at an explicit upgrade.
    node.UpgradeValues(TDataUpgradeInfo(TDataUpgradeInfo::ukRead, 0x09000000, 0x09000000));
    node.UpgradeValues(TDataUpgradeInfo(TDataUpgradeInfo::ukVersion, 0x08010000, 0x09000000));
    // Two properties with a converter times two upgrades. The first upgrade has equal from and to
    // versions and still reaches the converters, so equal versions are no reason to skip the call.
    ASSERT_EQ(converter.Calls.size(), 4u);
    // Upgrades in the order they were made, and within each the properties in the order they were
    // added. Kind is 0 for ukRead and 1 for ukVersion.
    const TRecordingConverter::TCall expected[] = {
        {0, 0x09000000, 0x09000000, true, one},
        {0, 0x09000000, 0x09000000, true, two},
        {1, 0x08010000, 0x09000000, true, one},
        {1, 0x08010000, 0x09000000, true, two},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(converter.Calls[i].Kind, expected[i].Kind);
        EXPECT_EQ(converter.Calls[i].From, expected[i].From);
        EXPECT_EQ(converter.Calls[i].To, expected[i].To);
        EXPECT_TRUE(converter.Calls[i].Unlocked);
        EXPECT_EQ(converter.Calls[i].Property, expected[i].Property);
    }
    // The 2 was written by the hook itself, so a converter may change the property from inside the
    // call.
    EXPECT_EQ(node.GetPropValue<unsigned short>(u"First", false), 2);
    EXPECT_EQ(node.GetPropValue<int>(u"Plain", false), 1);
}

TEST_F(PropertyManagerTest, ExceptionsOfReadsPassAndReleaseTheLock)
{
    TManagerNode node(u"Node");
    TQXMPropertyInfoTypesEx bits(u"Number", ttypBits3(), tstor(&node.Byte, 0, 3), taccReadWrite(),
                                 tpresDefault());
    ASSERT_NE(node.AddProperty(bits, u"Main"), nullptr);
    // The value holds text and is marked strict, so reading a number property into it throws
    // instead of converting.
    TQXMPropertyData strict(u"text");
    strict.SetFlags(pdfStrict, true);
    EXPECT_THROW(node.GetPropertyValue(u"Number", strict), EQXMPropDataTypeErr);
    // A lock left behind by the exception would block this thread; asking from the thread that
    // threw might not show it.
    auto other =
        std::async(std::launch::async, [&node] { return node.HasProperty(u"NUMBER", false); });
    // Asserted before get(), which would otherwise wait without a limit.
    ASSERT_EQ(other.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_TRUE(other.get());
}

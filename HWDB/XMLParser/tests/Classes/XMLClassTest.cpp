/*
 * Builds XML class definitions from short inline elements and checks what the import makes of
 * them: classes with property groups and properties, and GUI frames with controls. The fixture
 * puts a message-recording database in the global place, so refusals are checked by their texts,
 * and owns a data set that already holds one class. Later tests send these objects through a
 * stream round trip, cache them as definitions for the class broker's users and query them through
 * a database. Names are compared by different rules at different levels, which many cases pin
 * down.
 */
#include "../Parts/HWElementTest.h"

#include <HWDB/XMLParser/Classes/XMLClass.h>
#include <HWDB/XMLParser/Classes/XMLGUIControlDef.h>
#include <HWDB/XMLParser/Classes/XMLGUIFrameDef.h>
#include <HWDB/XMLParser/Classes/XMLProperty.h>
#include <HWDB/XMLParser/Classes/XMLPropertyGroup.h>
#include <HWDB/XMLParser/Core/HWInfoClassIDs.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/XMLClassDef.h>
#include <QXMData/TestSupport/XMLTestObjects.h>
#include <QXMData/Values/BaseTypes.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Hwinfo_ns::THWInfo;
using Hwinfo_ns::TXMLClass;
using Hwinfo_ns::TXMLGUIControlDef;
using Hwinfo_ns::TXMLGUIFrameDef;
using Hwinfo_ns::TXMLProperty;
using Hwinfo_ns::TXMLPropertyGroup;
using Platform::UString;

// Every test starts with the class "Test.Class" in the data set, so counts of classes include it.
class XMLClassTest : public HWDBTesting::THWElementTest
{
protected:
    XMLClassTest()
    {
        // Has to come before the first class is added, because import messages go to the global
        // database and the tests read them from there.
        Hwinfo_ns::SetGlobalHWInfoDB(&Database);
        Class = DataSet.AddXMLClass(Element("<XMLCLASS classname='Test.Class'/>"));
    }
    // Runs while both members are alive, so the global pointer never outlives the database it
    // names. The data set is destroyed after it, with no global database set.
    ~XMLClassTest() override { Hwinfo_ns::SetGlobalHWInfoDB(nullptr); }

    // Null when the import refuses the element. The returned group belongs to the class, not to
    // the caller.
    TXMLPropertyGroup* Group(const char* attributes)
    {
        const std::string text = std::string("<SUBBLOCK ") + attributes + "/>";
        return Class->AddPropertyGroup(Element(text.c_str()));
    }
    // Also null for a refused property; the text is parsed as XML, so the attributes must use
    // single quotes and escape what XML reserves.
    TXMLProperty* Property(TXMLPropertyGroup& group, const char* attributes)
    {
        const std::string text = std::string("<PROPERTY ") + attributes + "/>";
        return group.AddProperty(Element(text.c_str()));
    }
    TXMLGUIFrameDef* Frame(const char* name)
    {
        const std::string text = std::string("<GUIFRAME name='") + name + "' label='L'/>";
        return Class->AddGUIFrame(Element(text.c_str()));
    }
    // A null enclosing control puts the new one at the top level of the frame.
    TXMLGUIControlDef*
    Control(TXMLGUIFrameDef& frame, const char* attributes, TXMLGUIControlDef* enclosing = nullptr)
    {
        const std::string text = std::string("<EDITOR ") + attributes + "/>";
        return frame.AddControl(Element(text.c_str()), enclosing);
    }

    HWDBTesting::TMessageDatabase Database;
    Hwinfo_ns::THWInfoRoot DataSet;
    // Borrowed from DataSet, which owns the class.
    TXMLClass* Class = nullptr;
};

TEST_F(XMLClassTest, ClassesAreFoundByTheHashOfTheirUpperCaseName)
{
    ASSERT_NE(Class, nullptr);
    EXPECT_EQ(Class->GetID(), Hwinfo_ns::HashName(u"TEST.CLASS"));
    EXPECT_EQ(Text(*Class, u"ClassName"), u"TEST.CLASS");
    TXMLClass* again =
        DataSet.AddXMLClass(Element("<XMLCLASS classname='test.CLASS' blockfilterflags='4'/>"));
    // The second definition yields the first object, and its flags of 4 are dropped, as the 0
    // below shows: the first definition wins.
    EXPECT_EQ(again, Class);
    EXPECT_EQ(UInt(*Class, u"BlockFilterFlags"), 0u);
    TXMLClass* flagged =
        DataSet.AddXMLClass(Element("<XMLCLASS classname='Other' blockfilterflags='0x24'/>"));
    ASSERT_NE(flagged, nullptr);
    // The attribute may be written in hexadecimal; the caching test uses a decimal one.
    EXPECT_EQ(UInt(*flagged, u"BlockFilterFlags"), 0x24u);
    EXPECT_EQ(DataSet.AddXMLClass(Element("<XMLCLASS/>")), nullptr);
    // The fixture's class and "Other"; the repeated and the nameless element added nothing.
    EXPECT_EQ(DataSet.GetXMLClasses().Size(), 2u);
    EXPECT_EQ(Database.Messages,
              (std::vector<UString>{u"XML Definition of class <TEST.CLASS> does already exists!",
                                    u"XML CLass definition requires 'classname' attribute"}));
}

TEST_F(XMLClassTest, GroupIDsAreCheckedAndNamesDefaulted)
{
    struct TCase
    {
        const char* Attributes;
        bool Made;
        const char16_t* Message;
    };
    // Ids run from 0 to 255. The order of the rows matters: the first makes 255, which turns the
    // later row with the same id into a duplicate. The "(256)" in the messages is the limit and
    // not the id read, so 1000 and -1 give the same text.
    const TCase cases[] = {
        {"ID='255' name='Last'", true, nullptr},
        {"ID='256'", false, u"XML Class Def Property Group: ID is out of range (256)"},
        {"ID='1000'", false, u"XML Class Def Property Group: ID is out of range (256)"},
        {"ID='-1'", false, u"XML Class Def Property Group: ID is out of range (256)"},
        {"name='NoID'", false, u"XML Class Def Property Group: XML attribute 'ID' is mandatory"},
        {"ID='255'", false,
         u"XML Class Def Property Group: XML attribute 'ID' : value is not unique"},
        {"ID='0'", true, nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Attributes);
        // Cleared for each row, so that a row is judged by its own messages.
        Database.Messages.clear();
        TXMLPropertyGroup* group = Group(c.Attributes);
        EXPECT_EQ(group != nullptr, c.Made);
        if (c.Message)
            EXPECT_EQ(Database.Messages, std::vector<UString>{c.Message});
        else
            EXPECT_TRUE(Database.Messages.empty());
    }
    // The ids 255 and 0; no refused row left a group behind.
    EXPECT_EQ(Class->GetGroups().Size(), 2u);
    TXMLPropertyGroup* unnamed = Group("ID='7' ElemClass='byte' elemname='Ch' Options='1'");
    ASSERT_NE(unnamed, nullptr);
    // A missing name is made from the id. The class of the elements is put in upper case, but
    // their name is kept as written.
    EXPECT_EQ(Text(*unnamed, u"Name"), u"PROPGROUP_7");
    EXPECT_EQ(Text(*unnamed, u"ElemClass"), u"BYTE");
    EXPECT_EQ(Text(*unnamed, u"ElemName"), u"Ch");
    // The attribute gives 1 and the element class adds the list bit: 1 | 2 = 3.
    EXPECT_EQ(UInt(*unnamed, u"Options"), 0x3u);
    auto* last = dynamic_cast<THWInfo*>(Class->GetGroups().GetByID(255));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(Text(*last, u"Name"), u"Last");
}

TEST_F(XMLClassTest, AGroupTakes128PropertiesAndRemovesThe129th)
{
    TXMLPropertyGroup* group = Group("ID='1' name='Many'");
    ASSERT_NE(group, nullptr);
    // Without an "ID" attribute a property takes its position as id, so these get 0 to 127.
    for (int i = 0; i < 128; ++i) {
        const std::string attributes = "name='P" + std::to_string(i) + "'";
        ASSERT_NE(Property(*group, attributes.c_str()), nullptr) << i;
    }
    TXMLProperty* last = dynamic_cast<TXMLProperty*>(group->GetProperties().GetByIndex(127));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetID(), 127u);
    EXPECT_EQ(Text(*last, u"Name"), u"P127");
    // The limit is reached, so the property is refused and must not remain in the group: the size
    // stays 128 and the caller gets null.
    EXPECT_EQ(Property(*group, "name='P128' type='uint8'"), nullptr);
    EXPECT_EQ(group->GetProperties().Size(), 128u);
    EXPECT_EQ(Database.Messages,
              std::vector<UString>{u"XML Class P128 too many properties per group: Limit is 128."});
}

TEST_F(XMLClassTest, PropertyNamesAreFiltered)
{
    TXMLPropertyGroup* group = Group("ID='1'");
    ASSERT_NE(group, nullptr);
    struct TCase
    {
        const char* Attributes;
        bool Kept;
        const char16_t* Message;
    };
    // Letters, digits, "$" and "_" pass; a hyphen or a blank makes a name invalid. An empty name
    // and a missing one are the same case and share one message.
    const TCase cases[] = {
        {"name='a-b'", false, u"XML Class Def Property name 'a-b' is invalid."},
        {"name='a b'", false, u"XML Class Def Property name 'a b' is invalid."},
        {"name='$Gain_2'", true, nullptr},
        {"name=''", false, u"XML Class Def Property 'name' is mandantory!"},
        {"type='uint8'", false, u"XML Class Def Property 'name' is mandantory!"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Attributes);
        Database.Messages.clear();
        const std::uint32_t before = group->GetProperties().Size();
        TXMLProperty* property = Property(*group, c.Attributes);
        EXPECT_EQ(property != nullptr, c.Kept);
        // A refused property has to be gone from the group as well, not merely be answered with
        // null.
        EXPECT_EQ(group->GetProperties().Size(), before + (c.Kept ? 1 : 0));
        if (c.Message)
            EXPECT_EQ(Database.Messages, std::vector<UString>{c.Message});
        else
            EXPECT_TRUE(Database.Messages.empty());
    }
}

TEST_F(XMLClassTest, PropertyValuesAreRead)
{
    TXMLPropertyGroup* group = Group("ID='2'");
    ASSERT_NE(group, nullptr);
    TXMLProperty* property =
        Property(*group, "ID='9' name='Gain' index='3' type='uint32' Condition='mode eq 1' "
                         "afterchange='x:1' Filter='F' Value='7' Flags='0x100'");
    ASSERT_NE(property, nullptr);
    // A given id takes precedence; the position of this property would be 0.
    EXPECT_EQ(property->GetID(), 9u);
    EXPECT_EQ(UInt(*property, u"Index"), 3u);
    EXPECT_EQ(Text(*property, u"DataType"), u"uint32");
    // Expressions are stored in upper case, while the data type above keeps its spelling.
    EXPECT_EQ(Text(*property, u"Condition"), u"MODE EQ 1");
    EXPECT_EQ(Text(*property, u"AfterChange"), u"X:1");
    EXPECT_EQ(Text(*property, u"Filter"), u"F");
    EXPECT_EQ(Text(*property, u"Value"), u"7");
    // The attribute gives 0x100 and the event text in "afterchange" adds 0x10, so 0x100 | 0x10 =
    // 0x110.
    EXPECT_EQ(UInt(*property, u"Flags"), 0x110u);
    // Made from the group's id 2, the property's id 9, the type and the name; the index, value and
    // flags take no part.
    EXPECT_EQ(UInt(*property, u"UniqueID"),
              Hwinfo_ns::MakePropertyUniqueID(2, 9, u"uint32", u"Gain"));
    TXMLProperty* plain = Property(*group, "name='Plain'");
    ASSERT_NE(plain, nullptr);
    // "Gain" stands at position 0 under the id 9, so the second property gets 1 and not the next
    // number after 9.
    EXPECT_EQ(plain->GetID(), 1u);  // its position
    EXPECT_EQ(UInt(*plain, u"Flags"), 0u);
    EXPECT_TRUE(Database.Messages.empty());
}

TEST_F(XMLClassTest, StorageNeedsOffsetAndSizeAndMarksItsHolder)
{
    TXMLPropertyGroup* group = Group("ID='1'");
    ASSERT_NE(group, nullptr);
    TXMLProperty* holder = Property(*group, "name='Bits' type='uint32'");
    ASSERT_NE(holder, nullptr);
    TXMLProperty* field =
        Property(*group, "name='Low' type='uint8' storage='Bits' offset='4' size='3'");
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(Database.Messages.empty());
    // The holder is found by its exact name, which the upper-case storage is not.
    EXPECT_EQ(UInt(*holder, u"Flags"), 0u);
    EXPECT_EQ(Text(*field, u"Storage"), u"BITS");
    EXPECT_EQ(UInt(*field, u"Offset"), 4u);
    EXPECT_EQ(UInt(*field, u"Size"), 3u);

    // The counterpart to "Bits": the storage "bits2" is turned into "BITS2" and now equals the
    // holder's name exactly, so the holder gets its mark.
    TXMLProperty* upper = Property(*group, "name='BITS2' type='uint32'");
    ASSERT_NE(Property(*group, "name='High' storage='bits2' offset='1' size='1'"), nullptr);
    EXPECT_EQ(UInt(*upper, u"Flags"), Hwinfo_ns::xpmStorage);

    // An incomplete storage description is reported, but the property is still kept; the same
    // holds for the next one.
    ASSERT_NE(Property(*group, "name='OnlyOffset' storage='Bits' offset='1'"), nullptr);
    ASSERT_NE(Property(*group, "name='OnlySize' size='2'"), nullptr);
    // A storage that names no property is accepted without a message, so a misspelt holder goes
    // unnoticed here.
    ASSERT_NE(Property(*group, "name='Missing' storage='Nothing' offset='1' size='1'"), nullptr);
    EXPECT_EQ(Database.Messages,
              (std::vector<UString>{
                  u"XML Class Def Property OnlyOffset: 'offset' and 'size' (in number of bits) "
                  u"must be specified if 'storage' is given",
                  u"XML Class Def Property OnlySize: 'offset' and/or 'size' is specified but no "
                  u"foreign storage property was given!"}));
}

// A condition marks the properties it names, provided they were read before it and do not stand in
// group 0.
TEST_F(XMLClassTest, ConditionsMarkEarlierPropertiesOutsideGroupZero)
{
    TXMLPropertyGroup* fixed = Group("ID='0'");
    TXMLPropertyGroup* main = Group("ID='1'");
    ASSERT_NE(fixed, nullptr);
    ASSERT_NE(main, nullptr);
    TXMLProperty* inFixed = Property(*fixed, "name='Mode'");
    // Named as "$MODEX" below: the match ignores case and the underscore.
    TXMLProperty* mode = Property(*main, "name='mode_x'");
    TCapturedFormatter log{u"-debug:0x2005"};
    // "mode_x" exists already and gets the mark, while "Later" is added afterwards and stays
    // without one. The condition's owner is not marked either.
    TXMLProperty* gated = Property(*main, "ID='4' name='Gated' Condition='$MODEX eq 1 and $Later'");
    TXMLProperty* later = Property(*main, "name='Later'");
    // "$MODE" fits the property in group 0, and that one must stay unmarked.
    TXMLProperty* zero = Property(*main, "name='Z' Condition='$MODE'");
    ASSERT_NE(gated, nullptr);
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(UInt(*mode, u"Flags"), Hwinfo_ns::xpmReferenced);
    EXPECT_EQ(UInt(*later, u"Flags"), 0u);
    EXPECT_EQ(UInt(*inFixed, u"Flags"), 0u);
    EXPECT_EQ(UInt(*gated, u"Flags"), 0u);
    // The label is made of the group's id, the property's id and the name. The list holds the
    // operands of the condition, so the constant 1 appears in it although it names no property.
    EXPECT_EQ(log.LinesWith(u"0001_0004_Gated refers to MODEX, 1, LATER").size(), 1u);
}

// The parser builds a tree of any text, so an unbalanced condition still names what it holds.
TEST_F(XMLClassTest, AnUnbalancedConditionKeepsItsPropertyAndMarksWhatItNames)
{
    TXMLPropertyGroup* group = Group("ID='1'");
    TXMLProperty* mode = Property(*group, "name='Mode'");
    TXMLProperty* broken = Property(*group, "name='Broken' Condition='(($Mode'");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(Text(*broken, u"Condition"), u"(($MODE");
    EXPECT_NE(UInt(*broken, u"UniqueID"), 0u);
    ASSERT_NE(Property(*group, "name='After'"), nullptr);
    // "Mode", "Broken" and "After": the group goes on taking properties after the unbalanced
    // condition.
    EXPECT_EQ(group->GetProperties().Size(), 3u);
    EXPECT_EQ(UInt(*mode, u"Flags"), Hwinfo_ns::xpmReferenced);
}

// Checks against a fixed number, since comparing calls with each other would still pass if the
// text or its encoding changed for all of them, and with it every id.
TEST_F(XMLClassTest, UniqueIDsIgnoreTheCaseOfNameAndType)
{
    // CRC-32 of "0001_0000_UINT32_GAIN" in UTF-16LE.
    constexpr std::uint32_t expected = 0x9A2D17CB;
    EXPECT_EQ(Hwinfo_ns::MakePropertyUniqueID(1, 0, u"uint32", u"Gain"), expected);
    EXPECT_EQ(Hwinfo_ns::MakePropertyUniqueID(1, 0, u"UINT32", u"gain"), expected);
    EXPECT_EQ(Hwinfo_ns::MakePropertyUniqueID(1, 0, u"UInt32", u"GAIN"), expected);
    // Another property id alone changes the text, and so the hash.
    EXPECT_NE(Hwinfo_ns::MakePropertyUniqueID(1, 1, u"uint32", u"Gain"), expected);
}

TEST_F(XMLClassTest, ControlsAreNumberedAcrossTheFrame)
{
    TXMLGUIFrameDef* frame = Frame("Main");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetID(), Hwinfo_ns::HashName(u"MAIN"));
    TXMLGUIControlDef* first = Control(*frame, "Label='A'");
    TXMLGUIControlDef* nested = Control(*frame, "Label='B'", first);
    TXMLGUIControlDef* deeper = Control(*frame, "Label='C'", nested);
    TXMLGUIControlDef* second = Control(*frame, "Label='D'");
    // Goes into the first control after a top-level control has been made, to show that the
    // numbering follows the order of creation and not the nesting.
    TXMLGUIControlDef* late = Control(*frame, "Label='E'", first);
    struct TCase
    {
        TXMLGUIControlDef* Control;
        std::uint32_t ID;
        std::uint32_t Parent;
        std::uint32_t ChildID;
    };
    // The id counts through the whole frame, and the child id is the distance to the parent's id,
    // with 0 for none: "deeper" has 3 - 2 = 1, "second" 4 - 0 = 4 and "late" 5 - 1 = 4. It is
    // therefore no index among the siblings.
    const TCase cases[] = {
        {first, 1, 0, 1}, {nested, 2, 1, 1}, {deeper, 3, 2, 1}, {second, 4, 0, 4}, {late, 5, 1, 4},
    };
    for (const TCase& c : cases) {
        ASSERT_NE(c.Control, nullptr);
        SCOPED_TRACE(c.ID);
        EXPECT_EQ(c.Control->GetID(), c.ID);
        EXPECT_EQ(UInt(*c.Control, u"Parent"), c.Parent);
        EXPECT_EQ(UInt(*c.Control, u"ChildID"), c.ChildID);
        // Nested controls answer the frame itself, not the control around them.
        EXPECT_EQ(c.Control->GetFrame(), frame);
    }
}

TEST_F(XMLClassTest, AlignNamesGiveTheirCodes)
{
    TXMLGUIFrameDef* frame = Frame("Align");
    ASSERT_NE(frame, nullptr);
    struct TCase
    {
        const char* Attributes;
        std::int32_t Code;
    };
    // The names are matched without regard to case. An unknown name, an empty one and a missing
    // attribute all fall back to 1, so 1 does not prove that a valid name was given.
    const TCase cases[] = {
        {"Align='alNone'", 0},  {"Align='ALCLIENT'", 5},
        {"Align='alright'", 4}, {"Align='AlBottom'", 2},
        {"Align='alLeft'", 3},  {"Align='center'", 1},
        {"Align=''", 1},        {"", 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Attributes);
        TXMLGUIControlDef* control = Control(*frame, c.Attributes);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(Int(*control, u"Align"), c.Code);
    }
}

TEST_F(XMLClassTest, ControlHashesTakeTheirTexts)
{
    TXMLGUIFrameDef* one = Frame("One");
    TXMLGUIFrameDef* two = Frame("Two");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    // Used for the first control of two frames, so both get the same number and differ by their
    // frame alone.
    const char* attributes =
        "Label='Info:' Control='StringRO' Data='STR' Visible='a eq 1' Enabled='b' Options='o'";
    TXMLGUIControlDef* a = Control(*one, attributes);
    TXMLGUIControlDef* b = Control(*two, attributes);
    // Differs in the case of "Visible" and "Enabled" only. Both are put in upper case before they
    // are hashed, so the hash stays the same.
    TXMLGUIControlDef* cased = Control(
        *two,
        "Label='Info:' Control='StringRO' Data='STR' Visible='A EQ 1' Enabled='B' Options='o'");
    // The label is hashed as written, so "info:" and "Info:" give different hashes.
    TXMLGUIControlDef* other = Control(
        *two,
        "Label='info:' Control='StringRO' Data='STR' Visible='a eq 1' Enabled='b' Options='o'");
    EXPECT_EQ(UInt(*a, u"EDHash"), UInt(*b, u"EDHash"));
    // The unique id also takes in the frame, which keeps equal controls of different frames apart.
    EXPECT_NE(UInt(*a, u"UniqueID"), UInt(*b, u"UniqueID"));
    EXPECT_EQ(UInt(*cased, u"EDHash"), UInt(*a, u"EDHash"));
    EXPECT_NE(UInt(*other, u"EDHash"), UInt(*a, u"EDHash"));
    EXPECT_EQ(Text(*a, u"Visible"), u"A EQ 1");
    // The "Data" attribute ends up in the property called "Property".
    EXPECT_EQ(Text(*a, u"Property"), u"STR");
}

TEST_F(XMLClassTest, TheGenericFrameHasItsHashesByTheFormats)
{
    TXMLClass* info = DataSet.AddXMLClass(Element("<XMLCLASS classname='TEditorContainerInfo'/>"));
    TXMLGUIFrameDef* frame = info->AddGUIFrame(Element("<GUIFRAME name='Generic_GUI_Frame'/>"));
    ASSERT_NE(frame, nullptr);
    TXMLGUIControlDef* editor = frame->AddControl(
        Element("<EDITOR Label='Info:' Control='StringRO' Data='STR_INFO_001'/>"), nullptr);
    ASSERT_NE(editor, nullptr);
    // CRC-32 over UTF-16LE of "GENERIC_GUI_FRAME", of "Info:_StringRO_STR_INFO_001___" and
    // of "72e8d681_a62a1753_1".
    EXPECT_EQ(frame->GetID(), 0xA62A1753u);
    // The three trailing underscores of the hashed text come from attributes this element leaves
    // out; an empty text still keeps its separator.
    EXPECT_EQ(UInt(*editor, u"EDHash"), 0x72E8D681u);
    // The text joins the control's hash, the frame's id and the number 1 in lower-case
    // hexadecimal, so a change to either hash changes this id too.
    EXPECT_EQ(UInt(*editor, u"UniqueID"), 0x8DF5DE33u);
}

// The value is computed at the first request that finds controls and is then kept, so the controls
// must be complete before anyone asks for it.
TEST_F(XMLClassTest, FrameHashIsKeptOnceComputed)
{
    TXMLGUIFrameDef* frame = Frame("Hashed");
    ASSERT_NE(frame, nullptr);
    // A frame without controls answers 0, and this 0 is not kept: the next request, after a
    // control was added, computes the hash.
    EXPECT_EQ(frame->GetHash(), 0u);
    ASSERT_NE(Control(*frame, "Label='A'"), nullptr);
    const std::uint32_t hash = frame->GetHash();
    EXPECT_NE(hash, 0u);
    EXPECT_EQ(Class->GetGUIFrameHash(u"hashed"), hash);
    ASSERT_NE(Control(*frame, "Label='B'"), nullptr);
    // The second control came after the first request and no longer counts.
    EXPECT_EQ(frame->GetHash(), hash);

    // The class name is part of the text: a frame of another class hashes otherwise.
    TXMLClass* other = DataSet.AddXMLClass(Element("<XMLCLASS classname='Other'/>"));
    TXMLGUIFrameDef* copy = other->AddGUIFrame(Element("<GUIFRAME name='Hashed'/>"));
    ASSERT_NE(copy->AddControl(Element("<EDITOR Label='A'/>"), nullptr), nullptr);
    EXPECT_NE(copy->GetHash(), hash);
}

TEST_F(XMLClassTest, ClassAnswersFramesAndProperties)
{
    TXMLGUIFrameDef* frame = Frame("Main");
    ASSERT_NE(Control(*frame, "Label='A'"), nullptr);
    ASSERT_NE(Control(*frame, "Label='B'"), nullptr);
    Bo_ns::TObjectsList list;
    // An entry put in beforehand shows that the controls are appended and the list is not cleared.
    list.Add(Bo_ns::TListObject(77, u"before", 0));
    EXPECT_EQ(Class->GetGUIFrame(u"main", &list), frame);
    ASSERT_EQ(list.Count(), 3u);
    EXPECT_EQ(list[0].GetID(), 77);
    EXPECT_EQ(list[1].GetID(), 1);
    EXPECT_EQ(list[2].GetID(), 2);
    // The entries carry the control's id and object, but not its label.
    EXPECT_EQ(list[2].GetCaption(), u"");
    EXPECT_EQ(list[1].GetObject<Bo_ns::IQXMClass>(),
              dynamic_cast<Bo_ns::IQXMClass*>(frame->GetControls().GetByIndex(0)));
    // An unknown frame leaves the list as it was.
    EXPECT_EQ(Class->GetGUIFrame(u"None", &list), nullptr);
    EXPECT_EQ(list.Count(), 3u);
    EXPECT_EQ(Class->GetGUIFrameLabel(u"Main"), u"L");
    // The label of an unknown frame is the text "0", not an empty one.
    EXPECT_EQ(Class->GetGUIFrameLabel(u"None"), u"0");
    EXPECT_EQ(Class->GetGUIFrameHash(u"None"), 0u);

    TXMLPropertyGroup* group = Group("ID='1'");
    TXMLProperty* gain = Property(*group, "name='Gain'");
    // The cast gives the address of the property's interface part, so that two pointers of one
    // type are compared.
    EXPECT_EQ(Class->FindProperty(u"Gain"), static_cast<Bo_ns::IQXMPropertyManager*>(gain));
    // Properties are found by their exact spelling, unlike the frames above, which are found in
    // any case.
    EXPECT_EQ(Class->FindProperty(u"GAIN"), nullptr);
}

// No condition names either property, so the mark on "FunctionID" can only come from reading the
// class back. The class name decides which property is the key: here that is "FunctionID", and
// "Type" stays unmarked.
TEST_F(XMLClassTest, AReadClassMarksTheKeyPropertyOfItsKind)
{
    TXMLClass* keys =
        DataSet.AddXMLClass(Element("<XMLCLASS classname='KeyFunction.EncoderType.X'/>"));
    TXMLPropertyGroup* group = keys->AddPropertyGroup(Element("<SUBBLOCK ID='1'/>"));
    ASSERT_NE(group->AddProperty(Element("<PROPERTY name='Type'/>")), nullptr);
    ASSERT_NE(group->AddProperty(Element("<PROPERTY name='FunctionID'/>")), nullptr);
    TCapturedFormatter log{u"-debug:0x2004"};
    std::unique_ptr<THWInfo> read = HWDBTesting::RoundTrip(*keys, Hwinfo_ns::ClassID_TXMLClass);
    auto* copy = dynamic_cast<TXMLClass*>(read.get());
    ASSERT_NE(copy, nullptr);
    auto* type = dynamic_cast<TXMLProperty*>(copy->FindProperty(u"Type"));
    auto* function = dynamic_cast<TXMLProperty*>(copy->FindProperty(u"FunctionID"));
    ASSERT_NE(type, nullptr);
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(UInt(*function, u"Flags"), Hwinfo_ns::xpmReferenced);
    EXPECT_EQ(UInt(*type, u"Flags"), 0u);
    EXPECT_EQ(
        log.LinesWith(u"Patched HWDB XMLClass KEYFUNCTION.ENCODERTYPE.X.FunctionID flag").size(),
        1u);
}

TEST_F(XMLClassTest, ValuesOnlyReadsNeitherGroupsNorFrames)
{
    TXMLPropertyGroup* group = Group("ID='1'");
    ASSERT_NE(Property(*group, "name='Gain'"), nullptr);
    TXMLGUIFrameDef* frame = Frame("Main");
    ASSERT_NE(Control(*frame, "Label='A'"), nullptr);
    // The class name is among the values and survives; the groups and frames are contained
    // objects, which this flag leaves out on both writing and reading.
    std::unique_ptr<THWInfo> readClass = HWDBTesting::RoundTrip(
        *Class, Hwinfo_ns::ClassID_TXMLClass, Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly);
    auto* copy = dynamic_cast<TXMLClass*>(readClass.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Text(*copy, u"ClassName"), u"TEST.CLASS");
    EXPECT_EQ(copy->GetGroups().Size(), 0u);
    EXPECT_EQ(copy->GetGUIFrames().Size(), 0u);
    std::unique_ptr<THWInfo> readFrame = HWDBTesting::RoundTrip(
        *frame, Hwinfo_ns::ClassID_TXMLGUIFrameDef, Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly);
    auto* frameCopy = dynamic_cast<TXMLGUIFrameDef*>(readFrame.get());
    ASSERT_NE(frameCopy, nullptr);
    EXPECT_EQ(Text(*frameCopy, u"Label"), u"L");
    EXPECT_EQ(frameCopy->GetControls().Size(), 0u);
    // Without controls the frame that was read answers 0, like a new one.
    EXPECT_EQ(frameCopy->GetHash(), 0u);
}

TEST_F(XMLClassTest, AClassStreamsWithItsGroupsAndFrames)
{
    TXMLPropertyGroup* group = Group("ID='3' name='G' ElemClass='x'");
    ASSERT_NE(Property(*group, "name='Gain' type='uint32' Flags='4'"), nullptr);
    TXMLGUIFrameDef* frame = Frame("Main");
    ASSERT_NE(Control(*frame, "Label='A' Align='alClient'"), nullptr);
    std::unique_ptr<THWInfo> read = HWDBTesting::RoundTrip(*Class, Hwinfo_ns::ClassID_TXMLClass);
    auto* copy = dynamic_cast<TXMLClass*>(read.get());
    ASSERT_NE(copy, nullptr);
    auto* groupCopy = dynamic_cast<TXMLPropertyGroup*>(copy->GetGroups().GetByID(3));
    ASSERT_NE(groupCopy, nullptr);
    EXPECT_EQ(Text(*groupCopy, u"Name"), u"G");
    // No "Options" attribute was given; the element class alone sets the list bit, and the stream
    // keeps it.
    EXPECT_EQ(UInt(*groupCopy, u"Options"), Bo_ns::xpgList);
    auto* gain = dynamic_cast<TXMLProperty*>(copy->FindProperty(u"Gain"));
    ASSERT_NE(gain, nullptr);
    // The upper-case spelling gives the same id, since case does not count. The 0 is the
    // property's position in the group.
    EXPECT_EQ(UInt(*gain, u"UniqueID"), Hwinfo_ns::MakePropertyUniqueID(3, 0, u"UINT32", u"GAIN"));
    EXPECT_EQ(UInt(*gain, u"Flags"), 4u);
    // The list is optional; with null the frame is looked up alone.
    auto* frameCopy = copy->GetGUIFrame(u"MAIN", nullptr);
    ASSERT_NE(frameCopy, nullptr);
    ASSERT_EQ(frameCopy->GetControls().Size(), 1u);
    EXPECT_EQ(Int(*dynamic_cast<THWInfo*>(frameCopy->GetControls().GetByIndex(0)), u"Align"), 5);
    // The hash is made from the class name and the controls, so equal contents give an equal hash
    // on both sides of the stream.
    EXPECT_EQ(frameCopy->GetHash(), frame->GetHash());
}

TEST_F(XMLClassTest, AReadDataSetCachesItsClasses)
{
    TXMLPropertyGroup* group = Group("ID='1' name='Main'");
    ASSERT_NE(Property(*group, "name='Gain'"), nullptr);
    Hwinfo_ns::THWInfoRootInfo info;
    info.Version = 0x08020000;
    (void)DataSet.SetRootInfo(info);
    // No caching is asked for here: reading the data set has to fill its definitions by itself.
    std::unique_ptr<THWInfo> read = HWDBTesting::RoundTrip(DataSet, Hwinfo_ns::ClassID_THWInfoRoot);
    auto* copy = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(read.get());
    ASSERT_NE(copy, nullptr);
    const Bo_ns::TGlobalDefBuffer& definitions = *copy->GetXMLClassDefs();
    ASSERT_EQ(definitions.count(u"TEST.CLASS"), 1u);
    const Bo_ns::TXMLPropGroup* main = definitions.at(u"TEST.CLASS").FindGroup(1);
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(main->Properties.size(), 1u);
    // The cached definition holds the name in upper case, while the property element keeps "Gain".
    EXPECT_EQ(main->Properties[0].Name, u"GAIN");
}

const Bo_ns::TBaseQXMDataTypeDef* ByteType()
{
    Bo_ns::TQXMClassBroker& broker = Bo_ns::TQXMClassBroker::GetInstance();
    // The broker is one instance shared by the process, so the type may be there from an earlier
    // test and is registered only once. The broker owns it, and the pointer returned is borrowed.
    if (!broker.GetDataTypeDef(u"XMLClassTestByte"))
        (void)broker.RegisterDataTypeDef(
            u"XMLClassTestByte",
            std::make_unique<Bo_ns::TQXMNativeTypeDef>(Platform::VT_UI1, 0, 255, nullptr));
    return broker.GetDataTypeDef(u"XMLClassTestByte");
}

TEST_F(XMLClassTest, CachingBuildsEveryClassAndRegistersTheFallbacks)
{
    const Bo_ns::TBaseQXMDataTypeDef* byte = ByteType();
    // The fallback relation lists the names to be made known; a relation under such a name then
    // offers the types that may stand for it.
    DataSet.AddRelation(Element("<RELATION key='DataTypes_Fallback' terms='XMLClassTestAlias'/>"));
    DataSet.AddRelation(Element("<RELATION key='XMLClassTestAlias' terms='Unknown'/>"));
    // "Unknown" is no registered type, so the search has to go on to this second candidate.
    DataSet.AddRelation(Element("<RELATION key='XMLClassTestAlias' terms='XMLClassTestByte'/>"));
    // The group with the higher id is made first, which separates the order of reading from the
    // order of ids.
    TXMLPropertyGroup* second = Group("ID='5' name='Second'");
    TXMLPropertyGroup* first = Group("ID='2' name='First'");
    ASSERT_NE(Property(*first, "name='Mode' type='XMLClassTestAlias' afterinit='m:1'"), nullptr);
    ASSERT_NE(Property(*first, "name='Bits' type='XMLClassTestByte'"), nullptr);
    ASSERT_NE(Property(*first,
                       "name='Low' type='XMLClassTestByte' storage='bits' offset='2' size='3' "
                       "Condition='$Mode' index='6'"),
              nullptr);
    ASSERT_NE(second, nullptr);
    TXMLClass* empty = DataSet.AddXMLClass(Element("<XMLCLASS classname='Empty' "
                                                   "blockfilterflags='9'/>"));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(DataSet.DoCacheXMLClassDefs());

    // The alias leads to the same type object, not to a copy.
    EXPECT_EQ(Bo_ns::TQXMClassBroker::GetInstance().GetDataTypeDef(u"XMLClassTestAlias"), byte);
    const Bo_ns::TGlobalDefBuffer& definitions = *DataSet.GetXMLClassDefs();
    ASSERT_EQ(definitions.size(), 2u);
    EXPECT_EQ(definitions.at(u"EMPTY").BlockFilterFlags, 9u);
    // A class without groups still gets an entry, with its filter flags.
    EXPECT_TRUE(definitions.at(u"EMPTY").Groups.empty());
    const Bo_ns::TXMLClassDef& definition = definitions.at(u"TEST.CLASS");
    ASSERT_EQ(definition.Groups.size(), 2u);
    EXPECT_EQ(definition.Groups[0].first, 5u);  // in the order the groups were read
    EXPECT_EQ(definition.Groups[1].first, 2u);
    const Bo_ns::TXMLPropGroup* group = definition.FindGroup(2);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Name, u"First");
    EXPECT_EQ(group->ID, 2u);
    ASSERT_EQ(group->Properties.size(), 3u);
    const Bo_ns::TXMLPropDef& mode = group->Properties[0];
    EXPECT_EQ(mode.Name, u"MODE");
    EXPECT_EQ(mode.DataType, byte);
    EXPECT_EQ(mode.AfterInit, u"M:1");
    EXPECT_TRUE(mode.HasEventText());
    // One bit comes from the condition of "Low", which names this property, the other from its own
    // "afterinit" text.
    EXPECT_EQ(mode.Flags, Hwinfo_ns::xpmReferenced | Hwinfo_ns::xpmEvents);
    // The alias goes into the id as it was written, not the type it was resolved to, so the id
    // does not depend on the fallbacks.
    EXPECT_EQ(mode.UniqueID, Hwinfo_ns::MakePropertyUniqueID(2, 0, u"XMLClassTestAlias", u"Mode"));
    const Bo_ns::TXMLPropDef& low = group->Properties[2];
    EXPECT_EQ(low.Storage, u"BITS");
    EXPECT_EQ(low.Condition, u"$MODE");
    EXPECT_EQ(low.Offset, 2u);
    EXPECT_EQ(low.Size, 3u);
    EXPECT_EQ(low.Index, 6u);
    // The definition points back at the property element in the data set, so it can be followed
    // only as long as that element lives.
    EXPECT_EQ(low.SourceElement,
              static_cast<Bo_ns::IQXMPropertyManager*>(
                  dynamic_cast<TXMLProperty*>(first->GetProperties().GetByIndex(2))));
    // The storage names "bits", which is not the holder's exact name: no mark.
    EXPECT_EQ(group->Properties[1].Flags, 0u);

    // A second caching rebuilds the entry rather than adding to it.
    EXPECT_TRUE(DataSet.DoCacheXMLClassDefs());
    // Two groups, not four.
    EXPECT_EQ(DataSet.GetXMLClassDefs()->at(u"TEST.CLASS").Groups.size(), 2u);
}

TEST_F(XMLClassTest, AnXMLDefinedObjectTakesItsPropertiesFromTheClass)
{
    (void)ByteType();
    TXMLPropertyGroup* main = Group("ID='1' name='Main'");
    // The value 1 makes the condition "MODE" true and "!MODE" false for the two properties of the
    // second group.
    ASSERT_NE(Property(*main, "name='Mode' type='XMLClassTestByte' Value='1'"), nullptr);
    TXMLPropertyGroup* gated = Group("ID='2' name='Gated'");
    ASSERT_NE(Property(*gated, "name='Gated' type='XMLClassTestByte' Condition='MODE' Value='4'"),
              nullptr);
    ASSERT_NE(Property(*gated, "name='Off' type='XMLClassTestByte' Condition='!MODE'"), nullptr);
    EXPECT_TRUE(DataSet.DoCacheXMLClassDefs());
    Testing::TTestXMLProvider provider;
    // The provider gets its own copy of the definitions, so the caching has to come first.
    provider.Defs = *DataSet.GetXMLClassDefs();
    Testing::TTestXMLNode node(&provider);
    // The class is found although its name is given in lower case.
    EXPECT_EQ(node.SetClassName(u"test.class"), 1);
    EXPECT_EQ(node.Value(u"MODE"), 1);
    EXPECT_EQ(node.Value(u"GATED"), 4);
    // A property whose condition fails is not there for the object, and reading it gives -1
    // instead of a default value.
    EXPECT_EQ(node.Value(u"OFF"), -1);
}

TEST_F(XMLClassTest, TheDatabaseAnswersItsActiveDataSetsClasses)
{
    // This test works with a database of its own, so the fixture's one is taken out of the global
    // place first.
    Hwinfo_ns::SetGlobalHWInfoDB(nullptr);
    Hwinfo_ns::THWInfoDBImpl database(0, u"HWInfo.qhi");
    Bo_ns::IQXMXMLDefinitionProvider* provider = database.AsXMLDefinitionProvider();
    ASSERT_NE(provider, nullptr);
    // Without an active data set there are no definitions and no classes, and the label falls back
    // to the name of the frame that was asked for.
    EXPECT_EQ(provider->GetXMLClasses(), nullptr);
    EXPECT_EQ(provider->GetXMLClass(u"TEditor"), nullptr);
    EXPECT_EQ(provider->GetXMLClassFrameLabel(u"TEditor", u"Frame"), u"Frame");
    auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(database.AddDataSet());
    ASSERT_NE(dataSet, nullptr);
    Hwinfo_ns::THWInfoRootInfo info;
    info.Version = 0x08020000;
    (void)dataSet->SetRootInfo(info);
    ASSERT_TRUE(database.SelectDataSet(0x08020000));
    TXMLClass* editor = dataSet->AddXMLClass(Element("<XMLCLASS classname='TEditor'/>"));
    TXMLGUIFrameDef* frame = editor->AddGUIFrame(Element("<GUIFRAME name='Frame' label='F'/>"));
    ASSERT_NE(frame->AddControl(Element("<EDITOR Label='A'/>"), nullptr), nullptr);
    EXPECT_TRUE(dataSet->DoCacheXMLClassDefs());

    // A leading "$" and the case of the name do not matter to this look-up.
    EXPECT_EQ(provider->GetXMLClass(u"$teditor"), static_cast<Bo_ns::IQXMClass*>(editor));
    ASSERT_NE(provider->GetXMLClasses(), nullptr);
    EXPECT_EQ(provider->GetXMLClasses()->count(u"TEDITOR"), 1u);
    Bo_ns::TObjectsList list;
    list.Add(Bo_ns::TListObject(9, u"", 0));
    // The answer is the length of the whole list: one entry from before plus one control. It is
    // not the number of controls added.
    EXPECT_EQ(provider->ListXMLClassFrameControls(u"TEditor", u"frame", list), 2u);
    // The unknown class adds nothing and still gives 2, so the result alone does not tell that the
    // class was missing.
    EXPECT_EQ(provider->ListXMLClassFrameControls(u"None", u"frame", list), 2u);
    EXPECT_EQ(provider->GetXMLClassFrameHash(u"TEditor", u"Frame"), frame->GetHash());
    EXPECT_EQ(provider->GetXMLClassFrameHash(u"None", u"Frame"), 0u);
    EXPECT_EQ(provider->GetXMLClassFrameLabel(u"TEditor", u"Frame"), u"F");
    // A known class without the frame gives "0", whereas an unknown class, below, gives back the
    // frame's name.
    EXPECT_EQ(provider->GetXMLClassFrameLabel(u"TEditor", u"Other"), u"0");
    EXPECT_EQ(provider->GetXMLClassFrameLabel(u"None", u"Other"), u"Other");
}

}  // namespace

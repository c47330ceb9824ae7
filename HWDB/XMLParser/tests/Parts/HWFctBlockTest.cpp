/*
 * Tests the function blocks of a part by reading small XML elements into them and checking the
 * result through properties, element lists and the binary filter. Elements added through the part
 * go to block 0, those added through Block() to the block of that id. Queries then take a mask
 * with one bit per block and drop repeated ids. Queries that collect a list leave their answer in
 * a cache, so the order of adding and asking matters. Messages arrive in a test database that is
 * registered as the global one.
 */
#include "HWElementTest.h"

#include <HWDB/XMLParser/Core/HWChangeMessage.h>
#include <HWDB/XMLParser/Core/HWInfoClassIDs.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Parts/HWDisplay.h>
#include <HWDB/XMLParser/Parts/HWEncoder.h>
#include <HWDB/XMLParser/Parts/HWFctBlock.h>
#include <HWDB/XMLParser/Parts/HWInterfaceInfo.h>
#include <HWDB/XMLParser/Parts/HWKeyInfo.h>
#include <HWDB/XMLParser/Parts/HWLogic.h>
#include <HWDB/XMLParser/Parts/HWPartCombi.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <HWDB/XMLParser/Parts/HWPartMode.h>
#include <HWDB/XMLParser/Parts/HWResource.h>
#include <HWDB/XMLParser/Parts/HWRouting.h>
#include <HWDB/XMLParser/Parts/HWSignal.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Filters/FilterResult.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <latch>
#include <string>
#include <thread>
#include <vector>

namespace {

using Hwinfo_ns::THWFctBlock;
using Hwinfo_ns::THWInfo;
using Hwinfo_ns::THWPartInfo;
using Platform::UString;

// What a numeric property holds when its attribute was missing or unusable. In decimal it is
// 2147483642, the form in which it appears in log lines, and its low byte is 0xFA.
constexpr std::uint32_t NotGiven = 0x7FFFFFFA;

class HWFctBlockTest : public HWDBTesting::THWElementTest
{
protected:
    // The database is registered first, so that messages of anything read later reach it.
    HWFctBlockTest()
    {
        Hwinfo_ns::SetGlobalHWInfoDB(&Database);
        // The part is appended to the data set's list, and the fixture just keeps a bare pointer
        // to it and does not delete it.
        Part = dynamic_cast<THWPartInfo*>(DataSet.GetParts().Insert(Bo_ns::END));
        Part->SetName(u"P");
    }
    // A destructor's body runs before the members are destroyed, so the global pointer is cleared
    // while Database still exists.
    ~HWFctBlockTest() override { Hwinfo_ns::SetGlobalHWInfoDB(nullptr); }

    /// The block of the id, made by a FUNCTIONBLOCK element.
    THWFctBlock& Block(std::uint32_t id)
    {
        // Id 3 gives a block named B3. Calling this again for an id returns the block that is
        // already there, which the tests use to add several elements to one block.
        const std::string text =
            "<FUNCTIONBLOCK ID='" + std::to_string(id) + "' NAME='B" + std::to_string(id) + "'/>";
        return *Part->AddPartFctBlock(Element(text.c_str()));
    }

    /// The first child element of the document read from the text.
    Platform::Xml::TXmlNode Child(const char* text) { return Element(text).FirstChildElement(); }

    static std::uint32_t UInt(THWInfo& object, const char16_t* name)
    {
        return object.GetPropValue<unsigned int>(name, false);
    }
    static std::int32_t Int(THWInfo& object, const char16_t* name)
    {
        return object.GetPropValue<int>(name, false);
    }
    static UString Text(THWInfo& object, const char16_t* name)
    {
        return object.GetPropertyText(name, nullptr, u"");
    }

    // Members are destroyed in reverse order, so the data set with its parts goes before the
    // database.
    HWDBTesting::TMessageDatabase Database;
    Hwinfo_ns::THWInfoRoot DataSet;
    THWPartInfo* Part = nullptr;
};

// Block 0 comes into being when the first element needs it, here a KEY added to the part. Merely
// asking for it, or for a default block, makes none.
TEST_F(HWFctBlockTest, DefaultBlockIsMadeOnFirstUseAndRenamedByItsElement)
{
    EXPECT_EQ(Part->GetFctBlock(0), nullptr);
    EXPECT_EQ(Part->GetDefaultFctBlock(1), nullptr);
    ASSERT_NE(Part->AddKey(Element("<KEY/>")), nullptr);
    THWFctBlock* block = Part->GetFctBlock(0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->GetName(), u"(default)");
    EXPECT_EQ(block->GetKeys().Size(), 1u);
    // A FUNCTIONBLOCK element with id 0 takes over the existing default block and renames it, so
    // the address is the same and the key stays in it.
    EXPECT_EQ(&Block(0), block);
    EXPECT_EQ(block->GetName(), u"B0");
    // A block 0 made by its element has no "(default)" name.
    THWPartInfo* other = dynamic_cast<THWPartInfo*>(DataSet.GetParts().Insert(Bo_ns::END));
    // Without an ID attribute the element means block 0. As the element itself made this block,
    // the name is empty.
    THWFctBlock* made = other->AddPartFctBlock(Element("<FUNCTIONBLOCK/>"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetID(), 0u);
    EXPECT_EQ(made->GetName(), u"");
}

// Block 0 numbers elements that bring no id, and the start depends on the kind: keys and logics
// begin at 1, displays and encoders at 0.
TEST_F(HWFctBlockTest, ElementsWithoutIdAreNumberedInBlockZero)
{
    for (std::uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Part->AddKey(Element("<KEY/>"))->GetID(), i + 1);
        EXPECT_EQ(Part->AddDisplay(Element("<DISPLAY/>"))->GetID(), i);
        // The value "/" counts as no id, so the encoder is numbered like one without the
        // attribute.
        EXPECT_EQ(Part->AddEncoder(Element("<ENCODER EncoderID='/'/>"))->GetID(), i);
    }
    EXPECT_EQ(Part->AddSignal(Element("<SIGNAL SignalID='1'/>"))->GetID(), 1u);
    EXPECT_EQ(Part->AddSignal(Element("<SIGNAL SignalID='3'/>"))->GetID(), 3u);
    // With 1 and 3 in use the new signal gets 2, so the number is not simply the highest id plus
    // one.
    EXPECT_EQ(Part->AddSignal(Element("<SIGNAL/>"))->GetID(), 2u);
    EXPECT_EQ(Part->AddLogic(Element("<LOGIC/>"))->GetID(), 1u);
    EXPECT_TRUE(Database.Messages.empty());
}

// Blocks other than 0 do not number their elements. The element is still added, under the id
// NotGiven, and a message names the attribute that is missing.
TEST_F(HWFctBlockTest, ElementWithoutIdElsewhereIsReported)
{
    THWFctBlock& block = Block(2);
    Hwinfo_ns::THWKeyInfo* key = block.AddKey(Element("<KEY text='a'/>"));
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->GetID(), NotGiven);
    ASSERT_EQ(Database.Messages.size(), 1u);
    // The message shows the element as XML written anew, so the single quotes of the source appear
    // as double quotes.
    EXPECT_EQ(Database.Messages[0], u"Element requires \"ID\"-attribute: <KEY text=\"a\"/>");
    EXPECT_EQ(Database.NodeXml[0], u"<KEY text=\"a\"/>");
    // A second one shares the id; the signal's word is its own.
    EXPECT_EQ(block.AddKey(Element("<KEY/>"))->GetID(), NotGiven);
    EXPECT_EQ(block.AddSignal(Element("<SIGNAL/>"))->GetID(), NotGiven);
    EXPECT_EQ(block.AddInterface(Element("<INTERFACE Name='x'/>"))->GetID(), NotGiven);
    // One message each for the two keys, the signal and the interface. Their order is checked
    // through the indexes 2 and 3.
    ASSERT_EQ(Database.Messages.size(), 4u);
    EXPECT_EQ(Database.Messages[2], u"Element requires \"SignalID\"-attribute: <SIGNAL/>");
    // The unique keys of the block drop the second key of the not-given id.
    TCapturedFormatter log{u"-debug:0x8000003"};
    // Mask 0x4 has bit 2 set and so selects block 2. Both of its keys have the id NotGiven, hence
    // one unique key.
    EXPECT_EQ(Part->GetUniqueElemsList(THWFctBlock::KeyKind, 0x4, nullptr), 1u);
    Bo_ns::TListObject entry;
    ASSERT_TRUE(Part->GetUniqueElement(THWFctBlock::KeyKind, 0x4, NotGiven, entry));
    // The first key added is the one that stays. The cast brings both sides to the same interface
    // type, as the address of a base can differ from that of the object.
    EXPECT_EQ(entry.GetObject<Bo_ns::IHWInfo>(), static_cast<Bo_ns::IHWInfo*>(key));
    EXPECT_EQ(log.LinesWith(u"FctBlock 2 Element KeyInfo.2147483642 not in result vector").size(),
              1u);
    EXPECT_EQ(Database.Messages[3], u"Element requires \"ID\"-attribute: <INTERFACE Name=\"x\"/>");
}

// Attribute and property names differ: "text" is read back as DefaultText and "Cols" as Width, and
// "Pos" is split into X and Y. Leading $ signs are dropped, so "$$L" becomes L.
TEST_F(HWFctBlockTest, ElementAttributesAreRead)
{
    THWFctBlock& block = Block(1);
    auto* key = block.AddKey(
        Element("<KEY ID='4' type='2' text='T' name='N' FctListLink='$$L' Pos='3,5'/>"));
    EXPECT_EQ(UInt(*key, u"Type"), 2u);
    EXPECT_EQ(Text(*key, u"DefaultText"), u"T");
    EXPECT_EQ(Text(*key, u"Name"), u"N");
    EXPECT_EQ(Text(*key, u"KeyFctListLink"), u"L");
    EXPECT_EQ(Int(*key, u"X"), 3);
    EXPECT_EQ(Int(*key, u"Y"), 5);
    // One value of "Pos" leaves the place as it is.
    auto* second = block.AddKey(Element("<KEY ID='5' Pos='7'/>"));
    EXPECT_EQ(Int(*second, u"X"), 0);
    auto* display = block.AddDisplay(Element("<DISPLAY DisplayID='2' Cols='16'/>"));
    EXPECT_EQ(UInt(*display, u"Width"), 16u);
    // A missing number reads as NotGiven and not as 0, so 0 remains usable as a real value.
    EXPECT_EQ(UInt(*display, u"Height"), NotGiven);
    auto* logic = block.AddLogic(Element("<LOGIC LogicID='3' Type='5' Assoc='7' name='L'/>"));
    EXPECT_EQ(UInt(*logic, u"Type"), 5u);
    EXPECT_EQ(UInt(*logic, u"Assoc"), 7u);
    EXPECT_EQ(logic->GetName(), u"L");
}

// The properties of a signal are narrow bit fields, so a missing attribute cannot be recognised by
// comparing with NotGiven.
TEST_F(HWFctBlockTest, SignalWithoutTypeOrOutputKeepsTheLowByteOfNotGiven)
{
    Hwinfo_ns::THWSignal* signal = Part->AddSignal(Element("<SIGNAL SignalID='1'/>"));
    // 0xFA is what is stored; each field keeps the bits it has.
    EXPECT_EQ(UInt(*signal, u"Type"), 0xFAu & 0x3Fu);
    EXPECT_EQ(UInt(*signal, u"IOFlag"), 0xFAu & 0x1u);
    EXPECT_EQ(UInt(*signal, u"Range"), 0u);
    EXPECT_EQ(UInt(*signal, u"StaticRange"), 0u);
    Hwinfo_ns::THWSignal* ruled =
        Part->AddSignal(Element("<SIGNAL SignalID='2' Type='3' Output='1' StaticRange='8'/>"));
    EXPECT_EQ(UInt(*ruled, u"Type"), 3u);
    EXPECT_EQ(UInt(*ruled, u"IOFlag"), 1u);
    // One attribute fills two properties: the number 8 goes to Range, and StaticRange becomes a
    // flag with the value 1.
    EXPECT_EQ(UInt(*ruled, u"Range"), 8u);
    EXPECT_EQ(UInt(*ruled, u"StaticRange"), 1u);
}

// The top byte of such an id is the block's id plus one, and the lower three bytes count from 1
// within one vector. Block 0 thus starts at 0x01000001 and block 1 at 0x02000001.
TEST_F(HWFctBlockTest, ResourceIdsCountPerVectorBehindTheBlockByte)
{
    const auto provides = Element(
        "<PROVIDES><RESOURCE Name='a' Value='3'/><RESOURCE Name='b' Value='4'/></PROVIDES>");
    auto* first = Part->AddResource(provides.FirstChildElement());
    auto* second = Part->AddResource(provides.FirstChildElement().NextSiblingElement());
    EXPECT_EQ(first->GetID(), 0x01000001u);
    EXPECT_EQ(second->GetID(), 0x01000002u);
    // Resource names get the prefix "RESOURCE." and upper case, while the name of a rule below is
    // put in upper case without a prefix.
    EXPECT_EQ(first->GetName(), u"RESOURCE.A");
    EXPECT_EQ(Int(*second, u"Value"), 4);
    // Rules count apart from resources and constants.
    THWFctBlock& block = Block(1);
    auto* rule = block.AddRule(
        Child("<CONFLICTS><RESOURCE Name='r' Condition='c' Description='D'/></CONFLICTS>"));
    EXPECT_EQ(rule->GetID(), 0x02000001u);
    EXPECT_EQ(rule->GetName(), u"R");
    EXPECT_EQ(Text(*rule, u"Condition"), u"C");
    // The rule has no Value attribute and reads as 0x7FFFFFFE, which is not the same number as
    // NotGiven.
    EXPECT_EQ(Int(*rule, u"Value"), 0x7FFFFFFE);
    auto* constant = block.AddConst(Child("<DEFINES><RESOURCE Name='k' Value='9'/></DEFINES>"));
    // The constant has the same id as the rule before it. Such an id is unique within its vector,
    // not across the vectors of a block.
    EXPECT_EQ(constant->GetID(), 0x02000001u);
}

// The element around the RESOURCE decides what its value means, so the parent must be in place
// when the resource is read.
TEST_F(HWFctBlockTest, RequiredAmountsAreStoredNegative)
{
    struct TCase
    {
        const char* Text;
        std::int32_t Value;
    };
    // A required 5 is stored as -5, and "*" or no value under REQUIRES as NotGiven, whatever the
    // case of the tag. Under PROVIDES the "*" gives 0x7FFFFFFE instead. Below an unknown parent
    // even the given 5 is ignored.
    const TCase cases[] = {
        {"<REQUIRES><RESOURCE Name='abc' Value='5'/></REQUIRES>", -5},
        {"<requires><RESOURCE Name='abc' Value='*'/></requires>", 0x7FFFFFFA},
        {"<REQUIRES><RESOURCE Name='abc'/></REQUIRES>", 0x7FFFFFFA},
        {"<PROVIDES><RESOURCE Name='abc' Value='*'/></PROVIDES>", 0x7FFFFFFE},
        {"<OTHER><RESOURCE Name='abc' Value='5'/></OTHER>", 0x7FFFFFFA},
    };
    for (const TCase& c : cases) {
        // The same name goes into block 0 five times and each call returns a resource with its own
        // value, so resources may repeat a name where constants may not.
        auto* resource = Part->AddResource(Child(c.Text));
        ASSERT_NE(resource, nullptr);
        EXPECT_EQ(resource->GetName(), u"RESOURCE.ABC") << c.Text;
        EXPECT_EQ(Int(*resource, u"Value"), c.Value) << c.Text;
    }
}

// "k" and "$k" are one name once the $ is dropped. The second call returns the existing constant,
// whose value stays 1, and reports the clash.
TEST_F(HWFctBlockTest, SecondConstantOfANameIsNotAddedAndReported)
{
    THWFctBlock& block = Block(3);
    auto* first = block.AddConst(Child("<DEFINES><RESOURCE Name='k' Value='1'/></DEFINES>"));
    auto* again = block.AddConst(Child("<DEFINES><RESOURCE Name='$k' Value='2'/></DEFINES>"));
    EXPECT_EQ(again, first);
    EXPECT_EQ(block.GetConsts().Size(), 1u);
    ASSERT_FALSE(Database.Messages.empty());
    EXPECT_EQ(Database.Messages.back(),
              u"PartFctBlock \"B3\" const \"RESOURCE.K\" does already exist!");
    EXPECT_EQ(block.GetConstByName(u"RESOURCE.K"),
              (Bo_ns::TResourceValue{1, Bo_ns::TResourceKind::rkDefine}));
    // The block compares names exactly and expects upper case; a name that is not found gives a
    // default value. The part's GetConst below accepts lower case.
    EXPECT_EQ(block.GetConstByName(u"resource.k"), Bo_ns::TResourceValue{});
    EXPECT_EQ(Part->GetConst(u"resource.k", 0xFFFFFFFF),
              (Bo_ns::TResourceValue{1, Bo_ns::TResourceKind::rkDefine}));
    // Mask 0x1 selects block 0 alone, so the constant in block 3 is not found.
    EXPECT_EQ(Part->GetConst(u"resource.k", 0x1), Bo_ns::TResourceValue{});
    // The article-data import sets values by name.
    EXPECT_EQ(block.SetConstValue(u"resource.k", 7), first);
    EXPECT_EQ(block.GetConstByName(u"RESOURCE.K"),
              (Bo_ns::TResourceValue{7, Bo_ns::TResourceKind::rkDefine}));
    // Block 3 gives the top byte 4. The count is 2, because the refused duplicate used up no
    // number.
    EXPECT_EQ(block.SetConstValue(u"resource.n", 8)->GetID(), 0x04000002u);
    EXPECT_EQ(block.AddResourceValue(u"power", 3)->GetName(), u"POWER");
}

// IDOfType is the number of encoders of the same type that were there before, counted from 0.
TEST_F(HWFctBlockTest, EncoderCountsItsPlaceAmongItsType)
{
    for (const char* text : {"<ENCODER type='2'/>", "<ENCODER type='1'/>", "<ENCODER type='2'/>"})
        (void)Part->AddEncoder(Element(text));
    auto* encoder = Part->AddEncoder(Element("<ENCODER type='2'/>"));
    // After types 2, 1 and 2, a further encoder of type 2 has two before it and gets 2. The next
    // one of type 1 has one before it and gets 1.
    EXPECT_EQ(UInt(*encoder, u"IDOfType"), 2u);
    auto* other = Part->AddEncoder(Element("<ENCODER type='1'/>"));
    EXPECT_EQ(UInt(*other, u"IDOfType"), 1u);
}

// The id is PortIn * 65536 + PortOut, here 65538, so one pair of ports always gives one id, and
// the order of the ports matters.
TEST_F(HWFctBlockTest, RoutingIdPacksThePorts)
{
    auto* routing = Part->AddRouting(Element("<STATICROUTING PortIn='1' PortOut='2' Count='4'/>"));
    EXPECT_EQ(routing->GetID(), 1u * 65536u + 2u);
    EXPECT_EQ(UInt(*routing, u"Count"), 4u);
    EXPECT_EQ(UInt(*routing, u"Offset"), NotGiven);
}

// A link needs the other unit: without OtherID all three link values are 0, even a PortID that was
// given. If just the other port is missing, the link is kept and Port2ID reads as NotGiven.
TEST_F(HWFctBlockTest, SubPartLinksNeedBothEnds)
{
    struct TCase
    {
        const char* Text;
        std::uint32_t Port, Unit2, Port2;
    };
    const TCase cases[] = {
        {"<SUBPART ID='1' PortID='3' OtherID='4' OtherPortID='5'/>", 3, 4, 5},
        {"<SUBPART ID='1' PortID='3' OtherID='4'/>", 3, 4, NotGiven},
        {"<SUBPART ID='1' PortID='3' OtherPortID='5'/>", 0, 0, 0},
        {"<SUBPART ID='1'/>", 0, 0, 0},
    };
    for (const TCase& c : cases) {
        auto* combination = Part->AddSubPart(Element(c.Text));
        ASSERT_NE(combination, nullptr);
        EXPECT_EQ(UInt(*combination, u"PortID"), c.Port) << c.Text;
        EXPECT_EQ(UInt(*combination, u"Unit2ID"), c.Unit2) << c.Text;
        EXPECT_EQ(UInt(*combination, u"Port2ID"), c.Port2) << c.Text;
        EXPECT_EQ(UInt(*combination, u"PortIDB"), 0u) << c.Text;
    }
    auto* component = Part->AddComponent(Element("<COMPONENT ID='2' type='9' Label='C'/>"));
    EXPECT_EQ(UInt(*component, u"TypeID"), 9u);
    THWFctBlock* block = Part->GetFctBlock(0);
    EXPECT_NE(block->GetSubPart(1), nullptr);
    // Sub parts and components lie in separate vectors, so the component with id 2 is not found
    // among the sub parts.
    EXPECT_EQ(block->GetSubPart(2), nullptr);
    EXPECT_NE(block->GetComponent(2), nullptr);
}

// The query takes the upper version first, then the lower one and the action. A message fits if
// its version is above the lower bound and not above the upper one.
TEST_F(HWFctBlockTest, ChangeMessagesExcludeTheLowerEndAndOtherActions)
{
    for (const char* text : {"<MESSAGE Version='10' Action='1'>a</MESSAGE>",
                             "<MESSAGE Version='20' Action='1' Severity='2'>b</MESSAGE>",
                             "<MESSAGE Version='15' Action='2'>c</MESSAGE>"})
        (void)Part->AddMessage(Element(text));
    THWFctBlock& block = *Part->GetFctBlock(0);
    Bo_ns::TObjectsList list;
    // Versions 10 and 20 have action 1, but 10 is the excluded lower end, so 20 is left.
    EXPECT_EQ(block.GetChangeMessages(20, 10, 1, &list), 1u);
    ASSERT_EQ(list.Count(), 1u);
    // In the list entry the version serves as id, the text as caption and the severity as data.
    EXPECT_EQ(list[0].GetID(), 20);
    EXPECT_EQ(list[0].GetCaption(), u"b");
    EXPECT_EQ(list[0].GetData(), 2);
    EXPECT_EQ(block.GetChangeMessages(20, 9, 1, nullptr), 2u);
    // From 10 to 19 there is just version 15, and its action is 2, so nothing fits action 1.
    EXPECT_EQ(block.GetChangeMessages(19, 10, 1, nullptr), 0u);
    EXPECT_EQ(block.GetChangeMessages(20, 0, 2, nullptr), 1u);
}

// Block 0 holds the keys 1 and 2, block 1 the keys 2 and 3, and block 2 the key 9. The tests on
// caching below depend on this order of adding and asking.
TEST_F(HWFctBlockTest, UniqueElementsDropRepeatedIdsAndAreCached)
{
    (void)Part->AddKey(Element("<KEY ID='1'/>"));
    (void)Part->AddKey(Element("<KEY ID='2'/>"));
    (void)Block(1).AddKey(Element("<KEY ID='2'/>"));
    (void)Block(1).AddKey(Element("<KEY ID='3'/>"));
    (void)Block(2).AddKey(Element("<KEY ID='9'/>"));
    TCapturedFormatter log{u"-debug:0x8000003"};
    Bo_ns::TObjectsList list;
    // Mask 0x3 selects blocks 0 and 1 with the keys 1, 2, 2 and 3; one key 2 is dropped and three
    // remain.
    EXPECT_EQ(Part->GetUniqueElemsList(THWFctBlock::KeyKind, 0x3, &list), 3u);
    ASSERT_EQ(list.Count(), 3u);
    // Blocks are walked in ascending order, so the key 2 of block 0 stays and that of block 1 is
    // dropped and logged.
    EXPECT_EQ(list[1].GetObject<Bo_ns::IHWInfo>(),
              dynamic_cast<Bo_ns::IHWInfo*>(Part->GetFctBlock(0)->GetKeys().GetByIndex(1)));
    EXPECT_EQ(log.LinesWith(u"THWPartInfo::GetUniqueElems Part P FctBlock 1 Element KeyInfo.2 "
                            u"not in result vector because ID is not unique!")
                  .size(),
              1u);
    // An element added later is not seen: the answer comes from the cache.
    (void)Block(1).AddKey(Element("<KEY ID='4'/>"));
    log.Clear();
    // Key 4 now lies in block 1, but this mask was answered before. Whoever adds elements after
    // such a query must expect the old answer.
    EXPECT_EQ(Part->GetUniqueElemsList(THWFctBlock::KeyKind, 0x3, &list), 3u);
    EXPECT_TRUE(log.LinesWith(u"not unique").empty());
    // Without a list nothing is cached.
    EXPECT_EQ(Part->GetUniqueElemsList(THWFctBlock::KeyKind, 0x7, nullptr), 5u);
    // Mask 0x7 is a different query without a cached answer, so its walk sees key 4 as well: 1, 2,
    // 3, 4 and 9.
    EXPECT_EQ(Part->GetUniqueElemsList(THWFctBlock::KeyKind, 0x7, &list), 5u);
    Bo_ns::TListObject entry;
    EXPECT_TRUE(Part->GetUniqueElement(THWFctBlock::KeyKind, 0x7, 9, entry));
    EXPECT_EQ(entry.GetID(), 9);
    EXPECT_FALSE(Part->GetUniqueElement(THWFctBlock::KeyKind, 0x3, 9, entry));
    // There is no element vector for kind 8, so even a mask of all blocks gives 0.
    EXPECT_EQ(Part->GetUniqueElemsList(8, 0xFFFFFFFF, &list), 0u);
}

// A keyword collects the terms from the matching relations of the selected blocks, regardless of
// upper or lower case. Terms come in the order of the blocks and, within a relation, in the order
// they are written.
TEST_F(HWFctBlockTest, RelationTermsOfTheSelectedBlocks)
{
    Part->AddKeyValue(Element("<RELATION key='opt' terms='A,B'/>"));
    Block(1).AddKeyValue(Element("<RELATION key='OPT' terms='C'/>"));
    Block(2).AddKeyValue(Element("<RELATION key='opt' terms='X'/>"));
    Block(1).AddAutoConnect(Element("<RELATION key='1' terms='D'/>"));
    const auto captions = [](const Bo_ns::TObjectsList& list) {
        std::vector<UString> texts;
        for (const Bo_ns::TListObject& entry : list)
            texts.push_back(entry.GetCaption());
        return texts;
    };
    Bo_ns::TObjectsList list;
    // Mask 0x3 takes A and B from block 0 and C from block 1. The term X in block 2 and the D of
    // the other kind stay out.
    EXPECT_EQ(Part->GetUniqueElems(THWFctBlock::KeyValueKind, u"Opt", 0x3, list), 3u);
    EXPECT_EQ(captions(list), (std::vector<UString>{u"A", u"B", u"C"}));
    // Names equal after upper-casing share one entry, answered without a walk.
    const std::size_t entries = Part->GetElemCacheSize();
    // The size of the cache and the number of walks are noted first, so the checks can show that
    // the second spelling neither adds an entry nor walks again.
    const std::uint32_t walks = Part->GetElemWalkCount();
    Bo_ns::TObjectsList again;
    EXPECT_EQ(Part->GetUniqueElems(THWFctBlock::KeyValueKind, u"OPT", 0x3, again), 3u);
    EXPECT_EQ(captions(again), captions(list));
    EXPECT_EQ(Part->GetElemCacheSize(), entries);
    EXPECT_EQ(Part->GetElemWalkCount(), walks);
    // The terms are appended to what the list holds.
    EXPECT_EQ(Part->GetUniqueElems(THWFctBlock::KeyValueKind, u"opt", 0x4, again), 4u);
    EXPECT_EQ(captions(again), (std::vector<UString>{u"A", u"B", u"C", u"X"}));
    Bo_ns::TObjectsList one;
    EXPECT_EQ(Part->GetUniqueElems(THWFctBlock::AutoConnectKind, u"1", 0x2, one), 1u);
    // The keyword of one kind is not the other kind's.
    Bo_ns::TObjectsList none;
    // The keyword "opt" exists among the key values but not among the auto connects, so the kind
    // must be part of the search.
    EXPECT_EQ(Part->GetUniqueElems(THWFctBlock::AutoConnectKind, u"opt", 0x3, none), 0u);
    EXPECT_EQ(Part->GetUniqueElems(THWFctBlock::KeyValueKind, u"", 0x3, none), 0u);
    EXPECT_EQ(Part->GetUniqueElems(THWFctBlock::KeyValueKind, u"missing", 0x3, none), 0u);
}

// Passing no list asks for the number alone. Repeated ids are still left out, so the keys 1, 1 and
// 2 count as two.
TEST_F(HWFctBlockTest, CountOnlyQueryLogsAndCachesNothing)
{
    (void)Part->AddKey(Element("<KEY ID='1'/>"));
    (void)Part->AddKey(Element("<KEY ID='1'/>"));
    (void)Block(1).AddKey(Element("<KEY ID='2'/>"));
    TCapturedFormatter log{u"-debug:0x8002005"};
    EXPECT_EQ(Part->GetUniqueElemsList(THWFctBlock::KeyKind, 0x3, nullptr), 2u);
    // Exactly one line is expected. The query id in it has the kind 5 in the fourth byte and the
    // block mask 3 below it.
    EXPECT_EQ(log.TailsFrom("THWPartInfo::GetUniqueElems"),
              (std::vector<std::string>{"THWPartInfo::GetUniqueElems Part P from data-vector(5) "
                                        "size(2) NOT cached for queryid(0x0000000005000003)"}));
    EXPECT_EQ(Part->GetElemCacheSize(), 0u);
    // The log shows the low 24 mask bits of the query.
    log.Clear();
    // The upper eight bits of the mask select blocks 24 to 31, which this part does not have, so
    // the count stays 2. The log leaves them out, hence different masks can show the same query
    // id.
    EXPECT_EQ(Part->GetUniqueElemsList(THWFctBlock::KeyKind, 0xFF000003, nullptr), 2u);
    EXPECT_EQ(log.LinesWith(u"queryid(0x0000000005000003)").size(), 1u);
    EXPECT_EQ(Part->GetElemCacheSize(), 0u);
    // Kind 8 has no vector and counts nothing.
    EXPECT_EQ(Part->GetUniqueElemsList(8, 0xFFFFFFFF, nullptr), 0u);
}

TEST_F(HWFctBlockTest, SecondCollectingQueryIsAnsweredFromTheCache)
{
    (void)Part->AddInterface(Element("<INTERFACE PortID='3'/>"));
    (void)Block(1).AddInterface(Element("<INTERFACE PortID='3'/>"));
    (void)Block(1).AddInterface(Element("<INTERFACE PortID='4'/>"));
    TCapturedFormatter log{u"-debug:0x8000003"};
    Bo_ns::TObjectsList list;
    EXPECT_EQ(Part->GetUniqueElemsList(THWFctBlock::InterfaceKind, 0x3, &list), 2u);
    EXPECT_EQ(list[0].GetObject<Bo_ns::IHWInfo>(),
              dynamic_cast<Bo_ns::IHWInfo*>(Part->GetFctBlock(0)->GetInterfaces().GetByIndex(0)));
    EXPECT_EQ(log.LinesWith(u"Element Interface.3 not in result vector").size(), 1u);
    // The first query with a list makes one walk and one cache entry. The counters serve as proof
    // for the calls that follow.
    EXPECT_EQ(Part->GetElemWalkCount(), 1u);
    EXPECT_EQ(Part->GetElemCacheSize(), 1u);
    log.Clear();
    Bo_ns::TObjectsList again;
    EXPECT_EQ(Part->GetUniqueElemsList(THWFctBlock::InterfaceKind, 0x3, &again), 2u);
    EXPECT_EQ(Part->GetElemWalkCount(), 1u);
    // Not even the note on the dropped interface 3 appears again, because the cached answer holds
    // the unique elements already.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(again[1].GetID(), 4);
    Bo_ns::TListObject entry;
    // Single lookups use the cached list of the same kind and mask. This holds for a miss too: id
    // 5 is answered without another walk.
    EXPECT_TRUE(Part->GetUniqueElement(THWFctBlock::InterfaceKind, 0x3, 4, entry));
    EXPECT_FALSE(Part->GetUniqueElement(THWFctBlock::InterfaceKind, 0x3, 5, entry));
    EXPECT_EQ(Part->GetElemWalkCount(), 1u);
}

// Cutting the mask to the 24 bits shown in the log would give both queries below the same cache
// key, and the second would get the first one's answer. Bits 24 to 31 must therefore count in the
// key.
TEST_F(HWFctBlockTest, BlocksTwentyFourToThirtyOneHaveTheirOwnAnswers)
{
    (void)Block(1).AddKey(Element("<KEY ID='1'/>"));
    (void)Block(25).AddKey(Element("<KEY ID='2'/>"));
    Bo_ns::TObjectsList alone;
    Bo_ns::TObjectsList with25;
    EXPECT_EQ(Part->GetUniqueElemsList(THWFctBlock::KeyKind, 0x2, &alone), 1u);
    EXPECT_EQ(Part->GetUniqueElemsList(THWFctBlock::KeyKind, 0x2 | (1u << 25), &with25), 2u);
    // Masks 0x2 and 0x02000002 make two entries, and the lookups after this must each find their
    // own.
    EXPECT_EQ(Part->GetElemCacheSize(), 2u);
    Bo_ns::TListObject entry;
    EXPECT_TRUE(Part->GetUniqueElement(THWFctBlock::KeyKind, 0x2 | (1u << 25), 2, entry));
    EXPECT_FALSE(Part->GetUniqueElement(THWFctBlock::KeyKind, 0x2, 2, entry));
}

TEST_F(HWFctBlockTest, TwoThreadsOfOneQueryMakeOneEntry)
{
    // Many keys make a walk take longer and an overlap of the two threads more likely.
    for (std::uint32_t id = 1; id <= 200; ++id) {
        const std::string text = "<KEY ID='" + std::to_string(id) + "'/>";
        (void)Part->AddKey(Element(text.c_str()));
    }
    TCapturedFormatter log{u"-debug:0x8000003"};
    // Each thread arrives at the latch and waits for the other, so both queries start as close
    // together as possible.
    std::latch start(2);
    // Each thread writes its own slot, and the values are read after both joins, so the counters
    // need no lock.
    std::uint32_t counts[2] = {};
    const auto query = [&](std::uint32_t slot) {
        start.arrive_and_wait();
        Bo_ns::TObjectsList list;
        counts[slot] = Part->GetUniqueElemsList(THWFctBlock::KeyKind, 0x1, &list);
    };
    std::thread first(query, 0);
    std::thread second(query, 1);
    first.join();
    second.join();
    EXPECT_EQ(counts[0], 200u);
    EXPECT_EQ(counts[1], 200u);
    EXPECT_EQ(Part->GetElemCacheSize(), 1u);
    // The line can appear when one thread finds the entry that the other has just made. Whether
    // the walks overlap depends on timing, so none is as good as one.
    EXPECT_LE(log.LinesWith(u"still cached for queryid(0x0000000005000001)").size(), 1u);
}

// The mode asks its active blocks in ascending order and takes the first text that is not empty.
TEST_F(HWFctBlockTest, AltDescriptionOfTheFirstActiveBlockWithText)
{
    (void)Part->AddKey(Element("<KEY/>"));
    (void)Block(3).SetPropValue(u"altdescription", UString(u"three"));
    (void)Block(5).SetPropValue(u"altdescription", UString(u"five"));
    // The bits select the blocks 0, 1, 3 and 5. Block 0 was made by the key and has no text, and
    // block 1 does not exist.
    Hwinfo_ns::THWPartMode* mode = Part->AddPartMode();
    (void)mode->SetPropValue(u"ActiveFctBlockBits", static_cast<int>(0x1 | 0x2 | 0x8 | 0x20));
    UString text = u"kept";
    EXPECT_TRUE(mode->GetAltDescription(text));
    // Block 3 comes before block 5, so its text is taken.
    EXPECT_EQ(text, u"three");
    (void)mode->SetPropValue(u"ActiveFctBlockBits", static_cast<int>(0x2));
    text = u"kept";
    // The one active block does not exist, so the caller's text is left untouched.
    EXPECT_FALSE(mode->GetAltDescription(text));
    EXPECT_EQ(text, u"kept");
    (void)mode->SetPropValue(u"ActiveFctBlockBits", static_cast<int>(0x1));
    EXPECT_FALSE(mode->GetAltDescription(text));
    // Block 0 exists but has an empty text. The result is false as before, yet the caller's text
    // has been overwritten, so it must not be used as a fallback after a failed call.
    EXPECT_EQ(text, u"");
}

// Fills each vector with one element, and the messages with two, before the block goes through the
// binary filter. A new kind of element needs an entry both here and in the list of kinds below.
TEST_F(HWFctBlockTest, EveryVectorReadsBackEqual)
{
    THWFctBlock& block = Block(1);
    (void)block.SetPropValue(u"altdescription", UString(u"alt"));
    (void)block.AddPartCombi(Element("<SUBPART ID='1' type='4'/>"), block.GetSubParts());
    (void)block.AddPartCombi(Element("<COMPONENT ID='2'/>"), block.GetComponents());
    (void)block.AddPartCombi(Element("<RELATEDPART ID='3'/>"), block.GetRelatedParts());
    (void)block.AddKey(Element("<KEY ID='1' text='k'/>"));
    (void)block.AddDisplay(Element("<DISPLAY DisplayID='1'/>"));
    (void)block.AddEncoder(Element("<ENCODER EncoderID='1'/>"));
    (void)block.AddInterface(Element("<INTERFACE PortID='1' Name='In' params='4,5'/>"));
    (void)block.AddResource(Child("<PROVIDES><RESOURCE Name='a' Value='1'/></PROVIDES>"));
    (void)block.AddRule(Child("<CONFLICTS><RESOURCE Name='r'/></CONFLICTS>"));
    (void)block.AddConst(Child("<DEFINES><RESOURCE Name='c' Value='2'/></DEFINES>"));
    (void)block.AddSignal(Element("<SIGNAL SignalID='1' Type='2'/>"));
    (void)block.AddLogic(Element("<LOGIC LogicID='1'/>"));
    block.AddAutoConnect(Element("<RELATION key='1' terms='X'/>"));
    block.AddKeyValue(Element("<RELATION key='K' terms='Y'/>"));
    (void)block.AddRouting(Element("<STATICROUTING PortIn='1' PortOut='2'/>"));
    (void)block.AddMessage(Element("<MESSAGE Version='20' Action='1'>b</MESSAGE>"));
    (void)block.AddMessage(Element("<MESSAGE Version='10' Action='1'>a</MESSAGE>"));

    // Without flags the block is written with all its elements, and the registry makes the copy
    // from the class id.
    std::unique_ptr<THWInfo> read = HWDBTesting::RoundTrip(block, Hwinfo_ns::ClassID_THWFctBlock);
    auto* copy = dynamic_cast<THWFctBlock*>(read.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), u"B1");
    EXPECT_EQ(Text(*copy, u"altdescription"), u"alt");
    for (const std::uint32_t kind :
         {4u, 5u, 6u, 7u, 9u, 10u, 12u, 13u, 14u, 15u, 16u, 17u, 18u, 19u, 20u, 23u}) {
        // The vector must exist before its size is read, so a missing one ends the test.
        ASSERT_NE(copy->GetElements(kind), nullptr) << kind;
        ASSERT_EQ(copy->GetElements(kind)->Size(), 1u + (kind == 23u ? 1u : 0u)) << kind;
        // The messages were sorted after the read.
        const std::uint32_t last = copy->GetElements(kind)->Size() - 1;
        // The messages were added as 20 and then 10 and are sorted to 10 and 20 in the copy. The
        // copy's last message therefore matches the block's first.
        EXPECT_EQ(copy->GetElements(kind)->GetByIndex(kind == 23u ? last : 0)->GetID(),
                  block.GetElements(kind)->GetByIndex(0)->GetID())
            << kind;
    }
    auto* port = dynamic_cast<Hwinfo_ns::THWInterface*>(copy->GetInterfaces().GetByIndex(0));
    EXPECT_EQ(port->GetParamCount(), 2u);
    EXPECT_EQ(port->GetParam(1), 5u);
    // Finding the constant by name shows that names and values arrived, not just the number of
    // elements.
    EXPECT_EQ(copy->GetConstByName(u"RESOURCE.C"),
              (Bo_ns::TResourceValue{2, Bo_ns::TResourceKind::rkDefine}));
    // The messages are sorted after the read.
    EXPECT_EQ(copy->GetMessages().GetByIndex(0)->GetID(), 10u);

    // With bffValuesOnly the block's own properties are kept and its elements are left out.
    std::unique_ptr<THWInfo> values =
        HWDBTesting::RoundTrip(block, Hwinfo_ns::ClassID_THWFctBlock, Bo_ns::bffValuesOnly);
    auto* bare = dynamic_cast<THWFctBlock*>(values.get());
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->GetName(), u"B1");
    EXPECT_EQ(Text(*bare, u"altdescription"), u"alt");
    // Each of these vectors held something in the source block, so an empty one comes from the
    // flag.
    for (const std::uint32_t kind : {4u, 5u, 12u, 18u, 23u})
        EXPECT_EQ(bare->GetElements(kind)->Size(), 0u) << kind;
}

// Fixes the stored layout, so a change to the order or width of the fields shows here even if
// writing and reading still agree with each other.
TEST_F(HWFctBlockTest, ValuesOnlyWritesTheValueBlockByteForByte)
{
    THWFctBlock& block = Block(3);
    block.SetName(u"N");
    (void)block.SetPropValue(u"altdescription", UString(u"A"));
    (void)block.AddKey(Element("<KEY ID='1'/>"));
    // {u32 id, u32 option, u32 body size}, big-endian, then the body.
    const Testing::TBytes bytes = {
        0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x19,  // the block
        0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0D,  // "Values"
        0x01, 'N',                                                               // "Name"
        0x00, 0x00, 0x00, 0x00,                                                  // "Excludes"
        0x00, 0x00, 0x00, 0x00,                                                  // "Options"
        0x00, 0x01, 'A',  // "altdescription", a long text
    };
    const std::uint16_t flags = Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly;
    // The sizes follow from the content. The values take 2 bytes for the name, 4 and 4 for the two
    // numbers and 3 for the long text, together 13 or 0x0D. The outer body adds the 12 bytes of
    // the inner header and has 25 or 0x19.
    EXPECT_EQ(Testing::WriteBytes(block, HWDBTesting::Binary32Maker(flags)), bytes);
    // The bytes written by hand are read as well, so reading is tested against the layout itself
    // and not against the writer.
    THWFctBlock read(nullptr);
    ASSERT_EQ(Testing::ReadBytes(bytes, read, HWDBTesting::Binary32Maker(flags)), Bo_ns::frOk);
    EXPECT_EQ(read.GetName(), u"N");
    EXPECT_EQ(Text(read, u"altdescription"), u"A");
    // The key added above left no bytes behind, so the block read back has none.
    EXPECT_EQ(read.GetKeys().Size(), 0u);
}

}  // namespace

#include <Platform/Text/Format.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Filters/InitFilter.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/XMLDefdData.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/XMLTestObjects.h>
#include <QXMData/Values/BaseTypes.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <tuple>
#include <vector>

using namespace Bo_ns;
using Platform::UString;
using Platform::UStringView;
using Testing::ReadBytes;
using Testing::TBytes;
using Testing::TTestXMLAttributes;
using Testing::TTestXMLNode;
using Testing::TTestXMLProvider;
using Testing::WriteBytes;

namespace {

const TBaseQXMDataTypeDef* TypeDef(UStringView name, Platform::VARTYPE code)
{
    TQXMClassBroker& broker = TQXMClassBroker::GetInstance();
    if (const TBaseQXMDataTypeDef* known = broker.GetDataTypeDef(name))
        return known;
    (void)broker.RegisterDataTypeDef(
        name, std::make_unique<TQXMNativeTypeDef>(code, 0, 0xFFFFFFFF, nullptr));
    return broker.GetDataTypeDef(name);
}

class XMLDefinedTest : public Testing::TQXMDataTest
{
protected:
    /// A definition of a number property of the type with a default.
    TXMLPropDef Def(UStringView name,
                    std::uint32_t uniqueID,
                    int value = 0,
                    Platform::VARTYPE code = Platform::VT_UI1)
    {
        TXMLPropDef def;
        def.Name = UString(name);
        def.UniqueID = uniqueID;
        def.DataType = TypeDef(code == Platform::VT_UI1   ? u"XMLTestByte"
                               : code == Platform::VT_UI2 ? u"XMLTestWord"
                                                          : u"XMLTestDWord",
                               code);
        Attributes.push_back(std::make_unique<TTestXMLAttributes>(value));
        def.SourceElement = Attributes.back().get();
        return def;
    }

    TXMLPropGroup& Group(UStringView className, std::uint16_t id, UStringView name)
    {
        TXMLPropGroup& group = Provider.Group(className, id);
        group.ID = id;
        group.Name = UString(name);
        return group;
    }

    /// Group 1 "Main": MODE (default 1) and TRIGGER; group 2 "Levels": LEVEL as id 10 when
    /// MODE holds, else as id 11 with default 3.
    void DefineLevels(UStringView className)
    {
        TXMLPropGroup& main = Group(className, 1, u"Main");
        main.Properties.push_back(Def(u"MODE", 1, 1));
        TXMLPropDef trigger = Def(u"TRIGGER", 2);
        trigger.AfterChange = u"$MODE:0";
        main.Properties.push_back(trigger);
        TXMLPropGroup& levels = Group(className, 2, u"Levels");
        TXMLPropDef first = Def(u"LEVEL", 10);
        first.Condition = u"MODE";
        levels.Properties.push_back(first);
        TXMLPropDef second = Def(u"LEVEL", 11, 3);
        second.Condition = u"!MODE";
        levels.Properties.push_back(second);
    }

    TTestXMLProvider Provider;
    std::vector<std::unique_ptr<TTestXMLAttributes>> Attributes;
};

}  // namespace

TEST_F(XMLDefinedTest, TheSameClassNameBuildsOnceUnlessMarked)
{
    DefineLevels(u"ABC.DEF");
    TTestXMLNode node(&Provider);
    EXPECT_EQ(node.SetClassName(u"abc.def"), 1);
    EXPECT_EQ(node.Builds, 1);
    EXPECT_EQ(node.GetClassName(false), u"ABC.DEF");
    EXPECT_EQ(node.GetClassName(true), u"DEF");
    EXPECT_NE(node.GetClassDef(), nullptr);
    (void)node.SetClassName(u"ABC.DEF");
    EXPECT_EQ(node.Builds, 1);
    node.GetData().SetNeedsRebuild(true);
    (void)node.SetClassName(u"ABC.DEF");
    EXPECT_EQ(node.Builds, 2);
    EXPECT_FALSE(node.GetData().GetNeedsRebuild());
    EXPECT_EQ(node.Value(u"MODE"), 1);
    EXPECT_EQ(node.FindProperty(u"MODE", false)->GetTag(), 1u);
}

TEST_F(XMLDefinedTest, AnUnknownClassIsLoggedAndBuildsNothing)
{
    TCapturedFormatter log{u"-debug:0x2005"};
    TTestXMLNode node(&Provider);
    EXPECT_EQ(node.SetClassName(u"nowhere"), 1);
    EXPECT_EQ(log.LinesWith(u"No XML class definition for 'NOWHERE'").size(), 1u);
    EXPECT_EQ(node.GetClassDef(), nullptr);
    EXPECT_EQ(node.Builds, 0);
    EXPECT_TRUE(node.GetProperties().empty());
}

TEST_F(XMLDefinedTest, ConditionsDecideAndARebuildHandsValuesOn)
{
    DefineLevels(u"LEVELS");
    TTestXMLNode node(&Provider);
    (void)node.SetClassName(u"Levels");
    IQXMProperty* level = node.FindProperty(u"LEVEL", false);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetTag(), 10u);
    EXPECT_EQ(node.GetData().GetIncludedIDs().Members(), (std::set<std::uint32_t>{1, 2, 10}));
    EXPECT_EQ(node.GetData().GetExcludedIDs().Members(), (std::set<std::uint32_t>{11}));
    EXPECT_EQ(node.SetPropValue(u"LEVEL", static_cast<unsigned char>(7)), prChanged);

    // MODE's change rebuilds: id 10 goes, id 11 comes and takes its value.
    EXPECT_EQ(node.SetPropValue(u"MODE", static_cast<unsigned char>(0)), prChanged);
    level = node.FindProperty(u"LEVEL", false);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetTag(), 11u);
    EXPECT_EQ(node.Value(u"LEVEL"), 7);
    EXPECT_EQ(node.GetProperties().size(), 3u);
}

TEST_F(XMLDefinedTest, APropertyWhoseConditionTurnsTrueComesWithItsDefault)
{
    TXMLPropGroup& main = Group(u"GATED", 1, u"Main");
    main.Properties.push_back(Def(u"MODE", 1, 0));
    TXMLPropGroup& extra = Group(u"GATED", 2, u"Extra");
    TXMLPropDef gated = Def(u"GAIN", 20, 42);
    gated.Condition = u"MODE";
    extra.Properties.push_back(gated);
    TTestXMLNode node(&Provider);
    (void)node.SetClassName(u"GATED");
    EXPECT_EQ(node.FindProperty(u"GAIN", false), nullptr);
    // The change makes the condition true; the Reset after it creates the property.
    EXPECT_EQ(node.SetPropValue(u"MODE", static_cast<unsigned char>(1)), prChanged);
    EXPECT_EQ(node.Value(u"GAIN"), 42);
}

TEST_F(XMLDefinedTest, AnAfterInitAssignmentRebuildsTheConditionalProperties)
{
    TXMLPropGroup& main = Group(u"INITGATED", 1, u"Main");
    TXMLPropDef gated = Def(u"GAIN", 20, 42);
    gated.Condition = u"MODE";
    main.Properties.push_back(gated);
    TXMLPropDef mode = Def(u"MODE", 1, 0);
    mode.AfterInit = u"$MODE:1";
    main.Properties.push_back(mode);
    TTestXMLNode node(&Provider);
    (void)node.SetClassName(u"INITGATED");
    EXPECT_EQ(node.Value(u"MODE"), 1);
    ASSERT_NE(node.FindProperty(u"GAIN", false), nullptr);
    EXPECT_EQ(node.Value(u"GAIN"), 42);
    EXPECT_FALSE(node.GetData().GetNeedsRebuild());
}

TEST_F(XMLDefinedTest, AGroupTheNewDefinitionLacksIsDeletedWithItsValues)
{
    DefineLevels(u"FULL");
    TXMLPropGroup& main = Group(u"SMALL", 1, u"Main");
    main.Properties.push_back(Def(u"MODE", 1, 1));
    TTestXMLNode node(&Provider);
    (void)node.SetClassName(u"FULL");
    ASSERT_NE(node.FindProperty(u"LEVEL", false), nullptr);
    (void)node.SetClassName(u"SMALL");
    EXPECT_EQ(node.FindProperty(u"LEVEL", false), nullptr);
    EXPECT_EQ(node.GetGroupIndex(u"Levels"), -1);
    EXPECT_EQ(node.Value(u"MODE"), 1);
    // TRIGGER is not in SMALL: its id is no longer included, so the rebuild removes it.
    EXPECT_EQ(node.FindProperty(u"TRIGGER", false), nullptr);
}

TEST_F(XMLDefinedTest, BitFieldsOnNumberStorages)
{
    TXMLPropGroup& main = Group(u"BITS", 1, u"Main");
    main.Properties.push_back(Def(u"B8", 1, 0xA5, Platform::VT_UI1));
    main.Properties.push_back(Def(u"B16", 2, 0, Platform::VT_UI2));
    main.Properties.push_back(Def(u"B32", 3, 0, Platform::VT_UI4));
    TXMLPropGroup& fields = Group(u"BITS", 2, u"Fields");
    const auto field = [&](UStringView name, std::uint32_t id, UStringView storage,
                           std::uint16_t size, std::uint16_t offset) {
        TXMLPropDef def = Def(name, id);
        def.Storage = UString(storage);
        def.Size = size;
        def.Offset = offset;
        fields.Properties.push_back(def);
    };
    field(u"LOW", 10, u"B8", 4, 0);
    field(u"HIGH", 11, u"B8", 4, 4);
    field(u"MID", 12, u"B16", 3, 9);
    field(u"TOP", 13, u"B32", 40, 8);
    TTestXMLNode node(&Provider);
    (void)node.SetClassName(u"BITS");
    const auto storageOf = [&](UStringView name) {
        IQXMProperty* property = node.FindProperty(name, false);
        EXPECT_NE(property, nullptr);
        return property ? *property->GetInfo().GetStorage() : tstor();
    };
    const tstor low = storageOf(u"LOW");
    EXPECT_EQ(low.Kind, tskBits8);
    EXPECT_EQ(low.Mask, 0x0Fu);
    EXPECT_EQ(low.Width, 4);
    EXPECT_EQ(low.Shift, 0);
    EXPECT_EQ(storageOf(u"HIGH").Mask, 0xF0u);
    EXPECT_EQ(storageOf(u"HIGH").Shift, 4);
    EXPECT_EQ(storageOf(u"MID").Kind, tskBits16);
    EXPECT_EQ(storageOf(u"MID").Mask, 0x0E00u);
    EXPECT_EQ(storageOf(u"TOP").Kind, tskBits32);
    EXPECT_EQ(storageOf(u"TOP").Mask, 0xFFFFFF00u);  // wider than the word: all ones
    EXPECT_EQ(node.FindProperty(u"B8", false)->GetFlags() & 0x2, 0x2);

    // Each field's default went into its bits when it was created.
    EXPECT_EQ(node.Value(u"B8"), 0);
    EXPECT_EQ(node.SetPropValue(u"B8", static_cast<unsigned char>(0xA5)), prChanged);
    EXPECT_EQ(node.Value(u"LOW"), 5);
    EXPECT_EQ(node.Value(u"HIGH"), 0xA);
    EXPECT_EQ(node.SetPropValue(u"HIGH", static_cast<unsigned char>(3)), prChanged);
    EXPECT_EQ(node.Value(u"B8"), 0x35);
    EXPECT_EQ(node.SetPropValue(u"MID", static_cast<unsigned char>(5)), prChanged);
    EXPECT_EQ(node.Value(u"B16"), 0x0A00);
}

TEST_F(XMLDefinedTest, AStorageNamingNoPropertySkipsTheDefinition)
{
    TCapturedFormatter log{u"-debug:0x2005"};
    TXMLPropGroup& main = Group(u"LOST", 1, u"Main");
    TXMLPropDef def = Def(u"FIELD", 1);
    def.Storage = u"NOTHERE";
    def.Size = 1;
    main.Properties.push_back(def);
    main.Properties.push_back(Def(u"OTHER", 2));
    TTestXMLNode node(&Provider);
    (void)node.SetClassName(u"LOST");
    EXPECT_EQ(node.FindProperty(u"FIELD", false), nullptr);
    EXPECT_NE(node.FindProperty(u"OTHER", false), nullptr);
    EXPECT_EQ(log.LinesWith(u"Storage 'NOTHERE' of 'FIELD' names no property").size(), 1u);
    EXPECT_EQ(log.LinesWith(u"XMLDEFINED Added Property 'OTHER'").size(), 1u);
}

TEST_F(XMLDefinedTest, EventTexts)
{
    TXMLPropGroup& main = Group(u"EVENTS", 1, u"Main");
    main.Properties.push_back(Def(u"MODE", 1, 1));
    main.Properties.push_back(Def(u"GAIN", 2, 0));
    TXMLPropDef init = Def(u"INIT", 3);
    init.AfterInit = u"$GAIN:4";
    main.Properties.push_back(init);
    TXMLPropDef before = Def(u"BEFORE", 4);
    before.BeforeChange = u"$GAIN:5";
    main.Properties.push_back(before);
    TXMLPropDef trigger = Def(u"TRIGGER", 5);
    trigger.AfterChange = u"$MODE:0";
    main.Properties.push_back(trigger);
    TXMLPropGroup& gated = Group(u"EVENTS", 2, u"Gated");
    TXMLPropDef on = Def(u"ON", 10);
    on.Condition = u"MODE";
    gated.Properties.push_back(on);
    TTestXMLNode node(&Provider);
    (void)node.SetClassName(u"EVENTS");
    EXPECT_EQ(node.Events, std::vector<std::int32_t>{xpeAfterInit});
    EXPECT_EQ(node.Value(u"GAIN"), 4);
    node.Reset();
    EXPECT_EQ(node.Events, std::vector<std::int32_t>{xpeAfterInit});  // run once

    IQXMProperty* beforeProperty = node.FindProperty(u"BEFORE", false);
    const TQXMPropertyData none;
    EXPECT_EQ(node.OnChanging(beforeProperty, none, none, 1), 1);
    EXPECT_EQ(node.Value(u"GAIN"), 5);
    EXPECT_EQ(node.OnChanging(beforeProperty, none, none, 2), 0);
    EXPECT_EQ(node.OnChanging(node.FindProperty(u"GAIN", false), none, none, 1), 0);

    ASSERT_NE(node.FindProperty(u"ON", false), nullptr);
    EXPECT_EQ(node.SetPropValue(u"TRIGGER", static_cast<unsigned char>(1)), prChanged);
    EXPECT_EQ(node.Value(u"MODE"), 0);
    EXPECT_EQ(node.FindProperty(u"ON", false), nullptr);  // the Reset after the change
}

TEST_F(XMLDefinedTest, ListGroups)
{
    TXMLPropGroup& list = Group(u"LISTS", 4, u"Channels");
    list.Options = xpgList;
    list.ElemName = u"CH";
    list.ElemClass = u"XMLTestByte";
    (void)TypeDef(u"XMLTestByte", Platform::VT_UI1);
    Group(u"LISTS", 1, u"Main").Properties.push_back(Def(u"MODE", 1, 1));
    TTestXMLNode node(&Provider);
    (void)node.SetClassName(u"LISTS");
    EXPECT_EQ(node.GetListElemName(4), u"CH");
    EXPECT_EQ(node.GetListElemName(9), u"");
    EXPECT_EQ(node.SetListCount(1, 3), -1);
    EXPECT_EQ(node.SetListCount(4, 3), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(node.FindProperty(Platform::Format(u"CH%i", i), false), nullptr);
    IQXMProperty* added = node.AddListProperty(4, u"");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetInfo().GetName(), u"CH3");
    EXPECT_EQ(added->GetIndex(), 3);
    EXPECT_EQ(node.AddListProperty(1, u""), nullptr);
    EXPECT_FALSE(node.RemoveListProperty(1, u"MODE"));
    EXPECT_TRUE(node.RemoveListProperty(4, u"CH1"));
    EXPECT_EQ(node.FindProperty(u"CH1", false), nullptr);
}

namespace {

/// A walking filter of a kind and an IO state of the test's choice.
class TKindFilter : public TInitFilter
{
public:
    TKindFilter(int ioState, std::int32_t kind)
        : TInitFilter(ioState)
        , FKind(kind)
    {}
    std::int32_t GetFilterKind() const override { return FKind; }

private:
    std::int32_t FKind;
};

}  // namespace

TEST_F(XMLDefinedTest, BitFieldsBesideTheirStorageReadBackAsWritten)
{
    TXMLPropGroup& main = Group(u"PACKED", 1, u"Main");
    main.Properties.push_back(Def(u"FLAGS", 1, 0, Platform::VT_UI1));
    for (const auto& [name, id, offset] : {std::tuple{u"LOW", 2u, 0}, std::tuple{u"HIGH", 3u, 4}}) {
        TXMLPropDef def = Def(name, id);
        def.Storage = u"FLAGS";
        def.Size = 4;
        def.Offset = static_cast<std::uint16_t>(offset);
        main.Properties.push_back(def);
    }
    main.Properties.push_back(Def(u"AFTER", 4, 0));
    TTestXMLNode node(&Provider);
    (void)node.SetClassName(u"PACKED");
    (void)node.SetPropValue(u"FLAGS", static_cast<unsigned char>(0x5A));
    (void)node.SetPropValue(u"AFTER", static_cast<unsigned char>(0x77));
    const TBytes bytes = WriteBytes(node);
    TTestXMLNode copy(&Provider);
    (void)copy.SetClassName(u"PACKED");
    EXPECT_EQ(ReadBytes(bytes, copy), frOk);
    EXPECT_EQ(copy.Value(u"FLAGS"), 0x5A);
    EXPECT_EQ(copy.Value(u"LOW"), 0xA);
    EXPECT_EQ(copy.Value(u"HIGH"), 0x5);
    EXPECT_EQ(copy.Value(u"AFTER"), 0x77);
    EXPECT_EQ(WriteBytes(copy), bytes);
}

TEST_F(XMLDefinedTest, GroupsAreWrittenAndReadInIDOrder)
{
    (void)TypeDef(u"XMLTestByte", Platform::VT_UI1);
    Group(u"STREAM", 1, u"Main").Properties.push_back(Def(u"A", 1, 1));
    Group(u"STREAM", 1, u"Main").Properties.push_back(Def(u"B", 2, 2, Platform::VT_UI2));
    TXMLPropGroup& hidden = Group(u"STREAM", 3, u"Hidden");
    hidden.Options = xpgNotWritten;
    hidden.Properties.push_back(Def(u"D", 4, 44));
    TXMLPropGroup& list = Group(u"STREAM", 4, u"Channels");
    list.Options = xpgList;
    list.ElemName = u"CH";
    list.ElemClass = u"XMLTestByte";
    TXMLPropGroup& inlined = Group(u"STREAM", 5, u"Inline");
    inlined.Options = xpgInline;
    inlined.Properties.push_back(Def(u"C", 3, 3));

    TTestXMLNode node(&Provider);
    (void)node.SetClassName(u"STREAM");
    (void)node.SetPropValue(u"A", static_cast<unsigned char>(11));
    (void)node.SetPropValue(u"B", static_cast<unsigned short>(0x1234));
    (void)node.SetPropValue(u"C", static_cast<unsigned char>(33));
    (void)node.SetPropValue(u"D", static_cast<unsigned char>(55));
    EXPECT_EQ(node.SetListCount(4, 2), 2);
    (void)node.SetPropValue(u"CH0", static_cast<unsigned char>(5));
    (void)node.SetPropValue(u"CH1", static_cast<unsigned char>(6));
    const TBytes bytes = WriteBytes(node);
    const TBytes expected = {
        0,  0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 30,                  // the node
        0,  0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 3,  11, 0x12, 0x34,  // "Main"
        0,  0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 2,  5,  6,           // "Channels"
        33,                                                    // "Inline"
    };
    EXPECT_EQ(bytes, expected);

    TTestXMLNode copy(&Provider);
    (void)copy.SetClassName(u"STREAM");
    EXPECT_EQ(ReadBytes(bytes, copy), frOk);
    EXPECT_EQ(copy.Value(u"A"), 11);
    EXPECT_EQ(copy.Value(u"B"), 0x1234);
    EXPECT_EQ(copy.Value(u"C"), 33);
    EXPECT_EQ(copy.Value(u"D"), 44);  // not written
    EXPECT_EQ(copy.Value(u"CH0"), 5);
    EXPECT_EQ(copy.Value(u"CH1"), 6);
    EXPECT_EQ(copy.FindProperty(u"CH2", false), nullptr);
    EXPECT_EQ(copy.GroupsRead, (std::vector<std::uint16_t>{1, 5}));
    EXPECT_EQ(WriteBytes(copy), expected);
}

TEST_F(XMLDefinedTest, AListElementWhoseReadFailsIsRemoved)
{
    (void)TypeDef(u"XMLTestWord", Platform::VT_UI2);
    TXMLPropGroup& list = Group(u"WORDS", 4, u"Channels");
    list.Options = xpgList;
    list.ElemName = u"CH";
    list.ElemClass = u"XMLTestWord";
    TTestXMLNode node(&Provider);
    (void)node.SetClassName(u"WORDS");
    const TBytes bytes = {
        0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 15,                    // the node
        0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 3,  0x12, 0x34, 0x56,  // one word and a half
    };
    EXPECT_EQ(ReadBytes(bytes, node), frValuePastBlock);
    EXPECT_EQ(node.Value(u"CH0"), 0x1234);
    EXPECT_EQ(node.FindProperty(u"CH1", false), nullptr);
}

TEST_F(XMLDefinedTest, TheDataBlockIsSkippedWhenReading)
{
    TXMLPropGroup& inlined = Group(u"SKIP", 5, u"Inline");
    inlined.Options = xpgInline;
    inlined.Properties.push_back(Def(u"C", 3, 3));
    TTestXMLNode node(&Provider);
    node.WriteData = true;
    (void)node.SetClassName(u"SKIP");
    (void)node.SetPropValue(u"C", static_cast<unsigned char>(77));
    const TBytes bytes = WriteBytes(node);
    ASSERT_GT(bytes.size(), 16u);
    EXPECT_EQ(bytes[12], 0);
    EXPECT_EQ(bytes[14], 0xFF);  // the data object's block comes first
    EXPECT_EQ(bytes[15], 0xFF);
    EXPECT_EQ(bytes.back(), 77);

    TTestXMLNode copy(&Provider);
    (void)copy.SetClassName(u"SKIP");
    EXPECT_EQ(ReadBytes(bytes, copy), frOk);
    EXPECT_EQ(copy.Value(u"C"), 77);
}

TEST_F(XMLDefinedTest, AGroupOfALargeIDThatAsksForARebuildIsReadOnce)
{
    TXMLPropDef rebuild = Def(u"R", 1, 9);
    rebuild.Flags = 0x1;
    Group(u"LARGE", 300, u"Big").Properties.push_back(rebuild);
    TTestXMLNode node(&Provider);
    (void)node.SetClassName(u"LARGE");
    EXPECT_EQ(node.FindProperty(u"R", false)->GetFlags(), 0x1);
    const TBytes bytes = WriteBytes(node);
    TTestXMLNode copy(&Provider);
    (void)copy.SetClassName(u"LARGE");
    const int before = copy.Reapplies;
    EXPECT_EQ(ReadBytes(bytes, copy), frOk);
    EXPECT_EQ(copy.GroupsRead, std::vector<std::uint16_t>{300});
    EXPECT_GT(copy.Reapplies, before);
    EXPECT_EQ(copy.Value(u"R"), 9);
}

TEST_F(XMLDefinedTest, TheAnalysisFilterIsSkippedAndClearingOnlyReapplies)
{
    Group(u"CLEAR", 1, u"Main").Properties.push_back(Def(u"A", 1, 1));
    TTestXMLNode node(&Provider);
    (void)node.SetClassName(u"CLEAR");
    (void)node.SetPropValue(u"A", static_cast<unsigned char>(8));
    const int before = node.Reapplies;
    TKindFilter analysis(ioClearValues, fkAnalyseFilter);
    TBlockFilter* filter = &analysis;
    node.DoIO(filter, &node);
    EXPECT_EQ(node.Reapplies, before);
    TInitFilter clear(ioClearValues);
    filter = &clear;
    node.DoIO(filter, &node);
    EXPECT_EQ(node.Reapplies, before + 1);
    EXPECT_EQ(node.Value(u"A"), 8);
}

TEST_F(XMLDefinedTest, TheClassTypeOfReferencedObjectsIsRecordedForTwoKinds)
{
    TTestXMLNode node(&Provider);
    TTestXMLNode other(&Provider);
    (void)node.SetGroupIndex(u"Refs", 9);
    TQXMPropertyInfoTypesEx info(u"Other", ttypEditObjectDummy(),
                                 tstor(static_cast<IQXMClass*>(&other)), taccReadWrite(),
                                 tpresDefault());
    ASSERT_NE(node.TQXMPropertyManager::AddProperty(info, u"Refs"), nullptr);
    TQXMXMLDefdData& data = node.GetData();
    EXPECT_EQ(node.GetPropertyXMLClassType(u"Default"), u"Default");
    for (const std::int32_t kind : {fkBlockFilterBase, fkBinaryFilter, fkInitFilter}) {
        TKindFilter writer(ioWrite, kind);
        data.BeforeIO(writer);
        EXPECT_EQ(data.GetPropertyXMLClassType().GetText(), u"");
    }
    TKindFilter reader(ioRead, fkBinaryFilter32);
    data.BeforeIO(reader);
    EXPECT_EQ(data.GetPropertyXMLClassType().GetText(), u"");
    for (const std::int32_t kind : {fkBinaryFilter32, fkXMLFilter}) {
        (void)data.GetPropertyXMLClassType().SetText(u"Old");
        TKindFilter writer(ioWrite, kind);
        data.BeforeIO(writer);
        EXPECT_EQ(data.GetPropertyXMLClassType().GetText(), u"TTestXMLNode");
    }
    EXPECT_EQ(node.GetPropertyXMLClassType(u"Default"), u"TTestXMLNode");
}

TEST_F(XMLDefinedTest, BitFieldsOnAnObjectStorage)
{
    TQXMClassBroker& broker = TQXMClassBroker::GetInstance();
    if (!broker.GetDataTypeDef(u"XMLTestName"))
        (void)broker.RegisterDataTypeDef(u"XMLTestName",
                                         std::make_unique<TQXMVarStringDef>(40, 0, nullptr));
    TXMLPropGroup& main = Group(u"OBJECTS", 1, u"Main");
    TXMLPropDef name;
    name.Name = u"NAME";
    name.UniqueID = 1;
    name.DataType = broker.GetDataTypeDef(u"XMLTestName");
    main.Properties.push_back(name);
    TXMLPropDef alias = name;
    alias.Name = u"ALIAS";
    alias.UniqueID = 2;
    alias.Storage = u"NAME";
    alias.Size = 3;
    alias.Offset = 2;
    main.Properties.push_back(alias);
    TTestXMLNode node(&Provider);
    (void)node.SetClassName(u"OBJECTS");
    IQXMProperty* holder = node.FindProperty(u"NAME", false);
    IQXMProperty* field = node.FindProperty(u"ALIAS", false);
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(field, nullptr);
    const tstor& storage = *field->GetInfo().GetStorage();
    EXPECT_EQ(storage.Kind, tskObject);
    ASSERT_NE(holder->GetCachedValue().AsObject(), nullptr);
    EXPECT_EQ(storage.Location,
              reinterpret_cast<std::uintptr_t>(holder->GetCachedValue().AsObject()));
    EXPECT_EQ(storage.Mask, 0x7u << 2);
    EXPECT_EQ(storage.Shift, 2);
    EXPECT_EQ(storage.Width, 3);
    EXPECT_EQ(holder->GetFlags() & 0x2, 0x2);
}

TEST_F(XMLDefinedTest, TraceLinesOfAddedReadAndWrittenProperties)
{
    Group(u"TRACE", 1, u"Main").Properties.push_back(Def(u"A", 1, 1));
    TTestXMLNode node(&Provider);
    {
        // The whole filter word is compared with the thresholds (above 4 and above 5).
        TCapturedFormatter log{u"-debug:0x2005"};
        (void)node.SetClassName(u"TRACE");
        EXPECT_EQ(log.LinesWith(u"XMLDEFINED Added Property 'A'").size(), 1u);
        const TBytes bytes = WriteBytes(node);
        EXPECT_EQ(log.LinesWith(u"XMLDEFINED Write Property(A) Index(0) Value(1)").size(), 1u);
        EXPECT_EQ(ReadBytes(bytes, node), frOk);
        EXPECT_EQ(log.LinesWith(u"XMLDEFINED Read Property(A) Index(0) Value(1)").size(), 1u);
    }
    {
        TCapturedFormatter log{u"-debug:0x2003"};
        const TBytes bytes = WriteBytes(node);
        EXPECT_EQ(ReadBytes(bytes, node), frOk);
        EXPECT_TRUE(log.LinesWith(u"XMLDEFINED").empty());  // debug lines below the level
    }
}

TEST_F(XMLDefinedTest, AnEventTextThatDoesNotParseIsReportedAndTheObjectGoesOn)
{
    TCapturedFormatter log{u"-debug:0x2005"};
    TXMLPropDef broken = Def(u"BROKEN", 1);
    broken.AfterInit = u"$A:(1+";
    Group(u"BROKEN", 1, u"Main").Properties.push_back(broken);
    Group(u"BROKEN", 1, u"Main").Properties.push_back(Def(u"NEXT", 2, 6));
    TTestXMLNode node(&Provider);
    (void)node.SetClassName(u"BROKEN");
    EXPECT_NE(node.FindProperty(u"BROKEN", false), nullptr);
    EXPECT_EQ(node.Value(u"NEXT"), 6);
    EXPECT_FALSE(log.LinesWith(u"rror").empty());
}

TEST_F(XMLDefinedTest, BitFieldsGoWithTheStoragePropertyARebuildRemoves)
{
    Group(u"DEPS", 1, u"Main").Properties.push_back(Def(u"MODE", 1, 1));
    TXMLPropDef store = Def(u"B8", 2, 0);
    store.Condition = u"MODE";
    Group(u"DEPS", 2, u"Store").Properties.push_back(store);
    TXMLPropDef low = Def(u"LOW", 10, 6);
    low.Storage = u"B8";
    low.Size = 4;
    Group(u"DEPS", 3, u"Fields").Properties.push_back(low);
    TTestXMLNode node(&Provider);
    (void)node.SetClassName(u"DEPS");
    EXPECT_EQ(node.Value(u"LOW"), 6);
    EXPECT_EQ(node.Value(u"B8"), 6);
    EXPECT_EQ(node.SetPropValue(u"MODE", static_cast<unsigned char>(0)), prChanged);
    EXPECT_EQ(node.FindProperty(u"B8", false), nullptr);
    EXPECT_EQ(node.FindProperty(u"LOW", false), nullptr);
    EXPECT_EQ(node.SetPropValue(u"MODE", static_cast<unsigned char>(1)), prChanged);
    EXPECT_EQ(node.Value(u"LOW"), 6);
}

TEST_F(XMLDefinedTest, ARebuildWithoutConditionsStillCreatesWhatWasRemoved)
{
    Group(u"PLAIN", 1, u"Main").Properties.push_back(Def(u"A", 1, 1));
    Group(u"PLAIN", 1, u"Main").Properties.push_back(Def(u"B", 2, 2));
    TTestXMLNode node(&Provider);
    (void)node.SetClassName(u"PLAIN");
    EXPECT_EQ(node.SetPropValue(u"A", static_cast<unsigned char>(9)), prChanged);
    EXPECT_EQ(node.Value(u"A"), 9);  // the rebuild after the change kept it
    EXPECT_TRUE(node.RemovePropertyByName(u"B"));
    node.Reset();
    EXPECT_EQ(node.Value(u"B"), 2);
    EXPECT_EQ(node.Value(u"A"), 9);
}

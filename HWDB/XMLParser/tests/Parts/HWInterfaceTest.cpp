#include "HWElementTest.h"

#include <HWDB/XMLParser/Core/HWInfoClassIDs.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Fitting/HWInterfaceRule.h>
#include <HWDB/XMLParser/Fitting/InterfaceRules.h>
#include <HWDB/XMLParser/Parts/HWFctBlock.h>
#include <HWDB/XMLParser/Parts/HWInterfaceInfo.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <HWDB/XMLParser/Parts/HWResource.h>
#include <HWDB/XMLParser/Parts/UnitPortManager.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

namespace {

using Hwinfo_ns::IHWInterface;
using Hwinfo_ns::IUnitPortManager;
using Hwinfo_ns::THWFctBlock;
using Hwinfo_ns::THWInterface;
using Hwinfo_ns::THWPartInfo;
using Platform::UString;

/// A rule that names a port by its own unit's type id when it is placed in one.
class TRecordingRule : public Hwinfo_ns::THWInterfaceRule
{
public:
    TRecordingRule()
        : THWInterfaceRule(u"RULED")
    {}
    UString Apply(std::uint32_t portID,
                  IHWInterface* /*interfaceInfo*/,
                  IUnitPortManager* /*unit*/,
                  IUnitPortManager* other) override
    {
        return Platform::Format(u"RULED%u%s", portID, UString(other ? u"+" : u""));
    }
};

/// A placed unit whose ports stand in for the definition's.
class TStandInUnit : public IUnitPortManager
{
public:
    explicit TStandInUnit(IHWInterface* standIn)
        : FStandIn(standIn)
    {}
    UString GetPortLabel(std::uint32_t /*port*/) override { return {}; }
    UString GetConnectedPortLabel(std::uint32_t /*port*/) override { return {}; }
    bool HasGaps() override { return false; }
    std::int32_t GetConstValue(Platform::UStringView /*name*/) override { return 0; }
    std::uint32_t GetTypeID() const override { return 0; }
    std::uint32_t GetModeBits() const override { return 0; }
    std::uint32_t GetModeID() const override { return 0; }
    std::int32_t GetTextValue(Platform::UStringView /*text*/) override { return 0; }
    Bo_ns::IBlockObject* AsBlockObject() override { return nullptr; }
    IHWInterface* SubstituteInterface(IHWInterface* /*interfaceInfo*/) override { return FStandIn; }
    IUnitPortManager* GetConnectedPortManager(std::uint32_t /*port*/) override { return nullptr; }
    std::uint32_t ListInterfacesOfType(Platform::UStringView /*pattern*/,
                                       Bo_ns::TObjectsList& /*list*/) override
    {
        return 0;
    }
    std::int32_t GetDeviceValue(Platform::UStringView /*name*/) override { return 0; }

private:
    IHWInterface* FStandIn;
};

class HWInterfaceTest : public HWDBTesting::THWElementTest
{
protected:
    HWInterfaceTest()
    {
        Hwinfo_ns::SetGlobalHWInfoDB(&Database);
        Hwinfo_ns::InterfaceRules()[u"RULED"] = &Rule;
        Part = MakePart(1, u"P");
        Block = Part->GetDefaultFctBlock(0);
    }
    ~HWInterfaceTest() override
    {
        Hwinfo_ns::InterfaceRules().clear();
        Hwinfo_ns::SetGlobalHWInfoDB(nullptr);
    }

    THWPartInfo* MakePart(std::uint32_t typeID, const char16_t* name)
    {
        auto* part = dynamic_cast<THWPartInfo*>(DataSet.GetParts().Insert(Bo_ns::END));
        (void)part->SetID(typeID, 0);
        part->SetTypeID(typeID);
        part->SetName(name);
        return part;
    }

    THWInterface& Port(const char* text) { return *Block->AddInterface(Element(text)); }

    HWDBTesting::TFakeDatabase Database;
    TRecordingRule Rule;
    Hwinfo_ns::THWInfoRoot DataSet;
    THWPartInfo* Part = nullptr;
    THWFctBlock* Block = nullptr;
};

TEST_F(HWInterfaceTest, RuledTypeWithoutParamsTakesTheNeighbours)
{
    THWInterface& ruled = Port("<INTERFACE PortID='5' Type='ruled'/>");
    EXPECT_EQ(ruled.GetIFType(), u"RULED");
    EXPECT_EQ(ruled.GetRule(), &Rule);
    EXPECT_EQ(ruled.GetParamCount(), 2u);
    EXPECT_EQ(ruled.GetParam(0), 4u);
    EXPECT_EQ(ruled.GetParam(1), 6u);
    EXPECT_EQ(ruled.GetParam(2), 0u);
    THWInterface& plain = Port("<INTERFACE PortID='5' Type='plain'/>");
    EXPECT_EQ(plain.GetRule(), nullptr);
    EXPECT_EQ(plain.GetParamCount(), 0u);
    THWInterface& given = Port("<INTERFACE PortID='5' Type='ruled' params='9'/>");
    EXPECT_EQ(given.GetParamCount(), 1u);
    EXPECT_EQ(given.GetParam(0), 9u);
}

TEST_F(HWInterfaceTest, TypeNameAsksThePortManagerThenTheRule)
{
    THWInterface& ruled = Port("<INTERFACE PortID='5' Type='ruled'/>");
    EXPECT_EQ(ruled.GetTypeName(nullptr, nullptr), u"RULED");
    EXPECT_EQ(ruled.GetTypeName(Part, nullptr), u"RULED5");
    EXPECT_EQ(ruled.GetTypeName(Part, Part), u"RULED5+");
    THWInterface& plain = Port("<INTERFACE PortID='6' Type='plain'/>");
    EXPECT_EQ(plain.GetTypeName(Part, Part), u"PLAIN");
    // A unit that answers another port names this one by that port, with the same units.
    TStandInUnit unit(&ruled);
    EXPECT_EQ(plain.GetTypeName(&unit, Part), u"RULED5+");
}

TEST_F(HWInterfaceTest, ResourcesOfOneNameKeepTheFirst)
{
    THWInterface& port = Port("<INTERFACE PortID='1' Name='In'/>");
    TCapturedFormatter log{u"-debug:0x2003"};
    const auto element = Element("<INTERFACE><RESOURCE Name='abc' Condition='c' Value='2'/>"
                                 "<RESOURCE Name='$abc' Value='3'/></INTERFACE>");
    Hwinfo_ns::THWResource* first = port.AddResource(element.FirstChildElement());
    Hwinfo_ns::THWResource* second =
        port.AddResource(element.FirstChildElement().NextSiblingElement());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(second, first);
    EXPECT_EQ(port.GetResourceVector().Size(), 1u);
    EXPECT_EQ(first->GetName(), u"RESOURCE.ABC");
    EXPECT_EQ(first->GetID(), Hwinfo_ns::HashName(u"RESOURCE.ABC"));
    EXPECT_EQ(log.LinesWith(u"THWInterface::AddResource - found an other interface-resource("
                            u"RESOURCE.ABC) condition(C), value(2), with the same id(")
                  .size(),
              1u);
    EXPECT_EQ(log.LinesWith(u"Do not add new interface-resource(RESOURCE.ABC) condition(), "
                            u"value(3)")
                  .size(),
              1u);
    EXPECT_TRUE(port.HasResource(u"resource.abc"));
    EXPECT_FALSE(port.HasResource(u"abc"));
    // A REQUIRES parent does not change the sign.
    const auto required = Element("<REQUIRES><RESOURCE Name='x' Value='4'/></REQUIRES>");
    EXPECT_EQ(port.AddResource(required.FirstChildElement())->GetPropValue<int>(u"Value", false),
              4);
}

TEST_F(HWInterfaceTest, MappingOntoASubPartPort)
{
    THWPartInfo* sub = MakePart(7, u"S");
    THWInterface* target =
        sub->GetDefaultFctBlock(0)->AddInterface(Element("<INTERFACE PortID='3' Name='T'/>"));
    (void)Part->AddSubPart(Element("<SUBPART ID='2' type='7'/>"));
    THWFctBlock* other = Part->AddPartFctBlock(Element("<FUNCTIONBLOCK ID='1'/>"));
    THWInterface* mapped = other->AddInterface(Element("<INTERFACE PortID='1' MapPortID='2.3'/>"));
    EXPECT_EQ(mapped->GetMapUnit(), 2u);
    EXPECT_EQ(mapped->GetMapPort(), 3u);
    EXPECT_EQ(mapped->GetMappedInterface(), target);
    // Computed once: a later change is not seen.
    (void)mapped->SetPropValue(u"MapPort", static_cast<unsigned short>(9));
    EXPECT_EQ(mapped->GetMappedInterface(), target);

    struct TCase
    {
        const char* Text;
        bool Self;
    };
    const TCase cases[] = {
        {"<INTERFACE PortID='2' MapPortID='0.3'/>", true},
        {"<INTERFACE PortID='2' MapPortID='2.0'/>", true},
        {"<INTERFACE PortID='2'/>", true},
        {"<INTERFACE PortID='2' MapPortID='5.3'/>", false},
        {"<INTERFACE PortID='2' MapPortID='2.8'/>", false},
    };
    for (const TCase& c : cases) {
        THWInterface& port = Port(c.Text);
        EXPECT_EQ(port.GetMappedInterface(), c.Self ? &port : nullptr) << c.Text;
    }
}

TEST_F(HWInterfaceTest, MappingWithOneValueIsLogged)
{
    TCapturedFormatter log{u"-debug:0x103"};
    THWInterface& port = Port("<INTERFACE PortID='1' Name='In' MapPortID='3'/>");
    EXPECT_EQ(port.GetMapUnit(), 0u);
    EXPECT_EQ(port.GetMapPort(), 0u);
    EXPECT_EQ(log.LinesWith(u"Interface In: PortMapping: too few arguments").size(), 1u);
}

TEST_F(HWInterfaceTest, CompatibilityThroughTheDataSetsRelations)
{
    (void)DataSet.GetRelations().AddKeyTerm(u"B", u"A");
    THWInterface& a = Port("<INTERFACE PortID='1' Type='a'/>");
    THWInterface& b = Port("<INTERFACE PortID='2' Type='b'/>");
    THWInterface& c = Port("<INTERFACE PortID='3' Type='c'/>");
    // Only the other type is a key, with the own type among its terms.
    EXPECT_TRUE(a.IsCompatible(&b, nullptr, nullptr));
    EXPECT_TRUE(b.IsCompatible(&a, nullptr, nullptr));
    EXPECT_FALSE(a.IsCompatible(&c, nullptr, nullptr));
    EXPECT_FALSE(a.IsTypeCompatible(u"B", nullptr));
    EXPECT_TRUE(b.IsTypeCompatible(u"a", nullptr));
    // With only the partner's port manager this side is named in its own part.
    (void)DataSet.GetRelations().AddKeyTerm(u"RULED4+", u"A");
    THWInterface& ruled = Port("<INTERFACE PortID='4' Type='ruled'/>");
    EXPECT_FALSE(ruled.IsCompatible(&a, nullptr, nullptr));
    EXPECT_TRUE(ruled.IsCompatible(&a, nullptr, Part));
}

TEST_F(HWInterfaceTest, FullNameAndPart)
{
    THWInterface& port = Port("<INTERFACE PortID='1' Name='In1'/>");
    EXPECT_EQ(port.GetPartInfo(), Part);
    EXPECT_EQ(port.GetFullName(), u"P.In1");
    THWInterface loose(nullptr);
    EXPECT_EQ(loose.GetFullName(), u"");
    EXPECT_EQ(Part->GetInterface(1, 0xFFFFFFFF), &port);
    EXPECT_EQ(Part->GetInterface(1, 0x2), nullptr);
}

TEST_F(HWInterfaceTest, ReadBackFindsTheRuleAgain)
{
    THWInterface& port = Port("<INTERFACE PortID='5' Name='In' Type='ruled' Group='2'/>");
    port.AddKeyValue(Element("<RELATION key='K' terms='V'/>"));
    (void)port.AddResource(Element("<RESOURCE Name='r'/>"));
    auto read = HWDBTesting::RoundTrip(port, Hwinfo_ns::ClassID_THWInterface);
    auto* copy = dynamic_cast<THWInterface*>(read.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), u"In");
    EXPECT_EQ(copy->GetRule(), &Rule);
    EXPECT_EQ(copy->GetParamCount(), 2u);
    EXPECT_EQ(copy->GetPropValue<unsigned int>(u"Group", false), 2u);
    EXPECT_TRUE(copy->HasResource(u"RESOURCE.R"));
    EXPECT_TRUE(copy->GetKeyValues().HasTerm(u"K", u"V"));
    auto bare = HWDBTesting::RoundTrip(port, Hwinfo_ns::ClassID_THWInterface, Bo_ns::bffValuesOnly);
    auto* values = dynamic_cast<THWInterface*>(bare.get());
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->GetParamCount(), 0u);
    EXPECT_EQ(values->GetResourceVector().Size(), 0u);
}

}  // namespace

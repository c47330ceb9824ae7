#include "HWElementTest.h"

#include <HWDB/XMLParser/Core/HWChangeMessage.h>
#include <HWDB/XMLParser/Core/HWInfoClassIDs.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Import/XMLAttributeReaders.h>
#include <HWDB/XMLParser/Parts/HWChannel.h>
#include <HWDB/XMLParser/Parts/HWDisplay.h>
#include <HWDB/XMLParser/Parts/HWEncoder.h>
#include <HWDB/XMLParser/Parts/HWKeyInfo.h>
#include <HWDB/XMLParser/Parts/HWLogic.h>
#include <HWDB/XMLParser/Parts/HWPartCombi.h>
#include <HWDB/XMLParser/Parts/HWSignal.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/QXMProperty.h>

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

namespace {

using Hwinfo_ns::THWInfo;
using Platform::UString;

class HWPartElementsTest : public HWDBTesting::THWElementTest
{};

Hwinfo_ns::THWDisplayLine& LineAt(Hwinfo_ns::THWDisplay& display, std::uint32_t index)
{
    return dynamic_cast<Hwinfo_ns::THWDisplayLine&>(*display.GetLineInfos().GetByIndex(index));
}

template <class T>
bool MadeAs(const Bo_ns::TQXMClassID& classID)
{
    const std::unique_ptr<Bo_ns::IQXMClass> object =
        Bo_ns::TQXMClassBroker::GetInstance().CreateObject(&classID, nullptr, nullptr, false);
    return dynamic_cast<T*>(object.get()) != nullptr && object->GetClassInfo()->GetClassID()
           && *object->GetClassInfo()->GetClassID() == classID;
}

TEST_F(HWPartElementsTest, RegistryMakesEachElementClassByItsId)
{
    using namespace Hwinfo_ns;
    EXPECT_TRUE(MadeAs<THWLogic>(ClassID_THWLogic));
    EXPECT_TRUE(MadeAs<THWPartCombi>(ClassID_THWPartCombi));
    EXPECT_TRUE(MadeAs<THWDisplay>(ClassID_THWDisplay));
    EXPECT_TRUE(MadeAs<THWDisplayLine>(ClassID_THWDisplayLine));
    EXPECT_TRUE(MadeAs<THWEncoder>(ClassID_THWEncoder));
    EXPECT_TRUE(MadeAs<THWKeyInfo>(ClassID_THWKeyInfo));
    EXPECT_TRUE(MadeAs<THWChannel>(ClassID_THWChannel));
    EXPECT_TRUE(MadeAs<THWSignal>(ClassID_THWSignal));
    EXPECT_TRUE(MadeAs<THWChangeMessage>(ClassID_THWChangeMessage));
}

TEST_F(HWPartElementsTest, CaptionsAreFilledFromTheValues)
{
    Hwinfo_ns::THWKeyInfo key(nullptr);
    (void)key.SetID(4, 0);
    (void)key.SetPropValue(u"Type", 2);
    EXPECT_EQ(key.GetName(), u"Key 4 Type=2, Text=");
    (void)key.SetPropValue(u"DefaultText", UString(u"Mute"));
    EXPECT_EQ(key.GetName(), u"Key 4 Type=2, Text=Mute");

    Hwinfo_ns::THWEncoder encoder(nullptr);
    (void)encoder.SetID(3, 0);
    (void)encoder.SetPropValue(u"Type", 5);
    EXPECT_EQ(encoder.GetName(), u"Encoder 3 (Type=5)");

    Hwinfo_ns::THWDisplay display(nullptr);
    (void)display.SetID(1, 0);
    (void)display.SetPropValue(u"Type", 7);
    EXPECT_EQ(display.GetName(), u"Display 1 (Type=7, Lines= 0)");
    (void)display.AddLine(Element(R"(<LINE ID="1"/>)"));
    (void)display.AddLine(Element(R"(<LINE ID="2" mode="3"/>)"));
    EXPECT_EQ(display.GetName(), u"Display 1 (Type=7, Lines= 2)");
    EXPECT_EQ(LineAt(display, 1).GetName(), u"Line2:  Mode= 3, Param= 0");

    // Sub-parts, components and related parts are all combinations of one caption.
    Hwinfo_ns::THWPartCombi combi(nullptr);
    (void)combi.SetID(3, 0);
    (void)combi.SetPropValue(u"TypeID", 12);
    EXPECT_EQ(combi.GetName(), u"SubPart 12 (ID=3)");

    Hwinfo_ns::THWLogic logic(nullptr);
    EXPECT_EQ(logic.GetName(), u"");
    (void)logic.SetPropValue(u"Label", UString(u"GPI 1"));
    EXPECT_EQ(logic.GetName(), u"GPI 1");

    Hwinfo_ns::THWChannel channel(nullptr);
    EXPECT_EQ(channel.GetName(), u"IOChannel");
    (void)channel.SetPropValue(u"Label", UString(u"Left"));
    EXPECT_EQ(channel.GetName(), u"Left");

    Hwinfo_ns::THWChangeMessage message(nullptr);
    EXPECT_EQ(message.GetName(), u"Hwinfo_ns::THWChangeMessage");
}

TEST_F(HWPartElementsTest, LogicTypeSetsDirectionAndFixedLabel)
{
    struct TCase
    {
        std::uint32_t Type;
        std::uint32_t Direction;
        std::uint32_t FixedLabel;
    };
    const TCase cases[] = {{0, 1, 0}, {29, 0, 1}, {5, 0, 0}, {0x11D, 0, 1}, {0, 1, 0}};
    Hwinfo_ns::THWLogic logic(nullptr);
    EXPECT_EQ(logic.GetLogicWord(), 0u);
    (void)logic.SetPropValue(u"Assoc", 0xBEEFu);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Type);
        (void)logic.SetPropValue(u"Type", c.Type);
        EXPECT_EQ(logic.GetPropValue<unsigned int>(u"Type", false), c.Type & 0xFF);
        EXPECT_EQ(logic.GetPropValue<unsigned int>(u"Direction", false), c.Direction);
        EXPECT_EQ(logic.GetPropValue<unsigned int>(u"FixedLabel", false), c.FixedLabel);
        EXPECT_EQ(logic.GetLogicWord(),
                  ((c.Type & 0xFF) << 24) | (c.Direction << 23) | (c.FixedLabel << 22) | 0xBEEFu);
    }
}

TEST_F(HWPartElementsTest, AddLineReadsItsAttributesWithDefaults)
{
    Hwinfo_ns::THWInfoRoot dataSet;
    HWDBTesting::AddDefines(dataSet.GetConsts(), {{u"DISPLAYLINEMODE.CLOCK", 6}});
    Hwinfo_ns::THWDisplay own(&dataSet);
    Hwinfo_ns::THWDisplayLine* bare = own.AddLine(Element("<LINE/>"));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->GetID(), 0u);
    for (const char16_t* name : {u"DefaultMode", u"DefaultParams", u"DefaultOptions"})
        EXPECT_EQ(bare->GetPropValue<unsigned int>(name, false), 0u)
            << testing::PrintToString(UString(name));

    Hwinfo_ns::THWDisplayLine* line = own.AddLine(
        Element(R"(<LINE id="4" MODE="$Clock" params="2+1" Options="0x10" unknown="x"/>)"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetID(), 4u);
    EXPECT_EQ(line->GetPropValue<unsigned int>(u"DefaultMode", false), 6u);
    EXPECT_EQ(line->GetPropValue<unsigned int>(u"DefaultParams", false), 3u);
    EXPECT_EQ(line->GetPropValue<unsigned int>(u"DefaultOptions", false), 16u);
    EXPECT_EQ(own.GetLineInfos().Size(), 2u);
}

TEST_F(HWPartElementsTest, ChangeMessageReadsItsElementWithDefaults)
{
    struct TCase
    {
        const char* Document;
        std::uint32_t ID;
        const char16_t* Text;
        std::uint32_t Action;
        std::uint32_t Severity;
    };
    const TCase cases[] = {
        {R"(<MESSAGE Version="0x08020000" Action="2" Severity="1">Moved</MESSAGE>)", 0x08020000,
         u"Moved", 2, 1},
        {R"(<MESSAGE Action="2" Severity="1">No version</MESSAGE>)", 0x7FFFFFFA, u"No version", 2,
         1},
        {R"(<MESSAGE Version="7" Severity="1">No action</MESSAGE>)", 7, u"No action", 0x7FFFFFFA,
         1},
        {R"(<MESSAGE Version="7" Action="2"/>)", 7, u"", 2, 4},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Document);
        Hwinfo_ns::THWChangeMessage message(nullptr);
        EXPECT_TRUE(message.ReadXML(Element(c.Document)));
        EXPECT_EQ(message.GetID(), c.ID);
        EXPECT_EQ(message.GetPropValue<unsigned int>(u"ChangeID", false), c.ID);
        EXPECT_EQ(message.GetPropertyText(u"Message", nullptr, u""), c.Text);
        EXPECT_EQ(message.GetPropValue<unsigned int>(u"Action", false), c.Action);
        EXPECT_EQ(message.GetPropValue<unsigned int>(u"Severity", false), c.Severity);
    }
}

TEST_F(HWPartElementsTest, ChangeIDFollowsTheBlockIdAndIsReadOnly)
{
    Hwinfo_ns::THWChangeMessage message(nullptr);
    (void)message.SetID(0x07400000, 0);
    EXPECT_EQ(message.GetPropValue<unsigned int>(u"ChangeID", false), 0x07400000u);
    (void)message.SetID(0x07410000, 0);
    EXPECT_EQ(message.GetPropValue<unsigned int>(u"ChangeID", false), 0x07410000u);
    EXPECT_NE(message.SetPropValue(u"ChangeID", 5u), Bo_ns::prChanged);
    EXPECT_EQ(message.GetID(), 0x07410000u);
}

TEST_F(HWPartElementsTest, ChangeMessagesAreListedAboveLowerUpToUpper)
{
    Hwinfo_ns::THWInfoRoot dataSet;
    for (const char* element : {R"(<MESSAGE Version="0x07400000">at lower</MESSAGE>)",
                                R"(<MESSAGE Version="0x07400001">above lower</MESSAGE>)",
                                R"(<MESSAGE Version="0x07500000">at upper</MESSAGE>)",
                                R"(<MESSAGE Version="0x07500001">above upper</MESSAGE>)",
                                R"(<MESSAGE Version="0xF0000000">high bit</MESSAGE>)"}) {
        auto* message = dynamic_cast<Hwinfo_ns::THWChangeMessage*>(
            dataSet.GetChangeMessageVector().Insert(Bo_ns::END));
        ASSERT_NE(message, nullptr);
        (void)message->ReadXML(Element(element));
    }
    Bo_ns::TObjectsList list;
    EXPECT_EQ(dataSet.GetChangeMessages(0x07500000, 0x07400000, 0, &list), 2u);
    ASSERT_EQ(list.Count(), 2u);
    EXPECT_EQ(list[0].GetCaption(), u"above lower");
    EXPECT_EQ(list[1].GetCaption(), u"at upper");
    // Versions compare unsigned.
    EXPECT_EQ(dataSet.GetChangeMessages(0xFFFFFFFF, 0x07500001, 0, nullptr), 1u);
}

TEST_F(HWPartElementsTest, RoundTripsKeepEveryProperty)
{
    using namespace Hwinfo_ns;
    THWKeyInfo key(nullptr);
    (void)key.SetPropValue(u"Type", 2);
    (void)key.SetPropValue(u"X", -10);
    (void)key.SetPropValue(u"Y", 20);
    (void)key.SetPropValue(u"DefaultText", UString(u"Talk \u00e4"));
    (void)key.SetPropValue(u"KeyFctListLink", UString(u"Link"));
    (void)key.SetPropValue(u"Name", UString(u"K1"));

    THWEncoder encoder(nullptr);
    const char16_t* encoderNumbers[] = {u"Type", u"Style", u"X", u"Y", u"IDOfType", u"Assoc"};
    int value = 1;
    for (const char16_t* name : encoderNumbers)
        (void)encoder.SetPropValue(name, value++);
    (void)encoder.SetPropValue(u"X", -3);
    (void)encoder.SetPropValue(u"Label", UString(u"Gain"));
    (void)encoder.SetPropValue(u"FixLabel", UString(u"Fixed"));

    THWPartCombi combi(nullptr);
    value = 1;
    for (const char16_t* name :
         {u"TypeID", u"PortID", u"Unit2ID", u"Port2ID", u"KeyOffset", u"EncoderOffset",
          u"DisplayOffset", u"ModeID", u"PortIDB", u"Unit2IDB", u"Port2IDB"})
        (void)combi.SetPropValue(name, value++);
    (void)combi.SetPropValue(u"Label", UString(u"Slot"));

    THWLogic logic(nullptr);
    (void)logic.SetPropValue(u"Label", UString(u"Lamp"));
    (void)logic.SetPropValue(u"Assoc", 77u);
    (void)logic.SetPropValue(u"Type", 29u);

    THWChangeMessage message(nullptr);
    (void)message.ReadXML(
        Element(R"(<MESSAGE Version="0x08020000" Action="3" Severity="2">Renamed</MESSAGE>)"));

    struct TCase
    {
        THWInfo* Object;
        const Bo_ns::TQXMClassID* ClassID;
    };
    const TCase cases[] = {{&key, &ClassID_THWKeyInfo},
                           {&encoder, &ClassID_THWEncoder},
                           {&combi, &ClassID_THWPartCombi},
                           {&logic, &ClassID_THWLogic},
                           {&message, &ClassID_THWChangeMessage}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(typeid(*c.Object).name());
        const std::unique_ptr<THWInfo> read = HWDBTesting::RoundTrip(*c.Object, *c.ClassID);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetValuesText(), c.Object->GetValuesText());
        EXPECT_EQ(read->GetName(), c.Object->GetName());
    }
    auto read = HWDBTesting::RoundTrip(message, ClassID_THWChangeMessage);
    EXPECT_EQ(read->GetPropertyText(u"Message", nullptr, u""), u"Renamed");
    EXPECT_EQ(read->GetPropValue<unsigned int>(u"Severity", false), 2u);
}

TEST_F(HWPartElementsTest, DisplayKeepsItsLinesUnlessValuesOnly)
{
    Hwinfo_ns::THWDisplay display(nullptr);
    (void)display.SetPropValue(u"Type", 3);
    (void)display.SetPropValue(u"X", -1);
    (void)display.SetPropValue(u"Width", 16);
    (void)display.SetPropValue(u"Height", 2);
    (void)display.AddLine(Element(R"(<LINE ID="1" mode="2" params="3" options="4"/>)"));
    (void)display.AddLine(Element(R"(<LINE ID="2" mode="5"/>)"));

    auto read = HWDBTesting::RoundTrip(display, Hwinfo_ns::ClassID_THWDisplay);
    auto& full = dynamic_cast<Hwinfo_ns::THWDisplay&>(*read);
    EXPECT_EQ(full.GetValuesText(), display.GetValuesText());
    ASSERT_EQ(full.GetLineInfos().Size(), 2u);
    EXPECT_EQ(LineAt(full, 0).GetName(), u"Line1:  Mode= 2, Param= 3");
    EXPECT_EQ(full.GetName(), display.GetName());

    auto valuesOnly = HWDBTesting::RoundTrip(display, Hwinfo_ns::ClassID_THWDisplay,
                                             Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly);
    auto& bare = dynamic_cast<Hwinfo_ns::THWDisplay&>(*valuesOnly);
    EXPECT_EQ(bare.GetValuesText(), display.GetValuesText());
    EXPECT_EQ(bare.GetLineInfos().Size(), 0u);
}

}  // namespace

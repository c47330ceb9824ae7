#include "UnitControlsFixture.h"

#include <HWDB/XMLParser/Core/HWDefine.h>
#include <HWDB/XMLParser/Parts/HWFctBlock.h>
#include <HWDB/XMLParser/Parts/HWKeyInfo.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Xml/XmlDocument.h>
#include <QXMData/TestSupport/TestFilter.h>
#include <QXMQVData/Keys/Key.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using namespace Qvd_ns;
using namespace UnitControls;

constexpr std::uint32_t KindElevenType = 31;

// A unit is a key carrier whose rules follow its unit kind and its fader mode.
class IOUnitKeyCarrierTest : public IOUnitControlsTest
{
protected:
    IOUnitKeyCarrierTest()
    {
        for (const std::uint32_t version : {NewestDataSet, OlderDataSet}) {
            auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetDataSet(version));
            if (!dataSet)
                throw std::runtime_error("no data set");
            AddPart(*dataSet, KindElevenType, u"TestKindEleven").SetClass(11);
        }
    }
};

TEST_F(IOUnitKeyCarrierTest, LogicModeFollowsTheFaderMode)
{
    struct TCase
    {
        const char* What;
        std::uint32_t Type;
        std::uint8_t PFader;
        std::int32_t Mode;
    };
    const TCase cases[] = {
        {"no fader strip", ControlsPlainType, ControlsMaster, 1},
        {"a fader strip", ControlsFaderType, 3, 2},
        {"following another unit, no collector", ControlsFaderType, ControlsNoOwnFader, 0},
        {"unit kind 11 is never fader-bound", KindElevenType, 3, 0},
    };
    for (const TCase& c : cases) {
        TIOUnit& unit = MixerUnit(c.Type, c.PFader);
        EXPECT_EQ(unit.GetKeyLogicMode(), c.Mode) << c.What;
        EXPECT_EQ(unit.GetKeyIDBase(), c.Type) << c.What;
    }
}

TEST_F(IOUnitKeyCarrierTest, KeyNamesAndInfoText)
{
    TIOUnit& unit = MixerUnit(ControlsFaderType, 3);
    ASSERT_TRUE(unit.SetLabel(u"Desk"));
    TKey* key = unit.InsertUnitKey(2, true);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(unit.GetKeyName(*key, 0), u"Desk.Key 2") << "one mixer: no prefix";
    IVirtualMixer* second = Device->AddVirtualMixer();
    ASSERT_NE(second, nullptr);
    auto* label = dynamic_cast<Bo_ns::IQXMEditObject*>(Mixer->AsBO());
    ASSERT_NE(label, nullptr);
    (void)label->SetLabel(u"Studio");
    EXPECT_EQ(unit.GetKeyName(*key, 0), label->GetLabel() + u".Desk.Key 2");
    // The base answers the plain project-object text, never the unit's own again.
    EXPECT_EQ(unit.TKeyCarrier::GetInfoText(), unit.TQVObject::GetInfoText());
}

// A unit's hardware key names the function list that drives it; the list's action hands the
// key the functions it allows.
TEST_F(IOUnitKeyCarrierTest, AUnitKeyIsDrivenByTheFunctionListOfItsHardwareKey)
{
    const auto element = [](Platform::Xml::TXmlDocument& document, const char* text) {
        EXPECT_TRUE(document.LoadXML(text, {})) << text;
        return document.DocumentElement();
    };
    for (const std::uint32_t version : {NewestDataSet, OlderDataSet}) {
        auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetDataSet(version));
        ASSERT_NE(dataSet, nullptr);
        auto* part =
            dynamic_cast<Hwinfo_ns::THWPartInfo*>(dataSet->GetParts().GetByID(ControlsPlainType));
        ASSERT_NE(part, nullptr);
        part->SetStripCount(1);
        part->SetMetaCounts(2, 0, 0);
        Platform::Xml::TXmlDocument document;
        Hwinfo_ns::THWFctBlock* block = part->GetDefaultFctBlock(0);
        ASSERT_NE(block, nullptr);
        ASSERT_NE(block->AddKey(element(
                      document, "<KEY ID='1' type='9' name='Go' FctListLink='$$DeskKeys'/>")),
                  nullptr);
        ASSERT_NE(block->AddKey(element(document, "<KEY ID='2'/>")), nullptr);
        Hwinfo_ns::THWDefines& defines = dataSet->GetConsts();
        for (const auto& [name, value] :
             {std::pair{u"KEYFUNCTION.MUTE", 0x0101u}, std::pair{u"KEYFUNCTION.SOLO", 0x0102u},
              std::pair{u"CONFIGACTIONEVENT.INIT", 4u}}) {
            auto* define = dynamic_cast<Hwinfo_ns::THWDefine*>(defines.Insert(Bo_ns::END));
            ASSERT_NE(define, nullptr);
            define->SetValName(name);
            define->SetValue(value);
        }
        Platform::TMemoryStream stream;
        Testing::TTestFilter filter(stream, 0);
        defines.UpgradeData(filter);
        dataSet->AddRelation(
            element(document,
                    "<RELATION key='DeskFunctions' terms='KEYFUNCTION.Mute, KEYFUNCTION.Solo'/>"));
        dataSet->AddConfigControlAction(element(
            document, "<CONFIGACTION link='DeskKeys' event='Init' datasource='DeskFunctions'/>"));
    }
    TIOUnit& unit = MixerUnit(ControlsPlainType, ControlsMaster);
    TKey* key = unit.InsertUnitKey(1, true);
    ASSERT_NE(key, nullptr);
    // The hardware key of the unit's mode gives the key its type and name.
    EXPECT_EQ(key->GetKeyType(), 9u);
    EXPECT_EQ(key->GetKeyTypeText(), u"pktK7Small");
    EXPECT_EQ(key->GetPropertyText(u"KeyID", nullptr, u""), u"Go");
    EXPECT_EQ(key->GetLinkedFunctionCount(), 0xFFFFu);
    ASSERT_TRUE(key->LinkKeyFunctionList());
    EXPECT_EQ(key->GetActionLinkName(), u"DeskKeys");
    EXPECT_NE(key->GetControlOwner(), nullptr);
    ASSERT_EQ(key->GetAllowedFunctions().Count(), 2u);
    EXPECT_TRUE(key->GetAllowedFunctions().ContainsId(0x0101));
    EXPECT_TRUE(key->GetAllowedFunctions().ContainsId(0x0102));
    EXPECT_EQ(key->GetLinkedFunctionCount(), 2u);
    // A hardware key without a list has nothing to link to.
    TKey* plain = unit.InsertUnitKey(2, true);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetPropertyText(u"KeyID", nullptr, u""), u"Key 2");
    EXPECT_FALSE(plain->LinkKeyFunctionList());
    EXPECT_EQ(plain->GetControlOwner(), nullptr);
    key->UnlinkKeyFunctionList();
    EXPECT_EQ(key->GetControlOwner(), nullptr);
    EXPECT_EQ(key->GetAllowedFunctions().Count(), 0u);
    EXPECT_EQ(key->GetLinkedFunctionCount(), 0xFFFFu);
}

}  // namespace

#include <QXMData/Expressions/Parser.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/TestSupport/NullConfigControlAction.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/QVIDProvider.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/TestSupport/KeyFunctionsFixture.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Platform::UString;

// Functions: none, one with a default label and a change script, a user-defined one, a
// fader-mode one and one whose second check box starts set. The key classes carry the
// properties the action words write.
const char* const Body = R"(<CONSTANTS>
    <DEFINE type="KEYFUNCTION" Name="NoFct" Value="0"/>
    <DEFINE type="KEYFUNCTION" Name="UserDefined" Value="0x0401"/>
    <DEFINE type="KEYFUNCTION" Name="Recall" Value="0x0501"/>
    <DEFINE type="KEYFUNCTION" Name="Fader" Value="0x9850"/>
    <DEFINE type="KEYFUNCTION" Name="Checked" Value="0x821F"/>
    <DEFINE type="KEYFUNCTION" Name="OldFader" Value="0x0850"/>
    <DEFINE type="KEYFUNCTION" Name="Labels" Value="0x0701"/>
    <DEFINE type="KEYFUNCTION" Name="Resource" Value="0x0601"/>
    <DEFINE type="KeyFctsAll" Name="Resource" Value="0x0601"/>
    <DEFINE type="KeyFctsAll" Name="Labels" Value="0x0701"/>
    <DEFINE type="KeyFctsAll" Name="OldFader" Value="0x0850"/>
    <DEFINE type="KeyFctsAll" Name="NoFct" Value="0"/>
    <DEFINE type="KeyFctsAll" Name="UserDefined" Value="0x0401"/>
    <DEFINE type="KeyFctsAll" Name="Recall" Value="0x0501"/>
    <DEFINE type="KeyFctsAll" Name="Fader" Value="0x9850"/>
    <DEFINE type="KeyFctsAll" Name="Checked" Value="0x821F"/>
    <DEFINE type="KeyFunction.UserDefined.SupportedColors" Name="Red" Value="1"/>
    <DEFINE type="KeyFunction.Labels.SupportedColors" Name="Red" Value="1"/>
    <DEFINE type="KeyFunction.Labels.SupportedColors" Name="Green" Value="2"/>
    <DEFINE type="KeyFunction.Labels.SupportedColors" Name="Blue" Value="3"/>
    <DEFINE type="KeyFunction.Labels.SupportedColors" Name="White" Value="4"/>
  </CONSTANTS>
  <XMLCLASS classname="KeyFctsAll.Recall">
    <SUBBLOCK ID="1" name="Values">
      <PROPERTY name="DEFAULTLABEL" type="VARSTRING255" Value="Recall"/>
      <PROPERTY name="FctChangeScript" type="VARSTRING255" Value="$Snapshot:7"/>
      <PROPERTY name="RawString" type="VARSTRING255" Value="RCL"/>
    </SUBBLOCK>
  </XMLCLASS>
  <XMLCLASS classname="KeyFunction.NoFct">
    <SUBBLOCK ID="1" name="Values">
      <PROPERTY name="FunctionID" type="WORD" Value="0"/>
    </SUBBLOCK>
  </XMLCLASS>
  <XMLCLASS classname="KeyFunction.UserDefined">
    <SUBBLOCK ID="1" name="Values">
      <PROPERTY name="FunctionID" type="WORD" Value="0x0401"/>
    </SUBBLOCK>
    <SUBBLOCK ID="3" name="colors" ElemClass="QV5_COLOR" elemname="Color"/>
    <SUBBLOCK ID="7" name="logics" ElemClass="QV5_LOGICID" elemname="Logic"/>
  </XMLCLASS>
  <XMLCLASS classname="KeyFunction.Resource">
    <SUBBLOCK ID="1" name="Values">
      <PROPERTY name="FunctionID" type="WORD" Value="0x0601"/>
      <PROPERTY name="GlobalResID" type="QV5_GLOBALRES" Value="0"/>
      <PROPERTY name="GlobalSubscrID" type="QV5_GLOBALRESSUB" Value="0"/>
    </SUBBLOCK>
  </XMLCLASS>
  <XMLCLASS classname="KeyFunction.Recall">
    <SUBBLOCK ID="1" name="Values">
      <PROPERTY name="FunctionID" type="WORD" Value="0x0501"/>
      <PROPERTY name="Snapshot" type="BYTE" Value="0" afterchange="INITKEY"/>
      <PROPERTY name="KeyboardFctLayout" type="BYTE" Value="1" afterchange="INITKEY"/>
    </SUBBLOCK>
  </XMLCLASS>
  <XMLCLASS classname="KeyFunction.Fader">
    <SUBBLOCK ID="1" name="Values">
      <PROPERTY name="FunctionID" type="WORD" Value="0x9850"/>
      <PROPERTY name="MODE" type="BYTE" Value="1"/>
      <PROPERTY name="PFaderSel" type="WORD" Value="7"/>
      <PROPERTY name="KeyboardFctLayout" type="BYTE" Value="1"/>
      <PROPERTY name="GlobalResID" type="WORD" Value="0"/>
      <PROPERTY name="GlobalSubscrID" type="WORD" Value="5"/>
      <PROPERTY name="Snapshot" type="BYTE" Value="0"/>
    </SUBBLOCK>
  </XMLCLASS>
  <XMLCLASS classname="KeyFunction.Labels">
    <SUBBLOCK ID="1" name="Values">
      <PROPERTY name="FunctionID" type="WORD" Value="0x0701"/>
    </SUBBLOCK>
    <SUBBLOCK ID="3" name="colors" ElemClass="QV5_COLOR" elemname="Color"/>
    <SUBBLOCK ID="5" name="labels" ElemClass="VARSTRING255" elemname="Text"/>
    <SUBBLOCK ID="7" name="logics" ElemClass="QV5_LOGICID" elemname="Logic"/>
  </XMLCLASS>
  <XMLCLASS classname="KeyFunction.OldFader">
    <SUBBLOCK ID="1" name="Values">
      <PROPERTY name="FunctionID" type="WORD" Value="0x0850"/>
    </SUBBLOCK>
  </XMLCLASS>
  <XMLCLASS classname="KeyFunction.Checked">
    <SUBBLOCK ID="1" name="Values">
      <PROPERTY name="FunctionID" type="WORD" Value="0x821F"/>
      <PROPERTY name="CheckBox2" type="BYTE" Value="0"/>
    </SUBBLOCK>
  </XMLCLASS>)";

class KeyFunctionChangeTest : public Testing::KeyFunctionsFixture
{
protected:
    KeyFunctionChangeTest()
    {
        ImportDatabase(Body);
        Keys = std::make_unique<TQVObjectVec>(&ClassID_TKey, Lists.get(), 2, u"Key", 0);
        Key = dynamic_cast<TKey*>(Keys->Insert(Bo_ns::END));
    }

    UString Text(const char16_t* name) { return Key->GetPropertyText(name, nullptr, u"?"); }
    std::uint32_t Value(const char16_t* name)
    {
        return Key->GetPropValue<std::uint32_t>(name, false);
    }

    /// Makes the numbers known colour codes of the project.
    void AddColourCodes(std::initializer_list<std::uint32_t> codes)
    {
        for (const std::uint32_t code : codes) {
            Codes.push_back(std::make_unique<TQVIDProvider>(
                nullptr, u"Code", code, &Register, GetIDScheme(ColourCodeSchema), nullptr));
            // A new code takes the first free number; these keep the one asked for.
            Codes.back()->GetItemIDProvider()->SetIDEx(code, true);
        }
    }
    /// The colour codes and flash flags, and the logic addresses, each joined by commas.
    std::string Colours()
    {
        std::string all;
        for (std::int32_t index = 0; index < Key->GetColorCount(); ++index) {
            std::uint8_t code = 0;
            std::uint8_t flash = 0;
            EXPECT_TRUE(Key->GetColor(index, code, flash));
            all += std::to_string(code) + "/" + std::to_string(flash) + ",";
        }
        return all;
    }
    std::string Logics()
    {
        std::string all;
        for (std::int32_t index = 0; index < Key->GetColorCount() + Key->GetLabelCount(); ++index) {
            TLogicID logic(Key);
            EXPECT_TRUE(Key->GetLogicID(index, logic));
            all += std::to_string(logic.GetAddress()) + ",";
        }
        return all;
    }

    static constexpr std::uint32_t ColourCodeSchema = 34;

    std::unique_ptr<TQVObjectVec> Keys;
    TKey* Key = nullptr;
    std::vector<std::unique_ptr<TQVIDProvider>> Codes;
};

TEST_F(KeyFunctionChangeTest, AFunctionBringsItsClassAndDefaultLabel)
{
    ASSERT_NE(Key, nullptr);
    EXPECT_TRUE(Key->IsFunctionClass(u"NoFct"));
    ASSERT_TRUE(Key->SetFunctionID(0x0501));
    EXPECT_TRUE(Key->IsFunctionClass(u"Recall"));
    EXPECT_EQ(Key->GetFunctionID(), 0x0501);
    EXPECT_EQ(Key->GetLabelValue()->GetText(), u"Recall");
    // A change script saying INITKEY runs the entry's script, whose write of a property that
    // says INITKEY again runs nothing more.
    EXPECT_EQ(Value(u"Snapshot"), 0u);
    ASSERT_GE(Key->SetPropValue(u"KeyboardFctLayout", static_cast<unsigned char>(0)), 0);
    EXPECT_EQ(Value(u"Snapshot"), 7u);
    EXPECT_EQ(Key->GetFunctionText(), u"RCL");
    EXPECT_EQ(Text(u"FunctionStr"), u"RCL");

    // A labelled key keeps its label.
    ASSERT_TRUE(Key->SetFunctionID(0x0401));
    ASSERT_TRUE(Key->SetLabel(u"Mine"));
    ASSERT_TRUE(Key->SetFunctionID(0x0501));
    EXPECT_EQ(Key->GetLabelValue()->GetText(), u"Mine");

    // Function 0 empties the label before its default is offered.
    ASSERT_TRUE(Key->SetFunctionID(0));
    EXPECT_TRUE(Key->IsFunctionClass(u"NoFct"));
    EXPECT_EQ(Key->GetLabelValue()->GetText(), u"");
}

TEST_F(KeyFunctionChangeTest, AnIDWithoutEntryChangesNothing)
{
    ASSERT_NE(Key, nullptr);
    ASSERT_TRUE(Key->SetFunctionID(0x0501));
    EXPECT_FALSE(Key->SetFunctionID(0x7777));
    EXPECT_EQ(Key->GetFunctionID(), 0x0501);
    EXPECT_EQ(Key->GetLabelValue()->GetText(), u"Recall");
    EXPECT_TRUE(Key->IsFunctionClass(u"KEYFUNCTION.RECALL"));
}

TEST_F(KeyFunctionChangeTest, TheCurrentFunctionCanAlwaysBeAssigned)
{
    ASSERT_NE(Key, nullptr);
    ASSERT_TRUE(Key->SetFunctionID(0x0501));
    // The catalogue was never loaded with these functions: only the current one fits.
    EXPECT_TRUE(Key->CanAssignFunction(0x0501));
    EXPECT_FALSE(Key->CanAssignFunction(0x7777));
    // Without owner a key has no list of its own.
    EXPECT_EQ(Key->GetLinkedFunctionCount(), 0xFFFFu);
    // Keys that sit on no unit have no function list to link.
    EXPECT_TRUE(Key->LinkKeyFunctionList());
    EXPECT_EQ(Key->GetControlOwner(), nullptr);
}

TEST_F(KeyFunctionChangeTest, ActionWords)
{
    ASSERT_NE(Key, nullptr);
    ASSERT_TRUE(Key->SetFunctionID(0x9850));
    struct TCase
    {
        const char16_t* Property;
        std::int32_t Kind;
        const char16_t* Text;
        bool Handled;
        std::uint32_t Mode;  // written to "MODE" first
        std::uint32_t PFaderSel;
        std::uint32_t Layout;
    };
    const TCase cases[] = {
        {u"MODE", 2, u"", false, 1, 7, 1},
        {u"Snapshot", 2, u"KBDFCTCHANGE", true, 1, 7, 0},
        {u"Snapshot", 2, u"INITKEY KBDFCTCHANGE", true, 1, 7, 0},
        {u"Snapshot", 3, u"KBDFCTCHANGE", false, 1, 7, 1},
        {u"Snapshot", 2, u"INITAUDIOSOURCELEFT", false, 1, 7, 1},
        {u"Snapshot", 3, u"INITAUDIOSOURCELEFT", true, 1, 7, 1},
        {u"Snapshot", 3, u"INITAUDIOSOURCERIGHT", true, 1, 7, 1},
        {u"Snapshot", 2, u"initkey", false, 1, 7, 1},
        {u"MODE", 2, u"HANDLEAFTERMODECHANGE", true, 0, 255, 1},
        {u"MODE", 2, u"HANDLEAFTERMODECHANGE", true, 1, 7, 1},
        {u"MODE", 2, u"HANDLEAFTERMODECHANGE", true, 2, 0x8000, 1},
        {u"MODE", 2, u"$Snapshot:3", true, 0, 7, 1},
        {u"GlobalResID", 2, u"resetglobalsubscrid", true, 1, 7, 1},
        {u"GlobalResID", 2, u"Other", false, 1, 7, 1},
    };
    for (const TCase& entry : cases) {
        SCOPED_TRACE(
            std::string(entry.Text, entry.Text + std::char_traits<char16_t>::length(entry.Text)));
        ASSERT_GE(Key->SetPropValue(u"KeyboardFctLayout", static_cast<unsigned char>(1)), 0);
        ASSERT_GE(Key->SetPropValue(u"PFaderSel", static_cast<unsigned short>(7)), 0);
        ASSERT_GE(Key->SetPropValue(u"MODE", static_cast<unsigned char>(entry.Mode)), 0);
        Bo_ns::IQXMProperty* property = Key->FindProperty(entry.Property, false);
        ASSERT_NE(property, nullptr);
        EXPECT_EQ(Key->RunFunctionChangeScript(property, entry.Kind, entry.Text), entry.Handled);
        EXPECT_EQ(Value(u"PFaderSel"), entry.PFaderSel);
        EXPECT_EQ(Value(u"KeyboardFctLayout"), entry.Layout);
    }
    EXPECT_FALSE(Key->RunFunctionChangeScript(nullptr, 2, u"INITKEY"));
    // Without a resource the subscriber stays.
    EXPECT_EQ(Value(u"GlobalSubscrID"), 5u);
}

TEST_F(KeyFunctionChangeTest, InitKeySetsTheSecondCheckBoxOfItsFunctions)
{
    ASSERT_NE(Key, nullptr);
    ASSERT_TRUE(Key->SetFunctionID(0x821F));
    EXPECT_EQ(Value(u"CheckBox2"), 0u);
    Key->InitKey();
    EXPECT_EQ(Value(u"CheckBox2"), 1u);
}

TEST_F(KeyFunctionChangeTest, AnOldFaderFunctionMovesToItsNewID)
{
    ASSERT_NE(Key, nullptr);
    ASSERT_TRUE(Key->SetFunctionID(0x0850));
    Key->UpgradeFunctionID();
    EXPECT_EQ(Key->GetFunctionID(), 0x9850);
    EXPECT_TRUE(Key->IsFunctionClass(u"Fader"));
    // The database has no fader mode of that name: "Mode" stays as the class gives it.
    EXPECT_EQ(Value(u"MODE"), 1u);
}

TEST_F(KeyFunctionChangeTest, LabelsMoveTogether)
{
    ASSERT_NE(Key, nullptr);
    ASSERT_TRUE(Key->SetFunctionID(0x0701));
    ASSERT_EQ(Key->GetLabelCount(), 0);
    Key->AddLabel();
    Key->AddLabel();
    Key->AddLabel();
    ASSERT_EQ(Key->GetLabelCount(), 3);
    // Each label owns one logic.
    EXPECT_EQ(Key->CountProperties(Platform::UStringView(u"logics")), 3);
    const char16_t* const texts[] = {u"A", u"B", u"C"};
    for (int index = 0; index < 3; ++index) {
        Bo_ns::TBVarString2 text;
        (void)text.SetText(texts[index]);
        EXPECT_TRUE(Key->SetLabel(index, text));
        EXPECT_EQ(text.GetText(), u"");
    }
    const auto labels = [&] {
        UString all;
        for (int index = 0; index < Key->GetLabelCount(); ++index) {
            UString text;
            (void)Key->GetLabel(index, text);
            all += text + u",";
        }
        return all;
    };
    EXPECT_EQ(labels(), u"A,B,C,");
    EXPECT_TRUE(Key->SwapLabels(0, 2));
    EXPECT_EQ(labels(), u"C,B,A,");
    EXPECT_FALSE(Key->SwapLabels(1, 2));
    EXPECT_TRUE(Key->DeleteLabel(1));
    EXPECT_EQ(labels(), u"C,A,");
    EXPECT_FALSE(Key->DeleteLabel(2));
    for (int more = 0; more < 12; ++more)
        (void)Key->AddLabel();
    EXPECT_EQ(Key->GetLabelCount(), TKey::MaxLabels);
    EXPECT_TRUE(Key->AddLabel());
    EXPECT_EQ(Key->GetLabelCount(), TKey::MaxLabels);
}

TEST_F(KeyFunctionChangeTest, AColourLogicSitsAfterTheColoursLogics)
{
    ASSERT_NE(Key, nullptr);
    ASSERT_TRUE(Key->SetFunctionID(0x0701));
    ASSERT_TRUE(Key->AddLabel());
    EXPECT_TRUE(Key->AddColor());
    EXPECT_EQ(Key->GetColorCount(), 1);
    EXPECT_EQ(Key->CountProperties(Platform::UStringView(u"logics")), 2);
    for (int more = 0; more < 6; ++more)
        (void)Key->AddColor();
    EXPECT_EQ(Key->GetColorCount(), TKey::MaxColors);
    EXPECT_TRUE(Key->AddColor());
    EXPECT_EQ(Key->GetColorCount(), TKey::MaxColors);
    EXPECT_TRUE(Key->DeleteColor(2));
    EXPECT_EQ(Key->GetColorCount(), TKey::MaxColors - 1);
    EXPECT_EQ(Key->CountProperties(Platform::UStringView(u"logics")), TKey::MaxColors);
    EXPECT_FALSE(Key->DeleteColor(TKey::MaxColors - 1));
}

TEST_F(KeyFunctionChangeTest, AnOwnersListDecidesWhichFunctionsFit)
{
    ASSERT_NE(Key, nullptr);
    ASSERT_TRUE(Key->SetFunctionID(0x0501));
    Testing::TNullConfigControlAction owner;
    Key->SetControlOwner(&owner);
    struct TCase
    {
        std::vector<std::int32_t> Allowed;
        std::uint16_t Function;
        bool Fits;
    };
    // An empty list leaves the choice to the catalogue, which knows only the current one.
    const TCase cases[] = {
        {{0x0401}, 0x0501, false},
        {{0x0401, 0x0501}, 0x0501, true},
        {{}, 0x0501, true},
        {{0x0401}, 0x0401, false},
    };
    for (const TCase& entry : cases) {
        Bo_ns::TObjectsList list;
        for (const std::int32_t id : entry.Allowed)
            list.Add(Bo_ns::TListObject(id, u"", 0));
        Key->SetListItems(list);
        EXPECT_EQ(Key->GetAllowedFunctions().Count(), entry.Allowed.size());
        EXPECT_EQ(Key->CanAssignFunction(entry.Function), entry.Fits)
            << entry.Allowed.size() << " " << entry.Function;
    }
    Key->ReleaseControlOwner();
    EXPECT_EQ(Key->GetControlOwner(), nullptr);
}

// The project's providers name the subscriber id that stands for none.
class TSubscriberProviders : public Testing::TTestCollection
{
public:
    TSubscriberProviders(Bo_ns::IBlockObject* owner, Bo_ns::IItemIDProvider* none)
        : TTestCollection(owner, 0)
        , FNone(none)
    {}
    Bo_ns::IItemIDProvider* GetProviderForScheme(std::uint32_t scheme) override
    {
        return scheme == SubscriberScheme ? FNone : nullptr;
    }

private:
    Bo_ns::IItemIDProvider* FNone;
};

TEST_F(KeyFunctionChangeTest, ResettingTheSubscriberNeedsAResource)
{
    ASSERT_NE(Key, nullptr);
    ASSERT_TRUE(Key->SetFunctionID(0x0601));
    Bo_ns::IQXMProperty* resource = Key->FindProperty(u"GlobalResID", false);
    ASSERT_NE(resource, nullptr);
    TQVIDProvider none(nullptr, u"None", 9, &Register, GetIDScheme(SubscriberScheme), nullptr);
    none.GetItemIDProvider()->SetIDEx(9, true);
    TSubscriberProviders providers(&Project, none.GetItemIDProvider());
    Qvd_ns::IIDProviderCollection* const before = Project.IDProviders;
    struct TCase
    {
        std::uint32_t Resource;
        bool WithProviders;
        std::uint32_t After;
    };
    // Without the project's providers (the fixture has none) the reset falls back to 0.
    const TCase cases[] = {{0, false, 5}, {7, false, 0}, {0, true, 5}, {7, true, 9}};
    for (const TCase& entry : cases) {
        SCOPED_TRACE(entry.Resource);
        SCOPED_TRACE(entry.WithProviders);
        Project.IDProviders = entry.WithProviders ? &providers : before;
        ASSERT_GE(Key->SetPropValue(u"GlobalResID", entry.Resource), 0);
        ASSERT_EQ(Key->GetItemIDValue(u"GlobalResID"), entry.Resource);
        ASSERT_GE(Key->SetPropValue(u"GlobalSubscrID", 5u), 0);
        ASSERT_EQ(Key->GetItemIDValue(u"GlobalSubscrID"), 5u);
        EXPECT_TRUE(Key->RunFunctionChangeScript(resource, 2, u"ResetGlobalSubscrID"));
        EXPECT_EQ(Key->GetItemIDValue(u"GlobalSubscrID"), entry.After);
    }
    Project.IDProviders = before;
}

TEST_F(KeyFunctionChangeTest, ColoursAndTheirLogicsMoveTogether)
{
    ASSERT_NE(Key, nullptr);
    AddColourCodes({1, 2, 3, 4, 5});
    ASSERT_TRUE(Key->SetFunctionID(0x0701));
    ASSERT_TRUE(Key->AddLabel());
    ASSERT_TRUE(Key->AddLabel());
    for (int index = 0; index < 3; ++index)
        ASSERT_TRUE(Key->AddColor());
    for (std::uint8_t index = 0; index < 3; ++index) {
        std::uint8_t code = index + 1;
        std::uint8_t flash = index == 1 ? 1 : 0;
        ASSERT_TRUE(Key->SetColor(index, code, flash));
    }
    for (std::int32_t index = 0; index < 5; ++index)
        ASSERT_TRUE(Key->SetLogicID(index, TLogicID(0x100 + index, 0)));
    ASSERT_EQ(Colours(), "1/0,2/1,3/0,");
    ASSERT_EQ(Logics(), "256,257,258,259,260,");

    EXPECT_TRUE(Key->SwapColors(0, 2));
    EXPECT_EQ(Colours(), "3/0,2/1,1/0,");
    EXPECT_EQ(Logics(), "258,257,256,259,260,");

    // The later colours move up with their logics, and the labels' logics follow them.
    EXPECT_TRUE(Key->DeleteColor(1));
    EXPECT_EQ(Colours(), "3/0,1/0,");
    EXPECT_EQ(Logics(), "258,256,259,260,");
    EXPECT_EQ(Key->CountProperties(Platform::UStringView(u"logics")), 4);

    // A known colour code of the class's colours is written; an unknown one, or one the
    // class does not support, changes nothing. All answer with the old values.
    struct TCase
    {
        std::uint8_t Code;
        std::uint8_t Flash;
        const char* After;
    };
    const TCase cases[] = {{4, 1, "3/0,4/1,"}, {9, 0, "3/0,4/1,"}, {5, 0, "3/0,4/1,"}};
    std::uint8_t previousCode = 1;
    std::uint8_t previousFlash = 0;
    for (const TCase& entry : cases) {
        std::uint8_t code = entry.Code;
        std::uint8_t flash = entry.Flash;
        EXPECT_TRUE(Key->SetColor(1, code, flash)) << int(entry.Code);
        EXPECT_EQ(code, previousCode);
        EXPECT_EQ(flash, previousFlash);
        EXPECT_EQ(Colours(), entry.After);
        previousCode = 4;
        previousFlash = 1;
    }
}

TEST_F(KeyFunctionChangeTest, InitKeyGivesAUserDefinedFunctionOneColour)
{
    ASSERT_NE(Key, nullptr);
    AddColourCodes({1});
    ASSERT_TRUE(Key->SetFunctionID(0x0401));
    const std::int32_t before = Key->GetColorCount();
    Key->InitKey();
    ASSERT_EQ(Key->GetColorCount(), before + 1);
    std::uint8_t code = 0;
    std::uint8_t flash = 0;
    EXPECT_TRUE(Key->GetColor(before, code, flash));
    EXPECT_EQ(code, 1u);
    EXPECT_EQ(flash, 0u);
    // A key on no TFT view has no background colour to set.
    EXPECT_FALSE(Key->HasProperty(u"ColorBG", false));
}

}  // namespace

// The catalogue of the test data, where "FunctionID" is a reference to the function's entry:
// writing it changes the class, which rebuilds the property set while the reference is still
// being written.
class KeyFunctionReferenceTest : public Testing::KeyFunctionsFixture
{
protected:
    void SetUp() override
    {
        ImportFixture();
        ASSERT_TRUE(Keyfunctions_ns::LoadKeyFunctionsConfig(false));
        Keys = std::make_unique<TQVObjectVec>(&ClassID_TKey, Lists.get(), 2, u"Key", 0);
        Key = dynamic_cast<TKey*>(Keys->Insert(Bo_ns::END));
        ASSERT_NE(Key, nullptr);
    }

    std::unique_ptr<TQVObjectVec> Keys;
    TKey* Key = nullptr;
};

TEST_F(KeyFunctionReferenceTest, AssigningAFunctionRebuildsTheClassSafely)
{
    struct Row
    {
        std::uint16_t ID;
        const char16_t* Class;
        const char16_t* Label;
    };
    // A label set by one function stays through the class changes that follow.
    const Row rows[] = {
        {0x0501, u"KEYFUNCTION.RECALL", u"Recall"},
        {0x0401, u"KEYFUNCTION.USERDEFINED", u"Recall"},
        {0x0501, u"KEYFUNCTION.RECALL", u"Recall"},
        {0, u"KEYFUNCTION.NOFCT", u""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ID);
        ASSERT_TRUE(Key->SetFunctionID(row.ID));
        EXPECT_EQ(Key->GetClassName(false), row.Class);
        EXPECT_EQ(Key->GetFunctionID(), row.ID);
        EXPECT_EQ(Key->GetLabelValue()->GetText(), row.Label);
    }
}

// Mute has no key class in the data: taking its class would leave the key without any
// property. Assigning it is refused; a written id goes back to the function of the class.
TEST_F(KeyFunctionReferenceTest, AFunctionWithoutKeyClassIsRefused)
{
    ASSERT_TRUE(Key->SetFunctionID(0x0501));
    ASSERT_TRUE(Key->SetLabel(u"Mine"));
    {
        TCapturedFormatter log{u"-debug:0x2003"};
        EXPECT_FALSE(Key->SetFunctionID(0x0101));
        EXPECT_EQ(
            log.TailsFrom("Key function"),
            std::vector<std::string>{"Key function 0x0101 has no key class "
                                     "'KEYFUNCTION.MUTE': the key keeps 'KEYFUNCTION.RECALL'"});
    }
    EXPECT_GE(Key->SetPropValue(u"FunctionID", 0x0101u), 0);
    EXPECT_TRUE(Qxmparser::ParseAndEvaluateText(u"$FunctionID:257", Key));
    EXPECT_EQ(Key->GetClassName(false), u"KEYFUNCTION.RECALL");
    EXPECT_EQ(Key->GetFunctionID(), 0x0501);
    EXPECT_EQ(Key->GetLabelValue()->GetText(), u"Mine");
    EXPECT_TRUE(Key->HasProperty(u"Snapshot", false));
    // The key takes a defined function afterwards as before.
    ASSERT_TRUE(Key->SetFunctionID(0x0401));
    EXPECT_EQ(Key->GetClassName(false), u"KEYFUNCTION.USERDEFINED");
}

// Writers other than SetFunctionID: the rebuild waits until their write has returned.
TEST_F(KeyFunctionReferenceTest, AnyWriteOfTheFunctionRebuildsTheClassSafely)
{
    struct Row
    {
        std::uint16_t ID;
        const char16_t* Script;
        const char16_t* Class;
        const char16_t* Own;
    };
    // Each id once by a plain write by name, as an editor makes it, and once by a script.
    const Row rows[] = {
        {0x0501, u"$FunctionID:1281", u"KEYFUNCTION.RECALL", u"Snapshot"},
        {0x0401, u"$FunctionID:1025", u"KEYFUNCTION.USERDEFINED", u"UserText"},
        {0x0501, u"$FunctionID:1281", u"KEYFUNCTION.RECALL", u"Snapshot"},
        {0, u"$FunctionID:0", u"KEYFUNCTION.NOFCT", u"KeyColour"},
    };
    for (const bool script : {false, true}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << row.ID << (script ? " script" : " plain"));
            if (script)
                EXPECT_TRUE(Qxmparser::ParseAndEvaluateText(row.Script, Key));
            else
                EXPECT_GE(Key->SetPropValue(u"FunctionID", static_cast<unsigned int>(row.ID)), 0);
            EXPECT_EQ(Key->GetClassName(false), row.Class);
            EXPECT_EQ(Key->GetFunctionID(), row.ID);
            EXPECT_TRUE(Key->HasProperty(row.Own, false));
        }
    }
}

// A carrier of a chosen part type and logic mode, for the catalogue's checks.
class TFilterCarrier : public Testing::TTestCollection, public IKeyCarrier
{
public:
    using TTestCollection::TTestCollection;
    std::int32_t GetKeyLogicMode() override { return Mode; }
    std::uint32_t GetKeyIDBase() override { return Base; }
    UString GetKeyName(IKey& /*key*/, std::int32_t /*layer*/) override { return {}; }

    std::uint32_t Base = 0;
    std::int32_t Mode = 0;
};

TEST_F(KeyFunctionReferenceTest, TheCatalogueRefusesByPartAndCarrierType)
{
    TFilterCarrier carrier(Lists.get(), 7);
    TQVObjectVec keys(&ClassID_TKey, &carrier, 2, u"Key", 0);
    auto* key = dynamic_cast<TKey*>(keys.Insert(Bo_ns::END));
    ASSERT_NE(key, nullptr);
    ASSERT_EQ(key->GetKeyCarrier(), static_cast<IKeyCarrier*>(&carrier));
    struct TCase
    {
        std::uint32_t PartType;
        std::int32_t CarrierType;
        std::uint16_t Function;
        bool Fits;
    };
    // Mute is for the test part types of its list only; no function is for a carrier whose
    // keys are not edited (type 0) or a key without part type; Talk is for any carrier;
    // 0x0999 has no entry.
    const TCase cases[] = {
        {11, 2, 0x0101, true},  {10, 2, 0x0101, false}, {11, 0, 0x0101, false},
        {0, 2, 0x0101, false},  {11, 1, 0x0201, true},  {10, 2, 0x0201, true},
        {11, 0, 0x0201, false}, {11, 2, 0x0999, false},
    };
    for (const TCase& entry : cases) {
        carrier.Base = entry.PartType;
        carrier.Mode = entry.CarrierType;
        EXPECT_EQ(key->GetPropValue<std::uint32_t>(u"PanelType", false), entry.PartType);
        EXPECT_EQ(key->CanAssignFunction(entry.Function), entry.Fits)
            << entry.PartType << " " << entry.CarrierType << " " << entry.Function;
    }
    // The function the key has fits whatever the catalogue says.
    ASSERT_TRUE(key->SetFunctionID(0x0501));
    carrier.Base = 10;
    carrier.Mode = 0;
    EXPECT_TRUE(key->CanAssignFunction(0x0501));
    EXPECT_FALSE(key->CanAssignFunction(0x0101));
}

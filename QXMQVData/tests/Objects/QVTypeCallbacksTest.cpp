#include "../Project/ProjectFixture.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Ids/ItemID.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/TestSupport/NullHWInfoDB.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TestItemIDs.h>
#include <QXMData/Values/CharFilter.h>
#include <QXMData/Values/Password.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Ids/StreamNameID.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVSharedTypes.h>
#include <QXMQVData/Objects/QVTypeCallbacks.h>
#include <QXMQVData/Objects/QVXMLObject.h>
#include <QXMQVData/ProjectData/ColorPalettes.h>
#include <QXMQVData/ProjectData/ExtraData.h>
#include <QXMQVData/ProjectData/FileManager.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVData/TestSupport/TestTFTView.h>
#include <QXMQVData/Tft/TFTControl.h>
#include <QXMQVData/Tft/TFTView.h>
#include <QXMQVData/Wizard/WizardData.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using namespace Qvd_ns;
using Bo_ns::IItemIDProvider;
using Bo_ns::TObjectIDSchema;
using Bo_ns::TQXMClassInfo;
using Bo_ns::TQXMPropertyData;
using Bo_ns::TQXMVarParam;
using Platform::UString;

// The attributes of a property definition: numbers and texts by name.
class TAttributes : public TQVObject
{
public:
    TAttributes()
        : TQVObject(nullptr, 1, false, 0)
    {
        // AddProperty below names this group, so it has to exist first.
        SetGroupIndex(u"Main", 1);
    }
    // Adds an integer property and sets it. Returning the object allows chains such as
    // Text(...).Number(...). The name must be new to the object, since AddProperty is expected to
    // succeed.
    TAttributes& Number(const char16_t* name, std::int32_t value)
    {
        Bo_ns::TQXMPropertyInfoTypesEx info(name, Bo_ns::ttypInt32(), Bo_ns::tstorProperty(),
                                            Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
        EXPECT_NE(AddProperty(info, u"Main"), nullptr);
        EXPECT_GE(SetPropValue(name, value), 0);
        return *this;
    }
    // The text counterpart of Number. Some callbacks read numbers from texts, so "Value" and
    // "Index" are given in this form too.
    TAttributes& Text(const char16_t* name, const char16_t* value)
    {
        Bo_ns::TQXMPropertyInfoTypesEx info(name, Bo_ns::ttypString127(), Bo_ns::tstorProperty(),
                                            Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
        EXPECT_NE(AddProperty(info, u"Main"), nullptr);
        EXPECT_GE(SetPropValue(name, value), 0);
        return *this;
    }
};

// A project object that provides item ids through its own provider.
template <class TBase = TQVObject>
class TProviding : public TBase, public Bo_ns::IItemIDProviding
{
public:
    // Forwards its arguments to the base, so the same wrapper works over TQVObject and over
    // TQVFileManager, whose constructors differ.
    template <class... TArgs>
    explicit TProviding(TArgs&&... args)
        : TBase(std::forward<TArgs>(args)...)
    {}
    IItemIDProvider* GetItemIDProvider() override { return &Provider; }

    // Held by value, so its address is stable and unique to the object. That address is what the
    // provider checks compare.
    Bo_ns::TItemIDProvider Provider{1, nullptr, nullptr};
};

// A device that provides item ids through a provider of its own.
class TProvidingDevice : public Testing::TTestDevice
{
public:
    using Testing::TTestDevice::TTestDevice;
    // TTestDevice already has this virtual function, so the class overrides it instead of deriving
    // from TProviding.
    IItemIDProvider* GetItemIDProvider() override { return &Provider; }

    Bo_ns::TItemIDProvider Provider{1, nullptr, nullptr};
};

class TTestView : public TProviding<>, public Testing::TNeutralTFTView
{
public:
    explicit TTestView(Bo_ns::IBlockObject* parent)
        : TProviding<>(parent, 1, false, 0)
    {
        // Besides implementing the view interface the object carries the class id of a TFT view,
        // so it can be recognised among parents by class id.
        SetClassID(&ClassID_TTFTView, TQXMVarParam());
    }
    bool GetViewType() const override { return false; }
};

class TTestControl : public TQVObject, public ITFTControl
{
public:
    // Parent and view are given separately, so a test can tell a provider taken from GetView()
    // from one found among the parents.
    TTestControl(Bo_ns::IBlockObject* parent, ITFTView* view)
        : TQVObject(parent, 2, false, 0)
        , View(view)
    {}
    ITFTView* GetView() override { return View; }
    bool HasKeyList() const override { return false; }
    bool GetKeyListEntry(std::uint32_t, std::uint32_t&) const override { return false; }
    IKey* GetShownKey() override { return nullptr; }
    std::uint32_t GetElemType() const override { return 0; }

    ITFTView* View;
};

class TTestWizardData : public TQVObject, public IWizardData
{
public:
    TTestWizardData(Bo_ns::IBlockObject* parent, ITFTView* view)
        : TQVObject(parent, 2, false, 0)
        , View(view)
    {}
    // The wizard reaches its view through a function other than the control's, so it needs a case
    // of its own in the lookup.
    ITFTView* GetMainTFTView() override { return View; }

    ITFTView* View;
};

class TTestMixer : public TProviding<>, public IVirtualMixer
{
public:
    TTestMixer()
        : TProviding<>(nullptr, 1, false, 0)
    {}
    Bo_ns::IBlockObject* AsBO() override { return this; }
};

class TCallbackMixerChild : public TQVObject, public IVirtualMixerVirtualChild
{
public:
    explicit TCallbackMixerChild(Bo_ns::IBlockObject* parent)
        : TQVObject(parent, 3, false, 0)
    {}
    // Names mixer 0 and, below, answers null for the mixer itself. The provider therefore has to
    // be found through the mixers of the device above.
    std::uint8_t GetMixerID() const override { return 0; }
    bool SetMixerID(std::uint8_t /*mixer*/) override { return false; }
    Qvd_ns::IVirtualMixer* GetVirtualMixer() override { return nullptr; }
};

// Extra data whose file manager provides item ids.
class TFilesExtraData : public TQVObject, public IExtraData
{
public:
    TFilesExtraData()
        : TQVObject(nullptr, 3, false, 0)
    {}
    IQVObject* AsQVO() override { return this; }
    IClipboard* GetClipboard() override { return nullptr; }
    Bo_ns::IQXMResultInfos* GetResultInfos() override { return nullptr; }
    Bo_ns::TBVVector<Bo_ns::THexUint>*
    GetObjectIndex(std::uint32_t, std::uint32_t, std::uint32_t) override
    {
        return nullptr;
    }
    std::uint32_t
    UpdateObjectIndex(std::uint32_t, std::uint32_t, std::uint32_t, std::int32_t) override
    {
        return 0;
    }
    // The file manager is reached through this getter. It is a TProviding wrapper, so a cast to
    // IItemIDProviding succeeds on it.
    IQVFileManager* GetFileManager() override { return &Files; }
    std::uint32_t SyncObjectIndex(std::uint32_t, std::uint32_t) override { return 0; }

    TProviding<TQVFileManager> Files{nullptr, 4u};
};

// An element of a vector that provides item ids: a device or a palette.
class TProvidingElement : public TProviding<>
{
public:
    QXM_BLOCK_CLASS_NAME("Testing::TProvidingElement")

    explicit TProvidingElement(Bo_ns::IBlockObject* parent)
        : TProviding<>(parent, 1, false, 0)
    {}
};

using TProvidingVector = Bo_ns::TBOVector<TProvidingElement>;

class TTestPalettes : public IColorPalettes
{
public:
    // The palettes are reached as a plain vector. GetDefaultPalette answers null, so a provider
    // that is found must have come from the vector.
    Bo_ns::IBOBaseVector* AsBOBaseVector() override { return &Palettes; }
    const Bo_ns::IBOBaseVector* AsBOBaseVector() const override { return &Palettes; }
    IQVObjectVec* AsQVObjectVec() override { return nullptr; }
    void EnsureDefaultPalette() override {}
    IColorCode* AddColor() override { return nullptr; }
    bool DeleteColor(std::uint32_t /*id*/) override { return true; }
    IColorPalette* GetDefaultPalette() override { return nullptr; }
    const IColorPalette* GetDefaultPalette() const override { return nullptr; }
    void SelectPalette(Bo_ns::IItemIDProvider* /*provider*/) override {}
    bool ImportPalettes(IColorPalettes& /*source*/, ITFTImportExportControl& /*control*/) override
    {
        return true;
    }

    // Starts empty; the test inserts palettes step by step to see when a provider appears.
    TProvidingVector Palettes{nullptr, 16u, u"ColorPalette", std::uint8_t{0}};
};

class TTestGlobalData : public TQVObject, public IGlobalData
{
public:
    TTestGlobalData()
        : TQVObject(nullptr, 2, false, 0)
    {}
    IQVObject* AsQVO() override { return this; }
    ITalkbackSystem* GetTalkbackSystem() override { return nullptr; }
    IQVDataHWInfo* GetDataHWInfo() override { return nullptr; }
    void InitDefaults() override {}
    std::uint32_t GetItemIDValue(Platform::UStringView name) override
    {
        // Answers 0 for other names, so a lookup under a wrong name would not deliver Preview.
        return name == u"TFTPreviewPalette" ? Preview : 0;
    }
    IColorPalettes* GetColorPalettes() override { return List; }
    IPotProviderID* GetPotProviderID() override { return nullptr; }
    ILogicProviderID* GetLogicProviderID() override { return nullptr; }

    // The "(Don't Change)" id no palette has.
    std::uint32_t Preview = 255;
    // Null until a test sets it, which gives the stage where global data exists but has no
    // palettes.
    IColorPalettes* List = nullptr;
};

// A key whose "GlobalResID" is the given reference.
class TTestKey : public TQVObject, public IKey
{
public:
    explicit TTestKey(Bo_ns::IQXMClass* globalResource)
        : TQVObject(nullptr, 1, false, 0)
    {
        SetGroupIndex(u"Main", 1);
        // The property works on the object passed in, which the test keeps ownership of. With null
        // the property exists but leads to no resource.
        Bo_ns::TQXMPropertyInfoTypesEx info(u"GlobalResID", Bo_ns::ttypEditObjectDummy(),
                                            Bo_ns::tstor(globalResource), Bo_ns::taccReadWrite(),
                                            Bo_ns::tpresDefault());
        EXPECT_NE(AddProperty(info, u"Main"), nullptr);
    }
    bool IsFunctionClass(Platform::UStringView) const override { return false; }
    std::uint32_t GetNumber() const override { return 1; }
    std::uint32_t GetKeyType() const override { return 0; }
    Platform::UString GetXMLClassName() const override { return {}; }
    UString GetKeyLabelText() const override { return TQVObject::GetLabel(); }
    IKeyCarrier* GetKeyCarrier() override { return nullptr; }
    bool AssignFrom(const Bo_ns::IQXMEditObject& /*source*/) override { return false; }
    bool CanAssignFunction(std::uint16_t /*functionID*/) override { return false; }
};

class TRegisterDatabase : public Testing::TNullHWInfoDB
{
public:
    // Kept apart from the registers that tests give their projects, so the pointer in parameter 0
    // tells which of the two was chosen.
    Bo_ns::IItemRegister* GetItemRegister() override { return &Register; }

    Bo_ns::TItemRegister Register;
};

// The schemas differ in their number, by which the callback decides where to look for a provider.
// Ids run from 1 to 100 and 0x55 is the start id when nothing else gives one.
TObjectIDSchema MakeSchema(std::uint32_t number)
{
    return TObjectIDSchema(u"Test", number, 1, 100, 0x55, u"(default)", 0, Bo_ns::oikNone, nullptr);
}

class QVTypeCallbacksTest : public Testing::TQXMDataTest
{
protected:
    QVTypeCallbacksTest()
    {
        // Makes the callbacks and the shared types known to the class broker. Tests that build a
        // ttyp or create a value depend on it; those that call a callback directly mainly need the
        // database set below.
        RegisterQVTypes();
        Hwinfo_ns::SetGlobalHWInfoDB(&Database);
    }
    ~QVTypeCallbacksTest() override
    {
        // Done before the members are destroyed, so the global pointer does not outlast Database.
        Hwinfo_ns::SetGlobalHWInfoDB(nullptr);
        UnregisterQVTypes();
    }

    // The class identity an item-id property of the schema gets on the owner.
    static TQXMVarParam ItemIDParams(const TObjectIDSchema& schema,
                                     Bo_ns::IQXMClass* owner,
                                     Bo_ns::IQXMPropertyManager* attributes = nullptr,
                                     TQXMVarParam given = {})
    {
        // The definition ends with this function, while parameter 1 of the result still holds its
        // address. The check of parameter 1 is therefore made here, and callers should use
        // parameters 0, 2 and 3 only.
        Bo_ns::TQXMItemIDDef definition(&schema, nullptr, 0);
        TQXMClassInfo info(&Bo_ns::ClassID_TQXMItemIDDef, given, 0);
        EXPECT_TRUE(ItemIDClassFunction(&definition, owner, attributes, &info));
        EXPECT_EQ(info.GetParams()[1].AsPointer(),
                  static_cast<const Bo_ns::IQXMItemIDDef*>(&definition));
        return info.GetParams();
    }
    // Parameter 2 is compared as an untyped pointer, which gets no adjustment for base classes.
    // Expected values must therefore be cast to IItemIDProvider* first.
    static const void* ProviderOf(const TQXMVarParam& params) { return params[2].AsPointer(); }

    TRegisterDatabase Database;
};

// The options an id property gets from its attributes and the parameters given before.
struct TOptionsCase
{
    const char* What;
    // May be null, which stands for a property without attribute values.
    TAttributes* Attributes;
    TQXMVarParam Given;
    unsigned int Options;
};

TEST_F(QVTypeCallbacksTest, AudioIDOptions)
{
    Testing::TTestProject project;
    TQVObject owner(&project, 5, false, 0);
    TAttributes noOptions;
    noOptions.Text(u"Relation", u"Main").Number(u"SubChannel", 2);
    TAttributes withOptions;
    withOptions.Number(u"Options", 5);
    // An "Options" attribute wins over the given parameters: 5 replaces 9. Without it parameter 3
    // is kept if four parameters were given, and otherwise the options are 1.
    const TOptionsCase cases[] = {
        {"four given keep parameter 3", &noOptions,
         TQXMVarParam(TQXMPropertyData(0u), TQXMPropertyData(0u), TQXMPropertyData(0u),
                      TQXMPropertyData(9u)),
         9},
        {"fewer given", &noOptions, TQXMVarParam(TQXMPropertyData(0u)), 1},
        {"none given", &noOptions, TQXMVarParam(), 1},
        {"attribute", &withOptions,
         TQXMVarParam(TQXMPropertyData(0u), TQXMPropertyData(0u), TQXMPropertyData(0u),
                      TQXMPropertyData(9u)),
         5},
    };
    for (const TOptionsCase& c : cases) {
        SCOPED_TRACE(c.What);
        // The callback rewrites the parameters in place, so each case needs a class info of its
        // own.
        TQXMClassInfo info(&ClassID_TAudioID, c.Given, 0);
        EXPECT_TRUE(AudioIDClassFunction(nullptr, &owner, c.Attributes, &info));
        const TQXMVarParam& params = info.GetParams();
        // A fatal check, because the lines below index up to parameter 3.
        ASSERT_EQ(params.Count(), 4);
        // Registered values are kept by kind in the project; the audio id has to ask for 2, while
        // the logic id asks for 1 and the pot id for 3.
        EXPECT_EQ(params[0].AsPointer(), project.GetRegisteredValues(2));
        EXPECT_EQ(params[3].AsUInt(), c.Options);
    }
    TQXMClassInfo info(&ClassID_TAudioID, TQXMVarParam(), 0);
    ASSERT_TRUE(AudioIDClassFunction(nullptr, &owner, &noOptions, &info));
    // The result's order is registered values, relation, sub channel, options. The given parameter
    // list was empty, so these two come from the attributes alone.
    EXPECT_EQ(info.GetParams()[1].ToString(), u"Main");
    EXPECT_EQ(info.GetParams()[2].AsUInt(), 2u);

    // Without attribute values the class identity stays as it was.
    TQXMClassInfo untouched(&ClassID_TAudioID, TQXMVarParam(TQXMPropertyData(7u)), 0);
    // Null attributes stop the audio callback early, yet it still reports success. The single
    // parameter 7 proves that nothing was filled in.
    EXPECT_TRUE(AudioIDClassFunction(nullptr, &owner, nullptr, &untouched));
    ASSERT_EQ(untouched.GetParams().Count(), 1);
    EXPECT_EQ(untouched.GetParams()[0].AsUInt(), 7u);

    // No project object: no registered values, still the attributes.
    TQXMClassInfo alone(&ClassID_TAudioID, TQXMVarParam(), 0);
    EXPECT_TRUE(AudioIDClassFunction(nullptr, nullptr, &withOptions, &alone));
    EXPECT_EQ(alone.GetParams()[0].AsPointer(), nullptr);
    // The attributes hold "Options" but no "SubChannel", so the sub channel becomes 0.
    EXPECT_EQ(alone.GetParams()[2].AsUInt(), 0u);
    EXPECT_EQ(alone.GetParams()[3].AsUInt(), 5u);
}

TEST_F(QVTypeCallbacksTest, LogicIDOptions)
{
    Testing::TTestProject project;
    TQVObject owner(&project, 5, false, 0);
    // The number 3 differs from the values in the table, so a result of 3 can be traced to the
    // definition.
    TQXMLogicIDDef definition(3);
    TAttributes relation;
    relation.Text(u"Relation", u"Source");
    TAttributes withOptions;
    withOptions.Number(u"Options", 6);
    // The options are parameter 2 here. With two given, the 4 at index 1 must not be mistaken for
    // them, and the definition's 3 is used. Three given keep the 8, and the attribute's 6 wins
    // over it. The case with null attributes still gets three parameters, unlike the audio id.
    const TOptionsCase cases[] = {
        {"two given: the definition's number", &relation,
         TQXMVarParam(TQXMPropertyData(0u), TQXMPropertyData(4u)), 3},
        {"none given", nullptr, TQXMVarParam(), 3},
        {"three given keep parameter 2", &relation,
         TQXMVarParam(TQXMPropertyData(0u), TQXMPropertyData(0u), TQXMPropertyData(8u)), 8},
        {"attribute", &withOptions,
         TQXMVarParam(TQXMPropertyData(0u), TQXMPropertyData(0u), TQXMPropertyData(8u)), 6},
    };
    for (const TOptionsCase& c : cases) {
        SCOPED_TRACE(c.What);
        TQXMClassInfo info(&ClassID_TLogicID, c.Given, 0);
        EXPECT_TRUE(LogicIDClassFunction(&definition, &owner, c.Attributes, &info));
        const TQXMVarParam& params = info.GetParams();
        ASSERT_EQ(params.Count(), 3);
        EXPECT_EQ(params[0].AsPointer(), project.GetRegisteredValues(1));
        EXPECT_EQ(params[2].AsUInt(), c.Options);
    }
    TQXMClassInfo info(&ClassID_TLogicID, TQXMVarParam(), 0);
    ASSERT_TRUE(LogicIDClassFunction(&definition, &owner, &relation, &info));
    EXPECT_EQ(info.GetParams()[1].ToString(), u"Source");
}

TEST_F(QVTypeCallbacksTest, PotAndProviderIDs)
{
    Testing::TTestProject project;
    TQVObject owner(&project, 5, false, 0);
    TAttributes relation;
    relation.Text(u"Relation", u"Pot");

    // The pot id receives the address of the definition's data, so the definition has to live as
    // long as the parameters are used.
    const TQXMPotIDDef pot(0x30, nullptr);
    TQXMClassInfo potInfo(&ClassID_TPotID, TQXMVarParam(), 0);
    EXPECT_TRUE(PotIDClassFunction(&pot, &owner, &relation, &potInfo));
    ASSERT_EQ(potInfo.GetParams().Count(), 3);
    EXPECT_EQ(potInfo.GetParams()[0].AsPointer(), project.GetRegisteredValues(3));
    EXPECT_EQ(potInfo.GetParams()[1].ToString(), u"Pot");
    EXPECT_EQ(potInfo.GetParams()[2].AsPointer(), &pot.GetData());

    const TQXMLogicProviderIDDef logicProvider(1, 1, 1, 0);
    TQXMClassInfo logicInfo(&ClassID_TLogicProviderID, TQXMVarParam(), 0);
    // A single parameter, the definition itself. The owner's registered values are not passed on
    // for provider ids.
    EXPECT_TRUE(LogicProviderIDClassFunction(&logicProvider, &owner, nullptr, &logicInfo));
    ASSERT_EQ(logicInfo.GetParams().Count(), 1);
    EXPECT_EQ(logicInfo.GetParams()[0].AsPointer(), &logicProvider);

    const TQXMPotProviderIDDef potProvider(1, 23);
    TQXMClassInfo potProviderInfo(&ClassID_TPotProviderID, TQXMVarParam(), 0);
    // Here the two numbers of the definition are passed one by one, 1 and then 23, and not as a
    // pointer to it.
    EXPECT_TRUE(PotProviderIDClassFunction(&potProvider, &owner, nullptr, &potProviderInfo));
    ASSERT_EQ(potProviderInfo.GetParams().Count(), 2);
    EXPECT_EQ(potProviderInfo.GetParams()[0].AsUInt(), 1u);
    EXPECT_EQ(potProviderInfo.GetParams()[1].AsUInt(), 23u);
}

TEST_F(QVTypeCallbacksTest, StreamNamesTakeTheStringDefinition)
{
    const TQXMStreamNameIDDef definition(64, 0x20, &Bo_ns::CharFilterHostName());
    // The given 9 must vanish: the parameters are replaced by those of the definition and not
    // appended to.
    TQXMClassInfo info(&ClassID_TStreamNameID, TQXMVarParam(TQXMPropertyData(9u)), 0);
    EXPECT_TRUE(StreamNameIDClassFunction(&definition, nullptr, nullptr, &info));
    const TQXMVarParam& params = info.GetParams();
    ASSERT_EQ(params.Count(), 4);
    EXPECT_EQ(params[0].ToString(), u"");
    // An empty text still has to be a text by type, since a missing value could convert to an
    // empty string as well.
    EXPECT_EQ(params[0].GetVarType(), Platform::VT_LPWSTR);
    EXPECT_EQ(params[1].AsUInt(), 64u);
    EXPECT_EQ(params[2].AsUInt(), 0x20u);
    EXPECT_EQ(params[3].AsPointer(), &Bo_ns::CharFilterHostName());

    // The value made with the parameters takes them as string values do.
    TQXMClassInfo* given = &info;
    auto object = Bo_ns::TQXMClassBroker::GetInstance().CreateObject(&ClassID_TStreamNameID,
                                                                     nullptr, &given, true);
    auto* name = dynamic_cast<TStreamNameID*>(object.get());
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetText(), u"");
    EXPECT_EQ(name->GetMaxLength(), 64);
    EXPECT_EQ(&name->GetCharFilter(), &Bo_ns::CharFilterHostName());
}

TEST_F(QVTypeCallbacksTest, DefinedObjectsTakeTheDefinitionValueAndIndex)
{
    const Bo_ns::TBaseQXMDataTypeDef definition(&ClassID_TColorRef, 29);
    TAttributes attributes;
    // Both attributes are texts and are handed on as texts; "12" is turned into a number by the
    // object that reads it, as the XML object test shows.
    attributes.Text(u"Value", u"Red=1").Text(u"Index", u"12");
    TQXMClassInfo info(&ClassID_TColorRef, TQXMVarParam(), 0);
    EXPECT_TRUE(DefinedObjectClassFunction(&definition, nullptr, &attributes, &info));
    ASSERT_EQ(info.GetParams().Count(), 3);
    EXPECT_EQ(info.GetParams()[0].AsPointer(), &definition);
    EXPECT_EQ(info.GetParams()[1].ToString(), u"Red=1");
    EXPECT_EQ(info.GetParams()[2].ToString(), u"12");

    TQXMClassInfo bare(&ClassID_TQVXMLObject, TQXMVarParam(), 0);
    // Without attributes there are still three parameters, with empty texts in the places of value
    // and index. The definition is passed although it names another class than this class info.
    EXPECT_TRUE(DefinedObjectClassFunction(&definition, nullptr, nullptr, &bare));
    EXPECT_EQ(bare.GetParams()[1].ToString(), u"");
    EXPECT_EQ(bare.GetParams()[2].ToString(), u"");
}

TEST_F(QVTypeCallbacksTest, ItemIDsOfTheOwningDevice)
{
    // Two schema numbers that both resolve to the device above the owner.
    const TObjectIDSchema mixer = MakeSchema(77);
    const TObjectIDSchema fader = MakeSchema(7);
    Testing::TTestProject project;
    Bo_ns::TItemRegister projectRegister;
    // The project answers with this register when it is asked for one; it is not the register of
    // the database.
    project.Register = &projectRegister;
    TProvidingDevice device(1, IBaseDevice::KindFamily, &project);
    TQVObject inDevice(&device, 5, false, 0);
    TQVObject outside(&project, 5, false, 0);

    // The owner is not a device itself, so the callback has to walk up from it. The register comes
    // from the project further up, and 0x55 is the schema's start id.
    const TQXMVarParam ofDevice = ItemIDParams(mixer, &inDevice);
    EXPECT_EQ(ofDevice[0].AsPointer(), static_cast<Bo_ns::IItemRegister*>(&projectRegister));
    EXPECT_EQ(ProviderOf(ofDevice), static_cast<IItemIDProvider*>(&device.Provider));
    EXPECT_EQ(ofDevice[3].AsUInt(), 0x55u);
    EXPECT_EQ(ProviderOf(ItemIDParams(fader, &inDevice)),
              static_cast<IItemIDProvider*>(&device.Provider));

    // Outside any device there is no providing object; the property is still an object
    // reference.
    EXPECT_EQ(ProviderOf(ItemIDParams(mixer, &outside)), nullptr);
    Bo_ns::TQXMItemIDDef definition(&mixer, nullptr, 0);
    // Building the type runs the registered callback, without a direct call from the test. A
    // missing provider must not turn the property into a plain value: the type code stays
    // VT_USERDEFINED and the register is filled in.
    const Bo_ns::ttyp type(&definition, &outside, nullptr);
    EXPECT_EQ(type.GetTypeCode(), Platform::VT_USERDEFINED);
    ASSERT_NE(type.GetClassInfo(), nullptr);
    EXPECT_EQ(type.GetClassInfo()->GetParams()[2].AsPointer(), nullptr);
    EXPECT_EQ(type.GetClassInfo()->GetParams()[0].AsPointer(),
              static_cast<Bo_ns::IItemRegister*>(&projectRegister));

    // Without project there is no register either.
    TQVObject alone(nullptr, 5, false, 0);
    // The provider is null as well in this case, so the parameters may carry null in both places.
    EXPECT_EQ(ItemIDParams(mixer, &alone)[0].AsPointer(), nullptr);
}

TEST_F(QVTypeCallbacksTest, FitterIDsLiveInTheDatabasesRegister)
{
    // For this schema number the database's register is used in place of the project's, whether or
    // not there is a project. The project gets a register of its own here so that a mix-up would
    // show.
    const TObjectIDSchema fitter = MakeSchema(4097);
    Testing::TTestProject project;
    Bo_ns::TItemRegister projectRegister;
    project.Register = &projectRegister;
    TQVObject owner(&project, 5, false, 0);
    EXPECT_EQ(ItemIDParams(fitter, &owner)[0].AsPointer(),
              static_cast<Bo_ns::IItemRegister*>(&Database.Register));
    TQVObject alone(nullptr, 5, false, 0);
    EXPECT_EQ(ItemIDParams(fitter, &alone)[0].AsPointer(),
              static_cast<Bo_ns::IItemRegister*>(&Database.Register));
}

TEST_F(QVTypeCallbacksTest, FileItemsOfTheProjectsFileManager)
{
    const TObjectIDSchema fileItem = MakeSchema(109);
    Testing::TTestProject project;
    TFilesExtraData extra;
    TQVObject owner(&project, 5, false, 0);
    // The project has no extra data yet, and the lookup must end in null instead of following the
    // missing link.
    EXPECT_EQ(ProviderOf(ItemIDParams(fileItem, &owner)), nullptr);
    project.ExtraData = &extra;
    // The path goes from the owner to the project, its extra data, the file manager and the
    // provider of that manager.
    EXPECT_EQ(ProviderOf(ItemIDParams(fileItem, &owner)),
              static_cast<IItemIDProvider*>(&extra.Files.Provider));
    TQVObject alone(nullptr, 5, false, 0);
    EXPECT_EQ(ProviderOf(ItemIDParams(fileItem, &alone)), nullptr);
}

TEST_F(QVTypeCallbacksTest, XMLObjectsReadWhatTheCallbackSets)
{
    const TQXMXMLObjectDef definition(u"TestClass", u"{5E0C6C2F-7B4A-4C86-9E0B-7D2B4C1A6E01}");
    TAttributes attributes;
    attributes.Text(u"Index", u"12");
    TQXMClassInfo info(&ClassID_TQVXMLObject, TQXMVarParam(), 0);
    // Runs the callback and then the constructor on the same class info, so a change of the
    // parameter order on one side alone makes the test fail.
    ASSERT_TRUE(DefinedObjectClassFunction(&definition, nullptr, &attributes, &info));
    TQXMClassInfo* given = &info;
    auto object = Bo_ns::TQXMClassBroker::GetInstance().CreateObject(&ClassID_TQVXMLObject, nullptr,
                                                                     &given, true);
    auto* xmlObject = dynamic_cast<TQVXMLObject*>(object.get());
    ASSERT_NE(xmlObject, nullptr);
    // The class name is stored in upper case: "TestClass" becomes "TESTCLASS". The index text "12"
    // becomes the id 12.
    EXPECT_EQ(xmlObject->GetXMLClassName(), u"TESTCLASS");
    EXPECT_EQ(xmlObject->GetID(), 12u);
}

TEST_F(QVTypeCallbacksTest, ItemIDsOfTheFirstDevice)
{
    const TObjectIDSchema view = MakeSchema(27);
    Testing::TTestProject project;
    TQVObject owner(&project, 5, false, 0);
    // Stands in for the project's device list. Its elements are not devices, merely objects with a
    // provider, which is enough for this lookup.
    TProvidingVector devices(nullptr, 30u, u"Device", std::uint8_t{0});
    EXPECT_EQ(ProviderOf(ItemIDParams(view, &owner)), nullptr);
    // A list that exists but is empty must give null too, so the first element may not be taken
    // unchecked.
    project.AllDevices = &devices;
    EXPECT_EQ(ProviderOf(ItemIDParams(view, &owner)), nullptr);
    auto* first = dynamic_cast<TProvidingElement*>(devices.Insert(Bo_ns::END));
    ASSERT_NE(first, nullptr);
    // The second element is there to show that the first one is chosen, and not the last or the
    // only one.
    ASSERT_NE(devices.Insert(Bo_ns::END), nullptr);
    EXPECT_EQ(ProviderOf(ItemIDParams(view, &owner)),
              static_cast<IItemIDProvider*>(&first->Provider));
}

TEST_F(QVTypeCallbacksTest, ColorCodesOfThePreviewPaletteElseTheFirst)
{
    const TObjectIDSchema colorCode = MakeSchema(34);
    Testing::TTestProject project;
    TTestGlobalData global;
    TTestPalettes palettes;
    TQVObject owner(&project, 5, false, 0);
    // The lookup is tried after each link is added: no global data, global data without palettes,
    // and an empty palette list. Each of these has to give null.
    EXPECT_EQ(ProviderOf(ItemIDParams(colorCode, &owner)), nullptr);
    project.GlobalData = &global;
    EXPECT_EQ(ProviderOf(ItemIDParams(colorCode, &owner)), nullptr);
    global.List = &palettes;
    EXPECT_EQ(ProviderOf(ItemIDParams(colorCode, &owner)), nullptr);
    // Both elements go in before the next lookup, so it has a real choice to make.
    auto* first = dynamic_cast<TProvidingElement*>(palettes.Palettes.Insert(Bo_ns::END));
    auto* second = dynamic_cast<TProvidingElement*>(palettes.Palettes.Insert(Bo_ns::END));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Without "TFTPreviewPalette" the first palette provides.
    EXPECT_EQ(ProviderOf(ItemIDParams(colorCode, &owner)),
              static_cast<IItemIDProvider*>(&first->Provider));
    // The id is read from the element, since the constructor passes 1 for each palette and cannot
    // tell them apart. Until now Preview was 255, which matches neither, and the first palette was
    // the fallback.
    global.Preview = second->GetID();
    EXPECT_EQ(ProviderOf(ItemIDParams(colorCode, &owner)),
              static_cast<IItemIDProvider*>(&second->Provider));
}

TEST_F(QVTypeCallbacksTest, SubscribersOfTheKeysGlobalResource)
{
    const TObjectIDSchema subscriber = MakeSchema(75);
    const TObjectIDSchema resources = MakeSchema(60);
    // Declared first so that it outlives the provider and the reference that use it.
    Bo_ns::TItemRegister itemRegister;
    Testing::TTestProvider resource(itemRegister, resources, 7);
    const Bo_ns::TQXMItemIDDef resourceDef(&resources, nullptr, 0);
    Bo_ns::TItemID reference(nullptr, &itemRegister, nullptr, &resourceDef);
    // The reference holds the value 7, under which the resource was entered in the same register.
    // The callback follows it from the key's "GlobalResID" through the register to the provider.
    ASSERT_TRUE(reference.SetValue(7));
    TTestKey key(&reference);
    TTestKey keyWithoutResource(nullptr);
    // Has a property of the right name and number but is not a key, so the name alone must not be
    // enough.
    TAttributes notAKey;
    notAKey.Number(u"GlobalResID", 7);

    EXPECT_EQ(ProviderOf(ItemIDParams(subscriber, &key)), static_cast<IItemIDProvider*>(&resource));
    // The property exists but refers to nothing, so there is no resource whose subscribers could
    // be offered.
    EXPECT_EQ(ProviderOf(ItemIDParams(subscriber, &keyWithoutResource)), nullptr);
    EXPECT_EQ(ProviderOf(ItemIDParams(subscriber, &notAKey)), nullptr);
}

TEST_F(QVTypeCallbacksTest, ItemIDsOfTheTFTView)
{
    const TObjectIDSchema elements = MakeSchema(45);
    // Two views, so that each result shows which path was taken: the parent chain leads to
    // ancestor, the GetView functions lead to ownView.
    TTestView ancestor(nullptr);
    TTestView ownView(nullptr);
    TTestControl control(&ancestor, &ownView);
    TTestControl controlWithoutView(&ancestor, nullptr);
    TTestWizardData wizard(&ancestor, &ownView);
    TQVObject element(&ancestor, 7, false, 0);
    TQVObject orphan(nullptr, 7, false, 0);

    EXPECT_EQ(ProviderOf(ItemIDParams(elements, &control)),
              static_cast<IItemIDProvider*>(&ownView.Provider));
    // A control that has no view gives null, even though a view stands above it. The search upward
    // is not a fallback for controls.
    EXPECT_EQ(ProviderOf(ItemIDParams(elements, &controlWithoutView)), nullptr);
    EXPECT_EQ(ProviderOf(ItemIDParams(elements, &wizard)),
              static_cast<IItemIDProvider*>(&ownView.Provider));
    // An object that is neither control nor wizard data takes the nearest view above it, here its
    // parent.
    EXPECT_EQ(ProviderOf(ItemIDParams(elements, &element)),
              static_cast<IItemIDProvider*>(&ancestor.Provider));
    EXPECT_EQ(ProviderOf(ItemIDParams(elements, &orphan)), nullptr);
}

TEST_F(QVTypeCallbacksTest, ItemIDsOfTheMixer)
{
    const TObjectIDSchema combined = MakeSchema(32);
    TTestMixer mixer;
    Testing::TTestDevice device(1, IBaseDevice::KindFamily);
    // The child names mixer 0, and this is the first mixer the device gets.
    device.AddMixer(mixer);
    TCallbackMixerChild child(&device);
    TQVObject noChild(&device, 4, false, 0);
    EXPECT_EQ(ProviderOf(ItemIDParams(combined, &child)),
              static_cast<IItemIDProvider*>(&mixer.Provider));
    // Has the same device above it, but does not implement the interface that names a mixer.
    EXPECT_EQ(ProviderOf(ItemIDParams(combined, &noChild)), nullptr);
    // The child still names mixer 0, which no longer exists, so the index has to be checked before
    // use.
    device.ClearMixers();
    EXPECT_EQ(ProviderOf(ItemIDParams(combined, &child)), nullptr);
}

TEST_F(QVTypeCallbacksTest, ItemIDStartingIDs)
{
    const TObjectIDSchema schema = MakeSchema(77);
    TQVObject owner(nullptr, 5, false, 0);
    TAttributes number;
    number.Number(u"Value", 12);
    TAttributes text;
    text.Text(u"Value", u"42");
    TAttributes outOfRange;
    outOfRange.Text(u"Value", u"4242");
    TAttributes noNumber;
    noNumber.Text(u"Value", u"many");
    struct TCase
    {
        const char* What;
        TAttributes* Attributes;
        TQXMVarParam Given;
        unsigned int Start;
    };
    // The "Value" attribute comes before given parameter 0, which comes before the schema's 0x55.
    // Parameter 0 is cut to 16 bits and not held to the schema's range, so 0x12345 gives 0x2345. A
    // text attribute is read as a number and dropped if it is none or lies outside 1 to 100, as
    // 4242 does.
    const TCase cases[] = {
        {"schema default", nullptr, TQXMVarParam(), 0x55},
        {"given parameter 0, 16 bits", nullptr, TQXMVarParam(TQXMPropertyData(0x12345u)), 0x2345},
        {"number attribute", &number, TQXMVarParam(TQXMPropertyData(3u)), 12},
        {"text attribute", &text, TQXMVarParam(), 42},
        {"text attribute outside the range", &outOfRange, TQXMVarParam(), 0x55},
        {"text attribute without number", &noNumber, TQXMVarParam(), 0x55},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const TQXMVarParam params = ItemIDParams(schema, &owner, c.Attributes, c.Given);
        ASSERT_EQ(params.Count(), 4);
        // The start id has to be a plain number; an object in this place would be read differently
        // by the id's constructor.
        EXPECT_NE(params[3].GetVarType(), Platform::VT_USERDEFINED);
        EXPECT_EQ(params[3].AsUInt(), c.Start);
    }
}

TEST_F(QVTypeCallbacksTest, RegisteredForTheElevenClasses)
{
    const auto table = QVClassTable();
    std::size_t withCallback = 0;
    // Counts the rows that have a callback, whatever their class, for the comparison at the end.
    for (const TQVClassRow& row : table) {
        if (row.ClassFunction)
            ++withCallback;
    }
    // A callback given to a further class has to be entered here too, or the count at the end no
    // longer matches. Three classes share DefinedObjectClassFunction and two share
    // ItemIDClassFunction.
    const std::pair<const Bo_ns::TQXMClassID*, Bo_ns::TQXMClassFunction> expected[] = {
        {&ClassID_TAudioID, &AudioIDClassFunction},
        {&ClassID_TLogicID, &LogicIDClassFunction},
        {&ClassID_TPotID, &PotIDClassFunction},
        {&ClassID_TLogicProviderID, &LogicProviderIDClassFunction},
        {&ClassID_TPotProviderID, &PotProviderIDClassFunction},
        {&Bo_ns::ClassID_TQXMItemIDDef, &ItemIDClassFunction},
        {&Bo_ns::ClassID_TQXMItemIDBitsDef, &ItemIDClassFunction},
        {&ClassID_TColorRef, &DefinedObjectClassFunction},
        {&ClassID_TQVXMLObject, &DefinedObjectClassFunction},
        {&ClassID_TStreamNameID, &StreamNameIDClassFunction},
        {&ClassID_TQVFlexKeyPosButtonRefs, &DefinedObjectClassFunction},
    };
    for (const auto& [classID, function] : expected) {
        bool found = false;
        for (const TQVClassRow& row : table) {
            // Class ids are compared by address, so the table has to refer to the same constants
            // as this list.
            if (row.ClassID == classID) {
                found = true;
                EXPECT_EQ(row.ClassFunction, function) << row.Name;
            }
        }
        EXPECT_TRUE(found);
    }
    // The loop proves that the expected rows are there; the equal count proves that no other row
    // has a callback.
    EXPECT_EQ(withCallback, std::size(expected));
}

TEST_F(QVTypeCallbacksTest, SharedStringTypes)
{
    struct TCase
    {
        const char* What;
        const Bo_ns::ttyp* Type;
        const char16_t* Text;
        unsigned int Options;
        const Bo_ns::ICharFilter* Filter;
    };
    // All three types limit the text to 16 characters. They differ in options, filter and, for the
    // device name, in the starting text "Device".
    const TCase cases[] = {
        {"object label", GetObjectLabelType(), u"", 0x24, &Bo_ns::CharFilterFWCompliant()},
        {"short text", GetShortTextType(), u"", 0, &Bo_ns::CharFilterFWCompliant()},
        {"device name", GetDeviceNameType(), u"Device", 0x2c, &Bo_ns::CharFilterHostName()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_NE(c.Type, nullptr);
        EXPECT_EQ(c.Type->GetTypeCode(), Platform::VT_USERDEFINED);
        TQXMClassInfo* info = c.Type->GetClassInfo();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->GetClassID(), &Bo_ns::ClassID_TBVarString2);
        const TQXMVarParam& params = info->GetParams();
        ASSERT_EQ(params.Count(), 4);
        EXPECT_EQ(params[0].ToString(), c.Text);
        EXPECT_EQ(params[1].AsUInt(), 16u);
        EXPECT_EQ(params[2].AsUInt(), c.Options);
        EXPECT_EQ(params[3].AsPointer(), c.Filter);

        // A value made with the type reads its parameters as the value class does.
        TQXMClassInfo copy(*info);
        TQXMClassInfo* given = &copy;
        auto object = Bo_ns::TQXMClassBroker::GetInstance().CreateObject(
            &Bo_ns::ClassID_TBVarString2, nullptr, &given, true);
        auto* value = dynamic_cast<Bo_ns::TBVarString2*>(object.get());
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->GetText(), c.Text);
        EXPECT_EQ(value->GetMaxLength(), 16);
        EXPECT_EQ(static_cast<unsigned int>(value->GetOptions()), c.Options);
        // Compared by address: the value has to use the shared filter object itself.
        EXPECT_EQ(&value->GetCharFilter(), c.Filter);
    }
    const Bo_ns::ttyp* password = GetPasswordType();
    ASSERT_NE(password, nullptr);
    ASSERT_NE(password->GetClassInfo(), nullptr);
    EXPECT_EQ(password->GetClassInfo()->GetClassID(), &Bo_ns::ClassID_TPassword);
    // The password type works without parameters, so it is checked apart from the string types.
    EXPECT_EQ(password->GetClassInfo()->GetParams().Count(), 0);

    // Ends the registration early to see the getters turn null; the type pointers read above must
    // not be used from here on. The fixture's destructor calls the function again, so a second
    // call has to be harmless.
    UnregisterQVTypes();
    EXPECT_EQ(GetObjectLabelType(), nullptr);
    EXPECT_EQ(GetShortTextType(), nullptr);
    EXPECT_EQ(GetDeviceNameType(), nullptr);
    EXPECT_EQ(GetPasswordType(), nullptr);
}

// The project root itself hands out its registered values and its item register.
class QVTypeCallbacksProjectTest : public Testing::ProjectFixture
{};

TEST_F(QVTypeCallbacksProjectTest, TheProjectRootProvides)
{
    std::unique_ptr<TQVProject> project = NewProject();
    // Declared after the project, so the owner is destroyed before the parent it points to.
    TQVObject owner(project.get(), 5, false, 0);
    TAttributes attributes;
    // The audio callback leaves the parameters alone when it gets no attributes, so one is needed
    // for parameter 0 to be filled.
    attributes.Number(u"Options", 3);

    TQXMClassInfo audio(&ClassID_TAudioID, TQXMVarParam(), 0);
    ASSERT_TRUE(AudioIDClassFunction(nullptr, &owner, &attributes, &audio));
    EXPECT_EQ(audio.GetParams()[0].AsPointer(), project->GetRegisteredValues(2));
    // Needed besides the comparison above, which would also hold if both sides were null.
    EXPECT_NE(audio.GetParams()[0].AsPointer(), nullptr);
    TQXMClassInfo logic(&ClassID_TLogicID, TQXMVarParam(), 0);
    // Definition and attributes are both null here, and the registered values must still be passed
    // on. The pot id below is called in the same way.
    ASSERT_TRUE(LogicIDClassFunction(nullptr, &owner, nullptr, &logic));
    EXPECT_EQ(logic.GetParams()[0].AsPointer(), project->GetRegisteredValues(1));
    TQXMClassInfo pot(&ClassID_TPotID, TQXMVarParam(), 0);
    ASSERT_TRUE(PotIDClassFunction(nullptr, &owner, nullptr, &pot));
    EXPECT_EQ(pot.GetParams()[0].AsPointer(), project->GetRegisteredValues(3));

    // The colour code schema again, this time with the palettes that a new project brings along.
    const TObjectIDSchema schema = MakeSchema(34);
    Bo_ns::TQXMItemIDDef definition(&schema, nullptr, 0);
    TQXMClassInfo item(&Bo_ns::ClassID_TQXMItemIDDef, TQXMVarParam(), 0);
    ASSERT_TRUE(ItemIDClassFunction(&definition, &owner, nullptr, &item));
    EXPECT_EQ(item.GetParams()[0].AsPointer(), static_cast<Bo_ns::IItemRegister*>(project->AsIR()));
    // A new project's colour codes resolve in its default palette.
    auto* palette = dynamic_cast<Bo_ns::IItemIDProviding*>(
        project->GetGlobalData()->GetColorPalettes()->AsBOBaseVector()->GetByID(0));
    ASSERT_NE(palette, nullptr);
    // Parameter 2 is an untyped pointer, so the provider is compared by address. The palette with
    // id 0 is the one a new project has to resolve to.
    EXPECT_EQ(item.GetParams()[2].AsPointer(),
              static_cast<const void*>(palette->GetItemIDProvider()));
}

}  // namespace

// The wizard frames' controller: its element, the status controls of the main TFT views, the
// wizard data's operations behind actions 103 to 110, and the unit query.

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <Platform/Loop/MessageWindow.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Ids/UID.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Mixers/SumBus.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVRedirector.h>
#include <QXMQVData/TestSupport/TestDefines.h>
#include <QXMQVData/TestSupport/TestTFTControl.h>
#include <QXMQVData/Tft/TFTScheme.h>
#include <QXMQVData/Tft/TFTView.h>
#include <QXMQVData/Wizard/WizardData.h>
#include <QXMQVLogic/Wizard/EditControllerWizard.h>
#include <QXMQVLogic/tests/Snapshots/SnapshotsFixture.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Testing {

using namespace Qxm_ctrls;
using Platform::UString;
using Qvd_ns::ITFTControl;
using Qvd_ns::ITFTView;
using Qvlogic_ns::TEditControllerWizard;

namespace {

/// A TFT element with what the status actions write: a colour and a logic word.
class TStatusControl : public TTestTFTControl
{
public:
    // Adds the two properties to every instance, so that the controller has something to write and
    // NumberOf something to read. The colour is a compound type: its index is reached with the
    // dotted name BACKCOLOR.__color_idx.
    explicit TStatusControl(Bo_ns::IBlockObject* parent)
        : TTestTFTControl(parent)
    {
        Bo_ns::TQXMPropertyInfoTypesEx color(u"BACKCOLOR", Bo_ns::ttyp(u"QV5_COLOR", this, nullptr),
                                             Bo_ns::tstorProperty(), Bo_ns::taccReadWrite(),
                                             Bo_ns::tpresDefault());
        (void)AddProperty(color, FixedGroupName);
        // A plain 32-bit word that reads 0 until an action writes it; the colour and logic test
        // relies on this to show that the neighbouring control was left alone.
        Bo_ns::TQXMPropertyInfoTypesEx logic(u"logic1", Bo_ns::ttypUInt32(), Bo_ns::tstorProperty(),
                                             Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
        (void)AddProperty(logic, FixedGroupName);
    }

    // Has the signature TTestTFTControlClass expects of a factory; the fixture's Controls member
    // passes it on, so the controls the views create are of this class. The class info is not
    // needed.
    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** /*info*/)
    {
        return std::make_unique<TStatusControl>(parent);
    }
    // The controller reaches the control's label and properties through its project object.
    Qvd_ns::IQVObject* AsQVO() override { return this; }
    const Qvd_ns::IQVObject* AsQVO() const override { return this; }
};

}  // namespace

// Joins the three things a wizard action depends on: the device's wizard data, the data set whose
// relations name the main views and their status controls, and the views themselves. A test first
// builds views and relations, then makes the controller and runs actions through Run, and finally
// reads the controls back with LabelOf and NumberOf.
class WizardControllerTest : public SnapshotsFixture
{
protected:
    WizardControllerTest()
    {
        // The device keeps the wizard data it makes, and the controller later finds this same
        // object through the device. Data is therefore a plain pointer that the fixture never
        // deletes.
        Data = dynamic_cast<Qvd_ns::TBaseDevice*>(Device)->MakeWizardData();
        Data->SetConfigHelper(nullptr);
        DataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetActiveDataSet());
    }

    ITFTView& AddView()
    {
        ITFTView* view = Device->GetTFTScheme()->AddView();
        // A reference cannot stand for a failure, and a gtest ASSERT cannot be used in a function
        // that returns a value. The exception ends the test at once instead.
        if (!view)
            throw std::runtime_error("no view");
        return *view;
    }
    /// Controls side by side, so that none overlaps another.
    ITFTControl& AddControl(ITFTView& view, std::uint32_t kind)
    {
        // The count is taken before the control is added, so the first spans 0 to 10, the second
        // 20 to 30 and the third 40 to 50, with a gap of 10 between neighbours.
        const std::int32_t left = static_cast<std::int32_t>(view.GetControls().Size()) * 20;
        ITFTControl* control = view.AddControl(kind, Qvd_ns::TTFTRect{left, 0, left + 10, 10}, -1);
        if (!control)
            throw std::runtime_error("no control");
        return *control;
    }
    static std::string IdOf(ITFTView& view)
    {
        return std::to_string(view.AsQVO()->AsBO()->GetID());
    }
    static std::string IdOf(ITFTControl& control)
    {
        // The reference form of the cast throws for a control that is not a block object, so no
        // null needs checking.
        return std::to_string(dynamic_cast<Bo_ns::IBlockObject&>(control).GetID());
    }
    /// Two main views, each with two status controls (kind 1) in its status list.
    void TwoMainViews()
    {
        // The view's ID is part of the relation's name and the control IDs are its value. A view
        // with ID 12 and controls 30 and 31 would give Wizard_MainView12_Status with "30, 31". The
        // order in that text is the order ElemIndex counts in.
        for (int v = 0; v < 2; ++v) {
            ITFTView& view = AddView();
            ITFTControl& first = AddControl(view, 1);
            ITFTControl& second = AddControl(view, 1);
            Views.push_back(&view);
            Status.push_back({&first, &second});
            AddRelation(*DataSet, "Wizard_MainView" + IdOf(view) + "_Status",
                        IdOf(first) + ", " + IdOf(second));
        }
        // Written after the loop because it needs the IDs of both views. It names Views[0] and
        // Views[1], so the function is meant to be called once in a test, before any other view is
        // put into Views.
        AddRelation(*DataSet, "WIZARD_MAINVIEWS", IdOf(*Views[0]) + ", " + IdOf(*Views[1]));
    }
    std::unique_ptr<TFillCounting<TEditControllerWizard>> MakeWizard(bool withDevice = true)
    {
        // Without a device the controller gets a null context, which the tests use to check that
        // it then has no element and performs nothing.
        return Make<TEditControllerWizard>(withDevice ? Device->AsQVO()->AsBO() : nullptr);
    }
    static UString LabelOf(ITFTControl* control)
    {
        return control->AsQVO()->AsEditObject()->GetLabel();
    }
    static std::uint32_t NumberOf(ITFTControl* control, const char16_t* name)
    {
        // The name may be a dotted path into a compound property. The value is asked for as 32
        // bits even where the action took a narrower one, such as the 8-bit colour index.
        return control->AsQVO()->AsPropertyManager()->GetPropValue<std::uint32_t>(name, false);
    }
    /// Runs the action with the parameters the setter gives.
    template <class TFill>
    static bool Run(TEditControllerWizard& wizard, TQXMEditControllerAction action, TFill fill)
    {
        // The parameters live on the stack just for this call, and the result is what
        // PerformAction answers. The setters are generic lambdas, so the type of params depends on
        // a template argument and SetParam needs the word template before it.
        TQXMEditCtrlDragObject params({}, nullptr);
        fill(params);
        return wizard.PerformAction(action, &params);
    }
    std::string BusUID(Bo_ns::IBlockObject& bus)
    {
        Bo_ns::TUID uid;
        bus.GetUID(uid);
        return Platform::UStringToUtf8(uid.ToText());
    }

    TTestTFTControlClass Controls{&TStatusControl::Create};
    Qvd_ns::TWizardData* Data = nullptr;
    Hwinfo_ns::THWInfoRoot* DataSet = nullptr;
    std::vector<ITFTView*> Views;
    // Runs parallel to Views: Status[v][i] is the control at ElemIndex i of main view v.
    // TwoMainViews fills both; a test that builds its own view leaves them empty.
    std::vector<std::vector<ITFTControl*>> Status;
};

TEST_F(WizardControllerTest, TheOneElementIsTheDevicesWizardData)
{
    auto wizard = MakeWizard();
    EXPECT_EQ(wizard->GetDevice(), Device);
    EXPECT_EQ(wizard->GetElementTypeName(), u"Wizard");
    EXPECT_EQ(wizard->GetControllerTypeID(), 0x01120078u);
    ASSERT_EQ(Rows(*wizard), 1);
    // The comparison is by address: the element has to be the device's own wizard data, not an
    // equal copy. The cast brings both sides to the same interface type.
    EXPECT_EQ(wizard->GetElementObject(nullptr, 0),
              static_cast<Bo_ns::IQXMEditObject*>(Data->AsEditObject()));
    auto without = MakeWizard(false);
    EXPECT_EQ(without->GetDevice(), nullptr);
    EXPECT_EQ(Rows(*without), 0);
}

TEST_F(WizardControllerTest, OneLabelActionRelabelsTheStatusControlOfEveryMainView)
{
    TwoMainViews();
    auto wizard = MakeWizard();
    // ElemIndex counts from 0, so 1 means the second control of each status list. One call has to
    // reach both views, and the first control of each must keep its label.
    EXPECT_TRUE(Run(*wizard, TEditControllerWizard::SetStatusLabelAction, [](auto& params) {
        (void)params.template SetParam<std::uint32_t>(u"ElemIndex", 1);
        (void)params.template SetParam<UString>(u"Value", u"ON AIR");
    }));
    for (int v = 0; v < 2; ++v) {
        EXPECT_EQ(LabelOf(Status[v][1]), u"ON AIR") << v;
        EXPECT_NE(LabelOf(Status[v][0]), u"ON AIR") << v;
    }
}

TEST_F(WizardControllerTest, AnIndexAtTheEndOfTheStatusListChangesNothing)
{
    TwoMainViews();
    auto wizard = MakeWizard();
    // Each list holds indices 0 and 1, so 2 is the first one past the end. The action must report
    // failure as well as leave all four labels alone.
    EXPECT_FALSE(Run(*wizard, TEditControllerWizard::SetStatusLabelAction, [](auto& params) {
        (void)params.template SetParam<std::uint32_t>(u"ElemIndex", 2);
        (void)params.template SetParam<UString>(u"Value", u"ON AIR");
    }));
    for (const auto& controls : Status)
        for (ITFTControl* control : controls)
            EXPECT_NE(LabelOf(control), u"ON AIR");
}

TEST_F(WizardControllerTest, TheColourAndLogicActionsWriteTheControlsProperties)
{
    TwoMainViews();
    auto wizard = MakeWizard();
    // The value's type differs between the two actions: 8 bits for the colour index, 32 bits for
    // the logic word.
    EXPECT_TRUE(Run(*wizard, TEditControllerWizard::SetStatusColorAction, [](auto& params) {
        (void)params.template SetParam<std::uint32_t>(u"ElemIndex", 0);
        (void)params.template SetParam<std::uint8_t>(u"Value", 5);
    }));
    // The number has a bit set in its top byte, so a value cut down on the way would show: 16 bits
    // of it would leave just 7.
    EXPECT_TRUE(Run(*wizard, TEditControllerWizard::SetStatusLogicAction, [](auto& params) {
        (void)params.template SetParam<std::uint32_t>(u"ElemIndex", 0);
        (void)params.template SetParam<std::uint32_t>(u"Value", 0x01000007);
    }));
    for (int v = 0; v < 2; ++v) {
        EXPECT_EQ(NumberOf(Status[v][0], u"BACKCOLOR.__color_idx"), 5u) << v;
        EXPECT_EQ(NumberOf(Status[v][0], u"logic1"), 0x01000007u) << v;
        EXPECT_EQ(NumberOf(Status[v][1], u"logic1"), 0u) << v;
    }
}

TEST_F(WizardControllerTest, AControlOfAnotherKindIsSkipped)
{
    ITFTView& view = AddView();
    ITFTControl& meter = AddControl(view, 4);
    // The meter is the sole entry of the only main view, so skipping it leaves nothing to change
    // and the action answers false. With a kind 1 control beside it, the result would not tell
    // whether the meter was skipped.
    AddRelation(*DataSet, "Wizard_MainView" + IdOf(view) + "_Status", IdOf(meter));
    AddRelation(*DataSet, "WIZARD_MAINVIEWS", IdOf(view));
    auto wizard = MakeWizard();
    EXPECT_FALSE(Run(*wizard, TEditControllerWizard::SetStatusLabelAction, [](auto& params) {
        (void)params.template SetParam<std::uint32_t>(u"ElemIndex", 0);
        (void)params.template SetParam<UString>(u"Value", u"ON AIR");
    }));
    EXPECT_NE(LabelOf(&meter), u"ON AIR");
}

TEST_F(WizardControllerTest, TheBusIsFoundByItsUIDAndMustBeABus)
{
    auto* bus = dynamic_cast<Bo_ns::IBlockObject*>(Mixer->GetSumBuses()->GetElement(0));
    ASSERT_NE(bus, nullptr);
    auto wizard = MakeWizard();
    // One UID for each outcome: a sum bus, an object that does not exist, and the device, which
    // exists but is no bus. The last case shows that finding an object is not enough.
    const std::string uids[] = {BusUID(*bus), "{1,2,3,999}", BusUID(*Device->AsQVO()->AsBO())};
    const bool expected[] = {true, false, false};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(uids[i]);
        const UString uid = Platform::Utf8ToUString(uids[i]);
        EXPECT_EQ(Run(*wizard, TEditControllerWizard::SetBusModeAction,
                      [&](auto& params) {
                          (void)params.template SetParam<UString>(u"StrBusUID", uid);
                          (void)params.template SetParam<std::uint8_t>(u"Value", 0);
                      }),
                  expected[i]);
    }
    // The property actions need the property's name.
    EXPECT_FALSE(Run(*wizard, TEditControllerWizard::SetBusValueAction, [&](auto& params) {
        (void)params.template SetParam<UString>(u"StrBusUID", Platform::Utf8ToUString(uids[0]));
        (void)params.template SetParam<std::int32_t>(u"Value", 3);
    }));
}

TEST_F(WizardControllerTest, TheSourceListNeedsAnAudioID)
{
    auto wizard = MakeWizard();
    // Index and direction are both given, so the missing audio ID is what makes the action fail.
    EXPECT_FALSE(Run(*wizard, TEditControllerWizard::SetSourceListAction, [](auto& params) {
        (void)params.template SetParam<std::uint32_t>(u"IdxSrcList", 0);
        (void)params.template SetParam<bool>(u"Add", true);
    }));
}

TEST_F(WizardControllerTest, WithoutADeviceEveryActionFails)
{
    // The views and relations are complete, so that a label could be changed if an action went
    // ahead without a device.
    TwoMainViews();
    auto wizard = MakeWizard(false);
    // Covers the actions from 100 to 110 with one set of parameters; an action ignores those it
    // does not use.
    for (TQXMEditControllerAction action = 100; action <= 110; ++action) {
        SCOPED_TRACE(action);
        EXPECT_FALSE(Run(*wizard, action, [](auto& params) {
            (void)params.template SetParam<std::uint32_t>(u"ElemIndex", 0);
            (void)params.template SetParam<UString>(u"Value", u"X");
            (void)params.template SetParam<UString>(u"ElementID",
                                                    u"WIZARD_ONAIRSWITCH_OF_SOURCE_LEFT");
        }));
    }
    for (const auto& controls : Status)
        for (ITFTControl* control : controls)
            EXPECT_NE(LabelOf(control), u"X");
}

TEST_F(WizardControllerTest, TheUnitQueryHandsTheUnitOfTheCodeToTheEvent)
{
    AddDefine(*DataSet, u"WIZARDTYPE.WizMode5_ModIO_Intern_1_Port", MountPort);
    (void)Data->SetPropValue(u"WizMode", std::uint8_t{5});
    // Codes 3 to 5 stand for the first three multi IO units, so the mode has to allow three. If it
    // does not, the cases below would mean nothing, hence ASSERT.
    ASSERT_EQ(Data->GetModIOMaxNumber(), 3u);
    Qvd_ns::TIOUnit& madi = AddUnit(IOPart);
    Qvd_ns::TIOUnit& gigabit = AddUnit(IOPart);
    Qvd_ns::TIOUnit& dante = AddUnit(IOPart);
    Qvd_ns::TIOUnit& usb = AddUnit(IOPart);
    Qvd_ns::TIOUnit& aes = AddUnit(IOPart);
    Qvd_ns::TIOUnit& box1 = AddUnit(IOPart);
    Qvd_ns::TIOUnit& box2 = AddUnit(IOPart);
    Qvd_ns::TIOUnit& box3 = AddUnit(IOPart);
    Data->SetMADIModule(&madi);
    Data->SetGigabitModule(&gigabit);
    Data->SetDanteModule(&dante);
    Data->SetUSB16Module(&usb);
    Data->SetAES67Module(&aes);
    // The order matters: code 3 answers with the first entry, 4 with the second and 5 with the
    // third.
    Data->GetMultiIOUnits() = {&box1, &box2, &box3};
    // The core holds the display at the internal module's port.
    Data->SetCoreUnit(Host);
    // Codes 6 and 16 lie between valid ones and name no unit. 0x10001 has 1 in its low 16 bits, so
    // a code cut to a word would wrongly answer with the unit of code 1.
    struct TCase
    {
        Platform::WPARAM Code;
        Qvd_ns::IIOUnit* Unit;
    } cases[] = {{1, &madi},   {2, &gigabit}, {3, &box1},        {4, &box2}, {5, &box3},
                 {14, &dante}, {15, &box3},   {17, Display},     {18, &usb}, {20, &aes},
                 {6, nullptr}, {16, nullptr}, {0x10001, nullptr}};
    auto wizard = MakeWizard();
    std::vector<Qvd_ns::IIOUnit*> told;
    wizard->OnWizardObject = [&](Qvd_ns::IIOUnit* unit) { told.push_back(unit); };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Code);
        told.clear();
        // SendMessage returns after the message was handled, so told is already filled. The result
        // is 0 whether or not a unit was found; the event alone tells the difference.
        const Platform::LRESULT result = Platform::SendMessage(
            wizard->GetWindowHandle(), Qvd_ns::QXM_WM_WIZARD_UNIT_QUERY, c.Code, 0);
        EXPECT_EQ(result, 0);
        // Comparing whole vectors checks the number of calls too: the event must come exactly
        // once.
        if (c.Unit)
            EXPECT_EQ(told, std::vector<Qvd_ns::IIOUnit*>{c.Unit});
        else
            EXPECT_TRUE(told.empty());
    }
    // Code 1 gave a unit above, so silence here comes from the missing device and not from the
    // code.
    auto without = MakeWizard(false);
    without->OnWizardObject = [&](Qvd_ns::IIOUnit* unit) { told.push_back(unit); };
    told.clear();
    (void)Platform::SendMessage(without->GetWindowHandle(), Qvd_ns::QXM_WM_WIZARD_UNIT_QUERY, 1, 0);
    EXPECT_TRUE(told.empty());
}

}  // namespace Testing

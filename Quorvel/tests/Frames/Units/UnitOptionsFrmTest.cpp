#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Container/LabelEditProvider.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Qt/LabelEditField.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/TestSupport/TestDefines.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVData/TestSupport/TestResourceService.h>
#include <QXMQVLogic/IOUnits/Ctrliounitbase.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMQVLogic/QVControls/UnitEditController.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Quorvel/Frames/Units/UnitOptionsFrm.h>
#include <Testing/Qt/GoldenImage.h>
#include <Testing/ScriptedPresenter.h>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <vector>

namespace Testing {

using Quorvel_ns::TUnitOptionsFrm;
using Quorvel_ns::TUnitPowerBudget;

/// Marks the mode 1 of every part as one that discards routed channels.
class TMarkingUnitEditor : public Qvlogic_ns::TQXMUnitEditController
{
public:
    std::uint32_t ListUnitModes(Qvd_ns::IIOUnit* unit, Bo_ns::TObjectsList& modes) override
    {
        Bo_ns::TObjectsList all(u"AllModes", nullptr);
        const std::uint32_t count = TQXMUnitEditController::ListUnitModes(unit, all);
        for (const Bo_ns::TListObject& mode : all)
            modes.Add(Bo_ns::TListObject(mode.GetObject<Bo_ns::IHWInfo>(), mode.GetID(),
                                         mode.GetCaption(), mode.GetID() == 1 ? 1 : 0));
        return count;
    }
};

class TMarkingUnitController : public Qvlogic_ns::TQXMEditCtrlOUnitBase
{
public:
    TMarkingUnitController()
        : TQXMEditCtrlOUnitBase(nullptr, nullptr)
    {}
    std::unique_ptr<Qvlogic_ns::TQXMUnitEditController> NewUnitEditController() override
    {
        return std::make_unique<TMarkingUnitEditor>();
    }
};

class UnitOptionsFrmTest : public TControllerFixture
{
protected:
    UnitOptionsFrmTest()
        : Frame(
            dynamic_cast<TUnitOptionsFrm*>(Quorvel_ns::FrameClass_TUnitOptionsFrm.Create(nullptr)))
    {
        Qxm_ctrls::InstallLabelEditFieldFactory();
        Frame->resize(300, 400);
        Frame->EnableFrame();
    }
    ~UnitOptionsFrmTest() override
    {
        Frame.reset();
        Controller.reset();
        Qxm_ctrls::SetLabelEditFieldFactory({});
    }

    /// A unit controller on the unit, the unit selected.
    void BindTo(Qvd_ns::IIOUnit& unit, bool marking = false)
    {
        if (marking)
            Controller = std::make_unique<TMarkingUnitController>();
        else
            Controller = std::make_unique<Qvlogic_ns::TQXMEditCtrlOUnitBase>(nullptr, nullptr);
        Controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        Controller->SetContext(unit.AsQVO()->AsBO(), true, nullptr);
        // A new context selects its first element by itself.
        if (Controller->GetSelectedCount() == 0) {
            ASSERT_TRUE(Controller->SelectIndex(0));
        }
        Frame->Bind(Controller.get());
    }
    std::vector<Platform::UString> Panels() const
    {
        std::vector<Platform::UString> names;
        for (const Bo_ns::TListObject& entry : Frame->GetPanelList())
            names.push_back(entry.GetCaption());
        return names;
    }
    std::vector<QString> VisiblePanels() const
    {
        std::vector<QString> names;
        for (QWidget* panel : Frame->GetFrameData().SubPanels)
            if (panel->isVisibleTo(Frame.get()))
                names.push_back(panel->objectName());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::unique_ptr<Qvlogic_ns::TQXMEditCtrlOUnitBase> Controller;
    std::unique_ptr<TUnitOptionsFrm> Frame;
};

TEST_F(UnitOptionsFrmTest, WithoutAUnitTheFrameSaysSoAndShowsNameAndLocation)
{
    Frame->ShowUnit(nullptr, true);
    EXPECT_EQ(Frame->Label6->text(), QStringLiteral("No unit selected!"));
    EXPECT_TRUE(Frame->Label7->text().isEmpty());
    EXPECT_TRUE(Frame->EditName->text().isEmpty());
    EXPECT_EQ(Panels(),
              (std::vector<Platform::UString>{u"UOP_Info", u"UOP_Name", u"UOP_Location"}));
    EXPECT_EQ(VisiblePanels(),
              (std::vector<QString>{QStringLiteral("UOP_Info"), QStringLiteral("UOP_Location"),
                                    QStringLiteral("UOP_Name")}));
}

TEST_F(UnitOptionsFrmTest, APartWithoutUnitOptionsShowsInfoNameAndLocation)
{
    BindTo(*Display);
    EXPECT_EQ(Frame->GetUnit(), Display);
    EXPECT_TRUE(Frame->Label6->text().startsWith(QStringLiteral("Type: ")));
    EXPECT_EQ(Frame->EditName->text().toStdU16String(),
              Display->AsQVO()->AsEditObject()->GetLabel());
    EXPECT_EQ(Panels(),
              (std::vector<Platform::UString>{u"UOP_Info", u"UOP_Name", u"UOP_Location"}));
    EXPECT_EQ(Frame->EditName->maxLength(), 16);
}

TEST_F(UnitOptionsFrmTest, ThePartsUnitOptionsNameThePanelsAfterTheInfo)
{
    BindTo(*Host);
    EXPECT_EQ(Panels(), (std::vector<Platform::UString>{u"UOP_Info", u"UOP_LOCATION"}));
    EXPECT_EQ(VisiblePanels(),
              (std::vector<QString>{QStringLiteral("UOP_Info"), QStringLiteral("UOP_Location")}));
}

TEST_F(UnitOptionsFrmTest, TheFrameFollowsTheControllersSelectionAndLetsGoOfIt)
{
    BindTo(*Display);
    Controller->SetContext(Device->AsQVO()->AsBO(), true, nullptr);
    (void)Controller->ClearSelection(false);
    std::int32_t index = -1;
    (void)Controller->FindListObjectOf(Host->AsQVO()->AsBO(), &index, nullptr);
    ASSERT_GE(index, 0);
    (void)Controller->SelectIndex(index);
    EXPECT_EQ(Frame->GetUnit(), Host);
    Frame->Bind(nullptr);
    EXPECT_EQ(Frame->GetUnit(), nullptr);
    EXPECT_EQ(Frame->Label6->text(), QStringLiteral("No unit selected!"));
}

TEST_F(UnitOptionsFrmTest, TheNameIsChangedThroughTheControllerWithUndo)
{
    BindTo(*Display);
    Frame->show();
    Frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame.get()));
    const Platform::UString before = Display->AsQVO()->AsEditObject()->GetLabel();
    int changes = 0;
    Frame->OnChange = [&changes](TUnitOptionsFrm*) { ++changes; };
    const std::uint32_t steps = UndoStepCount();
    Frame->EditName->setFocus();
    Frame->EditName->selectAll();
    QTest::keyClicks(Frame->EditName, QStringLiteral("Door"));
    QTest::keyClick(Frame->EditName, Qt::Key_Return);
    EXPECT_EQ(Display->AsQVO()->AsEditObject()->GetLabel(), u"Door");
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_GE(changes, 1);
    Undo();
    EXPECT_EQ(Display->AsQVO()->AsEditObject()->GetLabel(), before);
}

TEST_F(UnitOptionsFrmTest, AUnitWithoutDigitalChannelsSaysSo)
{
    BindTo(*Display);
    Frame->ShowSubPanel(Frame->UOP_DigiLevel);
    EXPECT_EQ(Frame->cbDigiLevel->currentText(), QStringLiteral("(no such channel)"));
}

/// The unit's channels of the IO type get the headroom.
void SetHeadroom(Qvd_ns::TIOUnit& unit, std::uint32_t ioType, char headroom)
{
    Bo_ns::TBOBaseVector& channels = *unit.GetChannels()->AsVector();
    for (std::uint32_t index = 0; index < channels.Size(); ++index) {
        auto* channel = dynamic_cast<Qvd_ns::TQVObject*>(channels.GetByIndex(index));
        if (channel && channel->GetPropValue<std::uint32_t>(u"IOType", false) == ioType)
            (void)channel->SetPropValue(u"Headroom", headroom);
    }
}

TEST_F(UnitOptionsFrmTest, UnequalLevelsShowVariousFirstAndEqualOnesTheirItem)
{
    // The digital signals are the IO types 17 and 25.
    Qvd_ns::TIOUnit& unit = AddUnit(LevelsPart);
    SetHeadroom(unit, 17, -6);
    SetHeadroom(unit, 25, 0);
    BindTo(unit);
    Frame->ShowSubPanel(Frame->UOP_DigiLevel);
    ASSERT_GT(Frame->cbDigiLevel->count(), 0);
    EXPECT_EQ(Frame->cbDigiLevel->itemText(0), QStringLiteral("(various)"));
    EXPECT_EQ(Frame->cbDigiLevel->currentIndex(), 0);
    EXPECT_EQ(Frame->cbDigiLevel->itemData(0).toInt(), 128);
    EXPECT_EQ(Frame->cbDigiLevel->count(), 32);

    SetHeadroom(unit, 25, -6);
    Frame->ShowSubPanel(Frame->UOP_DigiLevel);
    EXPECT_EQ(Frame->cbDigiLevel->findText(QStringLiteral("(various)")), -1);
    EXPECT_EQ(Frame->cbDigiLevel->count(), 31);
    EXPECT_EQ(Frame->cbDigiLevel->currentData().toInt(), -6);
}

TEST_F(UnitOptionsFrmTest, TheModesListTheUnitsModesWithTheirMarks)
{
    Qvd_ns::TIOUnit& unit = AddUnit(IOPart);
    BindTo(unit, true);
    Frame->ShowSubPanel(Frame->UOP_Mode);
    ASSERT_EQ(Frame->cbModes->count(), 2);
    EXPECT_EQ(Frame->cbModes->itemText(0), QStringLiteral("Audio"));
    EXPECT_EQ(Frame->cbModes->itemText(1), QStringLiteral("Control *"));
    EXPECT_EQ(Frame->cbModes->currentData().toUInt(), unit.GetModeID());
}

TEST_F(UnitOptionsFrmTest, AMarkedModeChangesTheUnitOnlyAfterYes)
{
    const TCapturedFormatter formatter{};
    (void)Qvlogic_ns::RegisterQVLogicMessages();
    TScriptedPresenter presenter;
    Qvd_ns::TIOUnit& unit = AddUnit(IOPart);
    BindTo(unit, true);
    ASSERT_EQ(unit.GetModeID(), 0u);
    Frame->ShowSubPanel(Frame->UOP_Mode);
    int changes = 0;
    Frame->OnValueChange = [&changes](TUnitOptionsFrm*) { ++changes; };
    presenter.Expect(Qvlogic_ns::QV5_MSG_REDUCE_CHANNEL_ROUTINGS, 7);
    Frame->cbModes->setCurrentIndex(1);
    Frame->cbModesSelect();
    EXPECT_EQ(unit.GetModeID(), 0u);
    ASSERT_EQ(presenter.Requests().size(), 1u);
    EXPECT_EQ(presenter.Requests()[0].Letters, u"YN");
    presenter.Expect(Qvlogic_ns::QV5_MSG_REDUCE_CHANNEL_ROUTINGS, 6);
    Frame->cbModes->setCurrentIndex(1);
    Frame->cbModesSelect();
    EXPECT_EQ(unit.GetModeID(), 1u);
    EXPECT_EQ(changes, 2);
}

TEST_F(UnitOptionsFrmTest, TheChosenLocationIsTheUnitsWithUndo)
{
    Bo_ns::IBOBaseVector* locations = Project->GetLocationNames();
    for (const char16_t* label : {u"Hall", u"Studio"}) {
        auto* location = dynamic_cast<Bo_ns::IQXMEditObject*>(locations->Insert(Bo_ns::END));
        ASSERT_NE(location, nullptr);
        (void)location->SetLabel(label);
    }
    // The editors offer the items of the project's register, as the program's do.
    App.Provider.ItemRegister = dynamic_cast<Bo_ns::TItemRegister*>(Project->AsIR());
    ASSERT_NE(App.Provider.ItemRegister, nullptr);
    BindTo(*Host);
    Frame->ShowSubPanel(Frame->UOP_Location);
    const int studio = Frame->cbLocation->findText(QStringLiteral("Studio"));
    ASSERT_GE(studio, 0);
    Bo_ns::IQXMPropertyManager* unit = Host->AsQVO()->AsPropertyManager();
    const Platform::UString before = unit->GetPropertyText(u"LocationID", nullptr, u"");
    const std::uint32_t steps = UndoStepCount();
    Frame->cbLocation->setCurrentIndex(studio);
    Frame->cbLocationSelect();
    EXPECT_EQ(unit->GetPropertyText(u"LocationID", nullptr, u""), u"Studio");
    EXPECT_EQ(UndoStepCount(), steps + 1);
    Undo();
    EXPECT_EQ(unit->GetPropertyText(u"LocationID", nullptr, u""), before);
}

TEST_F(UnitOptionsFrmTest, TheHeadroomOffersZeroToThePartsMaximumAndSetsTheInputLevel)
{
    auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetActiveDataSet());
    ASSERT_NE(dataSet, nullptr);
    AddDefine(*dataSet, u"RESOURCE.CARD_HEADROOM_MAX", 3);
    BindTo(*Host);
    Frame->ShowSubPanel(Frame->UOP_Headroom250);
    ASSERT_EQ(Frame->cbHeadroom250->count(), 4);
    EXPECT_EQ(Frame->cbHeadroom250->itemText(0), QStringLiteral("0 dB"));
    EXPECT_EQ(Frame->cbHeadroom250->itemText(3), QStringLiteral("3 dB"));
    Frame->cbHeadroom250->setCurrentIndex(2);
    Frame->cbHeadroom250Select();
    EXPECT_EQ(Host->AsQVO()->AsPropertyManager()->GetPropValue<std::int32_t>(u"MaxLevelIn", false),
              2);
    Frame->ShowSubPanel(Frame->UOP_Headroom250);
    EXPECT_EQ(Frame->cbHeadroom250->currentText(), QStringLiteral("2 dB"));
}

// The card may become the plain card; a type the database lacks is left out, and the card's
// own type, which the list lacks, comes last and chosen.
TEST_F(UnitOptionsFrmTest, TheSubTypesListTheReplacementsAndChangeTheTypeOnlyAfterYes)
{
    const TCapturedFormatter formatter{};
    (void)Qvlogic_ns::RegisterQVLogicMessages();
    TScriptedPresenter presenter;
    Qvd_ns::TIOUnit& unit = AddUnit(IOPart);
    ASSERT_EQ(unit.GetModeID(), 0u);
    BindTo(unit);
    Frame->ShowSubPanel(Frame->UOP_SubTypes);
    ASSERT_EQ(Frame->cbSubTypes->count(), 2);
    EXPECT_EQ(Frame->cbSubTypes->itemText(0), QStringLiteral("TestCard ((default))"));
    EXPECT_EQ(Frame->cbSubTypes->itemText(1), QStringLiteral("TestIO ()"));
    EXPECT_EQ(Frame->cbSubTypes->currentIndex(), 1);
    int changes = 0;
    int valueChanges = 0;
    Frame->OnChange = [&changes](TUnitOptionsFrm*) { ++changes; };
    Frame->OnValueChange = [&valueChanges](TUnitOptionsFrm*) { ++valueChanges; };

    presenter.Expect(Qvlogic_ns::QV5_MSG_WARNING_TEXT, Platform::Ui::MessageAnswerNo);
    Frame->cbSubTypes->setCurrentIndex(0);
    Frame->cbSubTypesSelect();
    ASSERT_EQ(presenter.Requests().size(), 1u);
    EXPECT_EQ(presenter.Requests()[0].Letters, u"YN");
    EXPECT_EQ(presenter.Requests()[0].Text,
              u"Changing the type of a unit may lose its settings.\n\nDo you want to continue?");
    EXPECT_EQ(unit.GetTypeID(), IOPart);
    EXPECT_EQ(changes, 0);

    presenter.Expect(Qvlogic_ns::QV5_MSG_WARNING_TEXT, Platform::Ui::MessageAnswerYes);
    Frame->cbSubTypes->setCurrentIndex(0);
    Frame->cbSubTypesSelect();
    EXPECT_EQ(unit.GetTypeID(), 52u);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(valueChanges, 1);
}

void IgnoreChange(std::uintptr_t,
                  Bo_ns::IQXMProperty*,
                  const Bo_ns::TQXMPropertyData&,
                  const Bo_ns::TQXMPropertyData&,
                  std::int32_t)
{}

// A change of the XML options whose property script changes the mode bits puts the unit
// controller to sleep while it runs; other changes and other actions leave it alone.
TEST_F(UnitOptionsFrmTest, AModeBitsChangeOfTheXMLOptionsLetsTheControllerSleepMeanwhile)
{
    Qvd_ns::TIOUnit& unit = AddUnit(IOPart);
    std::uint32_t word = 0;
    const auto add = [&](const char16_t* name, const char16_t* script) {
        Bo_ns::tacc access(nullptr, 0, &IgnoreChange, 0);
        access.SetEventTexts(u"", u"", script);
        Bo_ns::TQXMPropertyInfoTypesEx info(name, Bo_ns::ttypUInt32(), Bo_ns::tstor(&word, 1, 2),
                                            access, Bo_ns::tpresDefault());
        return static_cast<Bo_ns::TQXMPropertyManager&>(unit).AddProperty(
            info, Bo_ns::TQXMPropertyManager::FixedGroupName);
    };
    ASSERT_NE(add(u"Switch", u"X MODEBITSCHANGE"), nullptr);
    ASSERT_NE(add(u"Plain", u"UPDATE"), nullptr);
    BindTo(unit);
    Qxm_ctrls::TQXMEditCtrlDragObject params(Platform::Ui::TControlHandle(), nullptr);
    params.GetSrcObjects().Add(Bo_ns::TListObject(unit.AsQVO()->AsEditObject()));
    const auto mode = [this] { return Controller->GetControllerMode(); };
    const struct
    {
        const char16_t* Property;
        Qxm_ctrls::TQXMEditControllerAction Action;
        bool Sleeps;
    } cases[] = {
        {u"Switch", Qxm_ctrls::ecaSetProperty, true},
        {u"Plain", Qxm_ctrls::ecaSetProperty, false},
        {u"Switch", Qxm_ctrls::ecaRename, false},
        {u"Missing", Qxm_ctrls::ecaSetProperty, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Property));
        (void)params.SetParam<Platform::UString>(Qxm_ctrls::ParamPropertyName, c.Property);
        Frame->XMLOptionsActionState(&params, Qxm_ctrls::eatActionBegin, c.Action);
        EXPECT_EQ(mode() != Qxm_ctrls::TQXMControllerMode::cmEdit, c.Sleeps);
        Frame->XMLOptionsActionState(&params, Qxm_ctrls::eatActionDone, c.Action);
        EXPECT_EQ(mode(), Qxm_ctrls::TQXMControllerMode::cmEdit);
    }
}

TEST(UnitPowerTextTest, TheLineTellsConsumptionPSUAndLoad)
{
    const struct
    {
        bool HasUnit;
        std::optional<TUnitPowerBudget> Budget;
        const char16_t* Text;
    } cases[] = {
        {false, std::nullopt, u"Power Consumption: (-)"},
        {true, std::nullopt, u"Power Consumption: (unable to determine)"},
        {true, TUnitPowerBudget{0, 1500, 0}, u"Power Consumption: 1W (PSU: 0W of 0W, 0% load)"},
        {true, TUnitPowerBudget{-20000, 5000, -15000},
         u"Power Consumption: 5W (PSU: 5W of 20W, 25% load)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Quorvel_ns::UnitPowerText(c.HasUnit, c.Budget), c.Text);
}

// The power line tells the phantom power the unit shares, from the device's resource service:
// the first related supplier's capacity, the unit's own draw and the first consumer's free
// power; without both of them the unit cannot tell.
TEST_F(UnitOptionsFrmTest, ThePowerLineTellsThePhantomPowerTheUnitShares)
{
    using TRelated = Testing::TTestIOUnit<>;
    Testing::TTestDevice device(1, Qvd_ns::IBaseDevice::KindPhantomPower);
    Qvd_ns::TIOUnit unit(&device);
    TRelated supplier(&device, 12, false, 0);
    TRelated consumer(&device, 13, false, 0);
    Testing::TTestResourceService service;
    service.Shares = {{&unit, -5000}, {&supplier, 20000}, {&consumer, -15000}};
    service.Suppliers = {&supplier};
    service.Consumers = {&consumer};
    device.ResourceService = &service;
    device.ResourceUnits = {&supplier, &consumer};
    const std::optional<TUnitPowerBudget> budget = Quorvel_ns::UnitPowerBudget(&unit);
    ASSERT_TRUE(budget.has_value());
    EXPECT_EQ(budget->Capacity, 20000);
    EXPECT_EQ(budget->Consumption, -5000);
    EXPECT_EQ(budget->Free, -15000);
    Frame->ShowUnit(&unit, true);
    Frame->ShowSubPanel(Frame->UOP_PowerInfo);
    EXPECT_EQ(Frame->lblPowerInfo->text(),
              QStringLiteral("Power Consumption: 5W (PSU: 5W of 20W, 25% load)"));

    device.ResourceUnits = {&supplier};
    EXPECT_FALSE(Quorvel_ns::UnitPowerBudget(&unit).has_value());
    Frame->ShowUnit(&unit, true);
    Frame->ShowSubPanel(Frame->UOP_PowerInfo);
    EXPECT_EQ(Frame->lblPowerInfo->text(),
              QStringLiteral("Power Consumption: (unable to determine)"));
    Frame->ShowUnit(nullptr, true);
    EXPECT_FALSE(Quorvel_ns::UnitPowerBudget(nullptr).has_value());
}

TEST_F(UnitOptionsFrmTest, TheOptionsLookAsDesigned)
{
    BindTo(*Host);
    ExpectMatchesGolden(*Frame, "unit_options_frm");
}

}  // namespace Testing

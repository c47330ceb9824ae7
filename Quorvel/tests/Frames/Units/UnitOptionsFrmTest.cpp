#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <QXMData/Core/EditObject.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVLogic/IOUnits/Ctrliounitbase.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>
#include <Quorvel/Frames/Units/UnitOptionsFrm.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <memory>
#include <vector>

namespace Testing {

using Quorvel_ns::TUnitOptionsFrm;
using Quorvel_ns::TUnitPowerBudget;

class UnitOptionsFrmTest : public TControllerFixture
{
protected:
    UnitOptionsFrmTest()
        : Frame(
            dynamic_cast<TUnitOptionsFrm*>(Quorvel_ns::FrameClass_TUnitOptionsFrm.Create(nullptr)))
    {
        Frame->resize(300, 400);
        Frame->EnableFrame();
    }
    ~UnitOptionsFrmTest() override
    {
        Frame.reset();
        Controller.reset();
    }

    /// A unit controller on the unit, the unit selected.
    void BindTo(Qvd_ns::IIOUnit& unit)
    {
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

TEST_F(UnitOptionsFrmTest, AUnitWithoutDigitalChannelsSaysSo)
{
    BindTo(*Display);
    Frame->ShowSubPanel(Frame->UOP_DigiLevel);
    EXPECT_EQ(Frame->cbDigiLevel->currentText(), QStringLiteral("(no such channel)"));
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

TEST_F(UnitOptionsFrmTest, TheOptionsLookAsDesigned)
{
    BindTo(*Host);
    ExpectMatchesGolden(*Frame, "unit_options_frm");
}

}  // namespace Testing

/*
 * Checks three things a net device does on demand: naming encoder buses, making fader encoders and
 * updating its wizard configuration. The fixture creates a project with one device, and the tests
 * compare what the device answers with what it has stored and with the undo labels. The wizard
 * tests replace the three steps of the configuration helper by functions that record their
 * arguments and raise a value in the wizard data. That value then shows how many steps ran and
 * whether the data was restored. The helper exists only after a first update, so the steps can't
 * be replaced earlier.
 */
#include "../Project/ProjectFixture.h"

#include <Platform/Text/UString.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Devices/NetDevice.h>
#include <QXMQVData/Keys/FaderEncoder.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVData/Wizard/WizardData.h>
#include <QXMQVData/Wizard/WizardsConfigHelper.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Platform::UString;

class BaseDeviceEncodersTest : public Testing::ProjectFixture
{
protected:
    // The project is declared, and so built, before the device pointer that is taken from it. A
    // cast that fails leaves the pointer null, which is why the tests check it first.
    BaseDeviceEncodersTest()
        : Project(NewProject())
        , Device(dynamic_cast<TNetDevice*>(Project->GetNetDevices()->Insert(Bo_ns::END)))
    {}

    // Reads the stored entries only, so it can tell a stored name from one GetEncoderBusName has
    // generated.
    std::vector<std::uint32_t> StoredBuses()
    {
        std::vector<std::uint32_t> buses;
        for (const TEncoderBusName& name : Device->GetEncoderBusNames())
            buses.push_back(name.GetIDValue());
        return buses;
    }

    std::uint32_t FaderEncoderCount()
    {
        // Counts through the child vector, because asking the device for an encoder would make one
        // and change the count.
        auto* vector = dynamic_cast<Bo_ns::IBOBaseVector*>(
            Device->GetChildByID(TBaseDevice::BID_FaderEncoders));
        return vector ? vector->Size() : 0;
    }

    std::unique_ptr<TQVProject> Project;
    TNetDevice* Device;
};

// ---- Encoder bus names -------------------------------------------------------------------

TEST_F(BaseDeviceEncodersTest, BusNamesAreStoredOnlyWhereGivenAndGeneratedElsewhere)
{
    ASSERT_NE(Device, nullptr);
    TEncoderBusName zero(u"Zero");
    (void)Device->GetEncoderBusNames().Insert(Bo_ns::END, zero);
    struct TStep
    {
        std::uint32_t Bus;
        const char16_t* Rename;  // null: only read
        const char16_t* Read;
        std::vector<std::uint32_t> Stored;
    };
    // The rows run in order on one device, so each Stored list carries on from the row above. Bus
    // 7 enters with "Studio", keeps its place through two renames and leaves with the empty name,
    // which turns {0, 7, 9} into {0, 9}.
    const TStep steps[] = {
        // Bus 0 is no bus, whatever is stored under 0.
        {0, nullptr, u"(not selected)", {0}},
        {7, nullptr, u"Encoder bus 7", {0}},
        {7, u"Studio", u"Studio", {0, 7}},
        {9, u"Desk", u"Desk", {0, 7, 9}},
        // A new text replaces the stored one in place.
        {7, u"Booth", u"Booth", {0, 7, 9}},
        {7, u"Booth", u"Booth", {0, 7, 9}},
        // An empty name takes the generated one back and stores nothing.
        {7, u"", u"Encoder bus 7", {0, 9}},
        {8, u"", u"Encoder bus 8", {0, 9}},
        {9, nullptr, u"Desk", {0, 9}},
        {0xFFFFFFFF, nullptr, u"Encoder bus 4294967295", {0, 9}},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(std::to_string(step.Bus) + " "
                     + (step.Rename ? Platform::UStringToUtf8(step.Rename) : "-"));
        if (step.Rename) {
            // True is expected for the empty name too, even for bus 8, which had nothing stored to
            // remove.
            EXPECT_TRUE(Device->SetEncoderBusName(step.Bus, step.Rename));
        }
        // Reading stores nothing, as the rows without a rename show. The number is printed
        // unsigned, so 0xFFFFFFFF reads as 4294967295 and not as -1.
        EXPECT_EQ(Device->GetEncoderBusName(step.Bus), step.Read);
        EXPECT_EQ(StoredBuses(), step.Stored);
    }
}

TEST_F(BaseDeviceEncodersTest, ARenameToThePresentNameIsAnUndoStepToo)
{
    ASSERT_NE(Device, nullptr);
    // Done outside an edit operation. The label count below covers only the second rename.
    ASSERT_TRUE(Device->SetEncoderBusName(7, u"Studio"));
    Bo_ns::IUndoManager* undo = Project->GetUndoManager();
    ASSERT_NE(undo, nullptr);
    undo->BeginEditOperation();
    EXPECT_TRUE(Device->SetEncoderBusName(7, u"Studio"));
    undo->EndEditOperation(u"Rename");
    const std::vector<std::string> labels = Testing::LastUndoLabels(*undo);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_NE(labels[0].find("Edit Encoder Bus Name"), std::string::npos) << labels[0];

    // The step takes the names back as they were before it.
    undo->BeginEditOperation();
    EXPECT_TRUE(Device->SetEncoderBusName(7, u""));
    undo->EndEditOperation(u"Clear");
    EXPECT_EQ(Device->GetEncoderBusName(7), u"Encoder bus 7");
    // Takes back just the clearing. The stored text returns, where a lost entry would read
    // "Encoder bus 7".
    undo->Undo();
    EXPECT_EQ(Device->GetEncoderBusName(7), u"Studio");
}

// ---- Fader encoders ----------------------------------------------------------------------

TEST_F(BaseDeviceEncodersTest, AFaderEncoderIsMadeOnceOnFirstUseWithoutAnUndoStep)
{
    ASSERT_NE(Device, nullptr);
    // Number 0 has no encoder, and asking for it must not make one.
    EXPECT_EQ(Device->GetFaderEncoder(0), nullptr);
    EXPECT_EQ(FaderEncoderCount(), 0u);

    Bo_ns::IUndoManager* undo = Project->GetUndoManager();
    ASSERT_NE(undo, nullptr);
    undo->BeginEditOperation();
    // Both requests run inside an edit operation, so a record written by the creation would show
    // up in the labels below.
    IFaderEncoder* first = Device->GetFaderEncoder(5);
    IFaderEncoder* again = Device->GetFaderEncoder(5);
    undo->EndEditOperation(u"Encoders");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(again, first);
    EXPECT_EQ(first->AsBO()->GetID(), 5u);
    EXPECT_EQ(FaderEncoderCount(), 1u);
    EXPECT_TRUE(Testing::LastUndoLabels(*undo).empty());

    // A negative number is a valid key. As an unsigned id -3 becomes 0xFFFFFFFD, which is 2 to the
    // power of 32 minus 3.
    IFaderEncoder* other = Device->GetFaderEncoder(-3);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, first);
    EXPECT_EQ(other->AsBO()->GetID(), 0xFFFFFFFDu);
    EXPECT_EQ(FaderEncoderCount(), 2u);
}

// ---- The wizard configuration update -----------------------------------------------------

class WizardUpdateTest : public BaseDeviceEncodersTest
{
protected:
    // The first update makes the wizard data and its configuration object.
    TWizardsConfigHelper& Helper()
    {
        // This first update runs before a test has put in its own steps, so it leaves no entry in
        // Steps.
        if (!Device->GetWizardsConfigHelper())
            Device->UpdateWizardConfig();
        return *Device->GetWizardsConfigHelper();
    }

    TWizardData& Data() { return Helper().GetWizardData(); }

    // A value the wizard data holds itself, which the steps change and a restore takes back.
    std::uint8_t Probe()
    {
        return Data().GetPropValue<std::uint8_t>(u"SetDSPType_UseDefaultMode", false);
    }
    void SetProbe(std::uint8_t value)
    {
        (void)Data().SetPropValue(u"SetDSPType_UseDefaultMode", value);
    }

    // Each step logs its name and arguments, changes the wizard data, and answers as given.
    void Answer(bool remove, bool check, bool init)
    {
        // Builds a function for one step. It copies the name pointer and the answer, so it can run
        // long after Answer has returned.
        const auto step = [this](const char* name, bool answer) {
            return [this, name, answer](std::uint32_t version, std::uint8_t mode) {
                Steps.push_back(std::string(name) + " " + std::to_string(version) + " "
                                + std::to_string(mode));
                // Raised by 1 per step, so the difference to the starting value is the number of
                // steps whose changes were kept.
                SetProbe(static_cast<std::uint8_t>(Probe() + 1));
                return answer;
            };
        };
        Helper().OnRemoveTFTMountKit = step("RemoveTFTMountKit", remove);
        Helper().OnCheckWizardMode = step("CheckWizardMode", check);
        Helper().OnInitWizardGlobalConfig = step("InitWizardGlobalConfig", init);
    }

    std::vector<std::string> Steps;
};

TEST_F(WizardUpdateTest, TheLoadUpdateRunsForTheWizardModesAboveThree)
{
    ASSERT_NE(Device, nullptr);
    // For these modes not even the wizard data is created. Mode 4 below is the first that makes
    // it.
    for (const std::uint8_t mode : {0, 1, 2, 3}) {
        (void)Device->SetPropValue(u"WizMode", mode);
        Device->UpdateWizardConfigOnLoad();
        EXPECT_EQ(Device->GetWizardData(), nullptr) << int(mode);
    }
    (void)Device->SetWizType(2);
    (void)Device->SetPropValue(u"WizMode", static_cast<std::uint8_t>(4));
    Device->UpdateWizardConfigOnLoad();
    ASSERT_NE(Device->GetWizardData(), nullptr);
    ASSERT_NE(Device->GetWizardsConfigHelper(), nullptr);
    EXPECT_EQ(&Device->GetWizardsConfigHelper()->GetWizardData(), Device->GetWizardData());
    EXPECT_EQ(Device->GetWizardsConfigHelper()->GetDevice(), Device);
    // The new wizard data takes the device's wizard type.
    EXPECT_EQ(Data().GetWizType(), 2);
}

TEST_F(WizardUpdateTest, TheStepsRunInOrderWhileTheyAnswerTrue)
{
    ASSERT_NE(Device, nullptr);
    (void)Device->SetPropValue(u"WizMode", static_cast<std::uint8_t>(5));
    Device->SetWizardsConfigVersion(14007);
    Answer(true, true, true);
    // Set after Answer, which has created the wizard data by then, so the count starts from a
    // known 0.
    SetProbe(0);
    Device->UpdateWizardConfig();
    // The first two steps get the configuration version and the wizard mode, 14007 and 5. The
    // third gets the version and 0 in place of the mode.
    EXPECT_EQ(Steps,
              (std::vector<std::string>{"RemoveTFTMountKit 14007 5", "CheckWizardMode 14007 5",
                                        "InitWizardGlobalConfig 14007 0"}));
    // Nothing failed: the data keeps what the steps did.
    EXPECT_EQ(Probe(), 3);
}

TEST_F(WizardUpdateTest, AFalseAnswerStopsTheStepsAndRestoresTheWizardData)
{
    ASSERT_NE(Device, nullptr);
    (void)Device->SetPropValue(u"WizMode", static_cast<std::uint8_t>(6));
    // The second step answers false, so the third is not called although it would answer true.
    Answer(true, false, true);
    SetProbe(1);
    Device->UpdateWizardConfig();
    EXPECT_EQ(Steps, (std::vector<std::string>{"RemoveTFTMountKit 0 6", "CheckWizardMode 0 6"}));
    // The value went from 1 to 3 in two steps and is back at 1. The change of the first step is
    // undone too, although that step answered true.
    EXPECT_EQ(Probe(), 1);
}

TEST_F(WizardUpdateTest, AThrowingStepRestoresTheWizardDataAndPassesTheException)
{
    ASSERT_NE(Device, nullptr);
    Answer(true, true, true);
    // Replaces the second step only. It writes no entry to Steps, so the list below ends with the
    // first step.
    Helper().OnCheckWizardMode = [this](std::uint32_t, std::uint8_t) -> bool {
        SetProbe(3);
        throw std::runtime_error("broken wizard data");
    };
    SetProbe(1);
    EXPECT_THROW(Device->UpdateWizardConfig(), std::runtime_error);
    EXPECT_EQ(Steps, (std::vector<std::string>{"RemoveTFTMountKit 0 0"}));
    // The first step raised the value to 2 and the throwing one set it to 3. Both changes are gone
    // by the time the exception reaches the caller.
    EXPECT_EQ(Probe(), 1);
}

}  // namespace

/*
 * Checks that the tree of firmware default parameters and the embedded plugin frame work together.
 * The fixture puts the controller into edit mode with the mixer as its context; the tests then
 * look up rows by function and instance and select them. The selection decides which controls the
 * embedded frame holds, and a change on such a control comes back as an undo step and as new text
 * in the row.
 */
#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/Controls/QXMPotCtrl/QXMPotCtrl.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Qt/TestSupport/TestVisualizerFactory.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/Dsp/Ctrlchparamdefaults.h>
#include <Quorvel/Frames/Dsp/DSPPluginCfgFrm.h>
#include <Quorvel/Frames/Dsp/DefaultParamFrm.h>
#include <Quorvel/TestSupport/DeviceFrameFixture.h>

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QHeaderView>

namespace Testing {

using Quorvel_ns::FrameClass_TDefaultParamFrm;
using Quorvel_ns::TDefaultParamFrm;

class DefaultParamFrmTest : public DeviceFrameFixture
{
protected:
    DefaultParamFrmTest()
    {
        // The function table is static and outlasts a single test, so it is read only when no
        // earlier test has done so.
        if (!Dspfunctions_ns::TDSPFunctionsInfo::IsRead())
            Dspfunctions_ns::TDSPFunctionsInfo::ReadIniFile();
        Bo_ns::IBOBaseVector* own = Mixer->GetDSPPlugins();
        // Deleting the first entry until none is left avoids indexes that shift while the vector
        // shrinks.
        while (own->Size() > 0)
            own->Delete(0);
        Frame = Make<TDefaultParamFrm>(FrameClass_TDefaultParamFrm);
        Frame->show();
        Controller().SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        Controller().SetContext(Mixer->AsQVO()->AsBO(), true, nullptr);
    }

    Qvlogic_ns::TEditControllerChParamDefault& Controller() { return Frame->GetController(); }

    std::int32_t RowOf(std::uint32_t function, std::uint32_t instance)
    {
        Bo_ns::IBOBaseVector& defaults = Controller().GetFirmwareDefaults();
        for (std::uint32_t index = 0; index < defaults.Size(); ++index) {
            // Function 11, instance 1 is looked for as 11 * 256 + 1 = 2817. The position found
            // also serves as the row number, and -1 means there is no such default.
            if (defaults.GetByIndex(index)->GetID() == function * 256 + instance)
                return static_cast<std::int32_t>(index);
        }
        return -1;
    }

    void SelectRows(std::initializer_list<std::int32_t> rows)
    {
        (void)Controller().ClearSelection(true);
        // A failed ASSERT leaves only this helper, not the calling test, which goes on with the
        // rows selected so far.
        for (const std::int32_t row : rows)
            ASSERT_TRUE(Controller().SelectIndex(row)) << row;
    }

    Platform::UString Settings(std::int32_t row)
    {
        // The call needs somewhere to put an image index; only the text of column 1, the settings,
        // matters here.
        std::int32_t image = 0;
        return Controller().GetElementText(Controller().GetElementObject(nullptr, row), 1, image);
    }

    // Declared before the frame so that it is destroyed after it, and the visualizers' factory
    // outlives the tree that uses it.
    TTestVisualizerFactoryScope Visualizers;
    std::unique_ptr<TDefaultParamFrm> Frame;
};

TEST_F(DefaultParamFrmTest, TheLayout)
{
    EXPECT_EQ(Frame->GroupBox1->title(), QStringLiteral("Parameter objects"));
    EXPECT_EQ(Frame->GroupBox2->title(), QStringLiteral("Edit Parameters"));
    EXPECT_EQ(Frame->VSTDefaultParams->ColumnCount(), 2);
    EXPECT_EQ(Frame->VSTDefaultParams->ColumnText(0), u"Function");
    EXPECT_EQ(Frame->VSTDefaultParams->ColumnText(1), u"Default Settings");
    QHeaderView* header = Frame->VSTDefaultParams->header();
    EXPECT_EQ(header->sectionResizeMode(0), QHeaderView::Fixed);
    EXPECT_EQ(header->sectionSize(0), 120);
    EXPECT_TRUE(header->stretchLastSection()) << "\"Default Settings\" springs";
    EXPECT_GE(header->sectionSize(1), 300);
    EXPECT_EQ(Frame->GetController().GetControllerTypeID(), 0x01120047u);
    EXPECT_EQ(Frame->GetConfigFrame().parentWidget(), Frame->GroupBox2);
    // One root node for each default is what lets RowOf() use a vector index as a row.
    EXPECT_EQ(Frame->VSTDefaultParams->RootNodeCount(), Controller().GetFirmwareDefaults().Size());
}

TEST_F(DefaultParamFrmTest, OneKindShowsItsParametersAndAChangeReachesTheList)
{
    const std::int32_t row = RowOf(11, 1);
    ASSERT_GE(row, 0);
    SelectRows({row});
    Quorvel_ns::TDSPPluginCfgFrm& config = Frame->GetConfigFrame();
    ASSERT_EQ(config.GetControls().size(), 2u) << "state and frequency of the sub-sonic";
    const Platform::UString before = Settings(row);
    auto* frequency = dynamic_cast<Qxmpotctrl::TQXMPotCtrl*>(config.GetControls()[1].Control);
    ASSERT_NE(frequency, nullptr);
    // One step from the present position changes the value without the test having to know the
    // default.
    frequency->SetPosition(frequency->Position() + 1);
    frequency->FireChange(true);
    EXPECT_EQ(LastUndoText(), "Set FaderCh Default Parameter");
    EXPECT_NE(Settings(row), before);
}

TEST_F(DefaultParamFrmTest, TwoKindsLeaveTheEditorEmpty)
{
    // Functions 10 and 11 are different kinds, so no common set of parameters can be shown.
    SelectRows({RowOf(10, 1), RowOf(11, 1)});
    EXPECT_TRUE(Frame->GetConfigFrame().GetControls().empty());
}

}  // namespace Testing

/*
 * Keeps the visualizer factory installed for the lifetime of a test and starts the fake navigator
 * on the audio block. The block accessors go through the inherited Device and Mixer, so the base
 * fixture must have set Device before this constructor's body runs.
 */
#include "FunctionFrameFixture.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMQVControls/Visualizers/VisualizerFactory.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/TestSupport/TestDefines.h>

#include <gtest/gtest.h>

namespace Testing {

FunctionFrameFixture::FunctionFrameFixture()
{
    Qxm_ctrls::InstallVisualizerFactory();
    SelectTree(AudioBlock());
}

FunctionFrameFixture::~FunctionFrameFixture()
{
    // The body of this destructor runs before the base fixture is torn down, so Device and App
    // still exist here.
    Qxm_ctrls::UninstallVisualizerFactory();
}

Qvd_ns::IAudio* FunctionFrameFixture::Audio()
{
    return Device->GetAudio();
}

Bo_ns::IBlockObject* FunctionFrameFixture::AudioBlock()
{
    return Audio()->AsQVO()->AsBO();
}

Bo_ns::IBlockObject* FunctionFrameFixture::MixerBlock()
{
    return Mixer->AsQVO()->AsBO();
}

void FunctionFrameFixture::SelectTree(Bo_ns::IBlockObject* object)
{
    App.FakeNavigator.Node = object;
    App.FakeNavigator.Selected = object;
}

void FunctionFrameFixture::AllowControlLinks(std::uint32_t links, std::uint32_t conditions)
{
    auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetActiveDataSet());
    // A fatal assertion leaves only this function: the calling test goes on without the two
    // defines unless it checks for fatal failures itself.
    ASSERT_NE(dataSet, nullptr);
    AddDefine(*dataSet, u"RESOURCE.MAX_CONTROL_LINKS", links);
    AddDefine(*dataSet, u"RESOURCE.MAX_CONTROL_LINK_CONDITIONS", conditions);
}

void FunctionFrameFixture::IdleTurn(Qxm_ctrls::TQXMEditControllerBase& controller)
{
    controller.GetActionList()->Update();
}

std::uint32_t
FunctionFrameFixture::ElementRows(Qxm_ctrls::TQXMEditControllerBase& controller,
                                  const Vtfilterablestringtree::TVTFilterableStringTree& list)
{
    std::uint32_t rows = 0;
    // Only root nodes are looked at. With five of them, the last two being action rows, the result
    // is 3.
    for (std::uint32_t row = 0; row < list.RootNodeCount(); ++row)
        rows += controller.IsActionRowIndex(static_cast<std::int32_t>(row)) ? 0 : 1;
    return rows;
}

}  // namespace Testing

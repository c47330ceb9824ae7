#include "BusFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/Layer.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

using namespace Qvd_ns;
using Dspfunctions_ns::TDSPFunction;
using Dspfunctions_ns::TDSPFunctionsInfo;
using Testing::BusFixture;

// The database relates the limiter's section to the plug-ins a layer running it cannot take;
// the table is the built-in one, its records entered again under the device's own DSP kind.
class LayerExclusionTest : public BusFixture
{
protected:
    LayerExclusionTest()
    {
        TDSPFunctionsInfo::ReadIniFile();
        auto* device = dynamic_cast<TQVObject*>(Audio.GetDevice());
        if (!device)
            throw std::runtime_error("no device object");
        const auto mask =
            static_cast<std::uint32_t>(device->GetConst(u"RESOURCE.DSP_PLUGIN_MASK", nullptr, 0));
        for (std::uint32_t id : {10u, 12u, 22u}) {
            const TDSPFunction* builtIn = TDSPFunctionsInfo::GetFunctionPtr(id, 4);
            if (!builtIn)
                throw std::runtime_error("no built-in function");
            TDSPFunction entry = *builtIn;
            entry.DSPMask = static_cast<std::int32_t>(mask);
            TDSPFunctionsInfo::AddFunction(entry);
        }
    }
    ~LayerExclusionTest() override { TDSPFunctionsInfo::Clear(); }

    TLayer& NewLayer()
    {
        auto* fader = dynamic_cast<TFader*>(&Append(*Audio.GetFaders()));
        auto* channel = dynamic_cast<TFaderCh*>(&Append(*Audio.GetFaderChs()));
        if (!fader || !channel || !fader->SetLayerFaderCh(0, channel, nullptr))
            throw std::runtime_error("no layer");
        auto* layer = dynamic_cast<TLayer*>(fader->GetLayers()->AsVector()->GetByID(0));
        if (!layer)
            throw std::runtime_error("no layer");
        return *layer;
    }
};

TEST_F(LayerExclusionTest, PluginsOfTheRelationExcludeTheFunction)
{
    struct TCase
    {
        std::uint32_t Function;
        std::vector<std::uint32_t> Plugins;
        bool Excluded;
    };
    const TCase cases[] = {
        {250, {}, true},           // missing from the table
        {12, {}, false},           // an empty list
        {12, {41, 12}, false},     // none of the related plug-ins
        {12, {41, 22}, true},      // the second term
        {12, {10, 10}, true},      // the first term, twice
        {10, {12}, false},         // the EQ's section has no relation
        {22, {10, 12, 41}, false}  // nor has the delay's
    };
    for (const TCase& entry : cases) {
        TLayer& layer = NewLayer();
        for (std::uint32_t plugin : entry.Plugins)
            ASSERT_NE(layer.AddDSPPlugin(plugin), nullptr);
        EXPECT_EQ(layer.IsDSPPluginExcluded(entry.Function), entry.Excluded)
            << entry.Function << " with " << entry.Plugins.size() << " plug-ins";
    }
}

}  // namespace

/*
 * Builds the common ground for the DSP tests: it swaps the process-wide DSP function table for a
 * small known one, adds a second device with a mixer of three faders, and puts the old table back
 * at the end. The order of the set-up matters, because the plug-in mask comes from the units of
 * the device and the table entries are stored under that mask. The helpers turn layers and
 * controller rows into plain numbers and strings, so tests can compare whole lists at once.
 */
#include "DspFixture.h"

#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <QXMDSPData/DSPPluginID.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/Layer.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVLogic/Dsp/Ctrldsppluginsavail.h>

#include <stdexcept>

namespace Testing {

using Dspfunctions_ns::TDSPFunctionsInfo;

DspFixture::DspFixture()
{
    // Taken before Clear, because the destructor restores the table from this member alone.
    SavedTable = TDSPFunctionsInfo::GetFunctions();
    TDSPFunctionsInfo::Clear();
    // The base fixture's device and mixer are kept here before both members are redirected to the
    // new ones.
    BareDevice = Device;
    BareMixer = Mixer;
    Device = &AddDevice();
    (void)AddUnit(CorePart, Device);
    (void)AddUnit(DSPPart, Device);
    Mixer = Device->GetVirtualMixer(0);
    if (!Mixer)
        Mixer = Device->AddVirtualMixer();
    if (!Mixer)
        throw std::runtime_error("no mixer");
    // Must follow the two AddUnit calls and precede the first AddFunction, which falls back on
    // this mask.
    Mask = Qvlogic_ns::TEditControllerDSPPluginsAvail::PluginMaskOf(Device);
    AddFunction(Gate, u"Gate", 0x08, 10, 2, 0);
    AddFunction(Compressor, u"Comp", 0x0A, 20, 2, 0);
    AddFunction(Limiter, u"Limit", 0x0C, 30, 2, 0);
    AddFunction(Hidden, u"Meter", 0x01, 5, 1, 0);
    // With a device mask of 4 this passes 0x104, which is not negative and so is stored as given.
    AddFunction(OtherDSP, u"Wide", 0x08, 7, 1, 0, static_cast<std::int32_t>(Mask | 0x100));
    AddFunction(EQ, u"EQ", 0x02, 40, 4, 0);
    AddFunction(Delay, u"Delay", 0x04, 50, 8, 0);
    Qvd_ns::IFader* first = Mixer->InsertFaders(3);
    if (!first)
        throw std::runtime_error("no faders");
    Qvd_ns::IQVRedirector* shown = Mixer->GetFaders();
    for (std::uint32_t index = 0; index < 3; ++index)
        Faders.push_back(dynamic_cast<Qvd_ns::IFader*>(shown->GetElement(index)));
    ClearHistory();
}

void DspFixture::ClearHistory()
{
    if (Bo_ns::IUndoManager* undo = Project->GetUndoManager())
        undo->ClearHistory();
}

DspFixture::~DspFixture()
{
    TDSPFunctionsInfo::Clear();
    for (const auto& [key, record] : SavedTable)
        TDSPFunctionsInfo::AddFunction(record);
}

void DspFixture::AddFunction(std::int32_t id,
                             const char16_t* label,
                             std::int32_t group,
                             std::int32_t ticks,
                             std::int32_t maxPerProc,
                             std::int32_t maxPerDevice,
                             std::int32_t dspMask)
{
    Dspfunctions_ns::TDSPFunction function;
    function.FunctionID = id;
    function.GroupID = group;
    function.Label.SetText(label);
    function.Resource.SetTicks(ticks);
    function.Icon = id + 100;
    function.MaxPerProc = maxPerProc;
    function.MaxPerDevice = maxPerDevice;
    // A negative value, such as the default -1, selects the device's mask; 0 would be stored as 0.
    function.DSPMask = dspMask < 0 ? static_cast<std::int32_t>(Mask) : dspMask;
    TDSPFunctionsInfo::AddFunction(function);
}

Qvd_ns::TLayer& DspFixture::LayerOf(std::uint32_t fader, std::uint32_t layer)
{
    Qvd_ns::IFader* owner = Faders.at(fader);
    // A channel is made only when the layer has none, so a second call for the same layer returns
    // it without adding another.
    if (!owner->GetLayerFaderCh(layer)) {
        Qvd_ns::IFaderCh* channel = Mixer->InsertFaderCh(-1);
        if (!channel || !owner->SetLayerFaderCh(layer, channel, nullptr))
            throw std::runtime_error("no layer");
    }
    Qvd_ns::IQVObjectVec* layers = owner->GetLayers();
    auto* result = dynamic_cast<Qvd_ns::TLayer*>(layers->AsVector()->GetByID(layer));
    if (!result)
        throw std::runtime_error("no layer object");
    return *result;
}

std::vector<std::string> DspFixture::Rows(Qxm_ctrls::TQXMEditControllerBase& controller,
                                          std::int32_t columns)
{
    std::vector<std::string> rows;
    const std::int32_t count = controller.GetElementCount(nullptr, false, true);
    for (std::int32_t row = 0; row < count; ++row) {
        Bo_ns::IQXMEditObject* object = controller.GetElementObject(nullptr, row);
        std::string text;
        for (std::int32_t column = 0; column < columns; ++column) {
            // The call gets a copy of the row number, so the loop counter cannot be changed
            // through it.
            std::int32_t index = row;
            // The separator precedes each column but the first, so an empty last column leaves a
            // trailing bar: "a" and "" give "a|".
            text += (column > 0 ? "|" : "")
                    + Platform::UStringToUtf8(controller.GetElementText(object, column, index));
        }
        rows.push_back(text);
    }
    return rows;
}

std::vector<std::uint32_t> DspFixture::Plugins(Qvd_ns::TLayer& layer)
{
    std::vector<std::uint32_t> ids;
    Qvd_ns::TDSPPluginIDs& plugins = layer.GetDSPPluginIDs();
    for (std::uint32_t index = 0; index < plugins.Size(); ++index)
        ids.push_back(plugins[index].GetValue());
    return ids;
}

}  // namespace Testing

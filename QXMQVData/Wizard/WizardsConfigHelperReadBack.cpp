/*
 * Fills the wizard data from what a project already holds, and points keys at other views. Both
 * read-back methods need a device with an object behind it, hold the wizard data's change handlers
 * off while they run, set WizMode on the device and finish with the talkback settings.
 * RedirectKeys writes to the device instead: it provides a delay plug-in on the first fader's
 * first layer, then follows key terms whose names contain the wizard mode. Views, controls, units
 * and keys are mostly found through ids in such terms, so a part whose terms are absent is left as
 * it was.
 */
#include <Platform/Text/Format.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/Layer.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Objects/QVRedirector.h>
#include <QXMQVData/Tft/TFTControl.h>
#include <QXMQVData/Tft/TFTView.h>
#include <QXMQVData/Wizard/WizardData.h>
#include <QXMQVData/Wizard/WizardsConfigHelper.h>
#include <QXMQVData/Wizard/WizardsConfigSupport.h>

#include <cstdint>

namespace Qvd_ns {

namespace {

using namespace WizardConfig;

constexpr char16_t ReadProgramBusFunction[] = u"KeyFunction.OOProgramBus";
constexpr char16_t DelayPlugin[] = u"DSPProcessing.dpidDelay";
constexpr char16_t ShowViewFunction[] = u"TFTView.ShowViewNr";
/// No constant has this value: the answer for one the database lacks.
constexpr std::int32_t NoConst = -1;

// A null object gives null here, as does one without properties, so callers can chain lookups and
// test only the end result.
Bo_ns::IQXMPropertyManager* ReadPropertiesOf(Bo_ns::IBlockObject* object)
{
    return dynamic_cast<Bo_ns::IQXMPropertyManager*>(object);
}

/// Copies the source's property into the wizard data's, when the source has it.
void CopyProperty(Bo_ns::IQXMPropertyManager* source,
                  Platform::UStringView from,
                  TWizardData& data,
                  Platform::UStringView to)
{
    // When the source is null or the read fails, the wizard data keep their earlier value. The
    // result of the write is dropped, so one refused property does not stop the ones after it.
    Bo_ns::TQXMPropertyData value;
    if (source && source->GetPropertyValue(from, value))
        (void)data.SetPropertyValue(to, value);
}

Bo_ns::TObjectsList KeyTermsOf(Bo_ns::IHWInfoDB* database, Platform::UStringView keyword)
{
    // Without a database the list stays empty, so callers check the count before they index into
    // it.
    Bo_ns::TObjectsList terms;
    if (database)
        (void)database->GetKeyTerms(keyword, terms, nullptr);
    return terms;
}

std::uint32_t FunctionOf(IKey* key)
{
    // A null key also answers 0, so callers test the key itself before they compare its function.
    Bo_ns::IQXMPropertyManager* properties =
        ReadPropertiesOf(dynamic_cast<Bo_ns::IBlockObject*>(key));
    return properties ? properties->GetPropValue<std::uint32_t>(u"FunctionID", false) : 0;
}

}  // namespace

void TWizardsConfigHelper::ReadTalkbackFromProject()
{
    // Only the mixer at index 0 is read; without it the talkback values in the wizard data stay
    // untouched.
    IVirtualMixer* mixer = FDevice ? FDevice->GetVirtualMixer(0) : nullptr;
    IQVObject* mixerObject = mixer ? mixer->AsQVO() : nullptr;
    if (!mixerObject)
        return;
    Bo_ns::IQXMPropertyManager* settings = mixerObject->AsPropertyManager();
    // Both sides use the same property names, so one name serves as source and as destination.
    for (const char16_t* name : {u"TalkSource1", u"TalkSource2", u"TalkAttenuation"})
        CopyProperty(settings, name, FData, name);
}

void TWizardsConfigHelper::ReadWizardDataFromProject(std::uint8_t mode)
{
    if (!FDevice || !FDevice->AsQVO())
        return;
    // What is read back would otherwise be written into the project again.
    const THandlersHeldOff reading(FData);
    IQVObject* device = FDevice->AsQVO();
    (void)device->AsPropertyManager()->SetPropValue(u"WizMode", mode);

    const Bo_ns::TObjectsList elements = KeyTermsOf(FDatabase, u"WIZARD_TXS_TFTVIEW_ELEMENTS");
    // The terms are used by position: 0 names the view, 1 and 2 two of its controls. With fewer
    // than three there is no view, and the on-air texts and colours keep their values.
    ITFTView* view = elements.Count() > 2 ? dynamic_cast<ITFTView*>(
                         FDevice->GetTFTView(static_cast<std::uint32_t>(elements[0].GetID())))
                                          : nullptr;
    if (view) {
        // Term is the index into elements: the entry with Term 1 copies that control's Label to
        // TX_TFTOnAirText and its colour index to TX_TFTOnAirColor.__color_idx.
        const struct
        {
            std::uint32_t Term;
            const char16_t* Text;
            const char16_t* Color;
        } airs[] = {{1, u"TX_TFTOnAirText", u"TX_TFTOnAirColor.__color_idx"},
                    {2, u"TX_TFTOffAirText", u"TX_TFTOffAirColor.__color_idx"}};
        for (const auto& air : airs) {
            // A control that is not found leaves element null, which CopyProperty accepts, so the
            // other control is still read.
            auto* element = ReadPropertiesOf(dynamic_cast<Bo_ns::IBlockObject*>(
                view->GetControl(static_cast<std::uint32_t>(elements[air.Term].GetID()))));
            CopyProperty(element, u"Label", FData, air.Text);
            CopyProperty(element, u"__color.__color_idx", FData, air.Color);
        }
    }

    IIOUnit* module = FData.GetFirstFaderModule();
    // The keys the programme-key mode writes: a panel module's own, else those its mixer's
    // default unit shares among the modules of its type.
    IKeyCarrier* carrier = module ? module->AsKeyCarrier() : nullptr;
    const std::int32_t programBus =
        device->GetConst(ReadProgramBusFunction, dynamic_cast<Bo_ns::IQXMClass*>(device), NoConst);
    // Keys 1 and 2 must both carry the programme bus function for mode 0. If only one does, or the
    // module, its carrier or the constant is missing, mode 1 is stored.
    const auto carries = [&](std::uint32_t number) {
        IKey* key = carrier ? carrier->GetKeyByNumber(number) : nullptr;
        // NoConst is ruled out before the cast, because -1 as an unsigned 32-bit number is
        // 4294967295 and would be compared like a real function id.
        return key && programBus != NoConst
               && FunctionOf(key) == static_cast<std::uint32_t>(programBus);
    };
    // Only the mode is read back: the keys already carry what it stands for.
    FData.StorePGMMode(carries(1) && carries(2) ? 0 : 1);

    const struct
    {
        const char16_t* Name;
        Bo_ns::IBlockObject* Object;
    } defaults[] = {
        {u"TFT_DefaultMainView", dynamic_cast<Bo_ns::IBlockObject*>(FData.GetMainTFTView())},
        {u"TFT_DefaultStateControl",
         dynamic_cast<Bo_ns::IBlockObject*>(FData.GetMainViewFirstControl())},
        {u"TFT_DefaultPPMControl",
         dynamic_cast<Bo_ns::IBlockObject*>(FData.GetMainViewPPMControl())}};
    for (const auto& entry : defaults) {
        // A view or control that was not found leaves its stored default alone.
        if (entry.Object)
            (void)FData.SetPropValue(entry.Name, entry.Object->GetID());
    }
    if (auto* meter =
            ReadPropertiesOf(dynamic_cast<Bo_ns::IBlockObject*>(FData.GetMainViewPPMControl()))) {
        CopyProperty(meter, u"textcolor.__color_idx", FData, u"PPM_ScaleColor");
        CopyProperty(meter, u"scale", FData, u"PPM_Scale");
        CopyProperty(meter, u"ZeroOffset", FData, u"PPM_ZeroOffset");
        CopyProperty(meter, u"TopRange", FData, u"PPM_TopRange");
    }
    ReadTalkbackFromProject();
}

// A shorter read-back than ReadWizardDataFromProject: no views, keys or meter are read, and the
// USB16 audio option is set to true whatever the project held. The handlers are still held off
// during that call.
void TWizardsConfigHelper::ReadVazeravireDataFromProject(std::uint8_t mode)
{
    if (!FDevice || !FDevice->AsQVO())
        return;
    // What is read back would otherwise be written into the project again.
    const THandlersHeldOff reading(FData);
    (void)FDevice->AsQVO()->AsPropertyManager()->SetPropValue(u"WizMode", mode);
    (void)SetUSB16AudioOption(true);
    ReadTalkbackFromProject();
}

void TWizardsConfigHelper::RedirectKeys()
{
    // The device may have been freed while the pointer remained, so a null test would not be
    // enough; FDevice may be dereferenced only after this check.
    if (!IsLiveDevice(FDevice, "RedirectKeys"))
        return;
    IQVObject* device = FDevice->AsQVO();
    const std::uint8_t mode = WizModeOf(FDevice);
    // Modes 3 and 6 redirect keys that belong to view controls, through a list of pairs. The other
    // modes redirect at most one key, found on an I/O unit.
    const bool zj = mode == 3 || mode == 6;
    IVirtualMixer* mixer = FDevice->GetVirtualMixer(0);
    IQVRedirector* faders = mixer ? mixer->GetFaders() : nullptr;
    // Each lookup from here to the layer passes a null on, so the single test after them covers
    // the whole chain.
    IFader* fader =
        faders && faders->Count() > 0 ? dynamic_cast<IFader*>(faders->GetElement(0)) : nullptr;
    IQVObjectVec* layers = fader ? fader->GetLayers() : nullptr;
    Bo_ns::TBOBaseVector* layerVector = layers ? layers->AsVector() : nullptr;
    ILayer* layer = layerVector && layerVector->Size() > 0
                        ? dynamic_cast<ILayer*>(layerVector->GetByIndex(0))
                        : nullptr;
    // A layer can only have come from a fader, so fader is not null when the second condition
    // reads it. Without a fader channel at index 0 no key is redirected either, whatever the mode.
    if (!layer || !fader->GetLayerFaderCh(0))
        return;
    auto* context = dynamic_cast<Bo_ns::IQXMClass*>(device);
    const std::int32_t delay = device->GetConst(DelayPlugin, context, NoConst);
    // The count keeps a repeated call from adding a second delay. A database without the constant
    // skips just this step; the keys are still redirected.
    if (delay != NoConst && layer->CountDSPPlugin(static_cast<std::uint32_t>(delay)) == 0)
        (void)layer->AddDSPPlugin(static_cast<std::uint32_t>(delay));

    // The view id is narrowed to 16 bits, so ids have to stay below 65536: 65537 would be stored
    // as 1.
    const auto setViews = [](IKey* key, std::uint32_t view) {
        if (auto* properties = ReadPropertiesOf(dynamic_cast<Bo_ns::IBlockObject*>(key)))
            (void)properties->SetPropValue(u"CentralViews", static_cast<std::uint16_t>(view));
    };
    if (zj) {
        // Each term here is a pair: its ID is a view, its data a control in that view. Mode 3
        // looks up WizMode3_REDIRECT_TFTDELAYVIEW_NAVCTRLS.
        const Bo_ns::TObjectsList pairs =
            KeyTermsOf(FDatabase, Platform::Format(u"WizMode%u_REDIRECT_TFTDELAYVIEW_NAVCTRLS",
                                                   unsigned{mode}));
        for (const Bo_ns::TListObject& pair : pairs) {
            const auto viewID = static_cast<std::uint32_t>(pair.GetID());
            const auto controlID = static_cast<std::uint32_t>(pair.GetData());
            // The pair forms the next keyword: view 12 with control 5 in mode 3 gives
            // WizMode3_REDIRECT_ON_VIEWID_12_CTRLID_5. Its term 0 holds the view to show, and the
            // caption of term 1 leads to the name of the key's function.
            const Bo_ns::TObjectsList terms =
                KeyTermsOf(FDatabase, Platform::Format(u"WizMode%u_REDIRECT_%s_VIEWID_%u_CTRLID_%u",
                                                       unsigned{mode}, u"ON", viewID, controlID));
            auto* view = dynamic_cast<ITFTView*>(FDevice->GetTFTView(viewID));
            ITFTControl* control = view ? view->GetControl(controlID) : nullptr;
            IKey* key = control ? control->GetKey() : nullptr;
            // Two terms are needed because terms[1] is read below. An incomplete pair is passed
            // over and the remaining pairs are still handled.
            if (!key || terms.Count() <= 1 || !FDatabase)
                continue;
            const Platform::UString name =
                FDatabase->GetStringByID(FDatabase->GetStringHash(terms[1].GetCaption()));
            const std::int32_t function = device->GetConst(name, context, NoConst);
            auto* properties = ReadPropertiesOf(dynamic_cast<Bo_ns::IBlockObject*>(key));
            // An unknown function leaves the key's FunctionID as it is, yet its view is set all
            // the same.
            if (properties && function != NoConst)
                (void)properties->SetPropValue(u"FunctionID", static_cast<std::uint32_t>(function));
            setViews(key, static_cast<std::uint32_t>(terms[0].GetID()));
        }
        return;
    }
    // Exactly two terms are expected: the first holds the unit's id and, as data, the key number;
    // the second holds the view's id.
    const Bo_ns::TObjectsList terms =
        KeyTermsOf(FDatabase, Platform::Format(u"WizMode%u_REDIRECT_%s_ModCentrlIDKeyID_4DLVW",
                                               unsigned{mode}, u"ON"));
    if (terms.Count() != 2)
        return;
    IIOUnit* unit = FDevice->GetIOUnit(static_cast<std::uint32_t>(terms[0].GetID()));
    IKeyCarrier* carrier = unit ? unit->AsKeyCarrier() : nullptr;
    IKey* key =
        carrier ? carrier->GetKeyByNumber(static_cast<std::uint32_t>(terms[0].GetData())) : nullptr;
    const std::int32_t showView = device->GetConst(ShowViewFunction, context, NoConst);
    // Only a key that already shows a view gets the new one. A key with another function keeps its
    // settings, and the function itself is not changed here.
    if (key && showView != NoConst && FunctionOf(key) == static_cast<std::uint32_t>(showView))
        setViews(key, static_cast<std::uint32_t>(terms[1].GetID()));
}

}  // namespace Qvd_ns

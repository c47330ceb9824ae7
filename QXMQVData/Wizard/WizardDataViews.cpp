// The objects of the device that the wizard data finds through key terms of the hardware
// database: TFT views and their meters, the on-air switch, the cue-split potentiometer.

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Ids/ItemID.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/SignalProvidingObject.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/Encoder.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/Logic/OutputFct.h>
#include <QXMQVData/Mixers/SelSourceList.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Objects/QVRedirector.h>
#include <QXMQVData/Tft/TFTControl.h>
#include <QXMQVData/Tft/TFTScheme.h>
#include <QXMQVData/Tft/TFTView.h>
#include <QXMQVData/Wizard/WizardData.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::uint32_t PPMControlType = 4;
constexpr std::uint32_t MeterLogLevel = 0x2005;
constexpr std::uint32_t HighestPGMMode = 3;
// OnMeterChanged drops colour codes outside this range, so 0 and 256 reach no meter while 1 and
// 255 do.
constexpr std::int32_t LowestColorCode = 1;
constexpr std::int32_t HighestColorCode = 255;

/// A cached object counts only while it is alive.
template <class T>
T* Live(T* object)
{
    // The question is put to the block object behind the interface. Null, an object without that
    // side and a dead object all come back as null, so callers test a single result.
    const auto* block = dynamic_cast<const IBlockObject*>(object);
    return block && TBlockObject::IsBlockObject(block, __func__) ? object : nullptr;
}

// The property manager is reached by way of the IQVObject side. Null in gives null out, which lets
// callers nest the lookups and test only the end result.
IQXMPropertyManager* PropertiesOf(IBlockObject* object)
{
    auto* qvo = dynamic_cast<IQVObject*>(object);
    return qvo ? qvo->AsPropertyManager() : nullptr;
}

ITFTView* ViewOf(IBlockObject* object)
{
    return dynamic_cast<ITFTView*>(object);
}

}  // namespace

// Only the first key term counts, and its caption is taken as a path below the device. Null means
// no database, no device, no term or no object of that name.
IBlockObject* TWizardData::ObjectAtDevicePath(Platform::UStringView keyword)
{
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    IBaseDevice* device = OwningDevice();
    auto* deviceObject = device ? dynamic_cast<IBlockObject*>(device->AsQVO()) : nullptr;
    if (!database || !deviceObject)
        return nullptr;
    TObjectsList terms;
    // The count is tested as well as the return value because terms[0] is read next.
    if (database->GetKeyTerms(keyword, terms, nullptr) == 0 || terms.Count() == 0)
        return nullptr;
    return ObjectAtPath(terms[0].GetCaption());
}

// A device named "Dev" and the path "A.B" give "Dev.A.B", while a device without a name gives
// "A.B" alone. An empty path is refused, so the device itself is not found this way.
IBlockObject* TWizardData::ObjectAtPath(Platform::UStringView path)
{
    IBaseDevice* device = OwningDevice();
    auto* deviceObject = device ? dynamic_cast<IBlockObject*>(device->AsQVO()) : nullptr;
    if (!deviceObject || path.empty())
        return nullptr;
    // The registry knows every object by its full name; below a device without a name of its
    // own the path is that full name.
    const Platform::UString base = deviceObject->GetFullUniqueName();
    return GetBlockObjectByUniqueName(base.empty() ? Platform::UString(path)
                                                   : base + u"." + Platform::UString(path));
}

// This asks the database from GetHWInfoDB, not the global one the other lookups here use. A
// missing database gives an empty list, so callers have to test the count.
TObjectsList TWizardData::KeyTerms(Platform::UStringView keyword)
{
    TObjectsList terms;
    if (IHWInfoDB* database = GetHWInfoDB())
        (void)database->GetKeyTerms(keyword, terms, nullptr);
    return terms;
}

// Fills the pointers and term lists that the getters below hand out, which is why each of them
// calls this first. A pass that finds nothing still sets FResolved, so the lookups are not
// repeated while the flag stands. The objects can die after they were cached, hence the Live test
// in the getters.
void TWizardData::ResolveWizardObjects()
{
    if (FResolved)
        return;
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    IBaseDevice* device = OwningDevice();
    // Emptied before the database is asked, so that without a database no terms of an earlier pass
    // remain.
    FMainViewTerms.Clear();
    if (database)
        (void)database->GetKeyTerms(u"WIZARD_MAINVIEWS", FMainViewTerms, nullptr);
    FCueSplitPot = ObjectAtDevicePath(u"WIZARD_POTENTIOMETER_CUESPLIT");
    TObjectsList elements;
    // The terms are read by position: the first holds the view's ID, the second the on-air
    // control's ID in that view, the third the off-air control's. With fewer than three, neither
    // element is touched.
    if (database && device
        && database->GetKeyTerms(u"WIZARD_TXS_TFTVIEW_ELEMENTS", elements, nullptr) > 0
        && elements.Count() > 2) {
        if (ITFTView* view =
                ViewOf(device->GetTFTView(static_cast<std::uint32_t>(elements[0].GetID())))) {
            FOnAirElement = dynamic_cast<IBlockObject*>(
                view->GetControl(static_cast<std::uint32_t>(elements[1].GetID())));
            FOffAirElement = dynamic_cast<IBlockObject*>(
                view->GetControl(static_cast<std::uint32_t>(elements[2].GetID())));
        }
    }
    FResolved = true;
    FCoreTypeModes.Clear();
    if (database)
        (void)database->GetKeyTerms(u"WizMode_GMCoreTypeWizModes", FCoreTypeModes, nullptr);
    FOnAirLeft = ObjectAtDevicePath(u"WIZARD_ONAIRSWITCH_OF_SOURCE_LEFT");
    FOnAirRight = ObjectAtDevicePath(u"WIZARD_ONAIRSWITCH_OF_SOURCE_RIGHT");
}

// Life is tested before the cast to the encoder side, so null can mean no entry, a dead object or
// an object of another kind.
IEncoder* TWizardData::GetCueSplitPot()
{
    ResolveWizardObjects();
    return dynamic_cast<IEncoder*>(Live(FCueSplitPot));
}

IBlockObject* TWizardData::GetOnAirElement()
{
    ResolveWizardObjects();
    return Live(FOnAirElement);
}

IBlockObject* TWizardData::GetOffAirElement()
{
    ResolveWizardObjects();
    return Live(FOffAirElement);
}

// The caller gets a reference to the member, not a copy, and its content changes when the objects
// are resolved again. The list can be empty.
const TObjectsList& TWizardData::GetMainViewTerms()
{
    ResolveWizardObjects();
    return FMainViewTerms;
}

// The view named by the first main-view term wins; if the device does not have it, the first view
// of the TFT scheme stands in. That fallback needs a term to exist: with an empty term list the
// result is null even when the scheme has views.
ITFTView* TWizardData::GetMainTFTView()
{
    ResolveWizardObjects();
    IBaseDevice* device = OwningDevice();
    if (FMainViewTerms.Count() == 0 || !device)
        return nullptr;
    if (ITFTView* view =
            ViewOf(device->GetTFTView(static_cast<std::uint32_t>(FMainViewTerms[0].GetID()))))
        return view;
    ITFTScheme* scheme = device->GetTFTScheme();
    if (!scheme || scheme->GetViews().Size() == 0)
        return nullptr;
    return ViewOf(scheme->GetViews().GetByIndex(0));
}

// First means position 0 in the view's list, whatever the control's type. An object there that is
// no ITFTControl gives null.
ITFTControl* TWizardData::GetMainViewFirstControl()
{
    ITFTView* view = GetMainTFTView();
    if (!view || view->GetControls().Size() == 0)
        return nullptr;
    return dynamic_cast<ITFTControl*>(view->GetControls().GetByIndex(0));
}

ITFTControl* TWizardData::GetMainViewPPMControl()
{
    ITFTView* view = GetMainTFTView();
    if (!view)
        return nullptr;
    TQVObjectVec& controls = view->GetControls();
    // Goes through the controls in list order and stops at the first one of type 4. Objects that
    // are not TFT controls are passed over.
    for (std::uint32_t i = 0; i < controls.Size(); ++i) {
        auto* control = dynamic_cast<ITFTControl*>(controls.GetByIndex(i));
        if (control && control->GetElemType() == PPMControlType)
            return control;
    }
    return nullptr;
}

// In mode 3 the keyword is WizMode3_TFT_DEFAULT and the ID of its first term is the answer. 0
// stands for no database or no term.
std::uint32_t TWizardData::GetDefaultTFTViewID()
{
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    if (!database)
        return 0;
    // The longest keyword, with a three-digit mode such as 255, has 22 characters and a
    // terminator, so it fits.
    char keyword[40];
    (void)std::snprintf(keyword, sizeof keyword, "WizMode%hhu_TFT_DEFAULT", FWizMode);
    const std::string narrow(keyword);
    TObjectsList terms;
    // The keyword is pure ASCII, so widening it character by character gives correct UTF-16.
    if (database->GetKeyTerms(std::u16string(narrow.begin(), narrow.end()), terms, nullptr) == 0
        || terms.Count() == 0)
        return 0;
    return static_cast<std::uint32_t>(terms[0].GetID());
}

// ---- On-air switch texts ----------------------------------------------------------------

void TWizardData::OnTXTextChanged(std::uintptr_t self,
                                  IQXMProperty* property,
                                  const TQXMPropertyData& oldValue,
                                  const TQXMPropertyData& newValue,
                                  std::int32_t /*phase*/)
{
    TWizardData& data = DataOf(self);
    // Snapshots and echoed values stop here. The next test also holds back changes made during
    // initialisation or without a wizard mode, so that only a real later change reaches the
    // elements.
    if (data.FSnapshot || IsEcho(oldValue, newValue))
        return;
    if (data.FInitializing || data.FWizMode == 0 || !property)
        return;
    // One callback serves both texts. Any property other than TX_TFTONAIRTEXT is taken for the
    // off-air text, so registering it for a third property would overwrite the off-air label.
    const bool onAir = property->GetInfo().GetName() == u"TX_TFTONAIRTEXT";
    IQXMPropertyManager* element =
        PropertiesOf(onAir ? data.GetOnAirElement() : data.GetOffAirElement());
    if (!element)
        return;
    // A null text becomes an empty label, since no string can be built from a null pointer.
    const char16_t* text = newValue.AsWideText();
    (void)element->SetPropValue(u"Label", Platform::UString(text ? text : u""));
}

// ---- On-air switch colours --------------------------------------------------------------

bool TWizardData::WantsChildPropertyChange(IQXMProperty* property)
{
    // The filter in front of ChildPropertyChanged. That method repeats the name test, but the
    // tests for the mode and for initialisation stand only here.
    return !FInitializing && FWizMode != 0 && property
           && property->GetInfo().GetName() == u"__COLOR_IDX";
}

void TWizardData::ChildPropertyChanged(IQXMProperty* property, std::int32_t phase)
{
    if (phase != 1 || !property || property->GetInfo().GetName() != u"__COLOR_IDX")
        return;
    // The changed property is called __COLOR_IDX whichever colour it belongs to, so its name does
    // not tell the two apart and both colours are copied again.
    const std::pair<IBlockObject*, const char16_t*> elements[] = {
        {GetOnAirElement(), u"TX_TFTOnAirColor.__color_idx"},
        {GetOffAirElement(), u"TX_TFTOffAirColor.__color_idx"}};
    for (const auto& [element, source] : elements) {
        IQXMPropertyManager* target = PropertiesOf(element);
        TQXMPropertyData index;
        // A missing element or a colour that cannot be read leaves that element as it is, and the
        // loop still handles the other one.
        if (target && GetPropertyValue(source, index))
            (void)target->SetPropertyValue(u"__color.__color_idx", index);
    }
}

// ---- Programme-key mode -----------------------------------------------------------------

bool TWizardData::ReadPGMMode(std::uintptr_t self,
                              TQXMPropertyData& value,
                              const TQXMVarParam& /*params*/)
{
    // The inverse of the store in WritePGMMode: mask first, then shift down. No mode above 3 is
    // stored there, so the value fits into a byte.
    value = TQXMPropertyData(
        static_cast<unsigned char>((DataOf(self).FModeBits & PGMModeMask) >> PGMModeShift));
    return true;
}

namespace {

constexpr char16_t ProgramBusFunction[] = u"KeyFunction.OOProgramBus";
constexpr char16_t OffAirFunction[] = u"KeyFunction.OOOffAir";
// A position counted from 0 in the mixer's sum buses, so the list needs at least three entries
// before it may be used.
constexpr std::uint32_t ProgramBusIndex = 2;
/// No key function has this id: the answer for a constant the database lacks.
constexpr std::uint32_t NoFunctionConst = 0xFFFF;

/// One key's settings of a programme-key mode.
struct TPGMKey
{
    const char16_t* Function;
    std::int32_t PgmBusNr;  // negative: not set
    // Colour indexes for the key's two states. Key 1 has 0 for off and 1 for on in mode 0, and the
    // reverse in mode 1.
    std::uint32_t OffColor;
    std::uint32_t OnColor;
};

/// The key takes the function the device's constant names, then that function's settings.
void SetKey(IQVObject* device, IKeyCarrier* carrier, std::uint32_t number, const TPGMKey& settings)
{
    // A missing carrier, key or device leaves this key unset without a report, and WritePGMMode
    // goes on with the next key and the bus.
    IKey* key = carrier ? carrier->GetKeyByNumber(number) : nullptr;
    IQXMPropertyManager* properties = PropertiesOf(dynamic_cast<IBlockObject*>(key));
    if (!properties || !device)
        return;
    const auto function = static_cast<std::uint32_t>(
        device->GetConst(settings.Function, dynamic_cast<IQXMClass*>(device), NoFunctionConst));
    // A database without the constant leaves the key's function alone rather than clearing it.
    // Any write of the function id rebuilds the key's class, which brings the function's own
    // settings written below.
    if (function != NoFunctionConst)
        (void)properties->SetPropValue(u"FunctionID", function);
    // The off-air settings carry -1 and skip this write. 0 is a real bus number and has to be
    // written, so the test must not become "greater than 0".
    if (settings.PgmBusNr >= 0)
        (void)properties->SetPropValue(u"PgmBusNr", settings.PgmBusNr);
    (void)properties->SetPropValue(u"Off.__color_idx", settings.OffColor);
    (void)properties->SetPropValue(u"On.__color_idx", settings.OnColor);
}

}  // namespace

// Stores the mode, then for modes 0 and 1 brings keys 1 and 2 of the first fader module and one
// sum bus of the first virtual mixer into line with it. A missing module, mixer or bus skips its
// part and does not change the result.
bool TWizardData::WritePGMMode(std::uintptr_t self,
                               TQXMPropertyData& value,
                               const TQXMVarParam& /*params*/)
{
    TWizardData& data = DataOf(self);
    const std::uint32_t mode = value.AsUInt();
    // A mode above 3 would leave the stored bits disagreeing with the keys.
    if (data.FWizMode == 0 || mode > HighestPGMMode)
        return false;
    // Only the bits under PGMModeMask are replaced, because FModeBits holds other settings beside
    // them.
    data.FModeBits = (data.FModeBits & ~PGMModeMask) | (mode << PGMModeShift);
    if (mode > 1)
        return false;
    IIOUnit* module = data.GetFirstFaderModule();
    IKeyCarrier* keys = module ? module->AsKeyCarrier() : nullptr;
    IBaseDevice* device = data.OwningDevice();
    IQVObject* deviceObject = device ? device->AsQVO() : nullptr;
    const bool programBus = mode == 0;
    // Mode 0 gives the keys the programme-bus function with bus numbers 0 and 1. Mode 1 gives both
    // the off-air function and no bus number.
    SetKey(deviceObject, keys, 1,
           programBus ? TPGMKey{ProgramBusFunction, 0, 0, 1} : TPGMKey{OffAirFunction, -1, 1, 0});
    SetKey(deviceObject, keys, 2,
           programBus ? TPGMKey{ProgramBusFunction, 1, 0, 1} : TPGMKey{OffAirFunction, -1, 0, 1});
    IVirtualMixer* mixer = device ? device->GetVirtualMixer(0) : nullptr;
    IQVRedirector* buses = mixer ? mixer->GetSumBuses() : nullptr;
    auto* bus = buses && buses->Count() > ProgramBusIndex
                    ? dynamic_cast<IQXMPropertyManager*>(buses->GetElement(ProgramBusIndex))
                    : nullptr;
    // Mode 0 sets signal type 0 with bus number 1, mode 1 sets type 3 with bus number 0. Both
    // values are written in either case, so switching back restores the pair.
    if (bus) {
        (void)bus->SetPropValue(u"SignalType", programBus ? 0u : 3u);
        (void)bus->SetPropValue(u"BusNumber", programBus ? 1u : 0u);
    }
    return true;
}

// ---- Meters -----------------------------------------------------------------------------

void TWizardData::OnMeterChanged(std::uintptr_t self,
                                 IQXMProperty* property,
                                 const TQXMPropertyData& oldValue,
                                 const TQXMPropertyData& newValue,
                                 std::int32_t /*phase*/)
{
    TWizardData& data = DataOf(self);
    if (data.FSnapshot || IsEcho(oldValue, newValue))
        return;
    // Unlike the text and talkback callbacks, this one does not ask for a wizard mode, so meter
    // changes are passed on in mode 0 too.
    if (data.FInitializing || !property)
        return;
    const Platform::UString& name = property->GetInfo().GetName();
    const char16_t* target = nullptr;
    const char16_t* logText = nullptr;
    // Colour, zero offset and top range go out as this integer. The scale replaces it below when
    // its value is a reference.
    TQXMPropertyData value(newValue.AsInt());
    if (name == u"PPM_SCALECOLOR") {
        const std::int32_t code = newValue.AsInt();
        if (code < LowestColorCode || code > HighestColorCode)
            return;
        target = u"__color.__color_idx";
    } else if (name == u"PPM_SCALE") {
        target = u"scale";
        // The scale is a reference; the meters take the number of the item it names.
        if (const auto* reference = dynamic_cast<const IItemID*>(newValue.AsObject()))
            value = TQXMPropertyData(reference->GetRefBase()->GetID());
    } else if (name == u"PPM_ZEROOFFSET") {
        target = u"ZeroOffset";
        logText = u"Wiz::SetPPMZeroOffset - to %i.";
    } else if (name == u"PPM_TOPRANGE") {
        target = u"toprange";
        logText = u"Wiz::SetPPMTopRange - to %i.";
    } else {
        // Leaving on an unknown name guarantees that target is set wherever it is used below.
        return;
    }
    IBaseDevice* device = data.OwningDevice();
    ITFTScheme* scheme = device ? device->GetTFTScheme() : nullptr;
    if (!scheme)
        return;
    TQVObjectVec& views = scheme->GetViews();
    // The value goes to the meters of all views in the scheme, not just to those of the main view.
    for (std::uint32_t v = 0; v < views.Size(); ++v) {
        ITFTView* view = ViewOf(views.GetByIndex(v));
        if (!view)
            continue;
        TQVObjectVec& controls = view->GetControls();
        for (std::uint32_t c = 0; c < controls.Size(); ++c) {
            IBlockObject* object = controls.GetByIndex(c);
            if (!TBlockObject::IsBlockObject(object, __func__))
                return;
            auto* control = dynamic_cast<ITFTControl*>(object);
            IQXMPropertyManager* properties = PropertiesOf(object);
            if (!control || !properties || control->GetElemType() != PPMControlType)
                continue;
            (void)properties->SetPropertyValue(target, value);
            // The number logged is read back from the meter, so the log shows what the meter holds
            // and not what was sent. Only the zero offset and the top range have a log text.
            if (logText)
                Qxminfo_ns::LogMessage(MeterLogLevel, logText,
                                       properties->GetPropValue<std::int32_t>(target, false));
        }
    }
}

// ---- Cue split and talkback -------------------------------------------------------------

bool TWizardData::ReadCueSplit(std::uintptr_t self,
                               TQXMPropertyData& value,
                               const TQXMVarParam& /*params*/)
{
    // The setting lives in the potentiometer's Default property and no copy is kept here. Without
    // a potentiometer the read fails.
    IQXMPropertyManager* pot =
        PropertiesOf(dynamic_cast<IBlockObject*>(DataOf(self).GetCueSplitPot()));
    return pot && pot->GetPropertyValue(u"Default", value);
}

bool TWizardData::WriteCueSplit(std::uintptr_t self,
                                TQXMPropertyData& value,
                                const TQXMVarParam& /*params*/)
{
    IQXMPropertyManager* pot =
        PropertiesOf(dynamic_cast<IBlockObject*>(DataOf(self).GetCueSplitPot()));
    // A negative result means failure, and any result from 0 up counts as success.
    return pot && pot->SetPropertyValue(u"Default", value) >= 0;
}

void TWizardData::OnTalkbackChanged(std::uintptr_t self,
                                    IQXMProperty* property,
                                    const TQXMPropertyData& oldValue,
                                    const TQXMPropertyData& newValue,
                                    std::int32_t /*phase*/)
{
    TWizardData& data = DataOf(self);
    if (data.FSnapshot || IsEcho(oldValue, newValue))
        return;
    IBaseDevice* device = data.OwningDevice();
    if (data.FInitializing || data.FWizMode == 0 || !property || !device)
        return;
    // Talkback settings belong to virtual mixer 0; without it the change is dropped.
    IVirtualMixer* mixer = device->GetVirtualMixer(0);
    IQVObject* mixerObject = mixer ? mixer->AsQVO() : nullptr;
    if (!mixerObject)
        return;
    const Platform::UString& name = property->GetInfo().GetName();
    if (name == u"TALKATTENUATION") {
        // The attenuation is compared as a number, so two values that differ only in form cause no
        // write.
        if (oldValue.AsUInt() != newValue.AsUInt())
            (void)mixerObject->AsPropertyManager()->SetPropertyValue(u"TalkAttenuation", newValue);
        return;
    }
    // A source is passed on only if the old and the new value both carry an object and differ. A
    // change from or to an empty source therefore does not reach the mixer.
    if (!oldValue.AsObject() || !newValue.AsObject() || oldValue == newValue)
        return;
    (void)mixerObject->AsPropertyManager()->SetPropertyValue(
        name == u"TALKSOURCE1" ? u"TalkSource1" : u"TalkSource2", newValue);
}

// ---- Selection source lists -------------------------------------------------------------

namespace {

// In this mode OnAirSourceList yields no list, so ReadSelectionList answers false and
// WriteSelectionList changes nothing.
constexpr std::uint8_t VazeravireWizMode = 7;
constexpr char16_t OnAirSourceLabel[] = u"ONAIR SW";

/// The output function's signal; none without one.
std::unique_ptr<TAudioID> SignalOf(IBlockObject* object)
{
    auto* function = dynamic_cast<IOutputFct*>(object);
    TSignalProvidingObject* provider = function ? function->AsSignalProvider() : nullptr;
    IAudioID* signal = provider ? provider->GetAudioID(0, 0) : nullptr;
    // The caller gets its own copy of the ID and does not depend on the life of the provider's
    // object.
    return signal ? std::make_unique<TAudioID>(*signal) : nullptr;
}

}  // namespace

// The common first half of reading and writing the selection. A list that is not null guarantees
// that left and right are both set; with null they may be empty or only half filled, so the list
// has to be tested before either is dereferenced.
ISelSourceList* TWizardData::OnAirSourceList(const TQXMVarParam& params,
                                             std::unique_ptr<TAudioID>& left,
                                             std::unique_ptr<TAudioID>& right)
{
    IBaseDevice* device = OwningDevice();
    if (FInitializing || FWizMode == 0 || FWizMode == VazeravireWizMode || !device)
        return nullptr;
    IAudio* audio = device->GetAudio();
    IQVObjectVec* lists = audio ? audio->GetSelSourceLists() : nullptr;
    // Without a parameter the first list is meant. The index is read as one byte, so 255 is the
    // highest it can be.
    const std::uint32_t index = params.Count() > 0 ? params[0].AsUChar() : 0;
    TBOBaseVector* vector = lists ? lists->AsVector() : nullptr;
    if (!vector || index >= vector->Size())
        return nullptr;
    ResolveWizardObjects();
    // Only the switch objects are cached. Their signals are fetched on each call, so a changed
    // signal is picked up.
    left = SignalOf(Live(FOnAirLeft));
    right = SignalOf(Live(FOnAirRight));
    if (!left || !right)
        return nullptr;
    return dynamic_cast<ISelSourceList*>(vector->GetByIndex(index));
}

bool TWizardData::ReadSelectionList(std::uintptr_t self,
                                    TQXMPropertyData& value,
                                    const TQXMVarParam& params)
{
    std::unique_ptr<TAudioID> left;
    std::unique_ptr<TAudioID> right;
    ISelSourceList* list = DataOf(self).OnAirSourceList(params, left, right);
    // The list is tested first because only then may left and right be dereferenced. No list reads
    // as "not selected" and not as an error.
    value = TQXMPropertyData(list && list->FindSourcePair(*left, *right) != nullptr);
    return true;
}

// Works as a toggle and ignores the value passed in: a pair already in the list is removed, a
// missing one is added. Writing twice therefore removes what the first write added.
bool TWizardData::WriteSelectionList(std::uintptr_t self,
                                     TQXMPropertyData& /*value*/,
                                     const TQXMVarParam& params)
{
    std::unique_ptr<TAudioID> left;
    std::unique_ptr<TAudioID> right;
    ISelSourceList* list = DataOf(self).OnAirSourceList(params, left, right);
    IQVObjectVec* sources = list ? list->GetSources() : nullptr;
    TBOBaseVector* vector = sources ? sources->AsVector() : nullptr;
    if (!vector)
        return false;
    if (IQVObject* present = list->FindSourcePair(*left, *right)) {
        IBlockObject* entry = present->AsBO();
        // Makes sure the entry found really is in this vector before it is deleted from it.
        if (vector->GetIndexOf(entry) < 0)
            return false;
        vector->DeleteElem(entry);
        return true;
    }
    // The new entry goes to the end of the list and gets its label and its two signals only after
    // it has been inserted.
    auto* added = dynamic_cast<IQVObject*>(vector->Insert(END));
    if (!added)
        return false;
    IQXMPropertyManager* properties = added->AsPropertyManager();
    (void)properties->SetPropValue(u"Label", Platform::UString(OnAirSourceLabel));
    (void)properties->SetPropValue(u"SourceLeft", left->GetValue());
    (void)properties->SetPropValue(u"SourceRight", right->GetValue());
    return true;
}

}  // namespace Qvd_ns

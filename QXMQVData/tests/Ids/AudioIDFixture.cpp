#include "AudioIDFixture.h"

#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Core/HWStringList.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <Platform/Text/Format.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Values/BaseString.h>

namespace AudioIDTesting {

using Bo_ns::IBlockObject;
using Platform::UString;
using Platform::UStringView;

TItem::TItem(IBlockObject* parent, std::uint32_t id, const char16_t* type)
    : TQVObject(parent, id, false, 0)
    , Type(type)
{
    SetGroupIndex(u"Main", 1);
}

void TItem::SetLabelText(UStringView label)
{
    (void)GetLabelValue()->SetText(label);
}

void TItem::AddNumber(UStringView name, int value)
{
    Bo_ns::TQXMPropertyInfoTypesEx info(name, Bo_ns::ttypInt32(), Bo_ns::tstorProperty(),
                                        Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
    if (Bo_ns::IQXMProperty* property = AddProperty(info, u"Main"))
        (void)property->SetValue(Bo_ns::TQXMPropertyData(value));
}

void TItem::AddText(UStringView name, UStringView text)
{
    Bo_ns::TQXMPropertyInfoTypesEx info(name, Bo_ns::ttypString127(), Bo_ns::tstorProperty(),
                                        Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
    if (AddProperty(info, u"Main"))
        (void)SetPropValue(name, UString(text));
}

TUnit::TUnit(IBlockObject* parent, std::uint32_t id)
    : TTestIOUnit(parent, id, u"UNIT")
{
    SetLabelText(u"Rack");
}

UString TUnit::GetConfigPartText(std::int32_t form)
{
    return form == 1 ? u"IO-Card long" : u"IO-Card";
}

UString TUnit::GetInterfaceText(std::int32_t association)
{
    if (association == 0)
        return {};
    return association == 1 ? u"MADI" : u"(unknown ifc)";
}

TChannel::TChannel(
    IBlockObject* unit, std::uint32_t id, int ioType, UStringView hwLabel, UStringView label)
    : TItem(unit, id, u"CH")
{
    AddNumber(u"IOType", ioType);
    AddNumber(u"Assoc", 1);
    AddText(u"HWLabel", hwLabel);
    SetLabelText(label);
}

TSumBus::TSumBus(IBlockObject* parent, std::uint8_t mixer, UStringView label)
    : TItem(parent, 7, u"BUS")
    , Mixer(mixer)
{
    SetLabelText(label);
}

TMixer::TMixer(IBlockObject* parent, std::uint32_t id, UStringView label)
    : TNeutralMixer(parent, id, u"MIXER")
{
    SetLabelText(label);
}

TFader::TFader(IBlockObject* parent, std::uint8_t mixer)
    : TItem(parent, 11, u"FADER")
    , Mixer(mixer)
{}

TLayer::TLayer(IBlockObject* parent, std::uint32_t id, Qvd_ns::IFader* fader)
    : TItem(parent, id, u"LAYER")
    , Fader(fader)
{}

TAudioSystem::TAudioSystem(IBlockObject* parent)
    : TItem(parent, 12, u"AUDIO")
{}

Qvd_ns::IAudioIDProvider* TAudioSystem::GetProvider(std::uint32_t index)
{
    return index < Ranges.size() ? Ranges[index].get() : nullptr;
}

TFixedProc::TFixedProc(IBlockObject* parent)
    : TItem(parent, 13, u"FP")
{}

UString TFixedProc::GetFirstElementName(bool shortForm, bool withDevice)
{
    return Platform::Format(u"EQ %s%s", shortForm ? u"short" : u"long",
                            withDevice ? u" with device" : u"");
}

TOutputFct::TOutputFct(IBlockObject* parent, std::uint32_t id, UStringView label)
    : TItem(parent, id, u"OF")
{
    SetLabelText(label);
}

Qvd_ns::IAudioIDProvider* TOutputFct::GetProvider(std::uint32_t index)
{
    return index < Ranges.size() ? Ranges[index].get() : nullptr;
}

bool TOutputFct::IsOutputProvider(std::uint32_t index)
{
    return index < Ranges.size() && Ranges[index]->IsOutput();
}

TOutputFcts::TOutputFcts(IBlockObject* parent)
    : TBOBaseVector(parent, 14, u"OutputFct", 0)
{}

TDatabaseTypes::TDatabaseTypes()
{
    Hwinfo_ns::RegisterHWInfoTypes();
}

TDatabaseTypes::~TDatabaseTypes()
{
    Hwinfo_ns::UnregisterHWInfoTypes();
}

AudioIDTest::AudioIDTest()
    : Database(std::make_unique<Hwinfo_ns::THWInfoDBImpl>(0, u""))
{
    auto* strings =
        dynamic_cast<Hwinfo_ns::THWStringList*>(Database->GetStringLists().Insert(Bo_ns::END));
    strings->SetLanguage(u"English");
    strings->SetString(u"STR_UNASSIGNED", u"- not assigned -");
    Hwinfo_ns::SetGlobalHWInfoDB(Database.get());

    (void)Device.SetParent(&Project);
    Device.Name = u"Desk";
    (void)Device.GetLabelValue()->SetText(u"Stage");
    Project.Devices[3] = &Device;
    Project.SetGroupIndex(u"Main", 1);
    Bo_ns::TQXMPropertyInfoTypesEx info(u"ProjectID", Bo_ns::ttypString127(),
                                        Bo_ns::tstorProperty(), Bo_ns::taccReadWrite(),
                                        Bo_ns::tpresDefault());
    (void)Project.AddProperty(info, u"Main");
    (void)Project.SetPropValue(u"ProjectID", UString(u"QRST"));

    Device.AddMixer(Mixer);
    Mixer.Faders.Shown = {&Strip, &Fader};

    AddRange(&Unit, UnitRange, false, 3, 8, 63);
    AddRange(&Mic, MicRange, false, 0, 1, 63);
    AddRange(&Line, LineRange, false, 0, 1, 63);
    AddRange(&Speaker, SpeakerRange, true, 0, 1, 63);
    AddRange(&Madi, MadiRange, false, 0, 1, 63);
    AddRange(&Dante, DanteRange, false, 0, 1, 63);
    AddRange(&Stereo, StereoRange, false, 1, 2, 63);
    AddRange(&Surround, SurroundRange, false, 2, 6, 63);
    AddRange(&Base, BaseRange, false, 3, 8, 63);
    AddRange(&Bus, BusRange, true, 0, 1, Qvd_ns::AudioKindPgmBus);
    AddRange(&Layer, PreFaderRange, false, 0, 1, Qvd_ns::AudioKindPreFader);
    AddRange(&Fixed, FixedProcRange, true, 0, 1, Qvd_ns::AudioKindFixedProc);
    AddRange(&Selector, SelectorRange, false, 0, 1, Qvd_ns::AudioKindSelector);

    struct TSystemRange
    {
        std::uint32_t First;
        std::uint32_t Count;
        std::uint32_t Kind;
    };
    // In the order of the audio system's providers vector: MIDI, VCA, master PGM, master AUX.
    const TSystemRange system[] = {{0x7F00, 16, Qvd_ns::AudioKindMIDI},
                                   {0x7C00, 8, Qvd_ns::AudioKindVCAFader},
                                   {0x7E00, 64, Qvd_ns::AudioKindMasterPgm},
                                   {0x7D00, 64, Qvd_ns::AudioKindMasterAux}};
    for (const TSystemRange& range : system) {
        Audio.Ranges.push_back(std::make_unique<TTestAudioRange>(
            &Audio, TTestAudioRange::Addr(3, range.First, false, 3),
            TTestAudioRange::Info(range.Count, range.Kind)));
        Device.Ranges.Append(Audio.Ranges.back().get());
    }

    FirstOF = new TOutputFct(&OutputFcts, 1, u"Out1");
    SecondOF = new TOutputFct(&OutputFcts, 2, u"Out2");
    LastOF = new TOutputFct(&OutputFcts, 3, u"Out3");
    for (TOutputFct* outputFct : {FirstOF, SecondOF, LastOF}) {
        (void)OutputFcts.InsertElem(Bo_ns::END, outputFct, false);
        const std::uint32_t first = OutputFctRange + outputFct->GetID() - 1;
        outputFct->Ranges.push_back(std::make_unique<TTestAudioRange>(
            outputFct, TTestAudioRange::Addr(3, first, true, 0),
            TTestAudioRange::Info(1, Qvd_ns::AudioKindOutputFct)));
        Device.Ranges.Append(outputFct->Ranges.back().get());
    }
}

AudioIDTest::~AudioIDTest()
{
    Hwinfo_ns::SetGlobalHWInfoDB(nullptr);
    Database.reset();
}

TTestAudioRange& AudioIDTest::AddRange(IBlockObject* providing,
                                       std::uint32_t first,
                                       bool output,
                                       std::uint32_t format,
                                       std::uint32_t count,
                                       std::uint32_t kind)
{
    Ranges.push_back(std::make_unique<TTestAudioRange>(
        providing, TTestAudioRange::Addr(3, first, output, format),
        TTestAudioRange::Info(count, kind)));
    Device.Ranges.Append(Ranges.back().get());
    return *Ranges.back();
}

}  // namespace AudioIDTesting

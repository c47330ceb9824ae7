/*
 * Builds one object tree whose parts can own audio-id ranges, so that a test can resolve an id
 * value to a range and from there to the object that provides it. The items share a project object
 * with settable texts, and answer calls they have no data for with null, zero or false. AddRange
 * puts a range below one of these objects, ID composes the value for it, and MakeID turns such a
 * value into an id to look up. Member order matters, because later members take earlier ones as
 * parents, and destruction runs in reverse.
 */
#pragma once

// The project the audio-id tests share: device 3 of the family with a unit, channels, buses,
// a mixer with a fader layer, an audio system and output functions, each providing its
// ranges, and the hardware database's text for the empty id.

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/FixedProc.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDTables.h>
#include <QXMQVData/Ids/IDProviding.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/QVChannel.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/Layer.h>
#include <QXMQVData/Mixers/SumBus.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/TestSupport/TestAudio.h>
#include <QXMQVData/TestSupport/TestAudioRange.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>
#include <QXMQVData/TestSupport/TestRedirector.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace AudioIDTesting {

using Qvd_ns::TAudioID;
using Qvd_ns::TQVObject;
using Testing::TTestAudioRange;

/// A project object whose type text, label and properties the test gives.
class TItem : public TQVObject
{
public:
    // The default type text suits items whose type does not matter; Selector passes SEL to be told
    // apart from them.
    TItem(Bo_ns::IBlockObject* parent, std::uint32_t id, const char16_t* type = u"ITEM");

    Platform::UString GetTypeText() const override { return Type; }
    void SetLabelText(Platform::UStringView label);
    void AddNumber(Platform::UStringView name, int value);
    void AddText(Platform::UStringView name, Platform::UStringView text);

    // GetTypeText returns this as it stands, so a test can write it after construction and the
    // next call gives the new text.
    Platform::UString Type;
};

// Parent of the eight TChannel members. What it does not override comes from TTestIOUnit on top of
// TItem.
class TUnit : public Testing::TTestIOUnit<TItem>
{
public:
    TUnit(Bo_ns::IBlockObject* parent, std::uint32_t id);

    std::int32_t GetUnitKind() const override { return 1; }
    Platform::UString GetConfigPartText(std::int32_t form) override;
    Platform::UString GetInterfaceText(std::int32_t association) override;
};

class TChannel : public TItem, public Qvd_ns::IQVChannel
{
public:
    // hwLabel and label are separate texts: Mic has HW1 and Mic, while Line, Madi and Dante have a
    // hardware label and an empty label of their own, so both situations occur in one project.
    TChannel(Bo_ns::IBlockObject* unit,
             std::uint32_t id,
             int ioType,
             Platform::UStringView hwLabel,
             Platform::UStringView label);

    Qvd_ns::IQVObject* AsQVO() override { return this; }
    // Gives an id built from zeros whatever sub-channel is asked for, so a channel's real ids have
    // to come from its ranges and not from this call.
    Qvd_ns::TAudioID GetAudioID(std::uint32_t /*sub*/) override { return {0u, 0}; }
};

// Knows its mixer by number alone: GetMixerID gives Mixer and GetVirtualMixer gives null, so code
// that wants the mixer object has to find it through the number.
class TSumBus : public TItem, public Qvd_ns::ISumBus, public Qvd_ns::IVirtualMixerVirtualChild
{
public:
    TSumBus(Bo_ns::IBlockObject* parent, std::uint8_t mixer, Platform::UStringView label);

    std::uint8_t GetMixerID() const override { return Mixer; }
    // Refuses the change and leaves Mixer as it is; a test that needs another number writes the
    // field.
    bool SetMixerID(std::uint8_t /*mixer*/) override { return false; }
    Qvd_ns::IVirtualMixer* GetVirtualMixer() override { return nullptr; }
    std::uint8_t GetBusType() const override { return 0; }
    Qvd_ns::IQVObject* AsQVO() override { return this; }
    Qvd_ns::IVirtualMixerVirtualChild* AsVirtualMixerChild() override { return this; }

    std::uint8_t Mixer;
};

class TMixer : public Testing::TNeutralMixer<TItem>
{
public:
    TMixer(Bo_ns::IBlockObject* parent, std::uint32_t id, Platform::UStringView label);

    // Points into this object, so the result is valid for as long as the mixer lives.
    Qvd_ns::IQVRedirector* GetFaders() override { return &Faders; }

    /// The mixer's faders in the order of its fader view.
    Testing::TTestRedirector Faders;
};

// Stands at both ends of the layer chain: Strip is its child, Layer is Strip's child, and Layer
// points back here through GetFader. Like the bus, it has a mixer number but gives no mixer
// object.
class TFader : public TItem, public Qvd_ns::IFader, public Qvd_ns::IVirtualMixerVirtualChild
{
public:
    TFader(Bo_ns::IBlockObject* parent, std::uint8_t mixer);

    Qvd_ns::IVirtualMixerVirtualChild* AsVirtualMixerChild() override { return this; }
    std::uint8_t GetMixerID() const override { return Mixer; }
    bool SetMixerID(std::uint8_t /*mixer*/) override { return false; }
    Qvd_ns::IVirtualMixer* GetVirtualMixer() override { return nullptr; }
    Bo_ns::IBlockObject* AsBO() override { return this; }

    std::uint8_t Mixer;
};

// GetFader gives the stored pointer and does not walk up the parents, so parent and fader have to
// be passed to match, as the fixture does.
class TLayer : public TItem, public Qvd_ns::ILayer
{
public:
    TLayer(Bo_ns::IBlockObject* parent, std::uint32_t id, Qvd_ns::IFader* fader);

    Qvd_ns::IQVObject* AsQVO() override { return this; }
    Qvd_ns::IFader* GetFader() override { return Fader; }

    // Not owned. The fader has to outlive the layer, which holds in the fixture because Fader is
    // declared first.
    Qvd_ns::IFader* Fader;
};

// Lookups by address or by range and index give null here, so callers reach the ranges by counting
// with GetProviderCount and asking GetProvider.
class TAudioSystem : public TItem, public Testing::TAudioStub, public Qvd_ns::ISignalProvidingObject
{
public:
    explicit TAudioSystem(Bo_ns::IBlockObject* parent);

    Qvd_ns::ISignalProvidingObject* AsSignalProvidingObject() override { return this; }
    Qvd_ns::IAudioID* GetAudioID(std::uint32_t /*range*/, std::uint32_t /*index*/) override
    {
        return nullptr;
    }
    Qvd_ns::IAudioIDProvider* GetProvider(std::uint32_t index) override;
    std::uint32_t GetProviderCount() override { return static_cast<std::uint32_t>(Ranges.size()); }
    Qvd_ns::IAudioIDProviders* GetProviders() override { return nullptr; }
    Qvd_ns::IAudioIDProvider* FindProvider(const Qvd_ns::IAudioAddr& /*value*/) override
    {
        return nullptr;
    }
    void SignalProvidingHook() override {}
    bool IsOutputProvider(std::uint32_t /*index*/) override { return false; }
    Platform::UString GetAudioIDProviderText(std::uint32_t /*index*/) override { return {}; }
    Qvd_ns::IAudioIDProvider* GetChannelAllocator(const Qvd_ns::IAudioIDProvider* /*p*/) override
    {
        return nullptr;
    }

    // Owns the ranges. A pointer to one stays good when the vector grows, because the unique_ptr
    // moves and the range does not.
    std::vector<std::unique_ptr<TTestAudioRange>> Ranges;
};

// Gives null for both its signal-providing side and its functions, so it can be asked for its name
// but not for ranges.
class TFixedProc : public TItem, public Qvd_ns::IFixedProc
{
public:
    explicit TFixedProc(Bo_ns::IBlockObject* parent);

    Platform::UString GetFirstElementName(bool shortForm, bool withDevice) override;
    std::uint32_t GetProcType() const override { return 0; }
    Qvd_ns::ISignalProvidingObject* AsSignalProvidingObject() override { return nullptr; }
    Qvd_ns::IQVObject* AsQVO() override { return this; }
    Qvd_ns::IQVObjectVec* GetFcts() override { return nullptr; }
    std::int32_t CountFunctionsOfType(std::uint8_t /*type*/) override { return 0; }
};

/// An element of the output-function vector that provides the ranges it is given.
class TOutputFct : public TItem, public Qvd_ns::ISignalProvidingObject
{
public:
    TOutputFct(Bo_ns::IBlockObject* parent, std::uint32_t id, Platform::UStringView label);

    Qvd_ns::IAudioID* GetAudioID(std::uint32_t /*range*/, std::uint32_t /*index*/) override
    {
        return nullptr;
    }
    Qvd_ns::IAudioIDProvider* GetProvider(std::uint32_t index) override;
    std::uint32_t GetProviderCount() override { return static_cast<std::uint32_t>(Ranges.size()); }
    Qvd_ns::IAudioIDProviders* GetProviders() override { return nullptr; }
    Qvd_ns::IAudioIDProvider* FindProvider(const Qvd_ns::IAudioAddr& /*value*/) override
    {
        return nullptr;
    }
    void SignalProvidingHook() override {}
    bool IsOutputProvider(std::uint32_t index) override;
    Platform::UString GetAudioIDProviderText(std::uint32_t /*index*/) override { return {}; }
    Qvd_ns::IAudioIDProvider* GetChannelAllocator(const Qvd_ns::IAudioIDProvider* /*p*/) override
    {
        return nullptr;
    }

    std::vector<std::unique_ptr<TTestAudioRange>> Ranges;
};

// Cannot make or store elements by itself: CreateElement gives null and DoIOObject does nothing,
// so elements have to be created outside and put in.
class TOutputFcts : public Bo_ns::TBOBaseVector
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TOutputFcts")

    explicit TOutputFcts(Bo_ns::IBlockObject* parent);

    void DoIOObject(Bo_ns::TBlockFilter*& /*filter*/) override {}
    Bo_ns::IBlockObject* CreateElement() override { return nullptr; }
};

// The addresses of the fixture's ranges.
inline constexpr std::uint32_t UnitRange = 0x200;
// Mic to Madi lie one address apart, so a count above 1 in one of the first four would overlap the
// next. Later ranges leave gaps for several channels, such as 16 addresses from stereo to
// surround.
inline constexpr std::uint32_t MicRange = 0x300;
inline constexpr std::uint32_t LineRange = 0x301;
inline constexpr std::uint32_t SpeakerRange = 0x302;
inline constexpr std::uint32_t MadiRange = 0x303;
inline constexpr std::uint32_t DanteRange = 0x304;
inline constexpr std::uint32_t StereoRange = 0x310;
inline constexpr std::uint32_t SurroundRange = 0x320;
inline constexpr std::uint32_t BaseRange = 0x340;
inline constexpr std::uint32_t BusRange = 0x400;
inline constexpr std::uint32_t PreFaderRange = 0x410;
inline constexpr std::uint32_t OutputFctRange = 0x500;
inline constexpr std::uint32_t FixedProcRange = 0x520;
inline constexpr std::uint32_t SelectorRange = 0x530;

/// The value of an id of the fixture's device 3.
constexpr std::uint32_t ID(std::uint32_t address, bool output = false, std::uint32_t format = 0)
{
    // The 3 has to match the number Device is constructed with, or the composed values name a
    // device the project does not have.
    return TTestAudioRange::Addr(3, address, output, format);
}

/// The database's element classes, registered before the database exists.
struct TDatabaseTypes
{
    TDatabaseTypes();
    ~TDatabaseTypes();
};

// The test framework constructs a new fixture object for each test, so labels and ranges changed
// in one test do not reach the next.
class AudioIDTest : public Testing::TQXMDataTest
{
protected:
    AudioIDTest();
    ~AudioIDTest() override;

    /// A range of device 3 under the providing object, entered in the device's list.
    TTestAudioRange& AddRange(Bo_ns::IBlockObject* providing,
                              std::uint32_t first,
                              bool output,
                              std::uint32_t format,
                              std::uint32_t count,
                              std::uint32_t kind);
    /// A free id of the project.
    std::unique_ptr<TAudioID> MakeID(std::uint32_t value)
    {
        // The caller owns the id and has to drop it before Project is destroyed.
        return std::make_unique<TAudioID>(&Project, value);
    }

    // Constructed before Database and destroyed after it; swapping the two would let the database
    // exist without its element classes.
    TDatabaseTypes Types;
    std::unique_ptr<Hwinfo_ns::THWInfoDBImpl> Database;
    Testing::TTestProject Project;
    Testing::TTestDevice Device{3};
    TUnit Unit{&Device, 5};
    TChannel Mic{&Unit, 1, 1, u"HW1", u"Mic"};
    TChannel Line{&Unit, 2, 1, u"HW2", u""};
    TChannel Speaker{&Unit, 3, 1, u"HW3", u"Spk"};
    // These two differ from the other channels in ioType, 13 and 37 against 1, and not just in
    // their texts.
    TChannel Madi{&Unit, 4, 13, u"M7", u""};
    TChannel Dante{&Unit, 5, 37, u"D1", u""};
    TChannel Stereo{&Unit, 6, 1, u"HW6", u"St"};
    TChannel Surround{&Unit, 7, 1, u"HW7", u"Surr"};
    TChannel Base{&Unit, 8, 1, u"HW8", u"Multi"};
    TMixer Mixer{&Device, 1, u"Main"};
    TSumBus Bus{&Device, 0, u"Pgm"};
    TFader Fader{&Device, 0};
    TItem Strip{&Fader, 1};
    TLayer Layer{&Strip, 1, &Fader};
    TAudioSystem Audio{&Device};
    TFixedProc Fixed{&Device};
    TOutputFcts OutputFcts{&Device};
    // Null at first, unlike the members above, which are complete objects by the time the
    // constructor body runs.
    TOutputFct* FirstOF = nullptr;
    TOutputFct* SecondOF = nullptr;
    TOutputFct* LastOF = nullptr;
    TItem Selector{&Device, 9, u"SEL"};
    // Declared last and so destroyed first, while the providing objects and the device are still
    // there. The ranges are held by pointer, so a reference to one survives the vector's growth.
    std::vector<std::unique_ptr<TTestAudioRange>> Ranges;
};

}  // namespace AudioIDTesting

// The cost of a whole DSP fitting run (hardware check, DSP set-up, macro blocks, placement and
// load) of a generated family device, against building its macro blocks alone on the same
// device in the same run. Size 1: 2 modules of 2 DSPs, 24 faders with 2 layers of two
// plug-ins, 2 mixers of 16 buses, 32 output functions and 8 fixed-processing chains of two
// functions; size n has n times each. Goals: the whole run at most 20 times the macro blocks
// at size 4, and the whole run at size 16 at most 16 times that at size 4: four times the
// blocks, each rated on four times the DSPs, each rating at the cost of the block alone.
//
// The table reader writes each default word to the debugger output; QXM_DEBUG_OUTPUT=0 keeps
// the lines off standard error. The framework is started as the program starts it: without its
// registry of objects every block made would capture a stack.

#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Audio/FixedProc.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Dsp/DSPModule.h>
#include <QXMQVData/Dsp/FittingProcessor.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/Layer.h>
#include <QXMQVData/Mixers/SumBus.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Mixers/VirtualMixerVirtualChild.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/TestSupport/TestAudio.h>
#include <QXMQVData/TestSupport/TestDevice.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

using namespace Qvd_ns;

// The fixture database's DSP card: DSP type 4 and the process types of its blocks.
const std::map<Platform::UString, std::int32_t> CardConstants = {
    {u"RESOURCE.DSP_PLUGIN_MASK", 4},
    {u"RESOURCE.FIT_MACRO_PROC_SUMBLOCK", 0x1214},
    {u"RESOURCE.FIT_MACRO_PROC_SUMLINE", 0x1215},
    {u"RESOURCE.FIT_MACRO_PROC_CFLINE", 0x1210},
    {u"RESOURCE.FIT_MACRO_PROC_OFBLOCK", 0x1205},
    {u"RESOURCE.FIT_MACRO_PROC_OFLINE", 0x1206},
    {u"RESOURCE.FIT_MACRO_PROC_SOFBLOCK", 0x1207},
    {u"RESOURCE.FIT_MACRO_PROC_SOFLINE", 0x1208},
    {u"RESOURCE.FIT_MACRO_PROC_TALKBACKBLOCK", 0x1216},
    {u"RESOURCE.FIT_MACRO_PROC_TALKBACKLINE", 0x1217},
    {u"RESOURCE.SUM_INPUTS_DIVIDER", 2},
    {u"RESOURCE.MAX_SUM_LINES", 24},
    {u"RESOURCE.SOF_INPUTS_DIVIDER", 2},
    {u"RESOURCE.MIN_SOF_COUNT", 2},
    {u"RESOURCE.MIN_OF_COUNT", 2},
    {u"RESOURCE.FIT_MACRO_PROC_LEVELDETECT", 0x1202},
    {u"RESOURCE.FIT_MACRO_PROC_LEVELDETECT_TP", 0x1221},
    {u"RESOURCE.FIT_MACRO_PROC_LOUDNESS", 0x1218},
    {u"RESOURCE.FIT_MACRO_PROC_STAGEBOXCTRL", 0x1209},
    {u"RESOURCE.FIT_MACRO_PROC_FIXED_PROC", 0x1200},
    {u"RESOURCE.FIT_MACRO_PROC_FADER_PROC", 0x1201},
    {u"RESOURCE.FIT_MACRO_PROC_MC_FADER_PROC", 0x1219},
    {u"RESOURCE.FIT_MACRO_PROC_DOWNMIX", 0x1220},
};

// The function types the generated objects use: EQ stands in both fader layers and fixed chains,
// Compressor in layers only and Limiter in fixed chains only.
constexpr std::int32_t EQ = 10;
constexpr std::int32_t Compressor = 14;
constexpr std::int32_t Limiter = 20;

// A module without a parent; the device owns it through Modules and hands out plain pointers to
// it.
class TBenchModule : public TQVObject, public TDSPModule
{
public:
    explicit TBenchModule(std::uint32_t id)
        : TQVObject(nullptr, id, false, 0)
    {}
    // The class and the number are ignored, so every module answers alike. A name that is not in
    // the table gives 0 and no error, so a mistyped key changes the fitting without a message.
    std::int32_t GetConst(Platform::UStringView name, Bo_ns::IQXMClass*, std::uint32_t) override
    {
        const auto found = CardConstants.find(Platform::UString(name));
        return found == CardConstants.end() ? 0 : found->second;
    }
    // The device numbers its modules from 1, which makes this id unique within one device.
    std::uint32_t GetBlockID() const override { return GetID(); }
    // With 2 * size modules, size 4 gives 16 DSPs and size 16 gives 64.
    std::int32_t GetDSPCount() const override { return 2; }
    TDSPModuleChannels GetDSPChannelLimits() const override { return {4000, 4000}; }
    void FillDSPResources(IDSP& dsp) override
    {
        // Every DSP gets the same capacity, whatever its module. Counter 5 is not set here and
        // keeps the value a new TDSPResource has. The capacity does not grow with the size; the
        // number of DSPs does.
        Dspfunctions_ns::TDSPResource capacity;
        for (const auto& [counter, value] : std::map<std::int32_t, std::int32_t>{{0, 200000},
                                                                                 {1, 200000},
                                                                                 {2, 200000},
                                                                                 {3, 200000},
                                                                                 {4, 5000},
                                                                                 {6, 4000},
                                                                                 {7, 4000}})
            capacity.Set(counter, value);
        dsp.SetCapacity(capacity);
    }
};

// Serves as an output function, without any property of its own, and as a function of a fixed
// chain, where SetInt gives it its type.
class TBenchObject : public TQVObject
{
public:
    TBenchObject(Bo_ns::IBlockObject* parent, std::uint32_t id)
        : TQVObject(parent, id, false, 0)
    {}
    // The property is added to this one object before its value is set, since the plain object is
    // not given it by its constructor. Both results are dropped.
    void SetInt(const char16_t* name, std::int32_t value)
    {
        Bo_ns::TQXMPropertyInfoTypesEx info(name, Bo_ns::ttypInt32(), Bo_ns::tstorProperty(),
                                            Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
        (void)AddProperty(info, FixedGroupName);
        (void)SetPropValue(name, value);
    }
};

class TBenchMixer : public TQVObject, public IVirtualMixer
{
public:
    explicit TBenchMixer(std::uint32_t number)
        : TQVObject(nullptr, number, false, 0)
    {}
    Bo_ns::IBlockObject* AsBO() override { return this; }
};

// A bus belongs to its mixer by number alone: GetVirtualMixer gives null, so the mixer has to be
// looked up on the device by GetMixerID. SetMixerID refuses, which keeps the generated
// distribution fixed.
class TBenchBus : public TQVObject, public ISumBus, public IVirtualMixerVirtualChild
{
public:
    TBenchBus(Bo_ns::IBlockObject* parent, std::uint32_t id, std::uint8_t mixer)
        : TQVObject(parent, id, false, 0)
        , Mixer(mixer)
    {}
    std::uint8_t GetBusType() const override { return 0; }
    std::uint8_t GetMixerID() const override { return Mixer; }
    bool SetMixerID(std::uint8_t /*mixer*/) override { return false; }
    IVirtualMixer* GetVirtualMixer() override { return nullptr; }
    IVirtualMixerVirtualChild* AsVirtualMixerChild() override { return this; }
    IQVObject* AsQVO() override { return this; }

    std::uint8_t Mixer;
};

// Answers with empty or null values throughout, so a layer has a channel but no source, label or
// ready signal.
class TBenchFaderCh : public IFaderCh
{
public:
    std::uint32_t GetNumber() const override { return 0; }
    std::uint8_t GetMixerNumber() const override { return 0; }
    Platform::UString GetLabel() const override { return {}; }
    TLogicID* GetReadySignal() override { return nullptr; }
    TAudioID* GetSource() override { return nullptr; }
    IQVObject* AsQVO() override { return nullptr; }
    ILogicProviderID* GetLogicProvider(std::uint32_t, bool) override { return nullptr; }
};

class TBenchFader : public TQVObject, public IFader, public IVirtualMixerVirtualChild
{
public:
    TBenchFader(Bo_ns::IBlockObject* parent, std::uint32_t id, std::uint8_t mixer)
        : TQVObject(parent, id, false, 0)
        , Mixer(mixer)
    {
        // Layers 0 and 1 are entered in the vector before they get their plug-ins. The same two
        // types in the same order for every fader keep the work per fader equal, so the cost can
        // be compared between sizes.
        for (std::uint32_t layer = 0; layer < 2; ++layer) {
            auto* added = new TLayer(&Layers, layer);
            (void)Layers.InsertElem(Bo_ns::END, added, false);
            (void)added->AddDSPPlugin(EQ);
            (void)added->AddDSPPlugin(Compressor);
        }
    }
    // The layers are removed while the fader they point back to, and its Channel, still exist.
    ~TBenchFader() override { Layers.Clear(); }
    IVirtualMixerVirtualChild* AsVirtualMixerChild() override { return this; }
    IQVObjectVec* GetLayers() override { return &Layers; }
    // Both layers share the one Channel, as it holds no state. A number without a layer, such as
    // 2, gives null.
    IFaderCh* GetLayerFaderCh(std::uint32_t layer) override
    {
        return Layers.GetByID(layer) ? &Channel : nullptr;
    }
    Bo_ns::IBlockObject* AsBO() override { return this; }
    std::uint8_t GetMixerID() const override { return Mixer; }
    bool SetMixerID(std::uint8_t) override { return false; }
    IVirtualMixer* GetVirtualMixer() override { return nullptr; }

    std::uint8_t Mixer;
    TBenchFaderCh Channel;
    TQVObjectVec Layers{&ClassID_TLayer, this, 4, u"LAYER", 0};
};

class TBenchFixedProc : public TQVObject, public IFixedProc
{
public:
    TBenchFixedProc(Bo_ns::IBlockObject* parent, std::uint32_t id)
        : TQVObject(parent, id, false, 0)
    {
        // The id is the vector's size before the insertion, so EQ gets 0 and Limiter gets 1. The
        // type is set once the function is in the vector.
        for (const std::int32_t type : {EQ, Limiter}) {
            auto* function = new TBenchObject(&Fcts, Fcts.Size());
            (void)Fcts.InsertElem(Bo_ns::END, function, false);
            function->SetInt(u"Type", type);
        }
    }
    ~TBenchFixedProc() override { Fcts.Clear(); }
    ISignalProvidingObject* AsSignalProvidingObject() override { return nullptr; }
    IQVObject* AsQVO() override { return this; }
    IQVObjectVec* GetFcts() override { return &Fcts; }
    // A constant answer; the two functions of the chain show only through GetFcts.
    std::int32_t CountFunctionsOfType(std::uint8_t) override { return 0; }
    Platform::UString GetFirstElementName(bool, bool) override { return {}; }
    std::uint32_t GetProcType() const override { return 0; }

    TQVObjectVec Fcts{&ClassID_TDSPProcessBlock, this, 2, u"Fct", 0};
};

// Supplies the four lists that the device fills; everything else is left to the stub it derives
// from.
class TBenchAudio : public Testing::TAudioStub
{
public:
    IQVObjectVec* GetFixedProcs() override { return &FixedProcs; }
    IQVObjectVec* GetFaders() override { return &Faders; }
    IQVObjectVec* GetPgmBuses() override { return &PgmBuses; }
    IQVObjectVec* GetOutputFcts() override { return &OutputFcts; }
    ~TBenchAudio() override
    {
        // The elements are made with plain new and no other member holds them, so the lists are
        // emptied here before the vectors themselves go.
        FixedProcs.Clear();
        Faders.Clear();
        PgmBuses.Clear();
        OutputFcts.Clear();
    }

    TQVObjectVec FixedProcs{&ClassID_TDSPProcessBlock, nullptr, 1, u"FP", 0};
    TQVObjectVec Faders{&ClassID_TDSPProcessBlock, nullptr, 2, u"Fader", 0};
    TQVObjectVec PgmBuses{&ClassID_TDSPProcessBlock, nullptr, 3, u"Bus", 0};
    TQVObjectVec OutputFcts{&ClassID_TDSPProcessBlock, nullptr, 5, u"OF", 0};
};

// A family device whose hardware fits, with the generated processing of the size.
class TBenchDevice : public Testing::TConstantsDevice
{
public:
    explicit TBenchDevice(std::int32_t size)
        : TConstantsDevice(nullptr, 1)
    {
        // This limit has to grow with the load: at size 4 it is 384, against 96 faders of two
        // layers each, or 192 layers. A fixed limit would end up below the faders of the larger
        // sizes.
        Consts[u"RESOURCE.MAX_FADERS"] = 96 * size;
        Consts[u"RESOURCE.MAX_OUTPUT_FCT_BLOCKSIZE"] = 16;
        for (std::int32_t index = 0; index < 2 * size; ++index)
            Modules.push_back(
                std::make_unique<TBenchModule>(static_cast<std::uint32_t>(index + 1)));
        // Mixer numbers start at 1 and match the position in Mixers plus one, which
        // GetVirtualMixer relies on. The mixers are owned by Mixers and also entered in the base's
        // vector.
        for (std::int32_t index = 0; index < 2 * size; ++index) {
            Mixers.push_back(std::make_unique<TBenchMixer>(static_cast<std::uint32_t>(index + 1)));
            (void)GetVirtualMixers().InsertElem(Bo_ns::END, Mixers.back().get(), false);
        }
        std::uint32_t next = 0;
        // Deals objects out to the mixers in turn. At size 4 there are 8 mixers: index 0 gives
        // mixer 1, index 7 gives 8 and index 8 gives 1 again. So 128 buses make 16 per mixer and
        // 96 faders make 12. The number must fit in 8 bits; size 16 needs 32.
        const auto mixerOf = [size](std::int32_t index) {
            return static_cast<std::uint8_t>(index % (2 * size) + 1);
        };
        for (std::int32_t index = 0; index < 32 * size; ++index)
            (void)Audio.PgmBuses.InsertElem(
                Bo_ns::END, new TBenchBus(&Audio.PgmBuses, next++, mixerOf(index)), false);
        // Fader ids start at 1, unlike those of the buses, output functions and fixed chains,
        // which start at 0.
        for (std::int32_t index = 0; index < 24 * size; ++index)
            (void)Audio.Faders.InsertElem(Bo_ns::END,
                                          new TBenchFader(&Audio.Faders,
                                                          static_cast<std::uint32_t>(index + 1),
                                                          mixerOf(index)),
                                          false);
        for (std::int32_t index = 0; index < 32 * size; ++index)
            (void)Audio.OutputFcts.InsertElem(
                Bo_ns::END, new TBenchObject(&Audio.OutputFcts, static_cast<std::uint32_t>(index)),
                false);
        for (std::int32_t index = 0; index < 8 * size; ++index)
            (void)Audio.FixedProcs.InsertElem(
                Bo_ns::END,
                new TBenchFixedProc(&Audio.FixedProcs, static_cast<std::uint32_t>(index)), false);
    }
    ~TBenchDevice() override
    {
        // The fitter's DSPs and blocks go first, while the modules and audio objects they were
        // made from are still there.
        Fitter.GetDSPs()->Clear();
        Fitter.GetUnassignedProcs()->Clear();
        // The vector belongs to the base class and outlives Mixers. It has to be emptied in this
        // body, or it would be left with pointers to mixers already deleted.
        GetVirtualMixers().ClearWithoutNotify();
    }
    // The hardware check is answered at once, so it adds next to nothing to the measured run.
    std::int32_t DoUpdateHWFitting(std::uint8_t) override { return FittingDone; }
    Bo_ns::IBlockObject* GetDSPFitter() override { return &Fitter; }
    // Appends to the list in ascending block id and does not clear it first. The pointers stay
    // owned by Modules.
    void GetDSPModules(std::vector<TDSPModule*>& list) override
    {
        for (const auto& module : Modules)
            list.push_back(module.get());
    }
    IAudio* GetAudio() override { return &Audio; }
    IVirtualMixer* GetVirtualMixer(std::uint8_t number) override
    {
        // Number 0 and numbers above the count give null; number 1 is the first element, in line
        // with mixerOf.
        return number >= 1 && number <= Mixers.size() ? Mixers[number - 1U].get() : nullptr;
    }

    TBenchAudio Audio;
    std::vector<std::unique_ptr<TBenchModule>> Modules;
    std::vector<std::unique_ptr<TBenchMixer>> Mixers;
    // Declared last, so it is built after the lists and destroyed before them. It receives the
    // device before the constructor body has filled it, so fitting may start only once the device
    // is complete.
    TFittingProcessor Fitter{this};
};

// The built-in table, from a folder without a "DSPResource.ini" of the table benchmarks.
void ReadTable()
{
    // A static initializer runs once per process, although every benchmark calls ReadTable. It
    // stands before the first framework call so that the variable is set by the time anything is
    // written.
    static const bool quiet = (setenv("QXM_DEBUG_OUTPUT", "0", 1), true);
    (void)quiet;
    Bo_ns::InitQXMData();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "qxm-bench-dsp-fitting";
    // The folder has to exist before it can become the current one. Removing a file that is not
    // there is no error. The current folder changes for the whole process, so relative paths used
    // later start here.
    std::filesystem::create_directories(folder);
    std::filesystem::remove(folder / "DSPResource.ini");
    std::filesystem::current_path(folder);
    Dspfunctions_ns::TDSPFunctionsInfo::ReadIniFile();
}

void BM_FittingRun(benchmark::State& state)
{
    ReadTable();
    TBenchDevice device(static_cast<std::int32_t>(state.range(0)));
    // One run before the loop keeps first-time work out of the measurement; each timed run then
    // starts from a device that has been fitted already.
    bool valid = device.Fitter.UpdateFitting();
    for (auto _ : state)
        valid = device.Fitter.UpdateFitting();
    // A failed fitting does not stop the benchmark. It shows as valid = 0, and the time is then
    // that of a failing run, so read this counter before comparing times.
    state.counters["valid"] = valid ? 1 : 0;
    state.counters["load"] = device.Fitter.GetLoad();
    state.counters["blocks"] = static_cast<double>(device.Fitter.GetUnassignedProcs()->Size());
}
// Gives the sizes 1, 2, 4, 8 and 16. Sizes 4 and 16 are the pair for the growth goal.
BENCHMARK(BM_FittingRun)->RangeMultiplier(2)->Range(1, 16)->Unit(benchmark::kMicrosecond);

void BM_MacroBlocks(benchmark::State& state)
{
    ReadTable();
    // The DSPs are set up once, outside the loop, so the loop times the building of the blocks
    // alone. Each pass builds them again on the same device.
    TBenchDevice device(static_cast<std::int32_t>(state.range(0)));
    (void)device.Fitter.InitDSPs();
    for (auto _ : state)
        benchmark::DoNotOptimize(device.Fitter.BuildMacroBlocks());
    state.counters["blocks"] = static_cast<double>(device.Fitter.GetUnassignedProcs()->Size());
}
// Size 4 is the one set against the whole run, so it must stay among the sizes of both benchmarks.
BENCHMARK(BM_MacroBlocks)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace

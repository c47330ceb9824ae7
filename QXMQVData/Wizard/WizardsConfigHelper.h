#pragma once

#include <Platform/Text/UString.h>
#include <QXMQVData/Wizard/WizardConfigHelperIntf.h>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace Bo_ns {
class IHWInfoDB;
}

namespace Qvd_ns {

class IBaseDevice;
class IIOUnit;
class IVirtualMixer;
class TWizardData;

/// The device's "WizMode": 0 for a device the wizard did not make, and for none.
std::uint8_t WizModeOf(IBaseDevice* device);

/// The configuration object of a device's wizard data: it finds the wizard device's units by
/// the database's "WIZARDTYPE" defines, checks the configuration and carries out the wizard's
/// changes. A test may give the device's initialisation steps answers of its own.
class TWizardsConfigHelper : public IWizardConfigHelper
{
public:
    using TStep = std::function<bool(std::uint32_t version, std::uint8_t mode)>;

    TWizardsConfigHelper(TWizardData& data, Bo_ns::IHWInfoDB* database, IBaseDevice* device)
        : FData(data)
        , FDatabase(database)
        , FDevice(device)
    {}
    ~TWizardsConfigHelper() override = default;

    /// Lays the device's fader channels onto its faders in order, the faders beyond the last
    /// channel without one; answers how many it assigned.
    static std::int32_t UpdateChannelAssignment(IBaseDevice& device);
    /// Makes sure some fader carries the fixed processing's channel on its first layer.
    static bool AssignFixedProcessingChannel(IBaseDevice& device);
    /// Deletes the fader channels without source and the selector entries without either
    /// side; answers how many went. 0 for a device that is gone.
    static std::int32_t CleanSweeper(IBaseDevice& device);
    /// Every channel of the unit becomes a fader channel of input pool 1; answers how many,
    /// 0 when the audio system could take no more.
    std::int32_t AddUnitChannelsToInputPool(IIOUnit& unit);
    /// The position of the fader count among 4, 8, 12 and 16.
    static std::uint32_t GetWizardFaderCountIndex(TWizardData& data);

    // Each change answers whether it carried the change out; false makes the wizard data
    // refuse the change. answerMode 0 asks the user, 1 answers Yes, 2 answers No.
    bool ChangeFaderCount(std::uint32_t count, std::int32_t answerMode) override;
    bool ChangeFaderModuleType(std::uint32_t partType) override;
    bool ChangeCoreType(std::uint32_t partType) override;
    bool ChangeWizardMode(std::uint8_t mode);
    /// The first console of a ZJ device takes the type and the units are searched again;
    /// true without a console, else whether the console took the type.
    bool ChangeZJConsoleType(std::uint32_t partType) override;
    /// Connects the core's units again at the ports of the core's wizard mode; false when a
    /// fader module, box or module could not be connected.
    bool ReconnectAllCorePorts();
    /// Connects the unit at the core's port of the define; an occupied port stays as it is
    /// and answers false.
    bool ReconnectUnitToCorePort(IIOUnit* unit, Platform::UStringView name);
    /// Inserts a box of the part type as box n at the core's port of its number.
    bool AddMultiIOBox(std::uint32_t partType, std::uint32_t number);
    /// Deletes box n; false when there was no live box.
    bool RemoveMultiIOBox(std::uint32_t number);
    /// Connects box from at the core port (0: that of box to in the mode, 0: the own mode)
    /// and makes it box to.
    bool
    MoveMultiIOBox(std::uint32_t from, std::uint32_t to, std::uint32_t port, std::uint8_t mode);
    /// The desk and consoles follow the split mode (0 to 3; a split needs (mode + 1) x 4
    /// faders) and the fader modules and the central module are connected to them again.
    bool SetSplitMode(std::uint32_t splitMode) override;
    /// The first console takes the modules up to the split's share of faders, the second the
    /// rest; the last console takes the central module and the TFT. False when the modules'
    /// faders do not add up to the fader count or a module found no console.
    bool ReconnectFadersAndCentralToConsoles();
    /// Connects the console's last port compatible with the central's port to the central.
    bool ReconnectCentralToConsole(IIOUnit* central, std::uint32_t port, IIOUnit* console);
    /// The desk's part type of the split mode; 0 for none.
    std::uint32_t GetFaderFramePartType(std::uint32_t splitMode);
    /// The faders of the first console of the split mode; 0 unsplit.
    static std::uint32_t GetFadersPerConsole(std::uint32_t splitMode);
    /// Copies the project's TFT, meter, programme-key and talkback settings into the wizard
    /// properties (modes 1 to 6); what the project lacks leaves its properties.
    void ReadWizardDataFromProject(std::uint8_t mode);
    /// The same for mode 7: the USB module on and the talkback settings.
    void ReadVazeravireDataFromProject(std::uint8_t mode);
    bool UpdateMultiIOBox(std::uint32_t number,
                          std::uint32_t partType,
                          std::int32_t answerMode) override;
    bool SetMADIOption(bool use) override;
    bool SetGigabitAudioOption(bool use) override;
    bool SetDanteAudioOption(bool use) override;
    bool SetUSB16AudioOption(bool use) override;
    bool SetAES67AudioOption(bool use) override;
    /// The PC view software takes the TFT's place (the box below the highest may move to the
    /// freed port), or the mode's default TFT comes back; false when nothing changed.
    bool SetPCTFTViewOption(bool use) override;
    bool SetEmberOption(bool use) override;

    /// Mounts the core and the boxes other than interlink boxes in the recorded 19-inch
    /// frames again, two a frame in box order; frames are added as needed and the surplus
    /// deleted. False when a unit could not be mounted.
    bool Reconnect19InchFrames();
    /// Records the frames of the core and the boxes; a core outside every frame is mounted in
    /// a free frame or a new one. False when a frame holds too many units.
    bool Check19InchFrames();
    /// The first frame unit with a free slot; none without.
    IIOUnit* FindFree19InchFrame();
    /// Adds the core ports that carry an interlink box to the wizard data's set; its size.
    std::size_t CollectInterlinkPorts();

    /// Four faders take the small core and one box; other counts keep the core and give the
    /// second box the first one's type from 16 faders on.
    void ApplyFaderAndDSPSettings(std::uint32_t faderPartType, std::uint32_t faderCount) override;
    /// A device of mode 1, 2, 4 or 5 loses its desk; others keep everything.
    void LeaveWizardMode() override;
    /// False, silently, when the core gives another mode than the device's or the mode has
    /// no update; else the mode's update.
    bool CheckWizardMode(std::uint32_t version, std::uint8_t mode) override;
    // Each model update runs its steps below their versions in order while they succeed,
    // recording each step's version; false for a version above the model's newest.
    bool UpdatePVPreConfig(std::uint32_t version) override;
    bool UpdateZJPreConfig(std::uint32_t version);
    bool UpdateVazeravirePreConfig(std::uint32_t version);
    // The steps, each from the base configuration of its model; false when it does not read.
    /// The TFT controls take the places of the base configuration's controls of their ids.
    bool UpdateTFTControlsFromBaseConfig();
    /// Meter release, output functions and the faders' plug-ins of the Vazeravire base.
    bool UpdateVazeravireStep17();
    /// View 32 with its keys' functions and the outputs of unit 7 of the Vazeravire base.
    bool UpdateVazeravireStep19();
    /// Modes 1 and 2 up to version 14006: a TFT mount kit as desk gives up its TFT and its
    /// port 100, a loose mount unit goes and the consoles give up their port 100; true for
    /// other devices and when the unit search fails.
    bool RemoveTFTMountKit(std::uint32_t version, std::uint8_t mode) override;
    /// The first layer of the first fader gets the delay plug-in, and the keys of the mode's
    /// redirections their functions and views.
    void RedirectKeys() override;
    /// Empties the wizard data, finds the wizard mode and every unit of the device's wizard
    /// configuration and stores them in the wizard data. True; a unit the device lacks stays
    /// empty for the validation to name.
    bool InitWizardGlobalConfig(std::uint32_t version) override;
    bool DeInitWizardGlobalConfig();
    /// The AND of the checks of a complete wizard configuration, logged as its result.
    bool ValidateWizardConfig(TWizardData& data, std::uint32_t version) override;
    IIOUnit* GetFirstFaderModule() override;
    IIOUnit* GetFirstConsoleUnit() override;
    IIOUnit* GetDeskUnit() override;
    bool HasMADISubmodule() override;
    bool HasGigabitAudioModule() override;

    /// The wizard mode of the device's core: 0 without a core or one the database lists no
    /// mode for. Stores the core and its part type in the wizard data.
    std::uint8_t DetectWizardMode();
    /// Whether the unit is live and of one of the part types that the key terms of
    /// "WizMode<mode>_<name>" name.
    bool IsWizardUnitTypeAllowed(Platform::UStringView name, IIOUnit* unit);
    std::uint32_t FindFaderModules(std::uint8_t mode, IIOUnit* core);
    std::uint32_t FindMultiIOBoxes(std::uint8_t mode, IIOUnit* core);

    TWizardData& GetWizardData() { return FData; }
    Bo_ns::IHWInfoDB* GetDatabase() const { return FDatabase; }
    IBaseDevice* GetDevice() const { return FDevice; }

    // What the steps answer until they are built; the mode is 0 for the last one.
    TStep OnRemoveTFTMountKit;
    TStep OnCheckWizardMode;
    TStep OnInitWizardGlobalConfig;

private:
    /// One step of a model's update: applied below its version, which it then records.
    struct TPreConfigStepEntry
    {
        std::uint32_t Below;
        bool (TWizardsConfigHelper::*Work)();
    };
    bool RunPreConfigSteps(std::uint32_t version,
                           std::uint32_t limit,
                           std::span<const TPreConfigStepEntry> steps);
    // The defines "WIZARDTYPE.WizMode<mode>_<name>..." of the wizard data's own mode.
    std::uint32_t DefinePort(Platform::UStringView name) const;
    std::uint32_t DefinePort(std::uint8_t mode, Platform::UStringView name) const;
    IVirtualMixer* FirstModuleMixer() const;
    bool IsInterlinkBox(IIOUnit* unit) const;
    /// An interlink box leaving its port hands the synchronisation back to the first slot.
    void ReleaseInterlinkSync(IIOUnit* box);
    struct TAudioModuleOption
    {
        const char16_t* Define;
        const char16_t* Label;
        const char16_t* LogText;
        IIOUnit* (TWizardData::*Get)() const;
        void (TWizardData::*Set)(IIOUnit*);
    };
    bool SetAudioModuleOption(const TAudioModuleOption& option, bool use);
    std::uint32_t DefineID(Platform::UStringView name) const;
    std::int32_t DefineValue(Platform::UStringView name) const;
    std::vector<std::uint32_t> AllowedPartTypes(Platform::UStringView name) const;
    std::uint8_t Mode() const;
    /// The unit at the core's port of the define; none without core or define.
    IIOUnit* UnitAtCore(IIOUnit* core, Platform::UStringView name) const;
    IIOUnit* UnitOfID(Platform::UStringView name) const;
    void FindConsoles(std::uint8_t mode, IIOUnit* core, std::uint32_t& interfaces);
    void FindOptionalModules(IIOUnit* core);
    void SetSplitAndFrameStyle(std::uint32_t interfaces);
    /// The console type of an unsplit desk for the style and fader count; 0 for none.
    std::uint32_t GetUnsplitConsoleType() const;
    /// The console types of the split mode's key terms, one a console.
    std::vector<std::uint32_t> GetSplitConsoleTypes(std::uint32_t splitMode) const;
    void ReadTalkbackFromProject();

    TWizardData& FData;
    Bo_ns::IHWInfoDB* FDatabase;
    IBaseDevice* FDevice;
};

}  // namespace Qvd_ns

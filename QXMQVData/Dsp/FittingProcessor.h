#pragma once

#include <QXMQVData/Dsp/DSPModule.h>
#include <QXMQVData/Dsp/DSPProcessBlock.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectVec.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Qvd_ns {

class IBaseDevice;
class TDSP;

/// The DSP fitting processor of a family device, its child with the id ChildID.
class IFittingProcessor
{
public:
    static constexpr std::uint32_t ChildID = 16;

    virtual ~IFittingProcessor() = default;

    virtual IQVObject* GetQVObject() = 0;
    /// The first of the device's DSP modules whose module id is the id; null when none is.
    virtual TDSPModule* GetDSPModule(std::uint32_t moduleID) = 0;
    /// Fits the device's processing onto its DSPs; true when every block found a DSP.
    virtual bool UpdateFitting() = 0;
    virtual bool IsFittingValid() = 0;
    /// The DSP type of the device's DSPs (1, 2 or 4); 0 when no module names one.
    virtual std::int32_t GetPluginMask() = 0;
    /// How often the device's processing uses the function or the functions of its group.
    virtual std::int32_t CountFunctionUse(std::int32_t functionID) = 0;
    virtual std::int32_t GetTotalTicks() = 0;
    virtual std::int32_t GetTotalMemory() = 0;
    /// The load in percent of the last run; 101.0 after a failed one.
    virtual double GetLoad() const = 0;

    // The fitting constants, each 0 until the processor has read them.
    virtual std::int32_t GetSumBlockType() const = 0;
    virtual std::int32_t GetSumLineType() const = 0;
    virtual std::int32_t GetMaxSumLines() const = 0;
    virtual std::int32_t GetOFBlockType() const = 0;
    virtual std::int32_t GetSOFBlockType() const = 0;
    virtual std::int32_t GetTalkbackBlockType() const = 0;
    virtual std::int32_t GetOFLineType() const = 0;
    virtual std::int32_t GetMinOFCount() const = 0;
    virtual std::int32_t GetMinSOFCount() const = 0;
    virtual std::int32_t GetSOFLineType() const = 0;
    virtual std::int32_t GetSOFInputsDivider() const = 0;
    virtual std::int32_t GetSumInputsDivider() const = 0;
    virtual std::int32_t GetTalkbackLineType() const = 0;
    virtual std::int32_t GetCFLineType() const = 0;

    virtual TQVObjectVec* GetDSPs() = 0;
    virtual TQVObjectVec* GetUnassignedProcs() = 0;
    virtual const TDSPModuleList& GetDSPModules() = 0;
};

/// The DSP fitter a family device owns: it builds macro process blocks from the device's
/// processing, splits those that are too large and places every block on one of the DSPs of
/// the device's DSP modules. Its DSP tree is written with the device and never read back.
class TFittingProcessor : public TQVObject, public IFittingProcessor
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TFittingProcessor")

    /// The fitting constants in the order they are read; PluginMask is read before them.
    enum TConstant : std::int32_t
    {
        ConstSumBlock,
        ConstSumLine,
        ConstCFLine,
        ConstOFBlock,
        ConstOFLine,
        ConstSOFBlock,
        ConstSOFLine,
        ConstTalkbackBlock,
        ConstTalkbackLine,
        ConstSumInputsDivider,
        ConstMaxSumLines,
        ConstSOFInputsDivider,
        ConstMinSOFCount,
        ConstMinOFCount,
        ConstLevelDetect,
        ConstLevelDetectTP,
        ConstLoudness,
        ConstStageboxCtrl,
        ConstFixedProc,
        ConstFaderProc,
        ConstMCFaderProc,
        ConstDownmix,
        ConstantCount
    };

    static constexpr std::uint32_t DSPsID = 2;
    static constexpr std::uint32_t UnassignedID = 0;
    static constexpr double FailedLoad = 101.0;
    static constexpr std::int32_t PreferredCount = 10;

    explicit TFittingProcessor(Bo_ns::IBlockObject* device);
    ~TFittingProcessor() override;

    /// Writes the DSPs only; in every state the fitter keeps its child id.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// The DSPs are set up again for the upgraded hardware.
    void AfterUpgradeData(Bo_ns::TBlockFilter& filter) override;

    IQVObject* GetQVObject() override { return this; }
    TDSPModule* GetDSPModule(std::uint32_t moduleID) override;
    /// The device's bus at the running bus index. A run lists the buses once, at the first
    /// look-up: nothing edits them while it goes on, and each line of the run looks up one.
    IQVObject* FindBus(IBaseDevice& device, std::uint32_t index);
    bool UpdateFitting() override;
    bool IsFittingValid() override;
    /// Before the first run the mask the run would find, read without building anything.
    std::int32_t GetPluginMask() override;
    std::int32_t CountFunctionUse(std::int32_t functionID) override;
    std::int32_t GetTotalTicks() override;
    std::int32_t GetTotalMemory() override;
    double GetLoad() const override { return FLoad; }

    std::int32_t GetSumBlockType() const override { return Const(ConstSumBlock); }
    std::int32_t GetSumLineType() const override { return Const(ConstSumLine); }
    std::int32_t GetMaxSumLines() const override { return Const(ConstMaxSumLines); }
    std::int32_t GetOFBlockType() const override { return Const(ConstOFBlock); }
    std::int32_t GetSOFBlockType() const override { return Const(ConstSOFBlock); }
    std::int32_t GetTalkbackBlockType() const override { return Const(ConstTalkbackBlock); }
    std::int32_t GetOFLineType() const override { return Const(ConstOFLine); }
    std::int32_t GetMinOFCount() const override { return Const(ConstMinOFCount); }
    std::int32_t GetMinSOFCount() const override { return Const(ConstMinSOFCount); }
    std::int32_t GetSOFLineType() const override { return Const(ConstSOFLine); }
    std::int32_t GetSOFInputsDivider() const override { return Const(ConstSOFInputsDivider); }
    std::int32_t GetSumInputsDivider() const override { return Const(ConstSumInputsDivider); }
    std::int32_t GetTalkbackLineType() const override { return Const(ConstTalkbackLine); }
    std::int32_t GetCFLineType() const override { return Const(ConstCFLine); }

    TQVObjectVec* GetDSPs() override { return &FDSP; }
    TQVObjectVec* GetUnassignedProcs() override { return &FUnassignedProc; }
    const TDSPModuleList& GetDSPModules() override { return FDSPModules; }

    std::int32_t Const(TConstant constant) const { return FConstants[constant]; }
    /// The constant's name, "RESOURCE.FIT_MACRO_PROC_SUMBLOCK" and so on.
    static const char16_t* ConstName(TConstant constant);
    bool HasRun() const { return FFittingRun; }
    std::uint32_t GetAttempt() const { return FAttempt; }
    void SetAttempt(std::uint32_t attempt) { FAttempt = attempt; }
    std::int32_t GetModuleCount() const { return FModuleCount; }
    const TMessageIDSet& GetRemainingKinds() const { return FRemainingKinds; }

    /// Reads the constants and makes one empty DSP per DSP of every module; false without
    /// any DSP.
    bool InitDSPs();
    /// The unassigned blocks of the device's processing; false when they cannot fit.
    bool BuildMacroBlocks();
    /// The highest use in percent of any resource of the DSPs, the modules' channels and the
    /// fader layers.
    double CalcLoad();

    // The placement steps, each true when every block of its kind found a DSP.
    bool PlaceOutputBlocks();
    bool PlaceSumBlocks();
    bool PlaceStageboxBlocks();
    bool PlaceRemainingBlocks();

    /// The unassigned block of the type (any type with 0xFFFF) with the largest counter.
    TDSPProcessBlock* FindLargestBlock(std::int32_t type, std::int32_t counter);
    /// The DSP with the most room left; null without DSPs.
    TDSP* FindFreestDSP();
    /// The unassigned block of the remaining kinds that takes most of the reference.
    TDSPProcessBlock* NextRemainingBlock(const Dspfunctions_ns::TDSPResource& reference);
    /// How well the block goes onto the DSP; 0.0 when it cannot go there.
    double RateDSP(TDSP& dsp, TDSPProcessBlock& block);
    /// The best-rated DSP, or the best of the preferred ones that can take the block.
    TDSP* FindDSP(TDSPProcessBlock& block, const std::uint32_t* preferred, std::int32_t count);
    /// Moves the block from the unassigned blocks onto the DSP.
    void HandOver(TDSPProcessBlock& block, TDSP& dsp);

private:
    IBaseDevice* Device() const;
    /// The device's constant, read without a part.
    std::int32_t DeviceConst(Platform::UStringView name);
    static std::int32_t ModuleConst(TDSPModule& module, Platform::UStringView name);
    /// A new block of the type with the id at the end of the unassigned blocks.
    TDSPProcessBlock& NewBlock(std::uint32_t id, std::int32_t type);
    TDSP* DSPAt(std::uint32_t index) const;
    TDSPProcessBlock* UnassignedAt(std::uint32_t index) const;
    bool IsSumKind(std::int32_t type) const;
    bool IsOutputKind(std::int32_t type) const;

    bool HasUnplaceableProcessing();
    void AddLevelDetectorBlocks();
    void AddFixedProcBlocks();
    void AddDownmixBlocks();
    void AddFaderBlocks();
    void AddMCFaderBlocks();
    std::int32_t AddSumBlocks();
    std::int32_t AddTalkbackBlock();
    void
    SplitBlocks(std::int32_t type, std::int32_t target, std::int32_t limit, std::int32_t& count);
    std::int32_t AddOutputBlocks();
    std::int32_t AddSuperOutputBlock();
    void SplitOutputBlocks(std::int32_t target, std::int32_t limit, std::int32_t& count);
    bool CheckFunctionLimits();

    IBaseDevice* FDevice = nullptr;
    bool FFittingRun = false;
    bool FFittingValid = false;
    std::int32_t FModuleCount = 0;
    std::int32_t FPluginMask = 0;
    std::array<std::int32_t, ConstantCount> FConstants{};
    std::uint32_t FAttempt = 0;
    TMessageIDSet FRemainingKinds;
    TDSPModuleList FDSPModules;
    // The run's modules by the ids they had when the DSPs were made from them, the first of
    // each id, so that a DSP finds the module it was made from: it asks at every rating.
    std::unordered_map<std::uint32_t, TDSPModule*> FModulesByID;
    TQVObjectVec FDSP;
    TQVObjectVec FUnassignedProc;
    double FLoad = 0.0;
    bool FConstantsRead = false;
    bool FInRun = false;
    bool FRunBusesListed = false;
    std::vector<IQVObject*> FRunBuses;
};

}  // namespace Qvd_ns

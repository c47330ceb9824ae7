/*
 * Replaces the DSP fitter in tests that need its constants and modules but no fitting. The answers
 * come straight from public fields, read anew on each call, so a test may change them at any time.
 * Updating always reports success, while counts, totals and load stay at 0.
 */
#pragma once

#include <QXMQVData/Dsp/DSPModule.h>
#include <QXMQVData/Dsp/FittingProcessor.h>

#include <cstdint>
#include <map>

namespace Testing {

/// A device's DSP fitter with the constants and modules the test chooses; the device's own
/// fitter steps aside for it (child id 16) or the test device hands it out.
class TTestDSPFitter : public Qvd_ns::TQVObject, public Qvd_ns::IFittingProcessor
{
public:
    TTestDSPFitter(Bo_ns::IBlockObject* device, std::int32_t mask)
        : TQVObject(device, ChildID, false, 0)
        , Mask(mask)
    {}

    Qvd_ns::IQVObject* GetQVObject() override { return this; }
    // Uses find, so asking for an unknown id gives null and leaves no empty entry in the map.
    Qvd_ns::TDSPModule* GetDSPModule(std::uint32_t moduleID) override
    {
        const auto found = Modules.find(moduleID);
        return found == Modules.end() ? nullptr : found->second;
    }
    bool UpdateFitting() override { return true; }
    bool IsFittingValid() override { return true; }
    std::int32_t GetPluginMask() override { return Mask; }
    std::int32_t CountFunctionUse(std::int32_t /*functionID*/) override { return 0; }
    std::int32_t GetTotalTicks() override { return 0; }
    std::int32_t GetTotalMemory() override { return 0; }
    double GetLoad() const override { return 0.0; }
    std::int32_t GetSumBlockType() const override { return SumBlock; }
    std::int32_t GetSumLineType() const override { return SumLine; }
    std::int32_t GetMaxSumLines() const override { return MaxSumLines; }
    std::int32_t GetOFBlockType() const override { return OFBlock; }
    std::int32_t GetSOFBlockType() const override { return SOFBlock; }
    std::int32_t GetTalkbackBlockType() const override { return TalkbackBlock; }
    std::int32_t GetOFLineType() const override { return OFLine; }
    std::int32_t GetMinOFCount() const override { return MinOFCount; }
    std::int32_t GetMinSOFCount() const override { return MinSOFCount; }
    std::int32_t GetSOFLineType() const override { return SOFLine; }
    std::int32_t GetSOFInputsDivider() const override { return SOFInputsDivider; }
    std::int32_t GetSumInputsDivider() const override { return SumInputsDivider; }
    std::int32_t GetTalkbackLineType() const override { return TalkbackLine; }
    std::int32_t GetCFLineType() const override { return CFLine; }
    // There are no lists of DSPs or unassigned blocks behind this fitter, so code under test that
    // walks them needs another one.
    Qvd_ns::TQVObjectVec* GetDSPs() override { return nullptr; }
    Qvd_ns::TQVObjectVec* GetUnassignedProcs() override { return nullptr; }
    const Qvd_ns::TDSPModuleList& GetDSPModules() override { return ModuleList; }

    // Has no default and comes from the constructor; the constants below start at 0 until the test
    // sets them.
    std::int32_t Mask;
    std::int32_t SumBlock = 0;
    std::int32_t SumLine = 0;
    std::int32_t MaxSumLines = 0;
    std::int32_t OFBlock = 0;
    std::int32_t SOFBlock = 0;
    std::int32_t TalkbackBlock = 0;
    std::int32_t OFLine = 0;
    std::int32_t MinOFCount = 0;
    std::int32_t MinSOFCount = 0;
    std::int32_t SOFLine = 0;
    std::int32_t SOFInputsDivider = 0;
    std::int32_t SumInputsDivider = 0;
    std::int32_t TalkbackLine = 0;
    std::int32_t CFLine = 0;
    // Plain pointers that the test keeps alive. GetDSPModule looks only here and GetDSPModules
    // returns only the list below, so a module needed by both has to be entered in both.
    std::map<std::uint32_t, Qvd_ns::TDSPModule*> Modules;
    Qvd_ns::TDSPModuleList ModuleList;
};

}  // namespace Testing

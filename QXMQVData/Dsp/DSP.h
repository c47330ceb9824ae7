#pragma once

#include <QXMQVData/Dsp/DSPModule.h>
#include <QXMQVData/Dsp/DSPProcessBlock.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Qvd_ns {

/// One signal processor of one DSP module as the fitting sees it: a root process block that
/// takes the blocks placed on it within its capacity. Its id is the module id times 256 plus
/// the DSP's index in the module.
class TDSP : public TDSPProcessBlock, public IDSP
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TDSP")

    static constexpr std::uint32_t DSPsPerModuleShift = 8;

    explicit TDSP(Bo_ns::IBlockObject* owner);
    ~TDSP() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// Written only: its channels, then the blocks placed on it.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    IQVObject* GetQVObject() override { return this; }
    IDSPProcessBlock* GetProcessBlock() override { return this; }
    void SetCapacity(const Dspfunctions_ns::TDSPResource& capacity) override;
    void AddBlock(IDSPProcessBlock* block) override;
    TDSPModuleChannels GetModuleChannels() override;
    TDSPModuleChannels GetModuleUsedChannels() override;
    TDSPModuleChannels GetFreeChannels() override;
    double GetFreeScore() override;

    std::uint32_t GetModuleID() const { return GetID() >> DSPsPerModuleShift; }

private:
    // The DSPs of its module in the holder's order, found while the holder's change count was
    // ModuleDSPsChange: every rating asks for the module's channels, and a walk of every DSP
    // there would make a rating cost the device's size.
    std::vector<TDSP*> FModuleDSPs;
    const TQVObjectVec* FModuleDSPsHolder = nullptr;
    std::uint32_t FModuleDSPsChange = 0;
};

}  // namespace Qvd_ns

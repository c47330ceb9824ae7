#pragma once

#include <Platform/Text/UString.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Dsp/DSPResource.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectVec.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>

namespace Platform {
class TStringList;
}

namespace Bo_ns {
class TObjectsList;
}

namespace Qvd_ns {

class IDSP;
class IFittingProcessor;

/// An ordered set of 32-bit type ids.
using TMessageIDSet = std::set<std::uint32_t>;

/// Under which class a sub-process was added. Every type is entered under Any as well.
enum class TDSPSubProcClass : std::int32_t
{
    Any = 0,
    Standard = 1,
    Additional = 2,
};

/// "Any", "Standard" or "Additional"; empty for any other value.
Platform::UString GetSubProcClassText(TDSPSubProcClass subProcClass);

using TDSPSubProcClasses = std::map<TDSPSubProcClass, TMessageIDSet>;

/// The process types the blocks test by number. The second hexadecimal digit names the DSP
/// type: 0x10.. DSP type 1, 0x11.. DSP type 2, 0x12.. DSP type 4.
namespace DSPProcessType {
constexpr std::int32_t None = 0;
constexpr std::int32_t Automix = 61;
constexpr std::int32_t ReservedChannel = 0x2003;
constexpr std::int32_t DSPRoot = 0x1011;
constexpr std::int32_t FillLineID = 0xFFFF;

// Offsets within a family; a family adds its base.
constexpr std::int32_t FamilyDSP1 = 0x1000;
constexpr std::int32_t FamilyDSP2 = 0x1100;
constexpr std::int32_t FamilyDSP4 = 0x1200;
constexpr std::int32_t FixedProc = 0x00;
constexpr std::int32_t FaderProc = 0x01;
constexpr std::int32_t LevelDetect = 0x02;
constexpr std::int32_t SumBlock = 0x03;
constexpr std::int32_t SumLine = 0x04;
constexpr std::int32_t OFBlock = 0x05;
constexpr std::int32_t OFLine = 0x06;
constexpr std::int32_t SOFBlock = 0x07;
constexpr std::int32_t SOFLine = 0x08;
constexpr std::int32_t CardPort = 0x09;
constexpr std::int32_t CFLine = 0x10;
constexpr std::int32_t Root = 0x11;
constexpr std::int32_t TalkbackBlock = 0x12;
constexpr std::int32_t TalkbackLine = 0x13;
constexpr std::int32_t SumBlockMCh = 0x14;
constexpr std::int32_t SumLineMCh = 0x15;
constexpr std::int32_t TalkbackBlockMCh = 0x16;
constexpr std::int32_t TalkbackLineMCh = 0x17;
constexpr std::int32_t Loudness = 0x18;
constexpr std::int32_t FaderProcMCh = 0x19;
constexpr std::int32_t Downmix = 0x20;
constexpr std::int32_t LevelDetectTruePeak = 0x21;
}  // namespace DSPProcessType

/// One node of a device's processing tree as the DSP fitting sees it.
class IDSPProcessBlock
{
public:
    virtual ~IDSPProcessBlock() = default;

    virtual IQVObject* GetQVObject() = 0;
    virtual std::int32_t CountSubProcs(TDSPSubProcClass subProcClass) = 0;
    virtual IDSPProcessBlock* GetSubProc(std::int32_t index, TDSPSubProcClass subProcClass) = 0;
    virtual IDSPProcessBlock* FindSubProc(std::uint32_t id, std::int32_t type) = 0;
    virtual IDSPProcessBlock* SplitToFit(IDSP* dsp) = 0;
    virtual bool CanAddSubProc(std::int32_t type) = 0;
    virtual bool CanTakeBlock(IDSPProcessBlock* block) = 0;
    virtual Dspfunctions_ns::TDSPResource GetCapacity() const = 0;
    virtual Dspfunctions_ns::TDSPResource GetResources() = 0;
    virtual Dspfunctions_ns::TDSPResource GetResources(TMessageIDSet& functions) = 0;
    virtual void SetFitOrder(std::int32_t order) = 0;
    virtual std::int32_t GetFitOrder() const = 0;
    virtual void SetProcessType(std::int32_t type) = 0;
    virtual void SetProcessTypeByName(Platform::UStringView name) = 0;
    virtual IDSPProcessBlock*
    Split(std::int32_t counter, std::int32_t parts, std::int32_t current) = 0;
    virtual IDSPProcessBlock* AddLine(std::uint32_t id,
                                      std::int32_t type,
                                      std::uint32_t factor,
                                      std::uint32_t newID,
                                      TDSPSubProcClass subProcClass) = 0;
    virtual std::int32_t CountFillLines() = 0;
    virtual std::int32_t GetProcessType() const = 0;
    virtual void Dump(Platform::TStringList& lines, std::int32_t indent) = 0;
    virtual const Dspfunctions_ns::TDSPFunction& GetFunction() const = 0;
    virtual IDSPProcessBlock* AddSubProc(std::int32_t type, TDSPSubProcClass subProcClass) = 0;
    virtual IDSPProcessBlock* AddSubProcByName(Platform::UStringView name,
                                               TDSPSubProcClass subProcClass) = 0;
    virtual void SetMFact(std::uint32_t factor) = 0;
    virtual std::int32_t FillLines(std::int32_t type, std::uint32_t factor) = 0;
    virtual Bo_ns::TObjectsList& CollectFunctions(Bo_ns::TObjectsList& list) = 0;
    virtual Dspfunctions_ns::TDSPResource GetFreeResources() = 0;
    virtual Dspfunctions_ns::TDSPResource GetFreeResources(TMessageIDSet& functions) = 0;
    virtual double GetScore() const = 0;
    virtual void SetScore(double score) = 0;
    virtual std::int32_t CountSubProcsOfType(std::int32_t type) = 0;
    virtual Dspfunctions_ns::TDSPResource GetFreeResourcesWith(IDSPProcessBlock* block) = 0;
    virtual double GetSimilarity(IDSPProcessBlock* block) = 0;
    virtual Platform::UString GetBlockName() = 0;
    virtual void SetMultiChannelCounts(std::int32_t buses, std::int32_t faderChannels) = 0;
    virtual Platform::UString GetParentBlockName() = 0;
};

class TDSPProcessBlock;

/// Keeps a copy of one block's class sets, so that a trial insertion leaves no trace in them.
class TTempSubProcClassMgr
{
public:
    explicit TTempSubProcClassMgr(TDSPProcessBlock& block);
    /// Writes the copy back into the block.
    void Restore();

private:
    TDSPProcessBlock& FBlock;
    TDSPSubProcClasses FCopy;
};

/// A node of the processing tree of a family device: a macro block, one of its lines, a DSP
/// function instance or, as TDSP, a whole DSP. Its cost follows from the DSP function of its
/// type, from its sub-blocks and from the formulas of its kind. Blocks are written with their
/// fitting and never read back.
class TDSPProcessBlock : public TQVObject, public IDSPProcessBlock
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TDSPProcessBlock")

    static constexpr std::uint32_t SubProcessingID = 0;
    static constexpr std::uint32_t SubProcsMode = 2;

    explicit TDSPProcessBlock(Bo_ns::IBlockObject* owner);
    TDSPProcessBlock(Bo_ns::IBlockObject* owner, std::int32_t type);
    ~TDSPProcessBlock() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// Empties the sub-blocks, the capacity and the type; the class sets stay.
    void Clear();
    /// Written only, in the 32-bit form; nothing is read back.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// Process blocks take no part in the project search.
    bool GetSearchProperties(Bo_ns::TObjectsList& list) override;

    virtual void ResetBlock();
    IQVObject* GetQVObject() override { return this; }
    void SetFitOrder(std::int32_t order) override { FFitOrder = order; }
    std::int32_t GetFitOrder() const override { return FFitOrder; }
    double GetScore() const override { return FScore; }
    void SetScore(double score) override { FScore = score; }
    const Dspfunctions_ns::TDSPFunction& GetFunction() const override { return FFunction; }
    void SetProcessType(std::int32_t type) override;
    void SetProcessTypeByName(Platform::UStringView name) override;
    Platform::UString GetBlockName() override;
    std::int32_t GetProcessType() const override { return FProcessTypeID; }
    void SetMultiChannelCounts(std::int32_t buses, std::int32_t faderChannels) override;
    Dspfunctions_ns::TDSPResource GetCapacity() const override { return FCapacity; }
    void SetMFact(std::uint32_t factor) override;
    Dspfunctions_ns::TDSPResource GetResources() override;
    Dspfunctions_ns::TDSPResource GetResources(TMessageIDSet& functions) override;
    Dspfunctions_ns::TDSPResource GetFreeResources() override;
    Dspfunctions_ns::TDSPResource GetFreeResources(TMessageIDSet& functions) override;
    std::int32_t CountSubProcs(TDSPSubProcClass subProcClass) override;
    bool CanAddSubProc(std::int32_t type) override;
    bool CanTakeBlock(IDSPProcessBlock* block) override;
    Dspfunctions_ns::TDSPResource GetFreeResourcesWith(IDSPProcessBlock* block) override;
    IDSPProcessBlock* AddSubProc(std::int32_t type, TDSPSubProcClass subProcClass) override;
    IDSPProcessBlock* AddSubProcByName(Platform::UStringView name,
                                       TDSPSubProcClass subProcClass) override;
    IDSPProcessBlock* AddLine(std::uint32_t id,
                              std::int32_t type,
                              std::uint32_t factor,
                              std::uint32_t newID,
                              TDSPSubProcClass subProcClass) override;
    std::int32_t FillLines(std::int32_t type, std::uint32_t factor) override;
    IDSPProcessBlock* GetSubProc(std::int32_t index, TDSPSubProcClass subProcClass) override;
    IDSPProcessBlock* FindSubProc(std::uint32_t id, std::int32_t type) override;
    std::int32_t CountFillLines() override;
    std::int32_t CountSubProcsOfType(std::int32_t type) override;
    double GetSimilarity(IDSPProcessBlock* block) override;
    IDSPProcessBlock* SplitToFit(IDSP* dsp) override;
    IDSPProcessBlock*
    Split(std::int32_t counter, std::int32_t parts, std::int32_t current) override;
    void Dump(Platform::TStringList& lines, std::int32_t indent) override;
    Bo_ns::TObjectsList& CollectFunctions(Bo_ns::TObjectsList& list) override;
    Platform::UString GetParentBlockName() override;

    /// The DSP type mask; asked of the device's fitter once while it is not known.
    std::uint32_t GetDSPType();
    bool IsMacroBlock() const;
    std::int32_t GetMinLines();
    std::int32_t GetLineDivider();
    /// Moves as many lines as the line divider says into the target; false, and nothing
    /// moved, when this block has too few movable lines.
    bool MoveBlockLine(TDSPProcessBlock& target, bool fromEnd);

    /// The fitter of the block's device; null outside a device or without a fitter.
    IFittingProcessor* GetFitter() const;
    TQVObjectVec& GetSubProcessing() { return FSubProcessing; }
    const TDSPSubProcClasses& GetSubProcClasses() const { return FSubProcClasses; }
    std::uint32_t GetMFact() const { return FMFact; }
    bool HasCapacity() const { return FHasCapacity; }
    bool IsDirty() const { return FDirty; }
    /// Also forgets the kept sub-block sums of the block and of every block above it, since
    /// each of them counts this one.
    void MarkDirty();
    /// The vector that holds this block; null when it is in none.
    TQVObjectVec* GetHoldingVector() const;
    /// The sub-block at the index as a process block; null beyond the end.
    TDSPProcessBlock* GetSubBlock(std::uint32_t index) const;
    /// The block whose sub-block this is; null when it is in no block's vector.
    TDSPProcessBlock* GetOwnerBlock() const;

protected:
    friend class TTempSubProcClassMgr;

    /// Enters the type under Any and under the class.
    void EnterSubProcType(std::int32_t type, TDSPSubProcClass subProcClass);
    void SetCapacityRecord(const Dspfunctions_ns::TDSPResource& capacity);
    void SetDSPType(std::uint32_t type) { FDSPType = type; }
    /// Appends a new empty sub-block with the id.
    TDSPProcessBlock& AppendSubBlock(std::uint32_t id);
    /// Takes the block object itself in at the end and adds its resources to the kept sums,
    /// so that the next count costs this block alone.
    void AppendCounted(TDSPProcessBlock& block);

private:
    // The counter-wise sum of the sub-blocks' resources and the functions they counted, as a
    // count from an empty set gives them. Valid while Kept and the vector's change count is
    // ChangeCount: a block placed on a DSP or tried there changes them by its own resources
    // instead of a count of every block on it.
    struct TSubBlockSums
    {
        Dspfunctions_ns::TDSPResource Sum;
        TMessageIDSet Functions;
        std::uint32_t ChangeCount = 0;
        bool Kept = false;
    };

    /// Clear without telling the blocks above; the destructor's part.
    void ClearOwn();
    /// The block and every block above it count the sub-blocks again at their next count.
    void ForgetSubSums();
    /// The kept sums, counted again when they no longer hold.
    const TSubBlockSums& KeptSubSums();
    Dspfunctions_ns::TDSPResource SumSubBlocks(TMessageIDSet& functions);
    /// The block's own function and the formulas of its kind over the sub-blocks' sum.
    Dspfunctions_ns::TDSPResource WithOwnResources(const Dspfunctions_ns::TDSPResource& subs,
                                                   TMessageIDSet& functions);
    /// The resources the block would have with the other one placed on it.
    Dspfunctions_ns::TDSPResource GetResourcesWith(TDSPProcessBlock& block);
    /// The block is inserted for a trial, then taken out and handed back where it was.
    template <class TMeasure>
    void WithTrialBlock(TDSPProcessBlock& block, TMeasure measure);
    std::uint32_t RoundFactor(std::uint32_t factor, std::int32_t divider) const;
    Dspfunctions_ns::TDSPResource ApplyKindFormulas(const Dspfunctions_ns::TDSPResource& own,
                                                    const Dspfunctions_ns::TDSPResource& subs,
                                                    const Dspfunctions_ns::TDSPResource& sum);
    /// The new block of a split, next to this one in its vector; null outside a vector.
    TDSPProcessBlock* AppendSibling();
    /// Gives every line of the new block back and deletes it.
    void TakeBackLines(TDSPProcessBlock& created);
    void MoveOneLine(TDSPProcessBlock& target, TQVObjectVec& from, std::uint32_t index);
    bool IsSummingBlock() const;
    std::int32_t BusFormatFactor();
    std::int32_t LevelDetectorFactor();

    Dspfunctions_ns::TDSPResource FResources;
    Dspfunctions_ns::TDSPResource FCapacity;
    TDSPSubProcClasses FSubProcClasses;
    Dspfunctions_ns::TDSPFunction FFunction;
    TQVObjectVec FSubProcessing;
    double FScore = 0.0;
    std::int32_t FFitOrder = 0;
    std::int32_t FProcessTypeID = 0;
    std::uint32_t FDSPType = 0;
    std::uint32_t FMFact = 0;
    std::int32_t FMultiChBuses = 0;
    std::int32_t FMultiChFaderChannels = 0;
    // The bus format factor of the line with the id FBusFactorID. A fitting asks it at every
    // resource count of every DSP a block is tried on, and the bus cannot change during one.
    std::uint32_t FBusFactorID = 0xFFFFFFFFu;
    std::int32_t FBusFactor = 1;
    TSubBlockSums FSubSums;
    bool FHasCapacity = false;
    bool FDirty = true;
};

}  // namespace Qvd_ns

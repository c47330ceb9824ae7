#pragma once

#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Filters/StreamedValues.h>
#include <QXMData/Values/HexNum.h>
#include <QXMData/Values/VarString2.h>

#include <cstdint>
#include <memory>

namespace Bo_ns {

class TQXMPropertyData;
class TQXMPropertyInfoTypesEx;
struct tstor;

/// The bit of a block's option that marks an object its class writes inline: without a block
/// header of its own in the binary forms, without an element of its own in XML.
constexpr std::uint32_t BlockOptionInline = 0x01;

/// What every filter shares: the stream, the IO state and flags, the file-header values, the
/// highest result with the message list, the context of a message, progress reports and the
/// chain of child filters that stands for the nesting of blocks. A concrete filter adds its
/// stream form: the values, the blocks, Read and Write.
///
/// A top-level filter owns the messages and the streamed-values set, and a stream it opened
/// from a file name; a child filter (one per block, made by BeginBlock) owns nothing and uses
/// its parent's.
class TBlockFilterBase : public TBlockFilter
{
public:
    /// A top-level filter on a stream the caller keeps; null for a walk without one.
    TBlockFilterBase(Platform::TStream* stream,
                     std::uint16_t flags,
                     const TBlockFilterVersion* version);
    /// A top-level filter that opens the file itself when Read or Write starts (reading:
    /// others may read; writing: the file is created) and closes it when the call ends,
    /// unless bffManyObjects.
    TBlockFilterBase(const Platform::UString& fileName,
                     std::uint16_t flags,
                     const TBlockFilterVersion* version);
    /// A child filter for one block of the parent, on the parent's stream.
    explicit TBlockFilterBase(TBlockFilterBase& parent);
    /// A child filter on another stream with its own flags, from position 0 (the body of a
    /// compressed block).
    TBlockFilterBase(TBlockFilterBase& parent, Platform::TStream& stream, std::uint16_t flags);
    ~TBlockFilterBase() override;
    TBlockFilterBase(const TBlockFilterBase&) = delete;
    TBlockFilterBase& operator=(const TBlockFilterBase&) = delete;

    void Release() override;
    std::int32_t GetFilterKind() const override { return FFilterKind; }
    void Init(Platform::TStream* stream,
              std::uint16_t flags,
              const TBlockFilterVersion* version) override;
    TFilterResult WriteFileHeader(Platform::UStringView fileID) override;

    Platform::TStream* GetStream() const override { return FStream; }
    int GetIOState() const override { return FIOState; }
    TFilterResult GetResult() const override { return FResult; }
    void SetResult(TFilterResult code) override;
    TBOVector<TBlockMsg, 0, 0>& GetMessages() override;
    TBlockMsg* GetWorstMessage() override;
    void GetMessagesText(Platform::UString& text) override;
    std::uint16_t GetFlags() const override { return FFlags; }
    void SetWideStrings(bool wide) override;
    TStreamedValues& GetStreamedValues() override { return *FStreamedValues; }
    TBlockFilter* GetParentFilter() const override { return FParentFilter; }

    std::int32_t GetBlockSize() const override { return -1; }
    std::uint32_t PeekBlockID() override { return 0; }
    void SkipBlock(std::uint32_t /*id*/, bool /*onlyThatID*/) override {}
    /// Walks the sub-blocks of the current block from its first value with PeekBlockID and
    /// SkipBlock; needs GetBlockHeaderSize and GetBlockSize of a filter with blocks.
    bool SeekToBlock(std::uint32_t id) override;
    void BeginList() override;

    /// The parent's context, the block name without what is no ASCII letter or digit, ":",
    /// then the value being streamed.
    Platform::UString GetContextText() const override;
    void ReportProgress() override;
    void SetProgressCallback(TFilterProgressCallback callback,
                             void* userData,
                             std::uint32_t intervalMs) override;
    const TFilterProgress& GetProgressCallback() const override { return FProgress; }
    std::uint32_t GetProgressInterval() const override { return FProgressInterval; }
    bool GetShowProgress() const override { return FShowProgress; }
    void SetShowProgress(bool show) override { FShowProgress = show; }

    void AddProcessedCount(std::uint32_t count) override { FProcessedCount += count; }
    std::uint32_t GetProcessedCount() const override { return FProcessedCount; }
    std::uint32_t GetProcessedStart() const override { return FProcessedStart; }
    std::uint32_t GetProcessedDelta() const override;
    void ResetProcessedCount() override { FProcessedCount = 0; }
    std::uint32_t GetDepth() const override { return FDepth; }
    TBlockFilterVersion& GetVersion() override { return FVersion; }
    IBlockObject* GetCurrentObject() const override { return FCurrentObject; }
    void SetCurrentObject(IBlockObject* object) override { FCurrentObject = object; }
    bool GetCurrentBOStream(Platform::TStream& /*stream*/,
                            std::int32_t /*filterKind*/,
                            bool /*withHeader*/) override
    {
        return false;
    }
    void FinishStream() override {}
    void SetCacheID(std::uint32_t index) override { FCacheID = index; }
    std::uint32_t GetCacheID() const override { return FCacheID; }

    bool IsFileVersionLess(std::int64_t version) const override;
    bool IsFileVersionGreater(std::int64_t version) const override;
    bool IsFileVersionEqual(std::int64_t version) const override;
    bool IsFileVersionAtLeast(std::int64_t version) const override;
    bool IsFileVersionInRange(std::int64_t from, std::int64_t to) const override;

    // Property IO. Each value, member or member object is streamed at most once per walk:
    // its address joins the streamed-values set that the walk's filters share.
    TFilterResult DoIOPropertyList(IQXMPropertyManager& manager) override;
    /// By storage: a number or object the property holds, the whole member of bit fields
    /// (then the property reads its bits again), or a member object.
    TFilterResult DoIOProperty(IQXMProperty& property) override;
    /// Writing only: the type's converter turns the value into the form to be written.
    virtual void BeginPropertyIO(IQXMProperty& property, TQXMPropertyData& value);
    /// Reading only: the converter turns the value read into the form used now; an object
    /// value on bit fields is told it was read.
    virtual void EndPropertyIO(IQXMProperty& property, TQXMPropertyData& value);
    /// A block value through DoIO, else a block object through DoIONamedBO; nothing without
    /// an object.
    virtual TFilterResult DoIOPropertyObject(IQXMProperty& property, TQXMPropertyData& value);
    /// A number at the width its converter's mode gives (1, 2 or 4 bytes, or not at all),
    /// else at its type's own; floats always as doubles. A value not read stays as it was.
    virtual TFilterResult DoIOPropertyValue(IQXMProperty& property, TQXMPropertyData& value);
    /// A plain field that has no property object yet, streamed as DoIOProperty streams its
    /// property: a bit field's whole member, a value word's number, a text's string value. A
    /// filter that treats properties its own way treats these fields the same way here.
    virtual TFilterResult DoIOField(const TQXMPropertyInfoTypesEx& shape, const tstor& storage);
    /// Whether DoIOField takes waiting texts. A filter that hands a text property's value to
    /// hooks of its own together with the property answers false: the texts of an object are
    /// then made into properties before DoIOPropertyList walks them.
    virtual bool TakesFieldTexts() const { return true; }

    /// Writes the whole stream to a file; every failure is only logged.
    void DumpStream(const Platform::UString& fileName);

protected:
    /// Names the value being streamed for the duration of one DoIO, for the context text.
    /// Inline: every value of a walk passes here.
    class TValueNameScope
    {
    public:
        TValueNameScope(TBlockFilterBase& filter, const char16_t* name)
            : FFilter(filter)
            , FPrevious(filter.FValueName)
        {
            filter.FValueName = name;
        }
        ~TValueNameScope() { FFilter.FValueName = FPrevious; }
        TValueNameScope(const TValueNameScope&) = delete;
        TValueNameScope& operator=(const TValueNameScope&) = delete;

    private:
        TBlockFilterBase& FFilter;
        const char16_t* FPrevious;
    };

    /// Appends the message of the code with the context text.
    void AddResultMessage(TFilterResult code);
    /// Sets the result without a message: a walk's start, or a state a filter leaves behind.
    void ResetResult(TFilterResult code = frOk) { FResult = code; }

    /// The five header values, read or written through the filter's DoIO, with their checks:
    /// another file ID gives 1006, a program older than the file requires 1000, a file older
    /// than the oldest this program reads 1001. Nothing more is to be read after any of them.
    TFilterResult DoFileHeader();

    /// The start of a top-level Read or Write. Without bffManyObjects, and on the first call
    /// with it: the file of a file-name filter is opened, the result reset and the stream
    /// rewound (not with bffContinue). False when the file cannot be opened (result 999).
    bool BeginWalk(int ioState);
    /// The end of a top-level Read or Write: closes a file opened by BeginWalk unless
    /// bffManyObjects.
    void EndWalk();
    /// The last step of every Read: with a result below 999, the object's DoAfterLoading, in
    /// a monitor task "Prepare objects in <name>" while the progress monitor is active.
    void FinishRead(Platform::UStringView name, IBlockObject* object, TFilterResult result);
    /// The highest code of the messages from the index on; 0 without any. What Read and
    /// Write answer.
    TFilterResult GetHighestMessageCode(std::uint32_t from = 0);
    /// EndBlock's merge of a child into this filter: its processed delta is added (unless the
    /// child is this filter), and an error of 999 or more becomes this filter's result.
    void MergeChild(TBlockFilter& child);
    /// A header read for an object gave it the inline mark, which only a block without a
    /// header carries: the object would be written back without the header that its readers
    /// look for. 999 on this block's filter with the line (the block name for its %s); the
    /// block ends as the header read it.
    void RefuseInlineOption(std::uint32_t& option, const char16_t* line);

    /// Every field as a child filter of its parent starts a block: what it takes from the
    /// parent, the rest as a new filter has it. The child constructor and a child kept for
    /// the parent's next block both go through here, so a kept child carries nothing over.
    void TakeParentState();

    void SetFilterKind(std::int32_t kind) { FFilterKind = kind; }
    void SetIOState(int ioState) { FIOState = ioState; }
    void SetFlags(std::uint16_t flags) { FFlags = flags; }
    const char16_t* GetBlockName() const { return FBlockName; }
    void SetBlockName(const char16_t* name) { FBlockName = name; }
    const char16_t* GetValueName() const { return FValueName; }
    /// Where the stream stood when this reading child was made (its block header).
    std::int64_t GetStartPosition() const { return FStartPosition; }
    void SetStartPosition(std::int64_t position) { FStartPosition = position; }
    const Platform::UString& GetFileName() const { return FFileName; }
    TBVarString2& GetFileID();
    THexUint& GetWriteTime() { return FWriteTime; }
    bool IsListPending() const { return FListPending; }
    void SetListPending(bool pending) { FListPending = pending; }
    bool IsFirstRun() const { return FFirstRun; }

private:
    // The file version read, without the marker bit; 0 when none was read.
    std::int64_t FileVersionForTests() const;

    std::unique_ptr<TBOVector<TBlockMsg, 0, 0>> FMessages;  // top-level filter only
    TBlockFilterVersion FVersion;
    THexUint FWriteTime;
    std::uint32_t FProcessedCount = 0;
    std::uint32_t FProcessedStart = 0;
    bool FShowProgress = false;
    std::uint32_t FCacheID = 0;
    TBlockFilterBase* FParentFilter = nullptr;
    const char16_t* FBlockName = nullptr;
    const char16_t* FValueName = nullptr;
    Platform::UString FFileName;
    IBlockObject* FCurrentObject = nullptr;
    Platform::TStream* FStream = nullptr;
    std::int64_t FStartPosition = 0;
    /// Made at its first use: only a top-level filter reads or writes a file header, and a
    /// child filter is made for every block.
    std::unique_ptr<TBVarString2> FFileID;
    TFilterResult FResult = frOk;
    int FIOState = 0;
    std::uint16_t FFlags = 0;
    bool FFirstRun = true;
    std::uint32_t FDepth = 0;
    bool FListPending = false;
    std::uint32_t FProgressInterval = 0;
    TFilterProgress FProgress;
    std::int32_t FFilterKind = fkBlockFilterBase;
    // The set of a top-level filter; a child, made for every block of a walk and living only
    // inside its parent's walk, points to its parent's.
    std::unique_ptr<TStreamedValues> FOwnStreamedValues;
    TStreamedValues* FStreamedValues = nullptr;
    std::unique_ptr<Platform::TStream> FOwnedStream;  // opened from FFileName
};

}  // namespace Bo_ns

#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/Filters/FilterResult.h>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace Platform {
class TStream;
}  // namespace Platform

namespace Bo_ns {

class IBlockObject;
class IBlockValue;
class IQXMProperty;
class IQXMPropertyManager;
class TBlockMsg;
template <class T, int ID_T, int Sorted>
class TBOVector;
class TBlockFilter;
/// The addresses a walk's property IO has streamed already; one set for a top-level filter and
/// all its child filters.
struct TStreamedValues;

/// Told of a walk's progress: with the user data, the filter, a total and a position (writing:
/// 0 and the processed count; otherwise the stream's size and position).
using TFilterProgressCallback = std::function<void(
    void* userData, TBlockFilter& filter, std::int64_t total, std::int64_t position)>;

/// A progress callback with the user data it is called with.
struct TFilterProgress
{
    TFilterProgressCallback Callback;
    void* UserData = nullptr;
};

// IO states of a walk.
constexpr int ioRead = 1;
constexpr int ioWrite = 2;
constexpr int ioClearValues = 3;
constexpr int ioResetChildren = 4;

// Flag bits of a filter.
constexpr std::uint16_t bffNoHeader = 0x0001;
constexpr std::uint16_t bffCrcTrailer = 0x0002;
constexpr std::uint16_t bffManyObjects = 0x0004;
constexpr std::uint16_t bffContinue = 0x0020;
constexpr std::uint16_t bffWideStrings = 0x0040;
constexpr std::uint16_t bffNoCompression = 0x0080;
constexpr std::uint16_t bffValuesOnly = 0x0800;
constexpr std::uint16_t bffKeepWriteTime = 0x2000;

// Kinds of filters, which data classes compare to decide what to stream.
constexpr std::int32_t fkBlockFilterBase = 1;
constexpr std::int32_t fkBinaryFilter = 2;
constexpr std::int32_t fkBigBinaryFilter = 3;
constexpr std::int32_t fkBinaryFilter32 = 4;
constexpr std::int32_t fkInitFilter = 5;
constexpr std::int32_t fkXMLFilter = 6;
constexpr std::int32_t fkAnalyseFilter = 8;
constexpr std::int32_t fkWalkingFilter = 9;  // auto label, data fix, data validator
constexpr std::int32_t fkRefSystemFilter = 10;
constexpr std::int32_t fkIDLocalizerFilter = 11;

/// The version value set carries in bit 0x40 a marker that every comparison ignores.
constexpr std::uint32_t VersionMarkerBit = 0x40;

/// A visitor that walks a tree of block objects: each object lists its members to it, and
/// the filter reads, writes, clears or resets them by its IO state. A data class never knows
/// which filter it talks to. Every failure is a result code; no operation throws for bad
/// data. From a result of 999 up a filter neither reads nor writes any more.
class TBlockFilter
{
public:
    virtual ~TBlockFilter() = default;

    /// Destroys the filter.
    virtual void Release() = 0;
    virtual Platform::UString GetFilterName() const = 0;
    virtual std::int32_t GetFilterKind() const = 0;
    /// Restarts the filter on a stream (may be null) with a flag word; a version record, when
    /// given, is copied.
    virtual void
    Init(Platform::TStream* stream, std::uint16_t flags, const TBlockFilterVersion* version) = 0;

    /// Reads the named top-level block into an existing object.
    virtual TFilterResult Read(Platform::UStringView name, IBlockObject* object) = 0;
    /// Writes the object as the named top-level block.
    virtual TFilterResult Write(Platform::UStringView name, IBlockObject* object) = 0;
    /// Writes the file header alone (nothing with bffNoHeader) under the file ID; answers the
    /// highest message code.
    virtual TFilterResult WriteFileHeader(Platform::UStringView fileID) = 0;

    /// The stream read or written; null for a filter without one.
    virtual Platform::TStream* GetStream() const = 0;
    virtual int GetIOState() const = 0;
    virtual TFilterResult GetResult() const = 0;
    /// Keeps the highest code; a code above 98 also adds a message.
    virtual void SetResult(TFilterResult code) = 0;
    /// The messages of the walk, shared by every filter of its blocks.
    virtual TBOVector<TBlockMsg, 0, 0>& GetMessages() = 0;
    /// The first message of the highest code; a walk without messages gets the "Ok" message.
    virtual TBlockMsg* GetWorstMessage() = 0;
    /// Appends "\n<number> - <line>" per message in the order they arose, numbered from 1, or
    /// "\nNO messages from blockfilter." when there is none.
    virtual void GetMessagesText(Platform::UString& text) = 0;
    /// How many messages the walk has recorded so far.
    std::uint32_t GetMessageCount();
    virtual std::uint16_t GetFlags() const = 0;
    /// Sets or clears bffWideStrings.
    virtual void SetWideStrings(bool wide) = 0;
    virtual TStreamedValues& GetStreamedValues() = 0;
    /// The filter of the enclosing block; null for a top-level filter.
    virtual TBlockFilter* GetParentFilter() const = 0;

    // One value under its name (null for none). Binary filters store numbers big-endian.
    virtual TFilterResult DoIO(const char16_t* name, IBlockValue& value, const void* key) = 0;
    virtual TFilterResult DoIO(const char16_t* name, unsigned char& value) = 0;
    virtual TFilterResult DoIO(const char16_t* name, unsigned short& value) = 0;
    virtual TFilterResult DoIO(const char16_t* name, unsigned int& value) = 0;
    virtual TFilterResult DoIO(const char16_t* name, char& value) = 0;
    virtual TFilterResult DoIO(const char16_t* name, char16_t& value) = 0;
    virtual TFilterResult DoIO(const char16_t* name, short& value) = 0;
    virtual TFilterResult DoIO(const char16_t* name, int& value) = 0;
    virtual TFilterResult DoIO(const char16_t* name, std::int64_t& value) = 0;
    virtual TFilterResult DoIO(const char16_t* name, double& value) = 0;
    virtual TFilterResult DoIO(const char16_t* name, bool& value) = 0;
    /// A raw byte stream.
    virtual TFilterResult DoIO(const char16_t* name, Platform::TStream& stream) = 0;
    /// A run of numbers of one width, each under the name: the same bytes, texts and results
    /// as that many calls of DoIO one after the other, which is what a filter does unless it
    /// can take the run at once. An object of many numbers passes them as a few runs, so that
    /// a walk costs a call per run instead of one per number. Answers the result after the
    /// last number; the result as it is for an empty run.
    virtual TFilterResult
    DoIONumbers(const char16_t* name, unsigned char* values, std::size_t count);
    virtual TFilterResult
    DoIONumbers(const char16_t* name, unsigned short* values, std::size_t count);
    virtual TFilterResult
    DoIONumbers(const char16_t* name, unsigned int* values, std::size_t count);
    virtual TFilterResult
    DoIONumbers(const char16_t* name, std::int64_t* values, std::size_t count);
    virtual TFilterResult DoIONumbers(const char16_t* name, double* values, std::size_t count);

    /// One sub-object in a block of its own. A non-zero id makes the member optional: a null
    /// member is not written, and reading a block of another id leaves the member empty.
    virtual TFilterResult
    DoIONamedBO(const char16_t* name, IBlockObject*& object, std::uint32_t id) = 0;

    /// Opens a sub-block: current is replaced by the filter of the block.
    virtual void BeginBlock(TBlockFilter*& current,
                            const char16_t* name,
                            std::uint32_t& id,
                            std::uint32_t& option,
                            bool checkID,
                            std::int32_t fixedSize,
                            bool big) = 0;
    /// Closes the sub-block that current stands for and puts the enclosing filter back;
    /// answers the block's size.
    virtual std::int32_t EndBlock(TBlockFilter*& current, std::uint32_t option) = 0;
    virtual std::int32_t GetBlockSize() const = 0;
    /// While reading, the ID of the next block of the current block without consuming it; 0
    /// when there is none or the filter has no blocks to peek.
    virtual std::uint32_t PeekBlockID() = 0;
    /// While reading, skips the next block of the current block; with onlyThatID only when
    /// its ID is id. Does nothing for a filter without blocks to skip.
    virtual void SkipBlock(std::uint32_t id, bool onlyThatID) = 0;
    /// While reading, looks for the sub-block with the ID among the blocks of the current
    /// block, from its first value on. Found: the next block read is that one. Not found:
    /// the position returns to the first value and the answer is false.
    virtual bool SeekToBlock(std::uint32_t id) = 0;
    /// Streams every described property of the manager in position order while the results
    /// stay 0; answers the last result.
    virtual TFilterResult DoIOPropertyList(IQXMPropertyManager& manager) = 0;
    /// Streams one described property: a number held by the property under its name, an
    /// object value as a value or a sub-object; other types and storages are not streamed.
    virtual TFilterResult DoIOProperty(IQXMProperty& property) = 0;
    /// While reading, the bytes of the current block not read yet; -1 for a filter that does
    /// not know them (one without a stream, or not reading).
    virtual std::int64_t GetBlockBytesLeft() const { return -1; }
    /// The length of a block header for an object of the fixed block size (-1: the header
    /// carries a size); -1 for a filter without block headers.
    virtual std::int32_t GetBlockHeaderSize(std::int32_t /*fixedSize*/) const { return -1; }
    virtual void BeginCompressedBlock(TBlockFilter*& current) = 0;
    virtual void EndCompressedBlock(TBlockFilter*& current) = 0;

    /// Called by a container before a list: while reading, the next member missing at the
    /// end of the block ends the list with frEndOfList and no message.
    virtual void BeginList() = 0;

    /// The names of the blocks in work joined by colons, then the value's name.
    virtual Platform::UString GetContextText() const = 0;
    /// Tells the progress callback, at most once per interval for the whole process; without
    /// one, with show-progress set, the progress monitor.
    virtual void ReportProgress() = 0;
    virtual void SetProgressCallback(TFilterProgressCallback callback,
                                     void* userData,
                                     std::uint32_t intervalMs) = 0;
    virtual const TFilterProgress& GetProgressCallback() const = 0;
    virtual std::uint32_t GetProgressInterval() const = 0;
    /// The progress switch: off at construction, taken over by sub-block filters.
    virtual bool GetShowProgress() const = 0;
    virtual void SetShowProgress(bool show) = 0;

    virtual void AddProcessedCount(std::uint32_t count) = 0;
    virtual std::uint32_t GetProcessedCount() const = 0;
    /// The parent's count when this child filter was made; 0 for a top-level filter.
    virtual std::uint32_t GetProcessedStart() const = 0;
    /// What this filter counted beyond its start; never below 0.
    virtual std::uint32_t GetProcessedDelta() const = 0;
    virtual void ResetProcessedCount() = 0;
    virtual std::uint32_t GetDepth() const = 0;
    virtual TBlockFilterVersion& GetVersion() = 0;
    virtual IBlockObject* GetCurrentObject() const = 0;
    virtual void SetCurrentObject(IBlockObject* object) = 0;
    /// Copies the bytes of the current block into the stream; false for a filter that cannot.
    virtual bool
    GetCurrentBOStream(Platform::TStream& stream, std::int32_t filterKind, bool withHeader) = 0;
    /// Completes a stream kept open over several top-level objects.
    virtual void FinishStream() = 0;
    /// The slot of the filter in a filter cache.
    virtual void SetCacheID(std::uint32_t index) = 0;
    virtual std::uint32_t GetCacheID() const = 0;

    // Comparisons with the file version read from the header; false when none was read.
    virtual bool IsFileVersionLess(std::int64_t version) const = 0;
    virtual bool IsFileVersionGreater(std::int64_t version) const = 0;
    virtual bool IsFileVersionEqual(std::int64_t version) const = 0;
    virtual bool IsFileVersionAtLeast(std::int64_t version) const = 0;
    /// from <= file version <= to.
    virtual bool IsFileVersionInRange(std::int64_t from, std::int64_t to) const = 0;
};

}  // namespace Bo_ns

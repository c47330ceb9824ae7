#pragma once

#include <QXMData/Filters/BlockFilterBase.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Platform {
class TMemoryStream;
}  // namespace Platform

namespace Bo_ns {

class TWrittenLayout;

/// The compact binary block form: every object is a block of an 8-bit ID, an 8-bit
/// BlockOption and a 16-bit big-endian Size, then its body; numbers are big-endian, strings
/// carry a one- or two-byte length, compressed bodies are zlib data, and a CRC-32 trailer
/// may close the stream. The base of the two other binary filters, which change only the
/// block header and where child filters come from.
class TBinaryFilter : public TBlockFilterBase
{
public:
    /// A child filter with the way it is given back: deleted, or returned to a cache.
    using TChildFilter = std::unique_ptr<TBinaryFilter, void (*)(TBinaryFilter*)>;

    TBinaryFilter(Platform::TStream* stream,
                  std::uint16_t flags,
                  const TBlockFilterVersion* version);
    TBinaryFilter(const Platform::UString& fileName,
                  std::uint16_t flags,
                  const TBlockFilterVersion* version);
    /// The filter of one block of the parent.
    explicit TBinaryFilter(TBinaryFilter& parent);
    /// The filter of a compressed body: the whole stream is its block.
    TBinaryFilter(TBinaryFilter& parent, Platform::TStream& stream, std::uint16_t flags);
    /// A top-level filter that wrote several objects with a CRC appends it once here.
    ~TBinaryFilter() override;

    Platform::UString GetFilterName() const override { return u"TBinaryFilter"; }

    TFilterResult Read(Platform::UStringView name, IBlockObject* object) override;
    TFilterResult Write(Platform::UStringView name, IBlockObject* object) override;

    TFilterResult DoIO(const char16_t* name, IBlockValue& value, const void* key) override;
    TFilterResult DoIO(const char16_t* name, unsigned char& value) override;
    TFilterResult DoIO(const char16_t* name, unsigned short& value) override;
    TFilterResult DoIO(const char16_t* name, unsigned int& value) override;
    TFilterResult DoIO(const char16_t* name, char& value) override;
    TFilterResult DoIO(const char16_t* name, char16_t& value) override;
    TFilterResult DoIO(const char16_t* name, short& value) override;
    TFilterResult DoIO(const char16_t* name, int& value) override;
    TFilterResult DoIO(const char16_t* name, std::int64_t& value) override;
    TFilterResult DoIO(const char16_t* name, double& value) override;
    TFilterResult DoIO(const char16_t* name, bool& value) override;
    /// Reading takes the rest of the block; writing gives the whole stream.
    TFilterResult DoIO(const char16_t* name, Platform::TStream& stream) override;
    /// Runs of a plain memory stream go across in pieces; the rest number by number.
    TFilterResult
    DoIONumbers(const char16_t* name, unsigned char* values, std::size_t count) override;
    TFilterResult
    DoIONumbers(const char16_t* name, unsigned short* values, std::size_t count) override;
    TFilterResult
    DoIONumbers(const char16_t* name, unsigned int* values, std::size_t count) override;
    TFilterResult
    DoIONumbers(const char16_t* name, std::int64_t* values, std::size_t count) override;
    TFilterResult DoIONumbers(const char16_t* name, double* values, std::size_t count) override;
    TFilterResult
    DoIONamedBO(const char16_t* name, IBlockObject*& object, std::uint32_t id) override;
    /// Also notes a list in the layout of a write.
    void BeginList() override;

    void BeginBlock(TBlockFilter*& current,
                    const char16_t* name,
                    std::uint32_t& id,
                    std::uint32_t& option,
                    bool checkID,
                    std::int32_t fixedSize,
                    bool big) override;
    std::int32_t EndBlock(TBlockFilter*& current, std::uint32_t option) override
    {
        return EndBlock(current, option, nullptr);
    }
    std::int32_t GetBlockSize() const override { return static_cast<std::int32_t>(FBlockSize); }
    std::int64_t GetBlockBytesLeft() const override;
    /// The next block's ID byte; 0 at the data end.
    std::uint32_t PeekBlockID() override;
    /// Reads this filter's 4-byte header and moves past the body when the ID byte matches,
    /// or whatever it is without onlyThatID; otherwise returns to where it stood.
    void SkipBlock(std::uint32_t id, bool onlyThatID) override;
    std::int32_t GetBlockHeaderSize(std::int32_t fixedSize) const override
    {
        return fixedSize == -1 ? 4 : 2;
    }
    void BeginCompressedBlock(TBlockFilter*& current) override;
    void EndCompressedBlock(TBlockFilter*& current) override;

    /// The work behind Read and Write.
    virtual TFilterResult DoRead(Platform::UStringView name, IBlockObject* object);
    virtual TFilterResult DoWrite(Platform::UStringView name, IBlockObject* object);
    /// Reads or writes the header of the block this child filter stands for.
    virtual void DoBlockHeader(const char16_t* name,
                               std::uint32_t& id,
                               std::uint32_t& option,
                               bool testID,
                               std::int32_t fixedSize,
                               bool big);
    /// Ends the block: patches its Size, or checks that its reader took it all.
    virtual void DoBlockFooter(std::uint32_t option);

    /// A read of a stream carried inside another read (a copy held in the other's data)
    /// inflates from the other read's budget, so that what one open inflates stays bounded by
    /// its file however its streams nest. Nothing changes for an outer filter of another kind.
    void DrawInflateBudgetFrom(TBlockFilter& outer);

    /// The layout that every block this top-level filter writes from now on is noted in, so
    /// that the bytes can be walked again without the objects; null notes none.
    void SetWrittenLayout(TWrittenLayout* layout) { FLayout = layout; }

    /// Appends the big-endian CRC-32 of the bytes from the position to the end.
    static void AppendStreamCRC(Platform::TStream& stream);
    /// Whether the big-endian number after count bytes from the position (0: up to the last
    /// four) is their CRC-32; false for a stream without room for it.
    static bool CheckStreamCRC(Platform::TStream& stream, std::int64_t count);

protected:
    /// The top-level filters of the other binary forms, with their filter kind.
    TBinaryFilter(Platform::TStream* stream,
                  std::uint16_t flags,
                  const TBlockFilterVersion* version,
                  std::int32_t kind);
    TBinaryFilter(const Platform::UString& fileName,
                  std::uint16_t flags,
                  const TBlockFilterVersion* version,
                  std::int32_t kind);

    /// What the three binary filters' DoIONamedBO differ in.
    struct TNamedBOTexts
    {
        const char* LockLocation;
        const char16_t* BeginCompressed;  // "... Begin %s compressed object(%s)"
        const char16_t* EndCompressed;    // "... End %s compressed object(%s)"
        const char16_t* InlineHeader;     // "... (Near Object \"%s\")"
    };

    /// One sub-object in a block of its own, the same for every binary filter.
    TFilterResult DoIONamedBO(const char16_t* name,
                              IBlockObject*& object,
                              std::uint32_t id,
                              const TNamedBOTexts& texts);
    /// The filter of a new block of this one, and of a compressed body on the stream.
    virtual TChildFilter NewChildFilter();
    virtual std::unique_ptr<TBinaryFilter> NewBodyFilter(Platform::TStream& stream,
                                                         std::uint16_t flags);
    /// EndBlock, which logs a failed child with the line ("...context(%s)
    /// stream-size/pos(%lli/%lli)") when there is one.
    std::int32_t EndBlock(TBlockFilter*& current, std::uint32_t option, const char16_t* failedLine);
    /// The parts of DoBlockHeader and DoBlockFooter that do not depend on the header's form.
    /// An inline block: its values in the parent's body, bounded by the fixed size or by the
    /// parent's block.
    void BeginInlineBlock(std::int32_t fixedSize);
    /// After the header's fields were read from headerStart: 1004 when they were not all
    /// there, and result 1 with the stream back at the header for another ID; false then.
    bool TakeReadHeader(std::int64_t headerStart, bool idMatches);
    /// The body of the size starts here; 1008 with the line (the block name for its %s)
    /// when it passes the data end.
    void BeginReadBody(std::int64_t size, const char16_t* tooShortLine);
    /// A read block ends: 2 at its end, 101 before it, 1008 with the line beyond it; the
    /// stream goes to its end.
    void EndReadBlock(const char16_t* tooShortLine);
    /// An inline block ends where its values did.
    void EndInlineBlock();
    /// What the forms' footers differ in: the largest body their Size field can state, how a
    /// written length goes into that field (the caller puts the stream back), and the line
    /// of a read block that passes the data end.
    virtual std::int64_t GetBodySizeLimit() const;
    virtual void WriteSizeField(std::int64_t length);
    virtual const char16_t* GetFooterTooShortLine() const;
    /// The next count bytes of the data into header, the stream staying where it is; false
    /// when they are not all there or the filter does not read.
    bool PeekHeader(std::uint8_t* header, std::int64_t count);
    /// Moves count bytes on, at most to the data end.
    void SkipData(std::int64_t count);
    /// The big-endian number of the four bytes.
    static std::uint32_t BigEndian32(const std::uint8_t* at);
    /// The stream's position (defined in StreamPosition.h).
    std::int64_t StreamPosition();
    /// Overwrites count written bytes from at when the stream is a plain memory stream that
    /// holds them and the walk has no error; false, nothing changed, otherwise.
    bool PatchInPlace(std::int64_t at, const void* bytes, std::size_t count);
    /// The filter this child's block belongs to.
    TBinaryFilter* GetParentBinaryFilter() const;
    /// The filter of the walk's stream, which every block and body filter of it belongs to.
    TBinaryFilter& GetTopBinaryFilter();
    /// What the walk may still inflate: its top-level filter's own budget, or the one it drew.
    std::int64_t& InflateBudget();

    /// The checks and results of reading count bytes of the current block, without reading
    /// them; false when they are not to be read.
    bool TakeFromBlock(std::int64_t count);
    /// The same where the caller knows the stream's position.
    bool TakeFromBlock(std::int64_t position, std::int64_t count);
    /// Reads bytes of the current block; false when nothing or too little was read.
    bool ReadStream(void* buffer, std::int64_t count);
    /// The same from the stream's position as the caller knows it.
    bool ReadStream(void* buffer, std::int64_t position, std::int64_t count);
    /// Writes the bytes where a plain memory stream has room for them, the result left as it
    /// is, as a run of numbers written one by one in place leaves it; false, nothing written,
    /// when the general way decides.
    bool WriteFieldsInPlace(const void* buffer, std::size_t count);
    /// Writes the bytes unless the result is 999 or more; false when nothing was written.
    bool WriteBytes(const void* buffer, std::int64_t count);
    /// ReadStream or WriteBytes by the IO state.
    bool ReadBytes(void* buffer, std::int64_t count);
    /// A number of 1, 2, 4 or 8 bytes, big-endian in the stream.
    template <class T>
    TFilterResult DoValue(const char16_t* name, T& value);
    /// DoIONumbers of numbers of 1, 2, 4 or 8 bytes.
    template <class T>
    TFilterResult DoValues(const char16_t* name, T* values, std::size_t count);
    /// DoValue through the stream's own calls, with the value's name for the context.
    template <class T>
    TFilterResult DoValueThroughStream(const char16_t* name, T& value);
    /// The uncompressed length and the inflated body, into the memory stream.
    void ReadCompressedBlock(Platform::TMemoryStream& body);
    /// The number of bytes deflated and the zlib data of the memory stream.
    void WriteCompressedBlock(Platform::TMemoryStream& body);
    /// The CRC-32 of a kept-open stream of several objects, once.
    void AppendFinalCRC();

    std::int64_t FBlockSize = 0;     // the current block's body; a header's own while it is read
    std::int64_t FDataEnd = 0;       // where the data end: the stream size, less a trailer
    std::int64_t FBlockStart = 0;    // the body of the current block
    std::int64_t FSizePosition = 0;  // the Size field while writing; -1 without one
    bool FBig = false;               // the block keeps size bits 16-23 in its option byte
    std::int32_t FHeaderLength = 0;  // the current block's header, while it is read
    // Reading: where the streamed addresses of this block start; forgotten when it ends.
    std::size_t FStreamedMark = 0;

private:
    // The big-endian CRC-32 after the last byte of a stream written with 0x0002.
    static constexpr std::int64_t CrcTrailerSize = 4;

    std::uint8_t* Scratch();
    /// The stream as a plain memory stream, or null: only a stream of that class itself lets
    /// values take their bytes in place, past the virtual calls of a stream.
    static Platform::TMemoryStream* PlainMemory(Platform::TStream* stream);
    /// The common case of ReadStream, inline: a value inside its block while the block reads
    /// well, from a plain memory stream. False, nothing changed, when the general way decides.
    bool ReadInPlace(void* buffer, std::size_t count);
    /// The common case of WriteBytes, inline: a value that fits the room of a plain memory
    /// stream. False, nothing changed, when the general way decides.
    bool WriteInPlace(const void* buffer, std::size_t count);

    /// The filter of a block opening below this one: the kept child made ready again, else a
    /// new child, kept when none is yet.
    TBinaryFilter* OpenChildFilter();
    /// The child's block ended: the kept child waits for the next block, another is freed.
    void CloseChildFilter(TBinaryFilter* child);
    /// The rest of TakeParentState for a block's filter: the fields of the binary forms.
    void TakeParentBlockState();
    /// At a walk's end: the kept children go, so that a filter between walks holds no slot
    /// of a cache.
    void ReleaseKeptChild();

    // The filter of the blocks below this one, made once and made ready again for each block
    // (its own kept child with it), so that the blocks of a walk cost no filter each; freed
    // with the walk's end. Other blocks open below it at the same time, the last one
    // innermost, have filters of their own, freed when they end or, when an exception leaves
    // a block unended, with this filter.
    TChildFilter FKeptChild{nullptr, nullptr};
    bool FKeptChildOpen = false;
    std::vector<TChildFilter> FOpenChildren;
    // A compressed body while its object is read or written, and the filter on it.
    std::unique_ptr<Platform::TMemoryStream> FBody;
    std::unique_ptr<TBinaryFilter> FBodyFilter;
    // The top-level filter's buffer for encoded values, shared by all its children.
    std::unique_ptr<std::uint8_t[]> FOwnScratch;
    std::uint8_t* FScratch = nullptr;
    // What the walk may still inflate; kept by the top-level filter for all its bodies, and
    // taken from its stream's size at the first body.
    std::int64_t FInflateBudget = -1;
    std::int64_t* FDrawnBudget = nullptr;  // an outer read's, which outlives this filter
    // The layout of a write, shared by all filters of the walk, and this filter's block and
    // stream in it.
    TWrittenLayout* FLayout = nullptr;
    std::int32_t FLayoutBlock = -1;
    std::int32_t FLayoutStream = 0;
    // The stream when PlainMemory found it to be one, for this filter's walk; used only while
    // it is still the filter's stream.
    Platform::TMemoryStream* FMemory = nullptr;
    bool FFinalCRCDone = false;
    bool FIsBody = false;  // the filter of a compressed body, on a stream of the block's own
};

}  // namespace Bo_ns

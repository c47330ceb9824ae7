/*
 * Records where each block of one write landed, then checks the written bytes against those
 * records. While writing, Begin answers the index that End, BeginList and BeginBody take later,
 * and End fills in the body length the check relies on. CheckWrittenLayout32 works on its own copy
 * of the stream and takes the blocks in recorded order, so that an enclosing block's extent and
 * inflated body are ready before the blocks inside it are looked at. It answers the first mismatch
 * as text.
 */
#include "WrittenLayout.h"

#include <Platform/Io/MemoryStream.h>
#include <Platform/Io/Stream.h>
#include <Platform/Text/Format.h>
#include <QXMData/Filters/Binary/BinaryFilter.h>
#include <QXMData/Filters/Binary/CompressedBody.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Filters/BlockFilterBase.h>

#include <memory>

namespace Bo_ns {

namespace {

constexpr std::int64_t LayoutFileHeaderSize = 20;
constexpr std::int64_t LayoutTrailerSize = 4;
constexpr std::int64_t LayoutHeaderSize = 12;
constexpr std::int64_t LayoutFixedHeaderSize = 8;
constexpr std::int64_t LayoutBodyLengthSize = 4;

// An inline block has no header bytes. Otherwise the ID and option take 8 bytes, and a FixedSize
// of -1 adds a 4-byte size word, giving 12.
std::int64_t HeaderLength32(const TWrittenBlock& block)
{
    if ((block.Option & BlockOptionInline) != 0)
        return 0;
    return block.FixedSize == -1 ? LayoutHeaderSize : LayoutFixedHeaderSize;
}

std::uint32_t LayoutWord(const std::uint8_t* at)
{
    return static_cast<std::uint32_t>(at[0]) << 24 | static_cast<std::uint32_t>(at[1]) << 16
           | static_cast<std::uint32_t>(at[2]) << 8 | at[3];
}

// Where the blocks a block encloses lie: its body, or the stream of its compressed body.
struct TLayoutExtent
{
    std::int32_t Stream = 0;
    std::int64_t Start = 0;
    std::int64_t End = 0;
};

// What the walk met inside a block so far.
struct TLayoutInside
{
    TLayoutExtent Extent;
    // The end of the last direct child met; the next child may not start before it.
    std::int64_t ChildEnd = 0;
    // Has a meaning for the list only while HasElements is true.
    std::int64_t ElementEnd = 0;
    bool HasElements = false;
};

}  // namespace

std::int32_t TWrittenLayout::Begin(const TWrittenBlock& block)
{
    FBlocks.push_back(block);
    return static_cast<std::int32_t>(FBlocks.size() - 1);
}

void TWrittenLayout::End(std::int32_t index, std::int64_t length)
{
    FBlocks[static_cast<std::size_t>(index)].Length = length;
}

void TWrittenLayout::BeginList(std::int32_t index)
{
    TWrittenBlock& block = FBlocks[static_cast<std::size_t>(index)];
    // Only the first call sets the start, so a repeated call does not drop elements already
    // recorded from the list.
    if (block.ListFrom < 0)
        block.ListFrom = static_cast<std::int32_t>(FBlocks.size());
}

std::int32_t TWrittenLayout::BeginBody(std::int32_t index)
{
    // Counting up before the number is used starts the bodies at 1 and leaves 0 for the written
    // stream.
    FBlocks[static_cast<std::size_t>(index)].Body = ++FBodies;
    return FBodies;
}

Platform::UString
CheckWrittenLayout32(Platform::TStream& written, const TWrittenLayout& layout, std::uint16_t flags)
{
    const std::vector<TWrittenBlock>& blocks = layout.Blocks();
    if (blocks.empty())
        return u"no block was written";
    // The written stream and each compressed body once it is inflated, with their data ends.
    std::vector<std::unique_ptr<Platform::TMemoryStream>> streams;
    for (std::int32_t index = 0; index <= layout.Bodies(); ++index)
        streams.push_back(std::make_unique<Platform::TMemoryStream>());
    // -1 marks a body that is not inflated yet; a block said to lie in it is refused until the
    // block that holds the body has been passed.
    std::vector<std::int64_t> ends(streams.size(), -1);
    Platform::TMemoryStream& file = *streams[0];
    file.LoadFromStream(written);
    const bool crc = (flags & bffCrcTrailer) != 0;
    if (crc && !TBinaryFilter::CheckStreamCRC(file, 0))
        return u"its CRC-32 is not the one of its bytes";
    // The trailer is not block data. A 20-byte file header, a 12-byte block header, a 100-byte
    // body and a trailer make 136 bytes: the data end at 132, and the top block must run from 20
    // to 132.
    ends[0] = file.GetSize() - (crc ? LayoutTrailerSize : 0);

    std::vector<TLayoutInside> inside(blocks.size());
    for (std::size_t index = 0; index < blocks.size(); ++index) {
        const TWrittenBlock& block = blocks[index];
        const auto stream = static_cast<std::size_t>(block.Stream);
        if (block.Stream < 0 || stream >= streams.size() || ends[stream] < 0)
            return Platform::Format(u"block %u at %lli is in a body that was not written", block.ID,
                                    block.Position);
        const std::int64_t bodyStart = block.Position + HeaderLength32(block);
        const std::int64_t bodyEnd = bodyStart + block.Length;
        // Has to stand before the header is read: it keeps the range from Position to bodyEnd, and
        // with it each header word, inside the loaded bytes.
        if (block.Position < 0 || block.Length < 0 || bodyEnd > ends[stream])
            return Platform::Format(u"block %u at %lli passes the end of the data", block.ID,
                                    block.Position);
        const std::uint8_t* header = streams[stream]->Memory() + block.Position;
        if (bodyStart > block.Position
            && (LayoutWord(header) != block.ID || LayoutWord(header + 4) != block.Option))
            return Platform::Format(u"the header of block %u at %lli is not the one written",
                                    block.ID, block.Position);
        // Compared in 64 bits, so a body of 4294967301 bytes does not pass for a stated 5.
        if (bodyStart - block.Position == LayoutHeaderSize
            && LayoutWord(header + 8) != static_cast<std::uint64_t>(block.Length))
            return Platform::Format(u"the Size of block %u at %lli states %u bytes, its body "
                                    u"holds %lli",
                                    block.ID, block.Position, LayoutWord(header + 8), block.Length);
        if (block.FixedSize >= 0 && block.Length != block.FixedSize)
            return Platform::Format(u"block %u at %lli has a fixed size of %i and a body of %lli "
                                    u"bytes",
                                    block.ID, block.Position, block.FixedSize, block.Length);

        if (block.Parent < 0) {
            const std::int64_t first = (flags & bffNoHeader) != 0 ? 0 : LayoutFileHeaderSize;
            // Only the first recorded block may lack a parent; a second top block fails on its
            // index.
            if (index != 0 || block.Stream != 0 || block.Position != first || bodyEnd != ends[0])
                return Platform::Format(u"block %u at %lli does not fill the data as the top "
                                        u"block",
                                        block.ID, block.Position);
        } else {
            const auto parent = static_cast<std::size_t>(block.Parent);
            // The parent's entry in inside is filled at the end of its own pass, so the parent
            // needs a lower index.
            if (parent >= index)
                return Platform::Format(u"block %u at %lli is enclosed by a later one", block.ID,
                                        block.Position);
            TLayoutInside& enclosing = inside[parent];
            // A gap before the child is accepted, since a body can hold plain values beside its
            // blocks; an overlap with the child before is not.
            if (block.Stream != enclosing.Extent.Stream || block.Position < enclosing.ChildEnd
                || bodyEnd > enclosing.Extent.End)
                return Platform::Format(u"block %u at %lli lies outside its enclosing block %u",
                                        block.ID, block.Position, blocks[parent].ID);
            enclosing.ChildEnd = bodyEnd;
            const std::int32_t listFrom = blocks[parent].ListFrom;
            if (listFrom >= 0 && index >= static_cast<std::size_t>(listFrom)) {
                // The first element may follow a gap; each later one must start exactly where the
                // one before ended.
                if (enclosing.HasElements && block.Position != enclosing.ElementEnd)
                    return Platform::Format(u"element %u at %lli of the list in block %u does not "
                                            u"follow the one before",
                                            block.ID, block.Position, blocks[parent].ID);
                enclosing.HasElements = true;
                enclosing.ElementEnd = bodyEnd;
            }
        }

        TLayoutExtent extent{block.Stream, bodyStart, bodyEnd};
        if (block.Body > 0) {
            const auto body = static_cast<std::size_t>(block.Body);
            // An end that is already set means another block has claimed this body. Fewer than 4
            // bytes leave no room for the length word in front of the compressed data.
            if (body >= streams.size() || ends[body] >= 0 || block.Length < LayoutBodyLengthSize)
                return Platform::Format(u"the compressed body of block %u at %lli is cut", block.ID,
                                        block.Position);
            // In a body of 104 bytes, this word takes 4 and the compressed data the other 100.
            const std::uint32_t length = LayoutWord(header + (bodyStart - block.Position));
            Platform::TMemoryStream& source = *streams[stream];
            source.SetPosition(bodyStart + LayoutBodyLengthSize);
            if (InflateBody(source, block.Length - LayoutBodyLengthSize, length, *streams[body])
                != TInflateResult::irOk)
                return Platform::Format(u"the compressed body of block %u at %lli does not "
                                        u"inflate to its %u bytes",
                                        block.ID, block.Position, length);
            ends[body] = streams[body]->GetSize();
            // The blocks inside are now measured in the inflated stream, with positions counted
            // from 0.
            extent = {block.Body, 0, ends[body]};
        }
        inside[index] = {extent, extent.Start, extent.Start, false};
    }

    // A list's last element is known only once all blocks have been seen, hence the second pass. A
    // list without elements passes.
    for (std::size_t index = 0; index < blocks.size(); ++index) {
        if (inside[index].HasElements && inside[index].ElementEnd != inside[index].Extent.End)
            return Platform::Format(u"the list in block %u at %lli does not end with its block",
                                    blocks[index].ID, blocks[index].Position);
    }
    return {};
}

}  // namespace Bo_ns

#pragma once

// Where a binary filter put the blocks of one write, so that the written bytes can be walked
// again block by block without the objects that wrote them: which body holds blocks and
// which holds values is known only to the objects, so the writer notes it as it goes.

#include <Platform/Text/UString.h>

#include <cstdint>
#include <vector>

namespace Platform {
class TStream;
}  // namespace Platform

namespace Bo_ns {

/// One block as it was written.
struct TWrittenBlock
{
    std::int64_t Position = 0;    // of its header in its stream; of its body when inline
    std::int64_t Length = 0;      // of its body
    std::uint32_t ID = 0;         // as the header holds it
    std::uint32_t Option = 0;     // as the header holds it
    std::int32_t FixedSize = -1;  // -1: the header states the size
    std::int32_t Parent = -1;     // the enclosing block; -1 for the top block
    std::int32_t Stream = 0;      // 0: the written stream; n: the n-th compressed body
    std::int32_t Body = 0;        // the compressed body this block's own body holds; 0: none
    std::int32_t ListFrom = -1;   // the first block index of its list's elements; -1: no list
};

/// The blocks of one write in the order their headers were written (a block before those it
/// encloses), and the number of compressed bodies among them.
class TWrittenLayout
{
public:
    const std::vector<TWrittenBlock>& Blocks() const { return FBlocks; }
    std::int32_t Bodies() const { return FBodies; }

    /// A new block; answers its index.
    std::int32_t Begin(const TWrittenBlock& block);
    /// The block's body ended after the length.
    void End(std::int32_t index, std::int64_t length);
    /// The block's body is a list: the blocks begun from now on in it are its elements.
    void BeginList(std::int32_t index);
    /// The block's body is compressed; answers the number of the stream its blocks go to.
    std::int32_t BeginBody(std::int32_t index);

private:
    std::vector<TWrittenBlock> FBlocks;
    std::int32_t FBodies = 0;
};

/// Walks a whole stream that TBinaryFilter32 wrote from its start with the flags, as the
/// layout says it was written: its CRC-32 trailer with flag 0x0002; the header of every block
/// as written, its Size stating the body that followed (a fixed-size block's body of that
/// size); every body inside its enclosing block and the data; a compressed body inflating to
/// its stated length; the elements of a list following each other to the end of its block;
/// and the top block, after the file header unless flag 0x0001, ending where the data end.
/// Answers what does not hold, empty when all does. The stream's position is not kept.
Platform::UString
CheckWrittenLayout32(Platform::TStream& written, const TWrittenLayout& layout, std::uint16_t flags);

}  // namespace Bo_ns

#include <QXMData/Expressions/ParseArena.h>
#include <QXMData/Expressions/Parser.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

using Qxmparser::TParseArena;

namespace {

bool IsAligned(const void* address, std::size_t alignment)
{
    return reinterpret_cast<std::uintptr_t>(address) % alignment == 0;
}

}  // namespace

// Pieces come aligned and apart from each other, in the first block and in the heap blocks
// after it, whatever their size; a release starts the first block again.
TEST(ParseArenaTest, PiecesStayApartInEveryBlock)
{
    alignas(std::max_align_t) std::byte first[256];
    TParseArena arena(first, sizeof(first));
    std::vector<std::pair<unsigned char*, std::size_t>> pieces;
    for (const std::size_t size : {1, 3, 64, 200, 5000, 1, 200000, 7, 70000, 16}) {
        for (const std::size_t alignment : {1, 2, 8, 16}) {
            auto* piece = static_cast<unsigned char*>(arena.Allocate(size, alignment));
            ASSERT_TRUE(IsAligned(piece, alignment));
            std::memset(piece, static_cast<int>(pieces.size() & 0xFF), size);
            pieces.emplace_back(piece, size);
        }
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const auto [piece, size] = pieces[i];
        EXPECT_EQ(piece[0], static_cast<unsigned char>(i & 0xFF));
        EXPECT_EQ(piece[size - 1], static_cast<unsigned char>(i & 0xFF));
    }
    EXPECT_EQ(static_cast<void*>(pieces.front().first), static_cast<void*>(first));
    for (const auto& [piece, size] : pieces) {
        const bool inFirst = piece >= reinterpret_cast<unsigned char*>(first)
                             && piece < reinterpret_cast<unsigned char*>(first) + sizeof(first);
        if (inFirst) {
            EXPECT_LE(piece + size, reinterpret_cast<unsigned char*>(first) + sizeof(first));
        }
    }
    arena.Release();
    EXPECT_EQ(arena.Allocate(8, 8), static_cast<void*>(first));
    arena.Release();
    // A piece that its alignment alone would push past the end of a block goes to the next:
    // here the block ends at 250 of the 512 bytes.
    alignas(std::max_align_t) std::byte buffer[512];
    TParseArena odd(buffer, 250);
    EXPECT_EQ(odd.Allocate(249, 1), static_cast<void*>(buffer));
    auto* aligned = static_cast<std::byte*>(odd.Allocate(8, 8));
    EXPECT_TRUE(aligned < buffer || aligned >= buffer + sizeof(buffer));
    EXPECT_TRUE(IsAligned(aligned, 8));
}

// Trees far larger than the parser's own block, one after another on the same thread, as
// the heap blocks a released tree gave back are taken again.
TEST(ParseArenaTest, LargeTreesOneAfterAnother)
{
    for (const int terms : {10, 2000, 100, 5000, 3}) {
        Platform::UString text = u"1";
        for (int i = 1; i < terms; ++i)
            text += i % 2 != 0 ? u" + (2" : u" * 3)";
        if (terms % 2 == 0)
            text += u")";
        const Qxmparser::TQXMParser parser(text, 0);
        ASSERT_NE(parser.GetTree(), nullptr);
        Platform::UString printed;
        parser.Print(printed, nullptr, u"", Qxmparser::pfIdentifiersAsWritten);
        EXPECT_EQ(printed, text);
    }
}

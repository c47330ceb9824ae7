// What the two binary filters with cached children share: deep nesting beyond the cache, and
// the cut and changed-byte sweep.

#include <Platform/Io/MemoryStream.h>
#include <QXMData/Filters/Binary/BigBinaryFilter.h>
#include <QXMData/Filters/Binary/BinaryFilter32.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TestNodes.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace Bo_ns;
using Testing::ReadBytes;
using Testing::TByteImageFilter;
using Testing::TBytes;
using Testing::TChainNode;
using Testing::TFilterMaker;
using Testing::TValueNode;
using Testing::TWordNode;
using Testing::WriteBytes;

namespace {

// One binary form under test. Maker takes the flags as an argument, so the same form can run with
// and without header, CRC or kept write time.
struct TCachedForm
{
    const char* Name;
    TFilterMaker (*Maker)(std::uint16_t flags);
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name instead of the
// raw bytes of the struct.
void PrintTo(const TCachedForm& form, std::ostream* out)
{
    *out << form.Name;
}

// Binds a filter class to a plain function pointer. The flags are captured by value because the
// returned maker is called after this function has ended.
template <class BFType>
TFilterMaker MakerOf(std::uint16_t flags)
{
    return [flags](Platform::TStream& stream) {
        return std::make_unique<BFType>(&stream, flags, nullptr);
    };
}

class CachedBinaryFiltersTest : public Testing::TQXMDataTest,
                                public testing::WithParamInterface<TCachedForm>
{
protected:
    TFilterMaker Maker(std::uint16_t flags = bffNoHeader) const { return GetParam().Maker(flags); }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Forms,
                         CachedBinaryFiltersTest,
                         testing::Values(TCachedForm{"BinaryFilter32", &MakerOf<TBinaryFilter32>},
                                         TCachedForm{"BigBinaryFilter",
                                                     &MakerOf<TBigBinaryFilter>}),
                         [](const auto& param) { return std::string(param.param.Name); });

TEST_P(CachedBinaryFiltersTest, SeventyLevelsPassTheCacheAndReadBackWhole)
{
    // Created before the write and both reads, so the count at the end covers all three passes.
    TCapturedFormatter log{u"-debug:0x104"};
    TChainNode chain;
    chain.Grow(70);
    // Each link opens its own block and its "Values" block: far more than 64 at once.
    const TBytes bytes = WriteBytes(chain, Maker());
    // The second round repeats the read with new filters; the message about the full cache must
    // still not appear again.
    for (int round = 0; round < 2; ++round) {
        TChainNode copy;
        ASSERT_EQ(ReadBytes(bytes, copy, Maker()), frOk);
        ASSERT_EQ(copy.Length(), 70u);
        const TChainNode* link = &copy;
        // The root is not counted in Length, so the walk steps to FNext first: link 1 holds word 1
        // and link 70 holds word 70.
        for (unsigned short depth = 1; depth <= 70; ++depth) {
            link = link->FNext.get();
            ASSERT_EQ(link->FWord, depth);
        }
    }
    // The first heap child of the cache is logged, once.
    EXPECT_EQ(log.TailsFrom("all slots in use").size(), 1u);
}

TEST_P(CachedBinaryFiltersTest, EveryCutAndEveryChangedByteIsAnErrorOrAnotherCleanRead)
{
    TValueNode node(nullptr, 7);
    node.Fill();
    TValueNode compressedNode(nullptr, 7);
    compressedNode.Fill();
    // Option 0x02 is what makes this node's block a compressed one; its values are filled like
    // those of the plain node.
    compressedNode.SetBlockOption(0x02);
    struct TCase
    {
        const char* Name;
        TValueNode* Node;
        std::uint16_t Flags;
    };
    // The flags apply to writing and reading alike, since a reader with other flags would expect a
    // different layout.
    const TCase cases[] = {
        {"header and CRC", &node, bffCrcTrailer | bffKeepWriteTime},
        {"no CRC", &node, bffNoHeader},
        {"compressed with CRC", &compressedNode, bffNoHeader | bffCrcTrailer},
        {"compressed", &compressedNode, bffNoHeader},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TBytes good = WriteBytes(*c.Node, Maker(c.Flags));
        const bool crc = (c.Flags & bffCrcTrailer) != 0;
        // The variants come from the good image, each paired with a text that names the cut or
        // change for the failure message.
        const auto variants = Testing::CutAndChangedImages(good);
        int clean = 0;
        for (const auto& [what, bytes] : variants) {
            TValueNode copy;
            // The optional member must exist before the read, otherwise its block would have no
            // object to fill.
            copy.AddSub();
            TByteImageFilter reader(Maker(c.Flags), bytes);
            const TFilterResult result = reader.Filter().Read(u"Node", &copy);
            // Results below frError, warnings included, count as a clean read; a changed value
            // byte can simply give another valid value when no CRC guards it.
            if (result >= frError)
                continue;
            // Only a stream without CRC may read cleanly.
            EXPECT_FALSE(crc) << what << " read " << Bo_ns::ResultCode(result);
            ++clean;
        }
        if (crc) {
            EXPECT_EQ(clean, 0);
        }
    }
}

/*
 * Checks how block objects are written to and read from streams, buffers, variants and text dumps,
 * and what stays behind when one of these fails. The first fixture installs a factory whose
 * filters log their type, flags and operation, so a test clears the log, runs an operation and
 * compares the entries. A stream read appears there as the write of a backup image, the read
 * itself and, after a failure, a second read that puts the backup back. The second fixture returns
 * null from its factory for the type under test, which brings in the real filter for formats 0, 1
 * and 2.
 */
#include <Platform/Base/Variant.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Io/Stream.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Core/BlockObjectIO.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/TestFilter.h>
#include <QXMData/TestSupport/TestNodes.h>
#include <QXMData/TestSupport/ValuesBlockScope.h>
#include <QXMData/Values/BaseString.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <QXMUtil/TestSupport/RecordingProgressMonitor.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace Bo_ns;
using Testing::BytesOf;
using Testing::TBytes;
using Testing::TTestFilter;
using Testing::TValueNode;
using Testing::TWordNode;

namespace {

// One entry stands for one call of Read or Write on a filter that the factory made. Nested objects
// add none: a node written together with its sub-object still gives one entry, which is why the
// tests can assert exact list sizes.
struct TFilterCall
{
    TFilterType Type;
    std::uint16_t Flags;
    std::string Operation;  // "Read <name>" or "Write <name>"
};

// Records the walks it makes and stands for the XML filter with a fixed UTF-16 text.
class TRecordingFilter : public TTestFilter
{
public:
    TRecordingFilter(TFilterType type,
                     Platform::TStream& stream,
                     std::uint16_t flags,
                     std::vector<TFilterCall>& calls)
        : TTestFilter(stream, flags)
        , FType(type)
        , FStream(stream)
        , FCalls(calls)
    {}

    TFilterResult Read(Platform::UStringView name, IBlockObject* object) override
    {
        // Logged before the walk, so a read that fails still leaves its entry. The tests of failed
        // reads rely on this when they expect three calls.
        FCalls.push_back({FType, GetFlags(), "Read " + Platform::UStringToUtf8(name)});
        return TTestFilter::Read(name, object);
    }

    TFilterResult Write(Platform::UStringView name, IBlockObject* object) override
    {
        FCalls.push_back({FType, GetFlags(), "Write " + Platform::UStringToUtf8(name)});
        // For XML the object is not walked at all, so the output is the same for any node and the
        // dump tests can compare it with a constant. Other types get the image of the test filter,
        // whatever binary type was asked for; the images in the first fixture therefore have one
        // layout for formats 0, 1 and 2.
        if (FType != TFilterType::ftXML)
            return TTestFilter::Write(name, object);
        // The byte order mark FF FE, then the four characters of <a/> with the low byte first: 2 +
        // 4 * 2 = 10 bytes, without a closing zero.
        const std::uint8_t text[] = {0xFF, 0xFE, '<', 0, 'a', 0, '/', 0, '>', 0};
        FStream.WriteBuffer(text, sizeof(text));
        return frOk;
    }

private:
    TFilterType FType;
    Platform::TStream& FStream;
    // A reference to the fixture's list, so that the entries outlast the filter that made them.
    std::vector<TFilterCall>& FCalls;
};

// A node whose write fails when told to.
class TFailingNode : public TValueNode
{
public:
    using TValueNode::TValueNode;

    void DoIOObject(TBlockFilter*& filter) override
    {
        // The values are walked before the error is set, so a write may already have put bytes
        // into its stream when it fails. That is the state from which the caller has to recover.
        TValueNode::DoIOObject(filter);
        if (Fail)
            filter->SetResult(frError);
    }

    // Off by default, so that a node of this class can also produce a good image for a failing one
    // to read.
    bool Fail = false;
};

// A text in its values block and an optional sub-object, which a walk of the values alone
// leaves out; counts what runs after a read.
class TTextNode : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TTextNode")

    explicit TTextNode(std::uint32_t id = 0)
        : TBlockObject(nullptr, id, false, 0)
        , FSubOwner(std::make_unique<TWordNode>(this))
        , FSub(FSubOwner.get())
    {}

    void DoIOObject(TBlockFilter*& filter) override
    {
        {
            // The inner braces close the values block before the sub-object is walked. Without
            // them FSub would be handled while the scope of the values is still open.
            const Testing::TValuesBlockScope values(filter);
            (void)filter->DoIO(u"FText", FText, nullptr);
        }
        // The flag decides the layout on both sides: an image written with bffValuesOnly holds no
        // sub-object and has to be read with the same flag.
        if ((filter->GetFlags() & bffValuesOnly) == 0)
            (void)filter->DoIONamedBO(u"&FSub", FSub, 2);
    }
    void UpgradeData(TBlockFilter& /*filter*/) override { ++Upgrades; }
    void DoAfterLoading(TBlockFilter* filter) override
    {
        ++AfterLoadings;
        TBlockObject::DoAfterLoading(filter);
    }

    TWordNode& Sub() { return *FSubOwner; }

    TBVarString<16> FText;
    // A successful stream read raises this and the next counter by one. A failed read, and the
    // restore after it, must leave both as they were.
    int Upgrades = 0;
    int AfterLoadings = 0;

private:
    // Declared before FSub because members are initialised in the order of their declaration, and
    // FSub takes its pointer from this one.
    std::unique_ptr<TWordNode> FSubOwner;
    IBlockObject* FSub;
};

class BlockObjectIOTest : public testing::Test
{
protected:
    BlockObjectIOTest()
    {
        InitQXMData();
        // The closure holds the fixture's address and hands FCalls to the filters, so it must not
        // stay installed once the fixture is gone.
        SetBlockFilterFactory([this](TFilterType type, Platform::TStream& stream,
                                     std::uint16_t flags, const TBlockFilterVersion*) {
            return std::make_unique<TRecordingFilter>(type, stream, flags, FCalls);
        });
    }
    ~BlockObjectIOTest() override
    {
        // Takes out the factory that refers to this fixture, then stops the library: the reverse
        // of the constructor's order.
        SetBlockFilterFactory(nullptr);
        DeinitQXMData();
    }

    // Grows with any filter call, including those of the preparing steps. A test therefore clears
    // it right before the operation whose calls it counts.
    std::vector<TFilterCall> FCalls;
};

}  // namespace

TEST_F(BlockObjectIOTest, StreamFlagsAndElementNamesPerFormat)
{
    struct TCase
    {
        std::uint8_t Format;
        bool Continued;
        TFilterType Type;
        std::uint16_t Flags;
    };
    // Continuing adds the bit 0x20 to the flags (0x49 becomes 0x69, 0x09 becomes 0x29), and format
    // 2 carries 0x40 on top of what formats 0 and 1 use.
    const TCase cases[] = {
        {2, false, TFilterType::ftBinary32, 0x49},  {2, true, TFilterType::ftBinary32, 0x69},
        {1, false, TFilterType::ftBigBinary, 0x09}, {1, true, TFilterType::ftBigBinary, 0x29},
        {0, false, TFilterType::ftBinary, 0x09},    {0, true, TFilterType::ftBinary, 0x29},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.Format) << " continued " << c.Continued);
        TValueNode node(nullptr, 7);
        node.SetBinaryFormat(c.Format);
        node.Fill();
        Platform::TMemoryStream stream;
        FCalls.clear();
        ASSERT_TRUE(node.ToBinaryStream(stream, c.Continued, nullptr));
        ASSERT_EQ(FCalls.size(), 1u);
        EXPECT_EQ(FCalls[0].Type, c.Type);
        EXPECT_EQ(FCalls[0].Flags, c.Flags);
        EXPECT_EQ(FCalls[0].Operation, "Write TValueNode");

        TValueNode copy;
        copy.SetBinaryFormat(c.Format);
        copy.AddSub();
        // The write leaves the position behind the image. The stream was empty before, so the
        // image starts at 0 even in the continued case.
        stream.SetPosition(0);
        FCalls.clear();
        // The last argument is added to the flags of the format: with 0x100 a continued read in
        // format 2 runs with 0x69 | 0x100 = 0x169.
        ASSERT_TRUE(copy.FromBinaryStream(stream, c.Continued, nullptr, 0x100));
        ASSERT_FALSE(FCalls.empty());
        // The backup of the old state is written before the stream is read, so the read is the
        // last entry, not the first. A successful read has no restore after it.
        const TFilterCall& read = FCalls.back();
        EXPECT_EQ(read.Type, c.Type);
        EXPECT_EQ(read.Flags, c.Flags | 0x100);
        EXPECT_EQ(read.Operation, "Read TValueNode");
        EXPECT_EQ(copy.FNumber, 0x01020304u);
        EXPECT_TRUE(copy.IsEqual(&node, nullptr));
    }
}

TEST_F(BlockObjectIOTest, OtherOperationsUseTheirNamesAndFlags)
{
    TValueNode node(nullptr, 1);
    TValueNode other(nullptr, 1);
    FCalls.clear();
    // A comparison writes an image of both objects, hence two calls. They run under the general
    // name BO, not under the class name that the stream operations use.
    node.IsEqual(&other, nullptr);
    ASSERT_EQ(FCalls.size(), 2u);
    EXPECT_EQ(FCalls[0].Flags, 0x01);
    EXPECT_EQ(FCalls[0].Operation, "Write BO");
    EXPECT_EQ(FCalls[0].Type, TFilterType::ftBinary32);

    FCalls.clear();
    // A copy is one write of the source and one read into the target. There is no third call, so
    // unlike a stream read it makes no backup of the target.
    node.CopyFrom(&other, nullptr);
    ASSERT_EQ(FCalls.size(), 2u);
    EXPECT_EQ(FCalls[0].Flags, 0x4000);
    EXPECT_EQ(FCalls[1].Flags, 0x4000);
    EXPECT_EQ(FCalls[1].Operation, "Read BO");

    struct TBufferCase
    {
        std::uint8_t Format;
        TFilterType Type;
        std::uint16_t Flags;
    };
    for (const TBufferCase& c : {TBufferCase{0, TFilterType::ftBinary, 0x01},
                                 TBufferCase{1, TFilterType::ftBigBinary, 0x01},
                                 TBufferCase{2, TFilterType::ftBinary32, 0x41}}) {
        node.SetBinaryFormat(c.Format);
        FCalls.clear();
        (void)node.FromBuffer(nullptr, 0, nullptr);  // the filter it makes is what counts here
        // One call, the read itself: FromBuffer writes no backup image first, in contrast to
        // FromBinaryStream.
        ASSERT_EQ(FCalls.size(), 1u);
        EXPECT_EQ(FCalls[0].Type, c.Type);
        EXPECT_EQ(FCalls[0].Flags, c.Flags);
        EXPECT_EQ(FCalls[0].Operation, "Read BO");
    }
    // Formats 0 to 2 have a filter type, 3 has none. Both directions report this as a failure:
    // FromBuffer through its result, ToBinaryStream by returning false.
    node.SetBinaryFormat(3);
    EXPECT_EQ(node.FromBuffer(nullptr, 0, nullptr), frError);
    Platform::TMemoryStream stream;
    EXPECT_FALSE(node.ToBinaryStream(stream, false, nullptr));
}

TEST_F(BlockObjectIOTest, DumpToTextDropsTheMarkAndEndsInOneZero)
{
    TValueNode node;
    FCalls.clear();
    const Platform::UString text = node.DumpToText(nullptr);
    // Of the ten bytes the filter writes, the mark is dropped and the other eight become four
    // characters. One zero is part of the string itself, so its length is 5.
    EXPECT_EQ(text, Platform::UString(u"<a/>") + u'\0');
    ASSERT_EQ(FCalls.size(), 1u);
    EXPECT_EQ(FCalls[0].Type, TFilterType::ftXML);
    EXPECT_EQ(FCalls[0].Flags, 0x09);
    EXPECT_EQ(FCalls[0].Operation, "Write DebugObject");
}

TEST_F(BlockObjectIOTest, FailedReadLeavesTheObjectAsItWas)
{
    TValueNode source(nullptr, 7);
    source.Fill();
    Platform::TMemoryStream stream;
    ASSERT_TRUE(source.ToBinaryStream(stream, false, nullptr));
    TBytes bytes = BytesOf(stream);
    // The sub-object's block claims more than its parent holds: the values are read first,
    // then the walk fails.
    ASSERT_EQ(bytes.size(), 65u);
    bytes[50] += 10;
    Platform::TMemoryStream cut;
    cut.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));

    // The ID, the number and the word all differ from the source's values, so anything the failed
    // read left behind would show up below.
    TValueNode target(nullptr, 3);
    target.FNumber = 42;
    target.AddSub();
    static_cast<TWordNode*>(target.FSub)->FWord = 9;
    cut.SetPosition(0);
    EXPECT_FALSE(target.FromBinaryStream(cut, false, nullptr, 0));
    EXPECT_EQ(target.FNumber, 42u);
    EXPECT_EQ(target.GetID(), 3u);
    EXPECT_EQ(static_cast<TWordNode*>(target.FSub)->FWord, 9);
}

// Reads a good image first and a damaged one afterwards, so that the counters stand at 1 and the
// text has been changed by the time the failure comes. The restore has to bring back this latest
// state, not the one that was loaded.
TEST_F(BlockObjectIOTest, FailedReadRestoresEveryTextAndFinishesNothingAgain)
{
    struct TCase
    {
        std::uint8_t Format;
        TFilterType Type;
        std::uint16_t Flags;
    };
    const TCase cases[] = {
        {0, TFilterType::ftBinary, 0x09},
        {1, TFilterType::ftBigBinary, 0x09},
        {2, TFilterType::ftBinary32, 0x49},
    };
    // Eight characters, which fit the field of 16. A backup in a narrow code page would lose the
    // two omegas, so their survival shows that the backup keeps wide text.
    const Platform::UString omega = u"\u03A9 = 1 k\u03A9";  // not in code page 1252
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << int(c.Format));
        TTextNode source(7);
        source.SetBinaryFormat(c.Format);
        source.FText.SetText(u"abc");
        Platform::TMemoryStream good;
        ASSERT_TRUE(source.ToBinaryStream(good, false, nullptr));
        TBytes bytes = BytesOf(good);
        // The sub-object's block, the last 26 bytes, claims 10 bytes more than its parent
        // holds: the text is read first, then the walk fails.
        bytes[bytes.size() - 15] += 10;
        Platform::TMemoryStream bad;
        bad.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));

        TTextNode target(3);
        target.SetBinaryFormat(c.Format);
        good.SetPosition(0);
        ASSERT_TRUE(target.FromBinaryStream(good, false, nullptr, 0));
        EXPECT_EQ(target.Upgrades, 1);
        EXPECT_EQ(target.AfterLoadings, 1);
        target.FText.SetText(omega);
        target.Sub().FWord = 9;

        bad.SetPosition(0);
        FCalls.clear();
        EXPECT_FALSE(target.FromBinaryStream(bad, false, nullptr, 0));
        // The damaged image held "abc", which the read had already put into the field, so this
        // text can come only from the backup.
        EXPECT_EQ(target.FText.GetText(), omega);
        EXPECT_EQ(target.Sub().FWord, 9);
        EXPECT_EQ(target.Upgrades, 1);
        EXPECT_EQ(target.AfterLoadings, 1);
        // The position returns to where the read began, which leaves the caller free to try the
        // stream again.
        EXPECT_EQ(bad.GetPosition(), 0);
        // The backup is the wide 32-bit image, whatever filter reads the stream.
        ASSERT_EQ(FCalls.size(), 3u);
        EXPECT_EQ(FCalls[0].Type, TFilterType::ftBinary32);
        EXPECT_EQ(FCalls[0].Flags, 0x41);
        EXPECT_EQ(FCalls[1].Type, c.Type);
        EXPECT_EQ(FCalls[1].Flags, c.Flags);
        EXPECT_EQ(FCalls[1].Operation, "Read TTextNode");
        EXPECT_EQ(FCalls[2].Type, TFilterType::ftBinary32);
        EXPECT_EQ(FCalls[2].Flags, 0x41);
    }
}

// The flag bffValuesOnly has to reach the backup and the restore as well as the read. Otherwise
// the backup would cover a sub-object that the read does not touch.
TEST_F(BlockObjectIOTest, FailedReadOfTheValuesRestoresThemFromTheirImageAlone)
{
    TTextNode source(7);
    source.SetBinaryFormat(2);
    source.FText.SetText(u"abc");
    source.Sub().FWord = 5;
    Platform::TMemoryStream stream;
    {
        // The filter is built by hand because ToBinaryStream takes no extra flags. It does not
        // come from the factory, so it adds no entry to FCalls.
        TTestFilter writer(stream, 0x49 | bffValuesOnly);
        ASSERT_EQ(writer.Write(u"TTextNode", &source), frOk);
    }
    // Without its last byte the image is shorter than its block claims.
    const TBytes bytes = BytesOf(stream);
    // Fixes the full length, so that the stream made below is known to hold 30 of the 31 bytes.
    ASSERT_EQ(bytes.size(), 31u);
    Platform::TMemoryStream bad;
    bad.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size() - 1));

    TTextNode target(3);
    target.SetBinaryFormat(2);
    target.FText.SetText(u"\u03A9");
    target.Sub().FWord = 9;
    bad.SetPosition(0);
    FCalls.clear();
    EXPECT_FALSE(target.FromBinaryStream(bad, false, nullptr, bffValuesOnly));
    EXPECT_EQ(target.FText.GetText(), u"\u03A9");
    // The source's word was 5 and the target's 9. It stays 9 because neither the read nor the
    // restore includes the sub-object.
    EXPECT_EQ(target.Sub().FWord, 9);
    EXPECT_EQ(target.AfterLoadings, 0);
    ASSERT_EQ(FCalls.size(), 3u);
    // The flags of a full read with bffValuesOnly added to all three steps: 0x41 for the backup,
    // 0x49 for the stream, 0x41 for the restore.
    EXPECT_EQ(FCalls[0].Flags, 0x41 | bffValuesOnly);
    EXPECT_EQ(FCalls[1].Flags, 0x49 | bffValuesOnly);
    EXPECT_EQ(FCalls[2].Flags, 0x41 | bffValuesOnly);
}

// A read that cannot be undone must not begin. When the backup image fails, the stream is left
// unread and the cause goes to the log.
TEST_F(BlockObjectIOTest, ReadWithoutBackupImageReadsNothingAndSaysWhy)
{
    TFailingNode source(nullptr, 7);
    source.Fill();
    Platform::TMemoryStream stream;
    ASSERT_TRUE(source.ToBinaryStream(stream, false, nullptr));

    TCapturedFormatter log{u"-debug:0x2002"};
    TFailingNode target(nullptr, 3);
    target.AddSub();
    target.Fail = true;  // its image cannot be written
    stream.SetPosition(0);
    FCalls.clear();
    EXPECT_FALSE(target.FromBinaryStream(stream, false, nullptr, 0));
    EXPECT_EQ(target.FNumber, 0u);
    EXPECT_EQ(target.GetID(), 3u);
    // The single entry is the attempt to write the backup. A second one would mean that the stream
    // had been read without a way back.
    ASSERT_EQ(FCalls.size(), 1u);
    // Searching backwards from position 0 can match at the start alone, so this asks whether the
    // operation begins with "Write ".
    EXPECT_EQ(FCalls[0].Operation.rfind("Write ", 0), 0u);
    const std::vector<Platform::UString> lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    const std::string line = Platform::UStringToUtf8(lines[0]);
    EXPECT_NE(line.find("ERROR  Error: "), std::string::npos) << line;
    EXPECT_NE(line.find(" 999 (General Error.)"), std::string::npos) << line;
}

// A failed write has to take back whatever it put out. Three bytes already in the stream make a
// truncation to nothing visible too, and the variant must keep its old value 5.
TEST_F(BlockObjectIOTest, FailedWriteLeavesTheStreamAsItWas)
{
    TFailingNode node(nullptr, 1);
    node.Fail = true;
    Platform::TMemoryStream stream;
    const std::uint8_t earlier[] = {1, 2, 3};
    stream.WriteBuffer(earlier, 3);
    EXPECT_FALSE(node.ToBinaryStream(stream, true, nullptr));
    EXPECT_EQ(BytesOf(stream), (TBytes{1, 2, 3}));
    Platform::Com::TVariant out(static_cast<std::int32_t>(5));
    EXPECT_FALSE(BlockObjectToVariant(&node, out, nullptr));
    EXPECT_EQ(out.AsInt32(), 5);
}

TEST_F(BlockObjectIOTest, ContinueWritesAtThePositionAndKeepsEarlierBytes)
{
    TValueNode node(nullptr, 7);
    node.Fill();
    Platform::TMemoryStream alone;
    ASSERT_TRUE(node.ToBinaryStream(alone, false, nullptr));
    // The image written on its own serves as the measure: the continued stream must equal the two
    // earlier bytes followed by exactly this.
    const TBytes image = BytesOf(alone);

    Platform::TMemoryStream stream;
    const std::uint8_t earlier[] = {0xAA, 0xBB};
    stream.WriteBuffer(earlier, 2);
    ASSERT_TRUE(node.ToBinaryStream(stream, true, nullptr));
    TBytes expected{0xAA, 0xBB};
    expected.insert(expected.end(), image.begin(), image.end());
    EXPECT_EQ(BytesOf(stream), expected);

    TValueNode copy;
    copy.AddSub();
    stream.SetPosition(2);
    ASSERT_TRUE(copy.FromBinaryStream(stream, true, nullptr, 0));
    EXPECT_EQ(copy.FNumber, 0x01020304u);
    // A continued read stops right behind its image, which is what allows several images to follow
    // one another in one stream.
    EXPECT_EQ(stream.GetPosition(), stream.GetSize());

    // Without continue the image starts at position 0.
    ASSERT_TRUE(node.ToBinaryStream(stream, false, nullptr));
    // The stream began with AA BB until now, so the first four bytes are enough to tell that
    // writing restarted at 0 and not at the end.
    EXPECT_EQ(TBytes(stream.Bytes().begin(), stream.Bytes().begin() + 4),
              TBytes(image.begin(), image.begin() + 4));
}

TEST_F(BlockObjectIOTest, VariantRoundTripAndWrongType)
{
    TValueNode node(nullptr, 7);
    node.Fill();
    Platform::Com::TVariant variant;
    ASSERT_TRUE(BlockObjectToVariant(&node, variant, nullptr));
    EXPECT_EQ(variant.VarType(), Platform::VT_ARRAY | Platform::VT_UI1);

    TValueNode copy;
    copy.AddSub();
    ASSERT_TRUE(BlockObjectFromVariant(&copy, variant, nullptr));
    EXPECT_TRUE(copy.IsEqual(&node, nullptr));
    // A successful read empties the caller's variant. Code that needs the bytes again has to keep
    // a copy.
    EXPECT_TRUE(variant.IsEmpty());  // the array is given up

    Platform::Com::TVariant text(u"not bytes");
    EXPECT_FALSE(BlockObjectFromVariant(&copy, text, nullptr));
    // A variant that holds no byte array is refused and keeps its type, so the emptying above
    // belongs to the successful case.
    EXPECT_EQ(text.VarType(), Platform::VT_BSTR);
}

// Covers both ways in which images can differ: one byte at equal length, and a length changed by
// an added sub-object. The IDs are equal so that they play no part in the result.
TEST_F(BlockObjectIOTest, EqualityComparesTheImagesNotTheirSums)
{
    TValueNode a(nullptr, 1);
    TValueNode b(nullptr, 1);
    EXPECT_TRUE(a.IsEqual(&b, nullptr));
    b.FNumber = 1;  // same size, one byte apart
    EXPECT_FALSE(a.IsEqual(&b, nullptr));
    b.FNumber = 0;
    b.AddSub();  // another size
    EXPECT_FALSE(a.IsEqual(&b, nullptr));
}

namespace {

// A read through the installed filters finishes the parent before its sub-object.
void ExpectAfterLoadingParentsBeforeChildren(std::uint8_t format = 0)
{
    TValueNode source(nullptr, 7);
    source.SetBinaryFormat(format);
    source.Fill();
    Platform::TMemoryStream stream;
    ASSERT_TRUE(source.ToBinaryStream(stream, false, nullptr));

    // Installed after the source has been written, so that the steps it records belong to the read
    // alone.
    const Testing::TMonitorScope progress;
    TValueNode target;
    target.SetBinaryFormat(format);
    target.AddSub();
    TBlockFilterVersion version;
    version.Progress = true;
    stream.SetPosition(0);
    ASSERT_TRUE(target.FromBinaryStream(stream, false, &version, 0));
    // The names carry the IDs from the stream: the target was made without one and reports 7. The
    // after-loading step thus runs when the values are already in place.
    const std::vector<std::string> expected{"StepWithText(Loaded object(TValueNode/7),1)",
                                            "StepWithText(Loaded object(TWordNode/2),1)"};
    EXPECT_EQ(progress.Monitor.CallsOf("StepWithText"), expected);
}

}  // namespace

TEST_F(BlockObjectIOTest, AfterLoadingStepsParentsBeforeChildren)
{
    ExpectAfterLoadingParentsBeforeChildren();
}

TEST_F(BlockObjectIOTest, WithoutFactoryEveryBinaryFormatHasItsFilter)
{
    // Without a factory the library makes its own filters. FCalls stays empty here, so the test
    // judges by the data that comes back.
    SetBlockFilterFactory(nullptr);
    for (const std::uint8_t format : {0, 1, 2}) {
        SCOPED_TRACE(static_cast<int>(format));
        TValueNode node(nullptr, 7);
        node.SetBinaryFormat(format);
        node.Fill();
        Platform::TMemoryStream stream;
        ASSERT_TRUE(node.ToBinaryStream(stream, false, nullptr));
        EXPECT_GT(stream.GetSize(), 0);
        TValueNode copy;
        copy.SetBinaryFormat(format);
        copy.AddSub();
        stream.SetPosition(0);
        EXPECT_TRUE(copy.FromBinaryStream(stream, false, nullptr, 0));
        EXPECT_EQ(copy.FNumber, 0x01020304u);
    }
}

TEST_F(BlockObjectIOTest, DumpToFileWritesTheTextDump)
{
    TValueNode node;
    node.DumpToFile(u"dump.xml", nullptr);
    Platform::TMemoryStream file;
    file.LoadFromFile(u"dump.xml");
    // Unlike the text dump, the file keeps the byte order mark and gets no zero at the end:
    // exactly the ten bytes that the filter wrote.
    EXPECT_EQ(BytesOf(file), (TBytes{0xFF, 0xFE, '<', 0, 'a', 0, '/', 0, '>', 0}));
    ASSERT_FALSE(FCalls.empty());
    EXPECT_EQ(FCalls.back().Flags, 0);
    // The relative path needs a working directory without a folder of this name. A stream that
    // cannot be opened raises an exception here, where the binary operations return false.
    EXPECT_THROW(node.DumpToFile(u"missing-folder/dump.xml", nullptr), Platform::EStreamError);
}

namespace {

// Where the filled value node's image of a binary format differs: its length, the last
// byte of the top block's ID, and the low byte of the sub-object's Size field.
struct TFormatImage
{
    std::uint8_t Format;
    std::size_t Length;
    // Offsets count from the start of the image, not of the stream. After two earlier bytes the ID
    // byte of format 2 is found at 2 + 3 = 5.
    std::size_t IDByte;
    std::size_t SubSizeByte;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the struct. It labels a failing case with its format instead of a dump of raw bytes.
void PrintTo(const TFormatImage& image, std::ostream* out)
{
    *out << "format " << static_cast<int>(image.Format);
}

// The operations of a binary format through the real filter that CreateBlockFilter makes.
// For formats 0 and 1 the installed factory makes only the test filters of the 32-bit
// images (backups, copies, comparisons); for format 2 every filter is the real one.
class BlockObjectIOBinaryFilterTest : public testing::TestWithParam<TFormatImage>
{
protected:
    BlockObjectIOBinaryFilterTest()
    {
        InitQXMData();
        const std::optional<TFilterType> real = FilterTypeOfFormat(GetParam().Format);
        // The type is captured by value because the constructor's local is gone when the factory
        // runs. The return type is spelled out since the two returns, a null pointer and a test
        // filter, have no common deduced type.
        SetBlockFilterFactory([real](TFilterType type, Platform::TStream& stream,
                                     std::uint16_t flags,
                                     const TBlockFilterVersion*) -> std::unique_ptr<TBlockFilter> {
            // Null tells the library to make its own filter. An empty optional equals no type, so
            // a format without a filter would get test filters throughout.
            if (type == real)
                return nullptr;
            return std::make_unique<TTestFilter>(stream, flags);
        });
    }
    ~BlockObjectIOBinaryFilterTest() override
    {
        SetBlockFilterFactory(nullptr);
        DeinitQXMData();
    }

    std::uint8_t Format() const { return GetParam().Format; }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Formats,
                         BlockObjectIOBinaryFilterTest,
                         testing::Values(TFormatImage{0, 33, 0, 26},
                                         TFormatImage{1, 41, 1, 32},
                                         TFormatImage{2, 65, 3, 50}));

TEST_P(BlockObjectIOBinaryFilterTest, StreamsRoundTripWithAndWithoutContinue)
{
    for (const bool continued : {false, true}) {
        SCOPED_TRACE(continued);
        TValueNode node(nullptr, 7);
        node.SetBinaryFormat(Format());
        node.Fill();
        Platform::TMemoryStream stream;
        const std::uint8_t earlier[] = {0xAA, 0xBB};
        if (continued)
            stream.WriteBuffer(earlier, 2);
        ASSERT_TRUE(node.ToBinaryStream(stream, continued, nullptr));
        // The block of the binary form, after the earlier bytes when continued.
        const TBytes bytes = BytesOf(stream);
        const std::size_t start = continued ? 2 : 0;
        // For format 1, for example, the stream holds 41 bytes alone and 2 + 41 = 43 when
        // continued.
        ASSERT_EQ(bytes.size(), start + GetParam().Length);
        EXPECT_EQ(bytes[start + GetParam().IDByte], 0x07);

        TValueNode copy;
        copy.SetBinaryFormat(Format());
        copy.AddSub();
        stream.SetPosition(static_cast<std::int64_t>(start));
        ASSERT_TRUE(copy.FromBinaryStream(stream, continued, nullptr, 0));
        EXPECT_EQ(copy.FNumber, 0x01020304u);
        EXPECT_EQ(static_cast<TWordNode*>(copy.FSub)->FWord, 0xBEEF);
        EXPECT_TRUE(copy.IsEqual(&node, nullptr));
        if (continued) {
            EXPECT_EQ(stream.GetPosition(), stream.GetSize());
        }
    }
}

TEST_P(BlockObjectIOBinaryFilterTest, FailedReadLeavesTheObjectAsItWas)
{
    TValueNode source(nullptr, 7);
    source.SetBinaryFormat(Format());
    source.Fill();
    Platform::TMemoryStream stream;
    ASSERT_TRUE(source.ToBinaryStream(stream, false, nullptr));
    TBytes bytes = BytesOf(stream);
    // The sub-object's block claims more than its parent holds: the values are read first,
    // then the walk fails.
    bytes[GetParam().SubSizeByte] += 10;
    Platform::TMemoryStream bad;
    bad.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));

    TValueNode target(nullptr, 3);
    target.SetBinaryFormat(Format());
    target.FNumber = 42;
    target.AddSub();
    static_cast<TWordNode*>(target.FSub)->FWord = 9;
    bad.SetPosition(0);
    EXPECT_FALSE(target.FromBinaryStream(bad, false, nullptr, 0));
    EXPECT_EQ(target.FNumber, 42u);
    EXPECT_EQ(target.GetID(), 3u);
    EXPECT_EQ(static_cast<TWordNode*>(target.FSub)->FWord, 9);
    EXPECT_EQ(bad.GetPosition(), 0);
}

TEST_P(BlockObjectIOBinaryFilterTest, CopiesBuffersAndVariantsRoundTrip)
{
    TValueNode node(nullptr, 7);
    node.SetBinaryFormat(Format());
    node.Fill();
    Platform::Com::TVariant variant;
    ASSERT_TRUE(BlockObjectToVariant(&node, variant, nullptr));
    TValueNode copy;
    copy.SetBinaryFormat(Format());
    copy.AddSub();
    ASSERT_TRUE(BlockObjectFromVariant(&copy, variant, nullptr));
    EXPECT_TRUE(copy.IsEqual(&node, nullptr));

    // This node keeps its default format while the source has the one under test: copying and
    // comparing do not require the two to match.
    TValueNode copied;
    copied.AddSub();
    // Shows that the nodes differ beforehand, so the equality below is the work of CopyFrom.
    EXPECT_FALSE(copied.IsEqual(&node, nullptr));
    copied.CopyFrom(&node, nullptr);
    EXPECT_EQ(copied.FNumber, 0x01020304u);
    EXPECT_EQ(static_cast<TWordNode*>(copied.FSub)->FWord, 0xBEEF);
    EXPECT_TRUE(copied.IsEqual(&node, nullptr));

    Platform::TMemoryStream stream;
    ASSERT_TRUE(node.ToBinaryStream(stream, false, nullptr));
    const TBytes bytes = BytesOf(stream);
    TValueNode fromBuffer;
    fromBuffer.SetBinaryFormat(Format());
    fromBuffer.AddSub();
    EXPECT_EQ(fromBuffer.FromBuffer(bytes.data(), bytes.size(), nullptr), frOk);
    EXPECT_EQ(fromBuffer.FNumber, 0x01020304u);
    TValueNode cut;
    cut.SetBinaryFormat(Format());
    cut.AddSub();
    // Any result from frError upwards counts as a failure. The test does not fix which one a
    // buffer short of one byte gives.
    EXPECT_GE(cut.FromBuffer(bytes.data(), bytes.size() - 1, nullptr), frError);
}

TEST_P(BlockObjectIOBinaryFilterTest, AfterLoadingStepsParentsBeforeChildren)
{
    ExpectAfterLoadingParentsBeforeChildren(Format());
}

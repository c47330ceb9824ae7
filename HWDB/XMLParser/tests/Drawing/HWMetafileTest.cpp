/*
 * Checks the store of picture files: loading by path, the one cached bitmap per file with its
 * reference count, and the stored form. A test adds a file first and then requests images from the
 * store, which hands the file's bytes to a recording factory. Cached requests raise the count and
 * must be matched by releases before ClearCachedImages can drop the bitmap. Requests that cannot
 * be met return null, and the captured log shows the reason.
 */
#include "../Parts/HWElementTest.h"

#include <HWDB/XMLParser/Core/HWInfoClassIDs.h>
#include <HWDB/XMLParser/Drawing/HWMetafile.h>
#include <Platform/Io/FileStream.h>
#include <Platform/Io/StreamAdapter.h>
#include <Platform/Text/Crc32.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Testing/RecordingImageFactory.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

using Hwinfo_ns::THWMetafile;
using Hwinfo_ns::THWMetafiles;
using Platform::UString;

// Compared byte for byte with what the store keeps, what the factory receives and what a round
// trip returns.
const std::vector<std::uint8_t> PictureBytes = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// GoogleTest builds a new fixture for each test, so each starts with an empty store and no
// recorded calls.
class HWMetafileTest : public HWDBTesting::THWElementTest
{
protected:
    HWMetafileTest() { Platform::WriteNewFile(u"pic.png", PictureBytes); }

    // Null when the store refuses the file, since the cast passes null through.
    THWMetafile* Stored(const char16_t* name)
    {
        return dynamic_cast<THWMetafile*>(Files.AddMetafile(name));
    }

    // Declared first and so destroyed last: a bitmap still cached here outlives Factory and must
    // not need it when it is dropped.
    THWMetafiles Files{nullptr, 6, u"Metafiles"};
    Testing::TRecordingImageFactory Factory;
    Testing::TFakeReferenceGraphics Graphics;
};

// The second spelling is found under the key before any file is opened, so it adds nothing, and
// the name first given is the one kept.
TEST_F(HWMetafileTest, NamesDifferingInCaseShareOneFileUnderTheKey)
{
    THWMetafile* file = Stored(u"pic.png");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(Stored(u"PIC.PNG"), file);
    EXPECT_EQ(Files.Size(), 1u);
    // The key is the CRC-32 of the upper-cased name's UTF-16 units, low byte first.
    const std::uint8_t units[] = {'P', 0, 'I', 0, 'C', 0, '.', 0, 'P', 0, 'N', 0, 'G', 0};
    EXPECT_EQ(file->GetID(), Platform::Crc32(units));
    EXPECT_EQ(file->GetFilename(), u"pic.png");
    const auto bytes = file->GetStreamAdapter()->Bytes();
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), PictureBytes);
    EXPECT_EQ(Files.GetStream(u"Pic.Png"), file->GetStream());
    EXPECT_EQ(Files.GetMetafile(u"other.png"), nullptr);
}

// A refused path leaves no entry behind: each of the three returns null, keeps the store empty and
// logs one line.
TEST_F(HWMetafileTest, WhatIsNoReadableSmallFileIsNotStored)
{
    std::filesystem::create_directory("folder");
    {
        // Sparse: the size is past the limit without the bytes being written.
        Platform::TFileStream big(u"big.png", Platform::fmCreate);
        // One byte over the limit. The block closes the stream before the store tries the file.
        big.SetSize(THWMetafiles::MaxFileSize + 1);
    }
    for (const char16_t* path : {u"missing.png", u"folder", u"big.png"}) {
        SCOPED_TRACE(testing::Message() << "path " << Platform::UStringToUtf8(path));
        TCapturedFormatter log{u"-debug:0x102"};
        EXPECT_EQ(Files.AddMetafile(path), nullptr);
        EXPECT_EQ(Files.Size(), 0u);
        EXPECT_EQ(log.LinesWith(u"Failed to load new metafile(" + UString(path)
                                + u"), remove it from list.")
                      .size(),
                  1u);
    }
}

// The count follows the requests: 2 after two of them, then 1 and 0 by releases. Reaching 0 does
// not drop the bitmap; that takes ClearCachedImages, which refuses while the count is above 0.
TEST_F(HWMetafileTest, TwoCachedRequestsShareOneBitmapUntilReleased)
{
    THWMetafile* file = Stored(u"pic.png");
    ASSERT_NE(file, nullptr);
    auto first = Files.GetFileImage(u"pic.png", &Graphics, 40, 20, true);
    ASSERT_NE(first, nullptr);
    auto second = Files.GetFileImage(u"pic.png", &Graphics, 80, 80, true);
    EXPECT_EQ(second, first);
    // A cached bitmap keeps the size of its first request.
    EXPECT_EQ(second->GetWidth(), 40);
    ASSERT_EQ(Factory.Calls.size(), 1u);
    EXPECT_EQ(Factory.Calls[0].Bytes, PictureBytes);
    // GetFileImage asks for the metafile kind even though the name ends in .png, so the method
    // called decides and not the extension.
    EXPECT_EQ(Factory.Calls[0].Kind, Platform::Ui::TImageKind::ikMetafile);
    EXPECT_EQ(file->GetRefCount(), 2);
    {
        TCapturedFormatter log{u"-debug:0x102"};
        EXPECT_FALSE(Files.ClearCachedImages());
        const auto lines = log.LinesWith(u"THWMetafiles::ClearCachedImages - image(pic.png/0x");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(u"cache could not be cleared, RefCnt(2)"), UString::npos);
    }
    EXPECT_EQ(Files.ReleaseCachedImage(u"pic.png"), 1);
    EXPECT_EQ(Files.ReleaseCachedImage(u"pic.png"), 0);
    EXPECT_TRUE(Files.ClearCachedImages());
    EXPECT_EQ(file->GetCachedImage(), nullptr);
    // Without a cached image the counts stay put.
    EXPECT_EQ(Files.AcquireCachedImage(u"pic.png"), 0);
    EXPECT_EQ(Files.AcquireCachedImage(u"missing.png"), 0);
}

// An uncached request leaves the cached bitmap and the count alone, so the 1 below comes from the
// first request and the caller has nothing to release.
TEST_F(HWMetafileTest, UncachedRequestMakesABitmapOfTheCallersOwn)
{
    THWMetafile* file = Stored(u"pic.png");
    auto cached = Files.GetBitmapFileImage(u"pic.png", &Graphics, 16, 16, true);
    TCapturedFormatter log{u"-debug:0x105"};
    auto own = Files.GetBitmapFileImage(u"pic.png", &Graphics, 16, 16, false);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, cached);
    EXPECT_EQ(file->GetCachedImage(), cached);
    EXPECT_EQ(file->GetRefCount(), 1);
    ASSERT_EQ(Factory.Calls.size(), 2u);
    EXPECT_EQ(Factory.Calls[1].Kind, Platform::Ui::TImageKind::ikBitmap);
    EXPECT_EQ(log.LinesWith(u"(not cached) from ImageFile pic.png: Success").size(), 1u);
}

// A null graphics and one in a failed state are treated alike: one line for the reason, one
// summary with 0 bytes, and the factory is never reached.
TEST_F(HWMetafileTest, NoUsableReferenceGraphicsGivesNone)
{
    ASSERT_NE(Stored(u"pic.png"), nullptr);
    Testing::TFakeReferenceGraphics broken;
    broken.Ok = false;
    // The casts give both list elements one type, which the loop needs to deduce it.
    for (const Platform::Ui::IReferenceGraphics* graphics :
         {static_cast<const Platform::Ui::IReferenceGraphics*>(nullptr),
          static_cast<const Platform::Ui::IReferenceGraphics*>(&broken)}) {
        TCapturedFormatter log{u"-debug:0x105"};
        EXPECT_EQ(Files.GetFileImage(u"pic.png", graphics, 10, 10, true), nullptr);
        EXPECT_EQ(log.LinesWith(u"Failed to create Bitmap from WMF pic.png, got none or invalid "
                                u"state gdi-graphics instance!")
                      .size(),
                  1u);
        EXPECT_EQ(log.LinesWith(u"bytes(0) from WMF pic.png: Failed").size(), 1u);
    }
    EXPECT_TRUE(Factory.Calls.empty());
}

// A failure leaves neither bitmap nor count behind, so the same request succeeds once the factory
// works again.
TEST_F(HWMetafileTest, FailedDecodeIsNeverCached)
{
    THWMetafile* file = Stored(u"pic.png");
    Factory.Fail = true;
    TCapturedFormatter log{u"-debug:0x105"};
    EXPECT_EQ(Files.GetFileImage(u"pic.png", &Graphics, 10, 10, true), nullptr);
    EXPECT_EQ(file->GetCachedImage(), nullptr);
    EXPECT_EQ(file->GetRefCount(), 0);
    EXPECT_EQ(log.LinesWith(u"Failed to create Bitmap from WMF pic.png, DRAW-image failed!").size(),
              1u);
    Factory.Fail = false;
    EXPECT_NE(Files.GetFileImage(u"pic.png", &Graphics, 10, 10, true), nullptr);
    // Two lines, because the summary is logged for the failed attempt as well and only its ending
    // differs.
    EXPECT_EQ(log.LinesWith(u"Created cached Bitmap(0x").size(), 2u);
    // 10 by 10 pixels at 4 bytes each make 400.
    EXPECT_EQ(log.LinesWith(u"bytes(400) from WMF pic.png: Success").size(), 1u);
    // A name that is not stored answers none without a line.
    log.Clear();
    EXPECT_EQ(Files.GetFileImage(u"other.png", &Graphics, 10, 10, true), nullptr);
    EXPECT_TRUE(log.LinesWith(u"other.png").empty());
}

TEST_F(HWMetafileTest, DestroyingAFileWithACachedImageSaysSo)
{
    // A store of its own on the heap, so that the test can destroy it while the log is listening.
    auto files = std::make_unique<THWMetafiles>(nullptr, 6, u"Metafiles");
    ASSERT_NE(files->AddMetafile(u"pic.png"), nullptr);
    // The returned pointer is dropped at once, but the file's cache keeps the bitmap, and that is
    // what the destruction below reports.
    ASSERT_NE(files->GetFileImage(u"pic.png", &Graphics, 4, 4, true), nullptr);
    TCapturedFormatter log{u"-debug:0x405"};
    files.reset();
    const auto lines = log.LinesWith(u"HWMF: Delete cached Image(0x");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(u") from WMF/Image pic.png:"), UString::npos);
}

// The values-only copy still has a stream object, but an empty one, so its size is 0 rather than
// the stream being null.
TEST_F(HWMetafileTest, StoredFormKeepsNameAndBytesAndValuesOnlyTheName)
{
    THWMetafile* file = Stored(u"pic.png");
    ASSERT_NE(file, nullptr);
    std::unique_ptr<Hwinfo_ns::THWInfo> read =
        HWDBTesting::RoundTrip(*file, Hwinfo_ns::ClassID_THWMetafile);
    auto* copy = dynamic_cast<THWMetafile*>(read.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetFilename(), u"pic.png");
    const auto bytes = copy->GetStream()->GetStream().Bytes();
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), PictureBytes);
    std::unique_ptr<Hwinfo_ns::THWInfo> valuesOnly =
        HWDBTesting::RoundTrip(*file, Hwinfo_ns::ClassID_THWMetafile, Bo_ns::bffValuesOnly);
    auto* named = dynamic_cast<THWMetafile*>(valuesOnly.get());
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->GetFilename(), u"pic.png");
    EXPECT_EQ(named->GetStream()->GetStream().GetSize(), 0);
}

}  // namespace

#include "../Core/HWDBTest.h"

#include <HWDB/XMLParser/Core/HWDefine.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Fitting/HWFitter.h>
#include <Platform/Io/MemoryStream.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/Filters/FilterResult.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Bo_ns::TResourceKind;
using Bo_ns::TResourceValue;
using HWDBTesting::AddDefines;
using Hwinfo_ns::THWInfoRoot;
using Testing::BytesOf;
using Testing::TBytes;

// The 32-bit form begins with a file header of 20 bytes.
constexpr std::size_t FileHeaderSize = 20;

std::unique_ptr<Bo_ns::TBlockFilter> Binary32(Platform::TStream& stream)
{
    return Bo_ns::CreateBlockFilter(Bo_ns::TFilterType::ftBinary32, stream, 0,
                                    &Bo_ns::HWInfoDBVersion());
}

void SetInfo(THWInfoRoot& dataSet, std::uint32_t version, const char16_t* comment)
{
    Hwinfo_ns::THWInfoRootInfo info;
    info.Version = version;
    info.DataSource = Hwinfo_ns::dsXML;
    (void)info.Comment.SetText(comment);
    (void)dataSet.SetRootInfo(info);
}

/// Runs with the filters of the build.
class HWDBBinary32Test : public HWDBTesting::THWDBTest
{
protected:
    HWDBBinary32Test() { Bo_ns::SetHWInfoDBVersion(); }
};

TEST_F(HWDBBinary32Test, CachedStreamIsABOHeaderAndTheBlockAsRead)
{
    THWInfoRoot dataSet;
    SetInfo(dataSet, 0x07400000, u"cached");
    AddDefines(dataSet.GetConsts(), {{u"A.X", 1}});
    (void)dataSet.GetParts().Insert(Bo_ns::END);
    Platform::TMemoryStream file;
    ASSERT_EQ(Binary32(file)->Write(u"BO", &dataSet), Bo_ns::frOk);
    const TBytes written = BytesOf(file);
    ASSERT_GT(written.size(), FileHeaderSize + 12);

    file.SetPosition(0);
    THWInfoRoot read;
    TCapturedFormatter log{u"-debug:0x2005"};
    ASSERT_EQ(Binary32(file)->Read(u"BO", &read), Bo_ns::frOk);
    EXPECT_TRUE(log.LinesWith(u"HWInfo: failed to cache stream").empty());
    ASSERT_NE(read.GetCachedStream(), nullptr);
    const TBytes cached = BytesOf(*read.GetCachedStream());
    // The header is the cache's own; the block follows it byte for byte, its id first.
    ASSERT_EQ(cached.size(), written.size());
    EXPECT_EQ(TBytes(cached.begin() + FileHeaderSize, cached.end()),
              TBytes(written.begin() + FileHeaderSize, written.end()));
    EXPECT_EQ(TBytes(cached.begin() + FileHeaderSize, cached.begin() + FileHeaderSize + 4),
              (TBytes{0x07, 0x40, 0x00, 0x00}));

    // The cache is a stream of its own: read with the file ID "BO" it gives the data set.
    Platform::TMemoryStream& stream = *read.GetCachedStream();
    stream.SetPosition(0);
    THWInfoRoot again;
    ASSERT_EQ(Binary32(stream)->Read(u"BO", &again), Bo_ns::frOk);
    EXPECT_TRUE(again.IsEqual(&dataSet, &Bo_ns::HWInfoDBVersion()));
    EXPECT_EQ(again.GetDefineByName(u"A.X"), (TResourceValue{1, TResourceKind::rkDefine}));
}

TEST_F(HWDBBinary32Test, DatabaseReadIntoAFreshOneHasEqualDataSetsAndNoFitters)
{
    auto database = std::make_unique<Hwinfo_ns::THWInfoDBImpl>(0, u"");
    for (const std::uint32_t version : {0x07400000u, 0x07300000u}) {
        auto* dataSet = dynamic_cast<THWInfoRoot*>(database->AddDataSet());
        ASSERT_NE(dataSet, nullptr);
        SetInfo(*dataSet, version, u"set");
        AddDefines(dataSet->GetConsts(), {{u"A.X", version}});
    }
    ASSERT_TRUE(database->SelectDataSet(0x07300000));
    ASSERT_NE(database->CreateFitter(u"fit"), nullptr);
    Platform::TMemoryStream file;
    ASSERT_EQ(Binary32(file)->Write(u"HWI", database.get()), Bo_ns::frOk);
    database.reset();

    database = std::make_unique<Hwinfo_ns::THWInfoDBImpl>(0, u"");
    file.SetPosition(0);
    ASSERT_EQ(Binary32(file)->Read(u"HWI", database.get()), Bo_ns::frOk);
    EXPECT_EQ(database->GetActiveDataSetID(), 0x07300000u);
    EXPECT_EQ(database->GetFitters().Size(), 0u);
    ASSERT_EQ(database->GetDataSets().Size(), 2u);
    for (const std::uint32_t version : {0x07400000u, 0x07300000u}) {
        Hwinfo_ns::IHWInfoRoot* dataSet = database->GetDataSet(version);
        ASSERT_NE(dataSet, nullptr) << version;
        EXPECT_EQ(dataSet->GetRootInfo().Comment.GetText(), u"set");
        EXPECT_EQ(dataSet->GetDefineByName(u"A.X"),
                  (TResourceValue{static_cast<std::int32_t>(version), TResourceKind::rkDefine}));
        // Each data set keeps its block as read.
        ASSERT_NE(dataSet->GetCachedStream(), nullptr);
        EXPECT_GT(dataSet->GetCachedStream()->GetSize(), 0);
    }
}

}  // namespace

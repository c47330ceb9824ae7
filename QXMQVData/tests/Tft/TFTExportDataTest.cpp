#include "../Project/ProjectFixture.h"

#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVData/Tft/TFTExportData.h>
#include <QXMQVData/Tft/TFTImportExportControl.h>

#include <gtest/gtest.h>

namespace {

using namespace Qvd_ns;

constexpr std::int32_t Palette = TTFTImportExportControl::RefTypeColorPalette;
constexpr std::int32_t ActionImport = 2;
constexpr std::int32_t ActionMerge = 3;

// The devices need the class framework.
class TFTExportDataTest : public Testing::ProjectFixture
{};

TEST(TFTImportExportControlTest, AnElementIsKnownOnceItHasADecision)
{
    TTFTImportExportControl control;
    std::int32_t action = -1;
    IQVObject* made = nullptr;
    EXPECT_FALSE(control.GetResult(Palette, 3, action, made));
    EXPECT_FALSE(control.SetResult(Palette, 3, ActionImport, nullptr));
    EXPECT_FALSE(control.GetResult(Palette, 3, action, made));

    EXPECT_TRUE(control.SetElem(Palette, 3, ActionMerge));
    ASSERT_TRUE(control.GetResult(Palette, 3, action, made));
    EXPECT_EQ(action, ActionMerge);
    EXPECT_EQ(made, nullptr);
    // Another kind with the same id is another element.
    EXPECT_FALSE(control.GetResult(Palette - 1, 3, action, made));
}

TEST(TFTImportExportControlTest, DecisionsChangeAndActionZeroRemoves)
{
    TTFTImportExportControl control;
    std::int32_t action = -1;
    IQVObject* made = nullptr;
    ASSERT_TRUE(control.SetElem(Palette, 1, ActionMerge));
    EXPECT_FALSE(control.SetElem(Palette, 1, ActionImport));
    ASSERT_TRUE(control.GetResult(Palette, 1, action, made));
    EXPECT_EQ(action, ActionImport);
    EXPECT_TRUE(control.SetElem(Palette, 1, 0));
    EXPECT_FALSE(control.GetResult(Palette, 1, action, made));
    // A first decision of 0 is an entry all the same.
    EXPECT_TRUE(control.SetElem(Palette, 2, 0));
    ASSERT_TRUE(control.GetResult(Palette, 2, action, made));
    EXPECT_EQ(action, 0);
}

TEST_F(TFTExportDataTest, ResultsNameTheObjectAndIdsShareTheirLow16Bits)
{
    TTFTImportExportControl control;
    Testing::TTestDevice stand;
    ASSERT_TRUE(control.SetElem(Palette, 0x10005, ActionImport));
    EXPECT_TRUE(control.SetResult(Palette, 5, ActionImport, stand.AsQVO()));
    std::int32_t action = -1;
    IQVObject* made = nullptr;
    ASSERT_TRUE(control.GetResult(Palette, 0x20005, action, made));
    EXPECT_EQ(action, ActionImport);
    EXPECT_EQ(made, stand.AsQVO());
}

TEST_F(TFTExportDataTest, ADeviceWithoutTFTDataExportsAndImportsNothing)
{
    TTFTImportExportControl control;
    Testing::TTestDevice source;
    Testing::TTestDevice target;
    TTFTExportData exported(&source);
    EXPECT_TRUE(exported.Export(control));
    TTFTExportData imported(&target);
    imported.CopyFrom(exported);
    EXPECT_EQ(imported.Import(control), TTFTExportData::ImportDone);
    std::int32_t action = -1;
    IQVObject* made = nullptr;
    EXPECT_FALSE(control.GetResult(Palette, 0, action, made));

    TTFTExportData none(nullptr);
    EXPECT_EQ(none.Import(control), TTFTExportData::ImportNoDevice);
}

}  // namespace

#include "../Project/ProjectFixture.h"

#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVData/Tft/TFTExportData.h>
#include <QXMQVData/Tft/TFTImportExportControl.h>

#include <gtest/gtest.h>

namespace {

using namespace Qvd_ns;

constexpr std::int32_t Palette = TTFTImportExportControl::RefTypeColorPalette;

// The devices need the class framework.
class TFTExportDataTest : public Testing::ProjectFixture
{};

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

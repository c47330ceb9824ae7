/*
 * Checks which resource name belongs to each wizard mode, and that the resource source finds no
 * data for the modes 0 to 8.
 */
#include <QXMQVData/Manager/BaseConfigSource.h>

#include <gtest/gtest.h>

#include <string_view>

namespace {

using namespace Qvd_ns;

TEST(BaseConfigSourceTest, NamesByWizardMode)
{
    struct TCase
    {
        std::int32_t Mode;
        std::string_view Name;
    };
    // Modes 4 and 5 share one name, and a negative mode is tried as well.
    const TCase cases[] = {{0, ""},   {3, ""},           {4, "PV"}, {5, "PV"},
                           {6, "ZJ"}, {7, "Vazeravire"}, {8, ""},   {-1, ""}};
    for (const TCase& c : cases)
        EXPECT_EQ(BaseConfigResourceName(c.Mode), c.Name) << c.Mode;
    EXPECT_EQ(BaseConfigResourceType, "BASECFG");
}

TEST(BaseConfigSourceTest, TheProgramCarriesNoneYet)
{
    const TResourceBaseConfigSource source;
    for (std::int32_t mode = 0; mode <= 8; ++mode)
        EXPECT_TRUE(source.Find(mode).empty()) << mode;
}

}  // namespace

#include <Testing/CommaLocale.h>

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

TEST(CommaLocaleTest, BothLocalesAreAsBeforeAfterwards)
{
    const std::string before = std::setlocale(LC_ALL, nullptr);
    // A C locale other than the classic one, which the C++ global locale's own name would
    // otherwise bring back.
    if (!std::setlocale(LC_ALL, "C.UTF-8") && !std::setlocale(LC_ALL, "C.utf8"))
        GTEST_SKIP() << "no C.UTF-8 locale";
    const std::string chosen = std::setlocale(LC_ALL, nullptr);
    const std::locale global;
    {
        const Testing::TCommaLocale comma;
        EXPECT_EQ(std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(), ',');
    }
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), chosen);
    EXPECT_EQ(std::locale(), global);
    std::setlocale(LC_ALL, before.c_str());
}

}  // namespace

/*
 * Looks up resources by type and name, and pins that the attached one gives its exact bytes while
 * a miss gives an empty span.
 */
#include <Platform/Resources/Resources.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

std::string TextOf(std::span<const std::byte> bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

TEST(ResourcesTest, AttachedResourceGivesItsBytes)
{
    const auto bytes = Platform::Resources::Find("TEST", "Small");
    EXPECT_EQ(TextOf(bytes), "resource bytes\n");
}

TEST(ResourcesTest, AbsentResourceIsEmpty)
{
    struct TRow
    {
        std::string_view Type;
        std::string_view Name;
    };
    // "test" and "small" differ from the attached TEST/Small only in case, so matching must be
    // case-sensitive.
    for (const TRow& row : {TRow{"TEST", "Other"}, TRow{"HWDB", "Small"}, TRow{"test", "Small"},
                            TRow{"TEST", "small"}, TRow{"", ""}}) {
        EXPECT_TRUE(Platform::Resources::Find(row.Type, row.Name).empty())
            << row.Type << "/" << row.Name;
    }
}

}  // namespace

// The notification sound: counted with or without the GUI's hook, which gets the type.

#include <Platform/Ui/Beep.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(BeepTest, EveryCallIsCountedAndAnInstalledHookHearsItsType)
{
    const std::uint64_t before = Platform::Ui::GetBeepCount();
    Platform::Ui::Beep(0xFFFFFFFF);
    EXPECT_EQ(Platform::Ui::GetBeepCount(), before + 1) << "headless: only counted";
    std::vector<std::uint32_t> heard;
    Platform::Ui::SetBeepHook([&heard](std::uint32_t type) { heard.push_back(type); });
    Platform::Ui::Beep(0x30);
    Platform::Ui::Beep(0xFFFFFFFF);
    Platform::Ui::SetBeepHook({});
    Platform::Ui::Beep(0);
    EXPECT_EQ(heard, (std::vector<std::uint32_t>{0x30, 0xFFFFFFFF}));
    EXPECT_EQ(Platform::Ui::GetBeepCount(), before + 4);
}

}  // namespace

/*
 * Checks how libraries are loaded, searched and released, and which error is left behind when a
 * load or a lookup fails. It also checks the view of the running program itself: its own exports
 * and its list of loaded modules.
 */
#include <Platform/Base/LastError.h>
#include <Platform/System/DynLib.h>
#include <Platform/System/ProcessInfo.h>

#include <gtest/gtest.h>

#include <algorithm>

// Exported by the test program, as the program exports its bridge functions.
extern "C" [[gnu::visibility("default")]] int QxmDynLibTestExport()
{
    // The value is of no account, as only the function's address is compared; C linkage keeps the
    // name in the form the lookup by text needs.
    return 42;
}

TEST(DynLibTest, AMissingLibraryIsReportedWithTheSystemsReason)
{
    for (const Platform::UString name :
         {u"libqxm-no-such-module.so", u"/no/such/libqxm-no-such-module.so"}) {
        SCOPED_TRACE(Platform::UStringToUtf8(name));
        // Cleared in each round, so the code read below cannot be left over from the round before.
        Platform::SetLastError(0);
        const Platform::TDynLib library(name);
        EXPECT_FALSE(library.Loaded());
        EXPECT_EQ(Platform::GetLastError(), Platform::ERROR_MOD_NOT_FOUND);
        // The bare name and the full path end in the same file name, so one search serves both
        // cases.
        EXPECT_NE(Platform::LastErrorText().find(u"libqxm-no-such-module.so"),
                  Platform::UString::npos)
            << Platform::UStringToUtf8(Platform::LastErrorText());
    }
}

TEST(DynLibTest, SymbolsOfASystemLibrary)
{
    Platform::TDynLib library(u"libm.so.6");
    ASSERT_TRUE(library.Loaded()) << Platform::UStringToUtf8(Platform::LastErrorText());
    EXPECT_NE(Platform::GetProcAddress(library.Handle(), "cos"), nullptr);
    EXPECT_EQ(Platform::GetProcAddress(library.Handle(), "qxm_no_such_symbol"), nullptr);
    EXPECT_EQ(Platform::GetLastError(), Platform::ERROR_PROC_NOT_FOUND);
    EXPECT_EQ(Platform::GetProcAddress(nullptr, "cos"), nullptr);

    // Release passes ownership to the caller: the object no longer counts as loaded, and the
    // handle has to be freed by hand.
    Platform::HMODULE handle = library.Release();
    EXPECT_FALSE(library.Loaded());
    EXPECT_TRUE(Platform::FreeLibrary(handle));
    EXPECT_FALSE(Platform::FreeLibrary(nullptr));
}

TEST(DynLibTest, MainModuleExportsAreThoseOfTheProgramOnly)
{
    EXPECT_EQ(Platform::FindMainModuleExport("QxmDynLibTestExport"),
              reinterpret_cast<void*>(&QxmDynLibTestExport));
    // Found in the global scope, but defined by a library of the program.
    EXPECT_EQ(Platform::FindMainModuleExport("malloc"), nullptr);
    EXPECT_EQ(Platform::FindMainModuleExport("QxmNoSuchExport"), nullptr);
}

TEST(DynLibTest, LoadedModulesStartWithTheProgram)
{
    const std::vector<Platform::UString> modules = Platform::LoadedModules();
    ASSERT_FALSE(modules.empty());
    EXPECT_EQ(modules.front(), Platform::GetModuleFileName());
    // The search starts at the second entry because the first is the program; the assertion above
    // makes begin() + 1 valid.
    EXPECT_TRUE(std::any_of(modules.begin() + 1, modules.end(), [](const Platform::UString& path) {
        return path.front() == u'/' && path.find(u"libc.so") != Platform::UString::npos;
    }));
}

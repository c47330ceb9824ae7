#include <Platform/Base/Guid.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <Quorvel/Frames/Device/DeviceLinkFrm.h>
#include <Quorvel/Frames/Device/HWDefFrm.h>
#include <Quorvel/Frames/FrameClass.h>
#include <Quorvel/LogicFrames/ScriptFrame.h>
#include <Quorvel/LogicFrames/ScriptLUAFrame.h>
#include <Quorvel/Main/FrameRegistry.h>
#include <Quorvel/Panes/ProjectFrm.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Quorvel_ns::FrameRegistryRows;
using Quorvel_ns::TFrameRegistryRow;

// The conversion makes comparisons go by content and not by pointer, and lets a failed expectation
// print readable text.
std::string Utf8Of(const char16_t* text)
{
    return Platform::UStringToUtf8(text);
}

/// The registry as the application keeps it: the last entry of a class id wins.
class TRecordingRegistry : public Qvd_ns::IQxmQV5App
{
public:
    // Only GetGUIEditorInfo and RegisterFrameInfo do any work. The other overrides are there so
    // that the class can be instantiated, and answer null, false or nothing.
    Qxmutil_ns::IQXMAppService* AsAppService() override { return nullptr; }
    Qvd_ns::IQXMQVAppBase* AsQVBase() override { return nullptr; }
    Bo_ns::IQXMEditClipboard* GetEditClipboard() override { return nullptr; }
    Qvd_ns::IQVConfig* GetConfig() override { return nullptr; }
    Qxmcc_ns::IQXMCommunicationClient* GetCommunicationClient() override { return nullptr; }
    Bo_ns::IBlockObject* GetTreeSelection(bool) override { return nullptr; }
    bool SelectInTree(Bo_ns::IBlockObject*) override { return false; }
    Qvd_ns::IQXMAppNavigate* GetNavigator() override { return nullptr; }
    // Returns a reference either into Entries or to the static empty entry. A reference into the
    // map survives later insertions, but registering the same id again changes the entry behind
    // it.
    const Qvd_ns::TQVFrameInfo& GetGUIEditorInfo(const Platform::TGUID& classID) override
    {
        // Static, because the reference that is handed out has to outlive the call.
        static const Qvd_ns::TQVFrameInfo empty;
        const auto found = Entries.find(Platform::GuidToString(classID));
        return found != Entries.end() ? found->second : empty;
    }
    void RegisterFrameInfo(const Platform::TGUID* classID,
                           const Qvd_ns::TQVFrameInfo& info) override
    {
        // Every call is appended, repeated ids included, while the assignment below overwrites an
        // entry with the same id. The text form of the id serves as key because a map needs an
        // ordering, which strings have.
        Order.push_back(Platform::GuidToString(*classID));
        Entries[Platform::GuidToString(*classID)] = info;
    }
    Qvd_ns::IBaseDevice* GetSelectedObjectDevice() override { return nullptr; }
    bool IsDSPUpdateFittingAction(std::uint32_t, Platform::UStringView) override { return false; }
    Qvd_ns::IQVMainForm* GetMainForm() override { return nullptr; }
    void SetRestoreTreeSelection(bool) override {}

    // Grows by one with each registration. Entries grows only when an id is new, so comparing the
    // two sizes reveals duplicate ids.
    std::vector<Platform::UString> Order;
    std::map<Platform::UString, Qvd_ns::TQVFrameInfo> Entries;
};

TEST(FrameRegistryTest, TheRegistryHasItsRowsInOrder)
{
    struct TCase
    {
        std::size_t Row;
        const char* ClassID;
        const char* ObjectClass;
        const char* FrameClass;
        const char* Caption;
    };
    // Row is the zero-based index. The samples include the first and last rows and both sides of
    // the stretch without captions: 17 has one, 18 and 37 have none, 38 has one again.
    const std::vector<TCase> cases = {
        {0, "{052976A7-92F8-4357-BAF7-873C8DE855AB}", "TIOUnit", "THWDefFrm", "Hardware"},
        {1, "{FB485BBE-8DF3-4A04-9F1F-9F4201BCD54B}", "TLogicFct", "TLogicFctsFrm",
         "Logic Functions"},
        {8, "{E6DD2E0B-A118-441D-BA92-AD9834E11843}", "TOFCondition", "TOutputFctsFrm",
         "Super Output Functions"},
        {17, "{06574271-6E4D-4CFD-A47C-178F384A7839}", "TDownmix", "TDownMixFrm", "5.1 Downmix"},
        {18, "{B2E58762-4108-49E0-BB60-C6EAA69A5F53}", "TQVProject", "TProjectFrm", ""},
        {37, "{885DBAE8-8A24-4FDB-8849-CDAE080C2FEF}", "TQXMResultInfo", "TMessageFrm", ""},
        {38, "{0C601171-1DB5-4A6E-8DD8-4D4F1DA780E7}", "TGeneralData", "TGeneralSettingsFrm",
         "General2"},
        {41, "{514A1743-93B4-4AFA-BE23-CB9B8744FE57}", "TScriptLUA", "TScriptLUAFrm",
         "Custom Functions"},
    };
    // An ASSERT, because the samples index up to row 41 and a shorter table would be read past its
    // end.
    ASSERT_EQ(FrameRegistryRows().size(), 42U);
    for (const TCase& row : cases) {
        const TFrameRegistryRow& entry = FrameRegistryRows()[row.Row];
        EXPECT_EQ(Platform::UStringToUtf8(Platform::GuidToString(entry.ClassID)), row.ClassID);
        EXPECT_EQ(Utf8Of(entry.ObjectClassName), row.ObjectClass);
        EXPECT_EQ(Utf8Of(entry.FrameClassName), row.FrameClass);
        EXPECT_EQ(Utf8Of(entry.Caption), row.Caption);
    }
    // Rows 19 to 38 have no caption of their own.
    for (std::size_t index = 18; index < 38; ++index)
        EXPECT_EQ(Utf8Of(FrameRegistryRows()[index].Caption), "") << index;
}

TEST(FrameRegistryTest, EveryRowIsRegisteredInOrderAndALaterEntryReplaces)
{
    TRecordingRegistry registry;
    Quorvel_ns::RegisterFrames(registry);
    // Must hold before the loop, which uses one index for the recorded calls and for the table. It
    // also shows that no row was skipped or registered twice.
    ASSERT_EQ(registry.Order.size(), 42U);
    for (std::size_t index = 0; index < registry.Order.size(); ++index)
        EXPECT_EQ(registry.Order[index],
                  Platform::GuidToString(FrameRegistryRows()[index].ClassID));
    // A frame not built yet holds no frame class; the hardware definition's is built.
    for (const auto& row : FrameRegistryRows()) {
        // A row without a frame class is registered all the same, and its null has to come through
        // unchanged.
        if (!row.FrameClass) {
            EXPECT_EQ(registry.GetGUIEditorInfo(row.ClassID).FrameClass, nullptr);
        }
    }
    const Platform::TGUID& ioUnit = FrameRegistryRows()[0].ClassID;
    // Addresses are compared here and below: the registry has to hold the one shared class object
    // of the frame, and an equal-looking copy would not do.
    EXPECT_EQ(registry.GetGUIEditorInfo(ioUnit).FrameClass, &Quorvel_ns::FrameClass_THWDefFrm);
    EXPECT_EQ(registry.GetGUIEditorInfo(FrameRegistryRows()[18].ClassID).FrameClass,
              &Quorvel_ns::FrameClass_TProjectFrm);
    EXPECT_EQ(registry.GetGUIEditorInfo(FrameRegistryRows()[5].ClassID).FrameClass,
              &Quorvel_ns::FrameClass_TScriptFrm);
    EXPECT_EQ(registry.GetGUIEditorInfo(FrameRegistryRows()[41].ClassID).FrameClass,
              &Quorvel_ns::FrameClass_TScriptLUAFrm);
    // A link and the project's link list both open the device link frame.
    for (std::size_t index : {15U, 25U}) {
        // The name in the row and the registered class object are separate fields that could drift
        // apart, so both are checked.
        EXPECT_EQ(Utf8Of(FrameRegistryRows()[index].FrameClassName), "TDeviceLinkFrm") << index;
        EXPECT_EQ(registry.GetGUIEditorInfo(FrameRegistryRows()[index].ClassID).FrameClass,
                  &Quorvel_ns::FrameClass_TDeviceLinkFrm)
            << index;
    }
    // The registry entry holds only the address of this object, so it is static and outlives the
    // entry.
    static const Qvd_ns::TQVFrameClass later(u"THWDefFrm", nullptr);
    registry.RegisterFrameInfo(&ioUnit, {&later, u"Hardware"});
    EXPECT_EQ(registry.GetGUIEditorInfo(ioUnit).FrameClass, &later);
    // Still 42 after a 43rd registration, so the later entry took the place of the first one. It
    // also means that the 42 ids in the table are all different.
    EXPECT_EQ(registry.Entries.size(), 42U);
}

TEST(FrameRegistryTest, TheSpecialFramesAreNamed)
{
    std::vector<std::string> names;
    for (const char16_t* name : Quorvel_ns::SpecialFrameNames())
        names.push_back(Utf8Of(name));
    // Comparing whole vectors pins the order and the number of names as well as their spelling.
    EXPECT_EQ(names, (std::vector<std::string>{"TDeviceFrm", "TWizardFrm", "TConsoleNetFrm",
                                               "TIOConfigFrm", "TTFTCfgCtnFrm", "TVirtualKeysFrm",
                                               "TScriptLUAFrm", "TDummyDeviceFrm"}));
}

}  // namespace

/*
 * Checks the administration object of a project: its user groups, its users, the names it shows
 * and what it writes and reads. The group count comes from a define in the database, so each test
 * first calls Limit, then creates the project and then the administration. The fixture constructor
 * supplies the texts for group names, which reach the groups only through UpdateAuthGroupLabels.
 * Two tests also send the administration through Write and Read, and two look at the log for what
 * creating or copying it left there.
 */
#include "../Project/ProjectFixture.h"
#include "XMLText.h"

#include <HWDB/XMLParser/Core/HWStringList.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <Platform/Text/Format.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMQVData/Ids/QVIDProvider.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/ProjectData/Administration.h>
#include <QXMQVData/ProjectData/AuthGroup.h>
#include <QXMQVData/ProjectData/DeviceUser.h>
#include <QXMQVData/TestSupport/TestDefines.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Platform::UString;

class AdministrationTest : public Testing::ProjectFixture
{
protected:
    // Fills an English string list with eight group names. The keys count from 0 and the texts
    // from 1, so STR_PV_AUTHGROUP3 holds "Group 4", which is why the tests expect a name one above
    // the index.
    AdministrationTest()
    {
        auto* strings =
            dynamic_cast<Hwinfo_ns::THWStringList*>(Database->GetStringLists().Insert(Bo_ns::END));
        strings->SetLanguage(u"English");
        for (std::uint32_t index = 0; index < 8; ++index)
            strings->SetString(Platform::Format(u"STR_PV_AUTHGROUP%u", index),
                               Platform::Format(u"Group %u", index + 1));
        strings->SetString(u"STR_NOT_LOGGEDIN", u"Not logged in");
    }

    // Sets the group limit in the older and the newest data set, so a project finds the same value
    // in either. It has to run before the administration is made. A failed assertion leaves only
    // this function, and the calling test goes on.
    void Limit(std::uint32_t groups)
    {
        for (const std::uint32_t version : {OlderDataSet, NewestDataSet}) {
            auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetDataSet(version));
            ASSERT_NE(dataSet, nullptr);
            Testing::AddDefine(*dataSet, u"RESOURCE.MAX_AUTH_GROUPS", groups);
        }
    }

    std::unique_ptr<TAdministration> MakeAdministration(TQVProject& project)
    {
        // The provider for any user is created by a separate call after construction. An
        // administration built directly, like the stored one in the reading test, goes without
        // that call.
        auto admin = std::make_unique<TAdministration>(&project, 10);
        admin->CreateAnyUserProvider();
        return admin;
    }

    // Collects the IDs in list order, so a comparison with a literal vector checks the count, the
    // values and the order at once.
    static std::vector<std::uint32_t> GroupIDs(TAdministration& admin)
    {
        std::vector<std::uint32_t> ids;
        for (std::uint32_t index = 0; index < admin.GetAuthGroups().Size(); ++index)
            ids.push_back(admin.GetAuthGroups().GetByIndex(index)->GetID());
        return ids;
    }
};

TEST_F(AdministrationTest, SetUpGivesTheGroupsOfTheLimitAndTheAnyUserProvider)
{
    Limit(8);
    auto project = NewProject();
    auto admin = MakeAdministration(*project);
    EXPECT_EQ(GroupIDs(*admin), (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    ASSERT_NE(admin->GetAnyUserProvider(), nullptr);
    EXPECT_EQ(admin->GetAnyUserProvider()->GetID(), TAdministration::AnyUserID);
    EXPECT_EQ(admin->GetAnyUserProvider()->GetLabel(), u"Any User");
    EXPECT_EQ(admin->GetInfoText(), u"Administration");

    auto* group = dynamic_cast<TAuthGroup*>(admin->GetAuthGroups().GetByIndex(3));
    ASSERT_NE(group, nullptr);
    // The groups exist with their IDs before any label is set. Until then a valid index gives an
    // empty name, not the "Not logged in" text.
    EXPECT_FALSE(group->IsDefined());
    EXPECT_EQ(group->GetLabel(), u"");
    EXPECT_EQ(admin->GetAuthGroupName(3), u"");
    EXPECT_EQ(group->GetTypeText(), u"User Group");
    EXPECT_EQ(group->GetItemIDProvider()->GetIDValue(), 3u);

    // Takes the names from the string list. The group pointer fetched before stays in use
    // afterwards, so the update must fill the existing groups and not replace them.
    admin->UpdateAuthGroupLabels();
    EXPECT_TRUE(group->IsDefined());
    EXPECT_EQ(group->GetPropertyText(u"Label", nullptr, u""), u"Group 4");
    for (const std::uint32_t index : {0u, 7u})
        EXPECT_EQ(admin->GetAuthGroupName(index), Platform::Format(u"Group %u", index + 1));
    // With eight groups the valid indexes are 0 to 7. Index 8 is the first one past the end and
    // 255 is far outside, and both must give the same fallback text.
    for (const std::uint32_t index : {8u, 255u})
        EXPECT_EQ(admin->GetAuthGroupName(index), u"Not logged in");
}

TEST_F(AdministrationTest, ItsUsersAndGroupsFindItByItsClass)
{
    Limit(8);
    auto project = NewProject();
    auto admin = MakeAdministration(*project);
    const Bo_ns::TQXMClassID* classID = admin->GetClassInfo()->GetClassID();
    ASSERT_NE(classID, nullptr);
    EXPECT_TRUE(*classID == ClassID_TAdministration);
    // Converted once to the interface type, so both searches below are compared with the same
    // pointer.
    IQVObject* const self = admin.get();
    EXPECT_EQ(FindParentOfClass(admin->GetAuthGroups().GetByIndex(2), ClassID_TAdministration),
              self);
    // A user is found through the list it was inserted into, so this checks a second parent chain
    // next to the one of the groups.
    auto* user = admin->GetDeviceUsers().Insert(Bo_ns::END);
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(FindParentOfClass(user, ClassID_TAdministration), self);
}

TEST_F(AdministrationTest, ALargerLimitIsCutToTheEightGroupIds)
{
    Limit(40);
    auto project = NewProject();
    // Drops what creating the project logged, so the count below covers only the lines that making
    // the administration adds.
    Log.Clear();
    auto admin = MakeAdministration(*project);
    EXPECT_EQ(admin->GetAuthGroups().Size(), 8u);
    // The message names both numbers, the 40 asked for and the 8 kept, and must come exactly once,
    // not once for each group dropped.
    EXPECT_EQ(Log.LinesWith(u"Authorisation group count 40 cut to 8").size(), 1u);
    admin->UpdateAuthGroupLabels();
    // Index 7 is the last group left after the cut, and it must still receive its name.
    EXPECT_EQ(admin->GetAuthGroupName(7), u"Group 8");
}

TEST_F(AdministrationTest, ReadingKeepsTheLimitsNumberOfGroups)
{
    Limit(8);
    auto project = NewProject();
    // The source of the data holds three groups, fewer than the limit of eight, and only the one
    // at index 1 has a label. This makes stored data whose group count differs from that of the
    // reader.
    TAdministration stored(project.get(), 10);
    stored.GetAuthGroups().Resize(3);
    stored.GetAuthGroups().RecalcIDs(0);
    (void)dynamic_cast<IQVObject&>(*stored.GetAuthGroups().GetByIndex(1))
        .AsEditObject()
        ->SetLabel(u"Crew");
    const Testing::TBytes bytes = Write(stored, Bo_ns::bffNoHeader);

    auto admin = MakeAdministration(*project);
    // The reader starts with eight groups and the data brings three. Reading must not shrink the
    // list. UpdateAuthGroupLabels is not called here, so the name "Crew" can come only from the
    // data.
    ASSERT_EQ(Read(bytes, *admin, Bo_ns::bffNoHeader), Bo_ns::frOk);
    EXPECT_EQ(GroupIDs(*admin).size(), 8u);
    EXPECT_EQ(admin->GetAuthGroupName(1), u"Crew");

    // Only the empty values block when sub-objects are skipped.
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(*admin, Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly)),
              std::vector<std::uint32_t>{1});
    // Without the values-only flag the block of the groups follows the values block. No user was
    // inserted, and no further block is expected.
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(*admin, Bo_ns::bffNoHeader)),
              (std::vector<std::uint32_t>{1, TAdministration::BID_AuthGroups}));
}

TEST_F(AdministrationTest, AUsersPinShowsNowhere)
{
    Limit(8);
    auto project = NewProject();
    Log.Clear();
    auto admin = MakeAdministration(*project);
    admin->UpdateAuthGroupLabels();
    auto* user = dynamic_cast<TDeviceUser*>(admin->GetDeviceUsers().Insert(Bo_ns::END));
    ASSERT_NE(user, nullptr);
    (void)user->SetID(0x8001, 0);
    // A negative result means the value was not taken. The test stops then, because a search for a
    // PIN that was never stored would pass without proving anything.
    ASSERT_GE(user->SetPropValue(u"PIN", 4711u), 0);
    (void)user->SetPropValue(u"AuthGroup", 2u);

    std::vector<UString> texts = {admin->GetInfoText(), admin->GetLabel(), user->GetInfoText(),
                                  user->GetLabel(), user->GetName()};
    // Runs one past the last group on purpose, so the text for an index without a group is checked
    // as well.
    for (std::uint32_t index = 0; index <= 8; ++index)
        texts.push_back(admin->GetAuthGroupName(index));
    // The captions offered to a search are shown texts too, so they join the list.
    Bo_ns::TObjectsList search;
    (void)user->GetSearchProperties(search);
    for (const Bo_ns::TListObject& entry : search)
        texts.push_back(entry.GetCaption());
    // Looks for the digits anywhere in the text, so a PIN inside a longer label or caption is
    // found as well.
    for (const UString& text : texts)
        EXPECT_EQ(text.find(u"4711"), UString::npos) << testing::PrintToString(text);
    // Writing and reading the administration logs nothing of it either.
    auto copy = MakeAdministration(*project);
    ASSERT_EQ(Read(Write(*admin, Bo_ns::bffNoHeader), *copy, Bo_ns::bffNoHeader), Bo_ns::frOk);
    // Shows that the user with the PIN really went through writing and reading. Otherwise the log
    // check below would say nothing about it.
    EXPECT_EQ(copy->GetDeviceUsers().Size(), 1u);
    // The log was cleared before the administration was made, so these lines cover its creation,
    // the setting of the PIN and the round trip.
    for (const UString& line : Log.Lines())
        EXPECT_EQ(line.find(u"4711"), UString::npos) << testing::PrintToString(line);
}

}  // namespace

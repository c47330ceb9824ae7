/*
 * Checks the users an administration holds: the ids they have after reading, the label shown when
 * none is set, and how their properties are stored, traced and offered to the search. The tests
 * put users in through AddUser, which sets the id directly, and then either ask the user itself or
 * send the administration through Write and Read into a second one. That second administration
 * belongs to the same project, so a difference after reading comes from the stored bytes and the
 * data version given to them.
 */
#include "../Project/ProjectFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/ProjectData/Administration.h>
#include <QXMQVData/ProjectData/DeviceUser.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using namespace Qvd_ns;
using Platform::UString;
using Testing::TBytes;

class DeviceUserTest : public Testing::ProjectFixture
{
protected:
    DeviceUserTest()
        : Project(NewProject())
        , Admin(std::make_unique<TAdministration>(Project.get(), 10))
    {}

    // Appends through the administration's own vector, which makes the element, so the cast also
    // proves that the vector makes TDeviceUser objects. The id is set after the insertion and thus
    // replaces whatever id the insertion gave.
    TDeviceUser& AddUser(TAdministration& admin, std::uint32_t id)
    {
        auto* user = dynamic_cast<TDeviceUser*>(admin.GetDeviceUsers().Insert(Bo_ns::END));
        EXPECT_NE(user, nullptr);
        (void)user->SetID(id, 0);
        return *user;
    }
    static std::vector<std::uint32_t> UserIDs(TAdministration& admin)
    {
        std::vector<std::uint32_t> ids;
        TQVObjectVec& users = admin.GetDeviceUsers();
        for (std::uint32_t index = 0; index < users.Size(); ++index)
            ids.push_back(users.GetByIndex(index)->GetID());
        return ids;
    }

    // Project has to stay declared before Admin: members are built in this order and destroyed in
    // reverse, and Admin is built with a pointer to the project.
    std::unique_ptr<TQVProject> Project;
    std::unique_ptr<TAdministration> Admin;
};

// Data older than 8.0.8.0 numbered the users from 1; read, they get bit 15. Newer data keeps
// the ids as stored.
TEST_F(DeviceUserTest, UsersOfOlderDataGetBit15AndNewerKeepTheirIDs)
{
    struct TCase
    {
        const char* Name;
        std::uint32_t StoredID;
        std::uint32_t DataVersion;
        std::uint32_t ReadID;
    };
    // The bit is merged in, not added: 3 becomes 0x8003, while 0x8004 from older data stays
    // 0x8004, where an addition would give 0x10004. The third case sits exactly on the limit and
    // already counts as newer data.
    const TCase cases[] = {
        {"older", 3, 0x08000700, 0x8003},
        {"older with its bit", 0x8004, 0x08000700, 0x8004},
        {"8.0.8.0", 0x8005, 0x08000800, 0x8005},
        {"newer", 0x8006, 0x08020000, 0x8006},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TAdministration source(Project.get(), 10);
        (void)AddUser(source, c.StoredID).GetLabelValue()->SetText(u"Ann");
        // The source holds StoredID unchanged; the version handed over here is what lets the
        // reader tell older bytes from newer ones.
        const TBytes bytes = Write(source, 0, c.DataVersion);
        TAdministration read(Project.get(), 10);
        ASSERT_EQ(Read(bytes, read), Bo_ns::frOk);
        EXPECT_EQ(UserIDs(read), (std::vector<std::uint32_t>{c.ReadID}));
        auto* user = dynamic_cast<TDeviceUser*>(read.GetDeviceUsers().GetByIndex(0));
        ASSERT_NE(user, nullptr);
        EXPECT_EQ(user->GetLabel(), u"Ann");
        // The id provider has to report the changed id too, otherwise the user and its provider
        // would disagree after reading older data.
        EXPECT_EQ(user->GetItemIDProvider()->GetIDValue(), c.ReadID);
    }
}

// Without a label a user shows its id without bit 15, and that label is one to store.
TEST_F(DeviceUserTest, TheDefaultLabelShowsTheIDWithoutBit15)
{
    TDeviceUser& user = AddUser(*Admin, 0x8001);
    EXPECT_EQ(user.GetLabel(), u"(User 1)");
    EXPECT_EQ(user.GetName(), u"(User 1)");
    EXPECT_EQ(user.GetEditFlags(), 1u);
    // 0x8014 without bit 15 is 0x14, shown in decimal as 20.
    EXPECT_EQ(AddUser(*Admin, 0x8014).GetLabel(), u"(User 20)");
}

// "DisplayUserName" is bit 7 of the flags and leaves the other properties alone.
TEST_F(DeviceUserTest, DisplayUserNameIsBit7AndLeavesTheOthers)
{
    TDeviceUser& user = AddUser(*Admin, 0x8001);
    (void)user.SetPropValue(u"PIN", static_cast<unsigned short>(4711));
    // Both texts are taken before the flag is written and compared afterwards, so the test does
    // not depend on what the defaults are.
    const UString group = user.GetPropertyText(u"AuthGroup", nullptr, u"?");
    const UString lock = user.GetPropertyText(u"AutoLock", nullptr, u"?");
    EXPECT_EQ(user.GetPropValue<unsigned int>(u"DisplayUserName", false), 0u);

    (void)user.SetPropValue(u"DisplayUserName", 1u);
    EXPECT_EQ(user.GetPropValue<unsigned int>(u"DisplayUserName", false), 1u);
    // The property reads as 0 or 1, but the flags hold the bit in its place, 1 << 7 = 0x80.
    // Comparing the whole value shows that no other flag was set along with it.
    EXPECT_EQ(user.GetFlags(), TDeviceUser::DisplayUserNameBit);
    EXPECT_EQ(user.GetPropValue<unsigned int>(u"PIN", false), 4711u);
    EXPECT_EQ(user.GetPropertyText(u"AuthGroup", nullptr, u"?"), group);
    EXPECT_EQ(user.GetPropertyText(u"AutoLock", nullptr, u"?"), lock);

    // The properties survive the stored form.
    TAdministration read(Project.get(), 10);
    ASSERT_EQ(Read(Write(*Admin), read), Bo_ns::frOk);
    auto* copy = dynamic_cast<TDeviceUser*>(read.GetDeviceUsers().GetByIndex(0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetPropValue<unsigned int>(u"PIN", false), 4711u);
    EXPECT_EQ(copy->GetFlags(), TDeviceUser::DisplayUserNameBit);
}

// The PIN's type is a secret one, whose values the trace of property writes leaves out.
TEST_F(DeviceUserTest, ThePINIsASecret)
{
    TDeviceUser& user = AddUser(*Admin, 0x8001);
    Bo_ns::IQXMProperty* pin = user.FindProperty(u"PIN", false);
    ASSERT_NE(pin, nullptr);
    EXPECT_TRUE(pin->GetInfo().GetType()->IsSecret());
    EXPECT_FALSE(user.FindProperty(u"AuthGroup", false)->GetInfo().GetType()->IsSecret());
    // The capture has to begin before the write below, or the lines traced by that write would not
    // be in it.
    TCapturedFormatter log{u"-debug:0x2006"};
    (void)user.SetPropValue(u"PIN", static_cast<unsigned short>(4711));
    // Secrecy concerns the trace, not the reader of the property: the value still comes back in
    // full.
    EXPECT_EQ(user.GetPropValue<unsigned int>(u"PIN", false), 4711u);
    for (const UString& line : log.Lines())
        EXPECT_EQ(line.find(u"4711"), UString::npos) << Platform::UStringToUtf8(line);
}

// The search never offers the PIN or the lock time.
TEST_F(DeviceUserTest, TheSearchOffersTheGroupsAndTheNameDisplayOnly)
{
    TDeviceUser& user = AddUser(*Admin, 0x8001);
    Bo_ns::TObjectsList list;
    EXPECT_TRUE(user.GetSearchProperties(list));
    std::vector<UString> captions;
    for (const auto& entry : list)
        captions.push_back(entry.GetCaption());
    // The whole list is compared, so an additional caption such as the PIN fails the test, and so
    // does a changed order.
    EXPECT_EQ(captions, (std::vector<UString>{u"AuthGroup", u"DisplayUserName"}));
}

}  // namespace

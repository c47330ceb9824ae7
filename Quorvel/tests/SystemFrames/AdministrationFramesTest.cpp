// The administration frame and its two pages on the function frames' project: the user
// accounts with their PIN typed through the digit filter, their auto lock, name display and
// group membership, and the list of every authorisation group.

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Ids/ItemIDBits.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/ProjectData/Administration.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Quorvel/Frames/SubFrameList.h>
#include <Quorvel/Frames/SubFrameManager.h>
#include <Quorvel/SystemFrames/AdministrationFrame.h>
#include <Quorvel/SystemFrames/GlobalAuthFrame.h>
#include <Quorvel/SystemFrames/UserFrame.h>
#include <Quorvel/TestSupport/FunctionFrameFixture.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <cstdint>
#include <string>
#include <vector>

namespace Testing {
namespace {

using Quorvel_ns::TUserFrm;

// Gives the tests users with a PIN and group membership set directly in the project data, and
// readers that fetch the stored values back. Tests can thus compare what a page shows with what
// the data holds.
class AdministrationFramesTest : public FunctionFrameFixture
{
protected:
    static constexpr std::uint32_t FirstUserID = 0x8001;

    AdministrationFramesTest()
    {
        // The label update comes first and the history is cleared after it, so that no step of
        // this preparation is left for a test to find.
        Administration().UpdateAuthGroupLabels();
        if (Bo_ns::IUndoManager* undo = Project->GetUndoManager())
            undo->ClearHistory();
    }

    // Dereferences without a check, so the fixture's project must have its global data and
    // administration.
    Qvd_ns::IAdministration& Administration()
    {
        return *Project->GetGlobalData()->GetAdministration();
    }
    // The PIN holds one decimal digit in each group of four bits, so 0x0123 is the PIN 0123. The
    // new user is already counted when its ID is set: the first gets 0x8001 + 1 - 1 = 0x8001, the
    // second 0x8002.
    Bo_ns::IBlockObject& AddUser(const char16_t* label, std::uint16_t pin)
    {
        Qvd_ns::TQVObjectVec& users = Administration().GetDeviceUsers();
        Bo_ns::IBlockObject* user = users.Insert(Bo_ns::END);
        EXPECT_NE(user, nullptr);
        (void)dynamic_cast<Bo_ns::IQXMEditObject*>(user)->SetLabel(label);
        (void)user->SetID(FirstUserID + users.Size() - 1, 0);
        (void)Properties(*user).SetPropValue(u"PIN", static_cast<std::uint32_t>(pin));
        return *user;
    }
    // Casts across from one interface of the object to another; the object must implement both, as
    // the result is dereferenced at once.
    static Bo_ns::IQXMPropertyManager& Properties(Bo_ns::IBlockObject& object)
    {
        return *dynamic_cast<Bo_ns::IQXMPropertyManager*>(&object);
    }
    static std::uint32_t PIN(Bo_ns::IBlockObject& user)
    {
        Bo_ns::TQXMPropertyData value;
        // 0xFFFFFFFF marks an unreadable property. No four-digit PIN can equal it, since the
        // largest is 0x9999.
        return Properties(user).GetPropertyValue(u"PIN", value) ? value.AsUInt() : 0xFFFFFFFF;
    }
    // Looks at IDs 0 to 7 only, so a test that uses a higher group must raise the bound. The
    // result is in ascending order, and a user without the bit set gives an empty list.
    static std::vector<std::uint32_t> GroupsOf(Bo_ns::IBlockObject& user)
    {
        auto* bits = Properties(user).GetPropValue<Bo_ns::IItemIDBits>(u"AuthGroup");
        std::vector<std::uint32_t> ids;
        for (std::uint32_t id = 0; bits && id < 8; ++id) {
            if (bits->HasID(&id))
                ids.push_back(id);
        }
        return ids;
    }
    // Returns void because ASSERT_NE can only leave a void function; a failure ends this helper
    // but not the calling test.
    static void Give(Bo_ns::IBlockObject& user, std::uint32_t id)
    {
        auto* bits = Properties(user).GetPropValue<Bo_ns::IItemIDBits>(u"AuthGroup");
        ASSERT_NE(bits, nullptr);
        bits->AddID(&id);
    }
    // Reads the ticks from the page's controller, not from the user's data, and returns group IDs
    // in row order.
    static std::vector<std::uint32_t> Ticked(Qvlogic_ns::TEditControllerAuthGroup& groups)
    {
        std::vector<std::uint32_t> ids;
        for (std::int32_t row = 0; row < groups.GetElementCount(nullptr, false, true); ++row) {
            Bo_ns::IQXMEditObject* object = groups.GetElementObject(nullptr, row);
            // Rows without an object are passed over, and a check state other than 2 does not
            // count as ticked.
            if (object && groups.GetCheckState(object) == 2)
                ids.push_back(dynamic_cast<Bo_ns::IBlockObject*>(object)->GetID());
        }
        return ids;
    }
    std::unique_ptr<TUserFrm> Users()
    {
        auto frame = Show<TUserFrm>(Quorvel_ns::FrameClass_TUserFrm);
        // The fixed size keeps the frame comparable with the stored golden image.
        frame->resize(620, 420);
        return frame;
    }

    TCapturedFormatter Formatter{u"-debug:0xFFFF"};
};

TEST_F(AdministrationFramesTest, TheAdministrationHostsItsTwoPagesInOrder)
{
    auto frame = Show<Quorvel_ns::TAdministrationFrm>(Quorvel_ns::FrameClass_TAdministrationFrm);
    EXPECT_EQ(frame->GetCaption(), u"Administration");
    ASSERT_EQ(frame->AdminTabControl->count(), 2);
    EXPECT_EQ(frame->AdminTabControl->tabText(0), QStringLiteral("Authorisation"));
    EXPECT_EQ(frame->AdminTabControl->tabText(1), QStringLiteral("User Accounts"));
    // The first page is active without a switch having been asked for.
    EXPECT_NE(
        dynamic_cast<Quorvel_ns::TGlobalAuthFrm*>(frame->GetSubFrameManager()->GetActiveFrame()),
        nullptr);
    frame->GetSubFrameManager()->SwitchFrame(1);
    EXPECT_NE(dynamic_cast<TUserFrm*>(frame->GetSubFrameManager()->GetActiveFrame()), nullptr);
}

TEST_F(AdministrationFramesTest, TheGroupsPageListsEveryGroupAlsoUnnamedOnes)
{
    Qvd_ns::TQVObjectVec& groups = Administration().GetAuthGroups();
    // The label is emptied before the frame is built, so the page meets the unnamed group while it
    // fills its list.
    ASSERT_GT(groups.Size(), 1u);
    (void)dynamic_cast<Bo_ns::IQXMEditObject*>(groups.GetByIndex(1))->SetLabel(u"");
    auto frame = Show<Quorvel_ns::TGlobalAuthFrm>(Quorvel_ns::FrameClass_TGlobalAuthFrm);
    // Equal counts show that the unnamed group still has its row.
    EXPECT_EQ(ElementRows(frame->GetController(), *frame->AuthGroups), groups.Size());
    EXPECT_EQ(frame->AuthLabel->maxLength(), 16);
    // Either way of getting a selection will do: the row is selected now, or something was
    // selected already. The details panel depends on it.
    ASSERT_TRUE(frame->GetController().SelectIndex(2) || frame->GetController().GetSelectedCount());
    EXPECT_TRUE(frame->PanelAuthGroupDetails->isEnabled());
}

TEST_F(AdministrationFramesTest, TheUserShowsItsPINAsFourDigitsAndNoUserTheDefault)
{
    // The leading zero is the point here: the edit must show 0123 and not 123.
    AddUser(u"Anna", 0x0123);
    auto frame = Users();
    // The test selects nothing itself; the frame selects the one user when it opens.
    ASSERT_EQ(frame->GetUsers().GetSelectedCount(), 1u);
    EXPECT_TRUE(frame->UserEditBox->isEnabled());
    EXPECT_EQ(frame->NameEdit->text(), QStringLiteral("Anna"));
    EXPECT_EQ(frame->PINEdit->text(), QStringLiteral("0123"));
    EXPECT_EQ(frame->PINEdit->maxLength(), 4);
    // An empty list stands for no user, which locks the box, shows the default PIN and empties the
    // auto lock choices.
    frame->ShowUser(Bo_ns::TObjectsList());
    EXPECT_FALSE(frame->UserEditBox->isEnabled());
    EXPECT_EQ(frame->PINEdit->text(), QStringLiteral("0000"));
    EXPECT_EQ(frame->AuthAutolock->count(), 0);
}

TEST_F(AdministrationFramesTest, ThePINIsTypedThroughTheDigitFilter)
{
    Bo_ns::IBlockObject& user = AddUser(u"Anna", 0x0123);
    auto frame = Users();
    QLineEdit* edit = frame->PINEdit;
    edit->setFocus();
    struct TStep
    {
        const char* What;
        int Caret;  // -1 keeps the caret
        const char* Keys;
        const char* Shown;
        std::uint32_t Stored;
    };
    // The steps build on each other, so their order matters. Typing 4567 at caret 0 overwrites
    // 0123 digit by digit and leaves the caret at the end, where the 8 of the second step finds no
    // room. The last two put the caret inside the text, so there the character itself is what gets
    // refused.
    const TStep steps[] = {
        {"four digits from the start replace the four", 0, "4567", "4567", 0x4567},
        {"a fifth digit at the end is dropped", -1, "8", "4567", 0x4567},
        {"a letter is dropped", 1, "a", "4567", 0x4567},
        {"a point is dropped", 2, ".", "4567", 0x4567},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.What);
        if (step.Caret >= 0)
            edit->setCursorPosition(step.Caret);
        QTest::keyClicks(edit, QString::fromLatin1(step.Keys));
        EXPECT_EQ(edit->text(), QString::fromLatin1(step.Shown));
        // Text and stored value are both checked after each step, since a refused key must change
        // neither.
        EXPECT_EQ(PIN(user), step.Stored);
    }
    // Backspace behind the third digit takes that digit only; three digits store as if a
    // zero stood in front.
    edit->setCursorPosition(3);
    // From 4567 with the caret at 3 the 6 goes, leaving 457, which is stored as 0x0457.
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(PIN(user), 0x0457u);
    // The stored value is fixed, but the edit may show it with or without the filling zero.
    EXPECT_TRUE(edit->text() == QStringLiteral("457") || edit->text() == QStringLiteral("0457"))
        << edit->text().toStdString();
}

TEST_F(AdministrationFramesTest, AShortPINStoresWithLeadingZerosAndAnEmptyOneTheDefault)
{
    Bo_ns::IBlockObject& user = AddUser(u"Anna", 0x0123);
    auto frame = Users();
    const std::uint32_t steps = UndoStepCount();
    // setText() brings the text in without key presses, so the conversion is tested apart from the
    // typing. Each digit fills four bits: "12" becomes 0x0012, not twelve.
    frame->PINEdit->setText(QStringLiteral("12"));
    EXPECT_EQ(PIN(user), 0x0012u);
    // One change of the text makes one undo step.
    EXPECT_EQ(UndoStepCount(), steps + 1);
    // The filled-up form 0012 is checked after this refresh from the stored value.
    frame->GetUsers().UpdateContext(nullptr);
    EXPECT_EQ(frame->PINEdit->text(), QStringLiteral("0012"));
    frame->PINEdit->setText(QStringLiteral("1G"));
    EXPECT_EQ(PIN(user), 0x0001u) << "read up to the first character that is no digit";
    frame->PINEdit->setText(QStringLiteral("GG"));
    EXPECT_EQ(PIN(user), 0u) << "no hexadecimal number";
    // A PIN other than zero is stored first, so that the zero after clear() comes from the
    // clearing and not from the "GG" before it.
    frame->PINEdit->setText(QStringLiteral("12"));
    frame->PINEdit->clear();
    EXPECT_EQ(frame->PINEdit->text(), QStringLiteral("0000"));
    EXPECT_EQ(PIN(user), 0u);
    // The log never carries the PIN.
    for (const Platform::UString& line : Formatter.Lines())
        EXPECT_EQ(line.find(u"0x12"), Platform::UString::npos) << Platform::UStringToUtf8(line);
}

TEST_F(AdministrationFramesTest, SelectingAUserTicksItsGroupsAndTickingAnotherMakesItAMember)
{
    Bo_ns::IBlockObject& anna = AddUser(u"Anna", 0x1111);
    Bo_ns::IBlockObject& ben = AddUser(u"Ben", 0x2222);
    // The two users get different groups, so that ticks left over from the other user would be
    // noticed.
    Give(anna, 1);
    Give(ben, 2);
    Give(ben, 3);
    auto frame = Users();
    // A user may already be selected when the frame opens, so the selection is cleared before the
    // row is chosen. A failed assertion leaves just this lambda.
    const auto selectOnly = [&frame](std::int32_t row) {
        (void)frame->GetUsers().ClearSelection(false);
        ASSERT_TRUE(frame->GetUsers().SelectIndex(row));
    };
    selectOnly(1);
    EXPECT_EQ(Ticked(frame->GetAuthGroups()), (std::vector<std::uint32_t>{2, 3}));
    // Going from Ben to Anna turns {2, 3} into {1}: the ticks are replaced, not added up.
    selectOnly(0);
    EXPECT_EQ(Ticked(frame->GetAuthGroups()), (std::vector<std::uint32_t>{1}));
    const std::uint32_t steps = UndoStepCount();
    (void)frame->GetAuthGroups().ClearSelection(false);
    ASSERT_TRUE(frame->GetAuthGroups().SelectIndex(4));
    // Sets the same state 2 that Ticked() counts, on the group selected in the line above.
    ASSERT_TRUE(frame->GetAuthGroups().SetElementCheckState(2));
    // Anna keeps group 1 and gains 4, while Ben, who is not selected, stays unchanged. The whole
    // tick is one undo step.
    EXPECT_EQ(GroupsOf(anna), (std::vector<std::uint32_t>{1, 4}));
    EXPECT_EQ(GroupsOf(ben), (std::vector<std::uint32_t>{2, 3}));
    EXPECT_EQ(UndoStepCount(), steps + 1);
}

TEST_F(AdministrationFramesTest, TheDisplayBoxWritesItsProperty)
{
    Bo_ns::IBlockObject& user = AddUser(u"Anna", 0x0123);
    auto frame = Users();
    // The box starts unticked, so the single click below has to switch it on.
    EXPECT_FALSE(frame->AuthDisplay->isChecked());
    frame->AuthDisplay->click();
    Bo_ns::TQXMPropertyData value;
    // The value is read from the user's data, as the box alone could be ticked without anything
    // being written.
    ASSERT_TRUE(Properties(user).GetPropertyValue(u"DisplayUserName", value));
    EXPECT_TRUE(value.AsBool());
}

TEST_F(AdministrationFramesTest, GoldenUserFrameWithASelectedUser)
{
    Bo_ns::IBlockObject& anna = AddUser(u"Anna", 0x0123);
    (void)AddUser(u"Ben", 0x4711);
    // A group membership gives the golden picture a ticked row besides the unticked ones.
    Give(anna, 1);
    auto frame = Users();
    ExpectMatchesGolden(*frame, "user_frame_selected");
}

}  // namespace
}  // namespace Testing

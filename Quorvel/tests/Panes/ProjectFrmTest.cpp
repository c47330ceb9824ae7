/*
 * Tests the project information pane against a history project that takes the place of the base
 * fixture's tree project. A test writes the stamps it needs and then calls Make, which creates and
 * enables the frame. The checks cover the texts shown, the history list's reaction to messages
 * about modified objects, the button that opens the diary, and the picture.
 */
#include "PaneFixture.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Diag/DebugOutput.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVLogic/TestSupport/HistoryProject.h>
#include <Quorvel/Panes/ProjectFrm.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <string>

namespace Testing {

namespace {

using Quorvel_ns::TProjectFrm;

/// A history project with the editing stamps of the project's information.
class TStampedProject : public THistoryProject
{
public:
    // Adds LastEditor but leaves LastChange out, so that a project without that stamp can be
    // tested as well.
    TStampedProject()
    {
        Bo_ns::TQXMPropertyInfoTypesEx editor(u"LastEditor", Bo_ns::ttypString127(),
                                              Bo_ns::tstorProperty(), Bo_ns::taccReadWrite(),
                                              Bo_ns::tpresDefault());
        (void)AddProperty(editor, u"Main");
        (void)SetLabel(u"Fixture");
    }
    // Adds the property and sets it in one go, so the tests call it at most once per project. The
    // value counts seconds from the start of 1970; 0 is shown like a missing stamp.
    void AddLastChange(std::uint32_t seconds)
    {
        Bo_ns::TQXMPropertyInfoTypesEx change(u"LastChange", Bo_ns::ttypUInt32(),
                                              Bo_ns::tstorProperty(), Bo_ns::taccReadWrite(),
                                              Bo_ns::tpresDefault());
        (void)AddProperty(change, u"Main");
        (void)SetPropValue(u"LastChange", seconds);
    }
};

class ProjectFrmTest : public TPaneTest
{
protected:
    // Keeps the QV types registered for as long as it lives. It can't be copied, because each copy
    // would unregister the types once more.
    struct TTypes
    {
        TTypes() { Qvd_ns::RegisterQVTypes(); }
        ~TTypes() { Qvd_ns::UnregisterQVTypes(); }
        TTypes(const TTypes&) = delete;
        TTypes& operator=(const TTypes&) = delete;
    };

    // The base constructor has already made its tree project active in these three places, so all
    // three have to be pointed at Show.
    ProjectFrmTest()
    {
        App.FakeQVBase.ActiveProject = &Show;
        App.ProjectManager.ActiveProject = &Show;
        App.Root = &Show;
        App.ProjectManager.LoadedVersion = 0x08020105;
        (void)Show.SetPropValue(u"LastEditor", u"Ann");
    }
    // The frame has no parent, so the returned pointer owns it. A test's local frame is destroyed
    // before the fixture's members, and so before Show.
    std::unique_ptr<TProjectFrm> Make()
    {
        std::unique_ptr<TProjectFrm> frame(
            dynamic_cast<TProjectFrm*>(Quorvel_ns::FrameClass_TProjectFrm.Create(nullptr)));
        frame->EnableFrame();
        return frame;
    }
    static std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }
    // Builds the expected text with ProjectTimeText, so that the comparison holds in whatever time
    // zone the test runs.
    static std::string Time(std::int64_t seconds)
    {
        return Platform::UStringToUtf8(Quorvel_ns::ProjectTimeText(seconds));
    }

    // Must stay ahead of Show: the types are then registered before the project is built and
    // unregistered after it is destroyed.
    TTypes Types;
    TStampedProject Show;
};

TEST_F(ProjectFrmTest, ShowsTheProjectsInformation)
{
    Show.AddLastChange(1767081600);
    auto frame = Make();
    EXPECT_EQ(frame->GetCaption(), u"Project \"Fixture\"");
    EXPECT_EQ(Text(frame->LastEditor), "Ann");
    EXPECT_EQ(Text(frame->LastEdit), Time(1767081600));
    EXPECT_EQ(Text(frame->FileVersion), "8.2.1.5");
    EXPECT_TRUE(frame->ProjectVersion->text().isEmpty());
    EXPECT_EQ(frame->ProjectPages->currentIndex(), 0);
    EXPECT_EQ(frame->ProjectPages->tabText(0), QStringLiteral("Project Information"));
    EXPECT_EQ(frame->GetPropController().GetControllerTypeID(), 0x01120069u);
}

TEST_F(ProjectFrmTest, AProjectNeverSavedShowsNoLastEdit)
{
    // Without the stamp, then with a stamp of 0.
    EXPECT_EQ(Text(Make()->LastEdit), "");
    Show.AddLastChange(0);
    EXPECT_EQ(Text(Make()->LastEdit), "");
    // The ctime text without its line feed: "Thu Jan  1 00:00:00 1970" in UTC.
    EXPECT_EQ(Time(0).size(), 24u);
}

TEST(ProjectFrmTexts, VersionsPrintTheirFourBytesHighestFirst)
{
    // The bytes are printed in decimal without padding: 0xFF0A0010 splits into FF, 0A, 00 and 10
    // and gives 255.10.0.16.
    for (const auto& [version, text] :
         {std::pair<std::uint32_t, const char16_t*>{0x08020105, u"8.2.1.5"},
          {0, u"0.0.0.0"},
          {0xFF0A0010, u"255.10.0.16"}})
        EXPECT_EQ(Quorvel_ns::ProjectVersionText(version), text);
}

// The sending controller travels in WParam, and its type ID decides whether the history is
// rebuilt. The pointer is converted to IQXMEditController before it becomes an integer, since no
// base class adjustment is possible afterwards.
TEST_F(ProjectFrmTest, ModifiedObjectsFromTheMessagesRebuildTheHistoryOnly)
{
    auto frame = Make();
    TTestController messages(nullptr, nullptr);
    messages.TypeID = 0x01120072;
    TTestController other(nullptr, nullptr);
    other.TypeID = 0x01120056;
    // Inserted after the frame was enabled, so the list doesn't show the entry until it is
    // rebuilt.
    auto* entry = dynamic_cast<Qvd_ns::THistoryItem*>(Show.Diary.Insert(Bo_ns::END));
    ASSERT_NE(entry, nullptr);
    (void)entry->SetPropValue(u"Message", Platform::UString(u"Results archived"));
    const auto listed = [&] {
        return frame->GetHistoryController().GetElementCount(nullptr, false, true);
    };
    const std::int32_t before = listed();
    (void)Platform::SendMessage(
        frame->Handle(), Qvd_ns::QXM_WM_QV5APP_OBJECTS_MODIFIED,
        reinterpret_cast<Platform::WPARAM>(static_cast<Qxm_ctrls::IQXMEditController*>(&other)), 0);
    // The new entry is in the diary by now, so an unchanged count proves that the other
    // controller's message caused no rebuild.
    EXPECT_EQ(listed(), before);
    (void)Platform::SendMessage(
        frame->Handle(), Qvd_ns::QXM_WM_QV5APP_OBJECTS_MODIFIED,
        reinterpret_cast<Platform::WPARAM>(static_cast<Qxm_ctrls::IQXMEditController*>(&messages)),
        0);
    EXPECT_EQ(listed(), before + 1);
}

TEST_F(ProjectFrmTest, MoreOpensTheDiaryInTheMainWindow)
{
    auto frame = Make();
    QTest::mouseClick(frame->Button1, Qt::LeftButton);
    const auto sent = MainFormGot(Qvd_ns::QXM_WM_QVMAIN_EDIT_DIARY);
    ASSERT_EQ(sent.size(), 1u);
    // Pins the number as well as the name, so renumbering the constant fails here.
    EXPECT_EQ(sent[0].Msg, Platform::WM_USER + 107);
    EXPECT_EQ(sent[0].WParam, 0u);
    EXPECT_EQ(sent[0].LParam, 0);
}

TEST_F(ProjectFrmTest, Looks)
{
    auto frame = Make();
    frame->resize(520, 460);
    // The local time depends on the machine's zone; the picture shows the layout.
    frame->LastEdit->setText(QStringLiteral("Thu Jan  1 00:00:00 1970"));
    frame->show();
    WaitForFrame(*frame);
    ExpectMatchesGolden(GrabImage(*frame), "project_frm");
}

}  // namespace

}  // namespace Testing

/*
 * Tests an audio link edit field: how it shows an assigned ID, how it takes drops, and when typed
 * text is committed. The fixture records the link's two events as the strings "id" and "text" in
 * one list, so a test can compare which events fired and in what order. Drops use one shared drag
 * object that is filled first and then given to the link, by direct handler calls or through Qt
 * drag events. The typing tests first show and focus the link with a stream name assigned, since
 * the unassigned link is read-only.
 */
#include "AudioFrmFixture.h"

#include <Components/Controls/Graphics/Canvas.h>
#include <Components/Controls/VirtualTree/VirtualStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMQVControls/AudioFrm/QXMAudioLink.h>
#include <Components/QXMQVControls/Common/QXMQVControlsCommon.h>
#include <Platform/Ui/ColorValues.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMQVData/Ids/StreamNameID.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>

#include <string>
#include <vector>

namespace Testing {
namespace {

using Qxmaudiofrm::TQXMAudioLink;

// The handlers are attached before a test body runs, so Events covers the whole test. SetAudioID
// adds nothing to it: tests that assign an ID first still expect only the events of the later drop
// or edit.
class QXMAudioLinkTest : public AudioFrmFixture
{
protected:
    QXMAudioLinkTest()
    {
        Link.OnIDChange = [this](TQXMAudioLink* sender) {
            Events.push_back("id");
            EXPECT_EQ(sender, &Link);
        };
        Link.OnTextChange = [this](TQXMAudioLink*) { Events.push_back("text"); };
    }

    QColor Base() const { return Link.palette().color(QPalette::Base); }

    /// A drag object carrying the ids as its source objects.
    void Carry(std::initializer_list<Qvd_ns::TAudioID*> ids)
    {
        // Clearing first makes each call replace the previous load. An empty list therefore leaves
        // a drag object with no source at all, which one of the refusal cases relies on.
        Drag.ClearSrcObjects();
        for (Qvd_ns::TAudioID* id : ids)
            Drag.AddSrcObject(id->AsEditObject());
    }

    /// A stream name the link shows, focused and writable.
    void ShowStreamName()
    {
        Link.SetAudioID(&Stream);
        Link.show();
        Link.setFocus();
        Link.activateWindow();
    }

    TQXMAudioLink Link;
    std::vector<std::string> Events;
    Qxm_ctrls::TQXMEditCtrlDragObject Drag{Platform::Ui::TControlHandle(), nullptr};
    Qvd_ns::TStreamNameID Stream{&Device, nullptr};
};

TEST_F(QXMAudioLinkTest, CreatedUnassignedReadOnlyAndFlat)
{
    EXPECT_EQ(Link.text(), "(not assigned)");
    EXPECT_TRUE(Link.isReadOnly());
    EXPECT_FALSE(Link.hasFrame());
    // TabFocus is one bit of the policy, so the mask also catches StrongFocus, which contains it.
    // The field must not be a tab stop.
    EXPECT_EQ(Link.focusPolicy() & Qt::TabFocus, 0);
    EXPECT_EQ(Base(), Controls::ToQColor(Platform::Ui::clBtnFace));
    EXPECT_EQ(Link.GetAudioID(), Qvd_ns::GetDefaultAudioID());
}

TEST_F(QXMAudioLinkTest, SetAudioIDNullShowsTheUnassignedIDOnButtonFace)
{
    // A writable ID goes in first, so that null has to undo the writable state and the window
    // colour rather than just leave the initial state alone.
    Link.SetAudioID(&Stream);
    Link.SetAudioID(nullptr);
    EXPECT_EQ(Link.GetAudioID(), Qvd_ns::GetDefaultAudioID());
    EXPECT_EQ(Link.PendingID(), nullptr);
    EXPECT_TRUE(Link.isReadOnly());
    EXPECT_EQ(Base(), Controls::ToQColor(Platform::Ui::clBtnFace));
    // The expected text comes from the default ID itself, with the stereo and other display
    // switches fixed by the four arguments, so a change of wording there does not break this test.
    EXPECT_EQ(Link.text().toStdString(),
              Platform::UStringToUtf8(
                  Qvd_ns::GetDefaultAudioID()->GetDisplayText(false, true, false, false)));
}

TEST_F(QXMAudioLinkTest, AStreamNameIsWritableOnTheWindowColour)
{
    (void)Stream.SetText(u"Studio");
    Link.SetAudioID(&Stream);
    EXPECT_FALSE(Link.isReadOnly());
    EXPECT_EQ(Link.text(), "Studio");
    EXPECT_EQ(Base(), Controls::ToQColor(Platform::Ui::clWindow));
}

TEST_F(QXMAudioLinkTest, ShowStereoWithUnassignedShowsThePlainName)
{
    Link.SetAudioID(nullptr);
    // The text is read before the switch is turned on, so the comparison holds whatever the
    // unassigned wording is.
    const QString plain = Link.text();
    Link.SetShowStereo(true);
    EXPECT_EQ(Link.text(), plain);
}

TEST_F(QXMAudioLinkTest, DroppingTheAssignedIDAgainFiresIDThenText)
{
    Qvd_ns::TAudioID assigned{std::uint32_t{0x01000030}, std::uint32_t{1}};
    Link.SetAudioID(&assigned);
    Carry({&assigned});
    ASSERT_TRUE(Link.DragOver(nullptr, &Drag, {}));
    Link.DragDrop(nullptr, &Drag, {});
    // The dropped ID equals the one shown, yet both events fire: a drop has no shortcut for an
    // equal value, unlike ChangeAudioID called with false. The order matters too, "id" before
    // "text".
    EXPECT_EQ(Events, (std::vector<std::string>{"id", "text"}));
    ASSERT_NE(Link.PendingID(), nullptr);
    // The drop leaves its ID in PendingID, where an "id" handler can read it.
    EXPECT_EQ(Link.PendingID()->GetValue(), 0x01000030u);
}

TEST_F(QXMAudioLinkTest, ThroughItsFaceADropReachesTheListControllerInstead)
{
    Qvlogic_ns::IQXMAudioLink& face = Link;
    Qvd_ns::IAudioID* heard = nullptr;
    // Setting the handler through the interface replaces the one the fixture installed, as both
    // use the same slot. That is why "id" is missing from Events below, while "text" still arrives
    // through its own handler.
    face.SetOnIDChange(
        [&heard](Qvlogic_ns::IQXMAudioLink* sender) { heard = sender->PendingID(); });
    Qvd_ns::TAudioID dropped{std::uint32_t{0x01000031}, std::uint32_t{1}};
    Carry({&dropped});
    Link.DragDrop(nullptr, &Drag, {});
    ASSERT_NE(heard, nullptr);
    EXPECT_EQ(heard->GetValue(), 0x01000031u);
    EXPECT_EQ(Events, (std::vector<std::string>{"text"})) << "the face's handler took the drop";
    face.SetAudioID(&dropped);
    // Assigning an ID ends the pending state, even when it is the very ID that was dropped.
    EXPECT_EQ(face.PendingID(), nullptr);
    face.SetOnIDChange(nullptr);
    // Clearing through the interface also empties the link's own member, which shows that there is
    // one slot and not two.
    EXPECT_FALSE(Link.OnIDChange);
}

TEST_F(QXMAudioLinkTest, DropsOfTwoIDsOrOfNoDragObjectAreRefused)
{
    Qvd_ns::TAudioID first{std::uint32_t{0x01000030}, std::uint32_t{1}};
    Qvd_ns::TAudioID second{std::uint32_t{0x01000031}, std::uint32_t{1}};
    Carry({&first, &second});
    EXPECT_FALSE(Link.DragOver(nullptr, &Drag, {}));
    // DragDrop is called although DragOver refused, so it must make the same check itself;
    // otherwise Events would not be empty at the end.
    Link.DragDrop(nullptr, &Drag, {});
    // This drag object is not an edit-control drag object, so the link has to test the type before
    // it looks for source objects.
    Platform::Ui::TDragControlObject plain{Platform::Ui::TControlHandle()};
    EXPECT_FALSE(Link.DragOver(nullptr, &plain, {}));
    Carry({});
    EXPECT_FALSE(Link.DragOver(nullptr, &Drag, {}));
    EXPECT_TRUE(Events.empty());
}

TEST_F(QXMAudioLinkTest, AnInProgramDragReachesTheSameHandlers)
{
    Qvd_ns::TAudioID shown{std::uint32_t{0x01000031}, std::uint32_t{1}};
    Link.SetAudioID(&shown);
    Qvd_ns::TAudioID dropped{std::uint32_t{0x01000030}, std::uint32_t{1}};
    Carry({&dropped});
    QMimeData ours;
    ours.setData(QString::fromLatin1(Virtualtrees::TVirtualStringTree::DragObjectMimeType),
                 Virtualtrees::TVirtualStringTree::DragObjectPayload(&Drag));
    // The payload only stands for the drag object, so Drag must stay alive until the drop is done.
    // This line makes sure it resolves to the same object before the events depend on it.
    ASSERT_EQ(Virtualtrees::TVirtualStringTree::DragObjectOf(&ours), &Drag);
    QDragEnterEvent enter(QPoint(3, 3), Qt::CopyAction, &ours, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&Link, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(3, 3), Qt::CopyAction, &ours, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&Link, &drop);
    EXPECT_EQ(Events, (std::vector<std::string>{"id", "text"}));
    // The same address from another process is never used.
    QByteArray foreignPayload =
        ours.data(QString::fromLatin1(Virtualtrees::TVirtualStringTree::DragObjectMimeType));
    QMimeData foreign;
    // The bytes are the same as in the accepted drag and only the format name differs, so the
    // refusal rests on the format.
    foreign.setData(QStringLiteral("text/plain"), foreignPayload);
    QDragEnterEvent refused(QPoint(3, 3), Qt::CopyAction, &foreign, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&Link, &refused);
    EXPECT_FALSE(refused.isAccepted());
    QDropEvent other(QPointF(3, 3), Qt::CopyAction, &foreign, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&Link, &other);
    // Still the two events of the first drop; the foreign drop added none.
    EXPECT_EQ(Events.size(), 2u);
}

TEST_F(QXMAudioLinkTest, ChangeWithoutFireOfTheSameValueChangesNothing)
{
    Qvd_ns::TAudioID assigned{std::uint32_t{0x01000030}, std::uint32_t{1}};
    Link.SetAudioID(&assigned);
    // With false, an equal value fires nothing. The different value below fires "text" alone,
    // because false holds back the "id" event.
    Link.ChangeAudioID(&assigned, false);
    EXPECT_TRUE(Events.empty());
    Qvd_ns::TAudioID other{std::uint32_t{0x01000031}, std::uint32_t{1}};
    Link.ChangeAudioID(&other, false);
    EXPECT_EQ(Events, (std::vector<std::string>{"text"}));
}

TEST_F(QXMAudioLinkTest, ChangingReRegistersWithTheFrame)
{
    SetUp({PlatformQt::ToControlHandle(&Link)});
    // The destination is emptied on purpose, so that finding the link there afterwards can only
    // come from ChangeAudioID. It registers even though its "id" event is held back.
    Frame->SetDestination({});
    ASSERT_EQ(Frame->DestinationObject(), nullptr);
    Qvd_ns::TAudioID other{std::uint32_t{0x01000031}, std::uint32_t{1}};
    Link.ChangeAudioID(&other, false);
    EXPECT_EQ(Frame->DestinationObject(), &Link);
}

TEST_F(QXMAudioLinkTest, TypingAFullStopMarksEditedWithoutTheCheck)
{
    ShowStreamName();
    QTest::keyClick(&Link, Qt::Key_Period, Qt::NoModifier);
    EXPECT_TRUE(Link.IsEdited());
    EXPECT_EQ(Link.text(), ".");
    EXPECT_EQ(Base(), Qxmqvcontrolscommon::PendingEditColor());
    // The literal pins the colour itself; the line above would still pass if PendingEditColor
    // changed.
    EXPECT_EQ(Base(), QColor(0xC2, 0xFF, 0xDD));
}

TEST_F(QXMAudioLinkTest, CtrlCLeavesTheEditedFlag)
{
    ShowStreamName();
    // Checked from both sides: copying must not set the flag on an untouched field, nor clear it
    // after a typed letter.
    QTest::keyClick(&Link, Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(Link.IsEdited());
    QTest::keyClick(&Link, Qt::Key_A);
    QTest::keyClick(&Link, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(Link.IsEdited());
}

TEST_F(QXMAudioLinkTest, EnterCommitsTypedTextOnce)
{
    ShowStreamName();
    // Enter on an untouched field is not a commit. Only the Enter after the typed letter fires,
    // which leaves one "text" in the list.
    QTest::keyClick(&Link, Qt::Key_Return);
    EXPECT_TRUE(Events.empty());
    QTest::keyClick(&Link, Qt::Key_A);
    QTest::keyClick(&Link, Qt::Key_Return);
    EXPECT_EQ(Events, (std::vector<std::string>{"text"}));
    EXPECT_FALSE(Link.IsEdited());
    EXPECT_EQ(Base(), Controls::ToQColor(Platform::Ui::clWindow));
}

TEST_F(QXMAudioLinkTest, LeavingWithoutTypingDoesNotFireTheTextEvent)
{
    ShowStreamName();
    // The event is sent directly, so no second widget is needed to take the focus. It is used
    // twice, before and after typing, and only the second one commits.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&Link, &out);
    EXPECT_TRUE(Events.empty());
    QTest::keyClick(&Link, Qt::Key_B);
    QCoreApplication::sendEvent(&Link, &out);
    EXPECT_EQ(Events, (std::vector<std::string>{"text"}));
}

TEST_F(QXMAudioLinkTest, TheDeleteKeyMarksEdited)
{
    ShowStreamName();
    // Delete types no character, so the edited flag has to follow this key as well as typed text.
    QTest::keyClick(&Link, Qt::Key_Delete);
    EXPECT_TRUE(Link.IsEdited());
}

TEST_F(QXMAudioLinkTest, GoldenAssignedAndUnassigned)
{
    // As created: the unassigned text on the button face.
    Link.resize(150, 21);
    // A fixed size keeps the two pictures comparable with the stored ones.
    ExpectMatchesGolden(Link, "audio_link_unassigned");
    (void)Stream.SetText(u"Studio 1");
    Link.SetAudioID(&Stream);
    ExpectMatchesGolden(Link, "audio_link_assigned");
}

}  // namespace
}  // namespace Testing

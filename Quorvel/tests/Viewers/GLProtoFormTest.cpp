// The global logic monitor: state reports, clicks that switch a logic, the log, the grid, and
// the whole way through the server stand-in to a simulated device and back.
#include "../Panes/PaneFixture.h"

#include <Platform/Text/UString.h>
#include <QXMCSLib/UDPMsg.h>
#include <QXMClientComponent/QXMCommunicationClient.h>
#include <QXMData/Core/EditObject.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/ProjectData/GlobalLogic.h>
#include <QXMQVData/TestSupport/TestGlobalData.h>
#include <QXMQVLogic/TestSupport/StandInCore.h>
#include <Quorvel/Viewers/GLProto_u.h>
#include <StandIns/DeviceSim/SimDevice.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTest>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

namespace {

using Platform::Ui::clBlack;
using Platform::Ui::clGray;
using Platform::Ui::clRed;
using Quorvel_ns::TGLProtoForm;

constexpr Platform::Ui::TColor Green = 0x008000;
// TColor has red in the lowest byte, so 0x00FFFF is red plus green. Read as RGB it would be cyan.
constexpr Platform::Ui::TColor Yellow = 0x00FFFF;
constexpr std::uint32_t StudioA = 0xC0A8010A;
constexpr std::uint32_t StudioB = 0xC0A8010B;
// "QV01" with the first character in the lowest byte.
constexpr std::uint32_t ProjectNumber = 0x31305651;

/// The tree project with a project id number.
class TMonitoredProject : public TTreeProject
{
public:
    // Reports count only if they carry this number; one with the number plus 1 is dropped.
    std::uint32_t GetProjectID() const override { return ProjectNumber; }
};

/// A state report as a device broadcasts it, with the kind bytes given.
Qxmcslib_ns::TUDPMsg Report(std::uint32_t sender,
                            std::uint32_t project,
                            std::uint16_t index,
                            std::uint8_t value,
                            std::uint8_t kindLast = 0x11)
{
    Qxmcslib_ns::TUDPMsg message;
    // Writes the record by byte offset, in the layout the form has to decode. The project number
    // goes in with the high byte first, so 0x31305651 becomes 31 30 56 51.
    auto* bytes = reinterpret_cast<std::uint8_t*>(&message);
    message.FromIP = sender;
    for (int k = 0; k < 4; ++k)
        bytes[12 + k] = static_cast<std::uint8_t>(project >> (24 - 8 * k));
    bytes[18] = 0x00;
    bytes[19] = 0x00;
    bytes[20] = 0x50;
    bytes[21] = kindLast;
    // The index counts from zero: 6 means the logic with number 7.
    bytes[22] = static_cast<std::uint8_t>(index >> 8);
    bytes[23] = static_cast<std::uint8_t>(index);
    bytes[24] = value;
    return message;
}

std::vector<std::string> LogLines(const TGLProtoForm& form)
{
    std::vector<std::string> lines;
    const QString text = form.Memo1->toPlainText();
    // Splitting an empty text gives one empty line, and a cleared log would then seem to have one
    // entry.
    if (text.isEmpty())
        return lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        lines.push_back(line.toStdString());
    return lines;
}

// Log lines begin with the current time, so the tests compare their ends. The size is checked
// first because the unsigned subtraction would wrap for a text shorter than the tail.
bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size()
           && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

class GLProtoFormTest : public TPaneTest
{
protected:
    GLProtoFormTest()
    {
        // The client keeps state for the whole process, and what an earlier test left there must
        // not reach this one.
        Qxmcc_ns::TQXMCommunicationClient::ResetProcessWideState();
        for (const auto& [ip, name] :
             {std::pair{StudioA, u"Studio A"}, std::pair{StudioB, u"Studio B"}}) {
            Devsim_ns::TSimDeviceIdentity identity;
            identity.IP = ip;
            identity.Name = name;
            // The low byte of the sender makes the ids differ: 0x100A and 0x100B.
            identity.PID = 0x1000 + (ip & 0xFF);
            auto device = std::make_shared<Devsim_ns::TSimDevice>(identity);
            Server.Core->AddDevice(device);
            Devices.push_back(device);
        }
        Global.Logics = &Logics;
        Monitored.GlobalData = &Global;
        App.FakeQVBase.ActiveProject = &Monitored;
        App.ProjectManager.ActiveProject = &Monitored;
        // Logics 7 and 9 belong to the shapes 6 and 8. Number 8 is left out, which gives the
        // window test a shape without a label.
        AddLogic(7, u"Mic1");
        AddLogic(9, u"Fader9");
        Form = std::make_unique<TGLProtoForm>(nullptr);
        Form->show();
    }

    void AddLogic(std::uint16_t number, const char16_t* label)
    {
        auto* logic = new Qvd_ns::TGlobalLogic(&Logics);
        (void)logic->SetID(number, 0);
        (void)logic->AsQVO()->AsEditObject()->SetLabel(label);
        (void)Logics.InsertElem(Logics.Size(), logic, true);
    }

    // Calls the handler of the form directly, without server or timer, so the effect can be
    // checked on the next line.
    void Receive(const Qxmcslib_ns::TUDPMsg& message)
    {
        Form->UDPBroadcastReceived(&Form->GetClient(), message);
    }

    void Click(int index, Qt::MouseButton button)
    {
        QTest::mouseClick(Form->GetShape(index), button);
    }

    /// What the devices got over UDP since the last look.
    std::vector<std::vector<std::uint8_t>> Sent()
    {
        std::vector<std::vector<std::uint8_t>> sent = Devices[0]->ReceivedUDP();
        sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(FSeen));
        FSeen = Devices[0]->ReceivedUDP().size();
        return sent;
    }

    TStandInCore Server;
    std::vector<std::shared_ptr<Devsim_ns::TSimDevice>> Devices;
    Qvd_ns::TQVObjectVec Logics{&Qvd_ns::ClassID_TGlobalLogic, nullptr, 2, u"GlobalLogics", 0x80};
    TTestGlobalData Global;
    TMonitoredProject Monitored;
    std::unique_ptr<TGLProtoForm> Form;

private:
    std::size_t FSeen = 0;
};

TEST_F(GLProtoFormTest, TheWindowIsAStayOnTopToolWindowWithItsGridAndLegend)
{
    EXPECT_EQ(Form->windowTitle().toStdString(), "Global Logic Monitor");
    EXPECT_TRUE(Form->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(Form->ShapePanel->title().toStdString(), "Graphical View");
    EXPECT_EQ(Form->Panel1->height(), 54);
    for (int i = 0; i < TGLProtoForm::StateCount; ++i) {
        EXPECT_EQ(Form->GetShape(i)->GetBrushColor(), clGray) << i;
        EXPECT_EQ(Form->GetShape(i)->GetPenColor(), clBlack) << i;
    }
    EXPECT_EQ(Platform::UStringToUtf8(Form->GetShape(6)->GetHint()), "Mic1 (GL 7)");
    // No logic has the number 8: the label is empty and the blank before the bracket stays.
    EXPECT_EQ(Platform::UStringToUtf8(Form->GetShape(7)->GetHint()), " (GL 8)");
    EXPECT_EQ(Form->GetShape(6)->toolTip().toStdString(), "Mic1 (GL 7)");
}

TEST_F(GLProtoFormTest, ReportsChangeTheShapesAsTheTableSays)
{
    // After the reset every remembered value is 255: a first 255 is no change.
    Receive(Report(StudioA, ProjectNumber, 6, 255));
    EXPECT_EQ(Form->GetShape(6)->GetBrushColor(), clGray);
    EXPECT_TRUE(LogLines(*Form).empty());

    // Zero turns the shape green and 3 turns it red, so a value other than 1 also counts as on.
    Receive(Report(StudioA, ProjectNumber, 6, 0));
    EXPECT_EQ(Form->GetShape(6)->GetBrushColor(), Green);
    Receive(Report(StudioA, ProjectNumber, 6, 3));
    EXPECT_EQ(Form->GetShape(6)->GetBrushColor(), clRed);
    const std::vector<std::string> lines = LogLines(*Form);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(EndsWith(lines[0], " Mic1 (GL 7) = 0 (by IP: Studio A)")) << lines[0];
    EXPECT_TRUE(EndsWith(lines[1], " Mic1 (GL 7) = 3 (by IP: Studio A)")) << lines[1];
    // "dd.mm.yyyy hh:nn:ss " in front.
    EXPECT_EQ(lines[1][2], '.');
    EXPECT_EQ(lines[1][5], '.');
    EXPECT_EQ(lines[1][13], ':');
    EXPECT_EQ(lines[1][19], ' ');
    // The value is remembered as received, 3, and not reduced to on or off.
    EXPECT_EQ(Form->GetStateEntry(6).LastValue, 3);
    // The entry holds the sender as a signed number, with -1 for none. The cast gives the constant
    // the same type.
    EXPECT_EQ(Form->GetStateEntry(6).LastSenderIP, static_cast<std::int32_t>(StudioA));
}

TEST_F(GLProtoFormTest, ABlackShapeIgnoresReportsAndKeepsItsEntry)
{
    Receive(Report(StudioA, ProjectNumber, 9, 1));
    // A right click takes the shape out of the monitoring; black is the mark for it.
    Click(9, Qt::RightButton);
    EXPECT_EQ(Form->GetShape(9)->GetBrushColor(), clBlack);
    Receive(Report(StudioA, ProjectNumber, 9, 0));
    EXPECT_EQ(Form->GetShape(9)->GetBrushColor(), clBlack);
    // The report with 0 was dropped entirely: the entry still has the 1 from before, and the log
    // did not grow.
    EXPECT_EQ(Form->GetStateEntry(9).LastValue, 1);
    EXPECT_EQ(LogLines(*Form).size(), 1u);

    // Monitored again, the remembered value is still no change.
    Click(9, Qt::RightButton);
    EXPECT_EQ(Form->GetShape(9)->GetBrushColor(), clGray);
    // Gray stays gray here because the remembered value is already 1. The 0 that follows is a
    // change and colours the shape.
    Receive(Report(StudioA, ProjectNumber, 9, 1));
    EXPECT_EQ(Form->GetShape(9)->GetBrushColor(), clGray);
    Receive(Report(StudioA, ProjectNumber, 9, 0));
    EXPECT_EQ(Form->GetShape(9)->GetBrushColor(), Green);
    // Black shapes stay black through a reset.
    Click(9, Qt::RightButton);
    Form->ResetClick();
    EXPECT_EQ(Form->GetShape(9)->GetBrushColor(), clBlack);
}

TEST_F(GLProtoFormTest, ASecondSenderGivesAYellowPenAndAWarningUntilTheReset)
{
    Receive(Report(StudioA, ProjectNumber, 6, 1));
    Receive(Report(StudioB, ProjectNumber, 6, 0));
    // Two senders for one logic are marked by the pen, while the brush goes on showing the value.
    EXPECT_EQ(Form->GetShape(6)->GetPenColor(), Yellow);
    const std::vector<std::string> lines = LogLines(*Form);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(EndsWith(
        lines[1], " Mic1 (GL 7) = 0 (by IP: Studio B) Warning: previously set from Studio A"))
        << lines[1];
    // The last sender is Studio B by now, so the line has no warning. The pen still keeps the
    // trace of the earlier conflict until the reset.
    Receive(Report(StudioB, ProjectNumber, 6, 1));
    EXPECT_EQ(Form->GetShape(6)->GetPenColor(), Yellow);
    EXPECT_TRUE(EndsWith(LogLines(*Form).back(), "(by IP: Studio B)"));
    Form->ResetClick();
    EXPECT_EQ(Form->GetShape(6)->GetPenColor(), clBlack);
    EXPECT_EQ(Form->GetShape(6)->GetBrushColor(), clGray);
    EXPECT_TRUE(LogLines(*Form).empty());
    EXPECT_EQ(Form->GetStateEntry(6).LastSenderIP, -1);
}

TEST_F(GLProtoFormTest, RecordsOfAnotherKindProjectOrBeyondTheGridChangeNothing)
{
    // In turn: a foreign project, another kind byte, the first index after the last shape 199, and
    // the largest index, which would be -1 if it were read as a signed 16-bit number.
    const Qxmcslib_ns::TUDPMsg dropped[] = {
        Report(StudioA, ProjectNumber + 1, 6, 1),
        Report(StudioA, ProjectNumber, 6, 1, 0x12),
        Report(StudioA, ProjectNumber, 200, 1),
        Report(StudioA, ProjectNumber, 0xFFFF, 1),
    };
    for (const Qxmcslib_ns::TUDPMsg& message : dropped)
        Receive(message);
    EXPECT_EQ(Form->GetShape(6)->GetBrushColor(), clGray);
    EXPECT_TRUE(LogLines(*Form).empty());
    // Nothing is remembered while the window is hidden.
    Form->hide();
    Receive(Report(StudioA, ProjectNumber, 6, 1));
    // 255 is the value after a reset, so the hidden window stored nothing.
    EXPECT_EQ(Form->GetStateEntry(6).LastValue, 255);
}

TEST_F(GLProtoFormTest, ALeftClickSwitchesTheLogicOnTheNetwork)
{
    struct TCase
    {
        Platform::Ui::TColor Before;
        std::uint8_t Sent;
        Platform::Ui::TColor After;
    };
    // Only a red shape is switched off. Black, green and gray all send 1 and become red.
    const TCase cases[] = {
        {clBlack, 1, clRed},
        {clRed, 0, Green},
        {Green, 1, clRed},
        {clGray, 1, clRed},
    };
    // The devices answer a switch with its state; read by a later case, an answer would
    // recolour the shape set up for that case.
    Form->GetClient().SetPeriodicReadBroadcasts(false);
    for (const TCase& c : cases) {
        Form->GetShape(6)->SetBrushColor(c.Before);
        Click(6, Qt::LeftButton);
        // The colour changes with the click itself; no answer has been read at this point.
        EXPECT_EQ(Form->GetShape(6)->GetBrushColor(), c.After) << std::hex << c.Before;
        const auto sent = Sent();
        ASSERT_EQ(sent.size(), 1u);
        // The full datagram is compared, so every byte not set below has to be zero.
        std::vector<std::uint8_t> expected(176, 0);
        // Compared with a report, the multi-byte fields are reversed: the project number has its
        // low byte first, 51 56 30 31, and the kind bytes are 11 50 00 00 instead of 00 00 50 11.
        // Index 6 and the value stand at offsets 23 and 24 in both.
        const std::uint8_t head[] = {0xFF, 0xFF, 0xFF, 0xFF, 0,    0,    0,     0,    0x53,
                                     0x57, 0x47, 0x4C, 0x51, 0x56, 0x30, 0x31,  0x03, 0x00,
                                     0x11, 0x50, 0x00, 0x00, 0x00, 0x06, c.Sent};
        std::memcpy(expected.data(), head, sizeof head);
        expected[172] = 17;
        EXPECT_EQ(sent[0], expected) << std::hex << c.Before;
        EXPECT_EQ(LogLines(*Form).back(),
                  "Set Gobal Logic Mic1 (GL 7) to " + std::to_string(c.Sent));
    }
    // Sender and simulated device each have their own constant, and the device can take a switch
    // only while the two agree.
    EXPECT_EQ(Qxmcslib_ns::GlobalLogicSwitchGuard, Devsim_ns::TSimDevice::GlobalLogicSwitchGuard);

    // A right click changes the monitoring in this window and a middle click does nothing on the
    // network, so no datagram may leave.
    Click(6, Qt::RightButton);
    Click(6, Qt::MiddleButton);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(GLProtoFormTest, TheLogKeepsItsFortyNewestLinesAfterTheHundredAndFirst)
{
    // Alternating 0 and 1 makes every report a change and so a log line; the first 0 differs from
    // the 255 after the reset.
    for (int i = 0; i < 100; ++i)
        Receive(Report(StudioA, ProjectNumber, 6, static_cast<std::uint8_t>(i % 2)));
    EXPECT_EQ(LogLines(*Form).size(), 100u);
    Receive(Report(StudioA, ProjectNumber, 6, 7));
    const std::vector<std::string> lines = LogLines(*Form);
    ASSERT_EQ(lines.size(), 40u);
    EXPECT_TRUE(EndsWith(lines.back(), "= 7 (by IP: Studio A)"));
    // With the cursor at the end of the text, the log stands at its newest line.
    EXPECT_EQ(Form->Memo1->textCursor().position(), Form->Memo1->toPlainText().size());
}

TEST_F(GLProtoFormTest, TheGridFillsTheGroupBoxAndEscapeHidesTheWindow)
{
    Form->ShapePanel->resize(450, 300);
    Form->FormResize();
    // Twenty columns and ten rows: (450 - 10) / 20 = 22 and (300 - 20) / 10 = 28. Each shape is 2
    // pixels smaller than its cell, here 20 by 26.
    const int cellWidth = (450 - 10) / 20;
    const int cellHeight = (300 - 20) / 10;
    EXPECT_EQ(Form->GetShape(0)->geometry(), QRect(5, 15, cellWidth - 2, cellHeight - 2));
    // Shape 21 is the second column of the second row, at x = 22 + 5 = 27 and y = 28 + 15 = 43.
    EXPECT_EQ(Form->GetShape(21)->geometry(),
              QRect(cellWidth + 5, cellHeight + 15, cellWidth - 2, cellHeight - 2));
    // The last column starts at 19 * 22 + 5 = 423 and ends at 443, inside the width of 450.
    EXPECT_EQ(Form->GetShape(199)->x(), 19 * cellWidth + 5);

    QTest::keyClick(Form.get(), Qt::Key_Escape);
    EXPECT_FALSE(Form->isVisible());
    // The placement was stored: a new window takes it.
    Form->move(140, 120);
    Form->show();
    Form->close();
    TGLProtoForm again(nullptr);
    EXPECT_EQ(again.pos(), Form->pos());
}

TEST_F(GLProtoFormTest, TheGridShowsEveryStateAsAPictureLocks)
{
    Form->resize(732, 424);
    // Sets up one shape for each look: 0 red, 1 green, 3 green with a yellow pen, 2 black. The
    // remaining ones are gray.
    Receive(Report(StudioA, ProjectNumber, 0, 1));
    Receive(Report(StudioA, ProjectNumber, 1, 0));
    Receive(Report(StudioA, ProjectNumber, 3, 1));
    Receive(Report(StudioB, ProjectNumber, 3, 0));
    Click(2, Qt::RightButton);
    // The log lines carry the current time and would differ from run to run.
    Form->Memo1->clear();
    QApplication::processEvents();
    ExpectMatchesGolden(*Form->Panel3, "gl_monitor_grid");
}

TEST_F(GLProtoFormTest, AReportFromASimulatedDeviceReachesTheGridAndAClickReachesTheDevice)
{
    Devices[0]->BroadcastGlobalLogicState(ProjectNumber, 8, 1);
    Form->GetClient().OnTimer();
    EXPECT_EQ(Form->GetShape(8)->GetBrushColor(), clRed);
    EXPECT_TRUE(EndsWith(LogLines(*Form).back(), "Fader9 (GL 9) = 1 (by IP: Studio A)"));

    // The device takes the switch and answers with its new state.
    Click(8, Qt::LeftButton);
    EXPECT_EQ(Devices[0]->GlobalLogicState(8), 0);
    Form->GetClient().OnTimer();
    EXPECT_EQ(Form->GetShape(8)->GetBrushColor(), Green);
    // The answer was logged as a change from 1 to 0, so the click had recoloured the shape but
    // left the remembered value alone.
    EXPECT_EQ(Form->GetStateEntry(8).LastValue, 0);
    const std::vector<std::string> lines = LogLines(*Form);
    // Guards the index size - 2 below; the lines are the first report, the click and the answer.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 2], "Set Gobal Logic Fader9 (GL 9) to 0");
    EXPECT_TRUE(EndsWith(lines.back(), "Fader9 (GL 9) = 0 (by IP: Studio A)"));
}

}  // namespace Testing

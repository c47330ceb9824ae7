// The talkback frame on the function frames' project: three members in the grid, the matrix
// device chosen with a question when one is assigned, the member's group, the options page,
// and the matrix printed from the frame into a PDF.

#include <Components/Controls/Grid/QXMGrid.h>
#include <Components/Controls/Printing/Printer.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <Components/QXMObjectEditor/Qt/Editors/GCStrings.h>
#include <Components/QXMQVControls/AudioFrm/QXMAudioLink.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicLink.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Parts/HWFctBlock.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <HWDB/XMLParser/Parts/HWResource.h>
#include <Platform/Ui/MessagePresenter.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Mixers/TalkbackMatrix.h>
#include <QXMQVData/Mixers/TalkbackSystem.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/TestSupport/TestDefines.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Quorvel/Config/QVConfig.h>
#include <Quorvel/FunctionFrames/TalkbackFrame.h>
#include <Quorvel/Printing/PrintoutDlg.h>
#include <Quorvel/TestSupport/FunctionFrameFixture.h>
#include <Testing/Qt/GoldenImage.h>
#include <Testing/Qt/PdfFiles.h>
#include <Testing/ScopedVariable.h>
#include <Testing/TestFolder.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <string>

namespace Testing {
namespace {

using Quorvel_ns::TTalkbackFrm;

// Drives TTalkbackFrm through its own widgets and checks the result in the project's talkback
// system, in the presenter's list of questions and in the undo count. Tests put members and
// devices into the project before calling Frame(), so that the frame is first shown with them.
// Undo counts are read after the frame is up, so steps made by the setup don't enter the
// comparison.
class TalkbackFrameTest : public FunctionFrameFixture
{
protected:
    TalkbackFrameTest()
    {
        (void)Qvlogic_ns::RegisterQVLogicMessages();
        System = Project->GetGlobalData()->GetTalkbackSystem();
        // This changes the part in the hardware database, not the project, so the destructor sets
        // the value again.
        SetMatrixAllowed(1);
        // The device list's candidates come from the project's item register.
        App.Provider.ItemRegister = Project->GetItemRegister();
    }
    // The derived destructor runs before the base fixture's, so the provider's pointer is cleared
    // while the base's members still exist.
    ~TalkbackFrameTest() override
    {
        App.Provider.ItemRegister = nullptr;
        SetMatrixAllowed(0);
    }

    /// The fixture's core part lets its devices process the matrix, or not.
    void SetMatrixAllowed(int value)
    {
        // A missing unit, or a part of another type, leaves part null and ends in the assertion
        // below. That assertion leaves only this helper; the calling constructor or destructor
        // carries on.
        Qvd_ns::IIOUnit* core = Device->GetIOUnit(1);
        auto* part =
            core ? dynamic_cast<Hwinfo_ns::THWPartInfo*>(Database->GetPart(core->GetTypeID()))
                 : nullptr;
        ASSERT_NE(part, nullptr);
        for (std::uint32_t index = 0; index < part->GetFctBlocks().Size(); ++index) {
            auto* block =
                dynamic_cast<Hwinfo_ns::THWFctBlock*>(part->GetFctBlocks().GetByIndex(index));
            // Blocks of another type and blocks without this resource are skipped silently, so
            // finding none at all is not reported here.
            if (Hwinfo_ns::THWResource* allowed =
                    block ? block->FindConst(u"ALLOW_TALKBACK_MATRIX_CNW") : nullptr)
                (void)allowed->SetPropValue(u"Value", value);
        }
    }

    // Appends in order, so Studio, Control and Booth have the vector indexes 0, 1 and 2. The
    // frame's SelectIndex counts one higher: 2 selects Control.
    void AddMembers()
    {
        Bo_ns::TBOBaseVector& members = *System->GetMatrix()->GetMembers()->AsVector();
        for (const char16_t* name : {u"Studio", u"Control", u"Booth"}) {
            Bo_ns::IBlockObject* member = members.Insert(Bo_ns::END);
            (void)dynamic_cast<Bo_ns::IQXMEditObject*>(member)->SetLabel(name);
        }
    }
    // Zero means that no matrix device is assigned.
    std::uint32_t MatrixDevice() { return System->AsQVO()->GetItemIDValue(u"MatrixDeviceID"); }
    // Writes the property directly instead of going through the frame's list, so no question has
    // to be expected. The property takes a signed 32-bit value, hence the cast; a negative result
    // from setting it counts as failure.
    void AssignMatrixDevice(Qvd_ns::IBaseDevice* device)
    {
        Bo_ns::TQXMPropertyData id(static_cast<std::int32_t>(device->AsQVO()->AsBO()->GetID()));
        ASSERT_GE(System->AsQVO()->AsPropertyManager()->SetPropertyValue(u"MatrixDeviceID", id), 0);
    }
    std::unique_ptr<TTalkbackFrm> Frame()
    {
        auto frame = Show<TTalkbackFrm>(Quorvel_ns::FrameClass_TTalkbackFrm);
        // A fixed size keeps the layout, and with it the golden picture, independent of the
        // frame's default size.
        frame->resize(700, 520);
        return frame;
    }
    /// Chooses the device's entry of the list as a user would.
    static void Choose(TTalkbackFrm& frame, Qvd_ns::IBaseDevice* device)
    {
        const QString label =
            QString::fromStdU16String(device->AsQVO()->AsEditObject()->GetLabel());
        for (int index = 0; index < frame.TBDevice->count(); ++index) {
            // The entry's text only has to contain the device's label, and the first such entry
            // wins.
            if (frame.TBDevice->itemText(index).contains(label)) {
                frame.TBDevice->setCurrentIndex(index);
                // Qt doesn't emit a combo box's activated signal when the index is set from code,
                // so the handler is called by hand.
                frame.TBDeviceSelect();
                return;
            }
        }
        // This failure doesn't stop the test. The count in the message tells an empty list from
        // one that merely lacks the device.
        ADD_FAILURE() << "no entry for " << label.toStdString() << " in " << frame.TBDevice->count()
                      << " entries";
    }

    TCapturedFormatter Formatter{{}};
    // Borrowed from the project's global data; the fixture doesn't own it.
    Qvd_ns::ITalkbackSystem* System = nullptr;
};

TEST_F(TalkbackFrameTest, ThePagesAndControlsCarryTheirCaptions)
{
    auto frame = Frame();
    ASSERT_EQ(frame->PagesTS->count(), 2);
    EXPECT_EQ(frame->PagesTS->tabText(0), QStringLiteral("Talkback Member Matrix"));
    EXPECT_EQ(frame->PagesTS->tabText(1), QStringLiteral("Talkback Options"));
    EXPECT_EQ(frame->PagesTS->currentIndex(), 0);
    EXPECT_EQ(frame->GetCaption(), u"Talkback System");
    EXPECT_EQ(frame->GroupBoxMatrix->title(), QStringLiteral("Talkback Matrix"));
    EXPECT_EQ(frame->GBTalkbackMember->title(), QStringLiteral("Talkback Member"));
    EXPECT_EQ(frame->Button2->text(), QStringLiteral("Print..."));
    EXPECT_EQ(frame->TBMemberLabel->maxLength(), 16);
    EXPECT_EQ(frame->Grid->DefaultColWidth(), 66);
    EXPECT_EQ(frame->Grid->DefaultRowHeight(), 30);
    // Compares pointers: the frame's properties must work on the project's own talkback system,
    // not on an equal one.
    EXPECT_EQ(frame->GetProperties().GetContext(), System->AsQVO()->AsBO());
}

TEST_F(TalkbackFrameTest, WithoutAMatrixDeviceTheWarningShowsAndChoosingOneAsksNothing)
{
    Qvd_ns::IBaseDevice& second = AddDevice();
    auto frame = Frame();
    ASSERT_EQ(MatrixDevice(), 0u);
    EXPECT_TRUE(frame->PanelGrid->isEnabled());
    // Qt reports a widget as visible only when its parents are shown too, so these checks need the
    // frame on screen.
    EXPECT_TRUE(frame->LabelNoTBMatrixDevice->isVisible());
    EXPECT_TRUE(frame->ImageNoTBMatrixDevice->isVisible());
    EXPECT_EQ(frame->LabelNoTBMatrixDevice->text(),
              QStringLiteral("No Talkback Matrix Device defined in Talkback Options"));
    const std::uint32_t steps = UndoStepCount();
    Choose(*frame, &second);
    // No answer was prepared with Expect, and the list must stay empty: going from device 0 to a
    // real one replaces nothing.
    EXPECT_TRUE(Presenter.Requests().empty());
    EXPECT_EQ(MatrixDevice(), second.AsQVO()->AsBO()->GetID());
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_FALSE(frame->LabelNoTBMatrixDevice->isVisible());
}

TEST_F(TalkbackFrameTest, ReplacingAnAssignedDeviceAsksOnceAndNoKeepsTheShownDevice)
{
    Qvd_ns::IBaseDevice& second = AddDevice();
    AssignMatrixDevice(Device);
    auto frame = Frame();
    // Choose moves the list to the second device before the question is asked. Finding this text
    // again after No therefore proves that the frame put the old entry back.
    const QString stored = frame->TBDevice->currentText();
    // The answer has to be prepared first, because the question comes up while Choose is still
    // running.
    Presenter.Expect(Qvlogic_ns::QV5_MSG_CHANGE_TALK_MATRIX, Platform::Ui::MessageAnswerNo);
    Choose(*frame, &second);
    ASSERT_EQ(Presenter.Requests().size(), 1u);
    EXPECT_EQ(Presenter.Requests()[0].Id, Qvlogic_ns::QV5_MSG_CHANGE_TALK_MATRIX);
    EXPECT_EQ(MatrixDevice(), Device->AsQVO()->AsBO()->GetID());
    EXPECT_EQ(frame->TBDevice->currentText(), stored);

    Presenter.Expect(Qvlogic_ns::QV5_MSG_CHANGE_TALK_MATRIX, Platform::Ui::MessageAnswerYes);
    Choose(*frame, &second);
    // The list of requests keeps growing: one from the refused round and one from this round make
    // two.
    EXPECT_EQ(Presenter.Requests().size(), 2u);
    EXPECT_EQ(MatrixDevice(), second.AsQVO()->AsBO()->GetID());
}

TEST_F(TalkbackFrameTest, OneMemberFillsTheGroupAndTwoDisableAndClearIt)
{
    AddMembers();
    auto frame = Frame();
    // Index 2 is the second member, Control, as the label check confirms.
    ASSERT_TRUE(frame->GetMembers().SelectIndex(2));
    EXPECT_TRUE(frame->GBTalkbackMember->isEnabled());
    EXPECT_EQ(frame->TBMemberLabel->text(), QStringLiteral("Control"));
    EXPECT_EQ(frame->GetMembers().GetSelectedCount(), 1u);
    // The grid selects one row at a time; a selection of two reaches the refresh from the
    // framework's own selection changes.
    Bo_ns::TObjectsList both;
    Bo_ns::TBOBaseVector& members = *System->GetMatrix()->GetMembers()->AsVector();
    for (std::uint32_t index : {0u, 1u}) {
        auto* member = dynamic_cast<Bo_ns::IQXMEditObject*>(members.GetByIndex(index));
        both.Add(Bo_ns::TListObject(member));
    }
    // The list is handed straight to the refresh with Studio and Control in it, while the grid
    // itself still has its single row selected.
    frame->RefreshMember(both);
    EXPECT_FALSE(frame->GBTalkbackMember->isEnabled());
    EXPECT_TRUE(frame->TBMemberLabel->text().isEmpty());
}

TEST_F(TalkbackFrameTest, TheOptionsEditorsAreActiveExactlyOnTheirPage)
{
    auto frame = Frame();
    EXPECT_FALSE(frame->GetEditors().IsActive());
    // Changing the tab notifies the frame synchronously, so the editors' state can be read at
    // once. Going back to page 0 covers switching them off again.
    frame->PagesTS->setCurrentIndex(1);
    EXPECT_TRUE(frame->GetEditors().IsActive());
    frame->PagesTS->setCurrentIndex(0);
    EXPECT_FALSE(frame->GetEditors().IsActive());
}

TEST_F(TalkbackFrameTest, PrintPrintsTheMatrixOnOneLandscapePage)
{
    AddMembers();
    Quorvel_ns::TQVConfig config;
    // App holds a plain pointer to this local, so it is reset below before config goes out of
    // scope.
    App.Config = &config;
    const std::string file = TestFolder() + "talkback.pdf";
    // Has to be in place before the print button is clicked, and file must outlive it because only
    // its character pointer is passed.
    const TScopedVariable pdf(Printing::PrintPdfVariable, file.c_str());
    auto frame = Frame();
    // The dialog is modal: its print button is pressed once it shows.
    QTimer::singleShot(0, [] {
        auto* dialog =
            dynamic_cast<Quorvel_ns::TPrintoutSingleDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Definitions.size(), 1u);
        dialog->PrintClick();
    });
    frame->Button2->click();
    App.Config = nullptr;
    EXPECT_TRUE(Presenter.Requests().empty());
    const QMap<QString, QString> info = PdfInfo(QString::fromStdString(file));
    EXPECT_EQ(info.value(QStringLiteral("Pages")), QStringLiteral("1"));
    // A value such as "842 x 595 pts" splits into 842, x, 595 and pts, so the width is item 0 and
    // the height item 2. Three items are needed before item 2 may be read.
    const QStringList size = info.value(QStringLiteral("Page size")).split(QLatin1Char(' '));
    ASSERT_GE(size.size(), 3);
    EXPECT_GT(size[0].toDouble(), size[2].toDouble()) << "landscape";
}

TEST_F(TalkbackFrameTest, ABlockConditionDroppedOnTheLinkWritesTheMembersRedLightLogic)
{
    AddMembers();
    auto frame = Frame();
    (void)frame->GetMembers().SelectIndex(2);
    ASSERT_EQ(frame->GetMembers().GetSelectedCount(), 1u);
    const std::uint32_t steps = UndoStepCount();
    Qvd_ns::TLogicID picked(0x00010005u, 0);
    frame->BlockLogic->AssignLogicID(&picked, true);
    // Vector index 1 is the member that SelectIndex(2) selected, so this reads the logic from the
    // project and not from the link that was changed.
    auto* control = dynamic_cast<Qvd_ns::IQVObject*>(
        System->GetMatrix()->GetMembers()->AsVector()->GetByIndex(1));
    auto* logic = control->AsPropertyManager()->GetPropValue<Qvd_ns::TLogicID>(u"RedLightLogic");
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->GetValue(), picked.GetValue());
    // Assigning the logic must be undoable as a single step.
    EXPECT_EQ(UndoStepCount(), steps + 1);
}

TEST_F(TalkbackFrameTest, InAHostTheFrameIsAHundredPixelsTallerAndScrolls)
{
    QWidget host;
    host.resize(640, 400);
    auto frame = Frame();
    frame->setParent(&host);
    // With a host of 640 by 400 and no margins, the pages need at least 640 by 500, so they are
    // taller than the host can show.
    EXPECT_EQ(frame->PagesTS->minimumWidth(), host.contentsRect().width());
    EXPECT_EQ(frame->PagesTS->minimumHeight(), host.contentsRect().height() + 100);
    // Qt deletes a widget's children along with it. Detaching the frame leaves the unique_ptr as
    // its only owner.
    frame->setParent(nullptr);
}

TEST_F(TalkbackFrameTest, GoldenMatrixPageWithThreeMembers)
{
    AddMembers();
    // Assigned before the frame is built, so the picture shows the matrix page of a system that
    // has its device. The selected row is the first member, Studio.
    AssignMatrixDevice(Device);
    auto frame = Frame();
    (void)frame->GetMembers().SelectIndex(1);
    ExpectMatchesGolden(*frame, "talkback_frame_matrix");
}

}  // namespace
}  // namespace Testing

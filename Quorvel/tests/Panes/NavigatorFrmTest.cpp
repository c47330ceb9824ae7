/*
 * Exercises the navigator pane, which puts one object in the centre and lists what feeds it and
 * what uses its output. Tests build small signal chains: OutputOf gives the logic id of one
 * object, and AddDelay makes it the source of the next. An object is then centred directly, by a
 * double-click, through the history buttons or by a drop, and the lists, the title and the two
 * histories are read back. The objects are inserted into devices of the base fixture, while the
 * pane lives in a host widget of its own.
 */
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Platform/Ui/SystemMetrics.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicIDVector.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Logic/LogicDelay.h>
#include <QXMQVData/Logic/LogicFct.h>
#include <QXMQVData/Logic/OFCondition.h>
#include <QXMQVData/Logic/OutputFct.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>
#include <QXMQVLogic/Views/EditControllerClipboardQVData.h>
#include <Quorvel/Panes/NavigatorFrm.h>
#include <Quorvel/Viewers/XMLViewFrm.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Testing {

using Quorvel_ns::TNavigatorFrm;

namespace {

std::string NavigatorUtf8(const Platform::UString& text)
{
    return Platform::UStringToUtf8(text);
}

// Keeps the rows in display order, so a test can compare the whole vector with the expected
// captions.
std::vector<std::string> Captions(QTreeWidget* list)
{
    std::vector<std::string> captions;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        captions.push_back(list->topLevelItem(row)->text(0).toStdString());
    return captions;
}

}  // namespace

class NavigatorFrmTest : public TControllerFixture
{
protected:
    NavigatorFrmTest()
    {
        Host.resize(400, 200);
        Pane.reset(Quorvel_ns::CreateFrameOf<TNavigatorFrm>(&Host));
        Navigator = dynamic_cast<TNavigatorFrm*>(Pane.get());
        Navigator->resize(400, 200);
    }
    // Destroys the pane while Host and the objects it shows still exist. Navigator points into the
    // same frame and must not be used after this.
    ~NavigatorFrmTest() override { Pane.reset(); }

    // Returns a reference, so a gtest ASSERT cannot be used here; throwing ends the test as a
    // failure instead. AddDelay does the same for its insertion.
    static Qvd_ns::TLogic& LogicOf(Qvd_ns::IBaseDevice& device)
    {
        auto* logic = dynamic_cast<Qvd_ns::TLogic*>(device.GetLogic());
        if (!logic)
            throw std::runtime_error("no logic container");
        return *logic;
    }
    /// A logic delay of the device with the label, fed by the source id when one is given.
    Qvd_ns::TLogicDelay&
    AddDelay(const char16_t* label, std::uint32_t source = 0, Qvd_ns::IBaseDevice* device = nullptr)
    {
        // Without a device argument the delay goes into the fixture's own Device.
        auto* delay = dynamic_cast<Qvd_ns::TLogicDelay*>(
            LogicOf(device ? *device : *Device).GetLogicDelays()->Insert(Bo_ns::END));
        if (!delay)
            throw std::runtime_error("no logic delay");
        (void)delay->SetLabel(label);
        // 0 stands for "no source". Any other id is set on the id object obtained through the
        // Source property. That object is changed in place, so nothing is written back afterwards.
        if (source != 0) {
            Bo_ns::TQXMPropertyData value;
            EXPECT_TRUE(delay->GetPropertyValue(u"Source", value));
            auto* id = dynamic_cast<Qvd_ns::TLogicID*>(value.AsObject());
            EXPECT_NE(id, nullptr);
            if (id)
                (void)id->SetValue(source);
        }
        return *delay;
    }
    // Uses the first provider, index 0, so it suits objects whose first output is the one meant.
    static std::uint32_t OutputOf(Qvd_ns::ILogicIDProviding& providing)
    {
        return providing.GetLogicProvider(0, false)->GetLogicID();
    }
    /// Double-clicks the entry of the list whose caption holds the text.
    void DoubleClick(QTreeWidget* list, const std::string& part)
    {
        // Leaves only the matching rows selected and demands exactly one, because the handlers
        // called below take no row argument. An empty part matches any caption and so works only
        // on a list with a single row.
        list->clearSelection();
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            if (list->topLevelItem(row)->text(0).toStdString().find(part) != std::string::npos)
                list->topLevelItem(row)->setSelected(true);
        ASSERT_EQ(list->selectedItems().size(), 1)
            << part << " in " << testing::PrintToString(Captions(list));
        if (list == Navigator->SourceListView)
            Navigator->SourceListViewDblClick();
        else
            Navigator->DestListViewDblClick();
    }
    // The title of the centre is the text on GotoButton.
    std::string Title() const { return Navigator->GotoButton->text().toStdString(); }

    QWidget Host;
    std::unique_ptr<Quorvel_ns::TBaseFrame> Pane;
    TNavigatorFrm* Navigator = nullptr;
};

TEST_F(NavigatorFrmTest, TheListsShareTheWidthLessTheCentre)
{
    // Qt delivers a resize event at once only to a visible widget, so both are shown before the
    // sizes are checked.
    Host.show();
    Navigator->show();
    Navigator->FrameResize();
    // Half the content width less 85, in whole numbers: a content width of 400 would give 200 - 85
    // = 115 for each list.
    const int expected = Navigator->NavContentPanel->contentsRect().width() / 2 - 85;
    EXPECT_EQ(Navigator->SourceListView->width(), expected);
    EXPECT_EQ(Navigator->DestListView->width(), expected);
    EXPECT_EQ(Navigator->SourceListView->columnWidth(0),
              expected - Platform::Ui::GetSystemMetrics(Platform::Ui::SM_CXVSCROLL));
    // A list resized on its own lays its column out again.
    Navigator->DestListView->resize(150, Navigator->DestListView->height());
    // 133 here: the list's new width less 17 for the vertical scroll bar.
    EXPECT_EQ(Navigator->DestListView->columnWidth(0), 150 - 17);
    EXPECT_EQ(Navigator->SourceListView->headerItem()->text(0).toStdString(), "Sources");
    EXPECT_EQ(Navigator->DestListView->headerItem()->text(0).toStdString(), "Destinations");
    EXPECT_EQ(Navigator->BackBtn->toolTip().toStdString(), "Navigate Back");
    EXPECT_EQ(Navigator->FwdBtn->toolTip().toStdString(), "Navigate Forward");
    EXPECT_EQ(Navigator->FavBtn->toolTip().toStdString(), "Add to Clipboard");
}

TEST_F(NavigatorFrmTest, ALogicFunctionShowsItsInputsAndTheUsersOfItsOutput)
{
    // Builds the chain Feed, Gate, Follower and centres the middle one, so each list should hold
    // exactly one row.
    Qvd_ns::TLogicDelay& feed = AddDelay(u"Feed");
    auto* function =
        dynamic_cast<Qvd_ns::TLogicFct*>(LogicOf(*Device).GetLogicFcts()->Insert(Bo_ns::END));
    ASSERT_NE(function, nullptr);
    (void)function->SetLabel(u"Gate");
    dynamic_cast<Qvd_ns::TLogicID*>(function->Sources().InsertNew(Bo_ns::END))
        ->ReInit(OutputOf(feed));
    AddDelay(u"Follower", OutputOf(*function));

    ASSERT_TRUE(Navigator->CenterObject(function, TNavigatorFrm::cmOutside));
    EXPECT_EQ(Title(), "Gate");
    ASSERT_EQ(Navigator->SourceListView->topLevelItemCount(), 1);
    QTreeWidgetItem* source = Navigator->SourceListView->topLevelItem(0);
    EXPECT_EQ(source->data(0, TNavigatorFrm::ImageRole).toInt(), TNavigatorFrm::ImageLogic);
    // The row stores the object as an integer made from an IBlockObject pointer. It has to be read
    // back as that same type, since the address of a derived object may differ.
    EXPECT_EQ(reinterpret_cast<Bo_ns::IBlockObject*>(
                  source->data(0, TNavigatorFrm::ObjectRole).value<quintptr>()),
              &feed);
    const std::vector<std::string> users = Captions(Navigator->DestListView);
    ASSERT_EQ(users.size(), 1u);
    EXPECT_NE(users[0].find("Follower"), std::string::npos) << users[0];
    EXPECT_TRUE(Navigator->GotoButton->isEnabled());
    EXPECT_EQ(Navigator->InspectXMLBtn->toolTip().toStdString(),
              NavigatorUtf8(function->GetFullUniqueName()));

    Navigator->show();
    ExpectMatchesGolden(*Navigator, "navigator_logic_function");
}

TEST_F(NavigatorFrmTest, ASourceOfAnotherDeviceNamesThatDevice)
{
    // The link crosses devices, from a delay on the second device to one on the fixture's device,
    // and is checked from both ends.
    Qvd_ns::IBaseDevice& other = AddDevice();
    (void)other.AsQVO()->AsEditObject()->SetLabel(u"Remote");
    Qvd_ns::TLogicDelay& remote = AddDelay(u"RemoteGPI", 0, &other);
    Qvd_ns::TLogicDelay& local = AddDelay(u"Local", OutputOf(remote));

    ASSERT_TRUE(Navigator->CenterObject(&local, TNavigatorFrm::cmOutside));
    const std::vector<std::string> sources = Captions(Navigator->SourceListView);
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_NE(sources[0].find("Remote"), std::string::npos) << sources[0];

    ASSERT_TRUE(Navigator->CenterObject(&remote, TNavigatorFrm::cmOutside));
    const std::vector<std::string> users = Captions(Navigator->DestListView);
    ASSERT_EQ(users.size(), 1u);
    // rfind with position 0 tests for a prefix: the user's caption must begin with its device's
    // name and a dot.
    EXPECT_EQ(users[0].rfind("TestCore.", 0), 0u) << users[0];
}

TEST_F(NavigatorFrmTest, AnUnlistedClassCentresItsNearestListedAncestor)
{
    // The logic container is no class of the view: its device is shown.
    auto* container = dynamic_cast<Bo_ns::IBlockObject*>(&LogicOf(*Device));
    ASSERT_TRUE(Navigator->CenterObject(container, TNavigatorFrm::cmOutside));
    // CenterObject answers true although the object passed in is not the one that ends up in the
    // centre.
    EXPECT_EQ(Navigator->GetCenter(), Device->AsQVO()->AsBO());
    EXPECT_EQ(Title(), "TestCore");
}

TEST_F(NavigatorFrmTest, ABaseDeviceLeavesTheCentreEmptyAndTheTitleKept)
{
    Qvd_ns::TLogicDelay& delay = AddDelay(u"Kept");
    ASSERT_TRUE(Navigator->CenterObject(&delay, TNavigatorFrm::cmOutside));
    // A refused object still clears the centre and both lists, while the title of the last centred
    // object stays. Passing null, by contrast, replaces the title as well.
    TTestDevice bare(7);
    EXPECT_FALSE(Navigator->CenterObject(&bare, TNavigatorFrm::cmOutside));
    EXPECT_EQ(Navigator->GetCenter(), nullptr);
    EXPECT_EQ(Navigator->SourceListView->topLevelItemCount(), 0);
    EXPECT_EQ(Navigator->DestListView->topLevelItemCount(), 0);
    EXPECT_FALSE(Navigator->GotoButton->isEnabled());
    EXPECT_FALSE(Navigator->SourceListView->isEnabled());
    EXPECT_EQ(Title(), "Kept");
}

TEST_F(NavigatorFrmTest, NoObjectShowsNothingSelected)
{
    EXPECT_FALSE(Navigator->CenterObject(nullptr, TNavigatorFrm::cmOutside));
    EXPECT_EQ(Title(), "(nothing selected)");
    EXPECT_FALSE(Navigator->BackBtn->isEnabled());
    EXPECT_FALSE(Navigator->DestListView->isEnabled());
}

TEST_F(NavigatorFrmTest, DoubleClicksWalkAndTheHistoriesFollow)
{
    // The chain is A to B to C, and each destination double-click moves one step along it.
    Qvd_ns::TLogicDelay& a = AddDelay(u"A");
    Qvd_ns::TLogicDelay& b = AddDelay(u"B", OutputOf(a));
    Qvd_ns::TLogicDelay& c = AddDelay(u"C", OutputOf(b));
    ASSERT_TRUE(Navigator->CenterObject(&a, TNavigatorFrm::cmOutside));
    DoubleClick(Navigator->DestListView, "B");
    ASSERT_EQ(Navigator->GetCenter(), &b);
    DoubleClick(Navigator->DestListView, "C");
    ASSERT_EQ(Navigator->GetCenter(), &c);
    // The newest entry is at the front: after walking A, B, C the back history is B, A. Going back
    // centres B, moves C to the forward history and leaves A alone in the back history.
    ASSERT_EQ(Navigator->GetBackHistory().size(), 2u);
    EXPECT_EQ(Navigator->GetBackHistory().front().Object, &b);
    EXPECT_EQ(NavigatorUtf8(Navigator->GetBackHistory().front().Caption), "B");
    EXPECT_TRUE(Navigator->BackBtn->isEnabled());
    EXPECT_FALSE(Navigator->FwdBtn->isEnabled());

    Navigator->BackBtnClick();
    EXPECT_EQ(Navigator->GetCenter(), &b);
    ASSERT_EQ(Navigator->GetForwardHistory().size(), 1u);
    EXPECT_EQ(Navigator->GetForwardHistory().front().Object, &c);
    ASSERT_EQ(Navigator->GetBackHistory().size(), 1u);
    EXPECT_EQ(Navigator->GetBackHistory().front().Object, &a);
    // The mouse coming over the button names the entry it goes to.
    QEvent enter(QEvent::Enter);
    // Sent straight to the button, so the tooltip can be checked without moving a real pointer.
    QCoreApplication::sendEvent(Navigator->FwdBtn, &enter);
    EXPECT_EQ(Navigator->FwdBtn->toolTip().toStdString(), "C");

    // A source double-click is a new walk: the forward history goes.
    DoubleClick(Navigator->SourceListView, "");
    // The empty caption part picked the only row, which is B's source A.
    EXPECT_EQ(Navigator->GetCenter(), &a);
    EXPECT_TRUE(Navigator->GetForwardHistory().empty());
    Navigator->FwdBtnMouseMove();
    EXPECT_EQ(Navigator->FwdBtn->toolTip().toStdString(), "(not available)");
}

TEST_F(NavigatorFrmTest, TheEleventhPushDropsTheOldest)
{
    // D0 is centred first and eleven moves follow, each pushing the centre it leaves: D0 up to
    // D10. Ten entries are kept, so D10 is at the front, D1 is at the back and D0 has dropped out.
    std::vector<Qvd_ns::TLogicDelay*> delays;
    for (int index = 0; index < 12; ++index)
        delays.push_back(&AddDelay(Platform::Utf8ToUString("D" + std::to_string(index)).c_str()));
    ASSERT_TRUE(Navigator->CenterObject(delays[0], TNavigatorFrm::cmOutside));
    // The delays are not linked to each other. Giving cmFromDestinations directly makes each move
    // count as a walk without any rows to click.
    for (int index = 1; index < 12; ++index)
        ASSERT_TRUE(Navigator->CenterObject(delays[static_cast<std::size_t>(index)],
                                            TNavigatorFrm::cmFromDestinations));
    ASSERT_EQ(Navigator->GetBackHistory().size(), TNavigatorFrm::MaxHistory);
    EXPECT_EQ(Navigator->GetBackHistory().front().Object, delays[10]);
    EXPECT_EQ(Navigator->GetBackHistory().back().Object, delays[1]);
}

TEST_F(NavigatorFrmTest, ACentringFromInsideACentringAnswersFalse)
{
    Qvd_ns::TLogicDelay& a = AddDelay(u"A");
    Qvd_ns::TLogicDelay& b = AddDelay(u"B");
    // Starts as true, so the false expected below also proves that the callback ran.
    bool inner = true;
    Navigator->OnCentering = [&](Bo_ns::IBlockObject*) {
        inner = Navigator->CenterObject(&b, TNavigatorFrm::cmOutside);
    };
    EXPECT_TRUE(Navigator->CenterObject(&a, TNavigatorFrm::cmOutside));
    EXPECT_FALSE(inner);
    EXPECT_EQ(Navigator->GetCenter(), &a);
}

TEST_F(NavigatorFrmTest, GoToSelectsTheCentreInTheTree)
{
    Qvd_ns::TLogicDelay& a = AddDelay(u"A");
    ASSERT_TRUE(Navigator->CenterObject(&a, TNavigatorFrm::cmOutside));
    Navigator->GotoButtonClick();
    // The fake navigator keeps the object it was asked to go to, so no real tree is needed.
    EXPECT_EQ(App.FakeNavigator.Navigated, &a);
}

TEST_F(NavigatorFrmTest, TheTitleScrollStopsWithoutMarks)
{
    Qvd_ns::TLogicDelay& a = AddDelay(u"Plain");
    ASSERT_TRUE(Navigator->CenterObject(&a, TNavigatorFrm::cmOutside));
    EXPECT_TRUE(Navigator->LabelScrollTimer->isActive());
    // The tick is called directly instead of waiting for the timer. A title without a scroll mark
    // stops the timer and leaves its interval at 1000 / 6, which is 166 ms.
    Navigator->LabelScrollTimerTimer();
    EXPECT_FALSE(Navigator->LabelScrollTimer->isActive());
    EXPECT_EQ(Navigator->LabelScrollTimer->interval(), 1000 / 6);

    // The literal is split because a hex escape takes in all hex digits that follow, and "a" and
    // "b" are hex digits. The text is one mark character followed by "ab".
    Navigator->GotoButton->setText(QString::fromUtf8("\xC2\xBB"
                                                     "ab"));
    Navigator->LabelScrollTimer->start(10);
    Navigator->LabelScrollTimerTimer();
    // One tick takes one character off the front. The mark was there when the tick began, so the
    // timer keeps running this time.
    EXPECT_EQ(Navigator->GotoButton->text().toStdString(), "ab");
    EXPECT_TRUE(Navigator->LabelScrollTimer->isActive());
}

TEST_F(NavigatorFrmTest, TheXMLViewShowsTheCentre)
{
    Qvd_ns::TLogicDelay& a = AddDelay(u"A");
    ASSERT_TRUE(Navigator->CenterObject(&a, TNavigatorFrm::cmOutside));
    Navigator->InspectXMLBtnClick();
    // Reached through the class and not through the pane, so the view is not tied to one navigator
    // instance.
    Quorvel_ns::TXMLViewFrm* view = TNavigatorFrm::XMLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Object, &a);
    EXPECT_FALSE(view->Tree->Cleared());
}

TEST_F(NavigatorFrmTest, AddToClipboardTakesTheOneProviderThenIsDisabled)
{
    Qvlogic_ns::TEditControllerClipboardQVData clipboard(nullptr, nullptr);
    clipboard.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    ASSERT_NE(clipboard.GetClipboardData(), nullptr);
    // The provider gets the address of a local controller, so the entry is erased at the end of
    // the test before that controller goes out of scope.
    App.Provider.ApplicationControllers[clipboard.ControllerTypeID] = &clipboard;
    Qvd_ns::TLogicDelay& a = AddDelay(u"A");
    AddDelay(u"B", OutputOf(a));
    ASSERT_TRUE(Navigator->CenterObject(&a, TNavigatorFrm::cmOutside));
    EXPECT_EQ(Navigator->DestListView->topLevelItemCount(), 1);
    ASSERT_TRUE(Navigator->FavBtn->isEnabled());

    Navigator->FavBtnClick();
    // What is stored is the id of A's output. Once the clipboard contains it there is nothing left
    // to add, hence the disabled button.
    EXPECT_TRUE(clipboard.GetClipboardData()->ContainsLogicID(OutputOf(a)));
    EXPECT_FALSE(Navigator->FavBtn->isEnabled());

    // The id the clipboard now holds is no user of the signal.
    Navigator->Refresh();
    // The caption joins the user's label and the property that holds the id.
    EXPECT_EQ(Captions(Navigator->DestListView), (std::vector<std::string>{"B.SOURCE"}));
    App.Provider.ApplicationControllers.erase(clipboard.ControllerTypeID);
}

TEST_F(NavigatorFrmTest, ADroppedLogicIDCentresItsProvider)
{
    Qvd_ns::TLogicDelay& a = AddDelay(u"A");
    Qvd_ns::TLogicDelay& b = AddDelay(u"B", OutputOf(a));
    Bo_ns::TQXMPropertyData value;
    ASSERT_TRUE(b.GetPropertyValue(u"Source", value));
    auto* source = dynamic_cast<Qvd_ns::TLogicID*>(value.AsObject());
    ASSERT_NE(source, nullptr);

    Qxm_ctrls::TQXMEditCtrlDragObject drag(Platform::Ui::TControlHandle(), nullptr);
    // A drag that carries no object yet is refused.
    EXPECT_FALSE(Navigator->GotoButtonDragOver(&drag));
    drag.AddSrcObject(source);
    ASSERT_TRUE(Navigator->GotoButtonDragOver(&drag));
    Navigator->GotoButtonDragDrop(&drag);
    // The id belongs to B, but the drop centres A, the object that provides the signal.
    EXPECT_EQ(Navigator->GetCenter(), &a);

    // Two ids are no single signal.
    drag.AddSrcObject(source);
    // The same id was added a second time. Entries are counted without merging duplicates, so this
    // makes two.
    EXPECT_FALSE(Navigator->GotoButtonDragOver(&drag));
}

TEST_F(NavigatorFrmTest, AnOutputFunctionShowsTheSourcesOfItsConditions)
{
    Qvd_ns::TLogicDelay& a = AddDelay(u"A");
    auto* audio = dynamic_cast<Qvd_ns::TAudio*>(Device->GetAudio());
    ASSERT_NE(audio, nullptr);
    auto* function =
        dynamic_cast<Qvd_ns::TOutputFct*>(audio->GetOutputFcts()->AsVector()->Insert(Bo_ns::END));
    ASSERT_NE(function, nullptr);
    (void)function->SetLabel(u"Talk");
    // The source hangs on the condition and not on the function itself, so the function's list has
    // to be collected from its conditions.
    auto* condition =
        dynamic_cast<Qvd_ns::TOFCondition*>(function->GetConditions()->Insert(Bo_ns::END));
    ASSERT_NE(condition, nullptr);
    (void)condition->GetPropValue<Qvd_ns::TLogicID>(Qvd_ns::TOFCondition::ConditionName)
        ->SetValue(OutputOf(a));

    ASSERT_TRUE(Navigator->CenterObject(function, TNavigatorFrm::cmOutside));
    EXPECT_EQ(Title(), "Talk");
    ASSERT_EQ(Navigator->SourceListView->topLevelItemCount(), 1);
    EXPECT_EQ(reinterpret_cast<Bo_ns::IBlockObject*>(Navigator->SourceListView->topLevelItem(0)
                                                         ->data(0, TNavigatorFrm::ObjectRole)
                                                         .value<quintptr>()),
              &a);

    // A condition is shown under its function's title, with its own sources.
    ASSERT_TRUE(Navigator->CenterObject(condition, TNavigatorFrm::cmOutside));
    // The condition itself becomes the centre, and only the title is borrowed from the function
    // that owns it.
    EXPECT_EQ(Navigator->GetCenter(), condition);
    EXPECT_EQ(Title(), "Talk");
    EXPECT_EQ(Navigator->SourceListView->topLevelItemCount(), 1);

    ASSERT_TRUE(Navigator->CenterObject(&a, TNavigatorFrm::cmOutside));
    const std::vector<std::string> users = Captions(Navigator->DestListView);
    // One row, not two: the condition is listed as the user of A, and its function does not appear
    // again beside it.
    ASSERT_EQ(users.size(), 1u);
    EXPECT_NE(users[0].find("CONDITION"), std::string::npos) << users[0];
}

}  // namespace Testing

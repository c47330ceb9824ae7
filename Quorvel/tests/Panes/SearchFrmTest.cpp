/*
 * Drives the search pane as a user would, on a project with two devices, and checks what is found
 * and where. The tests hang items with a title, a Mode text and sometimes a description below the
 * devices. Find types a text, clicks the button and reads the hits from the pane's controller.
 * Other tests pick a hit and follow it to the fake navigator, or check that the boxes survive a
 * save and a load of the settings.
 */
#include "../Frames/TestFrames.h"

#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <Components/QXMObjectEditor/Qt/TestSupport/TestVisualizerFactory.h>
#include <Platform/Loop/EventLoop.h>
#include <PlatformQt/ActionBinder.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/Undo/ObjectTag.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVLogic/Views/EditControllerSearch.h>
#include <QXMUtil/TestSupport/RegistryFiles.h>
#include <Quorvel/Config/QVConfig.h>
#include <Quorvel/Panes/SearchFrm.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCursor>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace Testing {

using Qvlogic_ns::TEditControllerSearch;

namespace {

/// A project object with a title and a searchable "Mode" text.
class TSearchItem : public Qvd_ns::TQVObject
{
public:
    QXM_BLOCK_CLASS_NAME("Testing::TSearchItem")

    TSearchItem(Bo_ns::IBlockObject* parent,
                std::uint32_t id,
                const char16_t* title,
                const char16_t* mode)
        : Qvd_ns::TQVObject(parent, 0, false, 0)
    {
        SetGroupIndex(u"Main", 1);
        Bo_ns::TQXMPropertyInfoTypesEx info(u"Mode", Bo_ns::ttypString127(), Bo_ns::tstorProperty(),
                                            Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
        (void)AddProperty(info, u"Main");
        (void)SetID(id, 0);
        (void)SetLabel(title);
        (void)SetPropertyValue(u"Mode", Bo_ns::TQXMPropertyData(Platform::UString(mode)));
    }
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override
    {
        // A named object, so that the scope lasts until the property list has gone through the
        // filter; a temporary would end with its own statement.
        const Bo_ns::TBlockIOScope values(*this, filter, u"Values", 1, 0);
        (void)filter->DoIOPropertyList(*this);
    }
    Platform::UString GetTypeText() const override { return u"Item"; }
    /// The item keeps its tag itself: the test project has no tag manager.
    Bo_ns::IObjectTag* GetObjectTag(bool create) override
    {
        // The first call with create set makes the tag, and later calls return the same one.
        // Without create, an item that has no tag yet returns null. The item keeps ownership.
        if (create && !Tag)
            Tag = std::make_unique<Bo_ns::TObjectTag>(nullptr, 1);
        return Tag.get();
    }

    std::unique_ptr<Bo_ns::TObjectTag> Tag;
};

std::string SearchUtf8(const Platform::UString& text)
{
    return Platform::UStringToUtf8(text);
}

}  // namespace

class SearchFrmTest : public TQXMDataTest
{
protected:
    // The binder, the project and the settings are in place before the pane is created.
    // ApplyOptions comes last and brings the stored settings into the check boxes.
    SearchFrmTest()
    {
        Qxm_ctrls::InitParamTypeInfos();
        Platform::Ui::SetActionBinder(&Binder);
        App.Root = &Project;
        App.FakeQVBase.ActiveProject = &Project;
        App.Config = Config.get();
        Host.resize(300, 300);
        Pane = Quorvel_ns::CreateFrameOf<Quorvel_ns::TSearchFrm>(&Host);
        Search = dynamic_cast<Quorvel_ns::TSearchFrm*>(Pane);
        Search->ApplyOptions();
    }
    ~SearchFrmTest() override
    {
        // The pane goes first, while the items, the project and the binder it worked with still
        // exist. Deleting a child takes it out of its Qt parent, so Host doesn't delete it a
        // second time.
        delete Pane;
        Items.clear();
        // Binder dies with the fixture, so the global pointer must not keep its address.
        Platform::Ui::SetActionBinder(nullptr);
        Qxm_ctrls::DeinitParamTypeInfos();
    }

    // The IDs follow the size of the list: the first item gets 10, the second 11. The items are
    // held by pointer, so a returned reference stays valid when the vector grows, until Items is
    // cleared.
    TSearchItem& Add(Bo_ns::IBlockObject* parent, const char16_t* title, const char16_t* mode)
    {
        Items.push_back(std::make_unique<TSearchItem>(
            parent, static_cast<std::uint32_t>(Items.size() + 10), title, mode));
        return *Items.back();
    }
    /// Types the text and presses the button, as the user does.
    std::vector<std::string> Find(const char* text)
    {
        Search->Edit1->setText(QString::fromUtf8(text));
        // Refreshes the actions between the typing and the click, because a disabled Qt button
        // would ignore the click.
        Binder.UpdateActionLists();
        QTest::mouseClick(Search->BitBtn1, Qt::LeftButton);
        std::vector<std::string> hits;
        std::int32_t index = 0;
        // A hit becomes its object's label and the place of the match, such as "PGM Fader: in
        // element title". An object that matches in two places appears twice.
        for (const auto& item : Search->GetController()->GetResults())
            hits.push_back(
                SearchUtf8(item->GetLabel()) + ": "
                + SearchUtf8(Search->GetController()->GetElementText(item.get(), 1, index)));
        return hits;
    }
    void SetBoxes(bool titles, bool comments, bool data, bool deviceOnly)
    {
        const bool states[] = {titles, comments, data, deviceOnly};
        QCheckBox* boxes[] = {Search->CheckBox1, Search->CheckBox2, Search->CheckBox3,
                              Search->CheckBox4};
        // Clicks just the boxes that differ, so the click handling runs and no box is toggled the
        // wrong way. The point near the left edge lies on the indicator; the middle of a wide box
        // may be empty space, which QCheckBox ignores.
        for (int index = 0; index < 4; ++index)
            if (boxes[index]->isChecked() != states[index])
                QTest::mouseClick(boxes[index], Qt::LeftButton, Qt::KeyboardModifiers(),
                                  QPoint(4, 8));
    }

    // Declared ahead of Config, so the settings are created after the registry folder has been set
    // up.
    TCleanRegistryFolder Registry;
    std::unique_ptr<Quorvel_ns::TQVConfig> Config = std::make_unique<Quorvel_ns::TQVConfig>();
    TFrameTestApp App;
    PlatformQt::TQtActionBinder Binder;
    TTestVisualizerFactoryScope Factory;
    TTestProject Project;
    TTestDevice Device1{1, Qvd_ns::IBaseDevice::KindFamily, &Project};
    TTestDevice Device2{2, Qvd_ns::IBaseDevice::KindFamily, &Project};
    // Declared after the devices that serve as parents, so the items are destroyed before them.
    std::vector<std::unique_ptr<TSearchItem>> Items;
    QWidget Host;
    Quorvel_ns::TBaseFrame* Pane = nullptr;
    // The same object as Pane under its own type; the destructor deletes it through Pane.
    Quorvel_ns::TSearchFrm* Search = nullptr;
};

TEST_F(SearchFrmTest, TheControlsShowTheirTexts)
{
    EXPECT_EQ(Search->Label1->text().toStdString(), "Search for item");
    EXPECT_EQ(Search->Edit1->placeholderText().toStdString(), "Enter search text here");
    EXPECT_EQ(Search->CheckBox1->text().toStdString(), "Titles");
    EXPECT_EQ(Search->CheckBox2->text().toStdString(), "Comments");
    // The doubled ampersand is Qt's escape for a visible "&"; a single one would mark a shortcut
    // key.
    EXPECT_EQ(Search->CheckBox3->text().toStdString(), "Attributes && References");
    EXPECT_EQ(Search->CheckBox4->text().toStdString(), "Selected device only");
    EXPECT_EQ(Search->BitBtn1->text().toStdString(), "Search");
    EXPECT_EQ(Search->GetController()->GetControllerMode(), Qxm_ctrls::TQXMControllerMode::cmEdit);
}

TEST_F(SearchFrmTest, ALowerCaseTextFindsACapitalisedTitle)
{
    Add(&Device1, u"PGM Fader", u"off");
    Add(&Device1, u"Talkback", u"on");
    EXPECT_EQ(Find("pgm"), (std::vector<std::string>{"PGM Fader: in element title"}));
}

TEST_F(SearchFrmTest, TheResultsListShowsEachHitWithWhereItWasFound)
{
    Add(&Device1, u"PGM Fader", u"off");
    // Matches in its title and in its Mode text. With the one hit of PGM Fader that makes the
    // three hits expected below, from two items.
    Add(&Device1, u"PGM Return", u"PGM bus");
    Add(&Device1, u"Talkback", u"on");
    Host.show();
    Search->resize(320, 300);
    EXPECT_EQ(Find("pgm").size(), 3u);
    WaitForFrame(Host);
    ExpectMatchesGolden(*Search, "search_results");
}

TEST_F(SearchFrmTest, ThePropertyValuesAreSearchedWithTheirNames)
{
    // The title doesn't contain the search text, so the hit comes from the Mode value. The result
    // gives the property's name in capitals and the value as it was stored.
    Add(&Device1, u"Talkback", u"Program bus");
    EXPECT_EQ(Find("program"),
              (std::vector<std::string>{"Talkback: field 'MODE' is 'Program bus'"}));
}

TEST_F(SearchFrmTest, TheDocumentationIsSearched)
{
    TSearchItem& item = Add(&Device1, u"Talkback", u"on");
    // Asks for creation, since a new item has no tag and would return null otherwise.
    Bo_ns::IObjectTag* tag = item.GetObjectTag(true);
    ASSERT_NE(tag, nullptr);
    (void)tag->GetDescription()->SetText(u"Used for the PGM feed");
    EXPECT_EQ(Find("feed"), (std::vector<std::string>{"Talkback: in description"}));
}

TEST_F(SearchFrmTest, WithEveryBoxClearedNothingIsFound)
{
    // Title and Mode both contain the text, so nothing but the cleared boxes can keep the result
    // empty.
    Add(&Device1, u"PGM Fader", u"PGM");
    SetBoxes(false, false, false, false);
    EXPECT_TRUE(Find("pgm").empty());
}

TEST_F(SearchFrmTest, SelectedDeviceOnlyStaysWithTheContextsDevice)
{
    Add(&Device1, u"PGM one", u"");
    TSearchItem& other = Add(&Device2, u"PGM two", u"");
    // The context is an item below Device2, not the device itself, and that is enough to limit the
    // search to Device2. "PGM one" below Device1 appears once the fourth box is cleared.
    Search->SetContext(&other);
    SetBoxes(true, false, false, true);
    EXPECT_EQ(Find("pgm"), (std::vector<std::string>{"PGM two: in element title"}));
    SetBoxes(true, false, false, false);
    EXPECT_EQ(Find("pgm").size(), 2u);
}

TEST_F(SearchFrmTest, TheBoxesAreStoredAndComeBackWithTheSettings)
{
    SetBoxes(true, false, true, true);
    // Stored the other way round from the box: a ticked "Selected device only" gives false here.
    EXPECT_FALSE(Config->GetPropValue<bool>(u"SearchInAllDevs", false));
    EXPECT_FALSE(Config->GetPropValue<bool>(u"SearchInDoc", false));
    EXPECT_TRUE(Config->GetPropValue<bool>(u"SearchInData", false));
    Config->Save();

    // A second settings object reads back what the first one saved, so the values have gone
    // through the registry.
    auto reloaded = std::make_unique<Quorvel_ns::TQVConfig>();
    reloaded->Load();
    App.Config = reloaded.get();
    // Puts the box at odds with the loaded setting, so that ApplyOptions has to tick it again.
    Search->CheckBox4->setChecked(false);
    Search->ApplyOptions();
    EXPECT_TRUE(Search->CheckBox4->isChecked());
    EXPECT_FALSE(Search->CheckBox2->isChecked());
    EXPECT_TRUE(Search->GetController()->GetSearchOption(TEditControllerSearch::OptionDeviceOnly));
    EXPECT_FALSE(
        Search->GetController()->GetSearchOption(TEditControllerSearch::OptionDescription));
    // The reloaded settings are freed at the end of this test, before the fixture deletes the
    // pane, so the application must point at the fixture's settings again.
    App.Config = Config.get();
}

TEST_F(SearchFrmTest, APickedHitSelectsItsObjectInTheTree)
{
    TSearchItem& item = Add(&Device1, u"PGM Fader", u"");
    ASSERT_EQ(Find("pgm").size(), 1u);
    // A new list of hits picks none.
    EXPECT_EQ(App.FakeNavigator.Navigated, nullptr);
    (void)Search->GetController()->SelectIndices({0}, true, false);
    // Runs the pending messages before the navigator is checked.
    Platform::ProcessMessages();
    EXPECT_EQ(App.FakeNavigator.Navigated, &item);
}

TEST_F(SearchFrmTest, ADoubleClickedHitGoesToTheTreeThroughTheChosenEvent)
{
    TSearchItem& item = Add(&Device1, u"PGM Fader", u"");
    Host.show();
    ASSERT_EQ(Find("pgm").size(), 1u);
    (void)Search->GetController()->SelectIndices({0}, true, false);
    Platform::ProcessMessages();
    // Clears what the selection above left behind; otherwise the last check would pass without the
    // double click.
    App.FakeNavigator.Navigated = nullptr;
    // The row is selected already: only the double click's event can select the object now.
    Virtualtrees::PVirtualNode row = Search->VSTResultTree->GetFirstVisible();
    ASSERT_NE(row, nullptr);
    // The event hands over the sender and no position, so the mouse cursor itself is put on the
    // middle of the row, in screen coordinates.
    QCursor::setPos(Search->VSTResultTree->viewport()->mapToGlobal(
        Search->VSTResultTree->visualRect(Search->VSTResultTree->IndexOf(row)).center()));
    ASSERT_TRUE(Search->VSTResultTree->OnDblClick);
    Search->VSTResultTree->OnDblClick(Search->VSTResultTree);
    Platform::ProcessMessages();
    EXPECT_EQ(App.FakeNavigator.Navigated, &item);
}

TEST_F(SearchFrmTest, AHitWhoseObjectWasDeletedSelectsNothing)
{
    Add(&Device1, u"PGM Fader", u"");
    ASSERT_EQ(Find("pgm").size(), 1u);
    // Deletes the object after the search and starts no new one, so the pick below refers to a hit
    // whose object is gone.
    Items.clear();
    (void)Search->GetController()->SelectIndices({0}, true, false);
    Platform::ProcessMessages();
    EXPECT_EQ(App.FakeNavigator.Navigated, nullptr);
}

TEST_F(SearchFrmTest, TheQueryCarriesTheSearchText)
{
    // No search is run here: the caption in the reply follows the text in the edit field.
    Search->Edit1->setText(QStringLiteral("pgm"));
    Qvd_ns::TQVPaneQuery query;
    // The query's address travels in WParam and the pane fills it in place. SendMessage returns
    // after the message has been handled, so a local variable lives long enough.
    EXPECT_EQ(Platform::SendMessage(Search->Handle(), Qvd_ns::QXM_WM_QVMAIN_PANE_QUERY,
                                    reinterpret_cast<Platform::WPARAM>(&query), 0),
              1);
    EXPECT_EQ(query.Controller, Search->GetController());
    EXPECT_EQ(SearchUtf8(query.Text), "Search result for \"pgm\"");
}

}  // namespace Testing

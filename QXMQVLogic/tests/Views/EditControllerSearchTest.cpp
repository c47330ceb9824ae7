// The object search: the stored text, the flags, the object count it logs, the hits of
// titles, tag groups and descriptions, the root of the device-only search and the event of
// a chosen hit.

#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/Text/CaseMapping.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/LanguageProviderIntf.h>
#include <QXMData/Undo/ObjectTag.h>
#include <QXMData/Undo/ObjectTagManager.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVLogic/Views/EditControllerSearch.h>
#include <QXMQVLogic/tests/Snapshots/SnapshotsFixture.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Testing {

using Qvlogic_ns::TEditControllerSearch;
using Qvlogic_ns::TSearchResultItem;

// The three labels are chosen for the texts searched below: "mic" is in both Micro and AMIC,
// "amic" is only in AMIC, "micro" only in Micro, and "stage" in Stage. Changing a label changes
// the hit counts that the tests expect.
class EditControllerSearchTest : public SnapshotsFixture
{
protected:
    EditControllerSearchTest()
    {
        (void)Host->AsQVO()->AsEditObject()->SetLabel(u"Micro");
        (void)Display->AsQVO()->AsEditObject()->SetLabel(u"AMIC");
        (void)Mixer->AsQVO()->AsEditObject()->SetLabel(u"Stage");
    }

    // Each call builds a controller of its own, so a test can hold two with different contexts and
    // flags. Neither a text nor a search is set up here; the caller does both.
    std::unique_ptr<TEditControllerSearch> MakeSearch(Bo_ns::IBlockObject* context)
    {
        auto search = std::make_unique<TEditControllerSearch>(&Owner, &Init);
        search->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        search->SetContext(context, true, nullptr);
        return search;
    }
    /// "<title>: <where>" of every hit, sorted: the order of the objects carries no meaning.
    static std::vector<std::string> Hits(TEditControllerSearch& search)
    {
        // Column 1 of a hit is the place where the text was found, so a title hit reads "AMIC: in
        // element title". Sorting lets tests compare whole lists.
        std::vector<std::string> hits;
        std::int32_t index = 0;
        for (const auto& item : search.GetResults())
            hits.push_back(Platform::UStringToUtf8(item->GetLabel()) + ": "
                           + Platform::UStringToUtf8(search.GetElementText(item.get(), 1, index)));
        std::sort(hits.begin(), hits.end());
        return hits;
    }
    Bo_ns::IObjectTagManager& Tags() { return *Project->GetTagManager(); }
    // The ID is the size after the insert, so groups added one after the other get different IDs:
    // 1 and 2 if the vector was empty. IObjectTag::AddGroup is given the ID as eight bits, which
    // limits how many groups a test can tell apart.
    Bo_ns::IBlockObject& AddGroup(const char16_t* label)
    {
        Bo_ns::IBOBaseVector& groups = *Tags().GetGroups();
        Bo_ns::IBlockObject* group = groups.Insert(Bo_ns::END);
        EXPECT_NE(group, nullptr);
        (void)group->SetID(groups.Size(), 0);
        (void)dynamic_cast<Bo_ns::IQXMEditObject*>(group)->SetLabel(label);
        return *group;
    }
    Bo_ns::IBlockObject* ProjectRoot() { return Project->AsQVO()->AsBO(); }

    // Captures the log, where each finished collecting of searchables writes one "Enumeration got
    // " line. Counting these lines tells how often the objects were collected.
    TCapturedFormatter Formatter{{u"-debug:0x2005"}};
};

TEST_F(EditControllerSearchTest, AnEmptyTextListsNothingWhateverTheFlags)
{
    auto search = MakeSearch(ProjectRoot());
    // All four flags are on, so the empty result below can only come from the empty text.
    for (int flag = 0; flag < 4; ++flag)
        search->SetSearchFlag(flag, true);
    search->SetSearchText(u"");
    EXPECT_EQ(search->OnSearch(), 0);
    EXPECT_EQ(Rows(*search), 0);
    EXPECT_EQ(search->GetElementTypeName(), u"Object Search");
    EXPECT_EQ(search->GetControllerTypeID(), 0x01120054u);
}

TEST_F(EditControllerSearchTest, ALowerCaseTextIsStoredUpperCasedAndFoundInsideWords)
{
    auto search = MakeSearch(ProjectRoot());
    search->SetSearchText(u"mic");
    // Matching ignores case by comparing upper-cased texts, so "mic" is kept as "MIC" and hits
    // "Micro" as well as "AMIC".
    EXPECT_EQ(search->GetSearchText(), u"MIC");
    const std::int32_t found = search->OnSearch();
    // The project's own objects may hold the letters too ("LOGARITHMICAL").
    const std::vector<std::string> hits = Hits(*search);
    // Looks for the two known hits instead of comparing the whole list, because other titles in
    // the project may match too.
    for (const char* expected : {"AMIC: in element title", "Micro: in element title"})
        EXPECT_NE(std::find(hits.begin(), hits.end(), expected), hits.end()) << expected;
    for (const auto& item : search->GetResults()) {
        EXPECT_EQ(item->GetKind(), TSearchResultItem::KindTitle);
        // The label keeps its own case, so it is upper-cased here in the same way before the
        // stored text is looked up in it.
        EXPECT_NE(Platform::UpperCase(item->GetLabel()).find(u"MIC"), Platform::UString::npos);
    }
    EXPECT_EQ(Rows(*search), found);
}

TEST_F(EditControllerSearchTest, WithAllFlagsClearedNothingIsListedButTheObjectsAreCounted)
{
    auto search = MakeSearch(ProjectRoot());
    for (int flag = 0; flag < 4; ++flag)
        search->SetSearchFlag(flag, false);
    search->SetSearchText(u"mic");
    EXPECT_EQ(search->OnSearch(), 0);
    const auto lines = Formatter.LinesWith(u"Enumeration got ");
    // Must stop the test on failure, since lines[0] is read next. One line also means that the
    // objects were collected once.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(u"objects for inspection"), Platform::UString::npos);
    // The exact number depends on the fixture's project, so only zero is ruled out: the flags
    // filter what is matched, not what is collected.
    EXPECT_EQ(lines[0].find(u"got 0 "), Platform::UString::npos);
}

TEST_F(EditControllerSearchTest, FlagsOutsideTheirRangeAreIgnoredAndNeverSearch)
{
    auto search = MakeSearch(ProjectRoot());
    search->SetSearchText(u"mic");
    // Indexes just outside on both sides are tried with false. If one of them reached a real flag,
    // the title option could be switched off and the checks below would fail.
    search->SetSearchFlag(-1, false);
    search->SetSearchFlag(101, false);
    search->SetSearchFlag(100, true);
    // The text is set and the title option is on, yet the list stays empty until OnSearch runs.
    EXPECT_TRUE(search->GetResults().empty()) << "a flag does not search";
    EXPECT_TRUE(search->GetSearchOption(TEditControllerSearch::OptionTitles));
    search->SetSearchText(u"amic");
    // A real search confirms that titles are still looked at: AMIC is the one hit.
    EXPECT_EQ(search->OnSearch(), 1);
}

// Both group names and the description contain "stage", which makes three matching texts. The two
// groups collapse into one hit and the description adds the other, so the count is 2 and not 3.
// Both hits carry the description kind and the same place text.
TEST_F(EditControllerSearchTest, ATagInTwoMatchingGroupsGivesOneGroupHitAndItsDescriptionAnother)
{
    Bo_ns::IBlockObject& first = AddGroup(u"Stage left");
    Bo_ns::IBlockObject& second = AddGroup(u"Stage right");
    Bo_ns::IBlockObject* mixer = Mixer->AsQVO()->AsBO();
    Bo_ns::IObjectTag* tag = Tags().AddTag(mixer);
    ASSERT_NE(tag, nullptr);
    // The cast narrows the ID to the eight bits that a tag keeps for a group.
    ASSERT_TRUE(tag->AddGroup(static_cast<std::uint8_t>(first.GetID())));
    ASSERT_TRUE(tag->AddGroup(static_cast<std::uint8_t>(second.GetID())));
    (void)tag->GetDescription()->SetText(u"backstage feed");
    (void)Mixer->AsQVO()->AsEditObject()->SetLabel(u"Desk");
    auto search = MakeSearch(ProjectRoot());
    // With titles and data off, only tag texts can match. The mixer is also renamed from Stage to
    // Desk, so its own title no longer holds the text.
    search->SetSearchFlag(TEditControllerSearch::OptionTitles, false);
    search->SetSearchFlag(TEditControllerSearch::OptionData, false);
    search->SetSearchText(u"stage");
    EXPECT_EQ(search->OnSearch(), 2);
    EXPECT_EQ(Hits(*search),
              (std::vector<std::string>{"Desk: in description", "Desk: in description"}));
    for (const auto& item : search->GetResults()) {
        EXPECT_EQ(item->GetKind(), TSearchResultItem::KindDescription);
        // Both hits lead to the tagged mixer, not to the tag or to a group.
        EXPECT_EQ(item->GetBlockObject(), mixer);
        EXPECT_EQ(item->GetObject(), Mixer->AsQVO()->AsEditObject());
    }
}

TEST_F(EditControllerSearchTest, DeviceOnlyOutsideAnyDeviceSearchesTheWholeProject)
{
    auto search = MakeSearch(ProjectRoot());
    search->SetSearchFlag(TEditControllerSearch::OptionDeviceOnly, true);
    // The project lies in no device, so the flag has nothing to narrow down and the root stays the
    // project.
    EXPECT_EQ(search->GetSearchRoot(), dynamic_cast<Bo_ns::IBlockObject*>(Project.get()));
    auto inDevice = MakeSearch(Host->AsQVO()->AsBO());
    inDevice->SetSearchFlag(TEditControllerSearch::OptionDeviceOnly, true);
    // The box counts from the next search on.
    EXPECT_EQ(inDevice->GetSearchRoot(), ProjectRoot());
    (void)inDevice->OnSearch();
    // OnSearch has taken the flag over, and the root has moved up from Host, the context, to the
    // device that holds it.
    EXPECT_EQ(inDevice->GetSearchRoot(), Device->AsQVO()->AsBO());
    // A searchable is collected only from below the root.
    for (const auto& entry : inDevice->GetSearchData().Searchables)
        EXPECT_NE(entry.Object, ProjectRoot());
}

TEST_F(EditControllerSearchTest, ADoubleClickedHitGoesToTheEventWithTheSelection)
{
    std::int32_t index = 0;
    auto search = MakeSearch(ProjectRoot());
    search->SetSearchText(u"micro");
    ASSERT_EQ(search->OnSearch(), 1);
    EXPECT_EQ(search->GetElementText(search->GetResults()[0].get(), 0, index), u"Micro");
    std::vector<Bo_ns::IBlockObject*> chosen;
    // The selection holds the hits themselves and not the project's objects, so each entry is cast
    // back to a hit to reach the block object it stands for.
    search->SetOnResultChosen([&chosen](TEditControllerSearch&, Bo_ns::TObjectsList& selection) {
        for (const Bo_ns::TListObject& entry : selection)
            if (auto* item = dynamic_cast<TSearchResultItem*>(entry.GetEditObject()))
                chosen.push_back(item->GetBlockObject());
    });
    // The event hands over the selection, so the row must be selected before the double click.
    SelectOnly(*search, {0});
    search->DoDblClick(0, 0);
    EXPECT_EQ(chosen, (std::vector<Bo_ns::IBlockObject*>{Host->AsQVO()->AsBO()}));
    EXPECT_EQ(search->GetUndoObject(TEditControllerSearch::SearchAction), nullptr);
}

TEST_F(EditControllerSearchTest, AHitIsItsObjectsReadOnlyFaceWithItsKind)
{
    auto search = MakeSearch(ProjectRoot());
    search->SetSearchText(u"amic");
    ASSERT_EQ(search->OnSearch(), 1);
    TSearchResultItem& item = *search->GetResults()[0];
    // The same hit seen through its interface, so the calls below check what a caller gets that
    // knows only ISearchResultItem.
    Qvlogic_ns::ISearchResultItem& face = item;
    EXPECT_EQ(face.AsEditObject(), static_cast<Bo_ns::IQXMEditObject*>(&item));
    EXPECT_EQ(face.GetObject(), Display->AsQVO()->AsEditObject());
    EXPECT_EQ(face.GetKind(), TSearchResultItem::KindTitle);
    EXPECT_EQ(face.GetReserved(), 0u);
    // A title hit belongs to no single property, so property, value text and caption stay empty.
    // Property hits fill all three.
    EXPECT_EQ(face.GetProperty(), nullptr);
    EXPECT_TRUE(face.GetValueText().empty());
    EXPECT_TRUE(face.GetCaption().empty());
    // Renaming a hit must not reach the object behind it, so the call is refused and the label
    // stays as it was.
    EXPECT_FALSE(item.SetLabel(u"Other"));
    EXPECT_EQ(item.GetLabel(), u"AMIC");
}

TEST_F(EditControllerSearchTest, AConfirmedTextSearchesAndRenamesNothing)
{
    auto search = MakeSearch(ProjectRoot());
    // The confirmed text arrives as if it were a new name. The controller takes it as the search
    // text, searches at once and answers false, as nothing was renamed. The text is in lower case
    // on purpose: a real rename would leave "amic" as the label instead of "AMIC".
    EXPECT_FALSE(search->RenameSelection(u"amic", nullptr));
    EXPECT_EQ(search->GetSearchText(), u"AMIC");
    ASSERT_EQ(search->GetResults().size(), 1u);
    EXPECT_EQ(Display->AsQVO()->AsEditObject()->GetLabel(), u"AMIC");
}

TEST_F(EditControllerSearchTest, TheSearchablesAreCollectedOnceInASlice)
{
    auto search = MakeSearch(ProjectRoot());
    search->SetSearchText(u"amic");
    ASSERT_EQ(search->OnSearch(), 1);
    // While the objects are fewer than one slice, OnSearch collects and matches all of them before
    // it returns and queues nothing. A fixture that grows past DefaultSliceSize would break this
    // and most exact counts above.
    EXPECT_FALSE(search->IsSearching()) << "the fixture fits one slice";
    const Qvlogic_ns::TEditControllerSearchData& data = search->GetSearchData();
    EXPECT_EQ(data.Count, static_cast<std::int32_t>(data.Searchables.size()));
    EXPECT_GT(data.Count, 0);
    EXPECT_LT(static_cast<std::size_t>(data.Count), TEditControllerSearch::DefaultSliceSize);
    EXPECT_EQ(Formatter.LinesWith(u"Enumeration got ").size(), 1u);
    EXPECT_NE(data.Find(Display->AsQVO()->AsBO()), nullptr);
    // The table alone, all at once.
    search->UpdateSearchables();
    EXPECT_EQ(search->GetSearchData().Count, data.Count);
    // The second line shows that UpdateSearchables collected again by itself, without a search.
    EXPECT_EQ(Formatter.LinesWith(u"Enumeration got ").size(), 2u);
}

TEST_F(EditControllerSearchTest, ALargerSearchGoesOnFromTheQueueAndListsItsHitsAsTheyCome)
{
    auto search = MakeSearch(ProjectRoot());
    search->SetSearchText(u"mic");
    const std::int32_t all = search->OnSearch();
    // At least two hits are needed, or no slice could end with some but not all of them listed.
    ASSERT_GE(all, 2);
    // One object per slice makes the search as long as it can be, so the steps in between become
    // visible.
    search->SetSliceSize(1);
    EXPECT_EQ(search->OnSearch(), 0) << "the first slice only collects the root";
    EXPECT_TRUE(search->IsSearching());
    std::int32_t slices = 0;
    std::int32_t shown = 0;
    bool grew = false;
    // RunQueuedNow runs what is queued for this controller and answers false when there is
    // nothing, so the loop also ends if the search stalls.
    while (search->IsSearching() && Platform::MainThread::RunQueuedNow(search.get())) {
        ++slices;
        const std::int32_t rows = Rows(*search);
        // True once a slice ends with more rows than before but fewer than the final number. With
        // two hits in all, the step from 0 to 1 row sets it.
        grew = grew || (rows > shown && rows < all);
        shown = rows;
    }
    EXPECT_FALSE(search->IsSearching());
    // Each object takes one slice to collect and one to match, and the first slice already ran
    // inside OnSearch. Ten objects therefore need at least 19 queued slices, which is more than 2
    // * 10 - 2 = 18.
    EXPECT_GT(slices, 2 * search->GetSearchData().Count - 2);
    EXPECT_EQ(shown, all);
    EXPECT_TRUE(grew) << "the rows follow the slices";
    EXPECT_FALSE(Platform::MainThread::RunQueuedNow(search.get()));
}

TEST_F(EditControllerSearchTest, ANewSearchDropsTheRunningOne)
{
    auto search = MakeSearch(ProjectRoot());
    search->SetSliceSize(1);
    search->SetSearchText(u"micro");
    (void)search->OnSearch();
    ASSERT_TRUE(search->IsSearching());
    // Back to the default size, so the second search ends within its own OnSearch call and
    // anything still queued could only belong to the first.
    search->SetSliceSize(TEditControllerSearch::DefaultSliceSize);
    search->SetSearchText(u"amic");
    EXPECT_EQ(search->OnSearch(), 1);
    EXPECT_FALSE(search->IsSearching());
    // A slice left over from the first search could still add its "Micro" hit to the new list.
    EXPECT_FALSE(Platform::MainThread::RunQueuedNow(search.get())) << "the stale run is gone";
    ASSERT_EQ(search->GetResults().size(), 1u);
    EXPECT_EQ(search->GetResults()[0]->GetLabel(), u"AMIC");
    // A controller that goes takes its queued slices along.
    search->SetSliceSize(1);
    (void)search->OnSearch();
    // Kept only as the key under which the slices were queued. The object is gone after the reset,
    // so this pointer must not be dereferenced.
    TEditControllerSearch* gone = search.get();
    search.reset();
    EXPECT_FALSE(Platform::MainThread::RunQueuedNow(gone));
}

TEST_F(EditControllerSearchTest, AnObjectDeletedBetweenCollectingAndMatchingIsSkipped)
{
    auto search = MakeSearch(ProjectRoot());
    search->SetSliceSize(1);
    search->SetSearchText(u"amic");
    (void)search->OnSearch();
    // Runs slices only until the log reports the end of collecting, which leaves the matching
    // still to be done.
    while (Formatter.LinesWith(u"Enumeration got ").empty()
           && Platform::MainThread::RunQueuedNow(search.get())) {
    }
    ASSERT_TRUE(search->IsSearching());
    Bo_ns::IBlockObject* display = Display->AsQVO()->AsBO();
    // The object is already in the table, so the skip that follows happens while matching, not
    // while collecting.
    ASSERT_NE(search->GetSearchData().Find(display), nullptr);
    (void)Device->GetIOUnits().DeleteElem(display);
    // The deleted object must not be reached through the fixture's pointer any more.
    Display = nullptr;
    while (Platform::MainThread::RunQueuedNow(search.get())) {
    }
    EXPECT_FALSE(search->IsSearching());
    // The deleted object was the only one titled AMIC, so no hit is left.
    EXPECT_TRUE(search->GetResults().empty());
}

/// Translates one caption key into a text of its own; every other key stays as it is.
class TCaptionLanguage : public Bo_ns::IQXMLanguageProvider
{
public:
    Platform::UString TranslateWithWildcard(Platform::UStringView text,
                                            Platform::UStringView /*part*/) override
    {
        // Records the keys in the order they are asked for, so that a test can pick one that the
        // search really uses.
        Asked.emplace_back(text);
        return text == Key ? Platform::UString(u"Zebra stripes") : Platform::UString(text);
    }
    // Set by the test after a first search. Until then the keys come back as they are.
    Platform::UString Key;
    std::vector<Platform::UString> Asked;
};

TEST_F(EditControllerSearchTest, ACaptionThatMatchesGivesOnePropertyHitWithBothTexts)
{
    TCaptionLanguage language;
    // The provider is a local object that the application only points to, so the pointer is
    // cleared again at the end of the test.
    App.Provider.LanguageProvider = &language;
    auto search = MakeSearch(ProjectRoot());
    search->SetSearchFlag(TEditControllerSearch::OptionTitles, false);
    search->SetSearchFlag(TEditControllerSearch::OptionDescription, false);
    search->SetSearchText(u"zebra");
    // This run finds nothing and is there to learn which caption keys the search asks for. The
    // second run gives the first of them a matching caption.
    EXPECT_EQ(search->OnSearch(), 0);
    ASSERT_FALSE(language.Asked.empty());
    language.Key = language.Asked.front();
    const std::int32_t found = search->OnSearch();
    // More than one object may have the property with this caption, so the number of hits is left
    // open.
    EXPECT_GE(found, 1);
    std::int32_t index = 0;
    for (const auto& item : search->GetResults()) {
        EXPECT_EQ(item->GetKind(), TSearchResultItem::KindProperty);
        EXPECT_EQ(item->GetCaption(), u"Zebra stripes");
        EXPECT_NE(item->GetProperty(), nullptr);
        // The value does not hold the text, so the hit can only come from the caption.
        EXPECT_EQ(Platform::UpperCase(item->GetValueText()).find(u"ZEBRA"),
                  Platform::UString::npos);
        EXPECT_EQ(search->GetElementText(item.get(), 1, index),
                  u"field 'Zebra stripes' is '" + item->GetValueText() + u"'");
    }
    App.Provider.LanguageProvider = nullptr;
}

}  // namespace Testing

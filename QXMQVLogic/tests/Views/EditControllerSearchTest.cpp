// The object search: the stored text, the flags, the object count it logs, the hits of
// titles, tag groups and descriptions, the root of the device-only search and the event of
// a chosen hit.

#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Platform/Text/CaseMapping.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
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

class EditControllerSearchTest : public SnapshotsFixture
{
protected:
    EditControllerSearchTest()
    {
        (void)Host->AsQVO()->AsEditObject()->SetLabel(u"Micro");
        (void)Display->AsQVO()->AsEditObject()->SetLabel(u"AMIC");
        (void)Mixer->AsQVO()->AsEditObject()->SetLabel(u"Stage");
    }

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
        std::vector<std::string> hits;
        for (const auto& item : search.GetResults())
            hits.push_back(Platform::UStringToUtf8(item->Title) + ": "
                           + Platform::UStringToUtf8(item->Kind));
        std::sort(hits.begin(), hits.end());
        return hits;
    }
    Bo_ns::IObjectTagManager& Tags() { return *Project->GetTagManager(); }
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

    TCapturedFormatter Formatter{{u"-debug:0x2005"}};
};

TEST_F(EditControllerSearchTest, AnEmptyTextListsNothingWhateverTheFlags)
{
    auto search = MakeSearch(ProjectRoot());
    for (int flag = 0; flag < 4; ++flag)
        search->SetSearchFlag(flag, true);
    search->SetSearchText(u"");
    EXPECT_EQ(search->Search(), 0);
    EXPECT_EQ(Rows(*search), 0);
    EXPECT_EQ(search->GetElementTypeName(), u"Object Search");
    EXPECT_EQ(search->GetControllerTypeID(), 0x01120054u);
}

TEST_F(EditControllerSearchTest, ALowerCaseTextIsStoredUpperCasedAndFoundInsideWords)
{
    auto search = MakeSearch(ProjectRoot());
    search->SetSearchText(u"mic");
    EXPECT_EQ(search->GetSearchText(), u"MIC");
    const std::int32_t found = search->Search();
    // The project's own objects may hold the letters too ("LOGARITHMICAL").
    const std::vector<std::string> hits = Hits(*search);
    for (const char* expected : {"AMIC: in element title", "Micro: in element title"})
        EXPECT_NE(std::find(hits.begin(), hits.end(), expected), hits.end()) << expected;
    for (const auto& item : search->GetResults()) {
        EXPECT_EQ(item->ResultKind, TSearchResultItem::KindTitle);
        EXPECT_NE(Platform::UpperCase(item->Title).find(u"MIC"), Platform::UString::npos);
    }
    EXPECT_EQ(Rows(*search), found);
}

TEST_F(EditControllerSearchTest, WithAllFlagsClearedNothingIsListedButTheObjectsAreCounted)
{
    auto search = MakeSearch(ProjectRoot());
    for (int flag = 0; flag < 4; ++flag)
        search->SetSearchFlag(flag, false);
    search->SetSearchText(u"mic");
    EXPECT_EQ(search->Search(), 0);
    const auto lines = Formatter.LinesWith(u"Enumeration got ");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(u"objects for inspection"), Platform::UString::npos);
    EXPECT_EQ(lines[0].find(u"got 0 "), Platform::UString::npos);
}

TEST_F(EditControllerSearchTest, FlagsOutsideTheirRangeAreIgnoredAndNeverSearch)
{
    auto search = MakeSearch(ProjectRoot());
    search->SetSearchText(u"mic");
    search->SetSearchFlag(-1, false);
    search->SetSearchFlag(101, false);
    search->SetSearchFlag(100, true);
    EXPECT_TRUE(search->GetResults().empty()) << "a flag does not search";
    EXPECT_TRUE(search->GetSearchOption(TEditControllerSearch::OptionTitles));
    search->SetSearchText(u"amic");
    EXPECT_EQ(search->Search(), 1);
}

TEST_F(EditControllerSearchTest, ATagInTwoMatchingGroupsGivesOneGroupHitAndItsDescriptionAnother)
{
    Bo_ns::IBlockObject& first = AddGroup(u"Stage left");
    Bo_ns::IBlockObject& second = AddGroup(u"Stage right");
    Bo_ns::IBlockObject* mixer = Mixer->AsQVO()->AsBO();
    Bo_ns::IObjectTag* tag = Tags().AddTag(mixer);
    ASSERT_NE(tag, nullptr);
    ASSERT_TRUE(tag->AddGroup(static_cast<std::uint8_t>(first.GetID())));
    ASSERT_TRUE(tag->AddGroup(static_cast<std::uint8_t>(second.GetID())));
    (void)tag->GetDescription()->SetText(u"backstage feed");
    (void)Mixer->AsQVO()->AsEditObject()->SetLabel(u"Desk");
    auto search = MakeSearch(ProjectRoot());
    search->SetSearchFlag(TEditControllerSearch::OptionTitles, false);
    search->SetSearchFlag(TEditControllerSearch::OptionData, false);
    search->SetSearchText(u"stage");
    EXPECT_EQ(search->Search(), 2);
    EXPECT_EQ(Hits(*search),
              (std::vector<std::string>{"Desk: in description", "Desk: in description"}));
    for (const auto& item : search->GetResults()) {
        EXPECT_EQ(item->ResultKind, TSearchResultItem::KindDescription);
        EXPECT_EQ(item->Object, mixer);
    }
}

TEST_F(EditControllerSearchTest, DeviceOnlyOutsideAnyDeviceSearchesTheWholeProject)
{
    auto search = MakeSearch(ProjectRoot());
    search->SetSearchFlag(TEditControllerSearch::OptionDeviceOnly, true);
    EXPECT_EQ(search->GetSearchRoot(), dynamic_cast<Bo_ns::IBlockObject*>(Project.get()));
    auto inDevice = MakeSearch(Host->AsQVO()->AsBO());
    inDevice->SetSearchFlag(TEditControllerSearch::OptionDeviceOnly, true);
    EXPECT_EQ(inDevice->GetSearchRoot(), Device->AsQVO()->AsBO());
}

TEST_F(EditControllerSearchTest, ADoubleClickedHitGoesToTheEventWithTheSelection)
{
    auto search = MakeSearch(ProjectRoot());
    search->SetSearchText(u"micro");
    ASSERT_EQ(search->Search(), 1);
    std::vector<Bo_ns::IBlockObject*> chosen;
    search->SetOnResultChosen([&chosen](TEditControllerSearch&, Bo_ns::TObjectsList& selection) {
        for (const Bo_ns::TListObject& entry : selection)
            if (auto* item = dynamic_cast<TSearchResultItem*>(entry.GetEditObject()))
                chosen.push_back(item->Object);
    });
    SelectOnly(*search, {0});
    search->DoDblClick(0, 0);
    EXPECT_EQ(chosen, (std::vector<Bo_ns::IBlockObject*>{Host->AsQVO()->AsBO()}));
    EXPECT_EQ(search->GetUndoObject(TEditControllerSearch::SearchAction), nullptr);
}

}  // namespace Testing

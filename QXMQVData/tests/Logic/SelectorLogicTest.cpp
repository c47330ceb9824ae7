/*
 * These tests follow a TSelectorLogic through its life in a device's logic: its default selector
 * on creation, the logic id it provides, copying within and across devices, and deletion. The
 * fixture supplies two devices, Audio and Target, and new objects are added to the selector logic
 * list of one of them. What an object refers to depends on the device it stands in, which is why
 * creation and Assign are tried with differing surroundings.
 */
#include "LogicObjectsFixture.h"

#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Logic/LogicFct.h>
#include <QXMQVData/Logic/SelectorLogic.h>
#include <QXMQVData/Mixers/SelSourceList.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using namespace Qvd_ns;

class SelectorLogicTest : public Testing::LogicObjectsFixture
{
protected:
    static TSelectorLogic& NewSelectorLogic(TAudio& audio)
    {
        return Add<TSelectorLogic>(LogicOf(audio).GetSelectorLogics());
    }

    // A missing property throws and so ends the test at once, where the reference returned could
    // not report it.
    static TAudioID& Source(TSelectorLogic& logic, const char16_t* name)
    {
        auto* id = logic.GetPropValue<TAudioID>(name);
        if (!id)
            throw std::runtime_error("no audio id");
        return *id;
    }
};

// The default is chosen when the object is added. With no selector in the device the reference is
// 0; once selectors 2 and 3 exist, a new object takes 2, the first in the list.
TEST_F(SelectorLogicTest, ANewSelectorLogicRefersToTheFirstSelectorOfItsDevice)
{
    EXPECT_EQ(NewSelectorLogic(Audio).GetItemIDValue(u"SelectorID"), 0u);

    for (int list = 0; list < 3; ++list)
        dynamic_cast<TSelSourceList&>(Append(*Audio.GetSelSourceLists())).InitIDs();
    (void)Append(*Audio.GetSelectors(), 2);
    (void)Append(*Audio.GetSelectors(), 3);
    EXPECT_EQ(NewSelectorLogic(Audio).GetItemIDValue(u"SelectorID"), 2u);
}

TEST_F(SelectorLogicTest, ItProvidesOneLogicUnderItsShortText)
{
    TSelectorLogic& logic = NewSelectorLogic(Audio);
    // The trailing blank belongs to the text, which is why the length of 3 is checked as well.
    EXPECT_EQ(logic.GetTypeText(), u"SL ");
    EXPECT_EQ(logic.GetTypeText().size(), 3u);
    EXPECT_EQ(logic.GetEditFlags() & 1u, 1u);
    EXPECT_EQ(logic.GetLogicProviderCount(false), 1);
    ILogicProviderID* provider = logic.GetLogicProvider(0, false);
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->GetKind(), 26u);
    EXPECT_NE(provider->GetBaseAddr(), 0u);
    // The index is ignored: 1, 7 and even -1 give the same provider as 0, and the flag makes no
    // difference either.
    for (const std::int32_t index : {1, 7, -1})
        EXPECT_EQ(logic.GetLogicProvider(index, true), provider) << index;
    Bo_ns::TObjectsList list;
    EXPECT_TRUE(logic.GetSearchProperties(list));
    ASSERT_EQ(list.Count(), 5u);
    EXPECT_EQ(list[0].GetCaption(), u"Label");
    EXPECT_EQ(list[4].GetCaption(), u"Label");
    EXPECT_EQ(StoredNames(logic, 0),
              (std::vector<std::u16string>{u"LOGICPROVIDERID", u"LEFT", u"RIGHT", u"SELECTORID",
                                           u"LABEL"}));
}

// Within one device the left and right sources are copied along with label and selector id. In the
// other device both sources stay 0, while label and selector id are still taken.
TEST_F(SelectorLogicTest, AssignTakesTheSourcesOnlyWithinOneDevice)
{
    TSelectorLogic& from = NewSelectorLogic(Audio);
    (void)Source(from, u"Left").SetValue(0x40000010);
    (void)Source(from, u"Right").SetValue(0x40000011);
    (void)from.SetLabel(u"Studio");
    if (auto* reference = from.GetPropValue<Bo_ns::IItemIDRefBase>(u"SelectorID"))
        (void)reference->SetID(2, true);
    ASSERT_EQ(from.GetItemIDValue(u"SelectorID"), 2u);

    TSelectorLogic& same = NewSelectorLogic(Audio);
    ASSERT_TRUE(same.Assign(from));
    EXPECT_EQ(Source(same, u"Left").GetValue(), 0x40000010u);
    EXPECT_EQ(Source(same, u"Right").GetValue(), 0x40000011u);
    EXPECT_EQ(same.GetLabel(), u"Studio");
    EXPECT_EQ(same.GetItemIDValue(u"SelectorID"), 2u);
    // The provider is not copied: each object keeps its own base address, or two logics would
    // share one.
    EXPECT_NE(same.GetLogicProvider(0, false)->GetBaseAddr(),
              from.GetLogicProvider(0, false)->GetBaseAddr());

    TSelectorLogic& other = NewSelectorLogic(Target);
    ASSERT_TRUE(other.Assign(from));
    EXPECT_EQ(Source(other, u"Left").GetValue(), 0u);
    EXPECT_EQ(Source(other, u"Right").GetValue(), 0u);
    EXPECT_EQ(other.GetLabel(), u"Studio");
    EXPECT_EQ(other.GetItemIDValue(u"SelectorID"), 2u);
    EXPECT_FALSE(other.Assign(Audio));
}

TEST_F(SelectorLogicTest, DeletingItUnassignsTheLogicIDsThatNamedIt)
{
    TLogic& logic = LogicOf(Audio);
    TSelectorLogic& selectorLogic = NewSelectorLogic(Audio);
    auto& user = Add<TLogicFct>(logic.GetLogicFcts());
    // The function's source list gets an entry carrying the provider's logic id. The check that it
    // is not 0 makes the 0 expected after the deletion meaningful.
    dynamic_cast<TLogicID*>(user.Sources().InsertNew(Bo_ns::END))
        ->ReInit(selectorLogic.GetLogicProvider(0, false)->GetLogicID());
    ASSERT_NE(user.Sources()[0].GetValue(), 0u);

    Bo_ns::IUndoManager& undo = *Project->GetUndoManager();
    // The deletion runs inside one edit operation, and the source is checked only after that has
    // ended. The entry stays in the function's list and just its value falls back to 0.
    undo.BeginEditOperation();
    logic.GetSelectorLogics()->Delete(0);
    undo.EndEditOperation(u"Test");
    EXPECT_EQ(user.Sources()[0].GetValue(), 0u);
    EXPECT_EQ(logic.GetSelectorLogics()->Size(), 0u);
}

}  // namespace

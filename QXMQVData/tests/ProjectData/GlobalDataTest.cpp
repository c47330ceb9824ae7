/*
 * Checks what a project's global data holds from the start, what it writes and what it takes back.
 * The storage tests write the fixture project to a byte stream, in places edit those bytes, read
 * them into a second project and compare the two. Streams of the global data alone are written and
 * read with bffNoHeader on both sides. Adding bffValuesOnly when writing cuts the stream down to
 * block 1, which serves as input that lacks all the later blocks. A failed ASSERT ends the test,
 * so it guards the pointers and sizes that later lines depend on.
 */
#include "../Project/ProjectFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/TreeObject.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Mixers/GlobalLabel.h>
#include <QXMQVData/Mixers/TalkbackSystem.h>
#include <QXMQVData/ProjectData/ColorPalettes.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/ProjectData/GlobalLogic.h>
#include <QXMQVData/ProjectData/QVDataHWInfo.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace Qvd_ns;
using Testing::ProjectFixture;
using TIDs = std::vector<std::uint32_t>;

class GlobalDataTest : public ProjectFixture
{
protected:
    // GoogleTest builds a new fixture object for each test, so changes made to this project don't
    // reach the next test. The initializer runs after the ProjectFixture base is constructed, and
    // the project is destroyed before that base.
    std::unique_ptr<TQVProject> Project = NewProject();
};

TEST_F(GlobalDataTest, BindingAndPalettesAreLeftOutForValuesOnly)
{
    TGlobalData& global = Project->GlobalData();
    EXPECT_EQ(global.GetInfoText(), u"Global Control");
    // The order of the ids counts, not just their presence. Containers that are still empty in a
    // new project, such as the labels and global pots, have no block here;
    // EveryMemberIsStoredInItsPlace fills them and gets the longer list.
    EXPECT_EQ(
        Testing::TopLevelBlockIDs(Write(global, Bo_ns::bffNoHeader)),
        (TIDs{1, TGlobalData::TalkbackSystemID, TGlobalData::GlobalLogicsID,
              TGlobalData::AdministrationID, TGlobalData::SnapshotTypesID,
              TGlobalData::DataHWInfoID, TGlobalData::FontsID, TGlobalData::ColorPalettesID}));
    // Despite the test's name, more than the binding and the palettes goes: each block after block
    // 1 is left out.
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(global, Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly)),
              (TIDs{1}));
}

TEST_F(GlobalDataTest, ANewProjectHoldsTheRangeOfTheGlobalLogics)
{
    ILogicProviderID* range = Project->GlobalData().GetLogicProviderID();
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->GetKind(), TLogicProviderID::KindGlobalLogic);
    EXPECT_EQ(range->GetBaseAddr(), 1);
    EXPECT_EQ(range->GetCount(), 200);
    EXPECT_FALSE(range->IsRegistering());
    EXPECT_EQ(range->GetLogicID(), 1u);
    // Comparing with a list of one element also proves that a new project has no other allocated
    // logic range.
    EXPECT_EQ(Project->GetAllocatedLogicProviders(), TLogicProviderIDs{range});
    // The automation global logics of a new project lie in it.
    EXPECT_EQ(Project->GetRegisteredLogicProviders().size(), 20u);
}

TEST_F(GlobalDataTest, OlderDataWithoutTheBindingReads)
{
    TGlobalData& global = Project->GlobalData();
    // Only the writer gets bffValuesOnly. The read below is called without it, so the reader isn't
    // told that the later blocks are absent and has to cope with the early end.
    Testing::TBytes bytes = Write(global, Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly);
    auto copy = NewProject(3);
    ASSERT_EQ(Read(bytes, copy->GlobalData(), Bo_ns::bffNoHeader), Bo_ns::frOk);
    // No DataHWInfo block was in the stream, so this version has to be the one the receiving
    // project already had.
    EXPECT_EQ(copy->GlobalData().DataHWInfo().GetProjectHWInfoVersion(), NewestDataSet);
}

// Reads four bytes, high byte first: 00 00 01 20 gives 0x120. The first byte is widened to
// unsigned before the shift, because a byte promotes to signed int and a value of 0x80 or more
// shifted by 24 would not fit there. The caller must make sure that position + 3 is inside the
// vector.
std::uint32_t WordAt(const Testing::TBytes& bytes, std::size_t position)
{
    return static_cast<std::uint32_t>(bytes[position]) << 24 | bytes[position + 1] << 16
           | bytes[position + 2] << 8 | bytes[position + 3];
}

/// The stream without its top-level block of the id; unchanged when there is none.
Testing::TBytes WithoutBlock(Testing::TBytes bytes, std::uint32_t id)
{
    // Bytes 0 to 11 are the header of the enclosing block, so its first child starts at 12. The
    // condition asks for a whole 12-byte child header before any of its words are read.
    for (std::size_t position = 12; position + 12 <= bytes.size();) {
        // The word at offset 8 of a header counts the payload alone, so 12 is added to get the
        // full span. A payload of 20 bytes makes a block of 32, and the next block starts 32 bytes
        // further on.
        const std::uint32_t length = 12 + WordAt(bytes, position + 8);
        if (WordAt(bytes, position) == id) {
            bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(position),
                        bytes.begin() + static_cast<std::ptrdiff_t>(position + length));
            // The enclosing size has to shrink by the removed span, header included, or it would
            // claim bytes that are gone. With an old size of 500 and a removed block of 32 it
            // becomes 468. The erase happened at 12 or later, so the word at 8 is still in place.
            const std::uint32_t size = WordAt(bytes, 8) - length;
            // Stores the size in the order WordAt reads it: shift 0 puts the top byte at offset 8,
            // shift 3 the lowest at offset 11.
            for (int shift = 0; shift < 4; ++shift)
                bytes[8 + static_cast<std::size_t>(shift)] =
                    static_cast<std::uint8_t>(size >> (24 - 8 * shift));
            // Only the first block with the id is removed. Leaving here also matters because
            // position now points at the block that followed.
            break;
        }
        position += length;
    }
    return bytes;
}

TEST_F(GlobalDataTest, AFileWithoutTheBindingReadsTheBlocksAfterIt)
{
    // The label makes the writer emit a GlobalLabels block, which comes after DataHWInfo in the
    // stream. Finding label 5 in the copy then shows that the reader carried on past the gap.
    TGlobalData& global = Project->GlobalData();
    (void)global.AddGlobalLabel(5);
    const Testing::TBytes bytes =
        WithoutBlock(Write(global, Bo_ns::bffNoHeader), TGlobalData::DataHWInfoID);
    const TIDs ids = Testing::TopLevelBlockIDs(bytes);
    // These two checks are about the prepared input: the binding is really gone and the later
    // block survived the cut. Without them the test could pass on an unchanged stream.
    ASSERT_EQ(std::count(ids.begin(), ids.end(), TGlobalData::DataHWInfoID), 0);
    ASSERT_EQ(std::count(ids.begin(), ids.end(), TGlobalData::GlobalLabelsID), 1);

    auto copy = NewProject(3);
    ASSERT_EQ(Read(bytes, copy->GlobalData(), Bo_ns::bffNoHeader), Bo_ns::frOk);
    EXPECT_EQ(copy->GlobalData().DataHWInfo().GetProjectHWInfoVersion(), NewestDataSet);
    EXPECT_NE(copy->GlobalData().GetGlobalLabels()->GetByID(5), nullptr);
}

TEST_F(GlobalDataTest, TheTalkbackSystemIsAChildThatNamesNoMatrixDeviceYet)
{
    ITalkbackSystem* talkback = Project->GlobalData().GetTalkbackSystem();
    ASSERT_NE(talkback, nullptr);
    Bo_ns::IBlockObject* block = talkback->AsQVO()->AsBO();
    EXPECT_EQ(block->GetID(), TGlobalData::TalkbackSystemID);
    EXPECT_EQ(block->GetParent(), Project->GlobalData().AsQVO()->AsBO());
    EXPECT_EQ(talkback->GetMatrixDevice(), nullptr);

    // Clearing first leaves nothing from the project's creation in the log, so the comparison sees
    // just the line of this call. With no matrix device set, that line ends in (NONE).
    Log.Clear();
    talkback->Reinit();
    EXPECT_EQ(Log.TailsFrom("TTalkbackSystem::Reinit"),
              (std::vector<std::string>{"TTalkbackSystem::Reinit : TBD = (NONE)"}));
}

TEST_F(GlobalDataTest, TheTalkbackSystemIsStoredWithTheGlobalData)
{
    auto* talkback = dynamic_cast<TQVObject*>(Project->GlobalData().GetTalkbackSystem());
    ASSERT_NE(talkback, nullptr);
    // Both values differ from those of a new project, where Release is 3, so a block that was
    // skipped on reading would be noticed.
    ASSERT_TRUE(talkback->SetPropValue(u"Threshold", static_cast<char>(-6)));
    ASSERT_TRUE(talkback->SetPropValue(u"Release", static_cast<char>(7)));

    auto copy = NewProject(3);
    ASSERT_EQ(Read(Write(Project->GlobalData(), Bo_ns::bffNoHeader), copy->GlobalData(),
                   Bo_ns::bffNoHeader),
              Bo_ns::frOk);
    auto* read = dynamic_cast<TQVObject*>(copy->GlobalData().GetTalkbackSystem());
    ASSERT_NE(read, nullptr);
    // Signed bytes keep their sign when read wider.
    EXPECT_EQ(read->GetPropValue<int>(u"Threshold", false), -6);
    EXPECT_EQ(read->GetPropValue<char>(u"Threshold", false), -6);
    EXPECT_EQ(read->GetPropValue<int>(u"Release", false), 7);

    // A file of a program that did not store the system keeps the new project's one.
    auto older = NewProject(3);
    // The source still has Release 7, but a values-only stream has no talkback block. The 3 found
    // below is therefore the receiving project's own value.
    ASSERT_EQ(Read(Write(Project->GlobalData(), Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly),
                   older->GlobalData(), Bo_ns::bffNoHeader),
              Bo_ns::frOk);
    auto* kept = dynamic_cast<TQVObject*>(older->GlobalData().GetTalkbackSystem());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetPropValue<char>(u"Release", false), 3);
}

TEST_F(GlobalDataTest, PalettesKeepTheirLabelsAndExportIDs)
{
    Bo_ns::IBOBaseVector* palettes = Project->GlobalData().GetColorPalettes()->AsBOBaseVector();
    // A new project has its default palette.
    ASSERT_EQ(palettes->Size(), 1u);
    EXPECT_EQ(palettes->GetByIndex(0)->GetID(), 0u);
    auto* night = dynamic_cast<IQVObject*>(palettes->Insert(Bo_ns::END));
    auto* day = dynamic_cast<IQVObject*>(palettes->Insert(Bo_ns::END));
    ASSERT_NE(night, nullptr);
    ASSERT_NE(day, nullptr);
    ASSERT_TRUE(night->AsEditObject()->SetLabel(u"Night"));
    (void)night->AsPropertyManager()->SetPropValue(u"ExportID", Platform::UString(u"N1"));
    // The default palette has index 0, so this one at index 1 is shown with the number 2.
    EXPECT_EQ(night->GetInfoText(), u"Color Scheme 2 Night");

    const Testing::TBytes bytes = Write(Project->GlobalData(), Bo_ns::bffNoHeader);
    auto copy = NewProject(3);
    ASSERT_EQ(Read(bytes, copy->GlobalData(), Bo_ns::bffNoHeader), Bo_ns::frOk);
    Bo_ns::IBOBaseVector* read = copy->GlobalData().GetColorPalettes()->AsBOBaseVector();
    // Three, not four: the stored default palette doesn't end up beside the one the new project
    // already had.
    ASSERT_EQ(read->Size(), 3u);
    auto* first = dynamic_cast<IQVObject*>(read->GetByIndex(1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->AsEditObject()->GetLabel(), u"Night");
    EXPECT_EQ(first->AsPropertyManager()->GetPropertyText(u"ExportID", nullptr, u""), u"N1");
    // This palette was given no label or export id, so it is recognised by its id and by keeping
    // its position.
    EXPECT_EQ(read->GetByIndex(2)->GetID(), day->AsBO()->GetID());
}

TEST_F(GlobalDataTest, TheRangeOfGlobalPots)
{
    IPotProviderID* range = Project->GlobalData().GetPotProviderID();
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->GetKind(), IPotProviderID::KindGlobal);
    EXPECT_EQ(range->GetCount(), 20);
    EXPECT_EQ(range->GetAddrRef(), 1);
    EXPECT_FALSE(range->IsRegistering());
    const TPotProviderIDs& allocated = Project->AsAllocProvider()->GetAllocatedPotProviders();
    EXPECT_EQ(std::count(allocated.begin(), allocated.end(), range), 1);
    EXPECT_TRUE(Project->AsAllocProvider()->GetRegisteredPotProviders().empty());

    // The start is written as 0, which leaves the range where it is; another start read
    // moves it there. The preview palette (the default one, 0) follows it.
    Testing::TBytes bytes = Write(Project->GlobalData(), Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly);
    const Testing::TBytes values = {0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00,
                                    0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00};
    // Makes sure that the stream is long enough for the tail comparison, whose start is found by
    // counting back from the end.
    ASSERT_GE(bytes.size(), 12 + values.size());
    EXPECT_TRUE(std::equal(values.begin(), values.end(), bytes.end() - values.size()));
    // 0 must leave the range at 1. 0x30 moves it to 48 and fills just the low byte, while 0x0120
    // moves it to 288 and needs both, so swapped or dropped bytes would give another address.
    for (const std::uint16_t start :
         {std::uint16_t{0}, std::uint16_t{0x30}, std::uint16_t{0x0120}}) {
        // The start is stored high byte first in the third and second bytes from the end; 0x0120
        // becomes 01 20. Both are set on each pass, so nothing is left over from the pass before,
        // and the last byte stays as written.
        bytes[bytes.size() - 3] = static_cast<std::uint8_t>(start >> 8);
        bytes[bytes.size() - 2] = static_cast<std::uint8_t>(start & 0xFF);
        auto copy = NewProject(3);
        ASSERT_EQ(Read(bytes, copy->GlobalData(), Bo_ns::bffNoHeader), Bo_ns::frOk);
        EXPECT_EQ(copy->GlobalData().GetPotProviderID()->GetAddrRef(), start == 0 ? 1 : start)
            << start;
        // Written again, the start is 0 once more.
        const Testing::TBytes again =
            Write(copy->GlobalData(), Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly);
        ASSERT_GE(again.size(), 3u);
        EXPECT_EQ(again[again.size() - 3], 0);
        EXPECT_EQ(again[again.size() - 2], 0);
    }
}

TEST_F(GlobalDataTest, EveryMemberIsStoredInItsPlace)
{
    TGlobalData& global = Project->GlobalData();
    (void)global.AddGlobalLogic(1);
    (void)global.AddGlobalPot(1);
    (void)global.AddGlobalLabel(1);
    // An empty container of these kinds writes no block, so each one gets an element first. The
    // ids then appear in the full list, in stream order.
    for (const std::uint32_t id :
         {TGlobalData::GlobalResourcesID, TGlobalData::DeviceLinksID, TGlobalData::CategoriesID}) {
        auto* vector = dynamic_cast<Bo_ns::IBOBaseVector*>(global.GetChildByID(id));
        ASSERT_NE(vector, nullptr) << id;
        ASSERT_NE(vector->Insert(Bo_ns::END), nullptr) << id;
    }
    const Testing::TBytes bytes = Write(global, Bo_ns::bffNoHeader);
    EXPECT_EQ(Testing::TopLevelBlockIDs(bytes),
              (TIDs{1, TGlobalData::TalkbackSystemID, TGlobalData::GlobalLogicsID,
                    TGlobalData::GlobalResourcesID, TGlobalData::DeviceLinksID,
                    TGlobalData::AdministrationID, TGlobalData::SnapshotTypesID,
                    TGlobalData::GlobalPotsID, TGlobalData::DataHWInfoID, TGlobalData::FontsID,
                    TGlobalData::ColorPalettesID, TGlobalData::GlobalLabelsID,
                    TGlobalData::CategoriesID}));

    // A stream that ends inside a member is refused.
    for (const std::size_t cut : {std::size_t{1}, bytes.size() / 2}) {
        const Testing::TBytes shorter(bytes.begin(),
                                      bytes.end() - static_cast<std::ptrdiff_t>(cut));
        auto copy = NewProject(3);
        EXPECT_GE(Read(shorter, copy->GlobalData(), Bo_ns::bffNoHeader), Bo_ns::frError) << cut;
    }
}

TEST_F(GlobalDataTest, ANewProjectReadsBackEqual)
{
    TGlobalData& global = Project->GlobalData();
    auto* logic = dynamic_cast<TQVObject*>(global.AddGlobalLogic(4)->AsQVO());
    ASSERT_TRUE(logic->SetLabel(u"On Air"));
    auto* label = dynamic_cast<TQVObject*>(global.AddGlobalLabel(2)->AsQVO());
    ASSERT_TRUE(label->SetLabel(u"Studio"));
    Bo_ns::IBlockObject* night = global.GetColorPalettes()->AsBOBaseVector()->Insert(Bo_ns::END);
    ASSERT_NE(night, nullptr);
    // The preview palette is held as an id. It still names the right palette in the copy only if
    // the added palette comes back with the id it had here.
    ASSERT_TRUE(global.SetPropValue(u"TFTPreviewPalette", night->GetID()));

    auto copy = NewProject(1);
    // This writes the whole project with the default flags, unlike the tests above that store the
    // global data alone.
    ASSERT_EQ(Read(Write(*Project), *copy), Bo_ns::frOk);
    EXPECT_TRUE(copy->GlobalData().IsEqual(&global, nullptr));
    EXPECT_EQ(copy->GlobalData().GetItemIDValue(u"TFTPreviewPalette"), night->GetID());
}

TEST_F(GlobalDataTest, TheGeneralNodeReachesTheFontsAndPalettesOfTheGlobalData)
{
    auto* general = dynamic_cast<Bo_ns::TTreeObject*>(Project->GetTreeChild(0));
    ASSERT_NE(general, nullptr);
    TGlobalData& global = Project->GlobalData();
    // The node reports no children, yet the indexes 1 and 2 still give objects. Code that loops up
    // to the count will not meet them; they have to be asked for by number.
    EXPECT_EQ(general->GetTreeChildCount(), 0);
    // An object with several bases can have a different address for each, so the font list is cast
    // to IBlockObject before the pointers are compared.
    EXPECT_EQ(general->GetTreeChild(1), dynamic_cast<Bo_ns::IBlockObject*>(global.GetFonts()));
    EXPECT_EQ(general->GetTreeChild(2),
              dynamic_cast<Bo_ns::IBlockObject*>(global.GetColorPalettes()->AsBOBaseVector()));
    EXPECT_EQ(general->GetTreeChild(3), nullptr);
}

}  // namespace

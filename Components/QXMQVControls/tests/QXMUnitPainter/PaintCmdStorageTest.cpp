/*
 * Tests the storage that owns the paint commands and files pointers to them in groups by list,
 * start ident, element, embedded child and parent. AddPaintCmd() stores a copy and returns its
 * address, which the tests then compare with what the groups and searches give back. Its last
 * argument decides whether the command is also registered in the element groups. A client can be
 * attached that hears of registered commands as they come and go. Idents are written as words with
 * the unit in the upper half and the item in the lower, so 0x00010005 is unit 1, item 5.
 */
#include <Components/QXMQVControls/QXMUnitPainter/PaintCmdStorage.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Qvd_ns::TPaintCmd;
using Qvd_ns::TPaintCmdStorage;
using Qvd_ns::TUnitItemIdent;

TPaintCmd MakeCmd(std::uint32_t element, std::uint32_t start, std::uint32_t iaType = 0)
{
    TPaintCmd cmd;
    cmd.SetType(2);
    cmd.ElemID = TUnitItemIdent(element);
    cmd.StartIdent = TUnitItemIdent(start);
    // Comes after SetType(), so the given type wins; 0 leaves the command's type as it was.
    if (iaType != 0)
        cmd.IAType = iaType;
    return cmd;
}

// Records what the storage tells it, and checks that every command it hears of going is
// still filed in its element group.
class TRecordingCmdsClient : public Qvd_ns::IQXMUnitPainterCmdsClient
{
public:
    explicit TRecordingCmdsClient(TPaintCmdStorage& storage)
        : FStorage(storage)
    {}

    void OnCmdsClientAttach() override {}
    void OnCmdsClientDetach() override {}
    void BeginDataNodes() override {}
    void ClearDataNodes() override {}
    void EndDataNodes() override {}
    std::int32_t CreateLinkedDataNode(TPaintCmd& cmd) override
    {
        // The answer ends up in the stored command's LinkedNode, so a test chooses it through
        // NextNode beforehand.
        Created.push_back(&cmd);
        return NextNode;
    }
    void FreeLinkedDataNode(TPaintCmd& cmd, std::int32_t node) override
    {
        Freed.push_back(node);
        // Finds registered commands only. One added with false has no element group and would be
        // recorded as no longer filed.
        const Qvd_ns::TPaintCmdsGroup* group = FStorage.FindElemGroup(cmd.ElemID.Word());
        StillFiled.push_back(group && !group->Cmds.empty() && group->Cmds.front() != nullptr);
    }

    std::int32_t NextNode = -1;
    std::vector<TPaintCmd*> Created;
    std::vector<std::int32_t> Freed;
    std::vector<bool> StillFiled;

private:
    TPaintCmdStorage& FStorage;
};

TEST(TPaintCmdStorageTest, MemberIdentsListOtherElementsOnce)
{
    TPaintCmdStorage storage;
    (void)storage.AddPaintCmd(0x00010000, MakeCmd(0x00010000, 0x00010000), false);
    // The pointer is used again after more commands were added, so a group must keep its address
    // while the storage grows.
    Qvd_ns::TPaintCmdsGroup* list = storage.FindListGroup(0x00010000);
    ASSERT_NE(list, nullptr);
    // An element with the list's own ident isn't a member of itself.
    EXPECT_TRUE(list->MemberIdents.empty());
    for (int i = 0; i < 3; ++i)
        (void)storage.AddPaintCmd(0x00010000, MakeCmd(0x00010007, 0x00010000), false);
    // Three commands of one element give one ident, while Cmds holds all of them: 1 + 3 = 4.
    EXPECT_EQ(list->MemberIdents, (std::set<std::uint32_t>{0x00010007}));
    EXPECT_EQ(list->Cmds.size(), 4u);
    EXPECT_EQ(list->Kind, Qvd_ns::pcgIndexed);
    EXPECT_EQ(list->ElemID.Word(), 0x00010000u);
}

TEST(TPaintCmdStorageTest, RegistrationDecidesTheGroups)
{
    TPaintCmdStorage storage;
    const TPaintCmd* stored =
        storage.AddPaintCmd(0x00020000, MakeCmd(0x00020003, 0x00020000), true);
    ASSERT_NE(stored, nullptr);
    EXPECT_NE(stored, nullptr);
    EXPECT_EQ(storage.GetListGroups().size(), 1u);
    EXPECT_EQ(storage.GetStartIdentGroups().size(), 1u);
    ASSERT_EQ(storage.GetElemGroups().size(), 1u);
    const Qvd_ns::TPaintCmdsGroup& element = storage.GetElemGroups().begin()->second;
    EXPECT_EQ(element.Kind, Qvd_ns::pcgElement);
    // Ordinals count from 1 in the order the element groups are made.
    EXPECT_EQ(element.Ordinal, 1u);
    EXPECT_EQ(element.Cmds.front(), stored);
    EXPECT_TRUE(storage.GetEmbedChildGroups().empty());
    EXPECT_TRUE(storage.GetParentGroups().empty());

    (void)storage.AddPaintCmd(0x00030000, MakeCmd(0x00030003, 0x00030000), false);
    // Unregistered commands still get their list and start ident groups; only the element groups
    // stay as they were.
    EXPECT_EQ(storage.GetListGroups().size(), 2u);
    EXPECT_EQ(storage.GetStartIdentGroups().size(), 2u);
    EXPECT_EQ(storage.GetElemGroups().size(), 1u);
    EXPECT_EQ(storage.FindElemGroup(0x00030003), nullptr);

    TPaintCmd child = MakeCmd(0x00020004, 0x00020000);
    child.EmbedChild = TUnitItemIdent(0x00090000);
    child.ParentIdent = TUnitItemIdent(0x00020001);
    (void)storage.AddPaintCmd(0x00020000, child, true);
    // The group's key is the command's own element, not the 0x00090000 in EmbedChild. The parent
    // group below is keyed the same way.
    Qvd_ns::TPaintCmdsGroup* embedded = storage.FindEmbedChildGroup(0x00020004);
    ASSERT_NE(embedded, nullptr);
    EXPECT_EQ(embedded->Kind, Qvd_ns::pcgEmbedChild);
    EXPECT_EQ(storage.GetParentGroups().count(0x00020004), 1u);
    // The group exists already from the registration, so this finds it, with the ordinal of the
    // second element.
    EXPECT_EQ(storage.FindOrCreateElemGroup(0x00020004).Ordinal, 2u);
}

TEST(TPaintCmdStorageTest, FindPaintCmdAnswersTheFirstMatchOrTheEmptyCommand)
{
    TPaintCmdStorage storage;
    const TUnitItemIdent element(0x00010005);
    const TPaintCmd* first =
        storage.AddPaintCmd(0x00010000, MakeCmd(0x00010005, 0x00010000, Qvd_ns::ipaKey), true);
    (void)storage.AddPaintCmd(0x00010000, MakeCmd(0x00010005, 0x00010000, Qvd_ns::ipaKey), true);
    // Compares addresses, because the second command is equal in value and only its address tells
    // which one was found.
    EXPECT_EQ(&storage.FindPaintCmd(element, Qvd_ns::ipaKey, {}, {}), first);
    const TPaintCmd& none =
        storage.FindPaintCmd(TUnitItemIdent(0x00040000), Qvd_ns::ipaKey, {}, {});
    // A search without a match returns the shared empty command rather than null, so callers can
    // read the result directly and detect a miss by its address.
    EXPECT_EQ(&none, &Qvd_ns::EmptyPaintCmd());
    EXPECT_EQ(none.IAType, Qvd_ns::ipaEmptyArea);
    // Another device is another ident.
    EXPECT_EQ(&storage.FindPaintCmd(element, Qvd_ns::ipaKey, TUnitItemIdent(1, 0, 0), {}),
              &Qvd_ns::EmptyPaintCmd());
    EXPECT_EQ(&storage.FindPaintCmd(element, Qvd_ns::ipaLink, {}, {}), &Qvd_ns::EmptyPaintCmd());
}

TEST(TPaintCmdStorageTest, FindSameElemCmdSkipsOtherElementsAndKinds)
{
    TPaintCmdStorage storage;
    (void)storage.AddPaintCmd(1, MakeCmd(0x00010001, 1, Qvd_ns::ipaKey), false);
    (void)storage.AddPaintCmd(1, MakeCmd(0x00010002, 1, Qvd_ns::ipaLink), false);
    // The two commands before it each differ in one respect, the first in its element and the
    // second in its type, so both have to match.
    const TPaintCmd* wanted = storage.AddPaintCmd(1, MakeCmd(0x00010002, 1, Qvd_ns::ipaKey), false);
    Qvd_ns::TPaintCmdPtrs& cmds = storage.FindListGroup(1)->Cmds;
    const auto found = TPaintCmdStorage::FindSameElemCmd(cmds.begin(), cmds.end(),
                                                         MakeCmd(0x00010002, 1, Qvd_ns::ipaKey));
    ASSERT_NE(found, cmds.end());
    EXPECT_EQ(*found, wanted);
    // No command has element 0, so the search runs through and gives the end iterator.
    EXPECT_EQ(
        TPaintCmdStorage::FindSameElemCmd(cmds.begin(), cmds.end(), MakeCmd(0, 1, Qvd_ns::ipaKey)),
        cmds.end());
}

TEST(TPaintCmdStorageTest, GetStartIdentGroupOverwritesItsIdentity)
{
    TPaintCmdStorage storage;
    (void)storage.AddPaintCmd(0x00010000, MakeCmd(0x00010001, 0x00010000), false);
    (void)storage.AddPaintCmd(0x00010000, MakeCmd(0x00010001, 0x00020000), false);
    Qvd_ns::TPaintCmdsGroup* before = storage.FindStartIdentGroup(0x00010000);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->Kind, Qvd_ns::pcgIndexed);
    // The owner is only carried, never used.
    auto* owner = reinterpret_cast<Hwinfo_ns::IHWPartInfo*>(before);
    Qvd_ns::TPaintCmdsGroup& group = storage.GetStartIdentGroup(0x00010000, owner);
    // The existing group is reused: kind, ident and owner are written over, but its one command
    // stays.
    EXPECT_EQ(&group, before);
    EXPECT_EQ(group.Kind, Qvd_ns::pcgViewGroup);
    EXPECT_EQ(group.ElemID.Word(), 0x00010000u);
    EXPECT_EQ(group.Owner, owner);
    // With two start ident groups present this one reads 2, and the new one made below gets 3.
    EXPECT_EQ(group.Ordinal, 2u);
    EXPECT_EQ(group.Cmds.size(), 1u);
    EXPECT_EQ(storage.GetStartIdentGroup(0x00050000, nullptr).Ordinal, 3u);
}

TEST(TPaintCmdStorageTest, MapsRunInUnitThenItemOrder)
{
    TPaintCmdStorage storage;
    // Added out of order, so the sorted keys below come from the map and not from insertion.
    for (const std::uint32_t element : {0x00020000u, 0x00010005u, 0x00010001u})
        (void)storage.AddPaintCmd(element, MakeCmd(element, element), true);
    std::vector<std::uint32_t> keys;
    for (const auto& [key, group] : storage.GetElemGroups())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::uint32_t>{0x00010001, 0x00010005, 0x00020000}));
}

TEST(TPaintCmdStorageTest, ClearTellsTheClientOfEveryCommandBeforeAnyGoes)
{
    TPaintCmdStorage storage;
    TRecordingCmdsClient client(storage);
    storage.SetCmdsClient(&client);
    // The first command gets node 4 and the second -1, which lets the order of the later calls be
    // read from Freed.
    client.NextNode = 4;
    const TPaintCmd* linked = storage.AddPaintCmd(1, MakeCmd(0x00010001, 1), true);
    client.NextNode = -1;
    (void)storage.AddPaintCmd(1, MakeCmd(0x00010002, 1), true);
    EXPECT_EQ(linked->LinkedNode, 4);
    EXPECT_EQ(client.Created.size(), 2u);
    (void)storage.AddToolCmd(MakeCmd(0x00010003, 1));
    // The tool command sits in a group of its own, and the client isn't told when it goes: Freed
    // has two entries below for three commands.
    EXPECT_EQ(storage.GetToolGroup().Cmds.size(), 1u);

    storage.ClearPaintCmds();
    // The command with node -1 is reported too, so a client has to expect that value.
    EXPECT_EQ(client.Freed, (std::vector<std::int32_t>{4, -1}));
    // Both commands were still in their element groups when the client was called. The storage has
    // to finish telling the client before it empties groups or frees commands, since the client
    // looks them up meanwhile.
    EXPECT_EQ(client.StillFiled, (std::vector<bool>{true, true}));
    EXPECT_TRUE(storage.GetPaintCmds().empty());
    EXPECT_TRUE(storage.GetToolCmds().empty());
    EXPECT_TRUE(storage.GetToolGroup().Cmds.empty());
    EXPECT_TRUE(storage.GetElemGroups().empty());
    EXPECT_TRUE(storage.GetListGroups().empty());
    EXPECT_TRUE(storage.GetStartIdentGroups().empty());
}

TEST(TPaintCmdStorageTest, ClearWithoutAClientClearsEverything)
{
    TPaintCmdStorage storage;
    (void)storage.AddPaintCmd(1, MakeCmd(0x00010001, 1), true);
    // Filled by hand with a pointer to a stored command. Clearing must empty this group too, or
    // the pointer would outlive its command.
    storage.GetBlinkGroup().Cmds.push_back(storage.FindElemGroup(0x00010001)->Cmds.front());
    storage.ClearPaintCmds();
    EXPECT_TRUE(storage.GetPaintCmds().empty());
    EXPECT_TRUE(storage.GetBlinkGroup().Cmds.empty());
}

TEST(TPaintCmdStorageTest, SelectorsGiveOwnFormattersToTheirElementsKinds)
{
    TPaintCmdStorage storage;
    TPaintCmd* key = storage.AddPaintCmd(1, MakeCmd(0x00010001, 1, Qvd_ns::ipaKey), true);
    TPaintCmd* link = storage.AddPaintCmd(1, MakeCmd(0x00010001, 1, Qvd_ns::ipaLink), true);
    TPaintCmd* other = storage.AddPaintCmd(1, MakeCmd(0x00010002, 1, Qvd_ns::ipaKey), true);
    // The type in a selector is a mask. The key matches both entries and ends with 7, while the
    // link matches just the first and gets 6.
    const Qvd_ns::TUPFormatterISs selectors = {
        {{TUnitItemIdent(0x00010001), Qvd_ns::ipaKey | Qvd_ns::ipaLink}, 6},
        {{TUnitItemIdent(0x00010001), Qvd_ns::ipaKey}, 7},
    };
    storage.ApplyFormatterSelectors(selectors);
    EXPECT_EQ(key->FormatterIndex, 7);
    EXPECT_EQ(link->FormatterIndex, 6);
    // -2 is what a command without a formatter of its own reads.
    EXPECT_EQ(other->FormatterIndex, -2);
    // The key was matched twice but is listed once, next to the link.
    EXPECT_EQ(storage.GetOwnFormatterGroup().Cmds.size(), 2u);

    // A new set of selectors replaces the old one: earlier commands go back to -2 and lose their
    // flag before the new match is applied, so the group holds only the other key.
    storage.ApplyFormatterSelectors({{{TUnitItemIdent(0x00010002), Qvd_ns::ipaKey}, 5}});
    EXPECT_EQ(key->FormatterIndex, -2);
    EXPECT_EQ(key->StateFlags & Qvd_ns::upsOwnFormatter, 0u);
    EXPECT_EQ(link->FormatterIndex, -2);
    EXPECT_EQ(other->FormatterIndex, 5);
    EXPECT_EQ(storage.GetOwnFormatterGroup().Cmds.size(), 1u);
}

}  // namespace

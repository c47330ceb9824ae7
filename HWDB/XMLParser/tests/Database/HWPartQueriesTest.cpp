/*
 * Checks the queries of THWInfoDBImpl against a small database that each test builds in memory.
 * The fixture creates one data set, gives it a version and makes it active; its helpers then
 * append parts, function blocks and elements, and the queries run against that content. Much of
 * what is asserted is the contract of the caller's list: some queries replace what it holds,
 * others append and return the size of the whole list. Stale entries with id 99 make that
 * difference visible. One test also writes the database to a file and repeats its queries on
 * loaded copies.
 */
#include "../Parts/HWElementTest.h"

#include <HWDB/XMLParser/Core/HWChangeMessage.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Parts/HWChannel.h>
#include <HWDB/XMLParser/Parts/HWDisplay.h>
#include <HWDB/XMLParser/Parts/HWEncoder.h>
#include <HWDB/XMLParser/Parts/HWFctBlock.h>
#include <HWDB/XMLParser/Parts/HWInterfaceInfo.h>
#include <HWDB/XMLParser/Parts/HWKeyInfo.h>
#include <HWDB/XMLParser/Parts/HWPartCombi.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <HWDB/XMLParser/Parts/HWPartMode.h>
#include <HWDB/XMLParser/Parts/HWPortFilter.h>
#include <HWDB/XMLParser/Parts/HWQChannels.h>
#include <HWDB/XMLParser/Parts/HWResource.h>
#include <HWDB/XMLParser/Parts/HWSignal.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

using Bo_ns::TObjectsList;
using HWDBTesting::Ids;
using Hwinfo_ns::THWFctBlock;
using Hwinfo_ns::THWInfo;
using Hwinfo_ns::THWPartInfo;
using Platform::UString;

// Selects function blocks in the queries that take a block mask. Bit n stands for block n, so 0x1
// reaches block 0 only and 0x2 block 1 only.
constexpr std::uint32_t EveryBit = 0xFFFFFFFF;

/// Port texts by id; every other port is in use under the type "T".
class TPortContext : public Hwinfo_ns::IHWPortContext
{
public:
    UString GetPortText(std::uint32_t id) override
    {
        // Looks up with find because operator[] would enter an empty text for each port that is
        // asked for.
        const auto found = Texts.find(id);
        return found == Texts.end() ? UString(u"T") : found->second;
    }
    std::uint32_t GetContextType() override { return 7; }
    std::uint32_t GetContextMode() override { return 2; }

    std::map<std::uint32_t, UString> Texts;
};

/// A database of its own with one active data set, filled through the element classes.
class HWPartQueriesTest : public HWDBTesting::THWElementTest
{
protected:
    // The order matters: the data set gets its version first, since SelectDataSet finds it by that
    // number. After this the queries on Database see whatever the helpers add to DataSet.
    HWPartQueriesTest()
    {
        DataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->AddDataSet());
        Hwinfo_ns::THWInfoRootInfo info;
        info.Version = 0x01020304;
        (void)DataSet->SetRootInfo(info);
        (void)Database->SelectDataSet(0x01020304);
    }

    // Uses one number as both id and type id, so GetPart and the TypeID of a sub part reach the
    // same part. Tests keep the returned reference while they append more parts, so they rely on
    // elements staying where they are when the vector grows.
    THWPartInfo& AddPart(std::uint32_t typeID)
    {
        auto* part = dynamic_cast<THWPartInfo*>(DataSet->GetParts().Insert(Bo_ns::END));
        (void)part->SetID(typeID, 0);
        part->SetTypeID(typeID);
        part->SetName(u"Part");
        return *part;
    }
    // Returns the block with this id and creates it only when the part has none yet. Repeated
    // calls therefore fill the same block, which lets a test write Block(part, 0) for each element
    // it adds.
    static THWFctBlock& Block(THWPartInfo& part, std::uint32_t id)
    {
        if (THWFctBlock* block = part.GetDefaultFctBlock(id))
            return *block;
        auto* block = dynamic_cast<THWFctBlock*>(part.GetFctBlocks().Insert(Bo_ns::END));
        (void)block->SetID(id, 0);
        return *block;
    }
    // T has to be the class that the vector itself creates on Insert, because the cast gives null
    // for any other. The new element goes to the end, so the order of the calls is the order in
    // which the queries meet the elements.
    template <class T>
    static T& Add(Hwinfo_ns::THWDBObjectVector& vector, std::uint32_t id)
    {
        auto* element = dynamic_cast<T*>(vector.Insert(Bo_ns::END));
        (void)element->SetID(id, 0);
        return *element;
    }
    // IOFlag decides which direction bit finds the signal later: 1 answers to 0x80000000 and 0 to
    // 0x40000000.
    static Hwinfo_ns::THWSignal& AddSignal(THWFctBlock& block, std::uint32_t id, bool ioFlag)
    {
        auto& signal = Add<Hwinfo_ns::THWSignal>(block.GetSignals(), id);
        (void)signal.SetPropValue(u"IOFlag", ioFlag ? 1u : 0u);
        return signal;
    }
    // Assoc is the value that a query for unique associations compares; the id only has to differ
    // within the signal.
    static void AddChannel(Hwinfo_ns::THWSignal& signal, std::uint32_t id, std::uint32_t assoc)
    {
        auto& channel = Add<Hwinfo_ns::THWChannel>(signal.GetChannels(), id);
        (void)channel.SetPropValue(u"Assoc", assoc);
    }
    static Hwinfo_ns::THWInterface&
    AddPort(THWFctBlock& block, std::uint32_t id, const char16_t* type)
    {
        auto& port = Add<Hwinfo_ns::THWInterface>(block.GetInterfaces(), id);
        port.SetType(type);
        return port;
    }
    void Define(std::initializer_list<std::pair<const char16_t*, std::uint32_t>> entries)
    {
        HWDBTesting::AddDefines(DataSet->GetConsts(), entries);
    }

    // Holds the data set and everything the helpers add, so references taken in a test are good
    // only as long as the fixture lives.
    std::unique_ptr<Hwinfo_ns::THWInfoDBImpl> Database =
        std::make_unique<Hwinfo_ns::THWInfoDBImpl>(0, u"HWInfo.qhi");
    // Points into Database and is not released here. The initialiser runs before the constructor
    // body, which then sets the real value.
    Hwinfo_ns::THWInfoRoot* DataSet = nullptr;
};

// Only the two highest bits choose signals. With all 32 bits set the result is the same as with
// 0xC0000000, and with no bit set nothing is listed even though every block is selected.
TEST_F(HWPartQueriesTest, SignalsByDirectionBits)
{
    THWPartInfo& part = AddPart(10);
    THWFctBlock& block = Block(part, 0);
    (void)AddSignal(block, 1, true);
    (void)AddSignal(block, 2, false);
    (void)AddSignal(block, 3, true);
    const struct
    {
        std::uint32_t Bits;
        std::vector<std::int32_t> Expected;
    } cases[] = {
        {0x80000000, {1, 3}},    {0x40000000, {2}}, {0xC0000000, {1, 2, 3}},
        {0xFFFFFFFF, {1, 2, 3}}, {0, {}},
    };
    for (const auto& c : cases) {
        TObjectsList list;
        // The stale entry is in no expected result, so each case also proves that ListSignals
        // empties the list first.
        list.Add(Bo_ns::TListObject(99, u"old", 0));
        EXPECT_EQ(Database->ListSignals(&part, EveryBit, list, c.Bits), c.Expected.size());
        EXPECT_EQ(Ids(list), c.Expected) << std::hex << c.Bits;
    }
}

// A trailing star asks for a prefix, no star for the whole type. The lower case query finds AB and
// ABC but not abd, which fits a query that is upper-cased while the stored types are compared as
// they stand. XAB stays out because the match starts at the first character.
TEST_F(HWPartQueriesTest, InterfacesOfTypeWithAndWithoutStar)
{
    THWPartInfo& part = AddPart(10);
    THWFctBlock& block = Block(part, 0);
    (void)AddPort(block, 1, u"AB");
    (void)AddPort(block, 2, u"ABC");
    (void)AddPort(block, 3, u"XAB");
    (void)AddPort(block, 4, u"abd");
    TObjectsList list;
    EXPECT_EQ(Database->ListInterfacesOfType(&part, EveryBit, u"ab*", list), 2u);
    EXPECT_EQ(Ids(list), (std::vector<std::int32_t>{1, 2}));
    // The list still holds two entries from the call before; the answer 1 shows that they are
    // replaced.
    EXPECT_EQ(Database->ListInterfacesOfType(&part, EveryBit, u"ab", list), 1u);
    EXPECT_EQ(Ids(list), (std::vector<std::int32_t>{1}));
}

// Covers two overloads with different list contracts. The one that takes a resource appends to the
// list and returns its full size, entry 99 included; the one without a resource starts from an
// empty list.
TEST_F(HWPartQueriesTest, InterfacesByResourceAndContext)
{
    THWPartInfo& part = AddPart(10);
    THWFctBlock& block = Block(part, 0);
    for (std::uint32_t id = 1; id <= 3; ++id) {
        Hwinfo_ns::THWInterface& port = AddPort(block, id, u"T");
        // Port 2 goes without the resource, and port 3 is the one marked unused below. Each
        // condition thus removes a different port, and only port 1 passes both.
        if (id != 2)
            (void)port.AddResource(Element(R"(<RESOURCE name="CAN" value="1"/>)"));
    }
    TPortContext context;
    // A port with this text counts as not in use, so a query with this context leaves out port 3.
    // Ports 1 and 2 fall back to the text "T" and stay.
    context.Texts[3] = u"$NONE";
    const struct
    {
        const char16_t* Resource;
        Hwinfo_ns::IHWPortContext* Context;
        std::vector<std::int32_t> Expected;
    } cases[] = {
        {u"resource.can", nullptr, {99, 1, 3}},
        {u"", &context, {99, 1, 2}},
        {u"RESOURCE.CAN", &context, {99, 1}},
        {u"", nullptr, {99}},
    };
    for (const auto& c : cases) {
        TObjectsList list;
        list.Add(Bo_ns::TListObject(99, u"kept", 0));
        EXPECT_EQ(Database->ListInterfaces(&part, EveryBit, c.Resource, list, c.Context),
                  c.Expected.size());
        EXPECT_EQ(Ids(list), c.Expected);
    }
    // Two calls share this list. The second one answers 3 and not 5, so the two ports of the first
    // call are gone; without a context, port 3 is listed too.
    TObjectsList filtered;
    EXPECT_EQ(Database->ListInterfaces(&part, EveryBit, filtered, &context), 2u);
    EXPECT_EQ(Ids(filtered), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(Database->ListInterfaces(&part, EveryBit, filtered, nullptr), 3u);
}

// Uniqueness holds across the signals of the part, and the first channel met wins. The
// associations arrive as 5, 6 from the first signal and 6, 7, 5 from the second, so only 7 is new
// there and three channels remain.
TEST_F(HWPartQueriesTest, PartChannelsWithUniqueAssociations)
{
    THWPartInfo& part = AddPart(10);
    THWFctBlock& block = Block(part, 0);
    Hwinfo_ns::THWSignal& first = AddSignal(block, 1, true);
    AddChannel(first, 1, 5);
    AddChannel(first, 2, 6);
    Hwinfo_ns::THWSignal& second = AddSignal(block, 2, false);
    AddChannel(second, 1, 6);
    AddChannel(second, 2, 7);
    AddChannel(second, 3, 5);
    Hwinfo_ns::THWQChannels query;
    query.Flags = Hwinfo_ns::THWQChannels::qcfUniqueAssoc;
    TObjectsList list;
    EXPECT_EQ(Database->ListPartChannels(&part, EveryBit, list, &query), 3u);
    ASSERT_EQ(list.Count(), 3u);
    const std::uint32_t assocs[] = {5, 6, 7};
    for (std::uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(list[i].GetObject<Bo_ns::IHWInfo>()->AsPropertyManager()->GetPropValue<unsigned>(
                      u"Assoc", false),
                  assocs[i]);
    // Index 1 is the channel with id 2 and association 7, the only one of the second signal that
    // survives the filter.
    auto* secondChannel = dynamic_cast<Hwinfo_ns::THWChannel*>(second.GetChannels().GetByIndex(1));
    // Compares addresses: the list entry refers to the element in the database itself, not to a
    // copy.
    EXPECT_EQ(list[2].GetObject<Bo_ns::IHWInfo>(), static_cast<Bo_ns::IHWInfo*>(secondChannel));
    TObjectsList every;
    // Without a query object nothing is filtered, and the repeated associations count as well: 2 +
    // 3 = 5.
    EXPECT_EQ(Database->ListPartChannels(&part, EveryBit, every, nullptr), 5u);
    TObjectsList ofSignal;
    // Within this signal the associations 6, 7 and 5 all differ, so the same filter drops nothing.
    EXPECT_EQ(Database->ListSignalChannels(&second, ofSignal, &query), 3u);
    EXPECT_EQ(Database->GetChannel(&second, 2), static_cast<Hwinfo_ns::IHWChannel*>(secondChannel));
    Hwinfo_ns::THWDBObjectVector* channels = nullptr;
    // The vector comes back through the second argument. The returned 0 is not a number of
    // channels, since this signal has two.
    EXPECT_EQ(Database->GetChannelVector(&first, channels), 0u);
    EXPECT_EQ(channels, &first.GetChannels());
}

// The channels decide what is covered, not the signal's own Range: offsets 1 and 4 are below its 6
// and still not covered.
TEST_F(HWPartQueriesTest, SignalCoversTheOffsetsOfItsChannels)
{
    THWPartInfo& part = AddPart(10);
    Hwinfo_ns::THWSignal& signal = AddSignal(Block(part, 0), 1, true);
    (void)signal.SetPropValue(u"Range", 6u);
    auto& channel = Add<Hwinfo_ns::THWChannel>(signal.GetChannels(), 1);
    (void)channel.SetPropValue(u"Offset", 3u);
    (void)channel.SetPropValue(u"Range", 2u);
    // Bit 0 of the offset is cleared: the channel covers 2 and 3.
    const struct
    {
        std::uint32_t Offset;
        bool Covered;
    } cases[] = {{1, false}, {2, true}, {3, true}, {4, false}, {6, false}};
    for (const auto& c : cases)
        EXPECT_EQ(Database->SignalCoversOffset(&signal, c.Offset, 0), c.Covered) << c.Offset;
    EXPECT_EQ(Database->GetSignal(&part, 1, EveryBit), &signal);
    // The signal is in block 0, and mask 0x2 selects block 1 only.
    EXPECT_EQ(Database->GetSignal(&part, 1, 0x2), nullptr);
}

// The first meta count divided by the strip count gives the keys per unit, and a key number is
// wrapped into that range before the lookup. For the first part that is 4 / 2 = 2, so number 3
// becomes (3 - 1) % 2 + 1 = 1.
TEST_F(HWPartQueriesTest, KeysWrapPerUnitAndCountAcrossSubParts)
{
    THWPartInfo& single = AddPart(10);
    single.SetStripCount(2);
    single.SetMetaCounts(4, 0, 0);
    THWFctBlock& own = Block(single, 0);
    auto& k1 = Add<Hwinfo_ns::THWKeyInfo>(own.GetKeys(), 1);
    auto& k2 = Add<Hwinfo_ns::THWKeyInfo>(own.GetKeys(), 2);
    // Two keys per unit: numbers 3 and 4 are the keys of numbers 1 and 2.
    EXPECT_EQ(Database->GetKey(&single, 1, EveryBit), &k1);
    EXPECT_EQ(Database->GetKey(&single, 2, EveryBit), &k2);
    EXPECT_EQ(Database->GetKey(&single, 3, EveryBit), &k1);
    EXPECT_EQ(Database->GetKey(&single, 4, EveryBit), &k2);

    THWPartInfo& sub = AddPart(20);
    auto& s1 = Add<Hwinfo_ns::THWKeyInfo>(Block(sub, 0).GetKeys(), 1);
    auto& s2 = Add<Hwinfo_ns::THWKeyInfo>(Block(sub, 0).GetKeys(), 2);
    // The frame has no keys of its own. Its block names part type 20 twice, and that part has two
    // keys, so one unit offers four keys spread over two sub parts.
    THWPartInfo& frame = AddPart(30);
    frame.SetStripCount(1);
    frame.SetMetaCounts(4, 0, 0);
    THWFctBlock& frameBlock = Block(frame, 0);
    for (std::uint32_t id = 1; id <= 2; ++id)
        (void)Add<Hwinfo_ns::THWPartCombi>(frameBlock.GetSubParts(), id)
            .SetPropValue(u"TypeID", 20u);
    EXPECT_EQ(Database->GetKey(&frame, 2, EveryBit), &s2);
    // Number 3 lies past the two keys of the first sub part and becomes key 1 of the second. Both
    // entries name the same part, hence the same key object as for number 1.
    EXPECT_EQ(Database->GetKey(&frame, 3, EveryBit), &s1);
    EXPECT_EQ(Database->GetKey(&frame, 4, EveryBit), &s2);
    // With 4 / 1 = 4 keys per unit, number 5 wraps to 1 and starts again at the first sub part.
    EXPECT_EQ(Database->GetKey(&frame, 5, EveryBit), &s1);

    // Keys per unit beyond the keys there are: nothing.
    frame.SetMetaCounts(6, 0, 0);
    // Now 6 / 1 = 6 keys are expected per unit, so number 6 does not wrap, while the two sub parts
    // supply only four keys.
    EXPECT_EQ(Database->GetKey(&frame, 6, EveryBit), nullptr);
    // No divisor.
    THWPartInfo& empty = AddPart(40);
    empty.SetStripCount(0);
    empty.SetMetaCounts(2, 0, 0);
    EXPECT_EQ(Database->GetKey(&empty, 1, EveryBit), nullptr);
    // The integer division 2 / 3 gives 0 keys per unit, which cannot serve as a divisor for the
    // wrap either.
    empty.SetStripCount(3);
    EXPECT_EQ(Database->GetKey(&empty, 1, EveryBit), nullptr);
    EXPECT_EQ(Database->GetKey(nullptr, 1, EveryBit), nullptr);
}

// Displays and encoders are asked for by position from 0, while a display line is asked for by its
// id.
TEST_F(HWPartQueriesTest, DisplaysEncodersAndLines)
{
    THWPartInfo& part = AddPart(10);
    part.SetMetaCounts(1, 2, 3);
    THWFctBlock& block = Block(part, 0);
    // The id 4 differs from the position on purpose: GetDisplay finds this display as number 0,
    // and number 1 is already beyond the end.
    auto& display = Add<Hwinfo_ns::THWDisplay>(block.GetDisplays(), 4);
    auto* line = display.AddLine(Element(R"(<LINE ID="2"/>)"));
    auto& encoder = Add<Hwinfo_ns::THWEncoder>(block.GetEncoders(), 1);
    EXPECT_EQ(Database->GetDisplay(&part, 0, EveryBit), &display);
    EXPECT_EQ(Database->GetDisplay(&part, 1, EveryBit), nullptr);
    EXPECT_EQ(Database->GetEncoder(&part, 0, EveryBit), &encoder);
    EXPECT_EQ(Database->GetDisplayLine(&part, 0, 2), line);
    EXPECT_EQ(Database->GetDisplayLine(&part, 0, 3), nullptr);
    EXPECT_EQ(Database->GetDisplayLine(nullptr, 0, 2), nullptr);
    TObjectsList lines;
    EXPECT_EQ(Database->ListDisplayLines(&display, lines), 1u);
    // Adds up the meta counts, 1 + 2 + 3 = 6, and does not count the elements, of which the block
    // has just one display and one encoder.
    EXPECT_EQ(Database->GetPartElementCount(&part), 6u);
    EXPECT_EQ(Database->GetPartElementCount(nullptr), 0u);
}

// Key 1 sits in block 0, key 2 and the sub part in block 1, so each mask gives a different answer.
TEST_F(HWPartQueriesTest, ElementListsReplaceTheCallersListAndHonourTheMask)
{
    THWPartInfo& part = AddPart(10);
    (void)Add<Hwinfo_ns::THWKeyInfo>(Block(part, 0).GetKeys(), 1);
    (void)Add<Hwinfo_ns::THWKeyInfo>(Block(part, 1).GetKeys(), 2);
    auto& combi = Add<Hwinfo_ns::THWPartCombi>(Block(part, 1).GetSubParts(), 3);
    (void)combi.SetPropValue(u"Port2ID", 12u);
    TObjectsList list;
    list.Add(Bo_ns::TListObject(99, u"old", 0));
    EXPECT_EQ(Database->ListKeys(&part, 0x1, list), 1u);
    // Both blocks are selected now. The answer is 2 and not 3, because the key from the call
    // before is dropped before the new ones are listed.
    EXPECT_EQ(Database->ListKeys(&part, 0x3, list), 2u);
    // Finds the sub part by its Port2ID of 12, not by its id 3, and only while the mask includes
    // block 1.
    EXPECT_EQ(Database->GetSubPartByPort(&part, 12, 0x2), &combi);
    EXPECT_EQ(Database->GetSubPartByPort(&part, 12, 0x1), nullptr);
    EXPECT_EQ(Database->GetSubPart(&part, 3, EveryBit), &combi);
    TObjectsList parts;
    EXPECT_EQ(Database->ListParts(parts), 1u);
    EXPECT_EQ(Database->GetPart(10), &part);
    // No mode was added to the part, and yet one is listed and mode 0 can be fetched.
    TObjectsList modes;
    EXPECT_EQ(Database->ListPartModes(&part, modes), 1u);
    EXPECT_NE(Database->GetPartMode(&part, 0), nullptr);
}

// With a null object most list queries leave the caller's list alone and return its size, here the
// 1 of the old entry. Single lookups answer null.
TEST_F(HWPartQueriesTest, NullArgumentsAnswerNothing)
{
    TObjectsList list;
    list.Add(Bo_ns::TListObject(99, u"old", 0));
    EXPECT_EQ(Database->ListPatches(nullptr, list), 1u);
    EXPECT_EQ(Database->ListInterfaces(nullptr, EveryBit, u"X", list, nullptr), 1u);
    EXPECT_EQ(Database->ListPartChannels(nullptr, EveryBit, list, nullptr), 1u);
    EXPECT_EQ(Database->ListSignalChannels(nullptr, list, nullptr), 1u);
    EXPECT_EQ(Database->GetPartOptions(nullptr, EveryBit, u"X", list), 1u);
    EXPECT_EQ(Database->GetInterfaceOptions(nullptr, u"X", list), 1u);
    EXPECT_EQ(Database->ListDisplayLines(nullptr, list), 1u);
    // Answers 0 although the list came in with an entry, unlike the queries above. It stands after
    // them because they need that entry to be there.
    EXPECT_EQ(Database->ListSignals(nullptr, EveryBit, list, EveryBit), 0u);
    EXPECT_FALSE(Database->SignalCoversOffset(nullptr, 0, 0));
    EXPECT_EQ(Database->GetChannel(nullptr, 1), nullptr);
    EXPECT_EQ(Database->GetDisplay(nullptr, 0, EveryBit), nullptr);
    EXPECT_EQ(Database->GetRouting(nullptr, 0, EveryBit), nullptr);
    EXPECT_EQ(Database->GetProperty(nullptr, 0), nullptr);
    // Without an active data set nothing is found.
    (void)Database->SelectDataSet(0);
    EXPECT_EQ(Database->GetPart(10), nullptr);
    EXPECT_EQ(Database->GetFirstKeyTerm(u"K"), u"");
    EXPECT_FALSE(Database->HasKeyTerm(u"K", u"T"));
}

// Terms are stored under a key that contains the mode number. The dollars are stripped from a
// term, the rest is looked up as a define, and the value of the define is the result: $$MIXER
// becomes Parttype.MIXER, which is 500, the part added here. UNKNOWN has no define and adds
// nothing.
TEST_F(HWPartQueriesTest, WizardTermsLoseTheirDollars)
{
    THWPartInfo& mixer = AddPart(500);
    Define({{u"Parttype.MIXER", 500}, {u"AudioType.MONO", 3}, {u"AudioType.STEREO", 4}});
    (void)DataSet->GetRelations().AddKeyTerm(u"WIZMODE2_FRAME", u"$$MIXER");
    (void)DataSet->GetRelations().AddKeyTerm(u"WIZMODE2_FRAME", u"UNKNOWN");
    (void)DataSet->GetRelations().AddKeyTerm(u"WIZMODE2_BL_AUDIOTYPES", u"$STEREO");
    (void)DataSet->GetRelations().AddKeyTerm(u"WIZMODE2_BL_AUDIOTYPES", u"MONO");
    TObjectsList parts;
    EXPECT_EQ(Database->GetWizardPartTypes(2, parts), 1u);
    EXPECT_EQ(parts[0].GetObject<Bo_ns::IHWInfo>(), &mixer);
    // No term was added for mode 3, and the count stays at the one part found by the call before.
    EXPECT_EQ(Database->GetWizardPartTypes(3, parts), 1u);
    // The 1 that is already there is kept and counted. The types follow in the order of their
    // terms, STEREO with 4 and then MONO with 3, not sorted by value.
    std::vector<std::int32_t> types{1};
    EXPECT_EQ(Database->GetWizardAudioTypes(2, types), 3u);
    EXPECT_EQ(types, (std::vector<std::int32_t>{1, 4, 3}));
}

// A constant's full name is made of the namespace, a dot, the name and a suffix for the kind: X in
// Y with _ID gives Y.X_ID. Swapping the two arguments therefore misses.
TEST_F(HWPartQueriesTest, ConstantsWithPrefixAndRelatedValues)
{
    Define({{u"Y.X_ID", 11}, {u"Y.X_PORT", 12}, {u"Y.X_MAXNUMBER", 13}, {u"TARGET", 42}});
    EXPECT_EQ(Database->GetConstID(u"X", u"Y"), 11);
    EXPECT_EQ(Database->GetConstPort(u"X", u"Y"), 12);
    EXPECT_EQ(Database->GetConstMaxNumber(u"X", u"Y"), 13);
    EXPECT_EQ(Database->GetConstID(u"Y", u"X"), 0);
    // A missing maximum answers the highest signed 32-bit value, whereas a missing id answers 0.
    EXPECT_EQ(Database->GetConstMaxNumber(u"Z", u"Y"), 0x7FFFFFFF);
    (void)DataSet->GetRelations().AddKeyTerm(u"POINTER", u"TARGET");
    // Takes two steps: the key POINTER leads to the term TARGET, and the define of that name
    // supplies 42. The key is found in either case of letters, and an unknown key gives 0.
    EXPECT_EQ(Database->GetRelatedConstValue(u"pointer"), 42);
    EXPECT_EQ(Database->GetRelatedConstValue(u"missing"), 0);
    TObjectsList defines;
    defines.Add(Bo_ns::TListObject(99, u"old", 0));
    // Lists the three defines of namespace Y and drops the old entry, which would have made it
    // four.
    EXPECT_EQ(Database->ListDefines(u"y", defines), 3u);
    EXPECT_EQ(Database->ListDefines(u"", defines), 1u);
    EXPECT_EQ(defines[0].GetID(), 42);
}

// The terms were added in upper case and are found by lower or mixed case queries, for the key as
// well as for the term.
TEST_F(HWPartQueriesTest, KeyTermsAreUpperCasedAndLogged)
{
    (void)DataSet->GetRelations().AddKeyTerm(u"COLORS", u"RED");
    (void)DataSet->GetRelations().AddKeyTerm(u"COLORS", u"GREEN");
    EXPECT_TRUE(Database->HasKeyTerm(u"colors", u"green"));
    EXPECT_FALSE(Database->HasKeyTerm(u"colors", u"blue"));
    EXPECT_EQ(Database->GetFirstKeyTerm(u"Colors"), u"RED");
    // Has to exist before the query runs, as it collects the log lines written from then on. The
    // logged key is spelled as the caller wrote it, not upper-cased.
    TCapturedFormatter log{u"-debug:0x2006"};
    TObjectsList terms;
    EXPECT_EQ(Database->GetKeyTerms(u"colors", terms, nullptr), 2u);
    EXPECT_EQ(log.LinesWith(u"KeyTerms:<colors> = [2 Elems]").size(), 1u);
}

// Both queries append to the caller's list and return its full size, so the same two options count
// as 3 with an old entry and as 2 in a fresh list.
TEST_F(HWPartQueriesTest, PartOptionsAndAutoConnects)
{
    THWPartInfo& part = AddPart(10);
    THWFctBlock& block = Block(part, 0);
    // The comma separates terms: this one string yields the two options A and B.
    block.GetKeyValues().AddTerms(u"LABEL", u"", u"A,B");
    // The key is the port number written as text, and the term 7 comes back as the id of the list
    // entry.
    block.GetAutoConnects().AddTerms(u"12", u"", u"7");
    TObjectsList options;
    options.Add(Bo_ns::TListObject(99, u"old", 0));
    EXPECT_EQ(Database->GetPartOptions(&part, EveryBit, u"label", options), 3u);
    TObjectsList again;
    EXPECT_EQ(Database->GetPartOptions(&part, EveryBit, u"label", again), 2u);
    TObjectsList connects;
    EXPECT_EQ(Database->GetAutoConnects(&part, EveryBit, 12, connects), 1u);
    EXPECT_EQ(connects[0].GetID(), 7);
    // Nothing is connected to port 13; the 1 is the entry found for port 12.
    EXPECT_EQ(Database->GetAutoConnects(&part, EveryBit, 13, connects), 1u);
}

// A term that names a define is evaluated on its relation, whose property search climbs to
// the database: the data sets of a loaded file must not climb into what held them while the
// file was read.
TEST_F(HWPartQueriesTest, DefineTermsOfALoadedFileListThePartTypeTheyName)
{
    using TQuery = std::function<std::uint32_t(Hwinfo_ns::THWInfoDBImpl&, TObjectsList&)>;
    // Fetches the part again from the loaded database, because the one the test built belongs to
    // the database that was written.
    const auto loadedPart = [](Hwinfo_ns::THWInfoDBImpl& database) {
        return dynamic_cast<THWPartInfo*>(database.GetPart(10));
    };
    const auto loadedPort = [&](Hwinfo_ns::THWInfoDBImpl& database) {
        return dynamic_cast<Hwinfo_ns::THWInterface*>(
            loadedPart(database)->GetFctBlock(0)->GetInterfaces().GetByIndex(0));
    };
    const char* const relation = R"(<RELATION key="IO_PARTS" terms="$PARTTYPE.TESTIO"/>)";
    const struct
    {
        const char* Where;
        // Runs on the part being built, before the file is written; Query runs later on a database
        // loaded from that file.
        std::function<void(THWPartInfo&)> Add;
        TQuery Query;
    } cases[] = {
        {"top level", [&](THWPartInfo&) { DataSet->AddRelation(Element(relation)); },
         [](Hwinfo_ns::THWInfoDBImpl& database, TObjectsList& list) {
             return database.GetKeyTerms(u"io_parts", list, nullptr);
         }},
        {"part", [&](THWPartInfo& part) { part.AddKeyValue(Element(relation)); },
         [&](Hwinfo_ns::THWInfoDBImpl& database, TObjectsList& list) {
             return database.GetPartOptions(loadedPart(database), EveryBit, u"io_parts", list);
         }},
        {"function block",
         [&](THWPartInfo& part) {
             // Uses a key of its own because the case above also asks GetPartOptions with every
             // block selected. A shared key would mix the two relations in one answer.
             Block(part, 1).AddKeyValue(
                 Element(R"(<RELATION key="BLOCK_PARTS" terms="$PARTTYPE.TESTIO"/>)"));
         },
         [&](Hwinfo_ns::THWInfoDBImpl& database, TObjectsList& list) {
             return database.GetPartOptions(loadedPart(database), EveryBit, u"block_parts", list);
         }},
        {"auto connect",
         [&](THWPartInfo& part) {
             part.AddAutoConnect(Element(R"(<RELATION key="12" terms="$PARTTYPE.TESTIO"/>)"));
         },
         [&](Hwinfo_ns::THWInfoDBImpl& database, TObjectsList& list) {
             return database.GetAutoConnects(loadedPart(database), EveryBit, 12, list);
         }},
        {"interface",
         [&](THWPartInfo& part) {
             AddPort(Block(part, 0), 1, u"T").AddKeyValue(Element(relation));
         },
         [&](Hwinfo_ns::THWInfoDBImpl& database, TObjectsList& list) {
             return database.GetInterfaceOptions(loadedPort(database), u"io_parts", list);
         }},
    };
    // The value 11 is what each query must list as id. No part of type 11 exists, so the entry
    // comes from the define alone.
    Define({{u"PARTTYPE.TESTIO", 11}});
    THWPartInfo& part = AddPart(10);
    (void)Block(part, 0);
    // All relations go into one part and one file, so this loop has to finish before WriteBinary.
    for (const auto& c : cases)
        c.Add(part);
    ASSERT_TRUE(Database->WriteBinary(u"parts.qhi", false));
    for (const auto& c : cases) {
        // Each case loads the file into a new database, so no case can profit from what an earlier
        // query resolved.
        Hwinfo_ns::THWInfoDBImpl loaded(0, u"");
        ASSERT_TRUE(loaded.LoadExternalFile(u"parts.qhi")) << c.Where;
        (void)loaded.SelectDataSet(0x01020304);
        TObjectsList list;
        EXPECT_EQ(c.Query(loaded, list), 1u) << c.Where;
        // The id is the value of the define, which shows that the term was resolved on the loaded
        // relation and not merely copied.
        EXPECT_EQ(Ids(list), std::vector<std::int32_t>{11}) << c.Where;
    }
}

// The range is open at its lower end and closed at its upper end: from 3 to 5 the messages 4 and 5
// are found, but not 3 itself.
TEST_F(HWPartQueriesTest, ChangeMessagesAtBothEndsOfTheRange)
{
    for (std::uint32_t id : {3u, 4u, 5u, 6u}) {
        auto& message = Add<Hwinfo_ns::THWChangeMessage>(DataSet->GetChangeMessageVector(), id);
        (void)message.SetPropValue(u"Message", UString(u"m"));
    }
    TObjectsList list;
    EXPECT_EQ(Database->GetChangeMessages(5, 3, 0, &list), 2u);
    EXPECT_EQ(Ids(list), (std::vector<std::int32_t>{4, 5}));
    // The list is optional; the count is the same without one.
    EXPECT_EQ(Database->GetChangeMessages(5, 3, 0, nullptr), 2u);
}

// Mask 0x1 lets status 0 pass, so 100 stays and 101 to 103 go. Part 200 has no status and 300 does
// not exist; both count as unknown and stay.
TEST_F(HWPartQueriesTest, FilterByItemStatusKeepsAllowedAndUnknown)
{
    TObjectsList types;
    for (std::int32_t status = 0; status <= 3; ++status) {
        THWPartInfo& part = AddPart(100 + static_cast<std::uint32_t>(status));
        (void)Block(part, 0).SetConstValue(u"RESOURCE.ITEMSTATUS", status);
        types.Add(Bo_ns::TListObject(static_cast<std::int32_t>(100 + status), u"", 0));
    }
    (void)Block(AddPart(200), 0);
    types.Add(Bo_ns::TListObject(200, u"", 0));
    types.Add(Bo_ns::TListObject(300, u"no such part", 0));
    // The status only in block 1, which mode 5 selects and the default mode does not.
    THWPartInfo& moded = AddPart(400);
    (void)Block(moded, 1).SetConstValue(u"RESOURCE.ITEMSTATUS", 2);
    // The id 5 is the number that a list entry carries as its data to choose this mode. The bits
    // 0x2 activate block 1 alone, where the status 2 is found and rejected.
    auto& mode = Add<Hwinfo_ns::THWPartMode>(moded.GetPartModes(), 5);
    (void)mode.SetPropValue(u"ActiveFctBlockBits", 0x2u);
    types.Add(Bo_ns::TListObject(400, u"", 5));
    types.Add(Bo_ns::TListObject(400, u"", 0));
    // The result is not the number of entries left, as four remain.
    EXPECT_EQ(Database->FilterPartByState(types, 0x1), 0u);
    EXPECT_EQ(Ids(types), (std::vector<std::int32_t>{100, 200, 300, 400}));
    // Both entries for part 400 have the same id, so the data tells them apart: the survivor is
    // the one with mode 0.
    EXPECT_EQ(types[3].GetData(), 0);
}

TEST_F(HWPartQueriesTest, PrintKnownConstantsWritesTheNamespaces)
{
    Define({{u"A.Z", 3}});
    // Capturing has to start before the call that prints, and GetCapturedStdout ends it again.
    testing::internal::CaptureStdout();
    Database->PrintKnownConstants();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\nKnown constants, related to namespaces:\n\"A\" : (1) = A.Z = 3, \n");
}

TEST_F(HWPartQueriesTest, ArticleBlockIsFoundInVectorOrder)
{
    THWPartInfo& first = AddPart(10);
    THWPartInfo& second = AddPart(20);
    (void)Block(first, 0);
    (void)Block(first, 1).SetConstValue(u"RESOURCE.ARTIKELNUMMER", 77);
    (void)Block(second, 0).SetConstValue(u"RESOURCE.ARTIKELNUMMER", 77);
    // Two blocks carry 77. Part 10 was added first, so its block 1 is found before block 0 of part
    // 20.
    EXPECT_EQ(DataSet->FindFctBlockByArticle(77), first.GetFctBlock(1));
    EXPECT_EQ(DataSet->FindFctBlockByArticle(78), nullptr);
    // A block without the number is never found by the undefined value.
    EXPECT_EQ(DataSet->FindFctBlockByArticle(0x7FFFFFFF), nullptr);
}

}  // namespace

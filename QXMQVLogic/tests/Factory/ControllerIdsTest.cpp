/*
 * Pins the controller id constants and the table built over them to literal numbers, so an id that
 * shifts or a row that moves shows as a failure. The first test proves that a row's index is its
 * id minus ECID_FactoryFirst, and the lookup of named ids further down relies on that. The kinds
 * divide the table, and this is checked twice: once as counts and once, for two of the three
 * kinds, as exact sets of ids.
 */
#include <Components/QXMObjectEditor/Core/Controllers/CtrlItemIDProviderTree.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <set>
#include <string_view>
#include <utility>

namespace {

using Qvlogic_ns::ControllerIdTable;
using Qvlogic_ns::TControllerIdEntry;
using Qvlogic_ns::TControllerIdKind;

std::size_t CountOfKind(TControllerIdKind kind)
{
    std::size_t count = 0;
    for (const TControllerIdEntry& entry : ControllerIdTable)
        count += entry.Kind == kind ? 1 : 0;
    return count;
}

TEST(ControllerIds, TheRangeHoldsTheHundredAndTwentyEightIndexes)
{
    EXPECT_EQ(Qvlogic_ns::ECID_FactoryFirst, 0x01120003u);
    EXPECT_EQ(Qvlogic_ns::ECID_FactoryLast, 0x01120082u);
    // Both ends belong to the range: 0x82 - 0x03 + 1 = 130 - 3 + 1 = 128.
    EXPECT_EQ(Qvlogic_ns::ECID_FactoryCount, 128u);
    ASSERT_EQ(ControllerIdTable.size(), 128u);
    // A row is found by subtraction, without a search, so there may be no gap and no swapped row:
    // id 0x01120066 must sit at index 0x63 = 99.
    for (std::size_t index = 0; index < ControllerIdTable.size(); ++index)
        EXPECT_EQ(ControllerIdTable[index].ID, Qvlogic_ns::ECID_FactoryFirst + index) << index;
}

TEST(ControllerIds, SeventySevenConstructTwentyOneHaveAClassOnlyThirtyHaveNone)
{
    // 77 + 21 + 30 = 128, so the three counts together leave no row with a kind outside these.
    EXPECT_EQ(CountOfKind(TControllerIdKind::Constructs), 77u);
    EXPECT_EQ(CountOfKind(TControllerIdKind::ClassWithoutFactory), 21u);
    EXPECT_EQ(CountOfKind(TControllerIdKind::NoClass), 30u);
}

TEST(ControllerIds, EveryClassIsNamedOnceAndOnlyIdsOfNoClassLackAName)
{
    std::set<std::string_view> names;
    for (const TControllerIdEntry& entry : ControllerIdTable) {
        SCOPED_TRACE(entry.ID);
        if (entry.Kind == TControllerIdKind::NoClass) {
            EXPECT_TRUE(entry.ClassName.empty());
            continue;
        }
        // Ends the test on failure, because front() on an empty view is undefined.
        ASSERT_FALSE(entry.ClassName.empty());
        EXPECT_EQ(entry.ClassName.front(), 'T');
        // The second member of insert's result is false when the name is there already, which is
        // how a class listed under two ids is caught.
        EXPECT_TRUE(names.insert(entry.ClassName).second);
    }
}

// The ids of no class, as their ranges.
TEST(ControllerIds, IdsOfNoClass)
{
    std::set<std::uint32_t> expected;
    // Both bounds are included: 0x19 - 0x04 + 1 = 22 ids, and the eight single ones added next
    // make the 30 counted above.
    for (std::uint32_t id = 0x01120004; id <= 0x01120019; ++id)
        expected.insert(id);
    expected.insert({0x01120022, 0x01120043, 0x01120059, 0x0112005B, 0x01120062, 0x01120063,
                     0x01120068, 0x01120069});
    std::set<std::uint32_t> actual;
    for (const TControllerIdEntry& entry : ControllerIdTable) {
        if (entry.Kind == TControllerIdKind::NoClass)
            actual.insert(entry.ID);
    }
    // Comparing whole sets catches a missing id and a surplus one alike, whatever the row order.
    EXPECT_EQ(actual, expected);
}

TEST(ControllerIds, IdsOfClassesTheFactoryLeavesToTheirFrames)
{
    // One of these 21 ids, 0x01120033, is what TEditControllerGlobalLogic answers in its own test,
    // where it is built directly and not through the factory.
    const std::set<std::uint32_t> expected{
        0x0112002F, 0x01120033, 0x01120054, 0x01120057, 0x01120058, 0x0112005C, 0x01120061,
        0x01120064, 0x01120065, 0x01120067, 0x0112006B, 0x0112006E, 0x01120071, 0x01120073,
        0x01120074, 0x01120076, 0x01120077, 0x0112007A, 0x0112007B, 0x0112007C, 0x0112007D};
    std::set<std::uint32_t> actual;
    for (const TControllerIdEntry& entry : ControllerIdTable) {
        if (entry.Kind == TControllerIdKind::ClassWithoutFactory)
            actual.insert(entry.ID);
    }
    EXPECT_EQ(actual, expected);
}

// A few ids that other code recognises a controller by, with their class names.
TEST(ControllerIds, NamedIdsMatchTheirTableRows)
{
    const std::pair<std::uint32_t, std::string_view> rows[] = {
        {Qvlogic_ns::ECID_EditControllerPropMan, "TEditControllerPropMan"},
        {Qvlogic_ns::ECID_EditControllerLogicFct, "TEditControllerLogicFct"},
        {Qvlogic_ns::ECID_CtrlHWPartsTree, "TCtrlHWPartsTree"},
        {Qvlogic_ns::ECID_EditControllerDisplay, "TEditControllerDisplay"},
        {Qvlogic_ns::ECID_EditControllerDisplayLine, "TEditControllerDisplayLine"},
        {Qvlogic_ns::ECID_CtrlQVProjectTree, "TCtrlQVProjectTree"},
        {Qvlogic_ns::ECID_EditControllerQVBOBase, "TEditControllerQVBOBase"},
        {Qvlogic_ns::ECID_EditControllerKeys, "TEditControllerKeys"},
        {Qvlogic_ns::ECID_EditControllerDeviceLinks, "TEditControllerDeviceLinks"},
        {Qvlogic_ns::ECID_EditControllerDeviceLinkPortsTree, "TEditControllerDeviceLinkPortsTree"},
        {Qvlogic_ns::ECID_EditControllerMessages, "TEditControllerMessages"},
        {Qvlogic_ns::ECID_EditControllerClipboardQVData, "TEditControllerClipboardQVData"},
        {Qvlogic_ns::ECID_EditControllerScriptLUATrigger, "TEditControllerScriptLUATrigger"},
    };
    // Belongs to rows by position, so a new pair needs its number inserted at the same place here.
    const std::uint32_t values[] = {0x01120003, 0x0112001A, 0x01120050, 0x0112005D, 0x0112005E,
                                    0x01120065, 0x01120066, 0x0112006A, 0x0112006F, 0x01120070,
                                    0x01120072, 0x01120079, 0x01120082};
    // Stops the build when only one of the lists grows; otherwise values[row] could read past its
    // end.
    static_assert(std::size(rows) == std::size(values));
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        const auto& [id, name] = rows[row];
        SCOPED_TRACE(name);
        EXPECT_EQ(id, values[row]);
        // For TCtrlHWPartsTree this is 0x01120050 - 0x01120003 = 0x4D, index 77.
        const TControllerIdEntry& entry = ControllerIdTable[id - Qvlogic_ns::ECID_FactoryFirst];
        EXPECT_EQ(entry.ClassName, name);
    }
}

TEST(ControllerIds, TheTwoClassIdsOutsideTheRange)
{
    EXPECT_EQ(Qvlogic_ns::ECID_CtrlItemIDProviderTree, 0x01120002u);
    EXPECT_EQ(Qvlogic_ns::ECID_EditControllerTFTDisplayList, 0x01120083u);
    // These two ids sit directly beside the range, one below its first and one above its last, so
    // neither has a row in the table.
    EXPECT_LT(Qvlogic_ns::ECID_CtrlItemIDProviderTree, Qvlogic_ns::ECID_FactoryFirst);
    EXPECT_GT(Qvlogic_ns::ECID_EditControllerTFTDisplayList, Qvlogic_ns::ECID_FactoryLast);
}

TEST(ControllerIds, ClassesThatExistAnswerTheirListedId)
{
    // The id is read from the class itself, so no controller has to be made for the comparison.
    EXPECT_EQ(Qvlogic_ns::TEditControllerQVBOBase::ControllerTypeID,
              Qvlogic_ns::ECID_EditControllerQVBOBase);
    EXPECT_EQ(Qxm_ctrls::TCtrlItemIDProviderTree::ControllerTypeID,
              Qvlogic_ns::ECID_CtrlItemIDProviderTree);
}

}  // namespace

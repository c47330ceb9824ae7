#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Tft/TFTImportExportControl.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using TRegister = TTFTImportExportControl;

struct TRegElem
{
    std::int32_t RefType;
    std::uint32_t RefID;
    std::int32_t Action;
};

struct TRegCase
{
    const char* Name;
    std::optional<TRegElem> Before;  // an entry made before the operation, not traced
    std::int32_t Phase;
    bool Result;  // SetResult (with no object) rather than SetElem
    TRegElem Operation;
    bool Answer;
    std::optional<std::int32_t> After;  // the operation's element's decision afterwards
    std::vector<std::string> Lines;
};

class TFTRegisterCaseTest : public ::testing::TestWithParam<TRegCase>
{};

TEST_P(TFTRegisterCaseTest, AnswersStoresAndTraces)
{
    const TRegCase& c = GetParam();
    TRegister reg;
    if (c.Before)
        (void)reg.SetElem(c.Before->RefType, c.Before->RefID, c.Before->Action);
    reg.SetPhase(c.Phase);
    TCapturedFormatter log{u"-debug:0x2005"};
    const TRegElem& op = c.Operation;
    const bool answer = c.Result ? reg.SetResult(op.RefType, op.RefID, op.Action, nullptr)
                                 : reg.SetElem(op.RefType, op.RefID, op.Action);
    EXPECT_EQ(answer, c.Answer);
    std::int32_t action = -1;
    const bool known = reg.GetElem(op.RefType, op.RefID, action);
    EXPECT_EQ(known, c.After.has_value());
    if (known && c.After) {
        EXPECT_EQ(action, *c.After);
    }
    EXPECT_EQ(log.TailsFrom("TFTImport::"), c.Lines);
}

constexpr std::int32_t RegView = TRegister::RefTypeView;
constexpr std::int32_t RegPalette = TRegister::RefTypeColorPalette;

INSTANTIATE_TEST_SUITE_P(
    Register,
    TFTRegisterCaseTest,
    ::testing::Values(
        TRegCase{"NewDecisionOnAnEntryIsSilent",
                 TRegElem{RegView, 5, 2},
                 0,
                 false,
                 TRegElem{RegView, 5, 3},
                 false,
                 3,
                 {}},
        TRegCase{"ZeroRemovesAnEntry",
                 TRegElem{RegView, 5, 2},
                 0,
                 false,
                 {RegView, 5, 0},
                 true,
                 std::nullopt,
                 {"TFTImport::SetElem/Erase ANALYSE Elem RefType(TFTView) RefID(5) "
                  "processed(None)"}},
        TRegCase{"ZeroOnAnAbsentElementIsAnEntry",
                 std::nullopt,
                 0,
                 false,
                 {TRegister::RefTypeFile, 7, 0},
                 true,
                 0,
                 {"TFTImport::SetElem/Insert ANALYSE Elem RefType(File) RefID(7) "
                  "processed(None)"}},
        TRegCase{"ResultForAnAbsentElementIsOnlyTraced",
                 std::nullopt,
                 0,
                 true,
                 {TRegister::RefTypeColor, 9, 2},
                 false,
                 std::nullopt,
                 {"TFTImport::SetResult ANALYSE Elem RefType(Color) RefID(9) processed(Import) "
                  "NewRefID(none)"}},
        TRegCase{"ResultInTheImportPhase",
                 TRegElem{RegView, 4, 2},
                 1,
                 true,
                 {RegView, 4, 4},
                 true,
                 4,
                 {"TFTImport::SetResult IMPORT Elem RefType(TFTView) RefID(4) processed(Keep) "
                  "NewRefID(none)"}},
        TRegCase{"IdsEqualInTheirLow16BitsShareAnEntry",
                 TRegElem{TRegister::RefTypeFont, 0x10003, 3},
                 0,
                 false,
                 TRegElem{TRegister::RefTypeFont, 0x20003, 4},
                 false,
                 4,
                 {}},
        TRegCase{"APaletteIsNamedNone",
                 std::nullopt,
                 0,
                 false,
                 {RegPalette, 1, 3},
                 true,
                 3,
                 {"TFTImport::SetElem/Insert ANALYSE Elem RefType(None) RefID(1) "
                  "processed(Merge)"}},
        TRegCase{"AnyOtherPhaseIsTheImport",
                 std::nullopt,
                 7,
                 false,
                 {TRegister::RefTypeEncoder, 12, 2},
                 true,
                 2,
                 {"TFTImport::SetElem/Insert IMPORT Elem RefType(Encoder) RefID(12) "
                  "processed(Import)"}}),
    [](const ::testing::TestParamInfo<TRegCase>& param) { return param.param.Name; });

struct TCountCase
{
    const char* Name;
    std::int32_t RefType;
    std::int32_t Action;
    std::uint32_t Expected;
};

class TFTRegisterCountTest : public ::testing::TestWithParam<TCountCase>
{};

TEST_P(TFTRegisterCountTest, CountsOnlyTheKindWithTheDecision)
{
    const TCountCase& c = GetParam();
    TRegister reg;
    EXPECT_EQ(reg.CountElems(c.RefType, c.Action), 0u);
    (void)reg.SetElem(RegView, 1, TRegister::ActionImport);
    (void)reg.SetElem(RegView, 2, TRegister::ActionKeep);
    (void)reg.SetElem(RegView, 3, TRegister::ActionImport);
    (void)reg.SetElem(TRegister::RefTypeFile, 1, TRegister::ActionImport);
    (void)reg.SetElem(RegPalette, 0xFFFF, TRegister::ActionImport);
    EXPECT_EQ(reg.CountElems(c.RefType, c.Action), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Register,
    TFTRegisterCountTest,
    ::testing::Values(
        TCountCase{"ViewsToImport", RegView, TRegister::ActionImport, 2},
        TCountCase{"ViewsToKeep", RegView, TRegister::ActionKeep, 1},
        TCountCase{"ViewsToMerge", RegView, TRegister::ActionMerge, 0},
        TCountCase{"FilesToImport", TRegister::RefTypeFile, TRegister::ActionImport, 1},
        TCountCase{"LogicRangesToImport", TRegister::RefTypeLogic, TRegister::ActionImport, 0}),
    [](const ::testing::TestParamInfo<TCountCase>& param) { return param.param.Name; });

// Results name a project object, which needs the class framework.
class TFTRegisterResultTest : public Testing::TQXMDataTest
{};

TEST_F(TFTRegisterResultTest, AResultNamesItsObjectByBlockId)
{
    TRegister reg;
    TQVObject made(nullptr, 42, false, 0);
    ASSERT_TRUE(reg.SetElem(RegView, 0x10005, TRegister::ActionImport));
    reg.SetPhase(TRegister::PhaseImport);
    TCapturedFormatter log{u"-debug:0x2005"};
    EXPECT_TRUE(reg.SetResult(RegView, 5, TRegister::ActionImport, &made));
    EXPECT_EQ(log.TailsFrom("TFTImport::"),
              std::vector<std::string>{"TFTImport::SetResult IMPORT Elem RefType(TFTView) "
                                       "RefID(5) processed(Import) NewRefID(42)"});
    std::int32_t action = -1;
    IQVObject* found = nullptr;
    ASSERT_TRUE(reg.GetResult(RegView, 0x20005, action, found));
    EXPECT_EQ(action, TRegister::ActionImport);
    EXPECT_EQ(found, &made);
    EXPECT_EQ(reg.AsImportExportControl(), &reg);
    // Another kind with the same id is another element.
    EXPECT_FALSE(reg.GetResult(TRegister::RefTypeColor, 5, action, found));
}

TEST(TFTRegisterTest, ANewRegisterAnalysesAndKnowsNothing)
{
    TRegister reg;
    EXPECT_EQ(reg.GetPhase(), TRegister::PhaseAnalyse);
    std::int32_t action = -1;
    IQVObject* found = nullptr;
    EXPECT_FALSE(reg.GetElem(RegView, 0, action));
    EXPECT_FALSE(reg.GetResult(RegView, 0, action, found));
    EXPECT_EQ(action, -1);
}

}  // namespace

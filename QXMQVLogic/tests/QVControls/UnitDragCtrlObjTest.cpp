/*
 * Checks the record that carries one unit edit request: a source and a target identity, an edit
 * type, a result, work values and a list of source objects. The first tests drive a record by hand
 * and read its state back after construction, Assign, Reset and the two question setters, so they
 * need no device. The later ones call the static queries, which need no record, on the fixture's
 * device with its connected host and display.
 */
#include <Platform/Ui/Cursor.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVLogic/QVControls/UnitDragCtrlObj.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace Testing {
namespace {

using Qvd_ns::TUnitItemIdent;
using Qvlogic_ns::TQXMUnitDragCtrlObj;

TEST(UnitDragCtrlObjTest, ANewObjectCarriesNothing)
{
    TQXMUnitDragCtrlObj drag(Platform::Ui::TControlHandle(), nullptr);
    EXPECT_EQ(drag.GetSourceIdent(), TUnitItemIdent());
    EXPECT_EQ(drag.GetTargetIdent(), TUnitItemIdent());
    EXPECT_EQ(drag.GetEditType(), Qvlogic_ns::uet_Unkown);
    EXPECT_EQ(drag.GetEditResult(), Qvlogic_ns::uer_UnknownResult);
    EXPECT_EQ(drag.GetWorkValue(0), 0);
    EXPECT_EQ(drag.GetWorkValue(1), 0);
    // The third work value rests at -1 while the first two rest at 0; Reset has to bring back this
    // same -1.
    EXPECT_EQ(drag.GetWorkValue(2), -1);
    EXPECT_EQ(drag.GetPart(), nullptr);
    EXPECT_EQ(drag.GetPartMode(), 0u);
    EXPECT_EQ(drag.GetLastValue(), 0);
    EXPECT_EQ(drag.GetDragImages(), nullptr);
}

TEST(UnitDragCtrlObjTest, AnAssignedCopyKeepsItsOwnIdentCells)
{
    TQXMUnitDragCtrlObj source(Platform::Ui::TControlHandle(), nullptr);
    source.SetSourceIdent(TUnitItemIdent(0, 5, 3));
    source.SetTargetIdent(TUnitItemIdent(1, 7, 2));
    source.SetEditType(Qvlogic_ns::uet_ReConnectUnitAccept);
    source.SetEditResult(Qvlogic_ns::uer_Accepted);
    source.SetWorkValues(4, 5, 6);
    source.SetFlag(9);
    source.SetLastValue(77);

    TQXMUnitDragCtrlObj copy(Platform::Ui::TControlHandle(), nullptr);
    copy.Assign(source);
    EXPECT_EQ(copy.GetSourceIdent(), TUnitItemIdent(0, 5, 3));
    EXPECT_EQ(copy.GetTargetIdent(), TUnitItemIdent(1, 7, 2));
    // The plain numbers pin the enumerators set above, 11 for uet_ReConnectUnitAccept and 1 for
    // uer_Accepted, so renumbering the enumeration fails here.
    EXPECT_EQ(copy.GetEditType(), 11);
    EXPECT_EQ(copy.GetEditResult(), 1);
    EXPECT_EQ(copy.GetWorkValue(2), 6);
    EXPECT_EQ(copy.GetFlag(), 9);
    // The last value is the view's own: it is not copied.
    EXPECT_EQ(copy.GetLastValue(), 0);

    copy.SetSourceIdent(TUnitItemIdent(0, 8, 1));
    EXPECT_EQ(source.GetSourceIdent(), TUnitItemIdent(0, 5, 3));
    // Distinct addresses rule out two records handing out one shared identity, which equal values
    // alone would not show.
    EXPECT_NE(&source.GetSourceIdent(), &copy.GetSourceIdent());
}

TEST(UnitDragCtrlObjTest, ClearingEmptiesTheListsAndTheUnitValues)
{
    TQXMUnitDragCtrlObj drag(Platform::Ui::TControlHandle(), nullptr);
    Qvd_ns::TBUnitItemIdent element(2, 1, Qvd_ns::TBUnitItemIdent::KindUnit, nullptr, 0);
    // One entry goes in so that the count of 0 after Reset stands for a removal and not for a list
    // that was empty from the start.
    drag.AddSrcObject(&element, false);
    drag.SetSourceIdent(TUnitItemIdent(0, 2, 1));
    drag.SetEditType(Qvlogic_ns::uet_ConnectUnit);
    drag.SetEditResult(Qvlogic_ns::uer_Success);
    drag.SetWorkValues(1, 2, 3);
    drag.SetLastValue(5);
    drag.Reset();
    EXPECT_EQ(drag.GetSrcObjects().Count(), 0);
    EXPECT_EQ(drag.GetSourceIdent(), TUnitItemIdent());
    EXPECT_EQ(drag.GetEditType(), 0);
    EXPECT_EQ(drag.GetEditResult(), 0);
    EXPECT_EQ(drag.GetWorkValue(2), -1);
    EXPECT_EQ(drag.GetLastValue(), 0);
}

TEST(UnitDragCtrlObjTest, TheQuestionsSetTheirTypeAndBothIdents)
{
    struct TCase
    {
        const char* Name;
        // Both setters take two arguments of the same type, target first and source second, so
        // swapped arguments would still compile.
        void (TQXMUnitDragCtrlObj::*Ask)(const TUnitItemIdent&, const TUnitItemIdent&);
        std::int32_t Type;
    } cases[] = {
        {"reconnect", &TQXMUnitDragCtrlObj::SetReConnectAccept, 11},
        {"disconnect", &TQXMUnitDragCtrlObj::SetDisconnectAccept, 7},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TQXMUnitDragCtrlObj drag(Platform::Ui::TControlHandle(), nullptr);
        // A stale result is planted first; the 0 read below then proves that asking a question
        // clears the previous answer.
        drag.SetEditResult(Qvlogic_ns::uer_Failed);
        (drag.*test.Ask)(TUnitItemIdent(0, 3, 4), TUnitItemIdent(0, 6, 1));
        EXPECT_EQ(drag.GetEditType(), test.Type);
        EXPECT_EQ(drag.GetEditResult(), 0);
        EXPECT_EQ(drag.GetTargetIdent(), TUnitItemIdent(0, 3, 4));
        EXPECT_EQ(drag.GetSourceIdent(), TUnitItemIdent(0, 6, 1));
    }
}

TEST(UnitDragCtrlObjTest, TheCursorSaysWhetherTheDestinationAccepts)
{
    TQXMUnitDragCtrlObj drag(Platform::Ui::TControlHandle(), nullptr);
    // An accepting destination gives -12 and a refusing one -13; the last two checks tie these
    // numbers to the platform's cursor names.
    EXPECT_EQ(drag.GetDragCursor(true, 0, 0), -12);
    EXPECT_EQ(drag.GetDragCursor(false, 0, 0), -13);
    EXPECT_EQ(Platform::Ui::crDrag, -12);
    EXPECT_EQ(Platform::Ui::crNoDrop, -13);
}

class UnitDragQueryTest : public TControllerFixture
{
protected:
    std::uint16_t NumberOf(Qvd_ns::IIOUnit& unit)
    {
        // The cast keeps the low 16 bits, so it names the right unit as long as the ID stays below
        // 65536.
        return static_cast<std::uint16_t>(unit.AsQVO()->AsBO()->GetID());
    }
};

TEST_F(UnitDragQueryTest, APortIsAskedThroughItsUnit)
{
    const std::uint16_t host = NumberOf(*Host);
    // The unit is looked up before the port: 999 fails as an unknown unit although port 1 is
    // given, while port 0 of the existing host fails as uer_NoPort. A connected port answers
    // uer_Accepted here, not uer_PortConnected.
    struct TCase
    {
        const char* Name;
        TUnitItemIdent Ident;
        std::int32_t Result;
    } cases[] = {
        {"unknown unit", TUnitItemIdent(0, 999, 1), Qvlogic_ns::uer_ErrUnkownUnitID},
        {"no unit", TUnitItemIdent(), Qvlogic_ns::uer_ErrUnkownUnitID},
        {"port 0", TUnitItemIdent(0, host, 0), Qvlogic_ns::uer_NoPort},
        {"connected port", TUnitItemIdent(0, host, MountPort), Qvlogic_ns::uer_Accepted},
        {"free port", TUnitItemIdent(0, host, ExtensionPort), Qvlogic_ns::uer_PortNotConnected},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        EXPECT_EQ(TQXMUnitDragCtrlObj::QueryPortConnected(Device, test.Ident), test.Result);
    }
    // A null device is answered like an unknown unit, so a caller may ask before a device is set.
    EXPECT_EQ(TQXMUnitDragCtrlObj::QueryPortConnected(nullptr, TUnitItemIdent(0, host, 1)),
              Qvlogic_ns::uer_ErrUnkownUnitID);
}

TEST_F(UnitDragQueryTest, TwoUnitsAreConnectedWhenTheTargetHasAPortToTheSource)
{
    const TUnitItemIdent host(0, NumberOf(*Host), 0);
    const TUnitItemIdent display(0, NumberOf(*Display), 0);
    // The spare has the same part type as the mounted display, so the differing answers come from
    // the connection and not from the type.
    const TUnitItemIdent spare(0, NumberOf(AddUnit(DisplayPart)), 0);
    const TUnitItemIdent missing(0, 999, 0);
    struct TCase
    {
        const char* Name;
        TUnitItemIdent Target;
        TUnitItemIdent Source;
        std::int32_t Result;
    } cases[] = {
        {"mounted", host, display, Qvlogic_ns::uer_UnitsConnctd},
        {"not connected", host, spare, Qvlogic_ns::uer_UnitsNotConnctd},
        {"unknown target", missing, display, Qvlogic_ns::uer_ErrUnkownUnitID},
        {"unknown source", host, missing, Qvlogic_ns::uer_ErrUnkownUnitID},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        EXPECT_EQ(TQXMUnitDragCtrlObj::QueryUnitsConnected(Device, test.Target, test.Source),
                  test.Result);
    }
}

}  // namespace
}  // namespace Testing

/*
 * Follows a control's content, ids and address ranges through streaming, paste, import and
 * release. Each test adds controls to the fixture's views, runs one such operation and compares
 * the result with the source. Type and label travel with a copy, while a copy made by paste or
 * import takes logic and encoder addresses of its own. Tests with a second device put it on the
 * stack and enter it in Project.Devices, so they clear its views and erase the entry before they
 * end.
 */
#include "TFTControlFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Tft/TFTImportExportControl.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Qvd_ns;
using Testing::TFTControlFixture;

// Same types in the same order as the fixture's element-type rows. In the first test an index here
// is also the control's index in the view: 2 is the button, 3 the meter, 6 the picture.
constexpr std::uint16_t FixtureTypes[] = {0, 1, 2, 4, 14, 24, 27};

class TFTControlCopyTest : public TFTControlFixture
{
protected:
    static TTFTControl* ControlAt(TTFTView& view, std::uint32_t index)
    {
        // Gives null when the object at the index is not a TTFTControl, so callers that read it
        // back check it first.
        return dynamic_cast<TTFTControl*>(view.GetControls().GetByIndex(index));
    }
    static ILogicProviderID* LogicRange(TTFTControl& control)
    {
        return control.GetLogicProvider(0, false);
    }
};

// ---- The stored form ----------------------------------------------------------------------

TEST_F(TFTControlCopyTest, AViewOfEveryTypeReadIntoAnotherDeviceIsTheSame)
{
    std::int32_t place = 0;
    for (std::uint16_t type : FixtureTypes) {
        TTFTControl& control = Add(type, {place, place, place + 20, place + 10});
        (void)control.SetLabel(Platform::Format(u"C%d", static_cast<std::int32_t>(type)));
        // Seven controls of 20 x 10 start at 0, 12 and so on up to 72. The last one ends at 92 x
        // 82, inside the 240 x 120 raster, and no two share a position.
        place += 12;
    }
    (void)WriteValue(*ControlAt(*View, 3), u"ShowMono", 1);
    (void)WriteValue(*ControlAt(*View, 6), u"MaintainAR", 1);
    // What the designer shows during a drag is no part of the stored form.
    ControlAt(*View, 2)->SetDisplayRect(100, 100, 110, 110);
    // Control 2 still holds its display rectangle at this point, so the comparison below would
    // notice if that were written.
    const Testing::TBytes bytes = Write(*View, 0);

    Testing::TTestDevice other{67, IBaseDevice::KindFamily, &Project};
    other.AllocProvider = &other;
    // The project has to know the device before views are created on it. The map holds a bare
    // pointer to this local object.
    Project.Devices[67] = &other;
    TQVObjectVec views{&ClassID_TTFTView, &other, 15, u"TFTVIEW", 0};
    TTFTView& copy = AddView(views);
    ASSERT_EQ(Read(bytes, copy), Bo_ns::frOk);
    ASSERT_EQ(copy.GetControls().Size(), std::size(FixtureTypes));
    for (std::uint32_t index = 0; index < std::size(FixtureTypes); ++index) {
        SCOPED_TRACE(FixtureTypes[index]);
        TTFTControl* original = ControlAt(*View, index);
        TTFTControl* read = ControlAt(copy, index);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetElemType(), FixtureTypes[index]);
        EXPECT_EQ(read->GetXMLClassName(), original->GetXMLClassName());
        EXPECT_EQ(read->GetID(), original->GetID());
        // The original is asked for its stored rectangle, as GetRect(0) would give control 2's
        // display rectangle, 100, 100, 110, 110. The copy holds none, so 0 gives what was read.
        EXPECT_EQ(read->GetRect(0), original->GetRect(2));
        EXPECT_EQ(read->GetLabel(), original->GetLabel());
        EXPECT_EQ(read->GetValuesText(), original->GetValuesText());
    }
    views.Clear();
    // Without this the project would keep a pointer to a device that ends with the test.
    Project.Devices.erase(67);
}

// ---- Paste ------------------------------------------------------------------------------

TEST_F(TFTControlCopyTest, APasteInTheSameViewIsOffsetAwayFromTheEdges)
{
    struct TCase
    {
        TTFTRect Source;
        TTFTPoint Expected;
    };
    // A copy moves by 2 on each axis, and by minus 2 on an axis where it would reach the raster's
    // end. In the second case 238 + 2 = 240 is the full width, so left becomes 218 - 2 = 216. In
    // the third 118 + 2 = 120 is the full height, so top becomes 108 - 2 = 106.
    const TCase cases[] = {
        {{10, 10, 30, 20}, {12, 12}},
        {{218, 10, 238, 20}, {216, 12}},
        {{10, 108, 30, 118}, {12, 106}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Source.Left << "," << c.Source.Top);
        TTFTControl& source = Add(27, c.Source);
        (void)source.SetLabel(u"Logo");
        TTFTControl& pasted = Add(0, {0, 0, 20, 10});
        // Noted before the paste: the source stays in this view with its id, so the copy has to
        // keep its own while type, size and label change.
        const std::uint32_t ownID = pasted.GetID();
        ASSERT_TRUE(pasted.AssignFromEditObject(source));
        EXPECT_EQ(pasted.GetElemType(), 27u);
        EXPECT_EQ(pasted.GetPosition(), c.Expected);
        EXPECT_EQ(pasted.GetSize(), source.GetSize());
        EXPECT_EQ(pasted.GetLabel(), u"Logo");
        EXPECT_EQ(pasted.GetID(), ownID);
    }
    // An object that is not a TFT control is refused by the return value.
    TQVObject other(nullptr, 0, false, 0);
    EXPECT_FALSE(Add(0).AssignFromEditObject(other));
}

TEST_F(TFTControlCopyTest, APasteIntoAnotherViewTakesTheSourcesIdWhenItIsFree)
{
    TTFTControl& source = Add(27, {10, 10, 30, 20});
    (void)source.SetID(5, Bo_ns::sidQuiet);
    TTFTView& second = AddView(Views);
    TTFTControl& first = Add(second, 0, {0, 0, 20, 10});
    TTFTControl& pasted = Add(second, 0, {50, 50, 70, 60});
    // Id 5 must still be free in the second view, or the paste could not take it over.
    ASSERT_NE(first.GetID(), 5u);
    ASSERT_TRUE(pasted.AssignFromEditObject(source));
    EXPECT_EQ(pasted.GetID(), 5u);
    // No offset here: in another view the copy does not cover its source.
    EXPECT_EQ(pasted.GetPosition(), (TTFTPoint{10, 10}));
    // The view's lookup by id has to follow the change too.
    EXPECT_EQ(second.GetControl(5), &pasted);

    // Taken already: the copy keeps its own.
    TTFTControl& again = Add(second, 0, {80, 80, 100, 90});
    const std::uint32_t ownID = again.GetID();
    ASSERT_TRUE(again.AssignFromEditObject(source));
    EXPECT_EQ(again.GetID(), ownID);
}

TEST_F(TFTControlCopyTest, APastedButtonAndUpDownElementTakeFreshRanges)
{
    TTFTControl& button = Add(2, {0, 0, 20, 10});
    ASSERT_NE(LogicRange(button), nullptr);
    const std::uint16_t logic = LogicRange(button)->GetLogicAddr();
    // A source without an address would make the comparison with the copy's address meaningless.
    ASSERT_NE(logic, 0u);
    TTFTControl& pastedButton = Add(0, {30, 30, 50, 40});
    ASSERT_TRUE(pastedButton.AssignFromEditObject(button));
    ASSERT_NE(LogicRange(pastedButton), nullptr);
    EXPECT_NE(LogicRange(pastedButton)->GetLogicAddr(), 0u);
    EXPECT_NE(LogicRange(pastedButton)->GetLogicAddr(), logic);
    // The source keeps its address, so the copy got a new range rather than the old one moved.
    EXPECT_EQ(LogicRange(button)->GetLogicAddr(), logic);

    TTFTControl& upDown = Add(14, {60, 60, 80, 80});
    const std::uint16_t encoder = upDown.GetPotProvider()->GetEncoderAddr();
    ASSERT_NE(encoder, 0u);
    TTFTControl& pastedUpDown = Add(0, {90, 90, 110, 100});
    ASSERT_TRUE(pastedUpDown.AssignFromEditObject(upDown));
    IPotProviderID* range = pastedUpDown.GetPotProvider();
    ASSERT_NE(range, nullptr);
    EXPECT_NE(range->GetEncoderAddr(), encoder);
    // The new address must lead to a registered encoder, while the last check shows that the
    // source's encoder is still registered as well.
    ASSERT_NE(Encoders.GetByID(range->GetEncoderAddr()), nullptr);
    EXPECT_EQ(Encoders.GetByID(range->GetEncoderAddr())->GetEncoderLabel(false), u"UpDown");
    EXPECT_NE(Encoders.GetByID(encoder), nullptr);
}

// ---- Older data ---------------------------------------------------------------------------

TEST_F(TFTControlCopyTest, AnOldUpDownElementTakesItsFaderSelectionAsEncoderAddress)
{
    TTFTControl& upDown = Add(14, {0, 0, 20, 20});
    ASSERT_TRUE(WriteValue(upDown, u"PFaderSel", 0x1234));
    struct TCase
    {
        std::uint32_t Version;
        std::uint16_t Address;
        std::int32_t Selection;
    };
    // Version 0x07600000 turns the selection 0x1234 into the address and resets the selection.
    // Version 0x08020000 leaves both alone, so the expected address is the one the original has
    // now.
    const TCase cases[] = {
        {0x07600000, 0x1234, TTFTControl::NoFaderSelection},
        {0x08020000, upDown.GetPotProvider()->GetEncoderAddr(), 0x1234},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.Version);
        // Written and read with the same version, so the bytes have the form that the reader
        // expects.
        const Testing::TBytes bytes = WriteVersion(*View, c.Version);
        TTFTView& copy = AddView(Views);
        ASSERT_EQ(ReadVersion(bytes, copy, c.Version), Bo_ns::frOk);
        TTFTControl* read = ControlAt(copy, 0);
        ASSERT_NE(read, nullptr);
        ASSERT_NE(read->GetPotProvider(), nullptr);
        EXPECT_EQ(read->GetPotProvider()->GetAddrRef(), c.Address);
        EXPECT_EQ(NumberOf(*read, u"PFaderSel"), c.Selection);
    }
}

TEST_F(TFTControlCopyTest, ATransparentsLogicIsTheRunningDevicesUnlessCurrentDataIsRead)
{
    TTFTControl& transparent = Add(1);
    // Creating the control asks for the logic exactly once; the loop below compares against that
    // behaviour for reading.
    ASSERT_EQ(Logic.Asked.size(), 1u);
    // The "Device Running" system function, not the whole range.
    EXPECT_EQ(Logic.Asked[0], (std::pair<std::int32_t, bool>{3, false}));
    auto* logic = transparent.GetPropValue<TLogicID>(u"Logic1");
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->GetValue(), Logic.Running.GetLogicID());

    for (const std::uint32_t version : {0x07600000u, 0x08020000u}) {
        SCOPED_TRACE(testing::Message() << std::hex << version);
        const Testing::TBytes bytes = WriteVersion(*View, version);
        // Cleared after the write and before the read, so the count covers only what the copy asks
        // for.
        Logic.Asked.clear();
        TTFTView& copy = AddView(Views);
        ASSERT_EQ(ReadVersion(bytes, copy, version), Bo_ns::frOk);
        // The boundary is 0x07630000: 0x07600000 lies below it and asks once, 0x08020000 lies
        // above it and keeps the logic it read.
        EXPECT_EQ(Logic.Asked.size(), version < 0x07630000 ? 1u : 0u);
    }
}

// ---- Import -------------------------------------------------------------------------------

TEST_F(TFTControlCopyTest, AnImportNotesAndThenRecordsTheFreshRanges)
{
    // The exported elements come from another device, whose addresses the copies keep
    // until they take fresh ones.
    Testing::TTestDevice exported{67, IBaseDevice::KindFamily, &Project};
    exported.AllocProvider = &exported;
    Project.Devices[67] = &exported;
    TQVObjectVec exportedViews{&ClassID_TTFTView, &exported, 15, u"TFTVIEW", 0};
    TTFTView& source = AddView(exportedViews);
    TTFTControl& button = Add(source, 2, {0, 0, 20, 10});
    TTFTControl& upDown = Add(source, 14, {30, 30, 50, 50});
    const std::uint16_t logic = LogicRange(button)->GetLogicAddr();
    const std::uint16_t encoder = upDown.GetPotProvider()->GetEncoderAddr();
    TTFTImportExportControl decisions;
    TTFTView& target = AddView(Views);
    // The target device uses the exported addresses already.
    (void)Add(target, 2, {100, 100, 120, 110});
    (void)Add(target, 14, {130, 90, 150, 110});
    // Both devices must have handed out the same addresses. Otherwise the exported ones would be
    // free in the target, and a fresh range would not be needed.
    ASSERT_EQ(LogicRange(*ControlAt(target, 0))->GetLogicAddr(), logic);
    ASSERT_EQ(ControlAt(target, 1)->GetPotProvider()->GetEncoderAddr(), encoder);
    TTFTControl& importedButton = Add(target, 0, {0, 0, 20, 10});
    TTFTControl& importedUpDown = Add(target, 0, {30, 30, 50, 50});

    decisions.SetPhase(ITFTImportExportControl::PhaseAnalyse);
    importedButton.ImportFrom(button, decisions);
    importedUpDown.ImportFrom(upDown, decisions);
    // The analysis leaves the target as it was, still generic; it only enters results in
    // decisions.
    EXPECT_EQ(importedButton.GetElemType(), 0u);
    std::int32_t action = -1;
    // Starts non-null, as action starts at -1, so the checks prove that GetResult wrote both.
    IQVObject* made = &importedButton;
    // Kind 3 is looked up by the button's logic address, kind 4 by the encoder address of the
    // up/down element. Both are the exported addresses, not the new ones.
    ASSERT_TRUE(decisions.GetResult(3, logic, action, made));
    EXPECT_EQ(action, 2);
    EXPECT_EQ(made, nullptr);
    ASSERT_TRUE(decisions.GetResult(4, encoder, action, made));
    EXPECT_EQ(action, 2);
    EXPECT_EQ(made, nullptr);

    decisions.SetPhase(ITFTImportExportControl::PhaseImport);
    // The same two targets are imported again with the same decisions object. This time they take
    // over type and content, and each result gains the object made.
    importedButton.ImportFrom(button, decisions);
    importedUpDown.ImportFrom(upDown, decisions);
    EXPECT_EQ(importedButton.GetElemType(), 2u);
    EXPECT_NE(LogicRange(importedButton)->GetLogicAddr(), logic);
    ASSERT_TRUE(decisions.GetResult(3, logic, action, made));
    EXPECT_EQ(action, 2);
    EXPECT_EQ(made, dynamic_cast<IQVObject*>(importedButton.GetKey()));
    // A failed cast above would give null and match a null result, so null is ruled out
    // separately.
    EXPECT_NE(made, nullptr);
    EXPECT_EQ(importedUpDown.GetElemType(), 14u);
    EXPECT_NE(importedUpDown.GetPotProvider()->GetEncoderAddr(), encoder);
    ASSERT_TRUE(decisions.GetResult(4, encoder, action, made));
    // The up/down element is its own encoder, so the control itself is recorded, whereas the
    // button's entry holds its key.
    EXPECT_EQ(made, static_cast<IQVObject*>(&importedUpDown));
    exportedViews.Clear();
    Project.Devices.erase(67);
}

// ---- Old buttons and releasing ------------------------------------------------------------

TEST_F(TFTControlCopyTest, AnOldButtonTakesItsViewKeyAndAddress)
{
    // The old form keeps a button's key in the view. The key inserted here gets id 3, which
    // ButtonID then refers to.
    auto* keys = dynamic_cast<Bo_ns::TBOBaseVector*>(View->GetKeyVec());
    ASSERT_NE(keys, nullptr);
    auto* viewKey = dynamic_cast<TKey*>(keys->Insert(Bo_ns::END));
    ASSERT_NE(viewKey, nullptr);
    (void)viewKey->SetID(3, Bo_ns::sidQuiet);

    TTFTControl& kept = Add(2, {0, 0, 20, 10});
    ASSERT_TRUE(WriteValue(kept, u"ButtonID", 3));
    ASSERT_TRUE(WriteValue(kept, u"PFaderSel", 0x1234));
    kept.AssignButton(100);
    ASSERT_NE(kept.GetKey(), nullptr);
    // The address comes from the base passed in and the key's id, counted from 1: 100 + 3 - 1 =
    // 102.
    EXPECT_EQ(LogicRange(kept)->GetBaseAddr(), 102u);
    EXPECT_EQ(LogicRange(kept)->GetCount(), 1u);
    // The old selection is dropped whether or not a view key was found; the second button below
    // shows the other case.
    EXPECT_EQ(NumberOf(kept, u"PFaderSel"), TTFTControl::NoFaderSelection);

    // Without its old key a button takes a fresh range.
    TTFTControl& fresh = Add(2, {30, 30, 50, 40});
    // The view has no key with id 9, so there is nothing to derive an address from.
    ASSERT_TRUE(WriteValue(fresh, u"ButtonID", 9));
    ASSERT_TRUE(WriteValue(fresh, u"PFaderSel", 0x1234));
    fresh.AssignButton(100);
    EXPECT_EQ(LogicRange(fresh)->GetCount(), 1u);
    EXPECT_NE(LogicRange(fresh)->GetBaseAddr(), 0u);
    EXPECT_NE(LogicRange(fresh)->GetBaseAddr(), 102u);
    EXPECT_EQ(NumberOf(fresh, u"PFaderSel"), TTFTControl::NoFaderSelection);

    // The button's view key goes with it.
    kept.ReleaseIDs();
    EXPECT_EQ(keys->GetByID(3), nullptr);
}

TEST_F(TFTControlCopyTest, ReleasingAnUpDownElementDeletesItsEncoder)
{
    TTFTControl& upDown = Add(14, {0, 0, 20, 20});
    TTFTControl& other = Add(27, {30, 30, 40, 40});
    // A new element id is one no other element of the view has.
    upDown.AssignNewID();
    EXPECT_NE(upDown.GetID(), other.GetID());
    // The id provider has to follow the new id, or references by id would miss the control.
    EXPECT_EQ(upDown.GetItemIDProvider()->GetIDValue(), upDown.GetID());
    // Saved before the release, so the lookup afterwards does not depend on what the range still
    // holds.
    const std::uint16_t encoder = upDown.GetPotProvider()->GetEncoderAddr();
    ASSERT_NE(Encoders.GetByID(encoder), nullptr);
    upDown.ReleaseIDs();
    EXPECT_EQ(Encoders.GetByID(encoder), nullptr);
}

}  // namespace

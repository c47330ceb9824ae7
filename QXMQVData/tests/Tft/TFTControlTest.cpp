/*
 * Checks how one control behaves: the class and limits its type gives it, the side effects of
 * property writes, its texts, geometry and button grid, and its roles as key carrier and encoder.
 * Most tests add a control through the fixture, write a property or call a method, and read the
 * derived value back. Two of them change limits in the type items that controls share. That stays
 * within the test, as Google Test builds a new fixture object for each one.
 */
#include "TFTControlFixture.h"

#include <Platform/Io/MemoryStream.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMQVData/Keys/Key.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace Qvd_ns;
using Testing::TFTControlFixture;

class TFTControlTest : public TFTControlFixture
{
protected:
    static std::uint32_t PFaderSel(TTFTControl& control)
    {
        // Made unsigned so that it compares with the unsigned expected values without a mixed-sign
        // comparison.
        return static_cast<std::uint32_t>(NumberOf(control, u"PFaderSel"));
    }
    static Platform::UString Text(TTFTControl& control, const char16_t* name)
    {
        return control.GetPropertyText(name, nullptr, u"?");
    }
};

// ---- Types and classes ------------------------------------------------------------------

TEST_F(TFTControlTest, EachTypeTakesTheClassOfItsDefineAndItsStaticData)
{
    struct TCase
    {
        std::uint16_t Type;
        const char16_t* Class;
        const char16_t* Name;
        bool Resizable;
    };
    // The control's class names begin with TFT_ELEMENT_TYPE, the fixture's item names with
    // TFT_ELEMENT_TYPES, so the strings of the two tables are not interchangeable.
    const TCase cases[] = {
        {0, u"TFT_ELEMENT_TYPE.GENERIC", u"", false},
        {1, u"TFT_ELEMENT_TYPE.TET_TRANSPARENT", u"Transparent", true},
        {2, u"TFT_ELEMENT_TYPE.TET_BUTTON", u"Button", true},
        {4, u"TFT_ELEMENT_TYPE.TET_PPM", u"PPM Mono/Stereo", true},
        {14, u"TFT_ELEMENT_TYPE.TET_UPDOWN", u"Up/Down Element", true},
        {24, u"TFT_ELEMENT_TYPE.TET_BUTTONLIST2", u"Button List 2015", true},
        {27, u"TFT_ELEMENT_TYPE.TET_PICTURE", u"Picture", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Type);
        TTFTControl& control = Add(c.Type, {0, 0, 20, 20});
        EXPECT_EQ(control.GetXMLClassName(), c.Class);
        EXPECT_EQ(control.GetElemType(), c.Type);
        EXPECT_EQ(control.IsResizable(), c.Resizable);
        // Compared by pointer: the control hands out the registered item itself, so a limit
        // changed through TypeItem reaches the controls of that type.
        EXPECT_EQ(control.GetTypeInfo(), TypeItem(c.Type));
        // The text is the type's name, a space and the id in brackets. The generic type has an
        // empty name, so its text begins with the space.
        const std::string expected =
            Platform::UStringToUtf8(c.Name) + " (ID" + std::to_string(control.GetID()) + ")";
        EXPECT_EQ(Platform::UStringToUtf8(Text(control, u"TypeString")), expected);
        EXPECT_EQ(control.GetTypeText(), u"Element");
        EXPECT_EQ(control.GetColorIndex(u"__color"), 1);
    }
}

TEST_F(TFTControlTest, ANewGenericControlIsHeldAtItsOneSize)
{
    TTFTControl& control = Add(0, {0, 0, 5, 5});
    IQVObject* type = control.GetTypeInfo();
    ASSERT_NE(type, nullptr);
    // Minimum, maximum and default are equal, which is why the 5 x 5 asked for above becomes 20 x
    // 10 and why the control is not resizable.
    for (const char16_t* name : {u"MinWidth", u"MaxWidth", u"DefaultWidth"})
        EXPECT_EQ(NumberOf(*type->AsPropertyManager(), name), 20) << Platform::UStringToUtf8(name);
    for (const char16_t* name : {u"MinHeight", u"MaxHeight", u"DefaultHeight"})
        EXPECT_EQ(NumberOf(*type->AsPropertyManager(), name), 10) << Platform::UStringToUtf8(name);
    EXPECT_FALSE(control.IsResizable());
    EXPECT_EQ(control.GetSize(), (TTFTSize{20, 10}));
}

TEST_F(TFTControlTest, TheClassFollowsTheElementTypeAndAnUndefinedTypeStaysGeneric)
{
    TTFTControl& control = Add(0);
    // True means that the type changed; setting the same type again two steps later gives false.
    EXPECT_TRUE(control.SetElemType(2));
    EXPECT_EQ(control.GetXMLClassName(), u"TFT_ELEMENT_TYPE.TET_BUTTON");
    EXPECT_TRUE(control.HasProperty(u"LPID", false));
    EXPECT_FALSE(control.SetElemType(2));
    EXPECT_TRUE(control.SetElemType(27));
    EXPECT_EQ(control.GetXMLClassName(), u"TFT_ELEMENT_TYPE.TET_PICTURE");
    // The property came with the button class, so it has to leave when the class is replaced.
    EXPECT_FALSE(control.HasProperty(u"LPID", false));

    // 9 has no define and no item: the generic class without type data.
    EXPECT_TRUE(control.SetElemType(9));
    EXPECT_EQ(control.GetElemType(), 9u);
    EXPECT_EQ(control.GetXMLClassName(), TTFTControl::GenericClassName);
    EXPECT_EQ(control.GetTypeInfo(), nullptr);
    EXPECT_FALSE(control.IsResizable());
    EXPECT_EQ(Platform::UStringToUtf8(Text(control, u"TypeString")),
              " (ID" + std::to_string(control.GetID()) + ")");
    // Without type data there are no limits.
    EXPECT_TRUE(control.SetSize(3, 200));
    EXPECT_EQ(control.GetSize(), (TTFTSize{3, 200}));
}

// ---- Size limits --------------------------------------------------------------------------

TEST_F(TFTControlTest, WrittenSizesAreHeldWithinTheTypesLimitsAndTheView)
{
    TTFTControl& upDown = Add(14, {0, 0, 30, 30});
    EXPECT_TRUE(upDown.SetSize(30, 5));
    // The height 5 is raised to the minimum of 10, and next the width 5 to the minimum of 20.
    // SetSize still returns true, because the size did change.
    EXPECT_EQ(upDown.GetSize(), (TTFTSize{30, 10}));
    EXPECT_TRUE(upDown.SetSize(5, 10));
    EXPECT_EQ(upDown.GetSize(), (TTFTSize{20, 10}));

    // Without a maximum the view's raster is the limit.
    ASSERT_TRUE(WriteValue(*TypeItem(2), u"MaxHeight", 0));
    TTFTControl& button = Add(2, {0, 0, 20, 20});
    (void)button.SetSize(20, 200);
    // The 200 asked for is cut to the raster height of 120.
    EXPECT_EQ(button.GetSize(), (TTFTSize{20, static_cast<std::int32_t>(RasterHeight)}));
    // A maximum that is set holds instead.
    TTFTControl& picture = Add(27, {0, 0, 20, 20});
    (void)picture.SetSize(20, 200);
    // The height 200 stands although the raster ends at 120, so a type's own maximum may exceed
    // the view.
    EXPECT_EQ(picture.GetSize(), (TTFTSize{20, 200}));
}

TEST_F(TFTControlTest, SizesReadFromOldDataStayAsStored)
{
    TTFTControl& control = Add(14, {0, 0, 30, 30});
    // The minimum is lowered for a moment, because a height of 5 could not be set otherwise.
    ASSERT_TRUE(WriteValue(*TypeItem(14), u"MinHeight", 1));
    (void)control.SetSize(30, 5);
    ASSERT_EQ(control.GetSize(), (TTFTSize{30, 5}));
    const Testing::TBytes bytes = WriteVersion(*View, 0x08006400);
    // Back to 10 before the read, so the stored height of 5 is below the limit when it comes in. A
    // read that applied the limits would give 10.
    ASSERT_TRUE(WriteValue(*TypeItem(14), u"MinHeight", 10));

    TTFTView& copy = AddView(Views);
    ASSERT_EQ(ReadVersion(bytes, copy, 0x08006400), Bo_ns::frOk);
    ASSERT_EQ(copy.GetControls().Size(), 1u);
    auto* read = dynamic_cast<TTFTControl*>(copy.GetControls().GetByIndex(0));
    ASSERT_NE(read, nullptr);
    // Versioned data keeps its geometry; the limits act on later writes through SetSize.
    EXPECT_EQ(read->GetSize(), (TTFTSize{30, 5}));
}

// ---- Actions ------------------------------------------------------------------------------

TEST_F(TFTControlTest, TheFaderModeSetsTheFaderSelection)
{
    struct TCase
    {
        std::int32_t Mode;
        std::uint32_t Selection;
    };
    // Each mode is written to a new picture, so no case depends on the one before it.
    const TCase cases[] = {{1, 0x40FF}, {0, 255}, {2, 0x8000}, {3, 0xC100}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Mode);
        TTFTControl& control = Add(27);
        // A new picture already holds the value that belongs to mode 1, so the first case shows
        // that writing this mode keeps it, and the others show a change.
        ASSERT_EQ(PFaderSel(control), 0x40FFu);
        ASSERT_TRUE(WriteValue(control, u"Mode", c.Mode));
        EXPECT_EQ(PFaderSel(control), c.Selection);
    }
}

TEST_F(TFTControlTest, AMeterShownMonoDropsItsChannelSelection)
{
    TTFTControl& meter = Add(4, {0, 0, 20, 60});
    ASSERT_TRUE(WriteValue(meter, u"ChannelSelect", 2));
    ASSERT_TRUE(WriteValue(meter, u"ShowMono", 1));
    // Switching mono on keeps the selection of 2. It is reset to 0 when mono is switched off
    // again.
    EXPECT_EQ(NumberOf(meter, u"ChannelSelect"), 2);
    ASSERT_TRUE(WriteValue(meter, u"ShowMono", 0));
    EXPECT_EQ(NumberOf(meter, u"ChannelSelect"), 0);
}

TEST_F(TFTControlTest, MovingAControlRebuildsTheViewMap)
{
    TTFTControl& control = Add(27, {0, 0, 10, 10});
    // Also makes sure that the map knows the old place, so that the checks below show a rebuild
    // and not a first build.
    ASSERT_EQ(View->GetControlAt({5, 5}), &control);
    ASSERT_TRUE(control.SetPosition(50, 60));
    EXPECT_EQ(View->GetControlAt({5, 5}), nullptr);
    // The 10 x 10 control now covers 50 to 60 by 60 to 70, so this point lies in its middle.
    EXPECT_EQ(View->GetControlAt({55, 65}), &control);
}

TEST_F(TFTControlTest, WritesWhileTheControlStreamsLeaveTheMapAndTheButtonCountsAlone)
{
    TTFTControl& list = Add(24, {0, 0, 60, 50});
    ASSERT_EQ(View->GetControlAt({5, 5}), &list);
    // Noted before the width is written, since a new button width would normally change the column
    // count.
    const std::int32_t columns = NumberOf(list, u"buttoncount_x");
    Platform::TMemoryStream stream;
    Bo_ns::TBlockFilterVersion version;
    version.Values[Bo_ns::bfvDataVersion] = 0x08020000;
    std::unique_ptr<Bo_ns::TBlockFilter> writer = Bo_ns::CreateBlockFilter(
        Bo_ns::TFilterType::ftBinary32, stream, Bo_ns::bffNoHeader, &version);
    ASSERT_NE(writer, nullptr);
    Bo_ns::TBlockFilter* filter = writer.get();
    // Between BeginIO and EndIO the control has a filter, which marks it as streaming. Writes made
    // in that time store their values but skip the follow-up work.
    list.BeginIO(filter, u"Values", 1, 0, -1, false);
    ASSERT_NE(list.GetFilter(), nullptr);
    ASSERT_TRUE(list.SetPosition(100, 60));
    ASSERT_TRUE(WriteValue(list, u"ButtonWidth", 30));
    list.EndIO(filter);
    // EndIO does not catch up on the skipped work: the map still finds the list at its old place
    // although its position has changed.
    EXPECT_EQ(View->GetControlAt({5, 5}), &list);
    EXPECT_EQ(NumberOf(list, u"buttoncount_x"), columns);

    // Moving by one unit outside the streaming is enough to rebuild the map, and the rebuilt map
    // includes the earlier move too. The list now starts at 100, 61, so 105, 65 hits it.
    ASSERT_TRUE(list.SetPosition(100, 61));
    EXPECT_EQ(View->GetControlAt({5, 5}), nullptr);
    EXPECT_EQ(View->GetControlAt({105, 65}), &list);
}

// ---- Texts --------------------------------------------------------------------------------

TEST_F(TFTControlTest, APictureShowsItsSizeInPixelsToo)
{
    TTFTControl& picture = Add(27, {3, 4, 13, 24});
    // Five pixels go to one unit, so 10 x 20 becomes 50 x 100. The meter below has the same
    // rectangle and shows no pixels.
    EXPECT_EQ(Text(picture, u"SizeInfo"), u"Position: 3 x 4, Size: 10 x 20(50 x 100 px)");
    TTFTControl& meter = Add(4, {3, 4, 13, 24});
    EXPECT_EQ(Text(meter, u"SizeInfo"), u"Position: 3 x 4, Size: 10 x 20");
}

TEST_F(TFTControlTest, DefaultLabelsComeFromTheTypeAndAButtonsKey)
{
    TTFTControl& meter = Add(4, {0, 0, 20, 60});
    // The default of the type shows only until a label is set; after that the control's own label
    // wins.
    EXPECT_EQ(meter.GetLabel(), u"PPM");
    ASSERT_TRUE(meter.SetLabel(u"Level"));
    EXPECT_EQ(meter.GetLabel(), u"Level");
    EXPECT_EQ(meter.GetLabelValue()->GetAsText(), u"Level");
    (void)View->SetLabel(u"Main");
    // The info text is the view's label, a dot and the control's label.
    EXPECT_EQ(meter.GetInfoText(), u"Main.Level");

    TTFTControl& button = Add(2);
    (void)button.SetID(7, Bo_ns::sidQuiet);
    IKey* key = button.GetKey();
    ASSERT_NE(key, nullptr);
    (void)dynamic_cast<TKey*>(key)->SetLabel(u"Talk");
    // A button without a label of its own shows its key's label, so writing to the key changes
    // what the button reports.
    EXPECT_EQ(button.GetLabel(), u"Talk");
    // A button's key is a TFT key numbered by its button.
    auto* tftKey = dynamic_cast<TKey*>(key);
    EXPECT_EQ(tftKey->GetKeyType(), 8u);
    EXPECT_TRUE(tftKey->IsTFTKey());
    EXPECT_TRUE(tftKey->IsDisplayKey());
    EXPECT_EQ(tftKey->GetKeyTypeText(), u"pktTFTSoftBtn");
    EXPECT_EQ(key->GetKeyCarrier(), button.AsKeyCarrier());
    // The 7 is the id given to the button above, not the key's own id.
    EXPECT_EQ(tftKey->GetPropertyText(u"KeyID", nullptr, u""), u"Key 7");
    // The carrier type depends on the view type: 4 for a full view, 3 for a fader view. The
    // fixture's first view is full, so 4 is expected here.
    EXPECT_EQ(tftKey->GetPropValue<std::uint32_t>(u"CarrierType", false),
              View->GetViewType() ? 4u : 3u);
    // A button whose class gives it no key is named by its id.
    ASSERT_TRUE(button.RemovePropertyByName(u"KeyData"));
    EXPECT_EQ(button.GetKey(), nullptr);
    EXPECT_EQ(button.GetLabel(), u"Key 7");
}

TEST_F(TFTControlTest, AMetersSourceTypeFollowsItsLevelDetectorsMode)
{
    TTFTControl& meter = Add(4, {0, 0, 20, 60});
    // No detector is referenced yet, which gives 0.
    EXPECT_EQ(NumberOf(meter, u"PPMSourcetype"), 0);
    ASSERT_TRUE(WriteValue(meter, u"leveldetect", DetectorID));
    // The reference is resolved by id to the fixture's detector, whose mode the constructor set to
    // 1.
    EXPECT_EQ(NumberOf(meter, u"PPMSourcetype"), 1);
    Detector.SetNumber(u"Mode", 2);
    // The meter was not written in between, so the value is taken from the detector at each read
    // and not stored at the time of linking.
    EXPECT_EQ(NumberOf(meter, u"PPMSourcetype"), 2);
    EXPECT_EQ(NumberOf(Add(27), u"PPMSourcetype"), 0);
}

// ---- Geometry -----------------------------------------------------------------------------

TEST_F(TFTControlTest, ScalingMovesControlsAtTheNearEdgesOrAlways)
{
    struct TCase
    {
        const char* Name;
        TTFTRect Rect;
        bool Always;
        bool FarEdges;
        TTFTRect Expected;
    };
    // Both scales halve: 100 to 50 and 40 to 20. A control away from the left edge moves only with
    // Always. At the left edge it scales without it, but its right side stays at 40 unless
    // FarEdges is set, which makes it 20.
    const TCase cases[] = {
        {"inside, not always", {40, 10, 60, 20}, false, false, {40, 10, 60, 20}},
        {"inside, always", {40, 10, 60, 20}, true, false, {20, 5, 30, 10}},
        {"left edge", {0, 10, 40, 20}, false, false, {0, 5, 40, 10}},
        {"left edge, far edges", {0, 10, 40, 20}, false, true, {0, 5, 20, 10}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTFTControl& control = Add(27, c.Rect);
        // Creation must not have adjusted the rectangle, or the expected numbers would not apply.
        ASSERT_EQ(control.GetRect(0), c.Rect);
        // The return value tells whether the rectangle changed, so it is derived from the case:
        // equal rectangles mean false.
        EXPECT_EQ(control.ScaleRect(100, 50, 40, 20, c.Always, c.FarEdges),
                  !(c.Expected == c.Rect));
        EXPECT_EQ(control.GetRect(0), c.Expected);
        // An old raster without size scales nothing.
        EXPECT_FALSE(control.ScaleRect(0, 50, 40, 20, true, true));
        EXPECT_FALSE(control.ScaleRect(100, 50, 0, 20, true, true));
        EXPECT_EQ(control.GetRect(0), c.Expected);
    }
}

TEST_F(TFTControlTest, CanScaleWeighsTheScaledSizeAgainstTypeAndView)
{
    struct TCase
    {
        const char* Name;
        std::uint16_t Type;
        TTFTRect Rect;
        std::int32_t OldWidth, NewWidth, OldHeight, NewHeight;
        bool Result, Fits, SizeValid;
    };
    // The result and the flags are separate answers. Scaling by 1 succeeds and fits, yet reports
    // no valid new size. Halving the up/down element gives a width of 10, below its minimum of 20.
    // Doubling the wide picture gives a width of 200, which the type accepts, but from left 100 it
    // would end beyond the raster's 240.
    const TCase cases[] = {
        {"shrinks within limits", 27, {20, 20, 60, 40}, 100, 50, 100, 50, true, true, true},
        {"shrinks to the same size", 27, {20, 20, 60, 40}, 100, 100, 100, 100, true, true, false},
        {"shrinks below the minimum", 14, {20, 20, 40, 40}, 100, 50, 100, 50, false, false, false},
        {"grows inside the view", 27, {10, 10, 20, 20}, 100, 200, 100, 200, true, true, true},
        {"grows past the view", 27, {100, 10, 200, 20}, 100, 200, 100, 200, false, false, true},
        {"generic, no room to resize", 0, {20, 20, 40, 30}, 100, 50, 100, 50, false, false, false},
        {"old width 0", 27, {20, 20, 60, 40}, 0, 50, 100, 50, false, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTFTControl& control = Add(c.Type, c.Rect);
        ASSERT_EQ(control.GetRect(0), c.Rect);
        // Both flags go in as well as out: CanScale can clear them but does not set them, so they
        // have to start as true.
        bool fits = true;
        bool sizeValid = true;
        EXPECT_EQ(
            control.CanScale(c.OldWidth, c.NewWidth, c.OldHeight, c.NewHeight, fits, sizeValid),
            c.Result);
        EXPECT_EQ(fits, c.Fits);
        EXPECT_EQ(sizeValid, c.SizeValid);
        // The caller's cleared flags stay cleared.
        fits = false;
        sizeValid = false;
        (void)control.CanScale(c.OldWidth, c.NewWidth, c.OldHeight, c.NewHeight, fits, sizeValid);
        // The first case would report a valid size on its own; false here shows that the earlier
        // answer is kept, so calls for several controls can share one flag.
        EXPECT_FALSE(sizeValid);
    }
}

TEST_F(TFTControlTest, HitTestsAtTheEdges)
{
    TTFTControl& control = Add(27, {10, 10, 20, 20});
    struct TCase
    {
        TTFTRect Rect;
        bool Inside;
        bool Intersects;
    };
    // The right and bottom sides do not count as part of a rectangle. The control is inside only
    // if the rectangle goes at least one unit beyond its 20, so its own rectangle is not enough.
    // Touching at 20 or at 10 is no intersection, while an overlap of one unit, up to 11, is.
    const TCase cases[] = {
        {{10, 10, 21, 21}, true, true},  {{10, 10, 20, 20}, false, true},
        {{11, 10, 30, 30}, false, true}, {{20, 10, 30, 30}, false, false},
        {{0, 0, 10, 10}, false, false},  {{0, 0, 11, 11}, false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Rect.Left << "," << c.Rect.Top << "," << c.Rect.Right
                                        << "," << c.Rect.Bottom);
        EXPECT_EQ(control.IsInsideRect(c.Rect), c.Inside);
        EXPECT_EQ(control.IntersectsRect(c.Rect), c.Intersects);
    }
}

TEST_F(TFTControlTest, TheDisplayRectangleStandsInWhileTheDesignerHoldsIt)
{
    TTFTControl& control = Add(27, {10, 10, 20, 20});
    control.SetDisplayRect(30, 30, 50, 45);
    EXPECT_EQ(control.GetRect(0), (TTFTRect{30, 30, 50, 45}));
    EXPECT_EQ(control.GetRect(1), (TTFTRect{30, 30, 50, 45}));
    // Argument 2 gives the stored rectangle even while a display rectangle is held; 0 and 1 give
    // the displayed one.
    EXPECT_EQ(control.GetRect(2), (TTFTRect{10, 10, 20, 20}));
    control.ClearDisplayRect();
    // Clearing brings back the stored rectangle, which SetDisplayRect never changed.
    EXPECT_EQ(control.GetRect(0), (TTFTRect{10, 10, 20, 20}));
    EXPECT_EQ(control.GetStackIndex(), 1);
}

// ---- Button grid --------------------------------------------------------------------------

TEST_F(TFTControlTest, AButtonListCountsTheButtonsThatFit)
{
    TTFTControl& list = Add(24, {0, 0, 60, 50});
    // Each step is the button plus a space of 1, so 16 across and 11 down. The fourth column would
    // need 15 + 48 = 63, more than the width of 60.
    ASSERT_TRUE(WriteValue(list, u"ButtonWidth", 15));
    ASSERT_TRUE(WriteValue(list, u"ButtonHeight", 10));
    // 15 + used < 60 while used runs 0, 16, 32, 48.
    EXPECT_EQ(NumberOf(list, u"buttoncount_x"), 3);
    // 10 + used < 50 while used runs 0, 11, 22, 33.
    EXPECT_EQ(NumberOf(list, u"buttoncount_y"), 4);

    // A page number reserves the font's height, 20 points: 7 units.
    ASSERT_TRUE(WriteValue(list, u"FontOptions", FontID));
    // The font alone reserves nothing; its height counts only once the page number is shown.
    EXPECT_EQ(NumberOf(list, u"buttoncount_y"), 4);
    ASSERT_TRUE(WriteValue(list, u"ShowPageNr", 1));
    // The reserve leaves 50 - 7 = 43. The fourth row needs 10 + 33 = 43, which is not below 43, so
    // three rows remain.
    EXPECT_EQ(NumberOf(list, u"buttoncount_y"), 3);
}

TEST_F(TFTControlTest, ButtonSizesBelowOneCountAsOne)
{
    TTFTControl& list = Add(24, {0, 0, 60, 50});
    ASSERT_TRUE(WriteValue(list, u"ButtonWidth", 0));
    // A write through the control is raised to 1, so a zero has to be stored another way for the
    // second half of this test.
    EXPECT_EQ(NumberOf(list, u"ButtonWidth"), 1);

    // A stored 0, which no write made, still ends the count.
    for (const char16_t* name : {u"ButtonWidth", u"ButtonHeight", u"SpaceX", u"SpaceY"}) {
        Bo_ns::IQXMProperty* property = list.FindProperty(name, false);
        ASSERT_NE(property, nullptr);
        Bo_ns::TQXMPropertyData zero(static_cast<std::uint8_t>(0));
        // Quiet and set on the property itself, so the control neither corrects the value nor
        // recounts. That is why the grid is updated by hand below.
        zero.SetFlags(Bo_ns::pdfQuiet, true);
        (void)property->SetValue(zero);
        ASSERT_EQ(NumberOf(list, name), 0);
    }
    (void)list.UpdateButtonGrid();
    // The button counts as 1 and the space stays 0, so each step is 1. With 1 + used < 60, used
    // runs from 0 to 58, which makes 59 columns; the height of 50 gives 49 rows in the same way.
    EXPECT_EQ(NumberOf(list, u"buttoncount_x"), 59);
    EXPECT_EQ(NumberOf(list, u"buttoncount_y"), 49);
}

// ---- The key carrier ----------------------------------------------------------------------

TEST_F(TFTControlTest, AButtonAnswersAsTheCarrierOfItsKey)
{
    (void)View->SetLabel(u"Main");
    TTFTControl& button = Add(2);
    IKey* key = button.GetKey();
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(dynamic_cast<Bo_ns::IBlockObject*>(key)->GetID(), 4u);
    EXPECT_EQ(button.GetKeyIDBase(), 4015u);
    // The key has no label here, so its name is built from the view's label and the button's id.
    EXPECT_EQ(button.GetKeyName(*key, 0),
              Platform::Format(u"Main.Key %d", static_cast<std::int32_t>(button.GetID())));
    EXPECT_EQ(button.GetKeyLogicBase(0), -4);
    EXPECT_EQ(button.GetFaderLayerCount(), 1);
    EXPECT_EQ(button.GetKeyLogicMode(), 1);
    EXPECT_EQ(button.GetKeyCount(), 1);
    EXPECT_EQ(button.IndexOfKey(key), 0);
    // The carrier knows exactly one key, at index 0; for null the search gives -1.
    EXPECT_EQ(button.IndexOfKey(nullptr), -1);
    // Same pointer: the key's logic comes from the button's own first range, not from a second
    // one.
    EXPECT_EQ(button.GetKeysProviderID(), button.GetLogicProvider(0, false));
    EXPECT_NE(button.GetKeysProviderID(), nullptr);
    EXPECT_FALSE(button.CanKeyTakeFunction(0, 0));
    EXPECT_TRUE(button.CanKeyTakeFunction(1, 0));
    EXPECT_EQ(button.GetLogicProviderCount(false), 1);
    EXPECT_EQ(button.GetPotProviderCount(0), 0u);

    TTFTView& fader = AddView(Views, 0);
    TTFTControl& faderButton = Add(fader, 2, {0, 0, 10, 10});
    // The view type decides the mode: 2 in a fader view, 1 in the full view above.
    EXPECT_EQ(faderButton.GetKeyLogicMode(), 2);
    // A button of a full view takes one logic, one of a fader view none.
    EXPECT_EQ(button.GetKeysProviderID()->GetCount(), 1u);
    EXPECT_EQ(faderButton.GetKeysProviderID()->GetCount(), 0u);

    TTFTControl& picture = Add(27);
    // A control without a key still answers the carrier's questions, with null, a count of 0 and a
    // refusal, so callers need not test its type first.
    EXPECT_EQ(picture.GetKey(), nullptr);
    EXPECT_EQ(picture.GetKeyCount(), 0);
    EXPECT_FALSE(picture.CanKeyTakeFunction(1, 5));
}

TEST_F(TFTControlTest, AnUpDownElementIsItsOwnEncoder)
{
    TTFTControl& upDown = Add(14, {0, 0, 20, 20});
    IPotProviderID* range = upDown.GetPotProvider();
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(upDown.GetPotProviderCount(0), 1u);
    EXPECT_EQ(upDown.GetPotProvider(0, 0), range);
    EXPECT_EQ(upDown.GetEncoderType(), range->GetKind());
    // The way leads in a circle: the control owns the range, and the range finds the control as
    // its encoder. The cast gives both sides of the comparison the same interface type.
    EXPECT_EQ(range->FindEncoder(), static_cast<IEncoder*>(&upDown));
    ASSERT_NE(range->GetEncoderAddr(), 0u);
    auto* encoder = Encoders.GetByID(range->GetEncoderAddr());
    ASSERT_NE(encoder, nullptr);
    EXPECT_EQ(encoder->GetEncoderLabel(false), u"UpDown");

    ASSERT_TRUE(upDown.SetLabel(u"Gain"));
    upDown.RemoveEncoders();
    // Only the entry in the encoder list is gone. The range keeps its address, which is what lets
    // the lookup and the later restore use it again.
    EXPECT_EQ(Encoders.GetByID(range->GetEncoderAddr()), nullptr);
    upDown.RestoreEncoders();
    ASSERT_NE(Encoders.GetByID(range->GetEncoderAddr()), nullptr);
    // The restored encoder reports the label set before the removal, no longer the default UpDown.
    EXPECT_EQ(Encoders.GetByID(range->GetEncoderAddr())->GetEncoderLabel(false), u"Gain");
}

}  // namespace

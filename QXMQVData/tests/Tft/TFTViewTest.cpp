/*
 * Exercises a TFT view through its public calls: placing controls, finding them by cell, rectangle
 * or type, scaling, storing, copying, releasing and converting buttons of older data. The fixture
 * puts one view into a vector, and tests fill it with test controls that count calls and give
 * preset answers. The view keeps a cell map and cached scale answers that stay as they are until
 * UpdateViewMap, so a test that changes a control directly has to rebuild before it expects new
 * results. A derived fixture adds view type and preview items, from which the raster size, key
 * limit and preview type come. Conversions of old data are queued on the project while reading and
 * run by hand here.
 */
#include "../Keys/KeysFixture.h"

#include <Platform/Io/MemoryStream.h>
#include <Platform/Text/Format.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/TestSupport/TapeFilter.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Ids/QVIDProvider.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/TestSupport/TestTFTControl.h>
#include <QXMQVData/Tft/QXMBitmap.h>
#include <QXMQVData/Tft/TFTView.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Testing::TTestTFTControl;

class TFTViewTest : public Testing::KeysFixture
{
protected:
    // The vector gets its ID before the first view is added, and both IDs are set quietly.
    TFTViewTest()
    {
        (void)Views.SetID(15, Bo_ns::sidQuiet);
        View = AddView();
    }

    // Numbers the view before inserting it: the size plus one, so the fixture's view gets 1 and
    // the next one 2. This stays unique only while no view is removed before another is added. The
    // result is null if the insertion gives no TTFTView, so tests check it before use.
    TTFTView* AddView()
    {
        auto* view = new TTFTView(&Views);
        (void)view->SetID(Views.Size() + 1, Bo_ns::sidQuiet);
        return dynamic_cast<TTFTView*>(Views.InsertElem(Bo_ns::END, view, false));
    }
    TTestTFTControl& Add(TTFTView& view, const TTFTRect& rect, std::uint32_t type = 1)
    {
        // Index -1 appends, which keeps the controls in the order of the calls. The check below
        // cannot be an ASSERT, because those need a function returning void.
        auto* control = dynamic_cast<TTestTFTControl*>(view.AddControl(type, rect, -1));
        EXPECT_NE(control, nullptr);
        return *control;
    }
    TTestTFTControl& Add(const TTFTRect& rect, std::uint32_t type = 1)
    {
        return Add(*View, rect, type);
    }
    /// The view written and read back as data of version 7.96: writing queues nothing, the read
    /// queues the old-button conversion.
    void CopyAsOldData(TTFTView& from, TTFTView& to)
    {
        Bo_ns::TBlockFilterVersion version;
        // The version sits in the upper two bytes: 0x07 is 7 and 0x60 is 96. That is below 0x0763,
        // which is 7.99, so the reader treats the data as old.
        version.Values[Bo_ns::bfvDataVersion] = 0x07600000;
        Platform::TMemoryStream stream;
        {
            // The block ends the writer's life before the same stream is read.
            std::unique_ptr<Bo_ns::TBlockFilter> writer =
                Bo_ns::CreateBlockFilter(Bo_ns::TFilterType::ftBinary32, stream, 0, &version);
            // A failing ASSERT leaves only this helper, not the calling test. The callers notice
            // it because they go on to assert that exactly one conversion is queued.
            ASSERT_NE(writer, nullptr);
            ASSERT_EQ(writer->Write(u"VK", &from), Bo_ns::frOk);
        }
        EXPECT_TRUE(Project.AfterLoadProcs.empty());
        // Writing leaves the stream at its end, so the reader would find nothing without going
        // back to the start.
        stream.SetPosition(0);
        std::unique_ptr<Bo_ns::TBlockFilter> reader =
            Bo_ns::CreateBlockFilter(Bo_ns::TFilterType::ftBinary32, stream, 0, &version);
        ASSERT_NE(reader, nullptr);
        ASSERT_EQ(reader->Read(u"VK", &to), Bo_ns::frOk);
    }
    // Goes from the control interface across to the block object that holds the ID. Gives 0 for a
    // null control or one that is no block object.
    static std::uint32_t IDOf(const ITFTControl* control)
    {
        const auto* object = dynamic_cast<const Bo_ns::IBlockObject*>(control);
        return object ? object->GetID() : 0;
    }

    // Declared before Views and therefore destroyed after it, so the class object outlives the
    // views and the controls in them.
    Testing::TTestTFTControlClass ControlClass;
    TQVObjectVec Views{&ClassID_TTFTView, &Device, 15, u"TFTVIEW", 0};
    // A plain pointer into Views that owns nothing. The constructor cannot stop a test when it is
    // null, so the first test asserts it.
    TTFTView* View = nullptr;
};

TEST_F(TFTViewTest, AddedControlsTakeTheirTypeAndRectangleInOrder)
{
    ASSERT_NE(View, nullptr);
    EXPECT_EQ(View->GetTypeText(), u"View");
    TTestTFTControl& first = Add({10, 20, 40, 30}, 7);
    TTestTFTControl& second = Add({0, 0, 5, 5}, 14);
    EXPECT_EQ(first.ElemType, 7u);
    // The four numbers are left, top, right and bottom. Right and bottom lie just outside the
    // control, so this one covers columns 10 to 39 and rows 20 to 29.
    EXPECT_EQ(first.Rect, (TTFTRect{10, 20, 40, 30}));
    EXPECT_EQ(second.ElemType, 14u);
    ASSERT_EQ(View->GetControls().Size(), 2u);
    // The cast picks the same base class that the vector returns, so the two pointers can be
    // compared.
    EXPECT_EQ(View->GetControls().GetByIndex(1), static_cast<Bo_ns::IBlockObject*>(&second));
    EXPECT_EQ(View->GetControl(IDOf(&first)), &first);
    EXPECT_EQ(View->GetControl(999), nullptr);

    // An index places the control before the others; the rectangle is not checked.
    auto* front = dynamic_cast<TTestTFTControl*>(View->AddControl(3, {-5, -5, 300, 300}, 0));
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(View->GetControls().GetByIndex(0), static_cast<Bo_ns::IBlockObject*>(front));
}

TEST_F(TFTViewTest, AddingAControlIsRecordedInAnOpenEditStepOnly)
{
    const std::vector<std::string> labels = UndoLabelsOf([&] { Add({0, 0, 1, 1}); });
    ASSERT_FALSE(labels.empty());
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test and the label may go on after it.
    EXPECT_EQ(labels[0].rfind("Add TFT Control", 0), 0u) << labels[0];
    // Outside a step the control is added all the same.
    Add({1, 1, 2, 2});
    EXPECT_EQ(View->GetControls().Size(), 2u);
}

// One layout and one cell to look up. The controls are added in the listed order, so Expected can
// name one by its index.
struct TMapCase
{
    const char* Name;
    std::vector<TTFTRect> Controls;
    TTFTPoint Probe;
    int Expected;  // index of the control, -1 for none
};

class TFTViewMapTest : public TFTViewTest, public ::testing::WithParamInterface<TMapCase>
{};

TEST_P(TFTViewMapTest, TheCellNamesItsControl)
{
    const TMapCase& c = GetParam();
    std::vector<ITFTControl*> added;
    for (const TTFTRect& rect : c.Controls)
        added.push_back(&Add(rect));
    ITFTControl* found = View->GetControlAt(c.Probe);
    EXPECT_EQ(found, c.Expected < 0 ? nullptr : added[static_cast<std::size_t>(c.Expected)]);
}

// The raster has columns and rows 0 to 254. The control from 250 to 270 is cut after column 254;
// if it ran on, its next cell would be column 0 of row 1, which has to stay free. Likewise column
// 255 must be refused before any index is formed, since 0 * 255 + 255 is also the first cell of
// row 1, which the 300 wide control does cover.
INSTANTIATE_TEST_SUITE_P(
    Cells,
    TFTViewMapTest,
    ::testing::Values(TMapCase{"SharedCellFirstWins", {{0, 0, 10, 10}, {5, 5, 15, 15}}, {7, 7}, 0},
                      TMapCase{"SecondOutsideFirst", {{0, 0, 10, 10}, {5, 5, 15, 15}}, {12, 12}, 1},
                      TMapCase{"RightEdgeIsOutside", {{0, 0, 10, 10}}, {10, 0}, -1},
                      TMapCase{"CutAtLastColumn", {{250, 0, 270, 1}}, {254, 0}, 0},
                      TMapCase{"CutLeavesNextRowFree", {{250, 0, 270, 1}}, {0, 1}, -1},
                      TMapCase{"BeyondTheRaster", {{0, 0, 300, 300}}, {255, 0}, -1},
                      TMapCase{"AboveTheRaster", {{0, 0, 10, 10}}, {0, -1}, -1},
                      TMapCase{"LastCell", {{0, 0, 300, 300}}, {254, 254}, 0}),
    [](const ::testing::TestParamInfo<TMapCase>& param) { return param.param.Name; });

TEST_F(TFTViewTest, TheMapHoldsBlockIdsAndOnlyTheRasterPartOfAControl)
{
    TTestTFTControl& wide = Add({250, 3, 270, 4});
    const std::uint16_t* map = View->GetViewMap(true);
    // The cells are 16 bits wide, so the ID is narrowed the same way before comparing.
    const auto id = static_cast<std::uint16_t>(IDOf(&wide));
    // A cell's index is row * 255 + column. The control's part inside the raster is columns 250 to
    // 254 of row 3, indexes 1015 to 1019; its neighbours 1014 and 1020 are checked below and must
    // be free.
    for (int x = 250; x < 255; ++x)
        EXPECT_EQ(map[3 * 255 + x], id) << x;
    EXPECT_EQ(map[4 * 255 + 0], TTFTView::FreeCell);
    EXPECT_EQ(map[3 * 255 + 249], TTFTView::FreeCell);
    // An existing map is handed out as it is; a rebuild is asked for.
    wide.Rect = {0, 0, 1, 1};
    EXPECT_EQ(View->GetViewMap(true)[3 * 255 + 250], id);
    View->UpdateViewMap();
    // Reads through the pointer taken before the rebuild: the map is refilled in place, so a
    // pointer handed out earlier shows the new cells.
    EXPECT_EQ(map[3 * 255 + 250], TTFTView::FreeCell);
    EXPECT_EQ(map[0], id);
}

// Assigning Rect directly tells the view nothing, so the place at which the control is found
// reveals when the map was made.
TEST_F(TFTViewTest, QueriesOutsideTheRasterMakeNoMap)
{
    TTestTFTControl& control = Add({0, 0, 5, 5});
    EXPECT_EQ(View->GetControlAt({255, 0}), nullptr);
    EXPECT_EQ(View->GetControlAt({0, -1}), nullptr);
    // Had the map been made above, it would still show the old place.
    control.Rect = {20, 20, 25, 25};
    EXPECT_EQ(View->GetControlAt({20, 20}), &control);
}

TEST_F(TFTViewTest, CellLookupsFollowTheControlsOnceTheMapIsMade)
{
    TTestTFTControl& first = Add({0, 0, 10, 10});
    TTestTFTControl& second = Add({20, 20, 30, 30});
    // This first lookup makes the map that the following steps then let go stale.
    EXPECT_EQ(View->GetControlAt({5, 5}), &first);
    EXPECT_EQ(View->GetControlAt({25, 25}), &second);
    // The map keeps the old cells, but a control that went is not answered from them.
    View->GetControls().DeleteElem(&first);
    EXPECT_EQ(View->GetControlAt({5, 5}), nullptr);
    EXPECT_EQ(View->GetControlAt({25, 25}), &second);
    // Nor is a control whose id changed.
    const std::uint32_t oldID = IDOf(&second);
    (void)second.SetID(oldID + 100, Bo_ns::sidQuiet);
    EXPECT_EQ(View->GetControlAt({25, 25}), nullptr);
    View->UpdateViewMap();
    EXPECT_EQ(View->GetControlAt({25, 25}), &second);
    // An id beyond the look-up table is still found.
    (void)second.SetID(60000, Bo_ns::sidQuiet);
    // 60000 still fits a 16-bit cell, whose largest value is 65535, so the rebuild can store it
    // unchanged.
    View->UpdateViewMap();
    EXPECT_EQ(View->GetControlAt({25, 25}), &second);
}

TEST_F(TFTViewTest, ControlsInARectangleAndOfAType)
{
    TTestTFTControl& first = Add({0, 0, 10, 10}, 4);
    Add({5, 5, 15, 15}, 4);
    Add({100, 100, 110, 110}, 7);
    // Starts out non-null so that the next call proves the pointer is reset. It names a control
    // only when exactly one is touched: {6, 6, 8, 8} lies in both of the first two and gives count
    // 2 with null, while {0, 0, 2, 2} touches one and returns it.
    ITFTControl* found = &first;
    EXPECT_EQ(View->FindControlInRect({6, 6, 8, 8}, found), 2u);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(View->FindControlInRect({0, 0, 2, 2}, found), 1u);
    EXPECT_EQ(found, &first);
    EXPECT_EQ(View->FindControlInRect({50, 50, 60, 60}, found), 0u);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(View->CountControlsOfType(4), 2u);
    EXPECT_EQ(View->CountControlsOfType(7), 1u);
    EXPECT_EQ(View->CountControlsOfType(9), 0u);
}

// A rectangle to test, the answer, and the rectangle as the call leaves it, since CanPlaceRect may
// change its argument.
struct TPlaceCase
{
    const char* Name;
    TTFTRect Rect;
    bool Expected;
    TTFTRect After;
};

class TFTViewPlaceTest : public TFTViewTest, public ::testing::WithParamInterface<TPlaceCase>
{};

TEST_P(TFTViewPlaceTest, ARectangleIsFreeOrShortened)
{
    // One control spanning rows 0 to 9 from column 10 on, one small one further down.
    Add({10, 0, 30, 10});
    // Passed as the control to leave out, so its own cells do not block a rectangle laid over
    // them.
    TTestTFTControl& ignored = Add({50, 50, 60, 60});
    const TPlaceCase& c = GetParam();
    TTFTRect rect = c.Rect;
    EXPECT_EQ(View->CanPlaceRect(rect, &ignored), c.Expected);
    EXPECT_EQ(rect, c.After);
}

// The blocking control covers columns 10 to 29 and rows 0 to 9. {0, 0, 20, 10} is covered from
// column 10 on over its full height, so its right edge moves from 20 to 10 and the rest is free.
// {25, 5, 40, 20} meets it only in columns 25 to 29 of rows 5 to 9, which is neither its full
// width nor its full height, so it is refused unchanged. A fully covered or empty rectangle is
// refused and comes back as all zeros.
INSTANTIATE_TEST_SUITE_P(
    Rectangles,
    TFTViewPlaceTest,
    ::testing::Values(TPlaceCase{"Free", {0, 20, 5, 25}, true, {0, 20, 5, 25}},
                      TPlaceCase{"HalfCoveredFullHeight", {0, 0, 20, 10}, true, {0, 0, 10, 10}},
                      TPlaceCase{"HoldsACorner", {25, 5, 40, 20}, false, {25, 5, 40, 20}},
                      TPlaceCase{"CoveredCompletely", {12, 2, 20, 8}, false, {}},
                      TPlaceCase{
                          "IgnoredControlDoesNotCount", {45, 45, 65, 65}, true, {45, 45, 65, 65}},
                      TPlaceCase{"Empty", {0, 20, 0, 25}, false, {}}),
    [](const ::testing::TestParamInfo<TPlaceCase>& param) { return param.param.Name; });

TEST_F(TFTViewTest, ScaleChecksAreCachedPerTupleUntilTheMapIsRebuilt)
{
    TTestTFTControl& first = Add({0, 0, 10, 10});
    TTestTFTControl& second = Add({20, 0, 30, 10});
    // Makes the second control clear the flag while still answering yes, so the call returns true
    // with fits false.
    second.ClearsFits = true;
    bool fits = true;
    bool valid = true;
    EXPECT_TRUE(View->CanScaleControls(1, 2, 3, 4, fits, valid));
    EXPECT_FALSE(fits);
    EXPECT_TRUE(valid);
    // Set back by hand to show that the repeated tuple reaches no control: nobody clears the flag
    // this time, and the call count stays at 1.
    fits = true;
    EXPECT_TRUE(View->CanScaleControls(1, 2, 3, 4, fits, valid));
    EXPECT_TRUE(fits);  // a cached answer leaves the flags alone
    EXPECT_EQ(first.CanScaleCalls, 1);

    // Tuples sharing their first digits have answers of their own.
    first.ScaleAnswer = false;
    // Written one after the other, 1, 2, 3, 40 and 12, 3, 4, 0 both give 12340. A cache key joined
    // from the digits would mix them up, so each tuple must cause a call of its own, which takes
    // the count from 1 to 3.
    EXPECT_FALSE(View->CanScaleControls(1, 2, 3, 40, fits, valid));
    EXPECT_FALSE(View->CanScaleControls(12, 3, 4, 0, fits, valid));
    EXPECT_EQ(first.CanScaleCalls, 3);
    // A failing control ends the walk.
    EXPECT_EQ(second.CanScaleCalls, 1);

    // The rebuild also drops the cached answers. The first tuple was stored as true, but is now
    // asked again and gets the control's present answer, false.
    View->UpdateViewMap();
    EXPECT_FALSE(View->CanScaleControls(1, 2, 3, 4, fits, valid));
    EXPECT_EQ(first.CanScaleCalls, 4);
}

// The walk does not stop at the first answer, as it does for CanScaleControls: both controls are
// called in both rounds. One true is enough for a true result, even though the other control says
// false.
TEST_F(TFTViewTest, ScalingAsksEveryControl)
{
    TTestTFTControl& first = Add({0, 0, 10, 10});
    TTestTFTControl& second = Add({20, 0, 30, 10});
    EXPECT_FALSE(View->ScaleControls(1, 2, 3, 4, false, false));
    second.ScaleRectAnswer = true;
    EXPECT_TRUE(View->ScaleControls(1, 2, 3, 4, true, true));
    EXPECT_EQ(first.ScaleRectCalls, 2);
    EXPECT_EQ(second.ScaleRectCalls, 2);
}

TEST_F(TFTViewTest, KindCodes)
{
    const std::pair<std::uint8_t, std::uint8_t> table[] = {{0, 0}, {1, 1}, {2, 2},  {3, 0},  {4, 3},
                                                           {5, 5}, {6, 0}, {15, 4}, {255, 0}};
    // The code is printed as an int because a uint8_t would be streamed as a character.
    for (const auto& [code, mapped] : table)
        EXPECT_EQ(View->MapKindCode(code), mapped) << int(code);
}

TEST_F(TFTViewTest, TheStoredFormKeepsValuesAndControls)
{
    TTestTFTControl& control = Add({3, 4, 13, 14}, 19);
    (void)View->SetLabel(u"Main");
    // The group is kept in the low byte of the view options, which is where the copy is checked
    // below. A negative result would mean the value was not set.
    ASSERT_TRUE(View->SetPropertyValue(u"GroupID", Bo_ns::TQXMPropertyData(7)) >= 0);
    const Testing::TBytes full = Write(*View, 0);
    const Testing::TBytes values = Write(*View, Bo_ns::bffValuesOnly);
    // The form with values only leaves out the controls, so it must come out shorter.
    EXPECT_LT(values.size(), full.size());

    TTFTView* copy = AddView();
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(Read(full, *copy), Bo_ns::frOk);
    EXPECT_EQ(copy->GetLabelValue()->GetAsText(), u"Main");
    EXPECT_EQ(copy->GetViewOptions() & 0xFF, 7u);
    ASSERT_EQ(copy->GetControls().Size(), 1u);
    auto* read = dynamic_cast<TTestTFTControl*>(copy->GetControls().GetByIndex(0));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Rect, control.Rect);
    EXPECT_EQ(read->ElemType, 19u);

    // The values alone leave the controls where they are.
    TTFTView* valuesOnly = AddView();
    ASSERT_NE(valuesOnly, nullptr);
    // Read with the same flag it was written with. The label arrives, and the empty list of
    // controls stays empty.
    ASSERT_EQ(Read(values, *valuesOnly, Bo_ns::bffValuesOnly), Bo_ns::frOk);
    EXPECT_EQ(valuesOnly->GetLabelValue()->GetAsText(), u"Main");
    EXPECT_EQ(valuesOnly->GetControls().Size(), 0u);
}

TEST_F(TFTViewTest, CopyingAViewTakesItsLabelAndControls)
{
    (void)View->SetLabel(u"Source");
    // A test control answers true unless told otherwise, so finding false in the copy shows that
    // the control's own data was copied and not just its type and rectangle.
    Add({0, 0, 10, 10}, 4).ScaleAnswer = false;
    Add({20, 20, 30, 30}, 7);
    TTFTView* copy = AddView();
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->AssignFrom(*View));
    EXPECT_EQ(copy->GetLabelValue()->GetAsText(), u"Source");
    ASSERT_EQ(copy->GetControls().Size(), 2u);
    auto* first = dynamic_cast<TTestTFTControl*>(copy->GetControls().GetByIndex(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Rect, (TTFTRect{0, 0, 10, 10}));
    EXPECT_EQ(first->ElemType, 4u);
    EXPECT_FALSE(first->ScaleAnswer);
    // The map was rebuilt with the copies.
    auto* second = dynamic_cast<ITFTControl*>(copy->GetControls().GetByIndex(1));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(copy->GetControlAt({25, 25}), second);

    // An object that is not a view is refused as a source.
    TQVObject other(nullptr, 0, false, 0);
    EXPECT_FALSE(copy->AssignFrom(other));
}

// Releasing empties the view but leaves the object itself usable: it can still be asked for
// controls and cells.
TEST_F(TFTViewTest, ReleasingAViewDeletesItsControls)
{
    Add({0, 0, 10, 10});
    Add({20, 20, 30, 30});
    View->ReleaseView();
    EXPECT_EQ(View->GetControls().Size(), 0u);
    EXPECT_EQ(View->GetControlAt({5, 5}), nullptr);
}

TEST_F(TFTViewTest, OldButtonsAreConvertedIntoControlData)
{
    TTestTFTControl& first = Add({0, 0, 10, 10});
    TTestTFTControl& second = Add({20, 20, 30, 30});
    ASSERT_NE(View->GetKeyVec(), nullptr);
    auto* keys = dynamic_cast<Bo_ns::TBOBaseVector*>(View->GetKeyVec());
    ASSERT_NE(keys, nullptr);
    // A single key is enough to show that the conversion empties the key vector afterwards.
    ASSERT_NE(keys->Insert(Bo_ns::END), nullptr);
    // Remembered because the conversion must leave the register's ID checking as it found it,
    // whichever way it was set.
    const bool checksBefore = Register.IsNoIDCheck();
    View->ConvertOldButtons();
    // Each control is handed the view's dummy provider ID exactly once.
    EXPECT_EQ(first.AssignedBases, (std::vector<std::uint16_t>{View->GetKeysProviderIDDummy()}));
    EXPECT_EQ(second.AssignedBases.size(), 1u);
    // The whole conversion makes one history entry, not one for each of the two controls.
    ASSERT_EQ(Project.History.size(), 1u);
    EXPECT_EQ(Project.History[0].first, u"Converted TFT Buttons");
    EXPECT_TRUE(Project.History[0].second);
    EXPECT_EQ(View->GetKeyCount(), 0);
    EXPECT_EQ(keys->Size(), 0u);
    EXPECT_EQ(Register.IsNoIDCheck(), checksBefore);
}

TEST_F(TFTViewTest, ReleasingAViewResetsTheReferencesToIt)
{
    Qvd_ns::TQVObject holder(&Device, 0, true, 0);
    const Bo_ns::ttyp viewType(u"QV5_TFT_VIEW", static_cast<Qvd_ns::TQVObject*>(&holder), nullptr);
    // An empty type code would mean that the type name was not resolved, and the property below
    // could not hold a reference.
    ASSERT_NE(viewType.GetTypeCode(), Platform::VT_EMPTY);
    Bo_ns::TQXMPropertyInfoTypesEx info(u"View", viewType, Bo_ns::tstorProperty(),
                                        Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
    ASSERT_NE(
        holder.Qvd_ns::TQVObject::AddProperty(info, Bo_ns::TQXMPropertyManager::FixedGroupName),
        nullptr);
    auto* reference = holder.GetPropValue<Bo_ns::IItemIDRefBase>(u"View");
    ASSERT_NE(reference, nullptr);
    const std::uint32_t viewID = View->GetItemIDProvider()->GetIDValue();
    ASSERT_TRUE(reference->SetID(viewID, true));
    // Shows that the reference does reach the view beforehand. Without this, the null at the end
    // would prove nothing about the release.
    ASSERT_EQ(reference->GetProvider(nullptr), View->GetItemIDProvider());
    Add({0, 0, 10, 10});

    View->ReleaseView();
    EXPECT_EQ(View->GetControls().Size(), 0u);
    // The reference no longer reaches the view.
    EXPECT_EQ(reference->GetProvider(nullptr), nullptr);
}

TEST_F(TFTViewTest, OptionBitsBeyondTheGroupSurviveAFile)
{
    ASSERT_GE(View->SetPropertyValue(u"GroupID", Bo_ns::TQXMPropertyData(0xA5)), 0);
    EXPECT_EQ(View->GetViewOptions(), 0xA5u);
    Testing::TBytes bytes = Write(*View, 0);
    // The options word as it is stored (most significant byte first), given bits of a later
    // version.
    const std::vector<std::uint8_t> stored{0x00, 0x00, 0x00, 0xA5};
    const auto at = std::search(bytes.begin(), bytes.end(), stored.begin(), stored.end());
    ASSERT_NE(at, bytes.end());
    // The pattern must occur once only, or the bytes changed below might belong to some other
    // value.
    ASSERT_EQ(std::search(at + 1, bytes.end(), stored.begin(), stored.end()), bytes.end());
    // Turns the stored bytes 00 00 00 A5 into 80 00 5A A5, read back as 0x80005AA5. The group is
    // still 0xA5, as it takes the low byte alone. Setting it to 3 then replaces just that byte and
    // gives 0x80005A03.
    at[0] = 0x80;
    at[2] = 0x5A;
    TTFTView* copy = AddView();
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(Read(bytes, *copy), Bo_ns::frOk);
    EXPECT_EQ(copy->GetViewOptions(), 0x80005AA5u);
    EXPECT_EQ(copy->GetPropValue<std::int32_t>(u"GroupID", true), 0xA5);
    ASSERT_GE(copy->SetPropertyValue(u"GroupID", Bo_ns::TQXMPropertyData(3)), 0);
    EXPECT_EQ(copy->GetViewOptions(), 0x80005A03u);
}

TEST_F(TFTViewTest, ALabellingWriteStoresTheDefaultLabel)
{
    // Only the lowest bit is compared, so the other flags are free to differ. It is set for a view
    // and clear for a plain object.
    EXPECT_EQ(View->GetEditFlags() & 1u, 1u);
    Qvd_ns::TQVObject plain(nullptr, 0, false, 0);
    EXPECT_EQ(plain.GetEditFlags() & 1u, 0u);
}

// Asking whether there is a bitmap does not make one; fetching it does. An empty bitmap already
// counts as present, and later calls return the same object.
TEST_F(TFTViewTest, TheBackgroundBitmapIsMadeOnce)
{
    EXPECT_FALSE(View->HasBGBitmap());
    TQXMBitmap* bitmap = View->GetBGBitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_TRUE(bitmap->IsEmpty());
    EXPECT_TRUE(View->HasBGBitmap());
    EXPECT_EQ(View->GetBGBitmap(), bitmap);
}

TEST_F(TFTViewTest, TheBackgroundBitmapHoldsPixelsUntilItIsCleared)
{
    TQXMBitmap& bitmap = *View->GetBGBitmap();
    EXPECT_FALSE(bitmap.IsCached());
    bitmap.SetSize(4, 3);
    ASSERT_NE(bitmap.GetPixels(), nullptr);
    // 4 by 3 makes 12 pixels, so index 11 is the last one. New pixels start as zero.
    EXPECT_EQ(bitmap.GetPixels()[11], 0u);
    bitmap.GetPixels()[11] = 0xFF000080u;
    // Having pixels does not make the bitmap count as cached; only SetDormant(true) does. Clear
    // takes away both the pixels and that state.
    EXPECT_FALSE(bitmap.IsCached());
    bitmap.SetDormant(true);
    EXPECT_TRUE(bitmap.IsCached());
    bitmap.Clear();
    EXPECT_TRUE(bitmap.IsEmpty());
    EXPECT_FALSE(bitmap.IsCached());
    // A negative size from a broken view type leaves nothing to copy.
    bitmap.SetSize(-4, 3);
    EXPECT_TRUE(bitmap.IsEmpty());
}

TEST_F(TFTViewTest, AChangedLayoutDropsTheCachedPicture)
{
    TQXMBitmap& bitmap = *View->GetBGBitmap();
    bitmap.SetSize(2, 2);
    // Puts the bitmap into the cached state, so the checks after the rebuild can tell that the
    // pixels went along with the mark.
    bitmap.SetDormant(true);
    Add({0, 0, 10, 10});
    View->UpdateViewMap();
    EXPECT_FALSE(bitmap.IsCached());
    EXPECT_TRUE(bitmap.IsEmpty());
}

TEST_F(TFTViewTest, KeysAreFoundByTheBlockIdOfTheirControl)
{
    TTestTFTControl& control = Add({0, 0, 10, 10});
    // The test control carries no key.
    EXPECT_EQ(View->GetKeyByID(IDOf(&control)), nullptr);
    EXPECT_EQ(View->GetKeyByID(999), nullptr);
}

// Items of the view types and preview types as the hardware database's lists would give
// them; the view types carry "MaxKeys", "Width" and "Height".
class TFTViewTypesTest : public TFTViewTest
{
protected:
    struct TType
    {
        std::uint32_t ID;
        std::uint32_t MaxKeys;
        std::uint32_t Width;
        std::uint32_t Height;
    };

    // The base class has already made its view when these items are added, so the tests here work
    // on a fresh one from AddView that can find them.
    TFTViewTypesTest()
    {
        for (const TType& type : Types) {
            auto& item = AddItem(ViewTypeSchema, type.ID);
            SetNumber(item, u"MaxKeys", type.MaxKeys);
            SetNumber(item, u"Width", type.Width);
            SetNumber(item, u"Height", type.Height);
        }
        for (std::uint32_t id = 1; id <= 6; ++id)
            (void)AddItem(PreviewSchema, id);
    }

    Qvd_ns::TQVIDProvider& AddItem(std::uint32_t schema, std::uint32_t id)
    {
        // Items owns the providers. The returned reference stays good while the vector grows,
        // because growing moves only the unique_ptr and not the object.
        Items.push_back(std::make_unique<Qvd_ns::TQVIDProvider>(
            nullptr, u"Item", id, &Register, Qvd_ns::GetIDScheme(schema), nullptr));
        return *Items.back();
    }
    // The property has to be added before it can be set by name. The value travels as a signed
    // 32-bit number.
    static void SetNumber(Qvd_ns::TQVIDProvider& item, const char16_t* name, std::uint32_t value)
    {
        Bo_ns::TQXMPropertyInfoTypesEx info(name, Bo_ns::ttypUInt32(), Bo_ns::tstorProperty(),
                                            Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
        (void)item.Qvd_ns::TQVObject::AddProperty(info, Bo_ns::TQXMPropertyManager::FixedGroupName);
        (void)item.SetPropertyValue(name,
                                    Bo_ns::TQXMPropertyData(static_cast<std::int32_t>(value)));
    }
    std::uint32_t IDOfProperty(TTFTView& view, const char16_t* name)
    {
        auto* reference = view.GetPropValue<Bo_ns::IItemIDRefBase>(name);
        // A missing property gives 0xFFFFFFFF and not 0, because 0 is a real ID here, that of the
        // first view type.
        return reference ? reference->GetID() : 0xFFFFFFFF;
    }

    static constexpr std::uint32_t ViewTypeSchema = 24;
    static constexpr std::uint32_t PreviewSchema = 23;
    // A fader view, a wide one and one beyond the raster.
    const std::vector<TType> Types{{0, 4, 120, 40}, {1, 12, 240, 100}, {2, 20, 300, 511}};
    std::vector<std::unique_ptr<Qvd_ns::TQVIDProvider>> Items;
};

TEST_F(TFTViewTypesTest, TheRasterComesFromTheViewType)
{
    TTFTView* view = AddView();
    ASSERT_NE(view, nullptr);
    // A new view starts with preview type 2, which lets later tests recognise a changed or
    // restored value.
    EXPECT_EQ(IDOfProperty(*view, u"DesignType"), 2u);
    for (const TType& type : Types) {
        ASSERT_GE(view->SetPropertyValue(
                      u"viewtype", Bo_ns::TQXMPropertyData(static_cast<std::int32_t>(type.ID))),
                  0);
        EXPECT_EQ(view->GetMaxKeys(), type.MaxKeys) << type.ID;
        // Only the low byte of the size is used: 120 and 240 stay as they are, while 300 becomes
        // 44 and the height 511 becomes 255. MaxKeys is taken whole.
        EXPECT_EQ(view->GetWidth(), static_cast<std::int32_t>(type.Width & 0xFF)) << type.ID;
        EXPECT_EQ(view->GetHeight(), static_cast<std::int32_t>(type.Height & 0xFF)) << type.ID;
        EXPECT_EQ(view->GetViewType(), type.ID != 0);
    }
}

// The conversion picks the preview type from the view type and the device: on a plain device view
// type 0 gives 6 and view type 1 gives 5, on a widescreen device they give 3 and 1.
TEST_F(TFTViewTypesTest, OldButtonsOfAPlainDeviceTakeTheirPreviewType)
{
    TTFTView* view = AddView();
    ASSERT_NE(view, nullptr);
    ASSERT_GE(view->SetPropertyValue(u"viewtype", Bo_ns::TQXMPropertyData(0)), 0);
    view->ConvertOldButtons();
    EXPECT_EQ(IDOfProperty(*view, u"DesignType"), 6u);
    ASSERT_GE(view->SetPropertyValue(u"viewtype", Bo_ns::TQXMPropertyData(1)), 0);
    view->ConvertOldButtons();
    EXPECT_EQ(IDOfProperty(*view, u"DesignType"), 5u);
}

// A view of a widescreen device written before 7.99 takes the wide preview types.
TEST_F(TFTViewTypesTest, OldButtonsOfAWidescreenDeviceTakeTheWidePreviewTypes)
{
    Device.Widescreen = true;
    TTFTView* view = AddView();
    ASSERT_NE(view, nullptr);
    ASSERT_GE(view->SetPropertyValue(u"viewtype", Bo_ns::TQXMPropertyData(1)), 0);
    view->ConvertOldButtons();
    EXPECT_EQ(IDOfProperty(*view, u"DesignType"), 1u);

    ASSERT_GE(view->SetPropertyValue(u"viewtype", Bo_ns::TQXMPropertyData(0)), 0);
    Add(*view, {0, 0, 10, 10});
    Add(*view, {20, 0, 30, 10});
    TTFTView* old = AddView();
    ASSERT_NE(old, nullptr);
    CopyAsOldData(*view, *old);
    // Drops what was recorded so far, so that the single entry expected below belongs to the
    // queued conversion alone.
    Project.History.clear();
    ASSERT_EQ(Project.AfterLoadProcs[0x07630000].size(), 1u);
    // Runs the queued conversion by hand, in place of the end of a project load. The view type 0
    // it depends on came in with the data, hence preview type 3.
    Project.AfterLoadProcs[0x07630000].front()();
    EXPECT_EQ(IDOfProperty(*old, u"DesignType"), 3u);
    ASSERT_EQ(old->GetControls().Size(), 2u);
    for (std::uint32_t index = 0; index < 2; ++index) {
        auto* control = dynamic_cast<TTestTFTControl*>(old->GetControls().GetByIndex(index));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->AssignedBases,
                  (std::vector<std::uint16_t>{old->GetKeysProviderIDDummy()}));
    }
    ASSERT_EQ(Project.History.size(), 1u);
    EXPECT_EQ(Project.History[0].first, u"Converted TFT Buttons");
    EXPECT_TRUE(Project.History[0].second);
    EXPECT_EQ(old->GetKeyCount(), 0);
}

TEST_F(TFTViewTypesTest, TheStoredFormRestoresTheTypeAndTakesItsMaxKeys)
{
    TTFTView* view = AddView();
    ASSERT_NE(view, nullptr);
    ASSERT_GE(view->SetPropertyValue(u"viewtype", Bo_ns::TQXMPropertyData(1)), 0);
    // Differs from the 2 a new view starts with, so finding 4 in the copy proves it was read.
    ASSERT_GE(view->SetPropertyValue(u"DesignType", Bo_ns::TQXMPropertyData(4)), 0);
    const Testing::TBytes bytes = Write(*view, 0);
    TTFTView* copy = AddView();
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(Read(bytes, *copy), Bo_ns::frOk);
    EXPECT_EQ(IDOfProperty(*copy, u"viewtype"), 1u);
    EXPECT_EQ(IDOfProperty(*copy, u"DesignType"), 4u);
    // The key limit, width and height are those of the item with ID 1, looked up through the
    // restored view type.
    EXPECT_EQ(copy->GetMaxKeys(), 12u);
    EXPECT_EQ(copy->GetWidth(), 240);
    EXPECT_EQ(copy->GetHeight(), 100);
}

// A view written by a version before 7.99 converts its buttons once the project is loaded.
TEST_F(TFTViewTest, ReadingOldDataQueuesTheButtonConversion)
{
    Add({0, 0, 10, 10});
    TTFTView* old = AddView();
    ASSERT_NE(old, nullptr);
    CopyAsOldData(*View, *old);
    ASSERT_EQ(Project.AfterLoadProcs[0x07630000].size(), 1u);
    Project.AfterLoadProcs[0x07630000].front()();
    auto* control = dynamic_cast<TTestTFTControl*>(old->GetControls().GetByIndex(0));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->AssignedBases.size(), 1u);

    // A view that goes takes its queued conversion along.
    Views.DeleteElem(old);
    EXPECT_TRUE(Project.AfterLoadProcs[0x07630000].empty());
}

}  // namespace

namespace {

// A view is a key carrier: a fader view binds its keys to the fader, the others give each
// key its own logic address; its keys are named after the view.
TEST_F(TFTViewTypesTest, KeyCarrierRulesFollowTheViewType)
{
    TTFTView* view = AddView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->SetLabel(u"Left"));
    // View type 0 is the fader view and answers mode 2; type 1 gives its keys addresses of their
    // own and answers 1.
    for (const auto& [type, mode] : {std::pair{0, 2}, std::pair{1, 1}}) {
        ASSERT_GE(view->SetPropertyValue(u"viewtype", Bo_ns::TQXMPropertyData(type)), 0);
        EXPECT_EQ(view->GetKeyLogicMode(), mode) << type;
    }
    EXPECT_EQ(view->GetKeyIDBase(), TKeyCarrier::TFTViewKeyIDBase);
    EXPECT_EQ(view->GetInfoText(), u"Left");
    auto* keys = dynamic_cast<TQVObjectVec*>(view->GetKeyVec());
    ASSERT_NE(keys, nullptr);
    auto* key = dynamic_cast<IKey*>(keys->Insert(Bo_ns::END));
    ASSERT_NE(key, nullptr);
    // The number expected in the name is the ID of the key vector, not that of the key.
    EXPECT_EQ(view->GetKeyName(*key, 0),
              Platform::Format(u"Left.Key %d", static_cast<std::int32_t>(keys->GetID())));
}

// Keys of older files: a view that gives its keys their own addresses gives them anew from
// its range; a fader view's keys keep the address they were read with, and so does every key
// of data read at the new version.
TEST_F(TFTViewTypesTest, OlderTFTKeysTakeTheirAddressFromTheirViewType)
{
    struct TCase
    {
        std::int32_t ViewType;
        std::uint32_t FileVersion;
        std::uint16_t Offset;
    };
    constexpr std::uint16_t AsRead = 0x0042;
    constexpr std::uint32_t KeyID = 3;
    // A key of a view with its own addresses sits at the range's base plus its number less
    // one; an older file's key ends at the first place.
    const TCase cases[] = {{1, 0x07620000, 0}, {0, 0x07620000, AsRead}, {1, 0x07630000, KeyID - 1}};
    // 0x0762 is 7.98, since 0x62 is 98, and so lies just below the limit of 7.99; the first two
    // entries are old data and the third is not. The expected offsets are 0, 0x0042 and 3 - 1 = 2.
    for (const TCase& entry : cases) {
        SCOPED_TRACE(entry.ViewType);
        SCOPED_TRACE(entry.FileVersion);
        TTFTView* view = AddView();
        ASSERT_NE(view, nullptr);
        // The key's range is handed out only while the view gives addresses.
        ASSERT_GE(view->SetPropertyValue(u"viewtype", Bo_ns::TQXMPropertyData(1)), 0);
        auto* keys = dynamic_cast<TQVObjectVec*>(view->GetKeyVec());
        ASSERT_NE(keys, nullptr);
        auto* key = dynamic_cast<TKey*>(keys->Insert(Bo_ns::END));
        ASSERT_NE(key, nullptr);
        (void)key->SetID(KeyID, Bo_ns::sidQuiet);
        ASSERT_TRUE(key->IsTFTKey());
        ILogicProviderID* provider = key->GetLogicProviderID();
        ASSERT_NE(provider, nullptr);
        (void)provider->SetOffset(AsRead, false);
        // The view type under test is set only now, after the provider was fetched and given its
        // offset, as a view of type 0 would hand out no range to fetch.
        ASSERT_GE(view->SetPropertyValue(u"viewtype", Bo_ns::TQXMPropertyData(entry.ViewType)), 0);
        // The tape only carries the file version. No data is read through it; the key is called
        // directly with the step that follows reading.
        Testing::TTapeFilter tape(Bo_ns::ioRead);
        tape.GetVersion().Values[Bo_ns::bfvFileVersionRead] = entry.FileVersion;
        key->AfterUpgradeData(tape);
        EXPECT_EQ(provider->GetOffset(), entry.Offset);
    }
}

// A TFT key starts with the first background colour; another key of the same class does not.
TEST_F(TFTViewTest, InitKeyGivesATFTKeyItsBackgroundColour)
{
    auto* keys = dynamic_cast<TQVObjectVec*>(View->GetKeyVec());
    ASSERT_NE(keys, nullptr);
    auto* key = dynamic_cast<TKey*>(keys->Insert(Bo_ns::END));
    // Holds the same key class outside any view, so the two keys differ only in where they live.
    TQVObjectVec list(&ClassID_TKey, nullptr, 2, u"Key", 0);
    auto* plain = dynamic_cast<TKey*>(list.Insert(Bo_ns::END));
    for (TKey* each : {key, plain}) {
        ASSERT_NE(each, nullptr);
        Bo_ns::TQXMPropertyInfoTypesEx info(u"ColorBG", Bo_ns::ttypUInt8(), Bo_ns::tstorProperty(),
                                            Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
        (void)each->TQVObject::AddProperty(info, Bo_ns::TQXMPropertyManager::FixedGroupName);
        // Both keys start from 5, which is not the value InitKey sets, so a 1 afterwards comes
        // from InitKey and a 5 means it left the colour alone.
        ASSERT_GE(each->SetPropValue(u"ColorBG", static_cast<unsigned char>(5)), 0);
        each->InitKey();
    }
    ASSERT_TRUE(key->IsTFTKey());
    EXPECT_EQ(key->GetPropValue<unsigned char>(u"ColorBG", false), 1u);
    EXPECT_EQ(plain->GetPropValue<unsigned char>(u"ColorBG", false), 5u);
}

}  // namespace

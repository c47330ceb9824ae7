/*
 * Checks what each control type's layout produces: the kind of element, its text, its colours and
 * the settings calls made on it. There are two ways in. Preview draws a type without a control
 * object and so shows the layout's defaults, while Put adds a control to the view, whose
 * properties, key or colour codes the next DrawView reads. The recording element writes each
 * settings call as its number followed by its arguments, as in "0(4,3)", so tests can compare
 * calls as strings and in order.
 */
#include "TFTDrawerFixture.h"

#include <Components/QXMQVControls/QXMTFTGui/TFTControlGLDrawer.h>
#include <QXMQVData/Objects/QVObject.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TFTDrawerTests {

using Qxmtftgui::MakeElemID;
using Qxmtftgui::PreviewIndex;
using Testing::TRecordingElem;

namespace {

/// A key with a label and, on request, an "AuthGroups" value.
class TLayoutKey : public Qvd_ns::TQVObject, public Qvd_ns::IKey
{
public:
    QXM_BLOCK_CLASS_NAME("Testing::TLayoutKey")

    TLayoutKey()
        : Qvd_ns::TQVObject(nullptr, 0, false, 0)
    {}
    // Adds the property at run time, so one test can draw the same key first without and then with
    // it. The group is given its index before the property is placed in it.
    void AddAuthGroups(std::int32_t groups)
    {
        SetGroupIndex(u"Main", 1);
        Bo_ns::TQXMPropertyInfoTypesEx info(u"AuthGroups", Bo_ns::ttypInt32(),
                                            Bo_ns::tstorProperty(), Bo_ns::taccReadWrite(),
                                            Bo_ns::tpresDefault());
        EXPECT_NE(AddProperty(info, u"Main"), nullptr);
        EXPECT_GE(SetPropValue(u"AuthGroups", groups), 0);
    }
    bool IsFunctionClass(Platform::UStringView) const override { return false; }
    std::uint32_t GetNumber() const override { return 1; }
    std::uint32_t GetKeyType() const override { return KeyTypeListed; }
    // The label is passed on as it is, which is how the text set with SetLabel gets to the button.
    Platform::UString GetKeyLabelText() const override { return GetLabel(); }
    Platform::UString GetXMLClassName() const override { return {}; }
    Qvd_ns::IKeyCarrier* GetKeyCarrier() override { return nullptr; }
    bool AssignFrom(const Bo_ns::IQXMEditObject&) override { return false; }
    bool CanAssignFunction(std::uint16_t) override { return false; }
    Platform::UString GetTypeText() const override { return u"LayoutKey"; }
};

}  // namespace

// Joins a test view, a surface and a recording renderer to one drawer, which is declared last so
// that it is destroyed before the objects it points to.
class TFTControlLayoutsTest : public Testing::TQXMDataTest
{
protected:
    TFTControlLayoutsTest() { Drawer.SetTargetSize(250, 250); }

    TRecordingElem* Elem(std::uint32_t index, std::uint32_t sub)
    {
        Qxmqvgl::TGLElemInfo* record = Drawer.GetElemManager()->FindElem(MakeElemID(index, sub));
        return record ? static_cast<TRecordingElem*>(record->GetElement()) : nullptr;
    }
    // Passes null for the control, so the layout has only the type and the rectangle to go on.
    // Each preview uses the same element ID, so a test that goes through several types has to
    // delete the element between them.
    TRecordingElem* Preview(std::uint32_t type)
    {
        Drawer.DrawControl({10, 20, 50, 40}, type, nullptr, 0);
        return Elem(PreviewIndex, 0);
    }
    // The edges make a control 40 wide and 20 high. Repeated calls stack controls on the same
    // spot, so find their elements by the ID of the control returned.
    TDrawnControl* Put(std::uint32_t type) { return View.Add({10, 20, 50, 40}, type); }

    Testing::TTestTFTControlClass ControlClass{&TDrawnControl::Create};
    TDrawnView View;
    TTestSurface Surface;
    Testing::TRecordingTFTRenderer Renderer;
    TWindowlessControl Window;
    Basecontrol::TQXMBaseControlRenderer BaseRenderer{&Window, false};
    Qxmtftgui::TTFTControlGLDrawer Drawer{&Surface, &BaseRenderer, &Renderer};
};

TEST_F(TFTControlLayoutsTest, EachTypeMakesTheElementKindOfItsLayout)
{
    struct TRow
    {
        std::uint32_t Type;
        std::int32_t Kind;
    };
    // Several types share a kind: 11 and 17 both make kind 17, 10 and 16 kind 10, 12 and 18 kind
    // 12, 2 and 20 kind 2. Type 6 is left out because it makes no element, which is checked after
    // the loop.
    const TRow rows[] = {{0, 1},   {1, 1},   {2, 2},   {3, 3},   {4, 4},   {5, 1},   {7, 1},
                         {8, 8},   {9, 9},   {10, 10}, {11, 17}, {12, 12}, {13, 13}, {14, 14},
                         {15, 1},  {16, 10}, {17, 17}, {18, 12}, {19, 1},  {20, 2},  {21, 21},
                         {22, 22}, {23, 23}, {24, 24}, {25, 25}, {26, 26}, {27, 27}, {28, 1}};
    for (const TRow& row : rows) {
        TRecordingElem* element = Preview(row.Type);
        ASSERT_NE(element, nullptr) << row.Type;
        EXPECT_EQ(element->Kind, row.Kind) << row.Type;
        // Frees the shared preview ID, so the next type has to create its own element. After the
        // last row this also lets the check of type 6 find nothing.
        Drawer.GetElemManager()->DeleteElem(MakeElemID(PreviewIndex, 0));
    }
    EXPECT_EQ(Preview(6), nullptr);
    EXPECT_EQ(Qxmtftgui::LayoutOf(2).Statement,
              std::string("NewElem = DrawCtrlButton(Ctrl, aRect, aMode, L\"Button\")"));
    EXPECT_EQ(Qxmtftgui::LayoutOf(5).Statement,
              std::string("NewElem = DrawCtrlTimer8600(Ctrl, aRect, aMode)"));
    // A number without a layout of its own, such as 200, falls back to the one for unknown
    // controls.
    EXPECT_EQ(Qxmtftgui::LayoutOf(200).Statement,
              std::string("NewElem = DrawUnknownControl(Ctrl, aRect, aMode)"));
}

TEST_F(TFTControlLayoutsTest, LabelsWithAnEmptyLabelShowTheirTypesDefaultText)
{
    struct TRow
    {
        std::uint32_t Type;
        const char* Text;
        bool Background;
    };
    const TRow rows[] = {{1, "", false}, {5, "QN8600 Timer\\(obsolete)", false}, {7, "", true}};
    for (const TRow& row : rows) {
        TDrawnControl* control = Put(row.Type);
        Drawer.DrawView(&View);
        // Controls from earlier rows are still in the view and are drawn again, so the lookup goes
        // by the ID of this row's control.
        TRecordingElem* element = Elem(control->GetID(), 0);
        ASSERT_NE(element, nullptr) << row.Type;
        EXPECT_EQ(element->Text, row.Text) << row.Type;
        EXPECT_EQ(element->Color(4), 0xFF000000u);
        EXPECT_FLOAT_EQ(element->TextFactor, 1.2f);
        // Of the three types, only 7 uses its colour as a background.
        EXPECT_EQ(element->ColorIsBackground, row.Background) << row.Type;
    }
}

TEST_F(TFTControlLayoutsTest, AnAutomaticDisplayJoinsItsFunctionAndSelectionTexts)
{
    TDrawnControl* control = Put(7);
    control->AddProp(u"functionid", Bo_ns::ttypString127(), Platform::UString(u"Gain"));
    control->AddProp(u"selid", Bo_ns::ttypString127(), Platform::UString(u"Input 3"));
    Drawer.DrawView(&View);
    ASSERT_NE(Elem(control->GetID(), 0), nullptr);
    // One backslash joins the two texts, function first.
    EXPECT_EQ(Elem(control->GetID(), 0)->Text, "Gain\\Input 3");
    // A preview has no control to read properties from, so the placeholder appears instead.
    EXPECT_EQ(Preview(7)->Text, "(none)");
}

TEST_F(TFTControlLayoutsTest, AButtonWhoseKeyHasAuthGroupsGetsTheRestrictedOverlay)
{
    TLayoutKey key;
    ASSERT_TRUE(key.SetLabel(u"Talk"));
    TDrawnControl* plain = Put(2);
    TDrawnControl* restricted = View.Add({60, 20, 100, 40}, 2);
    // Without a key the button falls back to the text "Button"; the other one takes its text from
    // the key's label.
    plain->Key = nullptr;
    restricted->Key = &key;
    Drawer.DrawView(&View);
    // Having a key is not enough for the overlay. It appears only once the key has the AuthGroups
    // value, and the next frame picks that up without any rebuild.
    EXPECT_EQ(Elem(restricted->GetID(), 5), nullptr);
    key.AddAuthGroups(3);
    Drawer.DrawView(&View);
    TRecordingElem* overlay = Elem(restricted->GetID(), 5);
    ASSERT_NE(overlay, nullptr);
    // Red with an alpha of 0x40, about a quarter opaque, so the button below stays visible.
    EXPECT_EQ(overlay->Color(2), 0x40FF0000u);
    EXPECT_EQ(Elem(restricted->GetID(), 0)->Text, "Talk");
    EXPECT_EQ(Elem(plain->GetID(), 5), nullptr);
    EXPECT_EQ(Elem(plain->GetID(), 0)->Text, "Button");
    EXPECT_EQ(Elem(plain->GetID(), 0)->Color(2), 0x00FFFFFFu);
}

TEST_F(TFTControlLayoutsTest, AFilterBandWhoseColourCodeIsZeroGetsColourZero)
{
    TDrawnControl* control = Put(8);
    // A code of zero is a value that was set, not a missing one, so it has to give colour 0 and
    // not the colour for missing entries.
    control->ColorCodes[u"EQ2color"] = 0;
    Drawer.DrawView(&View);
    const std::vector<std::string>& calls = Elem(control->GetID(), 0)->Calls;
    ASSERT_EQ(calls.size(), 15u);
    // The recorder writes arguments as signed numbers, so the expected colour is cast first:
    // 0xFFFFCCCC reads as -13108.
    const std::string missing = std::to_string(static_cast<std::int32_t>(0xFFFFCCCC));
    EXPECT_EQ(calls[0], "3(0," + missing + ")");
    EXPECT_EQ(calls[1], "0(0," + std::to_string(0x11C500F4) + ")");
    // Band 1 is the one set through "EQ2color"; band 0 in the first call has no code and gets the
    // missing colour.
    EXPECT_EQ(calls[2], "3(1,0)");
    EXPECT_EQ(calls[14], "6(0,0)");
    // The last call tells the two ways in apart: its first argument is 1 for a preview and 0 for a
    // placed control.
    EXPECT_EQ(Preview(8)->Calls.back(), "6(1,0)");
}

TEST_F(TFTControlLayoutsTest, APictureWithoutImageShowsTheNoteInsetByOne)
{
    TDrawnControl* control = Put(27);
    Drawer.DrawView(&View);
    TRecordingElem* picture = Elem(control->GetID(), 0);
    TRecordingElem* note = Elem(control->GetID(), 7);
    ASSERT_TRUE(picture && note);
    EXPECT_EQ(picture->ImageSets, 1);
    // The image is still set once, though to null, and the note is then laid over the empty
    // picture.
    EXPECT_EQ(picture->Image, nullptr);
    EXPECT_EQ(note->Parent, picture);
    EXPECT_EQ(note->Kind, 1);
    EXPECT_EQ(note->Text, "(No image data)");
    // Placed relative to the picture, with one unit left free on each side: 40 - 2 = 38 wide and
    // 20 - 2 = 18 high.
    EXPECT_EQ(note->X, 1.0f);
    EXPECT_EQ(note->Y, 1.0f);
    EXPECT_EQ(note->Width, 38.0f);
    EXPECT_EQ(note->Height, 18.0f);
    EXPECT_EQ(note->Color(2), 0xFFFFFFFFu);
    EXPECT_EQ(note->Color(4), 0xFF000000u);
}

TEST_F(TFTControlLayoutsTest, AFourByThreeButtonListLabelsOnlyTheFirstSixAndDisablesFourToSix)
{
    TDrawnControl* control = Put(24);
    // Four columns by three rows make 12 buttons, twice as many as there are labels.
    control->AddProp(u"buttoncount_x", Bo_ns::ttypInt32(), 4);
    control->AddProp(u"buttoncount_Y", Bo_ns::ttypInt32(), 3);
    Drawer.DrawView(&View);
    const std::vector<std::string>& calls = Elem(control->GetID(), 0)->Calls;
    std::vector<std::string> texts;
    // Matches at the start of the string only, so it keeps the calls numbered 6, which carry the
    // labels.
    for (const std::string& call : calls)
        if (call.rfind("6(", 0) == 0)
            texts.push_back(call);
    EXPECT_EQ(texts, (std::vector<std::string>{"6(1,'ON')", "6(2,'OFF')", "6(3,'IN USE')",
                                               "6(4,'   ON   disabled')", "6(5,'  OFF   disabled')",
                                               "6(6,' IN USE disabled')"}));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "9(4,0)"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "9(3,1)"), 2);
    // Call 8 goes up to the last button, 4 x 3 = 12, and must not go on to 13.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "8(12,0)"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "8(13,0)"), 0);
    EXPECT_EQ(calls[2], "0(4,3)");
}

TEST_F(TFTControlLayoutsTest, AButtonListOfHugeCountsStaysWithinBytes)
{
    TDrawnControl* control = Put(24);
    // Both values lie outside a byte and are brought to its nearest end: 100000 columns become 255
    // and a width of -5 becomes 0. The 10 and the 2 in the expected calls belong to properties
    // that this test leaves unset.
    control->AddProp(u"buttoncount_x", Bo_ns::ttypInt32(), 100000);
    control->AddProp(u"buttonwidth", Bo_ns::ttypInt32(), -5);
    Drawer.DrawView(&View);
    const std::vector<std::string>& calls = Elem(control->GetID(), 0)->Calls;
    EXPECT_EQ(calls[0], "1(0,10)");
    EXPECT_EQ(calls[2], "0(255,2)");
}

TEST_F(TFTControlLayoutsTest, PreviewLayoutsMakeTheirSettingsCallsInOrder)
{
    struct TRow
    {
        std::uint32_t Type;
        const char* Text;
        std::vector<std::string> Calls;
    };
    // The whole list is compared, so a missing, extra or reordered call fails the row. The order
    // is not simply by number: type 23 makes call 4 before its calls 1. An empty list means that
    // the layout makes no settings calls.
    const TRow rows[] = {
        {4,
         "Meter",
         {"0(0,0)", "6(0,0)", "1(31,0)", "2(500,-1000)", "3(200,0)", "4(0,0)", "5(0,0)"}},
        {23,
         "Meter",
         {"0(0,0)", "4(0,0)", "1(0,-900)", "1(1,-1000)", "1(4,-850)", "1(5,-950)", "1(2,666)",
          "1(3,-888)", "2(0,0)", "3(0,0)"}},
        {22, "Meter", {"2(0,0)", "0(666,0)", "3(888,0)", "1(-128,0)", "4(0,0)", "5(0,0)"}},
        {10, "", {"1(0,0)", "2(0,'')"}},
        {16, "", {"1(1,0)", "2(0,'')"}},
        {12, "Transparent", {"0(1,0)", "3(1,0)", "1(-2300,0)", "2(0,0)"}},
        {18, "Transparent", {"0(1,0)", "3(1,0)", "1(-2300,0)", "2(0,0)"}},
        {13, "", {"0(-666,0)"}},
        {14, "(Updown)", {}},
        {21, "Meter", {"0(0,1)", "0(1,1)", "0(2,1)", "1(-2300,600)"}},
        {26, "Slider", {"3(-8000,1000)", "4(-666,0)", "0(0,0)", "1(0,0)", "2(0,0)"}},
        {25, "", {}},
        {9, "", {}},
        {11, "", {}},
        {20, "(ListCtrl)", {}},
        {0, "TFT Element", {}},
    };
    for (const TRow& row : rows) {
        TRecordingElem* element = Preview(row.Type);
        ASSERT_NE(element, nullptr) << row.Type;
        EXPECT_EQ(element->Text, row.Text) << row.Type;
        EXPECT_EQ(element->Calls, row.Calls) << row.Type;
        // The next type then starts with a new element, whose list holds its own calls only.
        Drawer.GetElemManager()->DeleteElem(MakeElemID(PreviewIndex, 0));
    }
}

TEST_F(TFTControlLayoutsTest, TheMainColourGoesToItsTypesSlot)
{
    struct TRow
    {
        std::uint32_t Type;
        std::int32_t Slot;
        std::uint32_t Color;
    };
    // Most of these types use slot 2, but 4, 22 and 24 use slot 4. Type 24 has two rows because it
    // fills slot 0 as well. The value 0x00FFFFFF is white with an alpha of zero.
    const TRow rows[] = {{1, 2, 0xFFFFFFFF},  {2, 2, 0x00FFFFFF},  {3, 2, 0x00FFFFFF},
                         {4, 4, 0x00FFFFFF},  {12, 2, 0xFFFFFFFF}, {20, 2, 0xFF808080},
                         {22, 4, 0x00FFFFFF}, {24, 4, 0xFFFFFFFF}, {24, 0, 0xFF808080},
                         {25, 2, 0xFFFFFFFF}, {26, 2, 0xFFFFFFFF}, {19, 2, 0x00FFFFFF}};
    for (const TRow& row : rows) {
        TRecordingElem* element = Preview(row.Type);
        ASSERT_NE(element, nullptr) << row.Type;
        EXPECT_EQ(element->Color(row.Slot), row.Color) << row.Type << " slot " << row.Slot;
        Drawer.GetElemManager()->DeleteElem(MakeElemID(PreviewIndex, 0));
    }
}

}  // namespace TFTDrawerTests

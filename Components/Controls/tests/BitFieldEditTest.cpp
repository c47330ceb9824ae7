/*
 * Checks the bit field control through simulated mouse clicks, reported sizes, counters and golden
 * images. The fixture owns one shown control and logs in FChanged the bit numbers it reports,
 * while a subclass counts layouts and repaints. Many tests call Fill, which sets columns, used
 * bits and names, then waits for a frame before the test clicks or measures. The expected sizes
 * share one model: rows 13 pixels high, 3 pixels between cells and a margin of 3 on each side.
 */
#include <Components/Controls/QXMBitFieldEdit/BitFieldEdit.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using BitFieldEdit::TQXMBitFieldEdit;
using Platform::UString;

const char16_t* const Weekdays[] = {u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat", u"Sun"};

// Counts what the control asks of itself.
class TCountingBitField : public TQXMBitFieldEdit
{
public:
    using TQXMBitFieldEdit::TQXMBitFieldEdit;
    // Tests reset these, or save a value, right before the step they measure, since creating,
    // showing and filling the control may count too.
    int Layouts = 0;
    int Repaints = 0;

    void Layout() override
    {
        ++Layouts;
        TQXMBitFieldEdit::Layout();
    }
    void DoRepaint() override
    {
        ++Repaints;
        TQXMBitFieldEdit::DoRepaint();
    }
};

class BitFieldEditTest : public testing::Test
{
protected:
    BitFieldEditTest()
        : FEdit(Basecontrol::TQXMBaseControl::Create<TCountingBitField>())
    {
        FEdit->move(0, 0);
        FEdit->show();
        FEdit->OnBitChanged = [this](TQXMBitFieldEdit* sender, int bit) {
            EXPECT_EQ(sender, FEdit.get());
            FChanged.push_back(bit);
        };
    }

    // Names from bit 0 on.
    void Fill(std::uint32_t columns, std::uint32_t used, std::vector<UString> names)
    {
        FEdit->SetColumns(columns);
        FEdit->SetUsedBits(used);
        for (int bit = 0; bit < static_cast<int>(names.size()); ++bit)
            FEdit->SetBitName(bit, names[bit]);
        FEdit->WaitForFrame();
    }

    // A cell is 13 pixels, a gap of 5, then the text. Measuring with the control's own font keeps
    // the expected widths right whatever font is installed.
    int CellWidth(const UString& name) const
    {
        return QFontMetrics(FEdit->font()).horizontalAdvance(QString::fromStdU16String(name)) + 5
               + 13;
    }

    void Click(int x, int y)
    {
        // The event goes to the viewport, so x and y count from its top left corner, margin
        // included.
        QTest::mouseClick(FEdit->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
        FEdit->WaitForFrame();
    }

    std::unique_ptr<TCountingBitField> FEdit;
    std::vector<int> FChanged;
};

}  // namespace

TEST_F(BitFieldEditTest, DefaultsAndControlId)
{
    EXPECT_EQ(FEdit->GetControlID(), u"QXMBITFLDEDT");
    EXPECT_EQ(FEdit->GetUsedBits(), 0u);
    EXPECT_EQ(FEdit->GetDataBits(), 0u);
    EXPECT_EQ(FEdit->GetColumns(), 1u);
    FEdit->SetColumns(0);
    EXPECT_EQ(FEdit->GetColumns(), 1u) << "no columns is one column";
}

TEST_F(BitFieldEditTest, SevenNamesInTwoColumnsMakeFourRows)
{
    // The two pointers are the begin and end of a range, so the vector copies all seven names.
    Fill(2, 7, {Weekdays, Weekdays + 7});
    // Three gaps of 3, four rows of 13 and two margins of 3 give 67 pixels.
    EXPECT_EQ(FEdit->height(), 3 * 3 + 4 * 13 + 2 * 3);
    int left = 0;
    int right = 0;
    // Bits fill row by row, so even bits land left and odd bits right. Each column is as wide as
    // its widest name.
    for (int bit = 0; bit < 7; ++bit)
        (bit % 2 ? right : left) = std::max(bit % 2 ? right : left, CellWidth(Weekdays[bit]));
    EXPECT_EQ(FEdit->width(), left + right + 2 * 3 + 3);
}

TEST_F(BitFieldEditTest, AnEmptyNameTakesNoCell)
{
    Fill(1, 3, {u"A", u"", u"C"});
    EXPECT_EQ(FEdit->height(), 1 * 3 + 2 * 13 + 2 * 3);
    // Bit 2 moved up into the second row.
    Click(5, 3 + 13 + 3 + 5);
    // The click at y = 24 falls in the second row, which starts at 3 + 13 + 3 = 19. The report
    // carries the bit number 2, not the cell's position 1.
    EXPECT_EQ(FChanged, std::vector<int>{2});
    EXPECT_EQ(FEdit->GetText(), u"C");
}

TEST_F(BitFieldEditTest, NamesMustStartAtBitZeroWithoutGaps)
{
    FEdit->SetUsedBits(8);
    FEdit->SetBitName(0, u"first");
    FEdit->SetBitName(5, u"sixth");
    FEdit->WaitForFrame();
    // Bit 5 is within the eight used bits and still gets no cell, so one row of 19 pixels remains.
    EXPECT_EQ(FEdit->height(), 13 + 2 * 3) << "bit 5 lies beyond the two names held";
    EXPECT_EQ(FEdit->width(), CellWidth(u"first") + 2 * 3);
}

TEST_F(BitFieldEditTest, BitCountsAndNamesOutsideTheRangeChangeNothing)
{
    Fill(1, 4, {u"a", u"b"});
    FEdit->SetUsedBits(0);
    EXPECT_EQ(FEdit->GetUsedBits(), 4u);
    // The value is 64 bits wide, so 65 is refused just like 0, and the earlier count of 4 stays.
    FEdit->SetUsedBits(65);
    EXPECT_EQ(FEdit->GetUsedBits(), 4u);
    const int layouts = FEdit->Layouts;
    FEdit->SetBitName(64, u"x");
    // A refused name must not trigger a layout either.
    EXPECT_EQ(FEdit->Layouts, layouts);
    EXPECT_EQ(FEdit->GetBitName(64), u"(unknown)");
    EXPECT_EQ(FEdit->GetBitName(-1), u"(unknown)");
    // Reading an unnamed bit enters nothing: bit 3 stays beyond the three names then held.
    EXPECT_EQ(FEdit->GetBitName(2), u"");
    FEdit->SetBitName(3, u"d");
    // The height stays at two rows, 35 pixels, although the name itself is stored and can be read
    // back.
    EXPECT_EQ(FEdit->height(), 1 * 3 + 2 * 13 + 2 * 3);
    EXPECT_EQ(FEdit->GetBitName(3), u"d");
}

TEST_F(BitFieldEditTest, ClicksToggleTheCellsRegion)
{
    Fill(2, 7, {Weekdays, Weekdays + 7});
    // Even bits make up the left column, so its widest name fixes the x edges used by the clicks
    // below.
    const int left =
        std::max({CellWidth(u"Mon"), CellWidth(u"Wed"), CellWidth(u"Fri"), CellWidth(u"Sun")});
    // On the name part of the first cell.
    Click(3 + 13 + 5 + 3, 3 + 6);
    EXPECT_EQ(FChanged, std::vector<int>{0});
    EXPECT_EQ(FEdit->GetDataBits(), 1u);
    EXPECT_EQ(FEdit->GetText(), u"Mon");
    // In the spacing between the first two rows.
    Click(5, 3 + 13 + 1);
    EXPECT_EQ(FChanged.size(), 1u);
    // The right edge pixel of the first column's cell, and the spacing just beyond it.
    Click(3 + left, 3 + 6);
    EXPECT_EQ(FChanged, (std::vector<int>{0, 0}));
    Click(3 + left + 2, 3 + 6);
    EXPECT_EQ(FChanged.size(), 2u);
    // The bottom edge pixel of the second cell of the first row.
    Click(3 + left + 3 + 2, 3 + 13);
    EXPECT_EQ(FChanged, (std::vector<int>{0, 0, 1}));
    // The second click on bit 0 cleared it again, so bit 1 alone remains: 2.
    EXPECT_EQ(FEdit->GetDataBits(), 2u);
    EXPECT_EQ(FEdit->GetText(), u"Tue");
}

TEST_F(BitFieldEditTest, SetDataBitsRepaintsOnlyANewValueAndNeverReports)
{
    Fill(1, 40, {u"a", u"b"});
    FEdit->Repaints = 0;
    FEdit->SetDataBits(0, 0);
    EXPECT_EQ(FEdit->Repaints, 0);
    // The arguments are the low and high 32 bits. 0x80 in the high half is bit 7 + 32 = 39, the
    // last of the 40 used.
    FEdit->SetDataBits(5, 0x80);
    EXPECT_EQ(FEdit->Repaints, 1);
    EXPECT_EQ(FEdit->GetDataBits(), 0x0000008000000005u);
    EXPECT_TRUE(FChanged.empty());
    FEdit->WaitForFrame();
    Click(5, 3 + 13 + 3 + 5);
    EXPECT_EQ(FChanged, std::vector<int>{1});
    // Toggling bit 1 turns the low 5 into 7 and must leave the high half alone.
    EXPECT_EQ(FEdit->GetDataBits(), 0x0000008000000007u);
}

TEST_F(BitFieldEditTest, NestedUpdatesLayOutOnceAtTheEnd)
{
    FEdit->BeginUpdate();
    FEdit->BeginUpdate();
    // Reset inside the update, so that whatever is counted from here on comes from the setters or
    // EndUpdate.
    FEdit->Layouts = 0;
    FEdit->Repaints = 0;
    FEdit->SetColumns(2);
    FEdit->SetUsedBits(7);
    for (int bit = 0; bit < 7; ++bit)
        FEdit->SetBitName(bit, Weekdays[bit]);
    FEdit->SetTextColor(0x000000FF);
    // This closes the inner level only; the outer one still holds back layout and repaint.
    FEdit->EndUpdate();
    EXPECT_EQ(FEdit->Layouts, 0);
    EXPECT_EQ(FEdit->Repaints, 0);
    FEdit->EndUpdate();
    EXPECT_EQ(FEdit->Layouts, 1);
    EXPECT_EQ(FEdit->height(), 3 * 3 + 4 * 13 + 2 * 3);
    // Without a matching BeginUpdate it lays out once more.
    FEdit->EndUpdate();
    EXPECT_EQ(FEdit->Layouts, 2);
}

TEST_F(BitFieldEditTest, GoldenWeekdays)
{
    Fill(7, 7, {Weekdays, Weekdays + 7});
    // 0x55 sets bits 0, 2, 4 and 6, so set and clear cells alternate in the single row.
    FEdit->SetDataBits(0x55, 0);
    FEdit->WaitForFrame();
    Testing::ExpectMatchesGolden(*FEdit, "bitfield-weekdays");
    FEdit->setEnabled(false);
    FEdit->WaitForFrame();
    Testing::ExpectMatchesGolden(*FEdit, "bitfield-weekdays-disabled");
}

TEST_F(BitFieldEditTest, GoldenPgmOutputsInFourColumns)
{
    std::vector<UString> names;
    for (int i = 1; i <= 48; ++i)
        names.push_back(u"PGM" + Platform::Utf8ToUString(std::to_string(i)));
    Fill(4, 48, names);
    FEdit->SetBorder(true);
    // The low word sets the lower four bits of each byte; the high word sets bits 32 to 39, which
    // are PGM33 to PGM40.
    FEdit->SetDataBits(0x0F0F0F0F, 0x00FF);
    FEdit->WaitForFrame();
    // 48 names in 4 columns make 12 rows: 33 + 156 + 6 = 195 pixels.
    EXPECT_EQ(FEdit->height(), 11 * 3 + 12 * 13 + 2 * 3);
    Testing::ExpectMatchesGolden(*FEdit, "bitfield-pgm");
    FEdit->setEnabled(false);
    FEdit->WaitForFrame();
    Testing::ExpectMatchesGolden(*FEdit, "bitfield-pgm-disabled");
}

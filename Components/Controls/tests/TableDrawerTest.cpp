#include <Components/Controls/Graphics/Canvas.h>
#include <Components/Controls/Printing/Printer.h>
#include <Components/Controls/Printing/TableDrawer.h>
#include <Platform/Text/Format.h>
#include <Testing/Qt/GoldenImage.h>
#include <Testing/Qt/PdfFiles.h>
#include <Testing/ScopedVariable.h>
#include <Testing/TestFolder.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <string>
#include <vector>

namespace {

using Controls::TTableColumn;
using Controls::TTableDrawer;

/// A page of 400 by 300 pixels at one pixel per unit, with a table whose rows the test
/// counts; every call of the callbacks is recorded.
class TableDrawerTest : public testing::Test
{
protected:
    TableDrawerTest()
        : Image(400, 300, QImage::Format_RGB32)
    {
        Image.fill(Qt::white);
        Painter.begin(&Image);
    }
    ~TableDrawerTest() override { Painter.end(); }

    void Connect(TTableDrawer& drawer, int rows)
    {
        drawer.OnCellText = [this, rows, &drawer](void*, std::int32_t row, const TTableColumn*,
                                                  Platform::UString& text, std::int32_t column) {
            if (column < 0) {
                Log.push_back("title " + std::to_string(column));
                text = u"Title";
                return 0;
            }
            if (row >= rows)
                return 1;
            // Column 0 is asked once to see whether the row exists and once to draw it.
            const std::string entry =
                "row " + std::to_string(row) + " at " + std::to_string(drawer.GetPosition());
            if (column == 0 && (Log.empty() || Log.back() != entry))
                Log.push_back(entry);
            text = u"cell";
            return 0;
        };
        drawer.OnNewPage = [this](const Platform::UString& name) {
            Log.push_back("page " + std::string(name.begin(), name.end()));
        };
    }

    QImage Image;
    QPainter Painter;
    Controls::TCanvas Canvas{Painter};
    std::vector<std::string> Log;
};

TEST_F(TableDrawerTest, UnderscoresSplitTheTitlesIntoHeaderLines)
{
    const TTableColumn columns[] = {{100, u"A_B_C"}, {100, u"D"}, {100, u"1_2_3_4_5_6_7"}};
    TTableDrawer drawer(&Canvas, 1.0, 400, 300, columns, 3, u"T");
    EXPECT_EQ(drawer.GetHeaderLineCount(0), 3);
    EXPECT_EQ(drawer.GetHeaderLineCount(1), 1);
    EXPECT_EQ(drawer.GetHeaderLineCount(2), 5);
    EXPECT_EQ(drawer.GetHeaderDepth(), 5);
    EXPECT_EQ(drawer.GetTableWidth(), 300);
}

TEST_F(TableDrawerTest, TheLayoutNeedsACanvasAScaleAPageAndOneToTwentyColumns)
{
    const std::vector<TTableColumn> columns(21, TTableColumn{10, u"C"});
    struct TCase
    {
        Controls::TCanvas* Canvas;
        double Scale;
        int Width;
        int Count;
        std::int32_t Expected;
    };
    const TCase cases[] = {{&Canvas, 1.0, 400, 20, 0},  {&Canvas, 1.0, 400, 21, 100},
                           {&Canvas, 1.0, 400, 0, 100}, {&Canvas, 0.0, 400, 1, 100},
                           {nullptr, 1.0, 400, 1, 100}, {&Canvas, 1.0, 0, 1, 100}};
    for (const TCase& c : cases) {
        TTableDrawer drawer(c.Canvas, c.Scale, c.Width, 300, columns.data(), c.Count, u"T");
        EXPECT_EQ(drawer.LayoutColumns(), c.Expected) << c.Count << " " << c.Scale;
    }
}

TEST_F(TableDrawerTest, ATableWiderThanThePageIsNotDrawn)
{
    const TTableColumn columns[] = {{300, u"A"}, {200, u"B"}};
    TTableDrawer drawer(&Canvas, 1.0, 400, 300, columns, 2, u"T");
    Connect(drawer, 3);
    EXPECT_EQ(drawer.DrawTable(nullptr, 0, 0), 102);
    EXPECT_TRUE(Log.empty());
}

TEST_F(TableDrawerTest, ARowThatDoesNotFitGoesOnTheNextPageAfterTitleAndHeader)
{
    const TTableColumn columns[] = {{100, u"A_B_C"}, {100, u"D"}};
    TTableDrawer drawer(&Canvas, 1.0, 400, 300, columns, 2, u"Units");
    Connect(drawer, 13);
    EXPECT_EQ(drawer.DrawTable(nullptr, 0, 0), 1);
    // Title 30 + header 90: rows start at 120, and one at 330 is past the 300 pixels.
    const std::vector<std::string> expected = {
        "title -1",      "row 0 at 120", "row 1 at 150", "row 2 at 180", "row 3 at 210",
        "row 4 at 240",  "row 5 at 270", "row 6 at 300", "row 7 at 330", "page Units",
        "title -2",      "row 7 at 120", "row 8 at 150", "row 9 at 180", "row 10 at 210",
        "row 11 at 240", "row 12 at 270"};
    EXPECT_EQ(Log, expected);
    // No room is left for the closing line.
    EXPECT_EQ(drawer.GetPosition(), 300);
}

TEST_F(TableDrawerTest, TheClosingLineNeedsTwoRowsLeft)
{
    const TTableColumn columns[] = {{100, u"A"}};
    struct TCase
    {
        int Rows;
        int End;
    };
    // Title and header take 60: five rows end at 210 with room for the line (a row above it
    // and one below), seven end at 270 without.
    const TCase cases[] = {{5, 270}, {7, 270}, {6, 240 + 60}};
    for (const TCase& c : cases) {
        TTableDrawer drawer(&Canvas, 1.0, 400, 300, columns, 1, u"T");
        Connect(drawer, c.Rows);
        EXPECT_EQ(drawer.DrawTable(nullptr, 0, 0), 1);
        EXPECT_EQ(drawer.GetPosition(), c.End) << c.Rows;
    }
}

TEST_F(TableDrawerTest, WithoutANewPageCallbackAFullPageStopsTheTable)
{
    const TTableColumn columns[] = {{100, u"A"}};
    TTableDrawer drawer(&Canvas, 1.0, 400, 300, columns, 1, u"T");
    Connect(drawer, 40);
    drawer.OnNewPage = nullptr;
    EXPECT_EQ(drawer.DrawTable(nullptr, 0, 0), 102);
}

/// The table on the PDF printer: 60 rows of three columns, at a scale that fits about 17 rows
/// on an A4 page at 600 dpi, so the table runs over four pages.
class TableDrawerPdfTest : public testing::Test
{
protected:
    std::string File = Testing::TestFolder() + "table.pdf";
    Testing::TScopedVariable Pdf{Printing::PrintPdfVariable, File.c_str()};
    Printing::TPrinter Printer;

    std::int32_t PrintTable(int rows)
    {
        const TTableColumn columns[] = {{80, u"No."}, {200, u"Name_of the row"}, {150, u"Value"}};
        Printer.SetTitle(u"Table");
        Printer.BeginDoc();
        // A row is drawn while its top is on the page and the continuation note goes under
        // it: the caller keeps two rows free below the height it gives, and the margins.
        constexpr double scale = 10.0;
        constexpr int margin = 200;
        const int height = Printer.PageHeight() - 2 * margin - static_cast<int>(2 * 30 * scale);
        TTableDrawer drawer(Printer.Canvas(), scale, Printer.PageWidth() - 2 * margin, height,
                            columns, 3, u"Rows");
        drawer.OnCellText = [rows](void*, std::int32_t row, const TTableColumn*,
                                   Platform::UString& text, std::int32_t column) {
            if (column < 0) {
                text = column == -1 ? u"Sixty rows" : u"Sixty rows (continued)";
                return 0;
            }
            if (row >= rows)
                return 1;
            static const char16_t* const names[] = {u"Alpha", u"Beta", u"Gamma"};
            text = column == 0   ? Platform::Format(u"%d", row + 1)
                   : column == 1 ? Platform::UString(names[row % 3])
                                 : Platform::Format(u"%d.%d", row * 7, row % 10);
            return 0;
        };
        drawer.OnNewPage = [this](const Platform::UString&) { Printer.NewPage(); };
        const std::int32_t result = drawer.DrawTable(nullptr, margin, margin);
        Printer.EndDoc();
        return result;
    }
};

TEST_F(TableDrawerPdfTest, SixtyRowsArePagedIntoThePdfAsTheyLook)
{
    (void)PrintTable(60);
    const QString file = QString::fromStdString(File);
    EXPECT_EQ(Testing::PdfInfo(file).value(QStringLiteral("Pages")), QStringLiteral("4"));
    for (const int page : {1, 4}) {
        const QImage image = Testing::PdfPage(file, page, 20);
        ASSERT_FALSE(image.isNull()) << page;
        EXPECT_TRUE(Testing::MatchesGolden(image.convertToFormat(QImage::Format_ARGB32),
                                           QStringLiteral(QXM_GOLDEN_DIR),
                                           QStringLiteral(QXM_GOLDEN_FAILURE_DIR),
                                           QStringLiteral("table_drawer_pdf_page%1").arg(page)));
    }
}

}  // namespace

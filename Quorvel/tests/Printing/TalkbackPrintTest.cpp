/*
 * Prints a project's talkback matrix to a PDF and checks the file by its document info, its text
 * and the pixels of the rendered page. A test first adds members, then sets cell bytes where it
 * needs them, then prints, and reads the PDF last. The text shows which cell marks were printed,
 * while the grid is measured by adding up the darkness along one vertical and one horizontal scan
 * line.
 */
#include "PrintFixture.h"

#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Mixers/TalkbackMatrix.h>
#include <QXMQVData/Mixers/TalkbackMember.h>
#include <QXMQVData/Mixers/TalkbackSystem.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <Testing/Qt/PdfFiles.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QImageReader>

#include <cmath>
#include <vector>

namespace {

using Quorvel_ns::TPrintout;
using Qvd_ns::TTalkbackMatrix;

class TalkbackPrintTest : public Testing::PrintFixture
{
protected:
    Qvd_ns::TTalkbackSystem& System()
    {
        // The cast is to a reference, so an object of another type throws std::bad_cast instead of
        // yielding a null pointer.
        return dynamic_cast<Qvd_ns::TTalkbackSystem&>(*Project->GlobalData().GetTalkbackSystem());
    }
    TTalkbackMatrix& Matrix() { return System().Matrix(); }
    void AddMembers(int count)
    {
        // Inserting at the current size appends. The labels count from 1 in each call, so
        // AddMembers(12) gives "Member 1" to "Member 12", and a second call would repeat them.
        for (int i = 0; i < count; ++i) {
            auto& member = dynamic_cast<Qvd_ns::TTalkbackMember&>(
                *Matrix().Members().Insert(Matrix().Members().Size()));
            (void)member.SetLabel(Platform::Format(u"Member %d", i + 1));
        }
    }
    // Overwrites the whole byte, so flags set earlier are lost; a caller combines the state and
    // all flags in one value.
    void SetCell(std::uint32_t row, std::uint32_t column, std::uint8_t value)
    {
        (*Matrix().Entries()[row])[column] = value;
    }
    void PrintMatrix()
    {
        // The printout lives for this call alone, so the tests read the PDF after it is gone.
        TPrintout printout(&Printer, Project.get(), &Devices, {Definition(u"Talkback Matrix")});
        printout.PrintTalkbackMatrix();
    }
};

TEST_F(TalkbackPrintTest, NoMembersPrintNothing)
{
    PrintMatrix();
    // No file may appear, not even one with an empty page, and the printer must not be left inside
    // a job.
    EXPECT_FALSE(QFile::exists(Pdf()));
    EXPECT_FALSE(Printer.Printing());
}

TEST_F(TalkbackPrintTest, ACellPrintsItsConnectionPriorityAndListMark)
{
    AddMembers(12);
    // Listed (bit 6 set) and without priority: only the connection.
    for (std::uint32_t row = 0; row < 12; ++row)
        for (std::uint32_t column = 0; column < 12; ++column)
            SetCell(row, column, TTalkbackMatrix::ListMark);
    // This cell has a connection and the priority but lacks ListMark. It is the one cell that
    // prints PRIO and LIST.
    SetCell(0, 1, 2 | TTalkbackMatrix::Priority);
    SetCell(1, 0, TTalkbackMatrix::StateMatrix | TTalkbackMatrix::ListMark);
    // The priority without a connection prints nothing.
    SetCell(2, 3, TTalkbackMatrix::Priority);
    PrintMatrix();
    const QMap<QString, QString> info = Info();
    EXPECT_EQ(info.value(QStringLiteral("Title")), QStringLiteral("Studio A - Talkback Matrix"));
    EXPECT_EQ(info.value(QStringLiteral("Pages")), QStringLiteral("1"));
    const QString text = Text();
    EXPECT_EQ(text.count(QStringLiteral("ALLOW (!)")), 1) << text.toStdString();
    // The search for ALLOW also finds the one in "ALLOW (!)", so a count of 2 means one marked and
    // one plain connection.
    EXPECT_EQ(text.count(QStringLiteral("ALLOW")), 2);
    EXPECT_EQ(text.count(QStringLiteral("PRIO")), 1);
    // LIST appears for a connected cell whose ListMark bit is clear. Of the 144 cells 142 have the
    // bit set, and cell (2, 3) has it clear but has no connection, which leaves cell (0, 1).
    EXPECT_EQ(text.count(QStringLiteral("LIST")), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Member 12")));
    EXPECT_TRUE(text.contains(QStringLiteral("Talkback Matrix")));
    const QImage page = Testing::PdfPage(Pdf(), 1);
    // The page is in landscape format.
    EXPECT_GT(page.width(), page.height());
}

// The ink of each dark run along a column of the page, in pixels of full black.
std::vector<double> LineInks(const QImage& page, int x, int top, int bottom)
{
    std::vector<double> inks;
    double ink = 0;
    for (int y = top; y < bottom; ++y) {
        // Black counts as 1 and white as 0. A line blurred over several pixels keeps its true
        // width in the sum: 0.5, 1 and 0.5 make 2.
        const double dark = (255 - qGray(page.pixel(x, y))) / 255.0;
        // Near-white counts as background: a grey of 250 gives about 0.0196 and ends a run, 249
        // gives about 0.0235 and belongs to it.
        if (dark > 0.02) {
            ink += dark;
        } else if (ink > 0) {
            inks.push_back(ink);
            ink = 0;
        }
    }
    // A run that reaches the bottom of the range has no light pixel after it and is stored here.
    if (ink > 0)
        inks.push_back(ink);
    return inks;
}

TEST_F(TalkbackPrintTest, TheGridHasARowAndColumnMoreThanTheMaximumWithEveryFifthLineThick)
{
    AddMembers(12);
    PrintMatrix();
    // At the printer's own resolution a pixel of the page is one of the image, a page
    // larger than Qt reads by default.
    const int limit = QImageReader::allocationLimit();
    // The limit is in megabytes and applies to the whole process, so the old value is put back
    // right after the page is read.
    QImageReader::setAllocationLimit(512);
    const QImage page = Testing::PdfPage(Pdf(), 1, 600);
    QImageReader::setAllocationLimit(limit);
    ASSERT_FALSE(page.isNull());
    // Pixels per layout unit, with 2100 units on the shorter side: 4200 pixels would give 2.
    const double s = std::min(page.width(), page.height()) / 2100.0;
    const std::uint32_t size = System().GetMaxMembers();
    ASSERT_EQ(size, 40u);
    // The grid leaves 50 units free on each side and has one column more than the 40 members, so
    // the width is divided by 41.
    const double columnWidth = (page.width() - 100 * s) / (size + 1);
    // Down the middle of a column no member fills: only the horizontal lines.
    const int x = static_cast<int>(50 * s + 30.5 * columnWidth);
    // The scan starts at 195 and ends at 1435 units, 5 beyond the rows on either side: 41 rows of
    // 30 units starting at 200 end at 1430.
    const std::vector<double> rows =
        LineInks(page, x, static_cast<int>(195 * s), static_cast<int>((41 * 30 + 205) * s));
    ASSERT_EQ(rows.size(), size + 1);
    for (std::size_t t = 0; t < rows.size(); ++t) {
        // Of the 41 lines, 0, 5 and so on up to 40 are thick, which makes 9. The gap between the
        // limits 1.5 and 2.5 leaves room for rendering differences.
        if (t % 5 == 0)
            EXPECT_GT(rows[t], 2.5) << "row line " << t;
        else
            EXPECT_LT(rows[t], 1.5) << "row line " << t;
    }
    // Along a row no member fills: the vertical lines, short of the frame's right edge.
    const int y = static_cast<int>(200 * s + 30.5 * 30 * s);
    std::vector<double> columns;
    double ink = 0;
    const int right = static_cast<int>(50 * s + (size + 0.5) * columnWidth);
    for (int px = static_cast<int>(45 * s); px < right; ++px) {
        const double dark = (255 - qGray(page.pixel(px, y))) / 255.0;
        if (dark > 0.02) {
            ink += dark;
        } else if (ink > 0) {
            columns.push_back(ink);
            ink = 0;
        }
    }
    // No run is stored after the loop, because the scan stops between two lines and has none open
    // there.
    ASSERT_EQ(columns.size(), size + 1);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i % 5 == 0)
            EXPECT_GT(columns[i], 2.5) << "column line " << i;
        else
            EXPECT_LT(columns[i], 1.5) << "column line " << i;
    }
}

}  // namespace

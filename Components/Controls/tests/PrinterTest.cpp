/*
 * Prints small jobs through TPrinter and checks the result in two ways: by the device figures the
 * printer reports and by reading the finished PDF back with Testing::PdfInfo. The fixture names
 * out.pdf in an environment variable before the printer is built, and a later job of the same
 * printer goes to a numbered neighbour such as out.2.pdf. A job runs from SetTitle through
 * BeginDoc and drawing to EndDoc, or ends in Abort. The last test works without the fixture, on a
 * machine set up to offer no printer.
 */
#include <Components/Controls/Printing/Printer.h>
#include <Platform/Base/Exception.h>
#include <Testing/Qt/PdfFiles.h>
#include <Testing/ScopedVariable.h>
#include <Testing/TestFolder.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QPageLayout>
#include <QPageSize>

#include <string>

namespace {

using namespace Printing;

/// The PDF printer writing into the test's folder.
class PdfPrinterTest : public testing::Test
{
protected:
    // The order of these members matters: Pdf takes a pointer into File, and the variable has to
    // be set when Printer is constructed. Destruction runs backwards, so the printer goes before
    // the variable is restored.
    std::string File = Testing::TestFolder() + "out.pdf";
    Testing::TScopedVariable Pdf{PrintPdfVariable, File.c_str()};
    TPrinter Printer;

    QString Path(const char* name) const
    {
        return QString::fromStdString(Testing::TestFolder()) + QString::fromLatin1(name);
    }

    void PrintOnePage(const Platform::UString& title)
    {
        Printer.SetTitle(title);
        Printer.BeginDoc();
        Printer.Canvas()->TextOut(100, 100, u"Page");
        Printer.EndDoc();
    }
};

TEST_F(PdfPrinterTest, IsOneA4PrinterAt600DpiWithoutMargins)
{
    ASSERT_EQ(Printer.Printers(), std::vector<Platform::UString>{u"PDF"});
    EXPECT_EQ(Printer.GetPrinterIndex(), 0);
    // The expected size comes from Qt's own A4 page without margins. 210 mm / 25.4 * 600 gives
    // about 4961 dots and 297 mm about 7016; the tolerance of 5 below leaves room for rounding.
    const QRect sheet = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF())
                            .fullRectPixels(600);
    EXPECT_EQ(Printer.GetDeviceCaps(PHYSICALWIDTH), sheet.width());
    EXPECT_EQ(Printer.GetDeviceCaps(PHYSICALHEIGHT), sheet.height());
    EXPECT_NEAR(sheet.width(), 4961, 5);
    EXPECT_NEAR(sheet.height(), 7016, 5);
    EXPECT_EQ(Printer.GetDeviceCaps(HORZRES), sheet.width());
    EXPECT_EQ(Printer.GetDeviceCaps(VERTRES), sheet.height());
    EXPECT_EQ(Printer.GetDeviceCaps(PHYSICALOFFSETX), 0);
    EXPECT_EQ(Printer.GetDeviceCaps(PHYSICALOFFSETY), 0);
    EXPECT_EQ(Printer.GetDeviceCaps(LOGPIXELSY), 600);
    EXPECT_EQ(Printer.GetDeviceCaps(HORZSIZE), 210);
    EXPECT_EQ(Printer.GetDeviceCaps(VERTSIZE), 297);
    EXPECT_EQ(Printer.PageWidth(), sheet.width());
    EXPECT_EQ(Printer.Capabilities(), pcCopies | pcOrientation | pcCollation);

    Printer.SetOrientation(poLandscape);
    EXPECT_EQ(Printer.GetOrientation(), poLandscape);
    // Landscape swaps the two sides of the sheet, in dots and in millimetres alike.
    EXPECT_EQ(Printer.GetDeviceCaps(PHYSICALWIDTH), sheet.height());
    EXPECT_EQ(Printer.GetDeviceCaps(PHYSICALHEIGHT), sheet.width());
    EXPECT_EQ(Printer.GetDeviceCaps(HORZSIZE), 297);
}

TEST_F(PdfPrinterTest, WritesEachJobIntoItsOwnFileWithTheJobTitle)
{
    PrintOnePage(u"First job");
    PrintOnePage(u"Second 100% job");
    EXPECT_FALSE(Printer.Printing());
    const QMap<QString, QString> first = Testing::PdfInfo(Path("out.pdf"));
    EXPECT_EQ(first.value(QStringLiteral("Title")), QStringLiteral("First job"));
    EXPECT_EQ(first.value(QStringLiteral("Pages")), QStringLiteral("1"));
    EXPECT_TRUE(first.value(QStringLiteral("Page size")).endsWith(QStringLiteral("(A4)")))
        << first.value(QStringLiteral("Page size")).toStdString();
    const QMap<QString, QString> second = Testing::PdfInfo(Path("out.2.pdf"));
    EXPECT_EQ(second.value(QStringLiteral("Title")), QStringLiteral("Second 100% job"));
}

TEST_F(PdfPrinterTest, CountsPagesAndLeavesNoFileForAnAbortedJob)
{
    Printer.SetTitle(u"Pages");
    Printer.BeginDoc();
    Printer.NewPage();
    Printer.NewPage();
    Printer.EndDoc();
    EXPECT_EQ(Testing::PdfInfo(Path("out.pdf")).value(QStringLiteral("Pages")),
              QStringLiteral("3"));

    // This is the second job of the printer, so its file would have been out.2.pdf; out.pdf from
    // the finished job does not count against it.
    Printer.BeginDoc();
    EXPECT_TRUE(Printer.Printing());
    Printer.Canvas()->TextOut(10, 10, u"Half");
    Printer.Abort();
    EXPECT_FALSE(Printer.Printing());
    EXPECT_FALSE(QFile::exists(Path("out.2.pdf")));
}

TEST(PrinterWithoutPrinters, HasNoPrinterAndNoIndex)
{
    // The test machines have no print system: without the PDF writer there is no printer.
    const Testing::TScopedVariable noPdf(PrintPdfVariable, nullptr);
    const Testing::TScopedVariable noCups("CUPS_SERVER", "/nonexistent/cups.sock");
    TPrinter printer;
    ASSERT_TRUE(printer.Printers().empty());
    // Without a printer, asking for the index or starting a job throws, but a device figure is
    // answered with 0.
    EXPECT_THROW((void)printer.GetPrinterIndex(), Platform::Exception);
    EXPECT_THROW(printer.BeginDoc(), Platform::Exception);
    EXPECT_EQ(printer.GetDeviceCaps(PHYSICALWIDTH), 0);
}

}  // namespace

/*
 * Tests TPrintout below the dialogs: jobs, scale, titles, unit order and the text and colour of
 * table cells. Some tests run Print with a device list and definitions and read the PDFs back by
 * job number. Others open a job with BeginDoc, draw and close it with EndDoc, or ask GetCellText
 * and GetRowColor for single cells without printing at all. The device list is shared through the
 * fixture and starts empty, so a test that wants unit tables printed has to add Device first.
 */
#include "PrintFixture.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <Platform/Base/Exception.h>
#include <Platform/Text/Format.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Containers/BVVector.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/QVChannel.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProject.h>
#include <Testing/Qt/GoldenImage.h>
#include <Testing/Qt/PdfFiles.h>

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <cmath>

namespace {

using Quorvel_ns::TPrintout;
using Quorvel_ns::TPrintoutDef;
using Quorvel_ns::TPrintoutDefs;

class PrintoutTest : public Testing::PrintFixture
{
protected:
    TPrintoutDef TestPage()
    {
        TPrintoutDef page;
        page.Name = u"TestPage";
        page.Type = Quorvel_ns::PrintTestPageType;
        // Set on purpose, so that a test can show that the test page comes out in portrait all the
        // same.
        page.Landscape = true;
        return page;
    }
    // Device pixels per tenth of a millimetre: the short side of an A4 sheet is 210 mm, or 2100
    // tenths. Taking the smaller of the two sides makes the result the same for portrait and
    // landscape. At 600 dots per inch the short side is about 4961 pixels, which gives roughly
    // 2.36.
    double SheetScale()
    {
        return std::min(Printer.GetDeviceCaps(Printing::PHYSICALWIDTH),
                        Printer.GetDeviceCaps(Printing::PHYSICALHEIGHT))
               / 2100.0;
    }
};

TEST_F(PrintoutTest, AnEmptyDeviceListPrintsNothing)
{
    TPrintout printout(&Printer, Project.get(), &Devices,
                       {Definition(u"DSP Core"), Definition(u"Audio Configuration")});
    printout.Print();
    // Without a device no job is opened at all, so there is neither an empty file nor a job left
    // running.
    EXPECT_FALSE(QFile::exists(Pdf()));
    EXPECT_FALSE(Printer.Printing());
}

TEST_F(PrintoutTest, PrintsTheTestPageWithTheOffsetLoweredBy120)
{
    TPrintout printout(&Printer, Project.get(), TPrintoutDefs{TestPage()});
    printout.SetScaleOffset(20);
    printout.Print();
    // For the test page 120 is taken off the offset: 20 - 120 = -100, and 1 - 100 / 1000 gives the
    // factor 0.9 checked next.
    EXPECT_EQ(printout.GetScaleOffset(), -100);
    EXPECT_NEAR(printout.GetScale(), SheetScale() * 0.9, 1e-9);
    const QMap<QString, QString> info = Info();
    EXPECT_EQ(info.value(QStringLiteral("Title")), QStringLiteral("Studio A - TestPage"));
    EXPECT_EQ(info.value(QStringLiteral("Pages")), QStringLiteral("1"));
    EXPECT_TRUE(Text().contains(QStringLiteral("Studio A - TestPage")));
    // Portrait, whatever the definition's landscape flag says.
    EXPECT_EQ(Printer.GetOrientation(), Printing::poPortrait);

    const int w = Printer.GetDeviceCaps(Printing::PHYSICALWIDTH);
    const int h = Printer.GetDeviceCaps(Printing::PHYSICALHEIGHT);
    // Height goes before width in each pair, as the labels in the logged text have it.
    const std::string expected = Platform::UStringToUtf8(Platform::Format(
        u"pyh-total-H/W = %i/%i, phy-res-H/W = %i/%i, phy-ofst-Y/X = 0/0, phy-H/W-calc = "
        u"%i/%i; Printer-page-H/W = %i/%i; size in mm H/W(297,210)",
        h, w, h, w, h, w, h, w));
    const std::vector<std::string> lines =
        Log.TailsFrom("TPrintout::BeginDoc printer values from devicecontext: ");
    // One job logs its printer values once; a second line would mean that the document was begun
    // twice.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(expected), std::string::npos) << lines[0];
}

TEST_F(PrintoutTest, AScaleOffsetOf50EnlargesByFivePercentAndAnOpenJobKeepsItsScale)
{
    TPrintout printout(&Printer, Project.get(), TPrintoutDefs{TestPage()});
    printout.SetScaleOffset(50);
    // The first argument chooses the orientation: 1 is landscape and 0 portrait. With an empty
    // name the title ends after the separator.
    printout.BeginDoc(1, u"");
    EXPECT_NEAR(printout.GetScale(), SheetScale() * 1.05, 1e-9);
    EXPECT_EQ(Printer.GetTitle(), u"Studio A - ");
    // The job is still open, so neither the new offset nor the second BeginDoc may change it. Had
    // they taken effect, the factor would be 1.3 and the page portrait.
    printout.SetScaleOffset(300);
    printout.BeginDoc(0, u"Other");
    EXPECT_NEAR(printout.GetScale(), SheetScale() * 1.05, 1e-9);
    EXPECT_EQ(Printer.GetOrientation(), Printing::poLandscape);
    printout.EndDoc();
    // The resolution may be off by one percent, that is by 6 in 600.
    EXPECT_NEAR(printout.GetVerticalResolution(), 600, 600 * 0.01);
}

TEST_F(PrintoutTest, LeavingPrintAbortsAnOpenJobAndLeavesNoFile)
{
    AddToDevices(Device);
    // A definition with nothing in it makes Print write no file of its own, so a file found
    // afterwards could only come from the job begun here.
    TPrintoutDef nothing;
    TPrintout printout(&Printer, Project.get(), &Devices, TPrintoutDefs{nothing});
    printout.BeginDoc(0, u"Half");
    ASSERT_TRUE(Printer.Printing());
    // Print leaves an open job aborted, here one begun before it.
    printout.Print();
    EXPECT_FALSE(Printer.Printing());
    EXPECT_FALSE(QFile::exists(Pdf()));
}

TEST_F(PrintoutTest, PrintsEachUnitTableOfTheDeviceAsAJobTitledWithTheDevice)
{
    (void)AddUnit(ChannelsPart);
    AddToDevices(Device);
    // Jobs are numbered in the order of the definitions. The matrix stands last, so its missing
    // output shows as a missing fifth file and does not shift the other numbers.
    TPrintout printout(&Printer, Project.get(), &Devices,
                       {Definition(u"DSP Core"), Definition(u"Audio Configuration"),
                        Definition(u"MADI/Interlink Configuration"),
                        Definition(u"GPIO Configuration"), Definition(u"Talkback Matrix")});
    printout.Print();
    EXPECT_EQ(Info(1).value(QStringLiteral("Title")),
              QStringLiteral("Studio A - TestCore - DSP Core"));
    EXPECT_EQ(Info(2).value(QStringLiteral("Title")),
              QStringLiteral("Studio A - TestCore - Audio Configuration"));
    EXPECT_EQ(Info(3).value(QStringLiteral("Title")),
              QStringLiteral("Studio A - TestCore - MADI/Interlink Configuration"));
    EXPECT_EQ(Info(4).value(QStringLiteral("Title")),
              QStringLiteral("Studio A - TestCore - GPIO Configuration"));
    // No talkback system holds the device: the matrix prints nothing.
    EXPECT_FALSE(QFile::exists(Pdf(5)));
    const QString network = Text(1);
    EXPECT_TRUE(network.contains(QStringLiteral("Connected Unit"))) << network.toStdString();
    const QString audio = Text(2);
    EXPECT_TRUE(audio.contains(QStringLiteral("Module \"TestChannels\""))) << audio.toStdString();
    EXPECT_TRUE(audio.contains(QStringLiteral("Mic 1")));
    EXPECT_TRUE(audio.contains(QStringLiteral("Dither")));
    EXPECT_FALSE(Text(3).contains(QStringLiteral("Dither")));
    const QString gpio = Text(4);
    EXPECT_TRUE(gpio.contains(QStringLiteral("Talk")) && gpio.contains(QStringLiteral("Buzzer")))
        << gpio.toStdString();
    // The paper size is checked for each of the four files, since each table is a document of its
    // own.
    for (int job = 1; job <= 4; ++job)
        EXPECT_TRUE(Info(job).value(QStringLiteral("Page size")).endsWith(QStringLiteral("(A4)")));
}

TEST_F(PrintoutTest, SortsUnitsBySortIOPrintWithUnlistedTypesLast)
{
    Qvd_ns::IIOUnit* channels = &AddUnit(ChannelsPart);
    Qvd_ns::IIOUnit* levels = &AddUnit(LevelsPart);
    // The list starts with Display in front and levels at the end, and sorting has to exchange the
    // two. The comparator is given the hardware database, by which it ranks the units.
    Quorvel_ns::TPrintOutData units{Display, channels, Host, levels};
    std::sort(units.begin(), units.end(), Quorvel_ns::SortIOPrint(Hwinfo_ns::GlobalHWInfoDB()));
    EXPECT_EQ(units, (Quorvel_ns::TPrintOutData{levels, channels, Host, Display}));
}

TEST_F(PrintoutTest, TheHeaderLineNamesTheModuleAndItsContinuation)
{
    Qvd_ns::IIOUnit* channels = &AddUnit(ChannelsPart);
    TPrintout printout(&Printer, Project.get(), &Devices, {});
    Platform::UString text;
    const auto* columns = Quorvel_ns::AudioPrintColumns;
    // Column -1 asks for the header lines above a unit's table and -2 for the same lines where the
    // table goes on after a page break. Here the row counts header lines: 0 is the title, 1 is
    // blank, and at 2 the return value 1 says there are no more.
    EXPECT_EQ(printout.GetCellText(channels, 0, columns, text, -1), 0);
    EXPECT_EQ(text, u"Module \"TestChannels\"");
    EXPECT_EQ(printout.GetCellText(channels, 0, columns, text, -2), 0);
    EXPECT_EQ(text, u"Continued: Module \"TestChannels\"");
    EXPECT_EQ(printout.GetCellText(channels, 1, columns, text, -1), 0);
    EXPECT_EQ(text, u"");
    EXPECT_EQ(printout.GetCellText(channels, 2, columns, text, -1), 1);
}

TEST_F(PrintoutTest, ASubUnitsHeaderNamesItsHostAndALocationOnlyWhenSet)
{
    Qvd_ns::TIOUnit& channels = AddUnit(ChannelsPart);
    (void)Host->GetSubunits()->Insert(Bo_ns::END, channels.GetID());
    // A sub-unit has its child number, as a file gives it.
    (void)channels.SetPropValue(u"ChildId", static_cast<unsigned short>(1));
    TPrintout printout(&Printer, Project.get(), &Devices, {});
    AddToDevices(Device);
    TPrintout withDevice(&Printer, Project.get(), &Devices, {Definition(u"Audio Configuration")});
    // Within a full print the header puts the host's name before the sub-unit's, separated by a
    // dot.
    withDevice.Print();
    EXPECT_TRUE(Text().contains(QStringLiteral("Module \"TestMountHost.TestChannels\"")))
        << Text().toStdString();
    EXPECT_FALSE(Text().contains(QStringLiteral("located at")));

    Bo_ns::TQXMPropertyManager* properties = channels.AsQVO()->AsPropertyManager();
    ASSERT_TRUE(properties->SetPropertyValue(u"LocationID", Bo_ns::TQXMPropertyData(1)));
    // The expected location is read from the property itself, so the test does not depend on how
    // the value 1 is worded.
    const Platform::UString location = properties->GetPropertyText(u"LocationID", nullptr, u"");
    Platform::UString text;
    EXPECT_EQ(printout.GetCellText(static_cast<Qvd_ns::IIOUnit*>(&channels), 0,
                                   Quorvel_ns::GpioPrintColumns, text, -1),
              0);
    // This printout was only asked for a cell and never printed; its header gives the unit's own
    // name without the host.
    EXPECT_EQ(text, u"Module \"TestChannels\", located at " + location);
}

// One expected cell. Columns selects the table, and Row and Column count from 0.
struct TCellCase
{
    const Controls::TTableColumn* Columns;
    std::int32_t Row;
    std::int32_t Column;
    const char16_t* Text;
};

TEST_F(PrintoutTest, FillsTheCellsOfTheChannelsLogicsAndPorts)
{
    Qvd_ns::IIOUnit* channels = &AddUnit(ChannelsPart);
    TPrintout printout(&Printer, Project.get(), &Devices, {});
    const auto* audio = Quorvel_ns::AudioPrintColumns;
    const auto* madi = Quorvel_ns::MadiPrintColumns;
    const auto* gpio = Quorvel_ns::GpioPrintColumns;
    const auto* network = Quorvel_ns::NetworkPrintColumns;
    // Rows count from 0 while the printed numbers begin at 1, so row 4 of the GPIO table reads
    // "5".
    const TCellCase cases[] = {
        {audio, 0, 0, u"1"},
        {audio, 0, 1, u"Mic 1"},
        // A microphone input offers SRC, not dither; a line output the other way round.
        {audio, 0, 5, u"SRC OFF"},
        {audio, 0, 6, u""},
        {audio, 0, 8, u""},
        {madi, 0, 5, u""},
        {gpio, 0, 2, u"Talk"},
        {gpio, 3, 2, u"Lamp"},
        {gpio, 4, 0, u"5"},
        // The link port is free: no unit and no location.
        {network, 2, 0, u"Link"},
        {network, 2, 1, u"-"},
        {network, 2, 2, u"-"},
    };
    for (const TCellCase& cell : cases) {
        Platform::UString text;
        EXPECT_EQ(printout.GetCellText(channels, cell.Row, cell.Columns, text, cell.Column), 0);
        EXPECT_EQ(text, cell.Text) << "row " << cell.Row << " column " << cell.Column;
    }
    Platform::UString text;
    // The same unit has a different number of rows in each table: the GPIO rows end after 4 and
    // the network rows after 2. The first row past the end gives 1, and so does one far beyond it,
    // such as 99.
    EXPECT_EQ(printout.GetCellText(channels, 5, gpio, text, 0), 1);
    EXPECT_EQ(printout.GetCellText(channels, 3, network, text, 0), 1);
    EXPECT_EQ(printout.GetCellText(channels, 99, audio, text, 0), 1);

    // Starts as 0, which is black, so the white checked for row 0 has to come from the call.
    Platform::Ui::TColor color = 0;
    (void)printout.GetRowColor(channels, 0, gpio, color, 0);
    EXPECT_EQ(color, Platform::Ui::clWhite);
    (void)printout.GetRowColor(channels, 3, gpio, color, 0);
    // Row 3 is shaded light grey, unlike row 0 in the same table.
    EXPECT_EQ(color, 0x00EEEEEEu);
}

TEST_F(PrintoutTest, ALongTableContinuesOnTheNextPage)
{
    // Forty units make the table longer than one page. Only more than one page is asked for, so
    // the exact number may change with the layout.
    for (int i = 0; i < 40; ++i)
        (void)AddUnit(ChannelsPart);
    AddToDevices(Device);
    TPrintout printout(&Printer, Project.get(), &Devices, {Definition(u"Audio Configuration")});
    printout.Print();
    EXPECT_GT(Info().value(QStringLiteral("Pages")).toInt(), 1);
    const QString text = Text();
    EXPECT_TRUE(text.contains(QStringLiteral("Continued on next page...")));
    // The header on a later page is the form that column -2 of GetCellText returns.
    EXPECT_TRUE(text.contains(QStringLiteral("Continued: Module")));
}

TEST_F(PrintoutTest, DrawsTheFrameAndTitleBlockOfAPortraitAndALandscapePage)
{
    // Both passes use the same printer, so the portrait page becomes job 1 and the landscape page
    // job 2.
    for (const bool landscape : {false, true}) {
        TPrintoutDef definition;
        definition.Name = u"Frame";
        TPrintout printout(&Printer, Project.get(), TPrintoutDefs{definition});
        // A fixed date keeps the reference images valid on other days. It has to be set before the
        // title block is drawn.
        printout.DateText = u"2026-01-02";
        printout.BeginDoc(landscape ? 1 : 0, u"");
        // Drawing needs an open job, so the title block comes between BeginDoc and EndDoc.
        printout.PrintTitleBlock(u"Caption");
        printout.EndDoc();
    }
    EXPECT_TRUE(Text(1).contains(QStringLiteral("2026-01-02")));
    EXPECT_TRUE(Text(1).contains(QStringLiteral("Studio A")));
    const Testing::TGoldenTolerance tolerance{48, 20};
    Testing::ExpectMatchesGolden(Testing::PdfPage(Pdf(1), 1), "print-titleblock-portrait",
                                 tolerance);
    Testing::ExpectMatchesGolden(Testing::PdfPage(Pdf(2), 1), "print-titleblock-landscape",
                                 tolerance);
}

}  // namespace

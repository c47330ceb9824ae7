#include "PrintFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Drawing/HWDrawing.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <Platform/Diag/DebugOutput.h>
#include <Platform/Loop/MessageWindow.h>
#include <Platform/Xml/XmlDocument.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Project/QVProject.h>
#include <Testing/Qt/GoldenImage.h>
#include <Testing/Qt/PdfFiles.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

namespace {

using Quorvel_ns::TPrintout;

// Consoles of the fixture database: a frame with a view and two slots, one with a wide slot;
// modules that mount in the slots.
constexpr std::uint32_t FrameWithView = 71;
constexpr std::uint32_t FrameWithWideSlot = 72;
constexpr std::uint32_t SlotModule = 73;
constexpr std::uint32_t WideModule = 74;
// The slot of FrameWithWideSlot that takes a WideModule.
constexpr std::uint16_t WideSlot = 3;

/// A main window that records the project changes it is asked for and answers them.
class TRecordingMainForm : public Qvd_ns::IQVMainForm
{
public:
    // The handler runs inside the sender's call: it notes the WParam and hands Answer back as the
    // message result. Answer is read when the message arrives, so a test can change it any time
    // before printing.
    TRecordingMainForm()
        : FWindow(Platform::AllocateHWnd([this](Platform::TMessage& message) {
            if (message.Msg == Qvd_ns::QXM_WM_QVMAIN_PROJECT_CHANGE) {
                Requests.push_back(message.WParam);
                message.Result = Answer;
            }
        }))
    {}
    ~TRecordingMainForm() override { Platform::DeallocateHWnd(FWindow); }
    // The handler holds this object's address and the destructor frees the window, so a copy would
    // release the same window twice.
    TRecordingMainForm(const TRecordingMainForm&) = delete;
    TRecordingMainForm& operator=(const TRecordingMainForm&) = delete;
    Platform::HWND GetMessageHandle() const override { return FWindow; }

    std::vector<Platform::WPARAM> Requests;
    Platform::LRESULT Answer = Qvd_ns::ProjectChangeRequestDone;

private:
    // Declared last, so Requests and Answer are already built when the window and its handler come
    // into being.
    Platform::HWND FWindow;
};

class LayoutPrintTest : public Testing::PrintFixture
{
protected:
    // The application points to a member of this fixture, so the pointer is cleared again before
    // that member is destroyed.
    LayoutPrintTest() { App.MainForm = &MainForm; }
    ~LayoutPrintTest() override { App.MainForm = nullptr; }

    /// Gives the part a first view of the size, drawn as one rectangle.
    void AddView(std::uint32_t partType, int width, int height)
    {
        // The view belongs to the part type in the database, not to a unit, so one call serves
        // every module of that type. A failed ASSERT leaves this helper, not the calling test.
        auto* part = dynamic_cast<Hwinfo_ns::THWPartInfo*>(Database->GetPart(partType));
        ASSERT_NE(part, nullptr);
        const std::string w = std::to_string(width);
        const std::string h = std::to_string(height);
        Hwinfo_ns::THWPartView* view =
            part->AddView(Element("<VIEW ID='1' NAME='Front' boundingbox='" + w + ";" + h + "'/>"));
        ASSERT_NE(view, nullptr);
        (void)view->AddPaintCmd(Element("<DRAW Type='2' X1='0' Y1='0' X2='" + w + "' Y2='" + h
                                        + "' pcolor='0xFF000000' bcolor='0xFFC0C0C0'/>"));
    }
    // Each call loads the shared Document anew and returns its root, so a node has to be used
    // before the next call. AddView does so: first the view, then its drawing command.
    Platform::Xml::TXmlNode Element(const std::string& text)
    {
        EXPECT_TRUE(Document.LoadXML(text, {})) << text;
        return Document.DocumentElement();
    }
    /// A module of the part type in the console's slot, of the console's mixer 0.
    Qvd_ns::TIOUnit& Mount(Qvd_ns::TIOUnit& console, std::uint16_t slot, std::uint32_t partType)
    {
        Qvd_ns::TIOUnit& module = AddUnit(partType);
        // EXPECT is used because the function must go on to return a reference; a refused mount is
        // reported with its part type.
        EXPECT_TRUE(console.ConnectPart(slot, module, 1, 0)) << partType;
        return module;
    }
    static Platform::UString LabelOf(Qvd_ns::IIOUnit& unit)
    {
        return unit.AsQVO()->AsEditObject()->GetLabel();
    }
    void Print(const char16_t* name)
    {
        AddToDevices(Device);
        TPrintout printout(&Printer, Project.get(), &Devices, {Definition(name)});
        // A fixed date keeps the printed page the same on every day.
        printout.DateText = u"2026-01-02";
        printout.Print();
    }
    // Reads width and height in points from the page size text. A4 upright, about 595 x 842, gives
    // false; turned, 842 x 595, gives true. A text without two such numbers gives false.
    bool Landscape(int job)
    {
        const QRegularExpressionMatch points =
            QRegularExpression(QStringLiteral("([0-9.]+) x ([0-9.]+)"))
                .match(Info(job).value(QStringLiteral("Page size")));
        return points.hasMatch() && points.captured(1).toDouble() > points.captured(2).toDouble();
    }

    TRecordingMainForm MainForm;
    Platform::Xml::TXmlDocument Document;
};

TEST_F(LayoutPrintTest, AModuleWiderThanHighPrintsLandscapeScaledFromThreeHundredDpi)
{
    // The card's view is 400 by 200.
    Qvd_ns::TIOUnit& card = AddUnit(IOPart);
    Quorvel_ns::TPrintoutDef definition;
    definition.Name = u"Module Layout";
    definition.Type = Quorvel_ns::PrintModuleLayoutType;
    // The capture has to exist before printing starts, since the debug lines are written during
    // the print.
    Platform::TDebugOutputCapture debug;
    TPrintout printout(&Printer, Project.get(), &Devices, Quorvel_ns::TPrintoutDefs{definition});
    printout.DateText = u"2026-01-02";
    printout.PrintModule(&card);
    const QMap<QString, QString> info = Info();
    EXPECT_EQ(info.value(QStringLiteral("Title")),
              QStringLiteral("Studio A - TestCore - Module Layout"));
    const QString size = info.value(QStringLiteral("Page size"));
    EXPECT_TRUE(size.endsWith(QStringLiteral("(A4)"))) << size.toStdString();
    const QRegularExpressionMatch points =
        QRegularExpression(QStringLiteral("([0-9.]+) x ([0-9.]+)")).match(size);
    ASSERT_TRUE(points.hasMatch());
    EXPECT_GT(points.captured(1).toDouble(), points.captured(2).toDouble());
    // The drawing fills the box between the frame and the title block.
    Testing::ExpectMatchesGolden(Testing::PdfPage(Pdf(), 1), "print-module-layout",
                                 Testing::TGoldenTolerance{48, 20});
    EXPECT_TRUE(Text().contains(
        QStringLiteral("Modul ")
        + QString::fromStdU16String(Platform::UString(card.AsQVO()->AsEditObject()->GetLabel()))));

    std::vector<std::string> lines;
    // Keeps the lines of this one painting step, so other debug output does not disturb the count
    // or the order.
    for (const Platform::UString& line : debug.Lines())
        if (line.find(u"PrintPainterPartViewAsDIB") != Platform::UString::npos)
            lines.push_back(Platform::UStringToUtf8(line));
    ASSERT_EQ(lines.size(), 4u);
    // Searching backwards from position 0 can match at the start alone, so this tests for a
    // prefix. The first line begins with a blank, the others do not.
    EXPECT_EQ(lines[0].rfind(" QV5:PrintPainterPartViewAsDIB - paint to tmp-DIB X(", 0), 0u);
    EXPECT_EQ(lines[1].rfind("QV5:PrintPainterPartViewAsDIB - painted to width/height(", 0), 0u);
    EXPECT_EQ(lines[2].rfind("QV5:PrintPainterPartViewAsDIB - CopyRect to-width/height(", 0), 0u);
    float fx = 0;
    float fy = 0;
    // sscanf returns how many values it filled: 2 means that both scales were read.
    ASSERT_EQ(std::sscanf(lines[3].c_str(),
                          "QV5:PrintPainterPartViewAsDIB - CopyRect scale-x/y(%f/%f)", &fx, &fy),
              2)
        << lines[3];
    // A 600-dpi printer takes the 300-dpi bitmap at about twice its size.
    EXPECT_NEAR(fx, 2.0, 0.1);
    EXPECT_NEAR(fy, 2.0, 0.1);
}

// Two channel modules and one card are added, and two pages come out: the card gets none.
TEST_F(LayoutPrintTest, ThePinDescriptionPrintsAPagePerModuleOfItsTerms)
{
    // Only the channel units are among the terms.
    (void)AddUnit(ChannelsPart);
    (void)AddUnit(ChannelsPart);
    (void)AddUnit(IOPart);
    AddToDevices(Device);
    TPrintout printout(&Printer, Project.get(), &Devices,
                       {Definition(u"I/O Module Pin Description")});
    printout.Print();
    EXPECT_EQ(Info().value(QStringLiteral("Title")),
              QStringLiteral("Studio A - TestCore - I/O Module Pin Description"));
    EXPECT_EQ(Info().value(QStringLiteral("Pages")), QStringLiteral("2"));
    EXPECT_EQ(Text().count(QStringLiteral("Pinout TestChannels")), 2) << Text().toStdString();
}

// The card alone matches none of the terms, so no job is started and no file is written.
TEST_F(LayoutPrintTest, ADeviceWithoutPinModulesPrintsNoPins)
{
    (void)AddUnit(IOPart);
    AddToDevices(Device);
    TPrintout printout(&Printer, Project.get(), &Devices,
                       {Definition(u"I/O Module Pin Description")});
    printout.Print();
    EXPECT_FALSE(QFile::exists(Pdf()));
}

// Three requests have to come in this order for the whole job, not per console: with two consoles
// there are still three. Both consoles share one job, a page each, so there is no second file.
TEST_F(LayoutPrintTest, TheConsolesOverviewPrintsALandscapePagePerConsoleInAProjectChange)
{
    Qvd_ns::TIOUnit& first = AddUnit(FrameWithView);
    Qvd_ns::TIOUnit& second = AddUnit(FrameWithWideSlot);
    Print(u"Consoles Layout Overview");
    EXPECT_EQ(MainForm.Requests, (std::vector<Platform::WPARAM>{1, 2, 3}));
    EXPECT_EQ(Info().value(QStringLiteral("Title")),
              QStringLiteral("Studio A - TestCore - Consoles Layout Overview"));
    EXPECT_EQ(Info().value(QStringLiteral("Pages")), QStringLiteral("2"));
    EXPECT_TRUE(Landscape(1));
    // The frame's body and its two slots fill the box above the title block.
    Testing::ExpectMatchesGolden(Testing::PdfPage(Pdf(), 1), "print-consoles-layout",
                                 Testing::TGoldenTolerance{48, 20});
    const QString text = Text();
    for (Qvd_ns::TIOUnit* console : {&first, &second})
        EXPECT_TRUE(
            text.contains(QStringLiteral("Layout ") + QString::fromStdU16String(LabelOf(*console))))
            << text.toStdString();
    EXPECT_FALSE(QFile::exists(Pdf(2)));
}

TEST_F(LayoutPrintTest, ADeviceWithoutConsolesPrintsNoOverviewButStillOpensAndEndsTheChange)
{
    // A refused cache answer only keeps the painter from caching its images.
    MainForm.Answer = Qvd_ns::ProjectChangeRequestRefused;
    Print(u"Consoles Layout Overview");
    EXPECT_EQ(MainForm.Requests, (std::vector<Platform::WPARAM>{1, 2, 3}));
    EXPECT_FALSE(QFile::exists(Pdf()));
}

// A job keeps one paper direction. The 100 by 300 view goes upright into job 1 and the 500 by 100
// view goes sideways into job 2, and the titles end in the job's number.
TEST_F(LayoutPrintTest, ModulesPrintInAPortraitJobAndThenALandscapeJob)
{
    AddView(SlotModule, 100, 300);
    AddView(WideModule, 500, 100);
    Qvd_ns::TIOUnit& console = AddUnit(FrameWithWideSlot);
    // The modules sit in slots 1 and 3 of the same console, so the split into two jobs comes from
    // their views, not from their console.
    Qvd_ns::TIOUnit& narrow = Mount(console, 1, SlotModule);
    Qvd_ns::TIOUnit& wide = Mount(console, WideSlot, WideModule);
    Print(u"Modules Layout");
    EXPECT_EQ(Info(1).value(QStringLiteral("Title")),
              QStringLiteral("Studio A - TestCore - Modules Layout 1"));
    EXPECT_FALSE(Landscape(1));
    EXPECT_EQ(Info(2).value(QStringLiteral("Title")),
              QStringLiteral("Studio A - TestCore - Modules Layout 2"));
    EXPECT_TRUE(Landscape(2));
    EXPECT_EQ(Info(2).value(QStringLiteral("Pages")), QStringLiteral("1"));
    EXPECT_TRUE(
        Text(1).contains(QStringLiteral("Modul ") + QString::fromStdU16String(LabelOf(narrow))))
        << Text(1).toStdString();
    EXPECT_TRUE(
        Text(2).contains(QStringLiteral("Modul ") + QString::fromStdU16String(LabelOf(wide))))
        << Text(2).toStdString();
    // The project change belongs to the consoles overview alone.
    EXPECT_TRUE(MainForm.Requests.empty());
}

// Three modules of one part type in two consoles give a single page. No view is wider than high,
// so the landscape job is left out, while the title of the first still ends in 1.
TEST_F(LayoutPrintTest, LinkedModulesOfOnePartTypeAreDrawnOnceAndPortraitOnlyMakesOneJob)
{
    AddView(SlotModule, 100, 300);
    Qvd_ns::TIOUnit& left = AddUnit(FrameWithView);
    Qvd_ns::TIOUnit& right = AddUnit(FrameWithView);
    for (Qvd_ns::TIOUnit* module :
         {&Mount(left, 1, SlotModule), &Mount(left, 2, SlotModule), &Mount(right, 1, SlotModule)})
        ASSERT_TRUE(module->SetMixerID(0));
    Print(u"Modules Layout");
    EXPECT_EQ(Info(1).value(QStringLiteral("Title")),
              QStringLiteral("Studio A - TestCore - Modules Layout 1"));
    EXPECT_EQ(Info(1).value(QStringLiteral("Pages")), QStringLiteral("1"));
    EXPECT_FALSE(QFile::exists(Pdf(2)));
}

// Two reasons for leaving a module out meet here: the mounted one has no view, because AddView is
// not called, and the card is mounted nowhere. With nothing left to draw, no file is written.
TEST_F(LayoutPrintTest, ModulesWithoutViewOrConsoleLeaveTheModulesLayoutEmpty)
{
    // The module part has no view in the fixture; the card has one but sits in no console.
    Qvd_ns::TIOUnit& console = AddUnit(FrameWithView);
    (void)Mount(console, 1, SlotModule);
    (void)AddUnit(IOPart);
    Print(u"Modules Layout");
    EXPECT_FALSE(QFile::exists(Pdf()));
}

}  // namespace

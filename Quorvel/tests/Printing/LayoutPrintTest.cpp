#include "PrintFixture.h"

#include <Platform/Diag/DebugOutput.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Project/QVProject.h>
#include <Testing/Qt/GoldenImage.h>
#include <Testing/Qt/PdfFiles.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

namespace {

using Quorvel_ns::TPrintout;

class LayoutPrintTest : public Testing::PrintFixture
{};

TEST_F(LayoutPrintTest, AModuleWiderThanHighPrintsLandscapeScaledFromThreeHundredDpi)
{
    // The card's view is 400 by 200.
    Qvd_ns::TIOUnit& card = AddUnit(IOPart);
    Quorvel_ns::TPrintoutDef definition;
    definition.Name = u"Module Layout";
    definition.Type = Quorvel_ns::PrintModuleLayoutType;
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
    for (const Platform::UString& line : debug.Lines())
        if (line.find(u"PrintPainterPartViewAsDIB") != Platform::UString::npos)
            lines.push_back(Platform::UStringToUtf8(line));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].rfind(" QV5:PrintPainterPartViewAsDIB - paint to tmp-DIB X(", 0), 0u);
    EXPECT_EQ(lines[1].rfind("QV5:PrintPainterPartViewAsDIB - painted to width/height(", 0), 0u);
    EXPECT_EQ(lines[2].rfind("QV5:PrintPainterPartViewAsDIB - CopyRect to-width/height(", 0), 0u);
    float fx = 0;
    float fy = 0;
    ASSERT_EQ(std::sscanf(lines[3].c_str(),
                          "QV5:PrintPainterPartViewAsDIB - CopyRect scale-x/y(%f/%f)", &fx, &fy),
              2)
        << lines[3];
    // A 600-dpi printer takes the 300-dpi bitmap at about twice its size.
    EXPECT_NEAR(fx, 2.0, 0.1);
    EXPECT_NEAR(fy, 2.0, 0.1);
}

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

TEST_F(LayoutPrintTest, ADeviceWithoutPinModulesPrintsNoPins)
{
    (void)AddUnit(IOPart);
    AddToDevices(Device);
    TPrintout printout(&Printer, Project.get(), &Devices,
                       {Definition(u"I/O Module Pin Description")});
    printout.Print();
    EXPECT_FALSE(QFile::exists(Pdf()));
}

}  // namespace

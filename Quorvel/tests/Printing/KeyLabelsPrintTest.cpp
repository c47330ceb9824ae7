/*
 * Prints key labels into a PDF and reads the file back: its title, page count, text and the
 * picture of a page. Cards with labelled keys go into the project first; then either one module is
 * printed or the devices gathered in Devices. The file is the only output looked at, so printing
 * nothing shows as a file that does not exist.
 */
#include "PrintFixture.h"

#include <QXMData/Core/EditObject.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProject.h>
#include <Testing/Qt/GoldenImage.h>
#include <Testing/Qt/PdfFiles.h>

#include <gtest/gtest.h>

#include <QFile>

namespace {

using Quorvel_ns::TPrintout;

class KeyLabelsPrintTest : public Testing::PrintFixture
{
protected:
    /// The fixture's I/O card in the mixer, with its keys 1 ... count labelled "Key n".
    Qvd_ns::TIOUnit& Card(std::uint32_t count)
    {
        Qvd_ns::TIOUnit& card = AddUnit(IOPart);
        // Keys belong to a unit in a mixer.
        (void)card.SetMixerID(0);
        // Key numbers start at 1, so a count of 0 leaves a card without keys.
        for (std::uint32_t number = 1; number <= count; ++number) {
            Qvd_ns::TKey* key = card.InsertUnitKey(number, true);
            // The function returns a reference, so the ASSERT macros, which need a void function,
            // cannot be used; an exception ends the test instead.
            if (!key)
                throw std::runtime_error("the card takes no key");
            (void)key->SetLabel(Platform::Format(u"Key %u", number));
        }
        return card;
    }
    TPrintout& Printout()
    {
        // Built on the first call and then reused, so a test can first fill the project and the
        // device list.
        if (!FPrintout)
            FPrintout =
                std::make_unique<TPrintout>(&Printer, Project.get(), &Devices,
                                            Quorvel_ns::TPrintoutDefs{Definition(u"Key Labels")});
        return *FPrintout;
    }

private:
    std::unique_ptr<TPrintout> FPrintout;
};

// A module without keys must not even start a print job, so there is neither a file nor an open
// printer.
TEST_F(KeyLabelsPrintTest, AModuleWithoutKeysPrintsNothing)
{
    Qvd_ns::TIOUnit& card = Card(0);
    Printout().PrintModuleKeyLabels(&card);
    EXPECT_FALSE(QFile::exists(Pdf()));
    EXPECT_FALSE(Printer.Printing());
}

TEST_F(KeyLabelsPrintTest, AModulePrintsItsKeyCapsWithTheirLabelsUnderTheJobTitle)
{
    Qvd_ns::TIOUnit& card = Card(4);
    // The module path gets a definition of its own, whose Type chooses the key labels for
    // PrintModule.
    Quorvel_ns::TPrintoutDef definition;
    definition.Name = u"Module Key Labels";
    definition.Type = Quorvel_ns::PrintModuleKeyLabelsType;
    TPrintout printout(&Printer, Project.get(), &Devices, Quorvel_ns::TPrintoutDefs{definition});
    printout.PrintModule(&card);
    const QString title = QStringLiteral("Studio A - TestCore - ")
                          + QString::fromStdU16String(card.GetLabelOrDefault());
    EXPECT_EQ(Info().value(QStringLiteral("Title")), title);
    EXPECT_EQ(Info().value(QStringLiteral("Pages")), QStringLiteral("1"));
    const QString text = Text();
    EXPECT_TRUE(text.contains(title)) << text.toStdString();
    for (const char* label : {"Key 1", "Key 2", "Key 3", "Key 4"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(label))) << label;
    Testing::ExpectMatchesGolden(Testing::PdfPage(Pdf(), 1), "print-keylabels",
                                 Testing::TGoldenTolerance{48, 20});
}

// 40 cards with 4 keys each make 160 caps. The test asks for more than one page and leaves the
// exact number open.
TEST_F(KeyLabelsPrintTest, TheDeviceSheetHoldsTheKeysOfItsCardsAndRowsRunOntoANewPage)
{
    // Enough caps for more rows than a page holds.
    for (int i = 0; i < 40; ++i)
        (void)Card(4);
    AddToDevices(Device);
    Printout().Print();
    // The last part of the title is the device's name here, where the module print has the card's
    // label.
    const QString title = QStringLiteral("Studio A - TestCore - TestCore");
    EXPECT_EQ(Info().value(QStringLiteral("Title")), title);
    EXPECT_GT(Info().value(QStringLiteral("Pages")).toInt(), 1);
    // Every page repeats the job title at its top.
    EXPECT_EQ(Text().count(title), Info().value(QStringLiteral("Pages")).toInt());
}

}  // namespace

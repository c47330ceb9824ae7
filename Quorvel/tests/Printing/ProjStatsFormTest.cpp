// The project statistics window: one column per mixer of each listed device, the mixer rows
// and the device rows, and the semicolon text it copies.

#include <Platform/Text/UString.h>
#include <Platform/Ui/TextClipboard.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Ids/RegisteredValue.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>
#include <Quorvel/Printing/ProjStatsForm.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTreeWidget>

#include <random>
#include <string>
#include <vector>

namespace {

using Quorvel_ns::TTickStatsFrm;

// The tests work on the base fixture's Project, whose device TestCore starts with one mixer, and
// read the result back from Form.List. Each row is a top-level tree item; column 0 holds the row
// caption and the columns from 1 on hold the values.
class ProjStatsFormTest : public Testing::TControllerFixture
{
protected:
    // The clipboard outlives a single test, so it is emptied first; text read later is then no
    // leftover of an earlier copy.
    ProjStatsFormTest() { Platform::Ui::SetClipboardText(u""); }

    // Includes the empty caption above column 0, so header[1] belongs to the first mixer. A list
    // without columns gives an empty vector.
    std::vector<std::string> Header() const
    {
        std::vector<std::string> captions;
        for (int column = 0; column < Form.List->columnCount(); ++column)
            captions.push_back(Form.List->headerItem()->text(column).toStdString());
        return captions;
    }
    // The row must exist, because topLevelItem gives null for an index out of range and the result
    // is dereferenced. A column out of range reads as an empty string, so an empty cell alone does
    // not prove that its column is there.
    std::string Cell(int row, int column) const
    {
        return Form.List->topLevelItem(row)->text(column).toStdString();
    }
    std::string Copied() const { return Platform::UStringToUtf8(Platform::Ui::GetClipboardText()); }
    // The device prefix is fixed, so this fits mixers of TestCore alone. The label is read from
    // the mixer itself, which keeps the expected header independent of the names given to new
    // mixers.
    std::string MixerCaption(Qvd_ns::IVirtualMixer& mixer) const
    {
        return "TestCore." + Platform::UStringToUtf8(mixer.AsQVO()->AsEditObject()->GetLabel());
    }

    // As a member of the derived class the form is destroyed before the base fixture and the
    // Project it points to.
    TTickStatsFrm Form{nullptr};
};

TEST_F(ProjStatsFormTest, TheWindowHasItsCaptionAndTheTwentySevenRowsInOrder)
{
    EXPECT_EQ(Form.windowTitle().toStdString(), "Ticket Stats");
    EXPECT_EQ(Form.size(), QSize(643, 341));
    EXPECT_EQ(Form.CheckBox1->text().toStdString(), "Reihen mit Beschriftung kopieren");
    EXPECT_FALSE(Form.CheckBox1->isChecked());
    Form.SetProject(Project.get());
    // Stops the test on a wrong count, since the loop below dereferences the item of every row.
    ASSERT_EQ(Form.List->topLevelItemCount(), TTickStatsFrm::RowCount);
    for (int row = 0; row < TTickStatsFrm::RowCount; ++row)
        EXPECT_EQ(Platform::UString(PlatformQt::FromQString(Form.List->topLevelItem(row)->text(0))),
                  Platform::UString(Quorvel_ns::TickStatsRowCaption(row)))
            << row;
    // Two captions are spelled out, because the loop above compares the form with the program's
    // own caption function and would accept a wrong text found in both. They hold umlauts and so
    // cover the UTF-8 conversion as well.
    EXPECT_EQ(Cell(5, 0), "Genutzte LogicFunktion anderer Ger\u00e4te + GL");
    EXPECT_EQ(Cell(13, 0), "Talkbackmatrix (gr\u00f6\u00dfe)");
    EXPECT_EQ(Form.List->columnWidth(0), 150);
    EXPECT_EQ(Form.List->columnWidth(1), 80);
}

TEST_F(ProjStatsFormTest, ThreeMixersGiveThreeColumnsAndTheDeviceRowsOnlyTheFirst)
{
    Qvd_ns::IVirtualMixer& second = AddMixer();
    Qvd_ns::IVirtualMixer& third = AddMixer();
    Form.SetProject(Project.get());
    // The full header is compared, which also proves that columns 2 and 3 exist before their cells
    // are checked for being empty.
    EXPECT_EQ(Header(), (std::vector<std::string>{"", MixerCaption(*Mixer), MixerCaption(second),
                                                  MixerCaption(third)}));
    EXPECT_EQ(Cell(0, 1), "3");
    // These rows describe the device as a whole. Their value stands in the device's first column,
    // such as the 3 mixers in row 0, and stays blank under its further mixers.
    for (const int row : {0, 4, 7, 23, 24})
        for (const int column : {2, 3})
            EXPECT_EQ(Cell(row, column), "") << row << "/" << column;
    // The mixer rows count in every mixer's column.
    for (const int row : {1, 2, 3})
        for (const int column : {1, 2, 3})
            EXPECT_NE(Cell(row, column), "") << row << "/" << column;
    // The talkback size belongs to the matrix device alone.
    EXPECT_EQ(Cell(13, 1), "");
}

TEST_F(ProjStatsFormTest, ADeviceWithoutMixerHasOneColumnWithEmptyMixerRows)
{
    Qvd_ns::IBaseDevice& other = AddDevice();
    (void)other.AsQVO()->AsEditObject()->SetLabel(u"Spare");
    // Deletes from the front until no mixer is left, so it works for whatever number AddDevice
    // creates. The vector is fetched again in each round, and a null vector ends the loop too.
    while (Bo_ns::TBOBaseVector* mixers = other.GetVirtualMixers().AsVector()) {
        if (mixers->Size() == 0)
            break;
        mixers->Delete(0);
    }
    Form.SetProject(Project.get());
    const std::vector<std::string> header = Header();
    ASSERT_EQ(header.size(), 3u) << "the caption column, TestCore's mixer, the spare device";
    EXPECT_EQ(header[2], "(no mixer)");
    // Zero and empty differ here: the device rows 0 and 4 show a counted 0, while rows 1 to 3 stay
    // blank because there is no mixer to count in.
    EXPECT_EQ(Cell(0, 2), "0");
    for (const int row : {1, 2, 3})
        EXPECT_EQ(Cell(row, 2), "") << row;
    EXPECT_EQ(Cell(4, 2), "0");
}

TEST_F(ProjStatsFormTest, LogicsOfOtherDevicesCountForTheDeviceWhoseObjectsUseThem)
{
    Qvd_ns::IBaseDevice& other = AddDevice();
    Bo_ns::TValueRegister* logics = Project->GetRegisteredValues(1);
    Bo_ns::IBlockObject* owner = Device->AsQVO()->AsBO();
    // Both IDs have the same owner, an object of TestCore. They differ in the device number inside
    // their value, which is what the row has to look at.
    Qvd_ns::TLogicID foreign(owner, logics, u"Foreign");
    Qvd_ns::TLogicID own(owner, logics, u"Own");
    const std::uint32_t otherNumber = other.AsQVO()->AsBO()->GetID();
    const std::uint32_t ownNumber = owner->GetID();
    ASSERT_NE(otherNumber, ownNumber);
    // The device number sits in the top byte and the shift binds tighter than the or: device 3
    // would give 0x03000005. The low part is 5 in both values, so the device number alone tells
    // them apart.
    ASSERT_TRUE(foreign.SetValue(otherNumber << 24 | 5));
    ASSERT_TRUE(own.SetValue(ownNumber << 24 | 5));
    ASSERT_EQ(foreign.GetDevice(), &other);
    Form.SetProject(Project.get());
    // The result is 1 and not 2: the own ID is registered with the same owner but must not be
    // counted.
    EXPECT_EQ(Cell(5, 1), "1");
}

TEST_F(ProjStatsFormTest, AProjectWithoutListedDevicesShowsAnEmptyList)
{
    std::mt19937 random(2);
    Qvd_ns::TQVProject empty(nullptr, 2, nullptr, random);
    Form.SetProject(&empty);
    // Not even the caption column remains, so the 27 row captions do not appear either.
    EXPECT_EQ(Form.List->columnCount(), 0);
    EXPECT_EQ(Form.List->topLevelItemCount(), 0);
}

TEST_F(ProjStatsFormTest, DevicesOfAnotherMakerAreLeftOut)
{
    std::mt19937 random(3);
    Qvd_ns::TQVProject foreignOnly(nullptr, 2, nullptr, random);
    ASSERT_NE(foreignOnly.GetThirdPartyDevices()->Insert(Bo_ns::END), nullptr);
    // The project does hold a device, so the empty list below comes from the form's choice of
    // devices and not from an empty project.
    ASSERT_EQ(foreignOnly.GetAllDevices()->Size(), 1u);
    Form.SetProject(&foreignOnly);
    EXPECT_EQ(Form.List->columnCount(), 0);

    // The same insert next to a listed device: the column count stays at 2 instead of growing to
    // 3.
    ASSERT_NE(Project->GetThirdPartyDevices()->Insert(Bo_ns::END), nullptr);
    Form.SetProject(Project.get());
    EXPECT_EQ(Form.List->columnCount(), 2) << "the caption column and TestCore's mixer";
}

TEST_F(ProjStatsFormTest, NoProjectKeepsTheTableAndTheNetworkDeviceIsListedOnce)
{
    Form.SetProject(Project.get());
    ASSERT_EQ(Form.List->columnCount(), 2);
    // Null replaces the project pointer but does not clear the table, so the 2 columns of the last
    // fill stay visible.
    Form.SetProject(nullptr);
    EXPECT_EQ(Form.GetProject(), nullptr);
    EXPECT_EQ(Form.List->columnCount(), 2);
    // A second fill starts afresh.
    Form.SetProject(Project.get());
    // A fill that appended to the old table would show more than 2 columns or more than the 27
    // rows.
    EXPECT_EQ(Form.List->columnCount(), 2);
    EXPECT_EQ(Form.List->topLevelItemCount(), TTickStatsFrm::RowCount);
}

TEST_F(ProjStatsFormTest, TheClipboardTextHoldsTheHeaderAndTheRowsSemicolonSeparated)
{
    (void)AddMixer();
    Form.SetProject(Project.get());
    Form.Button2Click();
    std::string text = Copied();
    std::vector<std::string> lines;
    // Cuts the text at each newline. Anything after the last newline would be dropped silently,
    // which is why the final character is checked separately below.
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
         start = end + 1)
        lines.push_back(text.substr(start, end - start));
    // One header line and 27 rows make 28 lines.
    ASSERT_EQ(lines.size(), 1u + TTickStatsFrm::RowCount) << text;
    EXPECT_EQ(text.back(), '\n');
    const std::vector<std::string> header = Header();
    // With the box unchecked the caption column is left out, and the header starts with the first
    // mixer. Each header caption is followed by a semicolon, the last one included.
    EXPECT_EQ(lines[0], header[1] + ";" + header[2] + ";");
    // Row 0 is a device row: its value, the separator and an empty second column give "2;" for two
    // mixers.
    EXPECT_EQ(lines[1], Cell(0, 1) + ";");
    // Data rows put the semicolon between the values, so unlike the header this line has none at
    // its end.
    EXPECT_EQ(lines[2], Cell(1, 1) + ";" + Cell(1, 2));
    EXPECT_EQ(text.find('\r'), std::string::npos);

    Form.CheckBox1->setChecked(true);
    Form.Button2Click();
    text = Copied();
    // Searching backwards from position 0 can match at the start alone, so this is a starts-with
    // test. The leading semicolon follows the empty caption of column 0.
    EXPECT_EQ(text.rfind(";" + header[1] + ";" + header[2] + ";\n", 0), 0u) << text;
    // A caption with blanks is quoted.
    EXPECT_NE(text.find("\n\"Anzahl Mixer/Device\";2;\n"), std::string::npos) << text;
}

TEST_F(ProjStatsFormTest, TheWindowShowsTheTable)
{
    Form.SetProject(Project.get());
    Form.show();
    // The image covers what the cell checks cannot see, such as layout and column widths. It also
    // depends on the fixture's data, so changing that data changes the picture.
    Testing::ExpectMatchesGolden(Form, "tick-stats");
}

}  // namespace

/*
 * Saves a project with two managed files, opens the bytes in a second project and compares the
 * two. The fixture's constructor imports the file item definitions into both data sets, selects
 * one and only then makes the project. The test adds one file from disk and one from a stream,
 * writes and reads the project, and pairs the files by index. The container then takes a second
 * trip through its own stream form.
 */
#include "../Project/ProjectFixture.h"
#include "FileTypesFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <Platform/Io/MemoryStream.h>
#include <QXMData/Filters/BlockStream.h>
#include <QXMQVData/ProjectData/ExtraData.h>
#include <QXMQVData/ProjectData/FileManager.h>
#include <QXMQVData/ProjectData/FileRessourceInfo.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using namespace Qvd_ns;
using Testing::ContentOf;
using Testing::TBytes;

constexpr char FileItemsDatabase[] = R"(<XML>
  <INFO Version="VERSION">File items test database</INFO>
  <include>fileitems.xml</include>
</XML>
)";

TQVFileManager& FilesOf(TQVProject& project)
{
    // The cast result is dereferenced at once, so the project's extra data must hold a
    // TQVFileManager.
    return *dynamic_cast<TQVFileManager*>(project.GetExtraData()->GetFileManager());
}

// A project whose database knows the file items, as the fixture's XML gives them.
class ProjectFilesTest : public Testing::ProjectFixture
{
protected:
    ProjectFilesTest()
    {
        for (const std::uint32_t version : {NewestDataSet, OlderDataSet}) {
            std::filesystem::create_directories("xml");
            // The second pass finds the file left by the first, and copy_file would throw without
            // overwrite_existing.
            std::filesystem::copy_file(
                std::filesystem::path(Platform::UStringToUtf8(QXM_TESTDATA_DIR)) / "hwdb" / "xml"
                    / "fileitems.xml",
                "xml/fileitems.xml", std::filesystem::copy_options::overwrite_existing);
            ImportDataSet(version, FileItemsDatabase);
        }
        (void)Database->SelectDataSet(OlderDataSet);
        // Comes last, so that the project is made with both data sets imported and the older one
        // selected.
        Project = NewProject();
    }

    std::unique_ptr<TQVProject> Project;
};

TEST_F(ProjectFilesTest, TwoFilesSavedWithTheirContentAndOpenedAgain)
{
    TQVFileManager& files = FilesOf(*Project);
    std::filesystem::create_directories("res");
    (void)files.SetPropValue(u"RessourcePath", Platform::UString(u"res"));
    (void)files.SetPropValue(u"WithContent", static_cast<unsigned char>(1));
    Platform::TMemoryStream png;
    png.LoadFromFile(Platform::UString(QXM_TESTDATA_DIR) + u"/hwdb/xml/img/dot.png");
    // AddFile takes a path, so the picture has to lie in the resource folder before the call.
    png.SaveToFile(u"res/dot.png");
    TQVFileRessourceInfo* picture = nullptr;
    ASSERT_TRUE(files.AddFile(u"res/dot.png", picture));
    Platform::TMemoryStream text;
    // 21 is the length of the text without its terminating zero.
    text.WriteBuffer("A note of the project", 21);
    text.SetPosition(0);
    TQVFileRessourceInfo* note = nullptr;
    ASSERT_TRUE(files.AddFileFromStream(text, u"note.txt", note));
    // The class follows the kind of file: the png gets its own item, the txt falls to the generic
    // one.
    ASSERT_EQ(picture->GetXMLClassName(), u"FILEITEM_TYPE.IMAGE_PNG");
    ASSERT_EQ(note->GetXMLClassName(), u"FILEITEM_TYPE.GENERIC");

    const TBytes saved = Write(*Project);
    std::unique_ptr<TQVProject> opened = NewProject(2);
    ASSERT_EQ(Read(saved, *opened), Bo_ns::frOk);
    TQVFileManager& read = FilesOf(*opened);
    ASSERT_EQ(read.GetFileCount(), 2u);
    EXPECT_EQ(read.GetPropertyText(u"RessourcePath", nullptr, u""), u"res");
    EXPECT_EQ(read.GetContainerVersion(), files.GetContainerVersion());
    for (std::uint32_t i = 0; i < 2; ++i) {
        // Pairing by index means the order of the files has to survive too; the count of 2 checked
        // above keeps the index in range.
        auto* mine = dynamic_cast<TQVFileRessourceInfo*>(files.GetFileDB().GetFiles()[i]);
        auto* theirs = dynamic_cast<TQVFileRessourceInfo*>(read.GetFileDB().GetFiles()[i]);
        ASSERT_NE(theirs, nullptr);
        SCOPED_TRACE(Platform::UStringToUtf8(mine->GetLabelOrDefault()));
        EXPECT_EQ(theirs->GetID(), mine->GetID());
        EXPECT_EQ(theirs->GetXMLClassName(), mine->GetXMLClassName());
        EXPECT_EQ(theirs->GetLabelOrDefault(), mine->GetLabelOrDefault());
        EXPECT_EQ(theirs->GetHash(), mine->GetHash());
        EXPECT_EQ(ContentOf(*theirs), ContentOf(*mine));
    }
    // The loop only shows that both projects agree; this ties the content to the picture's source
    // bytes.
    EXPECT_EQ(ContentOf(*picture), Testing::BytesOf(png));

    // Its container as "QRC8", read back, equals the project's.
    Platform::TMemoryStream qrc;
    // Written from the opened project but compared with the first one's container, so a loss on
    // either trip would show.
    ASSERT_TRUE(read.WriteContainer(nullptr, &qrc));
    qrc.SetPosition(0);
    TQVFileRessourceContainer container(nullptr, TQVFileManager::ContainerID);
    ASSERT_TRUE(container.LoadFromStream(qrc));
    EXPECT_EQ(Write(container), Write(files.GetContainer()));
}

}  // namespace

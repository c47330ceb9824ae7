/*
 * Checks the database of file items: handing out and freeing ids, creation through the class
 * broker and the stored form. A manager makes its items from the class id given to its
 * constructor, so one made by the broker, which gets no such id, exists but cannot add files.
 * Files added here have no file manager above them, so these tests deal with the entries and not
 * with contents.
 */
#include "XMLText.h"

#include <Platform/Io/MemoryStream.h>
#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Filters/Xml/XMLFilter.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/ProjectData/FileDBManager.h>
#include <QXMQVData/ProjectData/FileRessourceInfo.h>
#include <QXMQVData/TestSupport/IDProvidersFixture.h>

#include <gtest/gtest.h>

namespace {

using namespace Qvd_ns;
using Filedb::TQXMFileDBManager;

class FileDBManagerTest : public Testing::IDProvidersFixture
{
protected:
    // The class is registered for the duration of one test and taken back in the destructor, so
    // tests do not see each other's registration.
    FileDBManagerTest() { Filedb::RegisterFileDBManagerClass(); }
    ~FileDBManagerTest() override { Filedb::UnregisterFileDBManagerClass(); }
};

TEST_F(FileDBManagerTest, AddAndRemoveFiles)
{
    // The register is passed in and merely handed back by GetItemRegister; the class id decides
    // what AddFile creates, here TQVFileRessourceInfo.
    TQXMFileDBManager manager(&Project, 2, &Register, &ClassID_TQVFileRessourceInfo,
                              &ClassID_TQVFileRessourceInfo);
    EXPECT_EQ(manager.GetItemRegister(), &Register);
    ASSERT_NE(manager.GetIDProvider()->GetSchema(), nullptr);
    EXPECT_EQ(Platform::UString(manager.GetIDProvider()->GetSchema()->Name), u"FileDB");
    EXPECT_EQ(manager.GetIDProvider()->GetSchema()->Number, 108u);
    Filedb::IQXMFileDBItem* first = manager.AddFile(u"ignored");
    Filedb::IQXMFileDBItem* second = manager.AddFile(u"");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(dynamic_cast<TQVFileRessourceInfo*>(first), nullptr);
    // Ids start at 1 and follow the order of adding, whatever text is passed.
    EXPECT_EQ(first->GetBlockObject()->GetID(), 1u);
    EXPECT_EQ(second->GetBlockObject()->GetID(), 2u);
    // Without a file manager above them the items have no content.
    EXPECT_EQ(first->GetStream(), nullptr);

    // An unknown id is answered with false and leaves the list as it was.
    EXPECT_FALSE(manager.RemoveFile(9));
    EXPECT_EQ(manager.GetFiles().Size(), 2u);
    EXPECT_TRUE(manager.RemoveFile(1));
    EXPECT_EQ(manager.GetFilesConst().Size(), 1u);
    // Looked up by id, since the remaining item keeps id 2 although it is now the first in the
    // list.
    EXPECT_EQ(manager.GetFiles().GetByID(2), second->GetBlockObject());
    // The freed id is taken again.
    Filedb::IQXMFileDBItem* third = manager.AddFile(u"");
    ASSERT_NE(third, nullptr);
    // The lowest free id is used, 1 and not 3, so an id kept from a removed file may later mean
    // another one.
    EXPECT_EQ(third->GetBlockObject()->GetID(), 1u);
}

TEST_F(FileDBManagerTest, MadeByClassIDWithoutRegister)
{
    Bo_ns::TQXMClassInfo* info = nullptr;
    auto object = Bo_ns::TQXMClassBroker::GetInstance().CreateObject(
        &Filedb::ClassID_TQXMFileDBManager, &Project, &info);
    auto* manager = dynamic_cast<TQXMFileDBManager*>(object.get());
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetItemRegister(), nullptr);
    EXPECT_EQ(manager->GetID(), 0u);
    EXPECT_EQ(manager->GetFiles().GetClassID(), nullptr);
    // Without a class id for its items the manager has nothing to create and answers null instead
    // of raising.
    EXPECT_EQ(manager->AddFile(u""), nullptr);
    ASSERT_NE(manager->GetClassInfo()->GetClassID(), nullptr);
    // Compared by content, so it does not matter whether both sides point to the same id object.
    EXPECT_EQ(*manager->GetClassInfo()->GetClassID(), Filedb::ClassID_TQXMFileDBManager);
    EXPECT_STREQ(
        Bo_ns::TQXMClassBroker::GetInstance().GetClassName(&Filedb::ClassID_TQXMFileDBManager),
        "Filedb::TQXMFileDBManager");
}

TEST_F(FileDBManagerTest, ValuesOnlyHoldsJustTheValues)
{
    TQXMFileDBManager manager(&Project, 2, &Register, &ClassID_TQVFileRessourceInfo, nullptr);
    manager.SetLastChange(0x1234);
    // The file gives the Files block something to write in the full form, so its absence from the
    // values form below means something.
    ASSERT_NE(manager.AddFile(u""), nullptr);
    const Platform::UString full = Testing::XMLText(manager, 0);
    // Numbers of this kind are written as hex with eight digits, so 0x1234 is padded with zeros.
    EXPECT_NE(full.find(u"<LastChange>0x00001234</LastChange>"), Platform::UString::npos);
    EXPECT_NE(full.find(u"<Files>"), Platform::UString::npos);
    const Platform::UString values = Testing::XMLText(manager, Bo_ns::bffValuesOnly);
    EXPECT_NE(values.find(u"<LastChange>"), Platform::UString::npos);
    EXPECT_EQ(values.find(u"<Files>"), Platform::UString::npos);
    // The header, the values and the item's block at least.
    EXPECT_GT(manager.GetEstimatedSize(), 20u + 4u);
}

}  // namespace

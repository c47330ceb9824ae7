/*
 * Sets up a project whose register knows file types and whose file manager can be tested against
 * them. The constructor imports a data set from XML, registers the file manager's class and then
 * makes the manager; the destructor goes the opposite way. Tests get their type items either by
 * hand through AddType or from the imported list through AddDatabaseTypes, and both ways put them
 * into Types, which owns them. The free functions make and read the byte vectors used as file
 * contents.
 */
#include "FileTypesFixture.h"

#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Import/XMLImport.h>
#include <HWDB/XMLParser/Parts/HWFixedProperty.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Text/Crc32.h>
#include <Platform/Text/UString.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockStream.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/ProjectData/FileDBManager.h>
#include <QXMQVData/ProjectData/FileRessourceInfo.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Testing {

// The result is 33 bytes long: 16 fixed ones, 8 for the two sizes and 9 for the rest. It ends
// after the header chunk, so no picture data follows.
TFileBytes PngBytes(std::uint32_t width,
                    std::uint32_t height,
                    std::uint8_t compression,
                    std::uint8_t filter,
                    std::uint8_t interlace)
{
    TFileBytes bytes = {0x89, 'P', 'N', 'G',  0x0D, 0x0A, 0x1A, 0x0A,
                        0,    0,   0,   0x0D, 'I',  'H',  'D',  'R'};
    for (const std::uint32_t value : {width, height}) {
        // The high byte goes first, so a width of 4096 becomes 00 00 10 00. The shift has to be
        // signed, because the loop ends when it drops to -8.
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
    for (const std::uint8_t byte :
         {std::uint8_t{8}, std::uint8_t{6}, compression, filter, interlace, std::uint8_t{0},
          std::uint8_t{0}, std::uint8_t{0}, std::uint8_t{0}})
        bytes.push_back(byte);
    return bytes;
}

namespace {

// The same number stands as text in the master file that ImportFileItems writes. Change both
// together, or the imported data set is not the one selected.
constexpr std::uint32_t FileItemsVersion = 0x08020000;

}  // namespace

// The checks sit in a void function because an ASSERT returns from the function it is in, which a
// constructor does not allow. After a failure here the constructor still goes on with its next
// steps.
void FileTypesFixture::ImportFileItems()
{
    // The database's file types and item classes as the fixture's XML gives them.
    auto* dataSet =
        Database ? dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->AddDataSet()) : nullptr;
    ASSERT_NE(dataSet, nullptr);
    std::filesystem::create_directories("xml");
    std::filesystem::copy_file(std::filesystem::path(Platform::UStringToUtf8(QXM_TESTDATA_DIR))
                                   / "hwdb" / "xml" / "fileitems.xml",
                               "xml/fileitems.xml",
                               std::filesystem::copy_options::overwrite_existing);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the importer runs.
    std::ofstream("xml/master_test.xml", std::ios::trunc)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<XML>\n  <INFO Version=\"0x08020000\">"
           "File items</INFO>\n  <include>fileitems.xml</include>\n</XML>\n";
    Hwinfo_ns::TXMLImport importer(dataSet);
    const std::int32_t state = importer.Import();
    // The folder is removed before the state is checked, so a failed import leaves no files behind
    // for the next test.
    std::filesystem::remove_all("xml");
    ASSERT_EQ(state, Hwinfo_ns::hisOk);
    (void)Database->SelectDataSet(FileItemsVersion);
    ASSERT_EQ(Database->GetActiveDataSet(), dataSet);
}

FileTypesFixture::FileTypesFixture()
{
    ImportFileItems();
    Filedb::RegisterFileDBManagerClass();
    Manager = std::make_unique<Qvd_ns::TQVFileManager>(&Project, 6);
}

FileTypesFixture::~FileTypesFixture()
{
    // Members would be destroyed only after this body, which is too late: the manager and the
    // types have to be gone before the class is unregistered.
    Manager.reset();
    Types.clear();
    Filedb::UnregisterFileDBManagerClass();
}

// The returned reference stays valid when more types are added, since the vector moves its
// pointers and not the items.
Qvd_ns::TQVIDProvider& FileTypesFixture::AddType(std::uint32_t id,
                                                 const char16_t* header,
                                                 const char16_t* extension,
                                                 std::optional<std::uint32_t> maxWidth,
                                                 std::optional<std::uint32_t> maxHeight)
{
    Types.push_back(std::make_unique<Qvd_ns::TQVIDProvider>(&Project, u"Type", id, &Register,
                                                            Qvd_ns::GetIDScheme(110), nullptr));
    Qvd_ns::TQVIDProvider& type = *Types.back();
    Hwinfo_ns::AddFixedProperty(type, u"FileHeaderID", Bo_ns::ttypString127(),
                                Bo_ns::tstor(Bo_ns::tskProperty));
    Hwinfo_ns::AddFixedProperty(type, u"FileExtenstion", Bo_ns::ttypString127(),
                                Bo_ns::tstor(Bo_ns::tskProperty));
    (void)type.SetPropValue(u"FileHeaderID", header);
    (void)type.SetPropValue(u"FileExtenstion", extension);
    const std::pair<const char16_t*, std::optional<std::uint32_t>> limits[] = {
        {u"ImageMaxWidth", maxWidth}, {u"ImageMaxHeight", maxHeight}};
    for (const auto& [name, limit] : limits) {
        // A type without a limit lacks the property altogether. A limit of 0 counts as given and
        // is stored.
        if (!limit)
            continue;
        Hwinfo_ns::AddFixedProperty(type, name, Bo_ns::ttypUInt32(),
                                    Bo_ns::tstor(Bo_ns::tskProperty));
        (void)type.SetPropValue(name, static_cast<unsigned int>(*limit));
    }
    return type;
}

// The header text of type 1 spells in hex the eight bytes PngBytes starts with.
void FileTypesFixture::AddStandardTypes()
{
    (void)AddType(1, u"89504E470D0A1A0A", u".PNG", 4096u, 4096u);
    (void)AddType(2, u"474946383961", u".GIF");
}

void FileTypesFixture::AddDatabaseTypes()
{
    Bo_ns::TObjectsList list;
    ASSERT_NE(Database, nullptr);
    // Any count other than 2 ends the function here, before Types is changed.
    ASSERT_EQ(Database->ListDefines(u"FILEITEM_TYPES", list), 2u);
    for (const Bo_ns::TListObject& entry : list)
        Types.push_back(std::make_unique<Qvd_ns::TQVIDProvider>(
            &Project, entry.GetCaption(), static_cast<std::uint32_t>(entry.GetID()), &Register,
            u"FILEITEM_TYPES", Qvd_ns::GetIDScheme(110), nullptr));
}

TFileBytes FileTypesFixture::DotPng()
{
    Platform::TMemoryStream stream;
    stream.LoadFromFile(Platform::UString(QXM_TESTDATA_DIR) + u"/hwdb/xml/img/dot.png");
    return TFileBytes(stream.Bytes().begin(), stream.Bytes().end());
}

std::uint32_t Crc32Of(const TFileBytes& bytes)
{
    return Platform::Crc32(bytes);
}

TFileBytes ContentOf(Qvd_ns::TQVFileRessourceInfo& item)
{
    Bo_ns::TBlockStream* stream = item.GetContentStream();
    // An item without a stream and one with an empty stream give the same empty result.
    return stream ? BytesOf(stream->GetStream()) : TFileBytes{};
}

Platform::UString FileTypesFixture::WriteFile(const std::string& name, const TFileBytes& bytes)
{
    Platform::TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    const Platform::UString path = Platform::Utf8ToUString(name);
    stream.SaveToFile(path);
    return path;
}

}  // namespace Testing

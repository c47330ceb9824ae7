/*
 * Gives import tests a database, a way to feed it XML sources and a check for the messages that
 * come back. A test either passes its XML text to the import helper or copies source files, adds a
 * data set and runs the importer itself. Both ways leave the new data set in a member, which the
 * part lookup reads, so that lookup needs an import first. Messages are asked of the database, not
 * of the data set, and are compared as UTF-8 fragments.
 */
#pragma once

#include "../Core/HWDBTest.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Import/XMLImport.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <Platform/Text/UString.h>
#include <QXMData/Core/ObjectsList.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The import cases' database, fixture and message check, shared by their files.
namespace XMLImportTesting {

using Hwinfo_ns::THWFctBlock;
using Hwinfo_ns::THWInfoDBImpl;
using Hwinfo_ns::THWInfoRoot;
using Hwinfo_ns::THWPartInfo;
using Hwinfo_ns::THWPartMode;
using Hwinfo_ns::TXMLImport;
using Platform::UString;

namespace fs = std::filesystem;

inline const fs::path TestData = Platform::UStringToUtf8(QXM_TESTDATA_DIR);

using HWDBTesting::CopySources;
using HWDBTesting::WriteSource;

class TReloadingImportDatabase : public THWInfoDBImpl
{
public:
    // A bit mask, with bit n standing for source n, as in 1u << hsrcXML; the fixture passes 0,
    // which names no source.
    explicit TReloadingImportDatabase(std::uint8_t sources)
        : THWInfoDBImpl(sources, u"HWInfo.qhi")
    {}

    using THWInfoDBImpl::SetXMLReloading;
};

class XMLImportTest : public HWDBTesting::THWDBTest
{
protected:
    XMLImportTest()
        : Database(std::make_unique<TReloadingImportDatabase>(0))
    {}

    /// Imports the master into a new data set of the database.
    std::int32_t Import(const std::string& master)
    {
        WriteSource("master.xml", master);
        DataSet = dynamic_cast<THWInfoRoot*>(Database->AddDataSet());
        TXMLImport importer(DataSet);
        return importer.Import();
    }

    std::vector<std::string> Messages()
    {
        Bo_ns::TObjectsList list;
        (void)Database->GetImportMessages(list);
        std::vector<std::string> lines;
        for (const Bo_ns::TListObject& message : list)
            lines.push_back(Platform::UStringToUtf8(message.GetCaption()));
        return lines;
    }

    THWPartInfo* Part(std::uint32_t typeID)
    {
        return dynamic_cast<THWPartInfo*>(DataSet->GetParts().GetByID(typeID));
    }

    std::unique_ptr<TReloadingImportDatabase> Database;
    // A plain pointer obtained from Database, so it must not be used once a test has reset
    // Database.
    THWInfoRoot* DataSet = nullptr;
};

// Whether each fragment occurs in its message, in order, and there are no others.
inline void ExpectMessages(const std::vector<std::string>& messages,
                           const std::vector<std::string>& fragments)
{
    // The loop indexes messages by the fragments' count, so the sizes must match first. A failure
    // here leaves this helper but does not stop the calling test.
    ASSERT_EQ(messages.size(), fragments.size()) << testing::PrintToString(messages);
    for (std::size_t i = 0; i < fragments.size(); ++i)
        EXPECT_NE(messages[i].find(fragments[i]), std::string::npos) << messages[i];
}

}  // namespace XMLImportTesting

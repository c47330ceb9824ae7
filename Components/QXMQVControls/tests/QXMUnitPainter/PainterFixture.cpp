/*
 * Builds a small hardware database for each test and hands its parts to the painter tests. The
 * constructor copies the XML files into a fresh folder, writes the master file that includes them
 * and imports them into DataSet. The lookups start at DataSet, go to a part and from there to its
 * block 0 or its view 1, and give null as soon as a step finds nothing. The destructor drops the
 * database while the types are still registered.
 */
#include "PainterFixture.h"

#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Drawing/HWDrawing.h>
#include <HWDB/XMLParser/Import/XMLImport.h>
#include <HWDB/XMLParser/Parts/HWDisplay.h>
#include <HWDB/XMLParser/Parts/HWEncoder.h>
#include <HWDB/XMLParser/Parts/HWFctBlock.h>
#include <HWDB/XMLParser/Parts/HWKeyInfo.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace PainterTesting {

namespace {

namespace fs = std::filesystem;

Hwinfo_ns::THWFctBlock* DefaultBlock(Hwinfo_ns::THWPartInfo* part)
{
    return part ? part->GetFctBlock(0) : nullptr;
}

}  // namespace

PainterFixture::PainterFixture()
{
    Hwinfo_ns::RegisterHWInfoTypes();
    const fs::path sources = fs::path(QXM_TESTDATA_DIR) / "hwdb" / "xml";
    // The folder is relative to the working directory. copy_file throws when its target exists, so
    // files left by an earlier test have to go first.
    fs::remove_all("xml");
    fs::create_directories("xml/img");
    fs::copy_file(sources / "defines.xml", "xml/defines.xml");
    fs::copy_file(sources / "painter.xml", "xml/painter.xml");
    fs::copy_file(sources / "painterloop.xml", "xml/painterloop.xml");
    fs::copy_file(sources / "tftmodules.xml", "xml/tftmodules.xml");
    fs::copy_file(sources / "img" / "dot.png", "xml/img/dot.png");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the import starts.
    std::ofstream("xml/master.xml", std::ios::trunc)
        << R"(<XML><INFO Version="0x08020000"/><include>defines.xml</include>)"
           R"(<include>painter.xml</include><include>painterloop.xml</include>)"
           R"(<include>tftmodules.xml</include></XML>)";
    Database = std::make_unique<Hwinfo_ns::THWInfoDBImpl>(0, u"");
    DataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->AddDataSet());
    // The ASSERT macros return from the function and cannot be used in a constructor. A failure is
    // only recorded here, and the lookups have to cope with a null DataSet.
    EXPECT_NE(DataSet, nullptr);
    if (DataSet) {
        EXPECT_EQ(Hwinfo_ns::TXMLImport(DataSet).Import(), Hwinfo_ns::hisOk);
    }
}

PainterFixture::~PainterFixture()
{
    Database.reset();
    Hwinfo_ns::UnregisterHWInfoTypes();
}

Hwinfo_ns::THWPartInfo* PainterFixture::Part() const
{
    return PartOf(PartType);
}

Hwinfo_ns::THWPartInfo* PainterFixture::PartOf(std::uint32_t type) const
{
    return DataSet ? dynamic_cast<Hwinfo_ns::THWPartInfo*>(DataSet->GetParts().GetByID(type))
                   : nullptr;
}

Hwinfo_ns::THWPaintCmd* PainterFixture::ViewCmd(std::uint32_t type) const
{
    Hwinfo_ns::THWPartInfo* part = Part();
    auto* view =
        part ? dynamic_cast<Hwinfo_ns::THWPartView*>(part->GetViews().GetByID(1)) : nullptr;
    if (!view)
        return nullptr;
    for (std::uint32_t i = 0; i < view->GetCmdList().Size(); ++i) {
        // The view lists ids, not commands; each is looked up in the data set. An id that leads to
        // no paint command is skipped, and the first match in list order wins.
        auto* cmd = dynamic_cast<Hwinfo_ns::THWPaintCmd*>(
            DataSet->GetPaintCmds()->GetByID(view->GetCmdList().GetUInt(i)));
        if (cmd && cmd->GetPropValue<unsigned int>(u"Command", false) == type)
            return cmd;
    }
    return nullptr;
}

Hwinfo_ns::IHWKey* PainterFixture::Key(std::uint32_t id) const
{
    Hwinfo_ns::THWFctBlock* block = DefaultBlock(Part());
    return block ? dynamic_cast<Hwinfo_ns::IHWKey*>(block->GetKeys().GetByID(id)) : nullptr;
}

Hwinfo_ns::IHWDisplay* PainterFixture::Display(std::uint32_t id) const
{
    Hwinfo_ns::THWFctBlock* block = DefaultBlock(Part());
    return block ? dynamic_cast<Hwinfo_ns::IHWDisplay*>(block->GetDisplays().GetByID(id)) : nullptr;
}

Hwinfo_ns::IHWEncoder* PainterFixture::Encoder(std::uint32_t id) const
{
    Hwinfo_ns::THWFctBlock* block = DefaultBlock(Part());
    return block ? dynamic_cast<Hwinfo_ns::IHWEncoder*>(block->GetEncoders().GetByID(id)) : nullptr;
}

}  // namespace PainterTesting

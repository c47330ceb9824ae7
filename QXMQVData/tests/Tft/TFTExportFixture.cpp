#include "TFTExportFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <Platform/Io/FileStream.h>
#include <QXMData/Core/DataObjects.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/ProjectData/FileManager.h>
#include <QXMQVData/ProjectData/FontList.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/TestSupport/TestDefines.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace Testing {

using namespace Qvd_ns;

TFTExportFixture::TFTExportFixture()
{
    (void)Bo_ns::InitQXMDataObjects();
    Define(u"RESOURCE.MAX_TFT_VIEWS", ViewLimit);
    Define(u"MAX_COLOR_PALETTES", PaletteLimit);
    Define(u"$MAX_FONT_TYPES", FontLimit);
    // The data version the program's filters carry.
    Manager->SetFileVersion(0x08020200);
    (void)Manager->NewProject(0);
    Project = dynamic_cast<TQVProject*>(Manager->GetActiveProject());
    EXPECT_NE(Project, nullptr);
    // The tests count the project's fonts from none: the built-in ones go.
    if (Project)
        Project->GetGlobalData()->GetFontList()->AsBOBaseVector()->Resize(0);
    Source = Manager->AddDevice(7);
    Target = Manager->AddDevice(7);
    EXPECT_NE(Source, nullptr);
    EXPECT_NE(Target, nullptr);
}

TFTExportFixture::~TFTExportFixture()
{
    Manager.reset();
    (void)Bo_ns::DeinitQXMDataObjects();
    Dspfunctions_ns::TDSPFunctionsInfo::Clear();
}

void TFTExportFixture::Define(const char16_t* name, std::uint32_t value)
{
    for (const std::uint32_t version : {OlderDataSet, NewestDataSet}) {
        auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetDataSet(version));
        ASSERT_NE(dataSet, nullptr);
        AddDefine(*dataSet, name, value);
    }
}

TTFTView& TFTExportFixture::AddView(IBaseDevice& device, const char16_t* label)
{
    auto* view = dynamic_cast<TTFTView*>(device.GetTFTScheme()->AddView());
    EXPECT_NE(view, nullptr);
    (void)view->GetLabelValue()->SetText(label);
    return *view;
}

TQVObjectVec& TFTExportFixture::ViewsOf(IBaseDevice& device)
{
    return device.GetTFTScheme()->GetViews();
}

TBytes TFTExportFixture::FileBytes(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return TBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void TFTExportFixture::WriteFileBytes(const std::string& name, const TBytes& bytes)
{
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

void TFTExportFixture::ExportToFile(const std::string& name)
{
    TTFTImportExportControl control;
    TTFTExportData exported(Source);
    ASSERT_TRUE(exported.Export(control));
    ASSERT_TRUE(exported.SaveToFile(Platform::Utf8ToUString(name)));
}

void TFTExportFixture::AddFiles(IQVFileManager& files, std::uint32_t count)
{
    for (std::uint32_t n = 0; n < count; ++n)
        ASSERT_NE(files.GetFileDBManager()->AddFile(u"Picture"), nullptr);
}

}  // namespace Testing

#include "HWDBTest.h"

#include <HWDB/XMLParser/Core/HWDefine.h>
#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Parts/HWFctBlock.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <HWDB/XMLParser/Parts/HWRelations.h>
#include <HWDB/XMLParser/Parts/HWResource.h>
#include <Platform/Io/MemoryStream.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/Binary/BinaryFilter32.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/TestSupport/TestFilter.h>

#include <fstream>
#include <memory>

namespace HWDBTesting {

THWDBTest::THWDBTest()
{
    Hwinfo_ns::RegisterHWInfoTypes();
}

THWDBTest::~THWDBTest()
{
    Hwinfo_ns::UnregisterHWInfoTypes();
}

Hwinfo_ns::IHWFctBlock* TMessageDatabase::GetFctBlock(Hwinfo_ns::IHWPartInfo* part,
                                                      std::uint32_t id)
{
    auto* definition = dynamic_cast<Hwinfo_ns::THWPartInfo*>(part);
    return definition ? definition->GetFctBlock(id) : nullptr;
}

std::uint32_t TMessageDatabase::GetKeyTerms(Platform::UStringView keyword,
                                            Bo_ns::TObjectsList& list,
                                            Hwinfo_ns::IHWInfoRoot* dataSet)
{
    if (auto* root = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(dataSet))
        (void)root->GetRelations().GetKeyTerms(keyword, &list);
    return list.Count();
}

Testing::TFilterMaker Binary32Maker(std::uint16_t flags)
{
    return [flags](Platform::TStream& stream) -> std::unique_ptr<Bo_ns::TBlockFilter> {
        return std::make_unique<Bo_ns::TBinaryFilter32>(&stream, flags, &Bo_ns::HWInfoDBVersion());
    };
}

void AddDefines(Hwinfo_ns::THWDefines& defines,
                std::initializer_list<std::pair<const char16_t*, std::uint32_t>> entries)
{
    for (const auto& [name, value] : entries) {
        auto* define = dynamic_cast<Hwinfo_ns::THWDefine*>(defines.Insert(Bo_ns::END));
        define->SetValName(name);
        define->SetValue(value);
    }
    Platform::TMemoryStream stream;
    Testing::TTestFilter filter(stream, 0);
    defines.UpgradeData(filter);
}

void WriteSource(const std::string& name, const std::string& text)
{
    const std::filesystem::path path = std::filesystem::path("xml") / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::trunc) << text;
}

void CopySources(const std::filesystem::path& folder)
{
    std::filesystem::remove_all("xml");
    std::filesystem::create_directories("xml");
    std::filesystem::copy(folder, "xml", std::filesystem::copy_options::recursive);
}

std::vector<std::int32_t> Ids(const Bo_ns::TObjectsList& list)
{
    std::vector<std::int32_t> ids;
    for (const Bo_ns::TListObject& entry : list)
        ids.push_back(entry.GetID());
    return ids;
}

std::optional<std::int32_t> ConstOf(Hwinfo_ns::THWFctBlock& block, const char16_t* name)
{
    const Bo_ns::TResourceValue value = block.GetConstByName(name);
    return value.Kind == Bo_ns::TResourceKind::rkDefine ? std::optional<std::int32_t>(value.Value)
                                                        : std::nullopt;
}

std::vector<std::int32_t> PowersOf(Hwinfo_ns::THWFctBlock& block)
{
    std::vector<std::int32_t> values;
    Hwinfo_ns::THWDBObjectVector& resources = block.GetResourceVector();
    for (std::uint32_t i = 0; i < resources.Size(); ++i) {
        auto* resource = dynamic_cast<Hwinfo_ns::THWResource*>(resources.GetByIndex(i));
        if (resource && resource->GetName() == u"RESOURCE.POWER48V")
            values.push_back(resource->GetPropValue<int>(u"Value", false));
    }
    return values;
}

}  // namespace HWDBTesting

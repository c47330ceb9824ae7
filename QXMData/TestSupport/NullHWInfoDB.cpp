#include "NullHWInfoDB.h"

#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Crc32.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/ObjectsList.h>

namespace Testing {

std::uint32_t TNullHWInfoDB::GetChangeMessages(std::uint32_t /*upper*/,
                                               std::uint32_t /*lower*/,
                                               std::int32_t /*ignored*/,
                                               Bo_ns::TObjectsList* /*list*/)
{
    return 0;
}

Hwinfo_ns::IHWInfoRoot* TNullHWInfoDB::AddDataSet()
{
    return nullptr;
}

bool TNullHWInfoDB::DeleteDataSet(std::uint32_t /*id*/)
{
    return true;
}

Hwinfo_ns::IHWInfoRoot* TNullHWInfoDB::GetDataSet(std::uint32_t /*id*/)
{
    return nullptr;
}

Hwinfo_ns::IHWInfoRoot* TNullHWInfoDB::GetNewestDataSetOfSource(std::uint32_t /*kind*/)
{
    return nullptr;
}

bool TNullHWInfoDB::HasDataSet(std::uint32_t /*id*/, std::uint32_t* /*nextID*/)
{
    return false;
}

std::uint32_t TNullHWInfoDB::ListDataSets(Bo_ns::TObjectsList& list)
{
    return list.Count();
}

bool TNullHWInfoDB::SelectDataSet(std::uint32_t /*id*/)
{
    return false;
}

std::uint32_t TNullHWInfoDB::GetActiveDataSetID()
{
    return 0;
}

std::uint32_t TNullHWInfoDB::GetNewestDataSet()
{
    return 0;
}

Hwinfo_ns::IHWInfoRoot* TNullHWInfoDB::GetActiveDataSet()
{
    return nullptr;
}

bool TNullHWInfoDB::HasDefine(Platform::UStringView /*name*/)
{
    return false;
}

Bo_ns::THWConstValue TNullHWInfoDB::GetConstByName(Platform::UStringView /*name*/)
{
    return Bo_ns::THWConstValue::NotFound();
}

Platform::UString TNullHWInfoDB::GetDefineText(Platform::UStringView /*nameSpace*/,
                                               std::uint32_t /*value*/)
{
    return u"ID_UNDEFINED";
}

bool TNullHWInfoDB::HasString(std::uint32_t /*hash*/)
{
    return false;
}

Platform::UString TNullHWInfoDB::GetStringByID(std::uint32_t hash)
{
    return GetStringByHash(hash);
}

Platform::UString TNullHWInfoDB::Translate(Platform::UStringView text)
{
    return Platform::UString(text);
}

std::int32_t TNullHWInfoDB::RunFitter(Platform::UStringView /*name*/)
{
    return 0;
}

bool TNullHWInfoDB::DeleteFitter(std::uint32_t /*id*/)
{
    return false;
}

std::uint32_t TNullHWInfoDB::ListFctBlocks(Hwinfo_ns::IHWPartInfo* /*part*/,
                                           Bo_ns::TObjectsList& list)
{
    return list.Count();
}

Hwinfo_ns::IHWFctBlock* TNullHWInfoDB::GetFctBlock(Hwinfo_ns::IHWPartInfo* /*part*/,
                                                   std::uint32_t /*id*/)
{
    return nullptr;
}

std::uint32_t TNullHWInfoDB::CountDataSetsOfSource(std::uint32_t /*kind*/)
{
    return 0;
}

void TNullHWInfoDB::AddImportMessage(Platform::UStringView /*text*/,
                                     const Platform::Xml::TXmlNode& /*node*/)
{}

std::uint32_t TNullHWInfoDB::GetStringHash(Platform::UStringView name)
{
    const std::size_t first = name.find_first_not_of(u'$');
    const Platform::UStringView key =
        first == Platform::UStringView::npos ? Platform::UStringView() : name.substr(first);
    return Platform::Crc32Utf16Le(Platform::UpperCase(key));
}

Platform::UString TNullHWInfoDB::GetStringByHash(std::uint32_t hash)
{
    return Platform::Format(u"Unknown String Hash: %08X", hash);
}

void TNullHWInfoDB::RegisterStringHash(std::uint32_t, Platform::UStringView)
{}

bool TNullHWInfoDB::SetLanguage(Platform::UStringView)
{
    return true;
}

std::uint16_t TNullHWInfoDB::ReadDataSetFromStream(Platform::TStream*,
                                                   Hwinfo_ns::IHWInfoRoot*,
                                                   Bo_ns::TBlockFilter*)
{
    return 1011;
}

bool TNullHWInfoDB::WriteBinary(const Platform::UString&, bool)
{
    return false;
}

bool TNullHWInfoDB::LoadExternalFile(const Platform::UString&)
{
    return false;
}

Bo_ns::IQXMLanguageProvider* TNullHWInfoDB::AsLanguageProvider()
{
    return nullptr;
}

Bo_ns::IQXMXMLDefinitionProvider* TNullHWInfoDB::AsXMLDefinitionProvider()
{
    return nullptr;
}

bool TNullHWInfoDB::GetImportMessages(Bo_ns::TObjectsList&)
{
    return false;
}

bool TNullHWInfoDB::SaveImportMessages(const Platform::UString&)
{
    return false;
}

Bo_ns::IItemRegister* TNullHWInfoDB::GetItemRegister()
{
    return nullptr;
}

Bo_ns::IHWInfo* TNullHWInfoDB::AsHWInfo()
{
    return nullptr;
}

Hwinfo_ns::IHWFittingProvider* TNullHWInfoDB::AsFittingProvider()
{
    return nullptr;
}

bool TNullHWInfoDB::WriteXML(const Platform::UString& /*fileName*/)
{
    return false;
}

}  // namespace Testing

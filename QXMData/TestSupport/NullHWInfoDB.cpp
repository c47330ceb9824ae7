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

Bo_ns::TResourceValue TNullHWInfoDB::GetConstByName(Platform::UStringView /*name*/)
{
    return Bo_ns::TResourceValue{};
}

Platform::UString TNullHWInfoDB::GetDefineText(Platform::UStringView /*nameSpace*/,
                                               std::uint32_t /*value*/)
{
    return u"ID_UNDEFINED";
}

std::uint32_t TNullHWInfoDB::ListDefines(Platform::UStringView /*name*/, Bo_ns::TObjectsList& list)
{
    list.Clear();
    return 0;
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

Bo_ns::IItemIDProvider* TNullHWInfoDB::CreateFitter(Platform::UStringView /*name*/)
{
    return nullptr;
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

std::uint32_t TNullHWInfoDB::ListParts(Bo_ns::TObjectsList& list)
{
    return list.Count();
}

std::uint32_t TNullHWInfoDB::GetWizardPartTypes(std::uint32_t /*mode*/, Bo_ns::TObjectsList& list)
{
    return list.Count();
}

Hwinfo_ns::IHWPartInfo* TNullHWInfoDB::GetPart(std::uint32_t /*typeID*/)
{
    return nullptr;
}

std::uint32_t TNullHWInfoDB::GetPartOptions(Hwinfo_ns::IHWPartInfo* /*part*/,
                                            std::uint32_t /*mask*/,
                                            Platform::UStringView /*option*/,
                                            Bo_ns::TObjectsList& list)
{
    return list.Count();
}

std::uint32_t TNullHWInfoDB::GetInterfaceOptions(Hwinfo_ns::IHWInterface* /*interfaceInfo*/,
                                                 Platform::UStringView /*option*/,
                                                 Bo_ns::TObjectsList& list)
{
    return list.Count();
}

std::uint32_t TNullHWInfoDB::ListPatches(Hwinfo_ns::IHWPartInfo* /*part*/,
                                         Bo_ns::TObjectsList& list)
{
    return list.Count();
}

std::uint32_t TNullHWInfoDB::ListProperties(Hwinfo_ns::IHWPartInfo* /*part*/,
                                            std::int32_t /*ignored*/,
                                            Bo_ns::TObjectsList& list)
{
    return list.Count();
}

Bo_ns::IHWInfo* TNullHWInfoDB::GetProperty(Hwinfo_ns::IHWPartInfo* /*part*/, std::uint32_t /*id*/)
{
    return nullptr;
}

std::uint32_t TNullHWInfoDB::ListPartModes(Hwinfo_ns::IHWPartInfo* /*part*/,
                                           Bo_ns::TObjectsList& list)
{
    return list.Count();
}

Hwinfo_ns::IHWPartMode* TNullHWInfoDB::GetPartMode(Hwinfo_ns::IHWPartInfo* /*part*/,
                                                   std::uint32_t /*id*/)
{
    return nullptr;
}

std::uint32_t TNullHWInfoDB::ListInterfaces(Hwinfo_ns::IHWPartInfo* /*part*/,
                                            std::uint32_t /*mask*/,
                                            Bo_ns::TObjectsList& list,
                                            Hwinfo_ns::IHWPortFilter* /*filter*/)
{
    return list.Count();
}

std::uint32_t TNullHWInfoDB::ListInterfaces(Hwinfo_ns::IHWPartInfo* /*part*/,
                                            std::uint32_t /*mask*/,
                                            Platform::UStringView /*resource*/,
                                            Bo_ns::TObjectsList& list,
                                            Hwinfo_ns::IHWPortContext* /*context*/)
{
    return list.Count();
}

std::uint32_t TNullHWInfoDB::ListInterfacesOfType(Hwinfo_ns::IHWPartInfo* /*part*/,
                                                  std::uint32_t /*mask*/,
                                                  Platform::UStringView /*pattern*/,
                                                  Bo_ns::TObjectsList& list)
{
    return list.Count();
}

bool TNullHWInfoDB::SignalCoversOffset(Hwinfo_ns::IHWSignal* /*signal*/,
                                       std::uint32_t /*offset*/,
                                       std::int32_t /*ignored*/)
{
    return false;
}

std::uint32_t TNullHWInfoDB::ListSignals(Hwinfo_ns::IHWPartInfo* /*part*/,
                                         std::uint32_t /*mask*/,
                                         Bo_ns::TObjectsList& list,
                                         std::uint32_t /*directions*/)
{
    return list.Count();
}

Hwinfo_ns::IHWSignal* TNullHWInfoDB::GetSignal(Hwinfo_ns::IHWPartInfo* /*part*/,
                                               std::uint32_t /*id*/,
                                               std::uint32_t /*mask*/)
{
    return nullptr;
}

std::uint32_t TNullHWInfoDB::ListLogics(Hwinfo_ns::IHWPartInfo* /*part*/,
                                        std::uint32_t /*mask*/,
                                        Bo_ns::TObjectsList& list)
{
    return list.Count();
}

Hwinfo_ns::IHWLogic* TNullHWInfoDB::GetLogic(Hwinfo_ns::IHWPartInfo* /*part*/,
                                             std::uint32_t /*id*/,
                                             std::uint32_t /*mask*/)
{
    return nullptr;
}

Hwinfo_ns::IHWChannel* TNullHWInfoDB::GetChannel(Hwinfo_ns::IHWSignal* /*signal*/,
                                                 std::uint32_t /*id*/)
{
    return nullptr;
}

std::uint32_t TNullHWInfoDB::ListSignalChannels(Hwinfo_ns::IHWSignal* /*signal*/,
                                                Bo_ns::TObjectsList& list,
                                                const Hwinfo_ns::THWQChannels* /*query*/)
{
    return list.Count();
}

std::uint32_t TNullHWInfoDB::GetChannelVector(Hwinfo_ns::IHWSignal* /*signal*/,
                                              Hwinfo_ns::THWDBObjectVector*& channels)
{
    channels = nullptr;
    return 0;
}

std::uint32_t TNullHWInfoDB::ListPartChannels(Hwinfo_ns::IHWPartInfo* /*part*/,
                                              std::uint32_t /*mask*/,
                                              Bo_ns::TObjectsList& list,
                                              const Hwinfo_ns::THWQChannels* /*query*/)
{
    return list.Count();
}

Bo_ns::IHWInfo* TNullHWInfoDB::GetPartView(Hwinfo_ns::IHWPartInfo* /*part*/, std::uint32_t /*id*/)
{
    return nullptr;
}

std::uint32_t TNullHWInfoDB::ListPartViews(Hwinfo_ns::IHWPartInfo* /*part*/,
                                           Bo_ns::TObjectsList& list)
{
    return list.Count();
}

std::uint32_t TNullHWInfoDB::ListViewPaintCommands(Hwinfo_ns::IHWPartView* /*view*/,
                                                   Bo_ns::TObjectsList& list,
                                                   Hwinfo_ns::IHWPortFilter* /*filter*/)
{
    return list.Count();
}

bool TNullHWInfoDB::IsActiveDataSetReady()
{
    return true;
}

std::uint32_t TNullHWInfoDB::ListSubParts(Hwinfo_ns::IHWPartInfo* /*part*/,
                                          std::uint32_t /*mask*/,
                                          Bo_ns::TObjectsList& list)
{
    return list.Count();
}

std::uint32_t TNullHWInfoDB::ListComponents(Hwinfo_ns::IHWPartInfo* /*part*/,
                                            std::uint32_t /*mask*/,
                                            Bo_ns::TObjectsList& list)
{
    return list.Count();
}

std::uint32_t TNullHWInfoDB::ListRelatedParts(Hwinfo_ns::IHWPartInfo* /*part*/,
                                              std::uint32_t /*mask*/,
                                              Bo_ns::TObjectsList& list)
{
    return list.Count();
}

Hwinfo_ns::IHWPartCombi* TNullHWInfoDB::GetSubPart(Hwinfo_ns::IHWPartInfo* /*part*/,
                                                   std::uint32_t /*id*/,
                                                   std::uint32_t /*mask*/)
{
    return nullptr;
}

Hwinfo_ns::IHWPartCombi* TNullHWInfoDB::GetSubPartByPort(Hwinfo_ns::IHWPartInfo* /*part*/,
                                                         std::uint32_t /*port*/,
                                                         std::uint32_t /*mask*/)
{
    return nullptr;
}

Hwinfo_ns::IHWKey* TNullHWInfoDB::GetKey(Hwinfo_ns::IHWPartInfo* /*part*/,
                                         std::uint32_t /*number*/,
                                         std::uint32_t /*mask*/)
{
    return nullptr;
}

std::uint32_t TNullHWInfoDB::ListKeys(Hwinfo_ns::IHWPartInfo* /*part*/,
                                      std::uint32_t /*mask*/,
                                      Bo_ns::TObjectsList& list)
{
    return list.Count();
}

Hwinfo_ns::IHWDisplay* TNullHWInfoDB::GetDisplay(Hwinfo_ns::IHWPartInfo* /*part*/,
                                                 std::uint32_t /*index*/,
                                                 std::uint32_t /*mask*/)
{
    return nullptr;
}

std::uint32_t TNullHWInfoDB::ListDisplays(Hwinfo_ns::IHWPartInfo* /*part*/,
                                          std::uint32_t /*mask*/,
                                          Bo_ns::TObjectsList& list)
{
    return list.Count();
}

Hwinfo_ns::IHWEncoder* TNullHWInfoDB::GetEncoder(Hwinfo_ns::IHWPartInfo* /*part*/,
                                                 std::uint32_t /*index*/,
                                                 std::uint32_t /*mask*/)
{
    return nullptr;
}

std::uint32_t TNullHWInfoDB::ListEncoders(Hwinfo_ns::IHWPartInfo* /*part*/,
                                          std::uint32_t /*mask*/,
                                          Bo_ns::TObjectsList& list)
{
    return list.Count();
}

std::uint32_t TNullHWInfoDB::ListDisplayLines(Hwinfo_ns::IHWDisplay* /*display*/,
                                              Bo_ns::TObjectsList& list)
{
    return list.Count();
}

Hwinfo_ns::IHWDisplayLine* TNullHWInfoDB::GetDisplayLine(Hwinfo_ns::IHWPartInfo* /*part*/,
                                                         std::uint32_t /*display*/,
                                                         std::uint32_t /*lineID*/)
{
    return nullptr;
}

Hwinfo_ns::IHWRouting* TNullHWInfoDB::GetRouting(Hwinfo_ns::IHWPartInfo* /*part*/,
                                                 std::uint32_t /*id*/,
                                                 std::uint32_t /*mask*/)
{
    return nullptr;
}

bool TNullHWInfoDB::HasKeyTerm(Platform::UStringView /*keyword*/, Platform::UStringView /*term*/)
{
    return false;
}

void TNullHWInfoDB::PrintKnownConstants()
{}

std::uint32_t TNullHWInfoDB::GetAutoConnects(Hwinfo_ns::IHWPartInfo* /*part*/,
                                             std::uint32_t /*mask*/,
                                             std::int32_t /*interfaceNumber*/,
                                             Bo_ns::TObjectsList& list)
{
    return list.Count();
}

Bo_ns::TResourceValue TNullHWInfoDB::GetPartValue(std::uint32_t /*typeID*/,
                                                  std::uint32_t /*mask*/,
                                                  Platform::UStringView /*name*/)
{
    return Bo_ns::TResourceValue{};
}

std::uint32_t TNullHWInfoDB::GetPartElementCount(Hwinfo_ns::IHWPartInfo* /*part*/)
{
    return 0;
}

std::uint32_t TNullHWInfoDB::GetKeyTerms(Platform::UStringView /*keyword*/,
                                         Bo_ns::TObjectsList& list,
                                         Hwinfo_ns::IHWInfoRoot* /*dataSet*/)
{
    return list.Count();
}

Platform::UString TNullHWInfoDB::GetFirstKeyTerm(Platform::UStringView /*keyword*/)
{
    return {};
}

std::uint32_t TNullHWInfoDB::GetWizardAudioTypes(std::uint32_t /*mode*/,
                                                 std::vector<std::int32_t>& types)
{
    return static_cast<std::uint32_t>(types.size());
}

std::int32_t TNullHWInfoDB::GetRelatedConstValue(Platform::UStringView /*keyword*/)
{
    return 0;
}

std::int32_t TNullHWInfoDB::GetConstID(Platform::UStringView /*name*/,
                                       Platform::UStringView /*prefix*/)
{
    return 0;
}

std::int32_t TNullHWInfoDB::GetConstPort(Platform::UStringView /*name*/,
                                         Platform::UStringView /*prefix*/)
{
    return 0;
}

std::int32_t TNullHWInfoDB::GetConstMaxNumber(Platform::UStringView /*name*/,
                                              Platform::UStringView /*prefix*/)
{
    return 0;
}

std::uint32_t TNullHWInfoDB::FilterPartByState(Bo_ns::TObjectsList& /*types*/,
                                               std::uint32_t /*states*/)
{
    return 0;
}

bool TNullHWInfoDB::ImportArticleData(const Platform::UString& /*fileName*/)
{
    return false;
}

}  // namespace Testing

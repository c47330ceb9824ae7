#include "InstallerConfigImport.h"

#include <Platform/Base/Exception.h>
#include <Platform/Io/FileSystem.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/Format.h>
#include <Platform/Text/StrToInt.h>
#include <Platform/Xml/XmlDocument.h>
#include <QXMInstaller/InstallItem.h>
#include <QXMInstaller/InstallerDataSet.h>

namespace Inst_ns {

using Platform::UString;
using Platform::UStringView;
using Platform::Xml::TXmlNode;

namespace {

std::int32_t DecimalOrZero(UStringView text)
{
    std::int32_t value = 0;
    return Platform::TryDecimalStrToInt(Platform::Trim(text), value) ? value : 0;
}

}  // namespace

std::uint32_t PackDottedVersion(UStringView text)
{
    std::uint32_t packed = 0;
    std::size_t start = 0;
    for (int field = 0; field < 4 && start <= text.size(); ++field) {
        std::size_t end = text.find(u'.', start);
        if (end == UStringView::npos)
            end = text.size();
        const auto value =
            static_cast<std::uint32_t>(DecimalOrZero(text.substr(start, end - start)));
        packed |= (value & 0xFF) << (24 - 8 * field);
        start = end + 1;
    }
    return packed;
}

Bo_ns::TQXMXMLImportDocumentBase*
TQXMInstallerConfigImport::TXMLQXMInstallerConfigDoc::CreateDocument(const UString& name)
{
    return CreateDocumentOf<TXMLQXMInstallerConfigDoc>(name);
}

void TQXMInstallerConfigImport::TXMLQXMInstallerConfigDoc::AfterLoad()
{
    FItems.clear();
    if (const TXmlNode root = GetDocumentElement()) {
        if (root.Name() == u"install_item")
            FItems.push_back(root);
        for (const TXmlNode& node : root.DescendantsByTag(u"install_item"))
            FItems.push_back(node);
    }
}

TQXMInstallerConfigImport::TQXMInstallerConfigImport() = default;

TQXMInstallerConfigImport::~TQXMInstallerConfigImport() = default;

void TQXMInstallerConfigImport::Import(const UString& path, TQXMInstallerDataSet& dataSet)
{
    const UString full = FullInstallPath(path);
    FBaseFolder = Platform::ExtractFilePath(full);
    if (FBaseFolder.empty() || FBaseFolder.back() != u'/')
        FBaseFolder.push_back(u'/');
    if (!Platform::PathExists(full))
        throw Platform::Exception(
            Platform::Format(u"TQXMInstallerConfigImport::Import - FAILED to open QXM Installer "
                             u"config, file(%s) does NOT exist!!",
                             full));
    FDataSet = &dataSet;
    FDataSet->ClearAll();
    FDocument.Clear();
    FDocument.Init(Platform::ExtractFileName(full), nullptr, this);
    if (FDocument.PreloadIncludes() != TXMLQXMInstallerConfigDoc::ResultAllLoaded)
        throw Platform::Exception(
            Platform::Format(u"TQXMInstallerConfigImport::Import - import(%s) failed, any error "
                             u"occurred on preload included sub/documents!!!",
                             full));
    if (const TXmlNode root = FDocument.GetDocumentElement()) {
        const std::vector<TXmlNode> descriptions = root.Name() == u"description"
                                                       ? std::vector<TXmlNode>{root}
                                                       : root.DescendantsByTag(u"description");
        if (!descriptions.empty())
            FDataSet->SetDescription(descriptions.front().Text());
    }
    for (const auto& [name, document] : FDocument.GetDocuments()) {
        const auto* config = dynamic_cast<const TXMLQXMInstallerConfigDoc*>(document);
        if (!config)
            continue;
        for (const TXmlNode& node : config->GetInstallItems())
            ImportItem(node);
    }
}

void TQXMInstallerConfigImport::ImportItem(const TXmlNode& node)
{
    const std::optional<UString> id = node.Attribute(u"id");
    if (!id)
        return;
    TQXMInstallItem& item =
        FDataSet->GetOrCreateItem(static_cast<std::uint32_t>(DecimalOrZero(*id)));
    if (const TXmlNode description = node.FirstChildElementByTag(u"description"))
        item.SetDescription(description.Text());
    if (const std::optional<UString> name = node.Attribute(u"name"))
        item.SetLabel(*name);
    if (const std::optional<UString> version = node.Attribute(u"version"))
        (void)item.SetVersion(PackDottedVersion(*version));
    if (const TXmlNode file = node.FirstChildElementByTag(u"file")) {
        if (const std::optional<UString> filePath = file.Attribute(u"path"))
            item.LoadFile(*filePath);
        if (const std::optional<UString> destination = file.Attribute(u"destination"))
            item.SetDestination(*destination);
        if (const std::optional<UString> type = file.Attribute(u"type"))
            (void)item.SetFileType(DecimalOrZero(*type));
    }
}

}  // namespace Inst_ns

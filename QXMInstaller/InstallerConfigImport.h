#pragma once

#include <Platform/Text/UString.h>
#include <Platform/Xml/XmlNode.h>
#include <QXMData/Import/XMLImportBase.h>

#include <cstdint>
#include <vector>

namespace Inst_ns {

class TQXMInstallerDataSet;

/// Fills a data set from an XML install configuration and the documents it includes.
class TQXMInstallerConfigImport : public Bo_ns::IQXMXMLImportDocBaseCB
{
public:
    /// One loaded document with its "install_item" elements.
    class TXMLQXMInstallerConfigDoc : public Bo_ns::TQXMXMLImportDocumentBase
    {
    public:
        TQXMXMLImportDocumentBase* CreateDocument(const Platform::UString& name) override;
        void AfterLoad() override;

        const std::vector<Platform::Xml::TXmlNode>& GetInstallItems() const { return FItems; }

    private:
        std::vector<Platform::Xml::TXmlNode> FItems;
    };

    TQXMInstallerConfigImport();
    ~TQXMInstallerConfigImport() override;

    /// Throws Platform::Exception when the file or a document it includes cannot be loaded,
    /// EQXMInstallItemErr when a listed file cannot be loaded.
    void Import(const Platform::UString& path, TQXMInstallerDataSet& dataSet);

    void OnImportError(Platform::UStringView /*text*/) override {}
    Platform::UString GetImportPath() override { return FBaseFolder; }

private:
    void ImportItem(const Platform::Xml::TXmlNode& node);

    Platform::UString FBaseFolder;
    TQXMInstallerDataSet* FDataSet = nullptr;
    TXMLQXMInstallerConfigDoc FDocument;
};

/// The dotted version text as 0xMMmmbbrr: four fields, each trimmed, decimal and cut to its
/// low byte; a field that is missing or no number gives 0.
std::uint32_t PackDottedVersion(Platform::UStringView text);

}  // namespace Inst_ns

#pragma once

#include <HWDB/XMLParser/Core/HWInfoObject.h>
#include <Platform/Text/UString.h>
#include <QXMData/Import/XMLImportBase.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Platform::Xml {
class TXmlNode;
}  // namespace Platform::Xml

namespace Qxminfo_ns {
class TOPMRunable;
}  // namespace Qxminfo_ns

namespace Hwinfo_ns {

class THWInfoRoot;

// Import states.
constexpr std::int32_t hisGeneralFailure = 0;
constexpr std::int32_t hisFileMissing = 1;
constexpr std::int32_t hisInvalidSetPointer = 2;
constexpr std::int32_t hisXMLStructError = 3;
constexpr std::int32_t hisVersionInfoRequired = 4;
constexpr std::int32_t hisOk = 100;
constexpr std::int32_t hisAlreadyImported = 101;
constexpr std::int32_t hisNotAvailable = 102;
/// PreloadXML: a document of the set did not load; a value without a text.
constexpr std::int32_t hisPreloadFailed = 6;

/// The folder of the sources under the working directory, with its trailing "/". Includes,
/// entities and pictures are read only from inside it.
inline constexpr char16_t XMLSourceFolder[] = u"xml/";

/// The name of an import state; empty, with an error line, for a value that is none.
Platform::UString HWInfoStateToText(std::int32_t state);

/// The classes the element rows tell apart in an enclosing object; Other for every class no
/// row asks for.
enum class TEnclosingKind : std::uint8_t
{
    Other,
    Part,
    FctBlock,
    View,
    Interface,
    StringList,
    Display,
    Signal,
    PropertyGroup,
    XMLClass,
    GUIFrame,
    GUIControl,
};

/// An enclosing object of the walk with its class, as the row that made it knows it: the
/// rows read their context from the kind and never ask the object what it is. Without an
/// object it stands for the top level.
struct TEnclosing
{
    THWInfo* Object = nullptr;
    TEnclosingKind Kind = TEnclosingKind::Other;
};

/// Reads the database's XML sources into one data set: "master.xml" (or "master_test.xml"
/// when present) in "xml/" under the working directory, with every document it includes.
/// All documents load first; then the master is walked element by element, each element
/// name telling what to create under which enclosing object. One importer serves one import.
class TXMLImport : public THWInfo, public Bo_ns::IQXMXMLImportDocBaseCB
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::TXMLImport")

    /// Every document of the set is one of these, so that each counts its own parts.
    class TXMLImportDocumentHWDB : public Bo_ns::TQXMXMLImportDocumentBase
    {
    public:
        TQXMXMLImportDocumentBase* CreateDocument(const Platform::UString& name) override;
        /// The elements spelled "part" at any depth, counted on the first call for a loaded
        /// document and kept.
        std::uint32_t GetPartCount();

    private:
        std::uint32_t FPartCount = 0;
        bool FCounted = false;
    };

    /// The data set is not owned.
    explicit TXMLImport(THWInfoRoot* dataSet);
    ~TXMLImport() override;

    /// "XMLParser".
    Platform::UString GetName() const override;
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    // Bo_ns::IQXMXMLImportDocBaseCB
    void OnImportError(Platform::UStringView text) override;
    Platform::UString GetImportPath() override;

    /// The whole import; the import state.
    std::int32_t Import();
    /// Loads the master and everything it includes: hisOk with the number of documents, else
    /// hisPreloadFailed.
    std::int32_t PreloadXML(const Platform::UString& masterName, std::int32_t& documentCount);
    /// Walks one loaded document with the enclosing object (none: the top level); a document
    /// that is not loaded leaves the state at hisOk.
    std::int32_t ImportXMLFile(Platform::UStringView fileName, const TEnclosing& enclosing);
    /// The element walker: the node with the enclosing object, while the state is hisOk.
    std::int32_t ImportNode(const Platform::Xml::TXmlNode& node,
                            const TEnclosing& enclosing,
                            std::int32_t state);
    /// Completes the parts and indexes the defines after the walk.
    void AfterParsing();

    /// The import's own messages go to the database; the element readers see the data set.
    void AddImportMessage(Platform::UStringView text, const Platform::Xml::TXmlNode& node);
    THWInfoRoot* GetDataSet() const { return FDataSet; }

    // The actions of the INFO and INCLUDE rows and the progress of the PART row.
    std::int32_t ImportInfo(const Platform::Xml::TXmlNode& node);
    std::int32_t ImportInclude(const Platform::Xml::TXmlNode& node, const TEnclosing& enclosing);
    void StepPart();

    /// The most documents on one walk: the master and the includes nested in it.
    static constexpr std::size_t MaxIncludeDepth = 64;

private:
    // What each element name of the sources stands for, found once per name.
    class TElementNames;

    std::unique_ptr<Qxminfo_ns::TOPMRunable> FProgress;
    std::unique_ptr<TElementNames> FNames;
    THWInfoRoot* FDataSet;
    TXMLImportDocumentHWDB FDocument;
    // The documents being walked, the outermost first, with the names they were given.
    struct TWalked
    {
        const Bo_ns::TQXMXMLImportDocumentBase* Document;
        Platform::UString Name;
    };
    std::vector<TWalked> FWalk;
};

}  // namespace Hwinfo_ns

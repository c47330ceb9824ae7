#pragma once

#include <Platform/Text/UString.h>
#include <Platform/Xml/XmlNode.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Platform::Xml {
class TXmlDocument;
}  // namespace Platform::Xml

namespace Bo_ns {

/// The user's side of a set of documents: where their files are and where load errors go.
class IQXMXMLImportDocBaseCB
{
public:
    virtual ~IQXMXMLImportDocBaseCB() = default;

    /// The text of a load error: a missing file or a parse error.
    virtual void OnImportError(Platform::UStringView text) = 0;
    /// The folder put before every document name, with its trailing "/".
    virtual Platform::UString GetImportPath() = 0;
};

/// One document of a set of XML documents that name each other through "include" elements:
/// a master (the root of the set) and everything it includes, directly or further down, each
/// loaded once. The root holds the documents of the set by lower-case name and owns all but
/// itself. Documents load under the include-document policy: DTDs allowed, external entities
/// and DTD subsets read from local files. Names, entities and DTD subsets resolve only to
/// regular files inside the callback's folder once links are followed; an absolute name or
/// one that leads out of the folder is a failed load. Nothing raises out of loading; failures
/// become states and texts for the callback. One thread; no lock.
class TQXMXMLImportDocumentBase
{
public:
    /// Document states.
    static constexpr std::int32_t StateNew = -1;
    static constexpr std::int32_t StateNamed = 1;
    static constexpr std::int32_t StateFileNotFound = 2;
    static constexpr std::int32_t StateLoaded = 3;
    static constexpr std::int32_t StateLoadFailed = 5;
    /// PreloadIncludes: an "include" element without content.
    static constexpr std::int32_t ResultEmptyInclude = 4;
    /// PreloadIncludes: the document and everything it includes are loaded.
    static constexpr std::int32_t ResultAllLoaded = 6;

    /// The root's documents by lower-case name, the root included.
    using TDocumentMap = std::map<Platform::UString, TQXMXMLImportDocumentBase*>;

    TQXMXMLImportDocumentBase();
    /// Clears the set when this is its root.
    virtual ~TQXMXMLImportDocumentBase();
    TQXMXMLImportDocumentBase(const TQXMXMLImportDocumentBase&) = delete;
    TQXMXMLImportDocumentBase& operator=(const TQXMXMLImportDocumentBase&) = delete;

    /// A new document of the own class, registered with the root under the name; null when
    /// the root already has a document of that name. A derived class creates its own class
    /// and registers it the same way.
    virtual TQXMXMLImportDocumentBase* CreateDocument(const Platform::UString& name);
    /// Runs after the document loaded without error.
    virtual void AfterLoad() {}
    /// Gives the loaded document back; a loaded document is named again (state 1).
    virtual void Unload();

    /// Names the document. With a parent it joins the parent's set and records the parent;
    /// without one it becomes a root holding itself in its map. The callback (null allowed)
    /// gives the path prefix.
    void Init(const Platform::UString& name,
              TQXMXMLImportDocumentBase* parent,
              IQXMXMLImportDocBaseCB* callback);
    /// Registers the document with the root under the lower-case name and takes it over;
    /// false, the document given back unchanged, when the name is taken or there is no set.
    bool AddImportDocument(const Platform::UString& name,
                           std::unique_ptr<TQXMXMLImportDocumentBase>& document);
    /// The document of the name in any case; null when the set has none.
    TQXMXMLImportDocumentBase* FindDocument(Platform::UStringView name) const;
    /// The set's document of the name, created and initialised with the includer as parent
    /// when it is new.
    TQXMXMLImportDocumentBase* GetOrCreateDocument(const Platform::UString& name,
                                                   TQXMXMLImportDocumentBase* includer);

    /// Loads the document once; the state. In state 3 the document is handed out.
    std::int32_t LoadDocument(Platform::Xml::TXmlDocument** document = nullptr);
    /// Loads the document and, depth first, everything it includes: 6 when all loaded, else
    /// the first failure (2, 4, 5, or 1 after a load that failed without a parse error).
    std::int32_t PreloadIncludes();
    /// The most documents nested in one another that a preload enters (5 beyond them).
    static constexpr std::size_t MaxPreloadDepth = 1024;
    /// The root element; a null node unless the document is loaded.
    Platform::Xml::TXmlNode GetDocumentElement();
    /// Preloads the set's document of the name and hands out its root element: 3 when it is
    /// complete, 2 when the set has no such document, else the failure.
    std::int32_t OpenDocument(Platform::UStringView name, Platform::Xml::TXmlNode& element);

    /// On the root the number of documents of the set; on another document its distinct
    /// sub-documents and itself.
    std::int32_t GetDocumentCount() const;
    /// The direct children and the distinct documents below them, this one excepted.
    std::int32_t CountSubDocuments() const;

    /// Empties the set (on the root: destroys its other documents) and returns the document
    /// to its new state.
    void Clear();

    TQXMXMLImportDocumentBase* GetRootDocument() const { return FRoot; }
    std::int32_t GetState() const { return FState; }
    std::int32_t GetIncludeCount() const { return FIncludeCount; }
    bool IsPreloaded() const { return FPreloaded; }
    void SetPreloaded(bool preloaded) { FPreloaded = preloaded; }
    /// Whether the document has a set and a name.
    bool IsInitialised() const { return FRoot != nullptr && !FName.empty(); }
    const Platform::UString& GetName() const { return FName; }
    const Platform::UString& GetPathPrefix() const { return FPathPrefix; }
    /// The documents that include this one and those it includes, with reference counts.
    const std::map<TQXMXMLImportDocumentBase*, std::int32_t>& GetParents() const
    {
        return FParents;
    }
    const std::map<TQXMXMLImportDocumentBase*, std::int32_t>& GetChildren() const
    {
        return FChildren;
    }
    /// The set's documents in name order; empty without a set.
    const TDocumentMap& GetDocuments() const;

protected:
    /// A new document of the class, registered with the root under the name: what
    /// CreateDocument does for the class.
    template <class TDocument>
    TQXMXMLImportDocumentBase* CreateDocumentOf(const Platform::UString& name)
    {
        std::unique_ptr<TQXMXMLImportDocumentBase> document = std::make_unique<TDocument>();
        TQXMXMLImportDocumentBase* created = document.get();
        return AddImportDocument(name, document) ? created : nullptr;
    }

private:
    std::int32_t PreloadIncludesAt(std::size_t depth);
    void AddParentDocument(TQXMXMLImportDocumentBase* parent);
    void AddChildDocument(TQXMXMLImportDocumentBase* child);
    std::int32_t ReadDocument();

    Platform::UString FName;
    std::int32_t FState = StateNew;
    bool FPreloaded = false;
    std::int32_t FIncludeCount = 0;
    IQXMXMLImportDocBaseCB* FCallback = nullptr;
    std::map<TQXMXMLImportDocumentBase*, std::int32_t> FParents;
    std::map<TQXMXMLImportDocumentBase*, std::int32_t> FChildren;
    TQXMXMLImportDocumentBase* FRoot = nullptr;
    Platform::UString FPathPrefix;
    // Only in the root: the set by name, and the documents it owns (all but itself).
    TDocumentMap FDocuments;
    std::vector<std::unique_ptr<TQXMXMLImportDocumentBase>> FOwned;
    std::unique_ptr<Platform::Xml::TXmlDocument> FDocument;
    Platform::Xml::TXmlNode FDocumentElement;
};

}  // namespace Bo_ns

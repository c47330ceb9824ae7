/*
 * Loads a set of XML documents that name each other in include elements. One document is the root:
 * it holds the map of the set by lower-case name and owns the documents added to it, and the
 * others reach both through FRoot. Init names a document and links it to its includer,
 * LoadDocument reads it on first demand, and PreloadIncludes follows the includes depth first,
 * creating documents as it meets them. The outcome of a read stays in FState, which decides
 * whether a later call reads at all.
 */
#include "XMLImportBase.h"

#include <Platform/Io/FileSystem.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <Platform/Xml/XmlDocument.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <exception>
#include <set>

namespace Bo_ns {

using Platform::UString;
using Platform::UStringView;

namespace {

constexpr char16_t TextAdded[] = u"ImportXML - added import document(%s)";
constexpr char16_t TextFileNotFound[] = u"ImportXML error: File not found: %s";
constexpr char16_t TextOutsideFolder[] = u"ImportXML error: File outside the import folder: %s";
constexpr char16_t TextLoadFailed[] = u"ImportXML - failed to load file(%s), error(%s) "
                                      u"err-code(0x%08X) line(%i) column(%i)\nerr-source:\n%s";
constexpr char16_t TextPreloadFailed[] = u"ImportXML error: Failed to preload document ./xml/%s";
constexpr char16_t TextPreloadTooDeep[] =
    u"ImportXML error: includes nested deeper than %u documents at ./xml/%s";
constexpr char16_t TextEmptyInclude[] =
    u"ImportXML error: Got NO value from <include> element in document(./xml/%s)";

// Include names are spelled exactly so: other spellings are walked by the import, never
// preloaded.
constexpr char16_t IncludeTag[] = u"include";

}  // namespace

TQXMXMLImportDocumentBase::TQXMXMLImportDocumentBase() = default;

TQXMXMLImportDocumentBase::~TQXMXMLImportDocumentBase()
{
    Clear();
}

TQXMXMLImportDocumentBase* TQXMXMLImportDocumentBase::CreateDocument(const UString& name)
{
    return CreateDocumentOf<TQXMXMLImportDocumentBase>(name);
}

void TQXMXMLImportDocumentBase::Unload()
{
    // The cached element belongs to the document, so it is let go first.
    FDocumentElement = {};
    FDocument.reset();
    // Only a loaded document falls back to named and can be read again; a failed one keeps its
    // failure.
    if (FState == StateLoaded)
        FState = StateNamed;
}

void TQXMXMLImportDocumentBase::Init(const UString& name,
                                     TQXMXMLImportDocumentBase* parent,
                                     IQXMXMLImportDocBaseCB* callback)
{
    FName = name;
    FCallback = callback;
    // The import folder comes from the callback; without one the prefix is empty and names are
    // used as they are.
    FPathPrefix = callback != nullptr ? callback->GetImportPath() : UString();
    if (parent != nullptr) {
        FRoot = parent->FRoot;
        AddParentDocument(parent);
    } else {
        FRoot = this;
        // The root enters itself in its fresh map, so an include that names the root finds it
        // instead of creating a second document. It is not added to FOwned, as it does not own
        // itself.
        FDocuments.clear();
        FDocuments.emplace(Platform::LowerCase(name), this);
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelInfo, TextAdded,
                               Platform::LowerCase(name));
    }
    FState = StateNamed;
}

bool TQXMXMLImportDocumentBase::AddImportDocument(
    const UString& name, std::unique_ptr<TQXMXMLImportDocumentBase>& document)
{
    if (FRoot == nullptr || document == nullptr)
        return false;
    // Map and ownership live in the root only, so any document of the set can be asked to add one.
    if (FRoot != this)
        return FRoot->AddImportDocument(name, document);
    const UString key = Platform::LowerCase(name);
    // The caller keeps the document whenever the answer is false; ownership moves only after the
    // name was free. Names differing only in case collide: "A.xml" is refused once "a.xml" is
    // there.
    if (!FDocuments.emplace(key, document.get()).second)
        return false;
    FOwned.push_back(std::move(document));
    Qxminfo_ns::LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelInfo, TextAdded, key);
    return true;
}

TQXMXMLImportDocumentBase* TQXMXMLImportDocumentBase::FindDocument(UStringView name) const
{
    if (FRoot == nullptr)
        return nullptr;
    const TDocumentMap& documents = FRoot->FDocuments;
    const auto found = documents.find(Platform::LowerCase(name));
    return found != documents.end() ? found->second : nullptr;
}

TQXMXMLImportDocumentBase*
TQXMXMLImportDocumentBase::GetOrCreateDocument(const UString& name,
                                               TQXMXMLImportDocumentBase* includer)
{
    // A document already in the set is returned as it is; the link to the includer is made only
    // for one created below.
    if (TQXMXMLImportDocumentBase* found = FindDocument(name))
        return found;
    if (FRoot == nullptr)
        return nullptr;
    TQXMXMLImportDocumentBase* created = FRoot->CreateDocument(name);
    if (created == nullptr)
        return nullptr;
    // CreateDocument may hand back a document that is already initialised. It then only needs the
    // link to its includer, which Init would otherwise make itself.
    if (created->IsInitialised())
        created->AddParentDocument(includer);
    else
        created->Init(name, includer, FRoot->FCallback);
    return created;
}

std::int32_t TQXMXMLImportDocumentBase::LoadDocument(Platform::Xml::TXmlDocument** document)
{
    // Reads only from the named state, so a failed document is not read or reported again on each
    // call; the caller gets the stored state.
    if (FDocument == nullptr && FState == StateNamed)
        ReadDocument();
    // The pointer is lent: the document stays owned by this object and is gone after Unload or
    // Clear.
    if (document != nullptr)
        *document = FState == StateLoaded ? FDocument.get() : nullptr;
    return FState;
}

std::int32_t TQXMXMLImportDocumentBase::ReadDocument()
{
    const UString path = FPathPrefix + FName;
    // A set of sources may have been sent to the user: its names, and the entities and DTDs
    // they name, stay inside the folder. A name is taken relative to it, so one that is
    // absolute is refused rather than read from another place than it says. What is inside
    // but no regular file is left to the load, which refuses it without opening it.
    const bool absolute = FName.starts_with(u'/');
    const Platform::TPathInFolder place = absolute
                                              ? Platform::TPathInFolder::Outside
                                              : Platform::ResolvePathInFolder(FPathPrefix, path);
    if (place == Platform::TPathInFolder::Missing || place == Platform::TPathInFolder::Outside) {
        const bool missing = place == Platform::TPathInFolder::Missing;
        // The state tells the two refusals apart: a missing file gives StateFileNotFound, a place
        // outside the folder StateLoadFailed.
        FState = missing ? StateFileNotFound : StateLoadFailed;
        const UString text = missing ? Platform::Format(TextFileNotFound, path)
                                     : Platform::Format(TextOutsideFolder, absolute ? FName : path);
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError, u"%s",
                               text);
        if (FCallback != nullptr)
            FCallback->OnImportError(text);
        return FState;
    }
    // The documents of a set name each other and may name local DTDs and entities.
    const Platform::Xml::TLoadPolicy policy{true, true, FPathPrefix};
    UString failure;
    try {
        auto document = std::make_unique<Platform::Xml::TXmlDocument>();
        if (document->Load(path, policy)) {
            // Document and state are set before AfterLoad, so that GetDocumentElement, which needs
            // both, already works inside it.
            FDocument = std::move(document);
            FState = StateLoaded;
            AfterLoad();
            return FState;
        }
        const Platform::Xml::TParseError& error = document->ParseError();
        // Without an error code nothing is logged or reported and the state stays as it was.
        if (error.ErrorCode == 0)
            return FState;
        failure = Platform::Format(TextLoadFailed, path, error.Reason,
                                   static_cast<std::uint32_t>(error.ErrorCode), error.Line,
                                   error.LinePos, error.SrcText);
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError, u"%s",
                               failure);
    } catch (const std::exception& exception) {
        // A document that cannot be held (memory) or whose AfterLoad fails is a failed load
        // like any other; the caller only ever sees the state.
        Unload();
        failure = Platform::Utf8ToUString(exception.what());
    }
    // Parse errors and exceptions meet here. The state has to be set after the handler's Unload,
    // which turns a loaded state back into the named one and would allow another read.
    FState = StateLoadFailed;
    if (FCallback != nullptr)
        FCallback->OnImportError(failure);
    return FState;
}

std::int32_t TQXMXMLImportDocumentBase::PreloadIncludes()
{
    // The starting document counts as depth 1, so a chain of MaxPreloadDepth documents is still
    // loaded and the next one is refused.
    return PreloadIncludesAt(1);
}

std::int32_t TQXMXMLImportDocumentBase::PreloadIncludesAt(std::size_t depth)
{
    if (FPreloaded)
        return ResultAllLoaded;
    // Includes are preloaded depth first: a chain of them must end the preload, not the stack.
    if (depth > MaxPreloadDepth) {
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelError,
                               TextPreloadTooDeep, static_cast<std::uint32_t>(MaxPreloadDepth),
                               FName);
        return StateLoadFailed;
    }
    FIncludeCount = 0;
    if (LoadDocument() != StateLoaded) {
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelWarning,
                               TextPreloadFailed, FName);
        return FState;
    }
    // Set before the includes are followed: in a cycle where A includes B and B includes A, the
    // second visit to A returns at once instead of recursing for ever.
    FPreloaded = true;
    const std::vector<Platform::Xml::TXmlNode> includes =
        FDocument->AsNode().DescendantsByTag(IncludeTag);
    std::int32_t result = ResultAllLoaded;
    for (const Platform::Xml::TXmlNode& include : includes) {
        // The first include that fails ends the walk, and its result is what the caller gets; the
        // continue statements below lead back to this test.
        if (result != ResultAllLoaded)
            break;
        // The name is the text of the element's first child, so an include without content has
        // nothing to load.
        const Platform::Xml::TXmlNode content = include.FirstChild();
        if (!content) {
            Qxminfo_ns::LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelError,
                                   TextEmptyInclude, FName);
            result = ResultEmptyInclude;
            continue;
        }
        TQXMXMLImportDocumentBase* included = FRoot->GetOrCreateDocument(content.Text(), this);
        if (included == nullptr) {
            result = StateNamed;
            continue;
        }
        ++FIncludeCount;
        result = included->PreloadIncludesAt(depth + 1);
        // Adds what lies below the include to the include itself. If A includes B and C, and B
        // includes D, B counts 1 and A counts 3. A document reached by two ways is counted once
        // for each.
        if (result == ResultAllLoaded)
            FIncludeCount += included->FIncludeCount;
    }
    return result;
}

Platform::Xml::TXmlNode TQXMXMLImportDocumentBase::GetDocumentElement()
{
    if (FState != StateLoaded || FDocument == nullptr)
        return {};
    // Fetched on the first request and kept until Unload empties it.
    if (!FDocumentElement)
        FDocumentElement = FDocument->DocumentElement();
    return FDocumentElement;
}

std::int32_t TQXMXMLImportDocumentBase::OpenDocument(UStringView name,
                                                     Platform::Xml::TXmlNode& element)
{
    // Emptied first, so that the early returns below leave no element of an earlier call behind.
    element = {};
    TQXMXMLImportDocumentBase* document = FindDocument(name);
    // Opening finds only documents already in the set; an unknown name is neither created nor
    // looked for on disk.
    if (document == nullptr)
        return StateFileNotFound;
    // A document that was only added with AddImportDocument may have no name or root yet, and
    // preloading needs both.
    if (!document->IsInitialised())
        document->Init(UString(name), this, nullptr);
    const std::int32_t result = document->PreloadIncludes();
    if (result != ResultAllLoaded)
        return result;
    element = document->GetDocumentElement();
    if (element && document->FDocument->IsParsed())
        return document->FState;
    return StateLoadFailed;
}

std::int32_t TQXMXMLImportDocumentBase::GetDocumentCount() const
{
    // The root's map already includes the root. Any other document counts what it reaches through
    // its children and adds itself.
    if (FRoot == this)
        return static_cast<std::int32_t>(FDocuments.size());
    return CountSubDocuments() + 1;
}

std::int32_t TQXMXMLImportDocumentBase::CountSubDocuments() const
{
    // Documents may include each other in cycles longer than two, so the walk keeps what it
    // has seen instead of trusting the children maps to be a tree.
    std::set<const TQXMXMLImportDocumentBase*> seen{this};
    std::vector<const TQXMXMLImportDocumentBase*> pending;
    // Direct children are marked as seen here and counted by the size of FChildren at the end; the
    // loop below counts only what lies deeper.
    for (const auto& [child, count] : FChildren) {
        seen.insert(child);
        pending.push_back(child);
    }
    std::int32_t below = 0;
    while (!pending.empty()) {
        const TQXMXMLImportDocumentBase* document = pending.back();
        pending.pop_back();
        for (const auto& [child, count] : document->FChildren) {
            // The insertion fails for a document met before, which both ends cycles and avoids
            // double counting. If A has the children B and C, and both have D, then D adds 1 once
            // and the answer is 2 + 1 = 3.
            if (seen.insert(child).second) {
                ++below;
                pending.push_back(child);
            }
        }
    }
    return static_cast<std::int32_t>(FChildren.size()) + below;
}

void TQXMXMLImportDocumentBase::Clear()
{
    if (FRoot == this) {
        // The map holds plain pointers to the owned documents, so it is emptied before they are
        // destroyed. Their destructors call Clear as well, but FRoot is another object there, so
        // they leave the root's containers alone.
        FDocuments.clear();
        FOwned.clear();
    }
    // Has to run before the state is reset, since it may set the state to named.
    Unload();
    FPreloaded = false;
    FIncludeCount = 0;
    FCallback = nullptr;
    FParents.clear();
    FRoot = nullptr;
    FState = StateNew;
    FChildren.clear();
}

const TQXMXMLImportDocumentBase::TDocumentMap& TQXMXMLImportDocumentBase::GetDocuments() const
{
    // Gives a document without a root an empty map to refer to, so the returned reference is valid
    // either way.
    static const TDocumentMap none;
    return FRoot != nullptr ? FRoot->FDocuments : none;
}

void TQXMXMLImportDocumentBase::AddParentDocument(TQXMXMLImportDocumentBase* parent)
{
    if (parent == nullptr)
        return;
    // Counts how often this parent was linked, so the map holds each parent once.
    ++FParents[parent];
    parent->AddChildDocument(this);
}

void TQXMXMLImportDocumentBase::AddChildDocument(TQXMXMLImportDocumentBase* child)
{
    // A direct two-way include is recorded in one direction only: once A has B as a child, A is
    // not entered as a child of B. Longer cycles do get in, which is why CountSubDocuments tracks
    // what it has seen.
    if (child == nullptr || child->FChildren.contains(this))
        return;
    ++FChildren[child];
}

}  // namespace Bo_ns

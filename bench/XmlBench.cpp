// The XML area, each row with its reference on the same bytes in the same run.
//
// Loading a set of XML sources: a master that includes 20 documents of about 1 MiB each
// (some 20 MiB in all), loaded through the include-document base, against the parser alone
// on the same bytes: xmlReadMemory and xmlFreeDoc per file, with the options the loader uses.
// The loader adds reading the files, the policy's entity loader and the search for include
// elements; it should stay within 1.3 times the parser.
//
// The XML filter on a generated tree of objects in a vector (each with six values and a
// sub-object): reading the document of about 20 MB against the bare parse of the same bytes
// (target: at most 2 times); writing it against a bare TXmlWriter run of the same elements
// and texts (target: at most 1.5 times); and the time per object at 100,000 objects against
// that at 10,000 (target: at most 1.5 times), both directions.

#include <Platform/Io/MemoryStream.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/UString.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <Platform/Xml/XmlWriter.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Filters/Xml/XMLFilter.h>
#include <QXMData/Import/XMLImportBase.h>
#include <QXMData/Values/BaseString.h>
#include <QXMData/Values/HexNum.h>

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The master comes on top of these, so a complete load counts 21 documents.
constexpr int IncludedDocuments = 20;
// A lower bound: a document gets parts until it reaches this size, so it ends up longer by less
// than one part plus the closing tag.
constexpr std::size_t DocumentBytes = 1024 * 1024;

// Empty until main sets it, which has to happen before WriteSet and before the callback hands out
// the import path.
fs::path& WorkFolder()
{
    static fs::path folder;
    return folder;
}

// The same bytes as in the files on disk, the included documents first and the master last. The
// bare parse reads them from here, so its time contains no file access.
std::vector<std::string>& FileBytes()
{
    static std::vector<std::string> files;
    return files;
}

// One part definition in the shape of the database sources: attributes, nested elements and
// a little text.
void AppendPart(std::string& text, int document, int part)
{
    // Unique across the set as long as a document has fewer than 100,000 parts. A part is longer
    // than 200 characters, so 1 MiB holds fewer than 5,300. Part 7 of document 3 gets 300007.
    const std::string id = std::to_string(document * 100000 + part);
    text += "  <PART Name=\"TestCore" + id + "\" ID=\"" + id + "\" Type=\"$Rect\">\n";
    text += "    <FCTBLOCK Name=\"Main\" Number=\"0\" Pos=\"10,20\" BoundingBox=\"0;0;64;32\">\n";
    // The escaped ampersand gives the parser an entity to resolve in every part.
    text += "      <KEY ID=\"1\" PortID=\"1.2\" Caption=\"Key &amp; light\"/>\n";
    text += "      <SIGNAL SignalID=\"" + id + "\" Channels=\"2\">Signal text</SIGNAL>\n";
    text += "    </FCTBLOCK>\n";
    text += "  </PART>\n";
}

std::string MakeDocument(int document)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<XML>\n";
    // The size is tested before each part, never within one, so the document stays well-formed.
    for (int part = 0; text.size() < DocumentBytes; ++part)
        AppendPart(text, document, part);
    text += "</XML>\n";
    return text;
}

void WriteSet()
{
    std::string master = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<XML>\n"
                         "  <INFO Version=\"0x08020000\"/>\n";
    for (int document = 0; document < IncludedDocuments; ++document) {
        const std::string name = "part" + std::to_string(document) + ".xml";
        master += "  <include>" + name + "</include>\n";
        // Kept first and then written from the kept string, so memory and disk cannot differ.
        FileBytes().push_back(MakeDocument(document));
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before anything loads it. Binary mode keeps the line ends as they are in memory.
        std::ofstream(WorkFolder() / name, std::ios::binary) << FileBytes().back();
    }
    master += "</XML>\n";
    FileBytes().push_back(master);
    std::ofstream(WorkFolder() / "master.xml", std::ios::binary) << master;
}

// Includes the master, which both rows read too, so their bytes per second can be compared
// directly.
std::int64_t TotalBytes()
{
    std::int64_t total = 0;
    for (const std::string& bytes : FileBytes())
        total += static_cast<std::int64_t>(bytes.size());
    return total;
}

class TFolderCallback : public Bo_ns::IQXMXMLImportDocBaseCB
{
public:
    void OnImportError(Platform::UStringView /*text*/) override { ++Errors; }
    Platform::UString GetImportPath() override
    {
        // The folder's path has no separator at its end, so one is added here.
        return Platform::Utf8ToUString(WorkFolder().string() + "/");
    }
    int Errors = 0;
};

void BM_PreloadIncludes(benchmark::State& state)
{
    // Declared before the root, so it is destroyed after it and the pointer given to Init stays
    // valid for the root's whole life.
    TFolderCallback callback;
    Bo_ns::TQXMXMLImportDocumentBase root;
    for (auto _ : state) {
        // Clearing the previous pass's set is inside the timed loop, just as xmlFreeDoc is in the
        // bare parse.
        root.Clear();
        root.Init(u"master.xml", nullptr, &callback);
        // The count is checked as well as the result: 20 included documents and the master. A load
        // that missed files would otherwise look fast.
        if (root.PreloadIncludes() != Bo_ns::TQXMXMLImportDocumentBase::ResultAllLoaded
            || root.GetDocumentCount() != IncludedDocuments + 1) {
            state.SkipWithError("the set did not load");
            break;
        }
    }
    root.Clear();
    state.SetBytesProcessed(state.iterations() * TotalBytes());
}

void BM_BareParse(benchmark::State& state)
{
    // NOENT replaces entities by their text, DTDLOAD loads an external DTD subset and NONET
    // forbids network access. They change how much work the parser does, so a change of the
    // loader's options has to be made here too, or the ratio loses its meaning.
    const int options = XML_PARSE_NONET | XML_PARSE_NOENT | XML_PARSE_DTDLOAD;
    for (auto _ : state) {
        for (const std::string& bytes : FileBytes()) {
            xmlDoc* doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr,
                                        nullptr, options);
            benchmark::DoNotOptimize(doc);
            xmlFreeDoc(doc);
        }
    }
    state.SetBytesProcessed(state.iterations() * TotalBytes());
}

BENCHMARK(BM_BareParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreloadIncludes)->Unit(benchmark::kMillisecond);

// ---- The XML filter -----------------------------------------------------------------------

// The values block of an object, as its classes open it.
class TValuesBlock
{
public:
    // The caller's pointer is held by reference, not copied, so EndBlock goes through whatever
    // filter that pointer names when the scope ends.
    explicit TValuesBlock(Bo_ns::TBlockFilter*& filter)
        : FFilter(filter)
    {
        std::uint32_t id = 1;
        FFilter->BeginBlock(FFilter, u"Values", id, FOption, false, -1, false);
    }
    ~TValuesBlock() { FFilter->EndBlock(FFilter, FOption); }
    // A copy would call EndBlock a second time for the same block.
    TValuesBlock(const TValuesBlock&) = delete;
    TValuesBlock& operator=(const TValuesBlock&) = delete;

private:
    Bo_ns::TBlockFilter*& FFilter;
    // A member rather than a local, because EndBlock must get the same variable that BeginBlock
    // was given.
    std::uint32_t FOption = 0;
};

// The 2 passed to the base class is the number under which TBenchItem hands this object to
// DoIONamedBO.
class TBenchSub : public Bo_ns::TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Bench_ns::TBenchSub")

    explicit TBenchSub(Bo_ns::IBlockObject* parent)
        : Bo_ns::TBlockObject(parent, 2, false, 0)
    {}

    // Serves reading and writing alike, the filter deciding the direction, so names and order of
    // the fields cannot drift apart between the two.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override
    {
        // Never used by name, but it must have one: an unnamed temporary would close the block at
        // the end of this statement, before the fields.
        const TValuesBlock values(filter);
        (void)filter->DoIO(u"FMode", FMode);
        (void)filter->DoIO(u"FOffset", FOffset);
    }

    unsigned char FMode = 0;
    int FOffset = 0;
};

class TBenchItem : public Bo_ns::TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Bench_ns::TBenchItem")

    explicit TBenchItem(Bo_ns::IBlockObject* parent)
        : Bo_ns::TBlockObject(parent, 0, false, 0)
        , FSubOwner(std::make_unique<TBenchSub>(this))
        , FSub(FSubOwner.get())
    {}

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override
    {
        {
            // The braces around this block close the values before the sub-object is passed on;
            // without them the sub-object would land inside the values block.
            const TValuesBlock values(filter);
            (void)filter->DoIO(u"FName", FName, nullptr);
            (void)filter->DoIO(u"FAddress", FAddress, nullptr);
            (void)filter->DoIO(u"FLevel", FLevel);
            (void)filter->DoIO(u"FGain", FGain);
            (void)filter->DoIO(u"FMuted", FMuted);
            (void)filter->DoIO(u"FColor", FColor);
        }
        (void)filter->DoIONamedBO(u"&FSub", FSub, 2);
    }

    Bo_ns::TBVarString<100> FName;
    Bo_ns::THexUint FAddress;
    unsigned int FLevel = 0;
    double FGain = 0;
    bool FMuted = false;
    unsigned short FColor = 0;
    // Must stay declared before FSub, which is initialised from it: members are initialised in the
    // order of their declaration. This one owns the sub-object, while FSub is the plain interface
    // pointer that DoIONamedBO is given.
    std::unique_ptr<TBenchSub> FSubOwner;
    Bo_ns::IBlockObject* FSub;
};

// Has no values of its own; its content is the vector, numbered 3 both at construction and in
// DoIONamedBO.
class TBenchTree : public Bo_ns::TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Bench_ns::TBenchTree")

    TBenchTree()
        : Bo_ns::TBlockObject(nullptr, 0, false, 0)
        , FItemsOwner(std::make_unique<Bo_ns::TBOVector<TBenchItem>>(this, 3, u"Item", 0))
        , FItems(FItemsOwner.get())
    {}

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override
    {
        (void)filter->DoIONamedBO(u"&FItems", FItems, 3);
    }

    Bo_ns::TBOVector<TBenchItem>& Items() { return *FItemsOwner; }

    // Owns the vector and has to be declared before FItems, which takes its pointer from it.
    std::unique_ptr<Bo_ns::TBOVector<TBenchItem>> FItemsOwner;
    Bo_ns::IBlockObject* FItems;
};

// The values depend on the index alone, so a given count makes the same tree in every run.
std::unique_ptr<TBenchTree> MakeTree(std::int64_t count)
{
    auto tree = std::make_unique<TBenchTree>();
    for (std::int64_t i = 0; i < count; ++i) {
        auto* item = new TBenchItem(&tree->Items());
        // The umlaut and the euro sign take two and three bytes in UTF-8, so the text conversion
        // does not run on plain ASCII only.
        item->FName.SetText(u"Zone " + Platform::Utf8ToUString(std::to_string(i))
                            + u" B\u00FChne \u20AC");
        // Even the last of 100,000 items stays within 32 bits: 0xC0A80000 + 99,999 is 0xC0A9869F.
        item->FAddress.SetValue(static_cast<std::uint32_t>(0xC0A80000 + i));
        item->FLevel = static_cast<unsigned int>(i * 37);
        // Runs in half steps from 0 down to -48 and starts over every 97 items, so whole and
        // fractional numbers both occur.
        item->FGain = -0.5 * static_cast<double>(i % 97);
        item->FMuted = i % 3 == 0;
        // Wraps at 65,536, so item 99,999 gets 34,463. FMode below wraps at 256 in the same way,
        // item 300 getting 44.
        item->FColor = static_cast<unsigned short>(i);
        static_cast<TBenchSub*>(item->FSub)->FMode = static_cast<unsigned char>(i);
        static_cast<TBenchSub*>(item->FSub)->FOffset = static_cast<int>(-i);
        // The item gets its ID only after it is in the vector; IDs start at 1, one above the
        // index.
        tree->Items().InsertElem(Bo_ns::END, item, false);
        (void)item->SetID(static_cast<std::uint32_t>(i + 1), 0);
    }
    return tree;
}

// One element of a written document, as a bare writer replays it.
struct TElementEvent
{
    // A start carries only the name, an end carries nothing, and a text event stands for a whole
    // leaf element with its name and content.
    enum TKind : std::uint8_t
    {
        ekStart,
        ekText,
        ekEnd
    } Kind;
    Platform::UString Name;
    Platform::UString Text;
};

// Walks the document depth first. For <A><B>5</B><C/></A> the events are start A, text B with "5",
// start C, end, end.
void CollectEvents(xmlNode* element, std::vector<TElementEvent>& events)
{
    const Platform::UString name =
        Platform::Utf8ToUString(reinterpret_cast<const char*>(element->name));
    // Settled before anything is emitted, since an element with child elements needs a start and
    // an end. Text between its children, such as indentation, is dropped.
    bool hasElements = false;
    for (xmlNode* child = element->children; child; child = child->next)
        hasElements = hasElements || child->type == XML_ELEMENT_NODE;
    // An element without any children is not caught here and becomes a start and an end.
    if (!hasElements && element->children) {
        // libxml2 returns an allocated copy that the caller has to release with xmlFree.
        xmlChar* text = xmlNodeGetContent(element);
        events.push_back({TElementEvent::ekText, name,
                          Platform::Utf8ToUString(reinterpret_cast<const char*>(text))});
        xmlFree(text);
        return;
    }
    events.push_back({TElementEvent::ekStart, name, {}});
    for (xmlNode* child = element->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE)
            CollectEvents(child, events);
    }
    events.push_back({TElementEvent::ekEnd, {}, {}});
}

// What a size of the tree is written as, made once per size.
struct TWrittenTree
{
    // Also the mark that the entry is filled: Written makes everything as long as this is null.
    std::unique_ptr<TBenchTree> Tree;
    std::string Bytes;
    std::vector<TElementEvent> Events;
};

// Emptied before the framework stops: the trees are block objects.
std::map<std::int64_t, TWrittenTree>& WrittenTrees()
{
    // A map keeps references to its entries valid when other sizes are added, which the references
    // returned by Written rely on.
    static std::map<std::int64_t, TWrittenTree> trees;
    return trees;
}

// The benchmarks call this before their timed loops, so making the tree, its document and its
// events is not measured. The framework may call a benchmark function several times to find its
// iteration count; the kept entry spares the repeats.
TWrittenTree& Written(std::int64_t count)
{
    TWrittenTree& written = WrittenTrees()[count];
    if (written.Tree)
        return written;
    written.Tree = MakeTree(count);
    Platform::TMemoryStream stream;
    Bo_ns::TXMLFilter writer(&stream, 0, nullptr);
    (void)writer.Write(u"XP5", written.Tree.get());
    const auto bytes = stream.Bytes();
    // Copied, because the stream ends with this function while the bytes serve the reading rows
    // later.
    written.Bytes.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    xmlDoc* doc = xmlReadMemory(written.Bytes.data(), static_cast<int>(written.Bytes.size()),
                                nullptr, nullptr, XML_PARSE_NONET);
    // The events come from the document the filter wrote, not from the objects, so the bare writer
    // replays the filter's own elements and texts.
    CollectEvents(xmlDocGetRootElement(doc), written.Events);
    xmlFreeDoc(doc);
    return written;
}

void BM_XMLFilterWrite(benchmark::State& state)
{
    TWrittenTree& written = Written(state.range(0));
    for (auto _ : state) {
        // A new stream for each pass, so growing its memory is part of the time, here as in the
        // bare writer's row.
        Platform::TMemoryStream stream;
        Bo_ns::TXMLFilter writer(&stream, 0, nullptr);
        if (writer.Write(u"XP5", written.Tree.get()) != Bo_ns::frOk) {
            state.SkipWithError("the tree was not written");
            break;
        }
        benchmark::DoNotOptimize(stream.Memory());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(written.Bytes.size()));
}

void BM_BareWriterSameElements(benchmark::State& state)
{
    TWrittenTree& written = Written(state.range(0));
    for (auto _ : state) {
        Platform::TMemoryStream stream;
        Platform::Xml::TXmlWriter writer(stream);
        for (const TElementEvent& event : written.Events) {
            if (event.Kind == TElementEvent::ekStart)
                writer.StartElement(event.Name);
            else if (event.Kind == TElementEvent::ekText)
                writer.TextElement(event.Name, event.Text);
            else
                writer.EndElement();
        }
        // A writer that could not deliver everything would make the reference too fast, so the row
        // is given up.
        if (!writer.Finish()) {
            state.SkipWithError("the stream took not all");
            break;
        }
        benchmark::DoNotOptimize(stream.Memory());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // Counted with the size of the filter's document, so the rates of the two writing rows refer
    // to the same amount.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(written.Bytes.size()));
}

void BM_XMLFilterRead(benchmark::State& state)
{
    TWrittenTree& written = Written(state.range(0));
    Platform::TMemoryStream stream;
    stream.WriteBuffer(written.Bytes.data(), static_cast<std::int64_t>(written.Bytes.size()));
    // One tree takes all passes. As the size must equal the count after each of them, a read has
    // to replace the items of the pass before, and that work is part of the time.
    TBenchTree tree;
    for (auto _ : state) {
        Bo_ns::TXMLFilter reader(&stream, 0, nullptr);
        if (reader.Read(u"XP5", &tree) != Bo_ns::frOk
            || tree.Items().Size() != static_cast<std::uint32_t>(state.range(0))) {
            state.SkipWithError("the tree was not read");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(written.Bytes.size()));
}

void BM_BareParseDocument(benchmark::State& state)
{
    TWrittenTree& written = Written(state.range(0));
    for (auto _ : state) {
        xmlDoc* doc = xmlReadMemory(written.Bytes.data(), static_cast<int>(written.Bytes.size()),
                                    nullptr, nullptr, XML_PARSE_NONET);
        benchmark::DoNotOptimize(doc);
        xmlFreeDoc(doc);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(written.Bytes.size()));
}

// 10,000 and 100,000 objects for the time per object; Tree20MB objects give the document of
// about 20 MB.
constexpr std::int64_t Tree20MB = 8000;

// A first run pays for the pages of the growing stream and document, so each row runs long
// enough for that to disappear.
void TreeSizes(benchmark::internal::Benchmark* bench)
{
    // The items per second at 10,000 and 100,000 objects give the comparison of the time per
    // object.
    bench->Arg(Tree20MB)->Arg(10000)->Arg(100000)->MinTime(3)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_XMLFilterWrite)->Apply(TreeSizes);
BENCHMARK(BM_BareWriterSameElements)->Apply(TreeSizes);
BENCHMARK(BM_XMLFilterRead)->Apply(TreeSizes);
BENCHMARK(BM_BareParseDocument)->Apply(TreeSizes);

}  // namespace

int main(int argc, char** argv)
{
    Platform::InitMainThread();
    // The process ID keeps two runs at the same time from sharing a folder, which each deletes at
    // its end.
    WorkFolder() = fs::temp_directory_path()
                   / ("qxm_bench_xml-" + std::to_string(Platform::GetCurrentProcessId()));
    // Has to exist before WriteSet, as opening an output file does not create its folder.
    fs::create_directories(WorkFolder());
    WriteSet();
    ::setenv("QXM_DEBUG_OUTPUT", "0", 1);
    Bo_ns::InitQXMData();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A static inside a function is destroyed only after main returns, which would be too late for
    // these objects.
    WrittenTrees().clear();
    Bo_ns::DeinitQXMData();
    // With an error code remove_all does not throw, so a folder that cannot be deleted leaves the
    // result of the run unchanged.
    std::error_code error;
    fs::remove_all(WorkFolder(), error);
    return 0;
}

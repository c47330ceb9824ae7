// The cost of loading a set of XML sources: a master that includes 20 documents of about
// 1 MiB each (some 20 MiB in all), loaded through the include-document base, against the
// parser alone on the same bytes in the same run: xmlReadMemory and xmlFreeDoc per file,
// with the options the loader uses. The loader adds reading the files, the policy's entity
// loader and the search for include elements; it should stay within 1.3 times the parser.

#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/UString.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Import/XMLImportBase.h>

#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int IncludedDocuments = 20;
constexpr std::size_t DocumentBytes = 1024 * 1024;

fs::path& WorkFolder()
{
    static fs::path folder;
    return folder;
}

std::vector<std::string>& FileBytes()
{
    static std::vector<std::string> files;
    return files;
}

// One part definition in the shape of the database sources: attributes, nested elements and
// a little text.
void AppendPart(std::string& text, int document, int part)
{
    const std::string id = std::to_string(document * 100000 + part);
    text += "  <PART Name=\"TestCore" + id + "\" ID=\"" + id + "\" Type=\"$Rect\">\n";
    text += "    <FCTBLOCK Name=\"Main\" Number=\"0\" Pos=\"10,20\" BoundingBox=\"0;0;64;32\">\n";
    text += "      <KEY ID=\"1\" PortID=\"1.2\" Caption=\"Key &amp; light\"/>\n";
    text += "      <SIGNAL SignalID=\"" + id + "\" Channels=\"2\">Signal text</SIGNAL>\n";
    text += "    </FCTBLOCK>\n";
    text += "  </PART>\n";
}

std::string MakeDocument(int document)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<XML>\n";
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
        FileBytes().push_back(MakeDocument(document));
        std::ofstream(WorkFolder() / name, std::ios::binary) << FileBytes().back();
    }
    master += "</XML>\n";
    FileBytes().push_back(master);
    std::ofstream(WorkFolder() / "master.xml", std::ios::binary) << master;
}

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
        return Platform::Utf8ToUString(WorkFolder().string() + "/");
    }
    int Errors = 0;
};

void BM_PreloadIncludes(benchmark::State& state)
{
    TFolderCallback callback;
    Bo_ns::TQXMXMLImportDocumentBase root;
    for (auto _ : state) {
        root.Clear();
        root.Init(u"master.xml", nullptr, &callback);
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

}  // namespace

int main(int argc, char** argv)
{
    Platform::InitMainThread();
    WorkFolder() = fs::temp_directory_path()
                   / ("qxm_bench_xml-" + std::to_string(Platform::GetCurrentProcessId()));
    fs::create_directories(WorkFolder());
    WriteSet();
    ::setenv("QXM_DEBUG_OUTPUT", "0", 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code error;
    fs::remove_all(WorkFolder(), error);
    return 0;
}

#include <Components/Controls/XmlTree/ShownDocumentParse.h>
#include <Platform/Threads/Event.h>
#include <Platform/Threads/Thread.h>
#include <QXMUtil/Progress/Cursors.h>

#include <exception>

namespace Xmltree {

using Platform::Xml::TXmlDocument;
namespace Xml = Platform::Xml;

namespace {

// From this size on a text is parsed beside the main thread: a document of many megabytes
// takes longer to parse than the GUI may stand still.
constexpr std::size_t PumpedParseBytes = 1024 * 1024;

class TParseThread : public Platform::TThread
{
public:
    TParseThread(TXmlDocument& document, const std::string& text)
        : FDocument(document)
        , FText(text)
    {}
    ~TParseThread() override { (void)WaitFor(); }

    Platform::TEvent Done;
    bool Loaded = false;

protected:
    void Execute() override
    {
        // Shown documents never read a DTD or an entity from anywhere.
        try {
            Loaded = FDocument.LoadXML(FText, Xml::TLoadPolicy{}, Xml::TTextKept::All);
        } catch (...) {
            Done.SetEvent();
            throw;
        }
        Done.SetEvent();
    }

private:
    TXmlDocument& FDocument;
    const std::string& FText;
};

}  // namespace

bool LoadShownDocument(TXmlDocument& document, const std::string& text)
{
    static bool pumping = false;
    if (text.size() < PumpedParseBytes || pumping)
        return document.LoadXML(text, Xml::TLoadPolicy{}, Xml::TTextKept::All);
    pumping = true;
    struct TPumpingEnd
    {
        ~TPumpingEnd() { pumping = false; }
    } pumpingEnd;
    TParseThread parse(document, text);
    parse.Start();
    while (parse.Done.WaitFor(10) != Platform::TWaitResult::wrSignaled)
        Qxmutil_ns::ProcessMessagesGuarded();
    (void)parse.WaitFor();
    if (const std::exception_ptr failure = parse.FatalException())
        std::rethrow_exception(failure);
    return parse.Loaded;
}

}  // namespace Xmltree

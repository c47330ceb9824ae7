/*
 * Turns a project's hardware-view XML into an HTML page by an XSL transform and writes it to disk.
 * Two builders supply text fragments, project identity and live device addresses, that fit between
 * the header and trailer constants. ExportConsoleHTML then parses the finished document, takes
 * three IDs from its first hw_view, picks a stylesheet, transforms and writes. The folder and
 * stylesheet searches are separate functions that read environment variables, arguments and
 * folders afresh on each call. Export failures end in the log and an empty path, not in an
 * exception to the caller.
 */
#include "ConsoleHTMLExport.h"

#include "HWViewVisiter.h"

#include <Platform/Io/AtomicFile.h>
#include <Platform/Resources/Resources.h>
#include <Platform/System/Environment.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/Format.h>
#include <Platform/Text/StrToInt.h>
#include <Platform/Xml/XmlDocument.h>
#include <Platform/Xml/XsltProcessor.h>
#include <QXMCSLib/DeviceAddr.h>
#include <QXMClientComponent/QXMCommunicationClient.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/IDClassParams.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Text/StringUtils.h>

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace Quorvel_ns {

using Platform::Format;
using Platform::UString;
using Qxm_hw_view::TQxmHWViewVisiter;

// Leaves the qxm and project elements open, and the trailer closes them. ExportConsoleHTML looks
// for /qxm/project/hw_view, so the views must stand between the two texts at exactly this depth.
const char16_t ConsoleExportXMLHeader[] =
    u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<qxm>\n<project>\n";
const char16_t ConsoleExportXMLTrailer[] = u"\n</project>\n</qxm>";
const char16_t ConsoleExportXSLName[] = u"HwViewToConsoleHTML.xsl";

namespace {

constexpr char16_t ExportDirVariable[] = u"QXM_QV_CONSOLE_EXPORT_HTML_DIR";
constexpr char16_t ExportDirDefault[] = u".";
constexpr char16_t ExportXSLVariable[] = u"QXM_QV_CONSOLE_EXPORT_XSL";
constexpr char16_t ExportDirOption[] = u"-console_html_dir:";
constexpr char16_t ExportXMLName[] = u"Console_Export.xml";
// The limit is compared with the size that the expansion reports. A longer argument is skipped
// whole rather than cut, so half a folder name is never tried.
constexpr std::uint32_t MaxExpandedArgument = 2048;
constexpr std::uint32_t ExportLogInfo = Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelDebug;
constexpr std::uint32_t ExportLogError =
    Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError;

std::filesystem::path PathOf(const UString& text)
{
    return std::filesystem::path(Platform::UStringToUtf8(text));
}

// The generic form separates folders with "/", which the trimming loop in Absolute and the path
// joins in this code count on.
UString TextOf(const std::filesystem::path& path)
{
    return Platform::Utf8ToUString(path.generic_string());
}

/// The path made absolute against the working folder, without a trailing separator.
UString Absolute(const UString& path)
{
    // The overload with an error code does not throw for a file system error. When the path cannot
    // be resolved, the caller gets its own text back unchanged.
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(PathOf(path), error);
    if (error)
        return path;
    // Normalizing removes "." and ".." by text alone but keeps a final separator, so the loop
    // below trims it: with /work as the working folder, "out/../html/" becomes "/work/html". The
    // size test keeps a bare "/" from becoming empty.
    absolute = absolute.lexically_normal();
    UString text = TextOf(absolute);
    while (text.size() > 1 && text.back() == u'/')
        text.pop_back();
    return text;
}

bool FolderExists(const UString& path)
{
    // A path that cannot be queried counts as missing, because the error code is taken but not
    // examined. An empty path is rejected before the file system is asked.
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(PathOf(path), error);
}

bool FileExists(const UString& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(PathOf(path), error);
}

UString FourCC(std::uint32_t code)
{
    // The code's four bytes are read as Windows-1252 text, not as UTF-8, so a single byte above
    // 127 can still become one character.
    return Platform::Cp1252ToUString(Qxmutil_ns::CodeToFourCC(code));
}

// A missing node and a text that is no number both give 0, so a view without a mixer still yields
// a usable file name part, "M0". A negative number wraps to a large unsigned one.
std::uint32_t IntAttribute(const Platform::Xml::TXmlNode& view, Platform::UStringView path)
{
    const Platform::Xml::TXmlNode node = view.SelectSingleNode(path);
    std::int32_t value = 0;
    return node && Platform::TryStrToInt(node.Text(), value) ? static_cast<std::uint32_t>(value)
                                                             : 0;
}

// The format must take its values in this order: reason, code, line, column, source text. Both
// callers' formats follow it.
void LogParseError(const char16_t* format, const Platform::Xml::TParseError& error)
{
    Qxminfo_ns::LogMessage(ExportLogError, format, error.Reason,
                           static_cast<std::uint32_t>(error.ErrorCode), error.Line, error.LinePos,
                           error.SrcText);
}

}  // namespace

UString BuildProjectInfoXML(Qvd_ns::IQVProject& project)
{
    Qvd_ns::IQVObject* object = project.AsQVO();
    // The object hands out a general property manager, and only the derived type offers
    // GetPropertyText. If the cast fails, the pid attribute is written empty and the element
    // itself remains.
    Bo_ns::IQXMPropertyManager* values =
        object ? dynamic_cast<Bo_ns::IQXMPropertyManager*>(object->AsPropertyManager()) : nullptr;
    const UString id = values ? values->GetPropertyText(u"ProjectID", nullptr, u"") : UString();
    return Format(u"\n<project_info pid=\"%s\" label=\"%s\"/>", TQxmHWViewVisiter::EscapeXml(id),
                  TQxmHWViewVisiter::EscapeXml(Qvd_ns::LabelOf(object)));
}

UString BuildDeviceOnlineInfoXML(Qvd_ns::IQVProject& project)
{
    UString text = u"\n<device_online_info>";
    const std::uint32_t projectID = project.GetProjectIDBigEndian();
    auto client = std::make_unique<Qxmcc_ns::TQXMCommunicationClient>(nullptr);
    Bo_ns::IBOBaseVector* devices = project.GetAllDevices();
    for (std::uint32_t i = 0; devices && i < devices->Size(); ++i) {
        auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(devices->GetByIndex(i));
        Qvd_ns::IQVObject* object = device ? device->AsQVO() : nullptr;
        // Entries that are no devices, or have no object behind them, leave no element. With no
        // device list at all, the result is just the empty device_online_info pair.
        if (!object)
            continue;
        const std::uint32_t id = object->AsBO() ? object->AsBO()->GetID() : 0;
        Qxmcslib_ns::TDeviceAddr address(nullptr);
        // The lookup takes only the low eight bits of the block ID. On success the values written
        // come from the answer held in the address, not from the project, so name and ID can
        // differ from the project's own.
        if (client->FindDeviceV6(projectID, static_cast<std::uint8_t>(id), address)) {
            text +=
                Format(u"\n<device_online id=\"%u\" label=\"%s\" ip=\"%s\" pid=\"%s\" />",
                       address.GetDID(), TQxmHWViewVisiter::EscapeXml(address.GetName().GetText()),
                       Qxmutil_ns::FormatDotted(address.GetIP()),
                       TQxmHWViewVisiter::EscapeXml(FourCC(address.GetPID())));
        } else {
            text += Format(u"\n<device_online id=\"%u\" label=\"%s\" ip=\"0.0.0.0\" pid=\"%s\" />",
                           id, TQxmHWViewVisiter::EscapeXml(Qvd_ns::LabelOf(object)),
                           TQxmHWViewVisiter::EscapeXml(FourCC(projectID)));
        }
    }
    // The client is released as soon as the last device has been asked, before the closing text is
    // added.
    client.reset();
    return text + u"\n</device_online_info>";
}

UString GetConsoleHTMLExportDir()
{
    UString result = ExportDirDefault;
    // The variable replaces the default only if it names an existing folder. Otherwise "." stays,
    // and it stays relative, unlike the two other sources, which are returned as absolute paths.
    if (const std::optional<UString> value = Platform::GetEnvironmentVariable(ExportDirVariable)) {
        const UString folder = Absolute(*value);
        if (FolderExists(folder))
            result = folder;
    }
    const Platform::UStringView option = ExportDirOption;
    for (int i = 1; i <= Platform::ParamCount(); ++i) {
        UString expanded;
        // Variables inside the argument are expanded before the option is compared, so both the
        // option and its folder may contain them. A result of 0 means there is nothing to use.
        const std::uint32_t needed =
            Platform::ExpandEnvironmentStrings(Platform::ParamStr(i), expanded);
        if (needed == 0 || needed > MaxExpandedArgument)
            continue;
        if (Platform::UStringView(expanded).substr(0, option.size()) != option)
            continue;
        const UString folder = expanded.substr(option.size());
        if (FolderExists(folder))
            result = Absolute(folder);
        // The first matching argument ends the search even if its folder does not exist. Then the
        // result found before the loop stands, and a second such argument is not looked at.
        break;
    }
    return result;
}

bool FindConsoleExportXSL(UString& path)
{
    // The three places are tried from weakest to strongest, and a later hit overwrites an earlier
    // one. If the variable names a file and the program folder holds one too, the program folder's
    // wins. With no hit, path keeps what the caller put in it.
    bool found = false;
    if (const std::optional<UString> value = Platform::GetEnvironmentVariable(ExportXSLVariable)) {
        const UString file = Absolute(*value);
        if (FileExists(file)) {
            path = file;
            found = true;
        }
    }
    const UString working = Platform::GetCurrentDirectory() + u"/" + ConsoleExportXSLName;
    if (FileExists(working)) {
        path = working;
        found = true;
    }
    // The name is appended without a slash, so this relies on the program folder ending in a
    // separator.
    const UString program = Platform::GetProgramFolder() + ConsoleExportXSLName;
    if (FileExists(program)) {
        path = Absolute(program);
        found = true;
    }
    return found;
}

bool WriteUTF8TextFile(const UString& path, Platform::UStringView text)
{
    // The conversion stands outside the try block, so only exceptions from the write itself turn
    // into a log entry and false.
    const std::string bytes = Platform::UStringToUtf8(text);
    try {
        Platform::WriteFileAtomic(
            path, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
        return true;
    } catch (const std::exception& error) {
        Qxminfo_ns::LogMessage(ExportLogError, u"Console-HTML Export - Exception occured: Msg: %s",
                               Platform::Utf8ToUString(error.what()));
        return false;
    }
}

UString ExportConsoleHTML(const UString& folder, const UString& xml)
{
    UString result;
    try {
        const Platform::Xml::TLoadPolicy policy{};
        Platform::Xml::TXmlDocument document;
        // Both the return value and the stored error code are checked, and either one ends the
        // export before any stylesheet is searched for.
        if (!document.LoadXML(Platform::UStringToUtf8(xml), policy)
            || document.ParseError().ErrorCode != 0) {
            LogParseError(u"Failed to export Console-HtmlView, error(%s) err-code(0x%08X) "
                          u"line(%i) column(%i)\nerr-source:\n%s",
                          document.ParseError());
            return result;
        }
        // Only the first view in the document supplies the IDs for the file name and the
        // stylesheet parameters, even if more views follow. Without a view, no page is written.
        const Platform::Xml::TXmlNode view =
            document.AsNode().SelectSingleNode(u"/qxm/project/hw_view[1]");
        if (!view)
            return result;
        const UString target = Absolute(folder);
        const std::uint32_t deviceID = IntAttribute(view, u"device/@id");
        const std::uint32_t mixerID = IntAttribute(view, u"mixer/@id");
        const std::uint32_t unitID = IntAttribute(view, u"iounit/@id");

        UString outside;
        const bool external = FindConsoleExportXSL(outside);
        Platform::Xml::TXmlDocument stylesheet;
        bool loaded = false;
        // The choice is final: an outside stylesheet that fails to load ends the export, and the
        // built-in one is not tried in its place.
        if (external) {
            Qxminfo_ns::LogMessage(ExportLogInfo,
                                   u"Console HTML Export -> use external XSL for "
                                   u"xml-transformation. Path: %s",
                                   outside);
            loaded = stylesheet.Load(outside, policy);
        } else {
            const std::span<const std::byte> builtIn =
                Platform::Resources::Find("HTML", "IDH_CONSOLE_EXPORT_XSLT");
            loaded = stylesheet.LoadXML(
                std::string_view(reinterpret_cast<const char*>(builtIn.data()), builtIn.size()),
                policy);
        }
        Platform::Xml::TXsltProcessor processor;
        if (!loaded || !processor.LoadStylesheet(stylesheet)) {
            // The error sits in whichever object failed: in the stylesheet document if it could
            // not be parsed, in the processor if it was well-formed XML but not accepted as a
            // stylesheet.
            LogParseError(u"Failed to load XSLT for Console-Xml2Html convert, error(%s) "
                          u"err-code(0x%08X) line(%i) column(%i)\nerr-source:\n%s",
                          loaded ? processor.ParseError() : stylesheet.ParseError());
            return result;
        }
        // Parameters are set after the stylesheet is loaded and before Transform runs. The IDs
        // repeat those in the file name: device 3, mixer 1 and unit 12 give
        // "D3_M1_U12_Console.html".
        processor.AddParameter(u"Scale", u"0.47");
        processor.AddParameter(u"ScaleKey", u"0.47");
        processor.AddParameter(u"DeviceID", Format(u"%u", deviceID));
        processor.AddParameter(u"MixerID", Format(u"%u", mixerID));
        processor.AddParameter(u"ConsoleID", Format(u"%u", unitID));
        // Only numbers make the name: no text of the project reaches the path.
        const UString path =
            target + u"/" + Format(u"D%u_M%u_U%u_Console.html", deviceID, mixerID, unitID);
        // This inner try keeps a failed transform from skipping the writes below. The result is
        // set only on success, so the caller gets an empty path although whatever output exists
        // still goes to the file.
        try {
            if (processor.Transform(document))
                result = path;
            else
                Qxminfo_ns::LogMessage(ExportLogError,
                                       u"Console-HTML Export - Exception occured on transform: "
                                       u"Msg: %s",
                                       processor.TransformErrors());
        } catch (const std::exception& error) {
            Qxminfo_ns::LogMessage(ExportLogError,
                                   u"Console-HTML Export - Exception occured on transform: Msg: %s",
                                   Platform::Utf8ToUString(error.what()));
        } catch (...) {
            Qxminfo_ns::LogMessage(
                ExportLogError, u"Console-HTML Export - Unknown Exception occured on transform!");
        }
        // A failed write takes back the path set after a good transform, so a path that is
        // returned means both steps succeeded.
        if (!WriteUTF8TextFile(path, processor.Output()))
            result.clear();
        // The input document is kept only with an outside stylesheet, in that stylesheet's folder
        // and not in the target folder. Failure here is logged by the writer but does not change
        // the result.
        if (external)
            (void)WriteUTF8TextFile(Platform::ExtractFilePath(outside) + ExportXMLName, xml);
    } catch (const std::exception& error) {
        Qxminfo_ns::LogMessage(ExportLogError, u"Console-HTML Export - Exception occured: Msg: %s",
                               Platform::Utf8ToUString(error.what()));
        result.clear();
    } catch (...) {
        Qxminfo_ns::LogMessage(ExportLogError, u"Console-HTML Export - Unknown Exception occured!");
        result.clear();
    }
    return result;
}

}  // namespace Quorvel_ns

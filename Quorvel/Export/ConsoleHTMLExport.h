#pragma once

#include <Platform/Text/UString.h>

namespace Qvd_ns {
class IQVProject;
}  // namespace Qvd_ns

namespace Quorvel_ns {

/// The start and end of the hardware-view document.
extern const char16_t ConsoleExportXMLHeader[];
extern const char16_t ConsoleExportXMLTrailer[];
/// The name of the outside stylesheet that replaces the built-in one.
extern const char16_t ConsoleExportXSLName[];

/// The project's id and label as the document's project_info element.
Platform::UString BuildProjectInfoXML(Qvd_ns::IQVProject& project);
/// One device_online element per device of the project: the address, name and project id the
/// device answered the network broadcast with, else "0.0.0.0" and the project's own. Asks
/// through a communication client of its own, made and freed here.
Platform::UString BuildDeviceOnlineInfoXML(Qvd_ns::IQVProject& project);

/// The folder the HTML page goes to: ".", replaced by QXM_QV_CONSOLE_EXPORT_HTML_DIR and then by
/// the first argument "-console_html_dir:<folder>", each only when that folder exists.
Platform::UString GetConsoleHTMLExportDir();
/// The outside stylesheet, if any: the file QXM_QV_CONSOLE_EXPORT_XSL names, then
/// "HwViewToConsoleHTML.xsl" in the working folder, then in the program folder; the last one
/// that exists is the answer.
bool FindConsoleExportXSL(Platform::UString& path);

/// Turns the hardware-view document into "D<dev>_M<mixer>_U<unit>_Console.html" in the folder
/// with the built-in stylesheet or the outside one (beside which the document is then kept as
/// "Console_Export.xml"). The path of the page, or empty when the transform failed; every
/// failure is logged, none shown.
Platform::UString ExportConsoleHTML(const Platform::UString& folder, const Platform::UString& xml);

/// Replaces the file with the text's UTF-8 bytes, without byte-order mark; false when the file
/// could not be written (logged).
bool WriteUTF8TextFile(const Platform::UString& path, Platform::UStringView text);

}  // namespace Quorvel_ns

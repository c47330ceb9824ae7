/*
 * Cuts the content between the first "<XML>" and the last "</XML>" out of a fixture file.
 */
#include "FixtureXML.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Testing {

std::string FixtureXMLBody(const std::string& file)
{
    std::ifstream stream(std::filesystem::path(QXM_TESTDATA_DIR) / "hwdb/xml" / file);
    std::stringstream text;
    // A file that cannot be opened leaves the text empty, which ends in the throw below.
    text << stream.rdbuf();
    const std::string body = text.str();
    const std::size_t open = body.find("<XML>");
    const std::size_t close = body.rfind("</XML>");
    if (open == std::string::npos || close == std::string::npos || close < open)
        throw std::runtime_error("no fixture " + file);
    // 5 is the length of "<XML>": "<XML>ab</XML>" has open 0 and close 7, giving two characters
    // from 5, "ab".
    return body.substr(open + 5, close - open - 5);
}

}  // namespace Testing

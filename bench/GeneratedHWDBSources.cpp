/*
 * Generates XML input for database imports from counts alone, so the same arguments give the same
 * text. Each part is assembled as one string, and the parts writer streams these strings into
 * numbered documents that the master document includes. The defines writer puts all its content
 * into the master document itself. Both writers delete the target folder and everything in it
 * before they write.
 */
#include "GeneratedHWDBSources.h"

#include <algorithm>
#include <fstream>

namespace Bench {

namespace {

constexpr int PartsPerDocument = 100;
constexpr int DefineNamespaces = 100;

}  // namespace

std::string GeneratedPartSource(int typeID)
{
    std::string text = "<PART typeid=\"" + std::to_string(typeID) + "\" name=\"Part"
                       + std::to_string(typeID)
                       + "\" class=\"$Card\">\n  <CONFIG strips=\"1\"/>\n"
                         "  <PARTMODE ID=\"0\" NAME=\"Normal\" ACTIVEFCTBLOCKS=\"0,1\"/>\n";
    // The first part has no predecessor to name: type 101 gets a component of type 100, while type
    // 100 gets none.
    if (typeID > FirstGeneratedTypeID)
        text += "  <COMPONENT ID=\"1\" type=\"" + std::to_string(typeID - 1)
                + "\" PortID=\"1\" OtherID=\"0\" OtherPortID=\"4\"/>\n";
    text += "  <FUNCTIONBLOCK ID=\"1\" NAME=\"Block\">\n";
    for (int k = 1; k <= 8; ++k)
        text += "    <KEY ID=\"" + std::to_string(k) + "\" text=\"Key " + std::to_string(k)
                + "\" Pos=\"" + std::to_string(k) + ",1\"/>\n";
    for (int port = 1; port <= 4; ++port)
        text += "    <INTERFACE PortID=\"" + std::to_string(port)
                + "\" Name=\"Port\" params=\"1,2\">\n      <RESOURCE Name=\"Speed\" "
                  "Value=\"100\"/>\n      <RELATION key=\"LINKTYPE\" terms=\"FAST,SLOW\"/>\n"
                  "    </INTERFACE>\n";
    text += "    <AUTOCONNECT key=\"1\" terms=\"2,3\"/>\n  </FUNCTIONBLOCK>\n";
    for (int signal = 1; signal <= 2; ++signal) {
        text += "  <SIGNAL SignalID=\"" + std::to_string(signal) + "\" Type=\"$Mic\">\n";
        for (int channel = 0; channel < 16; ++channel)
            text += "    <CHANNEL Name=\"Channel " + std::to_string(channel) + "\" Offset=\""
                    + std::to_string(channel) + "\"/>\n";
        text += "  </SIGNAL>\n";
    }
    // The offsets run 0, 4, up to 28, so the eight 4-bit fields fill the 32 bits of index 0
    // without overlapping.
    for (int k = 0; k < 8; ++k)
        text += "  <PROPERTY type=\"1\" name=\"Field" + std::to_string(k)
                + "\" DWIndex=\"0\" "
                  "BitOfs=\""
                + std::to_string(k * 4) + "\" BitSize=\"4\"/>\n";
    for (int k = 0; k < 12; ++k)
        text += "  <RELATION key=\"OPTION" + std::to_string(k)
                + "\" terms=\"A,B,C\"/>\n  <!-- option " + std::to_string(k) + " of the part -->\n";
    return text + "</PART>\n";
}

void WriteGeneratedHWDBSources(const std::filesystem::path& folder, int parts)
{
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "xml" / "parts");
    std::ofstream master(folder / "xml" / "master.xml");
    // The names Card, Mic and Speed defined here are the ones the parts use, as "$Card", "$Mic"
    // and the resource "Speed".
    master << "<XML>\n<INFO Version=\"0x08020000\">generated</INFO>\n<CONSTANTS>\n"
              "<DEFINE type=\"UnitClassType\" Name=\"Card\" Value=\"2\"/>\n"
              "<DEFINE type=\"AudioType\" Name=\"Mic\" Value=\"1\"/>\n"
              "<DEFINE type=\"Resource\" Name=\"Speed\" Value=\"5\"/>\n</CONSTANTS>\n<PARTLIST>\n";
    // For 250 parts this writes p0.xml, p100.xml and p200.xml, the last with 50 parts; for 0 parts
    // the list stays empty.
    for (int first = 0; first < parts; first += PartsPerDocument) {
        // The same relative name goes into the include and the file path, so the two must stay in
        // step.
        const std::string name = "parts/p" + std::to_string(first) + ".xml";
        master << "<include>" << name << "</include>\n";
        std::ofstream document(folder / "xml" / name);
        document << "<XML>\n";
        // Ascending order puts each component's type before the part that refers to it, across
        // documents too.
        for (int part = first; part < std::min(parts, first + PartsPerDocument); ++part)
            document << GeneratedPartSource(FirstGeneratedTypeID + part);
        document << "</XML>\n";
    }
    master << "</PARTLIST>\n</XML>\n";
}

void WriteGeneratedDefineSources(const std::filesystem::path& folder, int defines)
{
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "xml");
    std::ofstream master(folder / "xml" / "master.xml");
    master << "<XML>\n<INFO Version=\"0x08020000\">generated</INFO>\n<CONSTANTS>\n";
    // The type repeats every 100 defines but the name carries k itself: define 205 is Value_205 in
    // Type5.
    for (int k = 0; k < defines; ++k)
        master << "<DEFINE type=\"Type" << k % DefineNamespaces << "\" Name=\"Value_" << k
               << "\" Value=\"" << k << "\"/>\n";
    master << "</CONSTANTS>\n</XML>\n";
}

}  // namespace Bench

// The command that loads the key-function catalogue for the open project and prints its tree,
// one line per node indented by depth, and the problems the load met.

#include "CliRunner.h"

#include <Platform/Text/Format.h>
#include <Platform/Text/UString.h>
#include <QXMQVData/Keys/KeyFunctions.h>

#include <string>
#include <vector>

namespace Qxmcli_ns {

namespace {

// Joins the numbers of one set with commas, so a set of 3 and 7 gives "3,7" and an empty set gives
// an empty text. The flag picks the table the index is looked up in, so a caller has to pass the
// flag that belongs to the field the index came from.
std::string SetText(std::int32_t index, bool carrierTypes)
{
    std::string text;
    auto add = [&text](std::uint32_t value) {
        text += (text.empty() ? "" : ",") + std::to_string(value);
    };
    if (carrierTypes) {
        for (const std::int32_t value : Keyfunctions_ns::GetKeyCarrierTypeSet(index))
            add(static_cast<std::uint32_t>(value));
    } else {
        for (const std::uint16_t value : Keyfunctions_ns::GetPartTypeSet(index))
            add(value);
    }
    return text;
}

}  // namespace

bool TCliRunner::KeyFunctions(const TCliCommand& command)
{
    if (!Project(command.Name))
        return false;
    // A catalogue of another project would answer as it stands.
    if (!Keyfunctions_ns::LoadKeyFunctionsConfig(true))
        return Fail(command.Name, "the key functions could not be loaded");
    // Holds the depth of each node already printed, by its index. One pass is enough only while a
    // parent stands before its children: a parent further on would still read 0 here.
    std::vector<std::int32_t> depths(
        static_cast<std::size_t>(Keyfunctions_ns::GetKeyFunctionStructInfoCount()), 0);
    for (std::int32_t index = 0; index < Keyfunctions_ns::GetKeyFunctionStructInfoCount();
         ++index) {
        const Keyfunctions_ns::TKFStructInfo& node =
            Keyfunctions_ns::GetKeyFunctionStructInfo(index);
        // A negative parent index marks a root, at depth 0. Below a parent of depth 1 the node
        // gets depth 2 and so four blanks of indent.
        const std::int32_t depth =
            node.ParentIndex < 0 ? 0 : depths[static_cast<std::size_t>(node.ParentIndex)] + 1;
        depths[static_cast<std::size_t>(index)] = depth;
        std::string line(static_cast<std::size_t>(depth) * 2, ' ');
        line += std::to_string(index) + " ";
        if (node.Kind == Keyfunctions_ns::kfkGroup) {
            line += "G " + Platform::UStringToUtf8(node.GetLabel());
        } else if (node.Kind == Keyfunctions_ns::kfkFunction) {
            const Keyfunctions_ns::TKFInfo& info = Keyfunctions_ns::GetKeyFunctionInfo(
                static_cast<std::uint32_t>(node.InfoIndex), true);
            line += "F " + Platform::UStringToUtf8(node.GetLabel()) + " "
                    + Platform::UStringToUtf8(
                        Platform::Format(u"0x%04x", static_cast<std::uint32_t>(info.ID)));
        } else {
            line += "? (unresolved)";
        }
        // A negative index means that the node has no such set, while 0 is a valid index. A set
        // that is there but empty still prints its word, with nothing after the equals sign.
        if (node.CarrierTypeFilter >= 0)
            line += " carriers=" + SetText(node.CarrierTypeFilter, true);
        if (node.PartTypesAllowed >= 0)
            line += " allowed=" + SetText(node.PartTypesAllowed, false);
        if (node.PartTypesDenied >= 0)
            line += " denied=" + SetText(node.PartTypesDenied, false);
        FOut(line);
    }
    // Problems met by the load follow the tree and leave the command successful.
    for (const Platform::UString& line : Keyfunctions_ns::GetKeyFunctionsLoadDiagnosticsLines())
        FOut(Platform::UStringToUtf8(line));
    return true;
}

}  // namespace Qxmcli_ns

#include "KeyFunctionsFixture.h"

#include <Platform/Text/Format.h>

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace Keyfunctions_ns;
using Platform::UString;

/// One line per node: index, kind, parent, caption, the function id and the filter indices.
std::vector<UString> Tree()
{
    std::vector<UString> lines;
    for (std::int32_t index = 0; index < GetKeyFunctionStructInfoCount(); ++index) {
        const TKFStructInfo& node = GetKeyFunctionStructInfo(index);
        UString line = Platform::Format(u"%d %d %d %s", index, node.Kind, node.ParentIndex,
                                        node.Kind < 0 ? UString(u"-") : node.GetLabel());
        if (node.Kind == kfkFunction)
            line += Platform::Format(u" 0x%04x", static_cast<std::uint32_t>(
                                                     GetKeyFunctionInfo(node.InfoIndex, true).ID));
        line += Platform::Format(u" [%d %d %d]", node.CarrierTypeFilter, node.PartTypesAllowed,
                                 node.PartTypesDenied);
        lines.push_back(line);
    }
    return lines;
}

class KeyFunctionsTest : public Testing::KeyFunctionsFixture
{};

TEST_F(KeyFunctionsTest, FixtureTree)
{
    ImportFixture();
    ASSERT_TRUE(LoadKeyFunctionsConfig(false));
    for (const UString& line : Tree())
        std::cout << Platform::UStringToUtf8(line) << "\n";
    std::cout << Platform::UStringToUtf8(GetKeyFunctionsLoadDiagnostics());
}

}  // namespace

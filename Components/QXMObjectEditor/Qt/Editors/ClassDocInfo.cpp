#include "ClassDocInfo.h"

#include <array>
#include <deque>
#include <vector>

namespace Qxm_ctrls {

namespace {

/// The records of one class with the arrays their children point into.
struct TClassDocTree
{
    std::vector<TQXMClassDocInfo> DataTypes;
    std::vector<TQXMClassDocInfo> Options;
    std::array<TQXMClassDocInfo, 6> Children;
    TQXMClassDocInfo Root;
};

/// Records are never freed: the children point into them until the program ends, and a deque
/// keeps the addresses of those made earlier.
std::deque<TClassDocTree>& ClassDocTrees()
{
    static std::deque<TClassDocTree> trees;
    return trees;
}

TQXMClassDocInfo
DocRecord(const char16_t* name, const char16_t* text, const std::vector<TQXMClassDocInfo>& children)
{
    return {name, text, static_cast<std::int32_t>(children.size()),
            children.empty() ? nullptr : children.data()};
}

}  // namespace

const TQXMClassDocInfo* MakeEditorClassDocInfo(const char16_t* alias,
                                               const char16_t* description,
                                               std::span<const TQXMClassDocInfo> dataTypes,
                                               const char16_t* optionsText,
                                               std::span<const TQXMClassDocInfo> options)
{
    TClassDocTree& tree = ClassDocTrees().emplace_back();
    tree.DataTypes.assign(dataTypes.begin(), dataTypes.end());
    tree.Options.assign(options.begin(), options.end());
    tree.Children = {
        DocRecord(u"data", ClassDocSupportedTypesText, tree.DataTypes),
        DocRecord(u"options", optionsText, tree.Options),
        TQXMClassDocInfo{u"enabled", ClassDocSeeBaseText, 0, nullptr},
        TQXMClassDocInfo{u"visible", ClassDocSeeBaseText, 0, nullptr},
        TQXMClassDocInfo{u"align", ClassDocSeeBaseText, 0, nullptr},
        TQXMClassDocInfo{u"margins", ClassDocSeeBaseText, 0, nullptr},
    };
    tree.Root = {alias, description, static_cast<std::int32_t>(tree.Children.size()),
                 tree.Children.data()};
    return &tree.Root;
}

}  // namespace Qxm_ctrls

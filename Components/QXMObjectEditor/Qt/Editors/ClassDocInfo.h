#pragma once

#include <cstdint>
#include <span>

namespace Qxm_ctrls {

/// The documentation of one definition attribute an editor class understands, with the
/// attributes below it, for the authors of GUI definitions. The records live until the program
/// ends.
struct TQXMClassDocInfo
{
    const char16_t* Name = nullptr;
    const char16_t* Text = nullptr;
    std::int32_t ChildCount = 0;
    const TQXMClassDocInfo* Children = nullptr;
};

/// The text of the "data" and "options" entries of a class that lists what it supports.
inline constexpr const char16_t* ClassDocSupportedTypesText = u"Folgende Typen werden unterstützt";
inline constexpr const char16_t* ClassDocSupportedOptionsText = u"Unterstüte Options";
/// The text of the entries that the base documents for every class.
inline constexpr const char16_t* ClassDocSeeBaseText = u"Siehe ...";
/// The name and text of the supported type that the value editors showing item references
/// share.
inline constexpr const char16_t* ClassDocItemIDName = u"ItemID";
inline constexpr const char16_t* ClassDocItemIDText =
    u"Property vom typ [ItemID] (@ref UserdefinedTypes) umfasst beliebige referenzen die mit "
    u"ItemID abgebildet werden.";

/// The record of an editor class: its alias and description with the six children "data" (one
/// child per supported property type), "options" (one child per option the class adds),
/// "enabled", "visible", "align" and "margins". The texts must be of static storage; the
/// record is made once per call, so a class keeps it in a function-local static.
const TQXMClassDocInfo* MakeEditorClassDocInfo(const char16_t* alias,
                                               const char16_t* description,
                                               std::span<const TQXMClassDocInfo> dataTypes,
                                               const char16_t* optionsText,
                                               std::span<const TQXMClassDocInfo> options);

}  // namespace Qxm_ctrls

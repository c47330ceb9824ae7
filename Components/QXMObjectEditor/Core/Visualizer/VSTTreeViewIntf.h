#pragma once

#include <Platform/Text/UString.h>
#include <Platform/Ui/ColorValues.h>

#include <cstdint>

namespace Qxm_ctrls {

/// One header column as a controller defines it; the options are the tree's column options.
struct TVSTHeaderInfo
{
    Platform::UString Caption;
    std::int32_t Width = 0;
    std::uint32_t Options = 0;
};

/// The set-up of a string tree as a controller gives it, kept free of the toolkit: the tree
/// visualizer offers it beside IVisualizer (reached by dynamic_cast), so a controller shapes
/// the header and the tree's options without knowing the control.
class IVSTTreeView
{
public:
    virtual ~IVSTTreeView() = default;

    /// Whether the control is the filterable string tree (the one whose set-up is offered).
    virtual bool IsFilterableTree() const = 0;
    /// A counted update of the tree; the tree repaints once at the last end.
    virtual void BeginTreeUpdate() = 0;
    virtual void EndTreeUpdate() = 0;
    /// A counted update of the header's columns.
    virtual void BeginColumnsUpdate() = 0;
    virtual void EndColumnsUpdate() = 0;
    /// Check boxes are shown where an element has a check type.
    virtual void SetCheckSupport(bool on) = 0;
    virtual void SetTreeLines(bool on) = 0;
    virtual void SetRootLines(bool on) = 0;
    virtual void SetHeaderVisible(bool visible) = 0;
    virtual void SetHeaderHeight(std::int32_t height) = 0;
    virtual std::int32_t GetColumnCount() const = 0;
    /// The width in pixels the text takes in the tree's font.
    virtual std::int32_t GetTextWidth(Platform::UStringView text) const = 0;
    /// Sets the column's text, width and options; missing columns up to it are created.
    virtual void SetColumn(std::int32_t column,
                           const Platform::UString& text,
                           std::int32_t width,
                           std::uint32_t options) = 0;
    virtual void SetFullRowSelect(bool on) = 0;
    /// The background of the tree's rows.
    virtual void SetTreeColor(Platform::Ui::TColor color) = 0;
    /// Deletes every header column.
    virtual void RemoveColumns() = 0;
    /// Opens the in-place editor of the first selected row's cell; nothing without a selection.
    virtual void EditFirstSelected(std::int32_t column) = 0;
};

}  // namespace Qxm_ctrls

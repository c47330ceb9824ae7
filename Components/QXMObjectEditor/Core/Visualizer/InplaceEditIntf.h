#pragma once

#include <Platform/Text/UString.h>
#include <Platform/Ui/ControlHandle.h>

#include <cstdint>
#include <vector>

namespace Bo_ns {
class IQXMEditObject;
}

namespace Qxm_ctrls {

/// The in-place editor a controller asks for, described without the toolkit: none (the
/// view's own editor), a line edit, or a drop-down list of items.
struct TInplaceEditorDesc
{
    enum class TKind
    {
        ekNone,
        ekLineEdit,
        ekDropDown,
    };

    /// One entry of a drop-down: what it shows and the value it stands for.
    struct TItem
    {
        Platform::UString Text;
        std::int32_t Value = 0;
    };

    TKind Kind = TKind::ekNone;
    /// The longest text a line edit takes; 0 for no limit.
    std::int32_t MaxLength = 0;
    std::vector<TItem> Items;
};

/// Offered by controllers that edit the cells of a tree view in place; the view finds it by
/// dynamic_cast. The tree is named by its control handle, the edited element by its edit
/// object.
class IVSTInplaceEdit
{
public:
    virtual ~IVSTInplaceEdit() = default;

    /// Describes the editor for the cell; a description left at none keeps the view's own.
    virtual void CreateEditor(Platform::Ui::TControlHandle tree,
                              Bo_ns::IQXMEditObject* object,
                              std::int32_t column,
                              TInplaceEditorDesc& editor) = 0;
    /// May refuse the edit by setting allowed to false.
    virtual void AllowEdit(Platform::Ui::TControlHandle tree,
                           Bo_ns::IQXMEditObject* object,
                           std::int32_t column,
                           bool& allowed) = 0;
    /// The edit ended with a changed text.
    virtual void EditChanged(Platform::Ui::TControlHandle tree,
                             Bo_ns::IQXMEditObject* object,
                             std::int32_t column,
                             const Platform::UString& text) = 0;
};

}  // namespace Qxm_ctrls

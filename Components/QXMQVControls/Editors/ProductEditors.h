#pragma once

#include <Components/QXMObjectEditor/Qt/Editors/EditorFactory.h>
#include <Platform/Base/Guid.h>

#include <cstddef>
#include <span>

namespace Qxm_ctrls {

/// One editor of the project's own value types: its names, its class id and its class's two
/// functions. A class not built yet has a create function that makes no editor, so its alias
/// is known and its documentation complete while definitions naming it show nothing.
struct TProductEditorRow
{
    const char16_t* TypeName;
    const char16_t* Alias;
    Platform::TGUID ClassID;
    TCreateEditorFunc CreateFunc;
    TClassDocFunc DocFunc;
};

/// The product editors in registration order.
std::span<const TProductEditorRow> ProductEditorRows();
/// Registers each row, its type and then its alias; an id or an alias known already keeps its
/// first entry. Answers the number of types registered.
std::size_t RegisterEditorRows(std::span<const TProductEditorRow> rows);
/// Registers the product editors; runs once at start-up after the generic editors.
void RegisterProductEditors();

}  // namespace Qxm_ctrls

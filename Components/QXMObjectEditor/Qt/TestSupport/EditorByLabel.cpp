#include "EditorByLabel.h"

#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>

namespace Testing {

Qxm_ctrls::TQXMEditorBase* FindEditorByLabel(Qxm_ctrls::TQXMEditorBase* editor,
                                             Platform::UStringView label)
{
    if (!editor)
        return nullptr;
    if (editor->GetLabelText() == label)
        return editor;
    for (const Qxm_ctrls::TQXMChildEditorPtr& child : editor->GetChildren()) {
        if (Qxm_ctrls::TQXMEditorBase* found = FindEditorByLabel(child.get(), label))
            return found;
    }
    return nullptr;
}

}  // namespace Testing

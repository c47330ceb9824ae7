#include "EditorContainerTestAccess.h"

#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <Components/QXMObjectEditor/Qt/Frames/EditorGUIFrame.h>

namespace Testing {

void TEditorContainerTestAccess::SetMaster(Qxm_ctrls::TQXMEditorContainer& container,
                                           Qxm_ctrls::TQXMEditControllerBase* master)
{
    container.FMaster = master;
}

Qxm_ctrls::TQXMEditorGUIFrame*
TEditorContainerTestAccess::FileCurrentFrame(Qxm_ctrls::TQXMEditorContainer& container,
                                             std::unique_ptr<Qxm_ctrls::TQXMEditorGUIFrame> frame)
{
    Qxm_ctrls::TQXMEditorGUIFrame* filed = frame.get();
    const std::uint32_t key = filed->GetKey();
    container.FFrames[key] = std::move(frame);
    container.FCurrentKey = key;
    return filed;
}

std::uint32_t
TEditorContainerTestAccess::GetCurrentKey(const Qxm_ctrls::TQXMEditorContainer& container)
{
    return container.FCurrentKey;
}

}  // namespace Testing

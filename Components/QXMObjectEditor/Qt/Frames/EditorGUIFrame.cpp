#include "EditorGUIFrame.h"

namespace Qxm_ctrls {

TQXMEditorGUIFrame::TQXMEditorGUIFrame(TQXMEditorContainer* container,
                                       Platform::UStringView frameName)
    : FFrameName(frameName)
    , FContainer(container)
{}

TQXMEditorGUIFrame::~TQXMEditorGUIFrame() = default;

}  // namespace Qxm_ctrls

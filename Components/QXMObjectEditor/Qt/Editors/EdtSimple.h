#pragma once

#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>

namespace Qxm_ctrls {

struct TQXMClassDocInfo;

/// A label that shows a property's text read-only, after the editor's label text and a tab.
/// Frames also show it for a definition whose control names no registered editor.
class TQXMEdt_Simple : public TQXMEditorBase
{
public:
    using TQXMEditorBase::TQXMEditorBase;

    static TQXMEditorBase* CreateEditor(TQXMEditorGUIFrame* frame,
                                        QWidget* parent,
                                        TQXMEditControllerBase* dataSource,
                                        Platform::UStringView propertyName);
    static const TQXMClassDocInfo* GetClassDocInfo();

    void DoBeginUpdate() override;
    void DoUpdate() override;
    void DoClear() override;
    void DoUpdateEdLabel() override;
    Platform::UString GetDebugInfo() override;
    bool InitFactoryInfo() override;
    Platform::UString GetDefinitionInfo() override;
    bool CalcSize() override;
};

}  // namespace Qxm_ctrls

#pragma once

#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>
#include <Platform/Base/Guid.h>

namespace Qxm_ctrls {

struct TQXMClassDocInfo;

/// A label that shows a property's text read-only, after the editor's label text and a tab.
/// Frames also show it for a definition whose control names no registered editor.
class TQXMEdt_Simple : public TQXMEditorBase
{
public:
    static constexpr Platform::TGUID ClassID{
        0x4B9E339A, 0x6B13, 0x44DB, {0xBF, 0xA5, 0x7F, 0x17, 0xEA, 0x8B, 0xBA, 0x3B}};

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

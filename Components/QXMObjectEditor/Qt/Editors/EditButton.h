#pragma once

#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>
#include <Platform/Base/Guid.h>

#include <QMetaObject>

class QPushButton;

namespace Qxm_ctrls {

struct TQXMClassDocInfo;

/// A button that writes no property: a click sends the definition's "MSGID" with "WPARAM" and
/// "LPARAM" to the data source's own window, which passes ids it does not handle on to the
/// application window. The caption is the label text the editor had when its controls were made.
class TQXMEdit_Button : public TQXMEditorBase
{
public:
    static constexpr Platform::TGUID ClassID{
        0x61BC5305, 0x238C, 0x40BE, {0xBF, 0x19, 0x7F, 0xA6, 0x6A, 0x58, 0xA0, 0x9A}};

    TQXMEdit_Button(TQXMEditorGUIFrame* frame,
                    QWidget* parent,
                    TQXMEditControllerBase* dataSource,
                    Platform::UStringView propertyName);
    ~TQXMEdit_Button() override;

    static TQXMEditorBase* CreateEditor(TQXMEditorGUIFrame* frame,
                                        QWidget* parent,
                                        TQXMEditControllerBase* dataSource,
                                        Platform::UStringView propertyName);
    static const TQXMClassDocInfo* GetClassDocInfo();

    void DoBeginUpdate() override;
    void DoUpdate() override;
    void DoClear() override;
    bool InitFactoryInfo() override;
    void InitOptions() override;
    bool CalcSize() override;

    /// The button's click.
    void ButtonClick();

    QPushButton* GetButton() const { return FButton; }

private:
    /// Owned by the panel.
    QPushButton* FButton = nullptr;
    QMetaObject::Connection FClickConnection;
};

}  // namespace Qxm_ctrls

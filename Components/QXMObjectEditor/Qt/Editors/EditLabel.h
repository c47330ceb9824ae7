#pragma once

#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>
#include <Platform/Base/Guid.h>
#include <Platform/Ui/ColorValues.h>

#include <QMetaObject>

#include <cstdint>

class QLineEdit;
class QObject;

namespace Bo_ns {
class ICharFilter;
}

namespace Qxm_ctrls {

struct TQXMClassDocInfo;

/// Edits a text property in a single-line field beside the label, or with the option
/// "PwdChar" a password property, of which only the digest is written. While the user types
/// the field shows whether the property would take the text; Enter and leaving the field
/// write it to every selected object.
class TQXMEdit_Label : public TQXMEditorBase
{
public:
    static constexpr Platform::TGUID ClassID{
        0x090FC501, 0x0B98, 0x4715, {0xA2, 0x67, 0xF5, 0x75, 0x7D, 0x28, 0xA4, 0x5B}};
    /// The field's colour while the typed text is one the property takes (0x00BBGGRR).
    static constexpr Platform::Ui::TColor AcceptedColor = 0x00DDFFC2;
    /// The field's colour while the property would refuse the typed text.
    static constexpr Platform::Ui::TColor RefusedColor = 0x008080FF;

    TQXMEdit_Label(TQXMEditorGUIFrame* frame,
                   QWidget* parent,
                   TQXMEditControllerBase* dataSource,
                   Platform::UStringView propertyName);
    ~TQXMEdit_Label() override;

    static TQXMEditorBase* CreateEditor(TQXMEditorGUIFrame* frame,
                                        QWidget* parent,
                                        TQXMEditControllerBase* dataSource,
                                        Platform::UStringView propertyName);
    static const TQXMClassDocInfo* GetClassDocInfo();

    void SetEditorFocus() override;
    void DoBeginUpdate() override;
    void DoUpdate() override;
    void DoClear() override;
    bool InitFactoryInfo() override;
    void InitOptions() override;
    void ApplyOptions(const Bo_ns::TObjectsList& assigned) override;
    bool CalcSize() override;

    void EditEnter();
    /// Writes what was typed and not yet written.
    void EditExit(QObject* sender);
    /// A typed character; set to 0 it is swallowed.
    void EditKeyPress(QObject* sender, char16_t& key);
    void EditKeyDown(int virtualKey);
    void EditChange();
    /// The field loses the focus: what was typed is written before the field's own handling,
    /// so that the exit that follows finds nothing left to write.
    void EditWndProc();
    void WriteText(const Platform::UString& text);
    /// Colours the field by whether the property takes its text.
    void ValidateText();

    QLineEdit* GetEdit() const { return FEdit; }
    bool IsModified() const { return FModified; }
    bool HasWidth() const { return FHasWidth; }
    bool IsPassword() const { return FPassword; }
    const Bo_ns::ICharFilter* GetCharFilter() const { return FCharFilter; }
    Platform::Ui::TColor GetEditColor() const { return FEditColor; }

private:
    void SetEditColor(Platform::Ui::TColor color);
    void MarkAndValidate();

    /// Owned by FEdit; watches its keys and the loss of its focus.
    QObject* FSavedWndProc = nullptr;
    /// Owned by the panel.
    QLineEdit* FEdit = nullptr;
    bool FModified = false;
    bool FHasWidth = false;
    bool FPassword = false;
    /// The filter of the string value shown last; not owned.
    const Bo_ns::ICharFilter* FCharFilter = nullptr;
    Platform::Ui::TColor FEditColor = Platform::Ui::clWindow;
    QMetaObject::Connection FChangeConnection;
    QMetaObject::Connection FExitConnection;
};

}  // namespace Qxm_ctrls

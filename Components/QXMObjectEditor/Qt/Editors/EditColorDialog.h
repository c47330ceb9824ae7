#pragma once

#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>
#include <Platform/Base/Guid.h>

#include <cstdint>

class QLineEdit;
class QObject;
class QPushButton;

namespace Qxm_ctrls {

struct TQXMClassDocInfo;

/// Edits the colour "RGBValue" (0xAARRGGBB) of the selected objects: a small field shows the
/// colour as six hexadecimal digits on that colour and takes typed digits, and a button opens
/// the colour dialog. The definition's property only decides whether the editor shows.
class TQXMEdit_ColorDialog : public TQXMEditorBase
{
public:
    static constexpr Platform::TGUID ClassID{
        0x259505E8, 0x5408, 0x42CD, {0xA1, 0x8C, 0xCC, 0xAF, 0xB0, 0x58, 0x6F, 0xC9}};

    TQXMEdit_ColorDialog(TQXMEditorGUIFrame* frame,
                         QWidget* parent,
                         TQXMEditControllerBase* dataSource,
                         Platform::UStringView propertyName);
    ~TQXMEdit_ColorDialog() override;

    static TQXMEditorBase* CreateEditor(TQXMEditorGUIFrame* frame,
                                        QWidget* parent,
                                        TQXMEditControllerBase* dataSource,
                                        Platform::UStringView propertyName);
    static const TQXMClassDocInfo* GetClassDocInfo();

    void DoBeginUpdate() override;
    void DoUpdate() override;
    void DoClear() override;
    Platform::UString GetDebugInfo() override;
    bool InitFactoryInfo() override;
    void InitOptions() override;
    bool CalcSize() override;

    void SelectClick();
    void EditEnter();
    void EditExit();
    /// A typed character; set to 0 it is swallowed.
    void EditKeyPress(char16_t& key);
    void EditKeyDown(int virtualKey);
    /// Writes the typed digits as an opaque colour.
    void WriteText(const Platform::UString& text);
    /// Writes the 0xAARRGGBB value to every selected object.
    void WriteColor(std::int32_t value);

    QLineEdit* GetEdit() const { return FEdit; }
    QPushButton* GetButton() const { return FButton; }
    bool IsModified() const { return FModified; }

private:
    /// Owned by the panel.
    QPushButton* FButton = nullptr;
    /// Owned by the panel.
    QLineEdit* FEdit = nullptr;
    bool FModified = false;
    /// Owned by FEdit.
    QObject* FEditKeys = nullptr;
};

/// The value "0xFF" followed by the digits means, as an integer literal; 0 when it is none.
/// Six digits at most are read, so the value never leaves 32 bits.
std::uint32_t OpaqueColorFromDigits(Platform::UStringView digits);

}  // namespace Qxm_ctrls

#pragma once

#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>
#include <Platform/Base/Guid.h>

#include <cstdint>

class QLineEdit;
class QObject;

namespace Qxm_ctrls {

class TQXMUpDownControl;
struct TQXMClassDocInfo;

/// Edits an integer or item-ID property with a text field, arrows beside it and a units text,
/// within the type's range or the one the options "UDMin" and "UDMax" give.
class TQXMEdit_UpDown : public TQXMEditorBase
{
public:
    static constexpr Platform::TGUID ClassID{
        0x7F903943, 0x2044, 0x4926, {0xA9, 0xF0, 0x79, 0xFF, 0xD4, 0xE6, 0xBA, 0x58}};
    /// The field's colour while it holds typed text not yet written (0x00BBGGRR).
    static constexpr std::uint32_t ModifiedColor = 0x00DDFFC2;
    /// The narrowest the field gets beside a wide label.
    static constexpr int MinEditWidth = 30;

    TQXMEdit_UpDown(TQXMEditorGUIFrame* frame,
                    QWidget* parent,
                    TQXMEditControllerBase* dataSource,
                    Platform::UStringView propertyName);
    ~TQXMEdit_UpDown() override;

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
    void ApplyOptions(const Bo_ns::TObjectsList& assigned) override;
    bool CalcSize() override;

    void EditEnter();
    void EditExit();
    /// A typed character; set to 0 it is swallowed.
    void EditKeyPress(char16_t& key);
    void UpDownEnter();
    /// Whether the arrows may step.
    bool UpDownChanging();
    void UpDownClick();
    /// Writes the typed number, held within the range.
    void ApplyText(const Platform::UString& text);
    void WriteValue(std::int32_t value);

    QLineEdit* GetEdit() const { return FEdit; }
    TQXMUpDownControl* GetUpDown() const { return FUpDown; }
    QLabel* GetUnitsLabel() const { return FUnitsLabel; }
    bool IsModified() const { return FModified; }
    bool HasUDMin() const { return FHasUDMin; }
    bool HasUDMax() const { return FHasUDMax; }
    bool HasUnits() const { return FHasUnits; }

private:
    void SetEditColor(std::uint32_t color);
    void MarkModified();

    /// Owned by the panel.
    QLineEdit* FEdit = nullptr;
    /// Owned by the panel.
    TQXMUpDownControl* FUpDown = nullptr;
    /// Owned by the panel.
    QLabel* FUnitsLabel = nullptr;
    Platform::UString FAllowedChars;
    bool FModified = false;
    bool FHasUDMin = false;
    bool FHasUDMax = false;
    bool FHasUnits = false;
    /// Owned by FEdit.
    QObject* FEditKeys = nullptr;
};

}  // namespace Qxm_ctrls

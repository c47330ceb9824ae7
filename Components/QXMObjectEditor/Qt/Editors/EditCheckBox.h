#pragma once

#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>
#include <Platform/Base/Guid.h>

#include <QMetaObject>

#include <cstdint>

class QCheckBox;

namespace Qxm_ctrls {

struct TQXMClassDocInfo;

/// Shows one property of the first selected object as a check box and writes a click to every
/// selected object, 1 checked and 0 unchecked. With the option "ACTID" a click runs that
/// action of the data source instead. The box's caption is the editor's label.
class TQXMEdit_CheckBox : public TQXMEditorBase
{
public:
    static constexpr Platform::TGUID ClassID{
        0xD194CDE8, 0x91DE, 0x4B71, {0xA5, 0x01, 0xAE, 0xB6, 0x8B, 0x06, 0x52, 0x47}};

    TQXMEdit_CheckBox(TQXMEditorGUIFrame* frame,
                      QWidget* parent,
                      TQXMEditControllerBase* dataSource,
                      Platform::UStringView propertyName);
    ~TQXMEdit_CheckBox() override;

    static TQXMEditorBase* CreateEditor(TQXMEditorGUIFrame* frame,
                                        QWidget* parent,
                                        TQXMEditControllerBase* dataSource,
                                        Platform::UStringView propertyName);
    static const TQXMClassDocInfo* GetClassDocInfo();

    void SetEditorFocus() override;
    void DoBeginUpdate() override;
    void DoUpdate() override;
    void DoClear() override;
    void DoUpdateEdLabel() override;
    Platform::UString GetDebugInfo() override;
    bool InitFactoryInfo() override;
    void InitOptions() override;
    void ApplyOptions(const Bo_ns::TObjectsList& assigned) override;
    bool CalcSize() override;
    void DoPickHighlight(bool on) override;

    /// The box's click.
    void OnCheck(QWidget* sender);
    /// Fits the box's width to its caption.
    void AutoWidth();

    QCheckBox* GetCheckBox() const { return FCheckBox; }
    bool HasActID() const { return FHasActID; }
    std::int32_t GetActID() const { return FActID; }
    double GetScale() const { return FScale; }

private:
    void WriteChecked(bool checked);

    /// Owned by the panel.
    QCheckBox* FCheckBox = nullptr;
    bool FHasActID = false;
    std::int32_t FActID = 0;
    double FScale = 1.0;
    QMetaObject::Connection FClickConnection;
};

}  // namespace Qxm_ctrls

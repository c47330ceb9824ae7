#pragma once

#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>
#include <Platform/Base/Guid.h>

#include <QMetaObject>

#include <cstdint>

class QRadioButton;

namespace Qxm_ctrls {

struct TQXMClassDocInfo;

/// One radio button bound to a constant: it is checked while the property equals the constant
/// and writes the constant when clicked. The Property text reads "name,constant"; several such
/// editors on one property make a choice. For an item-ID property the constant is the ID of
/// the item to refer to.
class TQXMEdit_RadioButton : public TQXMEditorBase
{
public:
    static constexpr Platform::TGUID ClassID{
        0xF800CC1E, 0x020D, 0x422E, {0x99, 0x0B, 0xDA, 0x3C, 0xC4, 0x3D, 0x32, 0xCD}};

    TQXMEdit_RadioButton(TQXMEditorGUIFrame* frame,
                         QWidget* parent,
                         TQXMEditControllerBase* dataSource,
                         Platform::UStringView propertyName);
    ~TQXMEdit_RadioButton() override;

    static TQXMEditorBase* CreateEditor(TQXMEditorGUIFrame* frame,
                                        QWidget* parent,
                                        TQXMEditControllerBase* dataSource,
                                        Platform::UStringView propertyName);
    static const TQXMClassDocInfo* GetClassDocInfo();

    bool HasProperty(const Platform::UString& upperName, const Bo_ns::TObjectsList& list) override;
    void DoBeginUpdate() override;
    void DoUpdate() override;
    void DoClear() override;
    void DoUpdateEdLabel() override;
    bool InitFactoryInfo() override;
    bool CalcSize() override;

    /// Fits the button's width to its caption, at least the "LabelSize" option.
    void AdjustWidth();
    /// The button's click.
    void RadioButtonClick();

    QRadioButton* GetRadioButton() const { return FRadioButton; }
    const Platform::UString& GetPropName() const { return FPropName; }
    std::int32_t GetValue() const { return FValue; }
    bool IsValueParsed() const { return FValueParsed; }

private:
    /// Owned by the panel.
    QRadioButton* FRadioButton = nullptr;
    Platform::UString FPropName;
    std::int32_t FValue = 0;
    bool FValueParsed = false;
    QMetaObject::Connection FClickConnection;
};

}  // namespace Qxm_ctrls

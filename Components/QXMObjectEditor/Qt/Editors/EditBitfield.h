#pragma once

#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>
#include <Platform/Base/Guid.h>

namespace BitFieldEdit {
class TQXMBitFieldEdit;
}

namespace Qxm_ctrls {

struct TQXMClassDocInfo;

/// Shows the bits of an integer or item-bits property as a grid of captioned check boxes and
/// writes a toggled bit back to every selected object. The property text is the bound
/// property, a comma and the item-ID definition whose items caption the bits by their numbers.
class TQXMEdit_Bitfield : public TQXMEditorBase
{
public:
    static constexpr Platform::TGUID ClassID{
        0x247E6EA1, 0xBA99, 0x4573, {0x95, 0x3E, 0x36, 0x50, 0xD8, 0x3C, 0x66, 0x14}};

    TQXMEdit_Bitfield(TQXMEditorGUIFrame* frame,
                      QWidget* parent,
                      TQXMEditControllerBase* dataSource,
                      Platform::UStringView propertyName);
    ~TQXMEdit_Bitfield() override;

    static TQXMEditorBase* CreateEditor(TQXMEditorGUIFrame* frame,
                                        QWidget* parent,
                                        TQXMEditControllerBase* dataSource,
                                        Platform::UStringView propertyName);
    static const TQXMClassDocInfo* GetClassDocInfo();

    bool HasProperty(const Platform::UString& upperName, const Bo_ns::TObjectsList& list) override;
    void DoBeginUpdate() override;
    void DoEndUpdate() override;
    void DoUpdate() override;
    void DoClear() override;
    void DoUpdateEdLabel() override;
    Platform::UString GetDebugInfo() override;
    bool InitFactoryInfo() override;
    void InitOptions() override;
    void ApplyOptions(const Bo_ns::TObjectsList& assigned) override;
    bool CalcSize() override;
    bool PickValue(QWidget* control) override;
    void DoPickHighlight(bool on) override;

    /// The grid has toggled the bit already.
    void BitClick(QWidget* sender, int bit);

    BitFieldEdit::TQXMBitFieldEdit* GetBitField() const { return FBitField; }
    const Platform::UString& GetDataProperty() const { return FDataProperty; }
    const Platform::UString& GetItemDefName() const { return FItemDefName; }
    bool HasColumns() const { return FHasColumns; }
    bool HasInnerMargin() const { return FHasInnerMargin; }

private:
    void ShowValueAndCaptions(Bo_ns::IQXMPropertyManager& properties);
    void AssignItemBit(Bo_ns::IQXMProperty& property, int bit, bool set);

    /// Owned by the panel.
    BitFieldEdit::TQXMBitFieldEdit* FBitField = nullptr;
    Platform::UString FDataProperty;
    Platform::UString FItemDefName;
    bool FHasColumns = false;
    bool FHasInnerMargin = false;
    /// The bit whose click is being handled; -1 outside a click.
    int FClickedBit = -1;
};

}  // namespace Qxm_ctrls

#pragma once

#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>
#include <Platform/Base/Guid.h>

namespace Controls {
class TRadioGroup;
}  // namespace Controls

namespace Qxm_ctrls {

struct TQXMClassDocInfo;

/// A radio group with one button per item an item-ID property may refer to; choosing one
/// writes its item to the selection. The Property text reads "name" or "name,definition",
/// where the named item-ID definition decides only how many rows the group makes room for.
class TQXMEdit_RadioGroup : public TQXMEditorBase
{
public:
    static constexpr Platform::TGUID ClassID{
        0xC954654C, 0xDD80, 0x449E, {0x8A, 0xAD, 0xD6, 0x78, 0x48, 0xFD, 0xAB, 0x66}};
    /// The room one item's row takes.
    static constexpr std::int32_t RowHeight = 25;

    TQXMEdit_RadioGroup(TQXMEditorGUIFrame* frame,
                        QWidget* parent,
                        TQXMEditControllerBase* dataSource,
                        Platform::UStringView propertyName);
    ~TQXMEdit_RadioGroup() override;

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
    bool InitFactoryInfo() override;
    bool CalcSize() override;

    /// Fits the group's width to its longest item caption.
    void AdjustWidth();
    /// An item was chosen.
    void RadioGroupClick();

    Controls::TRadioGroup* GetRadioGroup() const { return FRadioGroup; }
    const Platform::UString& GetPropName() const { return FPropName; }

private:
    /// Owned by the panel.
    Controls::TRadioGroup* FRadioGroup = nullptr;
    Platform::UString FPropName;
};

}  // namespace Qxm_ctrls

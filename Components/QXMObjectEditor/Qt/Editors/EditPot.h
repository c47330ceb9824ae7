#pragma once

#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>
#include <Platform/Base/Guid.h>
#include <QXMData/Core/ObjectsList.h>

#include <cstdint>

namespace Qxmpotctrl {
class TQXMPotCtrl;
}

namespace Qxm_ctrls {

struct TQXMClassDocInfo;

/// Edits an integer or item-ID property with a rotary knob that shows the label as caption,
/// a scale and the value with its units. For an item ID the knob's positions are the indices
/// of the items the register offers, in the order of their ids.
class TQXMEdit_Pot : public TQXMEditorBase
{
public:
    static constexpr Platform::TGUID ClassID{
        0x37F4CC23, 0xDE3F, 0x426F, {0xB4, 0xE4, 0x09, 0x8B, 0x87, 0xE2, 0x0F, 0x73}};
    /// The knob size without the option "Size" or with one below 1.
    static constexpr int DefaultPotSize = 20;
    static constexpr int PotCentreX = 100;
    static constexpr int PotWidth = 300;
    static constexpr int PotValueFieldLength = 100;
    /// Below the knob in the editor's height.
    static constexpr int PotBottomSpace = 5;

    TQXMEdit_Pot(TQXMEditorGUIFrame* frame,
                 QWidget* parent,
                 TQXMEditControllerBase* dataSource,
                 Platform::UStringView propertyName);
    ~TQXMEdit_Pot() override;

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
    void DoPickHighlight(bool on) override;
    /// The knob hands its caption on, as it has no text of its own.
    bool PickValue(QWidget* control) override;

    /// The knob's value text as the property presents the value at the knob's position.
    void PotGetValueText(Qxmpotctrl::TQXMPotCtrl* sender, Platform::UString& text);
    /// The user turned the knob.
    void PotChange(Qxmpotctrl::TQXMPotCtrl* sender);

    Qxmpotctrl::TQXMPotCtrl* GetPotCtrl() const { return FPotCtrl; }
    const Bo_ns::TObjectsList& GetPotItems() const { return FPotItems; }
    bool HasPotMin() const { return FHasPotMin; }
    bool HasPotMax() const { return FHasPotMax; }
    bool HasUnits() const { return FHasUnits; }
    bool HasMinStr() const { return FHasMinStr; }

private:
    void UpdateItemRange(Bo_ns::IQXMProperty& property);

    /// Owned by the panel.
    Qxmpotctrl::TQXMPotCtrl* FPotCtrl = nullptr;
    bool FHasPotMin = false;
    bool FHasPotMax = false;
    bool FHasUnits = false;
    bool FHasMinStr = false;
    Bo_ns::TObjectsList FPotItems{u"EDPotItems", nullptr};
};

}  // namespace Qxm_ctrls

#pragma once

#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>
#include <Components/QXMObjectEditor/Qt/Visualizers/VSTNodeData.h>
#include <Components/QXMQVControls/Editors/ColorColumnPlan.h>
#include <Components/QXMQVControls/Editors/ColorListIcons.h>
#include <Platform/Base/Guid.h>

#include <QImage>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

class QComboBox;

namespace Bo_ns {
class IQXMPropertyManager;
class TBVarString2;
}  // namespace Bo_ns

namespace Qvd_ns {
class IQVObject;
}

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}

namespace Qxm_ctrls {

/// What a row of the colour list stands for: the colour property and its caption. A key's
/// prioritised lists add the entry's place, its label value, the text of its logic source and
/// the row's colour item.
struct TColorNodeData
{
    Platform::UString Caption;
    Platform::UString PropertyName;
    Bo_ns::IQXMPropertyManager* Properties = nullptr;
    Platform::UString PositionText;
    /// The key's own value; null outside the label list.
    Bo_ns::TBVarString2* LabelValue = nullptr;
    Platform::UString SourceText;
    std::uint32_t ColorItemID = 0;

    void Reset()
    {
        Caption.clear();
        PropertyName.clear();
        Properties = nullptr;
        PositionText.clear();
        LabelValue = nullptr;
        SourceText = u"Source...";
        ColorItemID = 0;
    }
};

/// The colours an object may be given: the project's colour codes with their swatches, the
/// numbers the palette holds and those the object supports.
struct TColorChoices
{
    std::vector<TColorOffer> Codes;
    std::map<std::uint32_t, QImage> Swatches;
    std::set<std::uint32_t> PaletteColours;
    std::set<std::uint32_t> Supported;
    /// Objects that may show any colour: the codes outside the palette are offered too.
    bool AllColours = false;
};

/// The project's colours for the object: its palette's codes with their swatches and the
/// numbers the project's register lets the object have.
TColorChoices ReadProjectColorChoices(Qvd_ns::IQVObject& object);

/// Gives each colour property the data text lists a colour: one row per property, one swatch
/// column per offered colour, the colours beyond the first five in a drop-down column and,
/// with the option "EnableFlash", a column that switches flashing on and off. Every click is
/// one change-property action of the data source.
class TQXMEdit_Colors : public TQXMEditorBase
{
public:
    static constexpr Platform::TGUID ClassID{
        0x032C9C5E, 0x356A, 0x4A4C, {0x88, 0xEA, 0xAD, 0x43, 0xE3, 0xAF, 0xD7, 0x4E}};
    static constexpr std::int32_t RowHeight = 20;
    static constexpr std::int32_t NameColumnWidth = 100;
    static constexpr std::int32_t SwatchColumnWidth = 20;
    static constexpr std::int32_t MoreColumnWidth = 60;
    static constexpr std::int32_t FlashColumnWidth = 20;

    TQXMEdit_Colors(TQXMEditorGUIFrame* frame,
                    QWidget* parent,
                    TQXMEditControllerBase* dataSource,
                    Platform::UStringView propertyName);
    ~TQXMEdit_Colors() override;

    static TQXMEditorBase* CreateEditor(TQXMEditorGUIFrame* frame,
                                        QWidget* parent,
                                        TQXMEditControllerBase* dataSource,
                                        Platform::UStringView propertyName);

    /// Shown when the object has at least one of the listed properties.
    bool HasProperty(const Platform::UString& upperName, const Bo_ns::TObjectsList& list) override;
    void DoBeginUpdate() override;
    void DoUpdate() override;
    void DoClear() override;
    bool InitFactoryInfo() override;
    void InitOptions() override;
    void ApplyOptions(const Bo_ns::TObjectsList& assigned) override;
    bool CalcSize() override;

    /// A click on the cell: a swatch chooses its colour, the flash cell toggles flashing.
    void ClickCell(Virtualtrees::PVirtualNode node, Virtualtrees::TColumnIndex column);
    /// Writes the colour number to the row's colour (the first row without one).
    void ChooseColour(Virtualtrees::PVirtualNode node, std::uint32_t number);

    Vtfilterablestringtree::TVTFilterableStringTree* GetTree() const { return FTree; }
    QComboBox* GetMoreColours() const { return FCBox; }
    const std::vector<Platform::UString>& GetColorItems() const { return ColorItems; }
    const std::vector<std::uint32_t>& GetColumnColours() const { return FColumnColours; }
    bool GetEnableFlash() const { return FEnableFlash; }
    std::int32_t GetNameColumnCount() const { return FNameColumns; }
    Virtualtrees::TColumnIndex GetLastSwatchColumn() const { return FLastSwatchColumn; }
    Virtualtrees::TColumnIndex GetMoreColumn() const { return FMoreColumn; }
    Virtualtrees::TColumnIndex GetFlashColumn() const { return FFlashColumn; }
    TColorNodeData* RowData(Virtualtrees::PVirtualNode node) const;
    /// The row's colour number and flash flag; 0 for a row without a colour.
    std::uint32_t RowColour(Virtualtrees::PVirtualNode node) const;
    std::uint32_t RowFlash(Virtualtrees::PVirtualNode node) const;

protected:
    /// The project's colours for the object: overridden where no project is at hand.
    virtual TColorChoices ReadColorChoices(Qvd_ns::IQVObject& object);

private:
    Qvd_ns::IQVObject* SelectedObject() const;
    void InitColumns(Qvd_ns::IQVObject& object);
    void InitRow(Virtualtrees::PVirtualNode node);
    void PaintRow(Controls::TCanvas& canvas, Virtualtrees::PVirtualNode node, const QRect& row);
    void UpdateControlHeight();
    void WriteSubProperty(Virtualtrees::PVirtualNode node, const char16_t* suffix, std::uint32_t v);
    /// Writes the flash flag of the row's colour.
    void WriteFlash(Virtualtrees::PVirtualNode node, std::uint32_t number);
    void EditMoreColours(Virtualtrees::PVirtualNode node);

    /// Owned by the panel.
    Vtfilterablestringtree::TVTFilterableStringTree* FTree = nullptr;
    /// The colours without a column of their own (caption, icon, number as data); owned by the
    /// panel, hidden.
    QComboBox* FCBox = nullptr;
    bool FEnableFlash = false;
    bool FAllColours = false;
    std::int32_t FNameColumns = 0;
    Virtualtrees::TColumnIndex FLastSwatchColumn = -1;
    Virtualtrees::TColumnIndex FMoreColumn = -1;
    Virtualtrees::TColumnIndex FFlashColumn = -1;
    TSelectionImages FSelectionImages;
    TBlinkImages FBlinkImages;
    std::set<std::uint32_t> SupportedColors;
    std::vector<std::uint32_t> FColumnColours;
    std::vector<std::int32_t> FColumnImages;
    std::vector<Platform::UString> ColorItems;
    TColorImageList FImages;
    std::unique_ptr<TVSTNodeDataHlpr<TColorNodeData>> FNodeData;
};

}  // namespace Qxm_ctrls

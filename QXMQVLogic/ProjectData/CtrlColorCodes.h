#pragma once

#include <Components/QXMObjectEditor/Core/Visualizer/VSTTreeViewIntf.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <array>
#include <cstdint>

namespace Qvd_ns {
class IColorPalette;
class IColorPalettes;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The colour codes of the project's palettes in one table: a row per code, a column per
/// palette with the code's swatch in it. The list holds the codes of every palette, palette
/// after palette, and shows those of the default palette; selecting a row selects the code at
/// that position in the current palette, so the property editor edits that palette's colour.
/// User codes 32 to 63 are added to and removed from every palette at once.
class TEditControllerColorCodes : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerColorCodes;
    /// The pending palette index that stands for none.
    static constexpr std::uint32_t NoPendingPalette = 0x7FFFFFFA;
    /// Id, name and ten palette columns.
    static constexpr std::size_t HeaderEntryCount = 12;
    static constexpr std::size_t FirstPaletteColumn = 2;
    /// Added to a palette name's text width for its column.
    static constexpr std::int32_t PaletteColumnMargin = 20;
    using THeaderTable = std::array<Qxm_ctrls::TVSTHeaderInfo, HeaderEntryCount>;

    TEditControllerColorCodes(Qxm_ctrls::IQXMEC_Container* owner,
                              const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerColorCodes() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerColorCodes";
    }

    /// The active project's palettes; true when they are not the present context.
    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    /// "Color Type Configuration".
    Platform::UString GetCaption() override;
    /// "Color Code".
    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    /// The palettes controller's add and remove: the lists go before it changes the palettes
    /// and come back after.
    void DoOnNotifyActionState(Qxm_ctrls::TQXMEditControllerBase* master,
                               Qxm_ctrls::TQXMEditControllerBase* sender,
                               Qxm_ctrls::TQXMEditControllerAction actionID,
                               Qxm_ctrls::TQXMECActionState state,
                               Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    /// Column 0 the code's id, column 1 its label; the palette columns have no text.
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    /// A palette column shows the swatch of the row's code in that palette at the cell's top
    /// left corner.
    void DrawElementText(Bo_ns::IQXMEditObject* object,
                         Qxm_ctrls::ICellCanvas* canvas,
                         std::int32_t column,
                         const Platform::UString& text,
                         const Platform::Ui::TRect& rect,
                         bool& defaultDraw) override;
    /// Only the default palette's codes: one row per code.
    bool IsElementVisible(Bo_ns::IQXMEditObject* object) override;
    /// The object as a row selects it.
    bool FindInSelection(Bo_ns::IQXMEditObject* object) override;
    void InitActions() override;
    void InitOptions() override;
    /// Whether the palettes changed; a palette asked for without palettes is taken now.
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    /// Every palette's codes, palette after palette; then the header.
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    std::uint32_t GetControllerTypeID() const override;

    /// Makes the palette at the index the one the selection edits and selects the first
    /// selected row again in it. Without palettes the index waits for the next context;
    /// false then, for the current index and for one past the palettes.
    bool SetCurrentPalette(std::uint32_t index);
    /// The tree's header: id, name and a column per palette named after it, at most ten.
    void BuildHeader();

    Qvd_ns::IColorPalettes* GetPalettes() const { return FPalettes; }
    Qvd_ns::IColorPalette* GetDefaultPalette() const { return FDefaultPalette; }
    bool IsAddAllowed() const { return FAddAllowed; }
    std::uint32_t GetCurrentPalette() const { return FCurrentPalette; }
    std::uint32_t GetPendingPalette() const { return FPendingPalette; }
    const THeaderTable& GetHeaderTable() const { return FHeader; }

protected:
    /// The row's code of the current palette takes the object's place.
    bool PrepareSelect(Bo_ns::IQXMEditObject*& object) override;
    /// A new code in every palette; the element is the default palette's.
    bool DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params,
                         Bo_ns::IQXMEditObject* source) override;
    /// The code's id goes from every palette.
    bool DoDeleteElement(Bo_ns::TListObject* listObject) override;

private:
    /// The palette at the index of the palette vector; null past it.
    Qvd_ns::IColorPalette* PaletteAt(std::uint32_t index) const;
    std::uint32_t PaletteCount() const;

    Qvd_ns::IColorPalettes* FPalettes = nullptr;
    Qvd_ns::IColorPalette* FDefaultPalette = nullptr;
    bool FAddAllowed = false;
    std::uint32_t FCurrentPalette = 0;
    std::uint32_t FPendingPalette = NoPendingPalette;
    /// Starts as the fixed table; the palette columns take their palettes' names.
    THeaderTable FHeader;
    /// Palettes beyond the table's columns are reported once.
    bool FColumnsOverflowLogged = false;
};

}  // namespace Qvlogic_ns

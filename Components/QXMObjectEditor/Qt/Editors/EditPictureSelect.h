#pragma once

#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>
#include <Platform/Base/Guid.h>
#include <Platform/Ui/ColorValues.h>

#include <QColor>
#include <QRect>

#include <cstdint>
#include <memory>

class QAbstractButton;
class QPainter;

namespace Qxm_ctrls {

class TQXMComboBoxControl;
struct TQXMClassDocInfo;

/// A drop-down of the items an item-ID property may refer to, each row showing its caption
/// and a scaled preview of the item's picture from the file database; choosing a row writes
/// its item. The previews' background is the "ImgBGColor" option or, without it, chosen with
/// three colour buttons. Each row's picture is decoded as it is drawn.
class TQXMEdit_PictureSelect : public TQXMEditorBase
{
public:
    static constexpr Platform::TGUID ClassID{
        0x7396EE6B, 0xB225, 0x43F0, {0xAF, 0xC4, 0x49, 0xC7, 0xCE, 0x3A, 0x64, 0x65}};
    /// Neither side of a picture that is decoded exceeds this.
    static constexpr std::int32_t MaxDecodeSide = 8192;
    static constexpr std::uint32_t PictureFailureLogFlags = 0x2003;

    TQXMEdit_PictureSelect(TQXMEditorGUIFrame* frame,
                           QWidget* parent,
                           TQXMEditControllerBase* dataSource,
                           Platform::UStringView propertyName);
    ~TQXMEdit_PictureSelect() override;

    static TQXMEditorBase* CreateEditor(TQXMEditorGUIFrame* frame,
                                        QWidget* parent,
                                        TQXMEditControllerBase* dataSource,
                                        Platform::UStringView propertyName);
    static const TQXMClassDocInfo* GetClassDocInfo();

    void DoBeginUpdate() override;
    void DoUpdate() override;
    void DoClear() override;
    bool InitFactoryInfo() override;
    void InitOptions() override;
    void ApplyOptions(const Bo_ns::TObjectsList& assigned) override;
    bool CalcSize() override;

    void SetImgBGColor(Platform::Ui::TColor color) { FImgBGColor = color; }
    /// Gives the previews the button's colour.
    void ColorButtonClick(Platform::Ui::TColor color);
    /// A row was chosen.
    void ComboChange(int index);
    /// Draws one row: background, caption, and the preview in its aspect.
    void DrawItem(QPainter& painter, int index, const QRect& rect, bool selected);

    TQXMComboBoxControl* GetCombo() const { return FCombo; }
    QAbstractButton* GetWhiteButton() const { return FWhiteButton; }
    QAbstractButton* GetGrayButton() const { return FGrayButton; }
    QAbstractButton* GetBlackButton() const { return FBlackButton; }
    std::int32_t GetPreviewWidth() const { return FPreviewWidth; }
    std::int32_t GetPreviewHeight() const { return FPreviewHeight; }
    std::int32_t GetItemMargins() const { return FItemMargins; }
    bool GetShowText() const { return FShowText; }
    bool GetShowColorButtons() const { return FShowColorButtons; }
    std::int32_t GetTextHeight() const { return FTextHeight; }
    Platform::Ui::TColor GetImgBGColor() const { return FImgBGColor; }
    /// The colour the rows' captions are drawn in.
    QColor GetItemTextColor() const;
    /// Where the last preview was drawn; empty before one is.
    const QRect& GetLastPreviewRect() const;

private:
    /// Owned by the panel.
    TQXMComboBoxControl* FCombo = nullptr;
    QAbstractButton* FWhiteButton = nullptr;
    QAbstractButton* FBlackButton = nullptr;
    QAbstractButton* FGrayButton = nullptr;
    std::int32_t FPreviewWidth = 16;
    std::int32_t FPreviewHeight = 16;
    std::int32_t FItemMargins = 2;
    std::int32_t FLabelSize = -1;
    bool FShowText = true;
    bool FShowColorButtons = false;
    std::int32_t FTextHeight = 0;
    Platform::Ui::TColor FImgBGColor = Platform::Ui::clWindow;
    bool FLightBackground = true;
    struct TPreviewState;
    std::unique_ptr<TPreviewState> FPreview;
};

}  // namespace Qxm_ctrls

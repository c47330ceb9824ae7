#pragma once

#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>
#include <Platform/Base/Guid.h>
#include <Platform/Ui/ColorValues.h>

#include <cstdint>

class QAbstractButton;
class QLabel;

namespace Qxm_ctrls {

struct TQXMClassDocInfo;

/// Shows, read-only, the picture a stream property of the first selected object holds, with
/// its size and stored depth, on a background the user picks with three colour buttons.
/// Picture bytes come from outside the program: only the image factory decodes them, and
/// pictures larger than the decode cap are not decoded at all.
class TQXMEdit_PictureView : public TQXMEditorBase
{
public:
    static constexpr Platform::TGUID ClassID{
        0x253F91B5, 0xE8B2, 0x4335, {0x84, 0x6E, 0x38, 0x19, 0x5E, 0xF2, 0x24, 0x78}};
    static constexpr std::int32_t MaxImageWidth = 150;
    static constexpr std::int32_t MaxImageHeight = 100;
    /// Pictures up to this size are centred, never stretched.
    static constexpr std::int32_t SmallPictureSize = 24;
    /// Neither side of a picture that is decoded exceeds this.
    static constexpr std::int32_t MaxDecodeSide = 8192;
    static constexpr std::uint32_t PictureFailureLogFlags = 0x2003;

    TQXMEdit_PictureView(TQXMEditorGUIFrame* frame,
                         QWidget* parent,
                         TQXMEditControllerBase* dataSource,
                         Platform::UStringView propertyName);
    ~TQXMEdit_PictureView() override;

    static TQXMEditorBase* CreateEditor(TQXMEditorGUIFrame* frame,
                                        QWidget* parent,
                                        TQXMEditControllerBase* dataSource,
                                        Platform::UStringView propertyName);
    static const TQXMClassDocInfo* GetClassDocInfo();
    /// The name of a stored depth in bits per pixel.
    static Platform::UString PixelFormatName(std::uint32_t bitsPerPixel);

    void DoBeginUpdate() override;
    void DoUpdate() override;
    void DoClear() override;
    bool InitFactoryInfo() override;
    bool CalcSize() override;

    /// Gives the back panel the button's colour.
    void ColorButtonClick(Platform::Ui::TColor color);

    QLabel* GetImage() const { return FImage; }
    QLabel* GetInfoLabel() const { return FInfoLabel; }
    QWidget* GetBackPanel() const { return FBackPanel; }
    QAbstractButton* GetWhiteButton() const { return FWhiteButton; }
    QAbstractButton* GetGrayButton() const { return FGrayButton; }
    QAbstractButton* GetBlackButton() const { return FBlackButton; }
    Platform::Ui::TColor GetBackColor() const { return FBackColor; }
    bool IsStretched() const { return FStretched; }
    bool IsCentered() const { return FCentered; }
    /// The size of the picture shown, 0 × 0 without one.
    std::int32_t GetPictureWidth() const { return FPictureWidth; }
    std::int32_t GetPictureHeight() const { return FPictureHeight; }

private:
    void ShowNothing(const void* stream);

    /// All owned by the panel.
    QLabel* FImage = nullptr;
    QLabel* FInfoLabel = nullptr;
    QWidget* FBackPanel = nullptr;
    QAbstractButton* FWhiteButton = nullptr;
    QAbstractButton* FBlackButton = nullptr;
    QAbstractButton* FGrayButton = nullptr;
    Platform::Ui::TColor FBackColor = Platform::Ui::clGray;
    bool FStretched = false;
    bool FCentered = false;
    std::int32_t FPictureWidth = 0;
    std::int32_t FPictureHeight = 0;
    /// The stream whose picture failed last: a failure is logged once per item.
    const void* FFailedStream = nullptr;
};

}  // namespace Qxm_ctrls

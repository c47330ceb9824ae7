#include "EditPictureView.h"

#include "ClassDocInfo.h"
#include "ColorButtons.h"
#include "NumericTypeDocs.h"
#include "QXMPanel.h"
#include "ValueEditorPattern.h"

#include <Platform/Text/Format.h>
#include <Platform/Ui/ImageFactory.h>
#include <PlatformQt/QtColorDialog.h>
#include <PlatformQt/QtImageFactory.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Filters/BlockStream.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <QAbstractButton>
#include <QBitmap>
#include <QLabel>
#include <QPalette>
#include <QPixmap>

#include <algorithm>

namespace Qxm_ctrls {

using Platform::UString;
using Platform::UStringView;

namespace {

constexpr std::int32_t PictureInfoLeft = 150;
constexpr std::int32_t PictureInfoTop = 5;
constexpr std::int32_t PictureBackWidth = 150;
constexpr std::int32_t PictureBackHeight = 50;
/// Below the info line: the back panel and the colour buttons.
constexpr std::int32_t PictureBackOffset = 35;
constexpr QRgb PictureKeyColour = 0xFFFF00FF;

void SetPictureBackColour(QWidget* panel, Platform::Ui::TColor color)
{
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, PlatformQt::ColorToQColor(color));
    panel->setPalette(palette);
    panel->setAutoFillBackground(true);
}

}  // namespace

TQXMEdit_PictureView::TQXMEdit_PictureView(TQXMEditorGUIFrame* frame,
                                           QWidget* parent,
                                           TQXMEditControllerBase* dataSource,
                                           UStringView propertyName)
    : TQXMEditorBase(frame, parent, dataSource, propertyName)
{}

TQXMEdit_PictureView::~TQXMEdit_PictureView() = default;

TQXMEditorBase* TQXMEdit_PictureView::CreateEditor(TQXMEditorGUIFrame* frame,
                                                   QWidget* parent,
                                                   TQXMEditControllerBase* dataSource,
                                                   UStringView propertyName)
{
    return CreateValueEditor<TQXMEdit_PictureView>(frame, parent, dataSource, propertyName);
}

const TQXMClassDocInfo* TQXMEdit_PictureView::GetClassDocInfo()
{
    static const TQXMClassDocInfo options[] = {{u"PickProperty", ClassDocSeeBaseText}};
    static const TQXMClassDocInfo* const record =
        MakeValueEditorDocInfo(u"PictureView", u"(TODO)", NumericEditorDocTypes(), options);
    return record;
}

UString TQXMEdit_PictureView::PixelFormatName(std::uint32_t bitsPerPixel)
{
    switch (bitsPerPixel) {
    case 1:
        return u"Monochrome";
    case 4:
    case 8:
    case 15:
    case 16:
    case 24:
    case 32:
        return Platform::Format(u"%u bit Depth", bitsPerPixel);
    default:
        return u"Unknown";
    }
}

void TQXMEdit_PictureView::DoBeginUpdate()
{
    if (FImage)
        return;
    TQXMPanel* panel = GetPanel();
    FInfoLabel = new QLabel(panel);
    FInfoLabel->move(PictureInfoLeft, PictureInfoTop);
    FInfoLabel->show();
    FBackPanel = new QWidget(panel);
    FBackPanel->setGeometry(PictureInfoLeft, FInfoLabel->y() + PictureBackOffset, PictureBackWidth,
                            PictureBackHeight);
    SetPictureBackColour(FBackPanel, FBackColor);
    FBackPanel->show();
    FImage = new QLabel(FBackPanel);
    FImage->setGeometry(0, 0, PictureBackWidth, PictureBackHeight);
    FImage->setAttribute(Qt::WA_TranslucentBackground);
    FImage->show();
    const std::int32_t buttonsTop = FInfoLabel->y() + PictureBackOffset;
    const auto click = [this](Platform::Ui::TColor color) { ColorButtonClick(color); };
    FWhiteButton = CreateColorButton(panel, WhiteColorButton, buttonsTop, click);
    FGrayButton = CreateColorButton(panel, GrayColorButton, buttonsTop, click);
    FBlackButton = CreateColorButton(panel, BlackColorButton, buttonsTop, click);
}

void TQXMEdit_PictureView::DoUpdate()
{
    Bo_ns::IQXMPropertyManager* properties = FirstSelectedProperties(FDataSource);
    if (!properties || !FImage)
        return;
    Bo_ns::IQXMProperty* property = FindFirstSelectedProperty(FDataSource, FPropertyName);
    Bo_ns::TQXMPropertyData value;
    if (!property || !property->GetValue(value))
        return;
    auto* stream = dynamic_cast<Bo_ns::TBlockStream*>(value.AsObject());
    if (!stream)
        return;
    stream->GetStream().Seek(0, Platform::TSeekOrigin::soBeginning);
    const std::span<const std::uint8_t> bytes = stream->GetStream().Bytes();
    Platform::Ui::IImageFactory* factory = Platform::Ui::GetImageFactory();
    Platform::Ui::TImageInfo info;
    if (!factory || !factory->ReadInfo(bytes, Platform::Ui::TImageKind::ikBitmap, info)
        || info.Width <= 0 || info.Height <= 0 || info.Width > MaxDecodeSide
        || info.Height > MaxDecodeSide) {
        ShowNothing(stream);
        return;
    }
    const std::shared_ptr<Platform::Ui::IBitmap> bitmap =
        factory->Decode(bytes, Platform::Ui::TImageKind::ikBitmap, info.Width, info.Height);
    const auto* qtBitmap = dynamic_cast<const PlatformQt::TQtBitmap*>(bitmap.get());
    if (!qtBitmap) {
        ShowNothing(stream);
        return;
    }
    QPixmap picture = QPixmap::fromImage(qtBitmap->Image());
    picture.setMask(QBitmap::fromImage(
        qtBitmap->Image().createMaskFromColor(PictureKeyColour, Qt::MaskInColor)));
    FPictureWidth = info.Width;
    FPictureHeight = info.Height;
    const std::int32_t width = std::min(FPictureWidth, MaxImageWidth);
    const std::int32_t height = std::min(FPictureHeight, MaxImageHeight);
    FCentered = FPictureWidth <= SmallPictureSize && FPictureHeight <= SmallPictureSize;
    FStretched = FPictureWidth > MaxImageWidth || FPictureHeight > MaxImageHeight;
    // The back panel holds the whole image, which may be higher than the panel starts.
    FBackPanel->resize(PictureBackWidth, std::max(PictureBackHeight, height));
    if (FCentered) {
        FImage->setGeometry(0, 0, FBackPanel->width(), FBackPanel->height());
        FImage->setAlignment(Qt::AlignCenter);
    } else {
        FImage->setGeometry(0, 0, width, height);
        FImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    // Stretched proportionally: the whole picture in the image without distortion.
    FImage->setPixmap(
        FStretched ? picture.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                   : picture);
    const std::uint32_t bits =
        info.BitsPerPixel != 0 ? info.BitsPerPixel : bitmap->GetBitsPerPixel();
    FInfoLabel->setText(PlatformQt::ToQString(
        Platform::Format(u"%u x %u Pixels, %s", static_cast<std::uint32_t>(FPictureWidth),
                         static_cast<std::uint32_t>(FPictureHeight), PixelFormatName(bits))));
    FInfoLabel->adjustSize();
    FFailedStream = nullptr;
}

void TQXMEdit_PictureView::ShowNothing(const void* stream)
{
    FImage->clear();
    FInfoLabel->clear();
    FPictureWidth = 0;
    FPictureHeight = 0;
    FStretched = false;
    FCentered = false;
    if (FFailedStream == stream)
        return;
    FFailedStream = stream;
    Qxminfo_ns::LogMessage(PictureFailureLogFlags,
                           u"TQXMEdit_PictureView::DoUpdate - the picture of %s cannot be shown",
                           FPropertyName);
}

void TQXMEdit_PictureView::DoClear()
{
    GetLabel()->setText(QStringLiteral("<empty>"));
}

bool TQXMEdit_PictureView::InitFactoryInfo()
{
    return FindValueEditorFactoryInfo(FFactoryInfo, ClassID);
}

bool TQXMEdit_PictureView::CalcSize()
{
    if (!FBackPanel)
        return TQXMEditorBase::CalcSize();
    return UpdateSizeByControl(FBackPanel, 0, 0);
}

void TQXMEdit_PictureView::ColorButtonClick(Platform::Ui::TColor color)
{
    FBackColor = color;
    if (FBackPanel)
        SetPictureBackColour(FBackPanel, color);
}

}  // namespace Qxm_ctrls

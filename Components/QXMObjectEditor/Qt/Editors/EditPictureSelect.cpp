/*
 * Offers the candidate objects of a property in an owner-drawn combo box and writes the chosen one
 * back. DoBeginUpdate creates the controls, ApplyOptions takes over sizes and background, CalcSize
 * turns them into label width and row height, and DoUpdate fills the list. Each row carries an
 * object pointer as item data: DrawItem follows it to the picture to paint, ComboChange hands it
 * to the data source. FTextHeight, set by CalcSize, and FLightBackground, set by DoUpdate, must be
 * current before a row is painted.
 */
#include "EditPictureSelect.h"

#include "ClassDocInfo.h"
#include "ColorButtons.h"
#include "ComboBoxControl.h"
#include "ControlClickFilter.h"
#include "GUIListFunctions.h"
#include "QXMPanel.h"
#include "ValueEditorPattern.h"

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Editors/ControlOptions.h>
#include <Platform/Ui/ImageFactory.h>
#include <PlatformQt/QtColorDialog.h>
#include <PlatformQt/QtImageFactory.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/FileDBItemIntf.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockStream.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

#include <cmath>
#include <set>

namespace Qxm_ctrls {

using Platform::UString;
using Platform::UStringView;

namespace {

constexpr char16_t PictureSelectPreviewWidth[] = u"PreviewWidth";
constexpr char16_t PictureSelectPreviewHeight[] = u"PreviewHeight";
constexpr char16_t PictureSelectShowText[] = u"ShowText";
constexpr char16_t PictureSelectMargins[] = u"Margins";
constexpr char16_t PictureSelectLabelSize[] = u"LabelSize";
constexpr char16_t PictureSelectImgBGColor[] = u"ImgBGColor";
constexpr std::int32_t PictureSelectTop = 5;
constexpr std::int32_t PictureSelectWidth = 150;
/// The brightness below which a background takes white captions.
constexpr std::uint8_t PictureSelectLightThreshold = 136;

}  // namespace

// What painting leaves behind between calls. The set compares files by address and never
// dereferences them.
struct TQXMEdit_PictureSelect::TPreviewState
{
    // Target of the picture painted last, in the painter's coordinates; a null rectangle until one
    // has been painted. A row without a picture leaves it as it was.
    QRect LastPreview;
    /// The files whose pictures failed: each is logged once.
    std::set<const void*> Failed;
};

TQXMEdit_PictureSelect::TQXMEdit_PictureSelect(TQXMEditorGUIFrame* frame,
                                               QWidget* parent,
                                               TQXMEditControllerBase* dataSource,
                                               UStringView propertyName)
    : TQXMEditorBase(frame, parent, dataSource, propertyName)
    , FPreview(std::make_unique<TPreviewState>())
{}

TQXMEdit_PictureSelect::~TQXMEdit_PictureSelect()
{
    // The combo box outlives this part of the editor until the base destroys the panel.
    if (FCombo) {
        // The handler captures this editor, so a repaint during the panel's destruction would
        // otherwise call into an object already gone.
        FCombo->OnDrawItem = nullptr;
        // The activated lambda was connected without a receiver, so nothing but the combo box's
        // own end would drop it; disconnecting by sender alone covers it.
        QObject::disconnect(FCombo, nullptr, nullptr, nullptr);
    }
}

TQXMEditorBase* TQXMEdit_PictureSelect::CreateEditor(TQXMEditorGUIFrame* frame,
                                                     QWidget* parent,
                                                     TQXMEditControllerBase* dataSource,
                                                     UStringView propertyName)
{
    return CreateValueEditor<TQXMEdit_PictureSelect>(frame, parent, dataSource, propertyName);
}

const TQXMClassDocInfo* TQXMEdit_PictureSelect::GetClassDocInfo()
{
    static const TQXMClassDocInfo dataTypes[] = {{ClassDocItemIDName, ClassDocItemIDText}};
    static const TQXMClassDocInfo options[] = {
        {u"PickProperty", ClassDocSeeBaseText},
        {u"LabelSize", u"Definiert die Größe in Pixeln des Textes vor dem ComboBox control."},
    };
    static const TQXMClassDocInfo* const record =
        MakeValueEditorDocInfo(u"PictureSelect",
                               u"Ist eine ComboBox mit dem der Inhalt einer Property (Variable) "
                               u"dargestellt oder verändert werden kann.",
                               dataTypes, options);
    return record;
}

void TQXMEdit_PictureSelect::DoBeginUpdate()
{
    // The controls are made once; a repeated call keeps them and their connections.
    if (FCombo)
        return;
    QLabel* label = GetLabel();
    WatchControlClicks(label, [this, label] { ControlClicked(label); });
    FCombo = new TQXMComboBoxControl(GetPanel());
    FCombo->setGeometry(label->width(), PictureSelectTop, PictureSelectWidth,
                        FCombo->sizeHint().height());
    FCombo->SetOwnerDrawn(true);
    QPalette palette = FCombo->palette();
    palette.setColor(QPalette::Base, PlatformQt::ColorToQColor(FImgBGColor));
    FCombo->setPalette(palette);
    FCombo->OnDrawItem = [this](QPainter& painter, int index, const QRect& rect) {
        const QAbstractItemView* view = FCombo->view();
        // The highlight is for the current row of the open list. The closed field is painted
        // through the same handler and keeps the picture background.
        const bool selected = view && view->isVisible() && view->currentIndex().row() == index;
        DrawItem(painter, index, rect, selected);
    };
    // Qt emits activated for a choice by the user, not for changes made by code, so filling the
    // list in DoUpdate writes nothing back.
    QObject::connect(FCombo, &QComboBox::activated, [this](int index) { ComboChange(index); });
    FCombo->show();
    const auto click = [this](Platform::Ui::TColor color) { ColorButtonClick(color); };
    FWhiteButton = CreateColorButton(GetPanel(), WhiteColorButton, FCombo->y(), click);
    FGrayButton = CreateColorButton(GetPanel(), GrayColorButton, FCombo->y(), click);
    FBlackButton = CreateColorButton(GetPanel(), BlackColorButton, FCombo->y(), click);
}

void TQXMEdit_PictureSelect::DoUpdate()
{
    if (!FCombo || !FEnabled || !FDataSource)
        return;
    // Decided ahead of the property lookup, so the caption colour follows the background even when
    // no properties are found.
    FLightBackground = Platform::Ui::IsLightColor(FImgBGColor, PictureSelectLightThreshold);
    Bo_ns::IQXMPropertyManager* properties = FirstSelectedProperties(FDataSource);
    if (!properties)
        return;
    FillGC_ComboBox(FCombo, properties, GetContainerProvider(), FPropertyName);
}

void TQXMEdit_PictureSelect::DoClear()
{}

bool TQXMEdit_PictureSelect::InitFactoryInfo()
{
    return FindValueEditorFactoryInfo(FFactoryInfo, ClassID);
}

// ApplyOptions reads these same names; a new option needs an entry in both methods.
void TQXMEdit_PictureSelect::InitOptions()
{
    TQXMEditorBase::InitOptions();
    TControlOptions* options = GetOptions();
    (void)options->DeclareUnsigned(PictureSelectPreviewWidth);
    (void)options->DeclareUnsigned(PictureSelectPreviewHeight);
    (void)options->DeclareTruth(PictureSelectShowText);
    (void)options->DeclareUnsigned(PictureSelectMargins);
    // Declared by the base already; declaring again keeps this class's list complete.
    (void)options->DeclareSigned(PictureSelectLabelSize);
    (void)options->DeclareUnsigned(PictureSelectImgBGColor);
}

// An option that is not assigned leaves its field unchanged, except that a missing ImgBGColor
// turns the colour buttons on.
void TQXMEdit_PictureSelect::ApplyOptions(const Bo_ns::TObjectsList& assigned)
{
    TControlOptions* options = GetOptions();
    // Zero, or a number that turns negative as a signed value, keeps the previous width: 0 changes
    // nothing, 64 sets 64.
    if (IsOptionAssigned(assigned, PictureSelectPreviewWidth)) {
        if (const auto value =
                static_cast<std::int32_t>(options->ReadUnsigned(PictureSelectPreviewWidth));
            value > 0)
            FPreviewWidth = value;
    }
    if (IsOptionAssigned(assigned, PictureSelectPreviewHeight)) {
        if (const auto value =
                static_cast<std::int32_t>(options->ReadUnsigned(PictureSelectPreviewHeight));
            value > 0)
            FPreviewHeight = value;
    }
    if (IsOptionAssigned(assigned, PictureSelectMargins))
        FItemMargins = static_cast<std::int32_t>(options->ReadUnsigned(PictureSelectMargins));
    if (IsOptionAssigned(assigned, PictureSelectShowText))
        FShowText = options->ReadTruth(PictureSelectShowText);
    if (IsOptionAssigned(assigned, PictureSelectLabelSize))
        FLabelSize = options->ReadSigned(PictureSelectLabelSize);
    // A configured colour is fixed, so the buttons for choosing one are hidden; CalcSize applies
    // this.
    const bool hasColor = IsOptionAssigned(assigned, PictureSelectImgBGColor);
    FShowColorButtons = !hasColor;
    if (hasColor)
        FImgBGColor = options->ReadUnsigned(PictureSelectImgBGColor);
}

bool TQXMEdit_PictureSelect::CalcSize()
{
    if (!FCombo)
        return TQXMEditorBase::CalcSize();
    const std::int32_t xHeight = FCombo->fontMetrics().boundingRect(QStringLiteral("X")).height();
    FTextHeight = FShowText ? xHeight : 0;
    // Zero is a valid size and puts the combo box at the left edge; a negative one leaves label
    // and combo box where they are.
    if (FLabelSize >= 0) {
        QLabel* label = GetLabel();
        label->resize(FLabelSize, label->height());
        FCombo->move(FLabelSize, FCombo->y());
    }
    for (QAbstractButton* button : {FWhiteButton, FGrayButton, FBlackButton})
        button->setVisible(FShowColorButtons);
    // Three margins: above the caption, between caption and picture, and below the picture. With
    // text 13, preview 64 and margin 2 a row is 13 + 64 + 6 = 83 high. DrawItem places the picture
    // by the same sum, so change both together.
    FCombo->SetItemHeight(FTextHeight + FPreviewHeight + 3 * FItemMargins);
    return UpdateSizeByControl(FCombo, 0, 4);
}

void TQXMEdit_PictureSelect::ColorButtonClick(Platform::Ui::TColor color)
{
    // Set before DoUpdate, which derives the caption colour from it.
    FImgBGColor = color;
    DoUpdate();
    if (FCombo) {
        FCombo->update();
        // The list has a viewport of its own, which updating the combo box does not repaint.
        FCombo->view()->viewport()->update();
    }
}

void TQXMEdit_PictureSelect::ComboChange(int index)
{
    if (!MayWriteValue(*this) || !FCombo || index < 0)
        return;
    // The item data is a void pointer, so the cast is valid only if exactly an IQXMClass pointer
    // was stored; a pointer to another base could have a different address.
    auto* object = static_cast<Bo_ns::IQXMClass*>(FCombo->itemData(index).value<void*>());
    if (object)
        (void)ECChangeProperty<Bo_ns::IQXMClass*>(FDataSource, object, FPropertyName);
}

QColor TQXMEdit_PictureSelect::GetItemTextColor() const
{
    return FLightBackground ? QColor(Qt::black) : QColor(Qt::white);
}

// The reference follows later painting; copy it to keep a value.
const QRect& TQXMEdit_PictureSelect::GetLastPreviewRect() const
{
    return FPreview->LastPreview;
}

void TQXMEdit_PictureSelect::DrawItem(QPainter& painter,
                                      int index,
                                      const QRect& rect,
                                      bool selected)
{
    // The index is -1 while nothing is chosen.
    if (!FCombo || index < 0 || index >= FCombo->count())
        return;
    const QColor background =
        PlatformQt::ColorToQColor(selected ? Platform::Ui::clHighlight : FImgBGColor);
    painter.save();
    painter.fillRect(rect, background);
    const QRect inner = rect.adjusted(FItemMargins, FItemMargins, -FItemMargins, -FItemMargins);
    if (FShowText) {
        painter.setPen(GetItemTextColor());
        // drawText takes the baseline, so the ascent is added to bring the top of the text to the
        // inner edge.
        painter.drawText(inner.topLeft() + QPoint(0, painter.fontMetrics().ascent()),
                         FCombo->itemText(index));
    }
    painter.restore();
    // From object to ID provider, to its owner, to the file's stream. A cast of null yields null,
    // so a row that breaks off anywhere ends with background and caption, without a log entry.
    auto* object = static_cast<Bo_ns::IQXMClass*>(FCombo->itemData(index).value<void*>());
    const auto* provider = dynamic_cast<const Bo_ns::IItemIDProvider*>(object);
    auto* file = provider ? dynamic_cast<Filedb::IQXMFileDBItem*>(provider->GetOwner()) : nullptr;
    Bo_ns::TBlockStream* stream = file ? file->GetStream() : nullptr;
    Platform::Ui::IImageFactory* factory = Platform::Ui::GetImageFactory();
    if (!stream || !factory)
        return;
    const std::span<const std::uint8_t> bytes = stream->GetStream().Bytes();
    Platform::Ui::TImageInfo info;
    std::shared_ptr<Platform::Ui::IBitmap> bitmap;
    // The dimensions are checked before decoding, so an oversized picture costs no pixel memory. A
    // side of exactly MaxDecodeSide is still accepted.
    if (factory->ReadInfo(bytes, Platform::Ui::TImageKind::ikBitmap, info) && info.Width > 0
        && info.Height > 0 && info.Width <= MaxDecodeSide && info.Height <= MaxDecodeSide)
        bitmap =
            factory->Decode(bytes, Platform::Ui::TImageKind::ikBitmap, info.Width, info.Height);
    const auto* qtBitmap = dynamic_cast<const PlatformQt::TQtBitmap*>(bitmap.get());
    // Unreadable header, rejected size and failed decoding all end here, since each leaves no
    // bitmap.
    if (!qtBitmap) {
        // Rows are repainted often; insert reports true just the first time, which keeps the log
        // to one entry per file.
        if (FPreview->Failed.insert(file).second)
            Qxminfo_ns::LogMessage(
                PictureFailureLogFlags,
                u"TQXMEdit_PictureSelect::DrawItem - the picture of item %u cannot be shown",
                provider->GetIDValue());
        return;
    }
    const double aspect = info.Height == 0 ? 1.0 : double(info.Width) / double(info.Height);
    const int top = inner.top() + FTextHeight + FItemMargins;
    // The height is fixed and the width follows the aspect ratio: with FPreviewWidth 64, a 200 by
    // 100 picture becomes 128 wide, a 100 by 200 one 32.
    const QRect target(inner.left(), top, static_cast<int>(std::lround(FPreviewWidth * aspect)),
                       FPreviewHeight);
    FPreview->LastPreview = target;
    painter.drawImage(target, qtBitmap->Image());
}

}  // namespace Qxm_ctrls

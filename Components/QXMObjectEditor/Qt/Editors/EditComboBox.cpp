/*
 * Shows an item reference as a drop-down list and writes the user's choice back. DoUpdate fills
 * the rows from the first selected object, then UpdateImages builds one picture per row, so row
 * index and picture index must stay equal. When a picture was loaded, the list is owner-drawn and
 * calls ComboDrawItem through OnDrawItem. A choice arrives at ComboSelect, which takes the object
 * stored with the row, not its text, and passes it to ECChangeProperty. The list belongs to the
 * panel and can outlive the editor, so the destructor cuts both callbacks.
 */
#include "EditComboBox.h"

#include "ClassDocInfo.h"
#include "ComboBoxControl.h"
#include "ControlClickFilter.h"
#include "EditorLayoutConstants.h"
#include "GCStrings.h"
#include "GUIListFunctions.h"
#include "QXMPanel.h"
#include "ValueEditorPattern.h"

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Platform/Resources/Resources.h>
#include <Platform/Text/UString.h>
#include <Platform/Ui/Action.h>
#include <Platform/Ui/ImageFactory.h>
#include <PlatformQt/QtImageFactory.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Properties/QXMPropertyManager.h>

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>

#include <cstdint>
#include <span>
#include <string>

namespace Qxm_ctrls {

using Platform::UString;
using Platform::UStringView;

namespace {

constexpr char16_t ComboBitmapProperty[] = u"RESOURCE_BITMAP";
// The colour a picture's transparent pixels have.
constexpr QRgb ComboTransparentKey = 0xFFFF00FF;
// The rectangle of a row without a picture of its own.
constexpr int ComboPlainPictureSize = 15;
// Between the picture and the row text.
constexpr int ComboTextGap = 3;

/// The name of the picture the provider's object names; empty when it names none.
UString ComboBitmapName(const Bo_ns::IItemIDProvider& provider)
{
    // The item's own property manager comes first; its class object is asked only when the
    // provider has none. An item whose manager lacks the property gives an empty name, without a
    // second try at the class object.
    Bo_ns::IQXMPropertyManager* properties = provider.GetPropertyManager();
    if (!properties)
        properties = dynamic_cast<Bo_ns::IQXMPropertyManager*>(
            const_cast<Bo_ns::IItemIDProvider&>(provider).GetClassObject());
    if (!properties || !properties->HasProperty(ComboBitmapProperty, false))
        return UString();
    return properties->GetPropertyText(ComboBitmapProperty, nullptr, u"");
}

/// Draws the program's picture resource of the name into the picture; false when the program
/// has none of that name or it does not decode. The name only ever selects an embedded
/// resource, so project data cannot reach a file.
bool LoadComboPicture(const UString& name, QImage& picture)
{
    const std::string key = Platform::UStringToUtf8(name);
    const std::span<const std::byte> bytes = Platform::Resources::Find("BITMAP", key);
    Platform::Ui::IImageFactory* factory = Platform::Ui::GetImageFactory();
    if (bytes.empty() || !factory)
        return false;
    const std::shared_ptr<Platform::Ui::IBitmap> decoded = factory->Decode(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
        Platform::Ui::TImageKind::ikBitmap, TQXMEdit_ComboBox::ImageSize,
        TQXMEdit_ComboBox::ImageSize);
    const auto* bitmap = dynamic_cast<const PlatformQt::TQtBitmap*>(decoded.get());
    if (!bitmap || bitmap->Image().isNull())
        return false;
    // Painting starts only after decoding succeeded, so on false the caller's picture is
    // untouched. Transparent parts of the bitmap let the caller's key colour through, which
    // MaskedComboPicture then clears.
    QPainter painter(&picture);
    painter.drawImage(QPoint(0, 0), bitmap->Image());
    return true;
}

/// The picture with its key-coloured pixels transparent.
QImage MaskedComboPicture(const QImage& picture)
{
    QImage masked = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < masked.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(masked.scanLine(y));
        for (int x = 0; x < masked.width(); ++x) {
            // Alpha is forced on before comparing, so 0x00FF00FF counts as the key just like
            // 0xFFFF00FF. Writing 0 makes the pixel fully transparent.
            if ((line[x] | 0xFF000000) == ComboTransparentKey)
                line[x] = 0;
        }
    }
    return masked;
}

}  // namespace

TQXMEdit_ComboBox::TQXMEdit_ComboBox(TQXMEditorGUIFrame* frame,
                                     QWidget* parent,
                                     TQXMEditControllerBase* dataSource,
                                     UStringView propertyName)
    : TQXMEditorBase(frame, parent, dataSource, propertyName)
{}

TQXMEdit_ComboBox::~TQXMEdit_ComboBox()
{
    // The list outlives this part of the editor until the base destroys the panel.
    if (FComboBox) {
        QObject::disconnect(FComboBox, nullptr, nullptr, nullptr);
        // OnDrawItem is no signal, so disconnect does not reach it; a repaint of the list would
        // still call into the destroyed editor and its FImages.
        FComboBox->OnDrawItem = nullptr;
    }
}

TQXMEditorBase* TQXMEdit_ComboBox::CreateEditor(TQXMEditorGUIFrame* frame,
                                                QWidget* parent,
                                                TQXMEditControllerBase* dataSource,
                                                UStringView propertyName)
{
    return CreateValueEditor<TQXMEdit_ComboBox>(frame, parent, dataSource, propertyName);
}

const TQXMClassDocInfo* TQXMEdit_ComboBox::GetClassDocInfo()
{
    static const TQXMClassDocInfo dataTypes[] = {{ClassDocItemIDName, ClassDocItemIDText}};
    static const TQXMClassDocInfo options[] = {
        {u"PickProperty", ClassDocSeeBaseText},
        {u"LabelSize", u"Definiert die Größe in Pixeln des Textes vor dem ComboBox control."},
    };
    static const TQXMClassDocInfo* const record =
        MakeValueEditorDocInfo(u"ComboBox",
                               u"Ist eine ComboBox mit dem der Inhalt einer Property (Variable) "
                               u"dargestellt oder verändert werden kann.",
                               dataTypes, options);
    return record;
}

void TQXMEdit_ComboBox::SetEditorFocus()
{}

void TQXMEdit_ComboBox::DoBeginUpdate()
{
    if (FComboBox)
        return;
    QLabel* label = GetLabel();
    // Only the label picks: a choice in the list is always written.
    WatchControlClicks(label, [this, label] { ControlClicked(label); });
    FComboBox = new TQXMComboBoxControl(GetPanel());
    FComboBox->setGeometry(label->width(), ValueControlTop, ValueFieldWidth, ValueControlHeight);
    FComboBox->OnDrawItem = [this](QPainter& painter, int index, const QRect& rect) {
        ComboDrawItem(painter, index, rect);
    };
    // The signal activated comes only from the user's choice, also of the row already current;
    // currentIndexChanged would fire while DoUpdate fills the list and write during a refresh.
    QObject::connect(FComboBox, &QComboBox::activated, [this](int index) { ComboSelect(index); });
    label->move(label->x(), LabelTop);
    // A control made on a panel that shows already stays hidden until told.
    FComboBox->show();
}

void TQXMEdit_ComboBox::DoUpdate()
{
    // A disabled editor keeps the rows it showed last.
    if (!FComboBox || !FEnabled || !FDataSource)
        return;
    Bo_ns::IQXMPropertyManager* properties = FirstSelectedProperties(FDataSource);
    if (!properties || !properties->FindProperty(FPropertyName, false))
        return;
    // The rows must be filled first, since UpdateImages reads the object behind each of them.
    FillGC_ComboBox(FComboBox, properties, GetContainerProvider(), FPropertyName);
    UpdateImages();
}

void TQXMEdit_ComboBox::UpdateImages()
{
    if (!FComboBox)
        return;
    if (!FImages)
        FImages = std::make_unique<Platform::Ui::TImageList>(ImageSize, ImageSize);
    FImages->Clear();
    const TGCComboStrings rows(*FComboBox);
    const QColor listColour = FComboBox->palette().color(QPalette::Base);
    // One work picture for all rows: a row without provider shows the previous row's.
    QImage work(ImageSize, ImageSize, QImage::Format_ARGB32);
    // A first row without provider thus gets a fully transparent picture, since no earlier row has
    // painted.
    work.fill(ComboTransparentKey);
    int loaded = 0;
    for (int i = 0; i < rows.Count(); ++i) {
        if (const auto* provider = dynamic_cast<const Bo_ns::IItemIDProvider*>(rows.GetObject(i))) {
            // Wipes the last row's picture; a smaller or partly transparent bitmap would otherwise
            // show its remains.
            work.fill(ComboTransparentKey);
            const UString name = ComboBitmapName(*provider);
            if (!name.empty() && LoadComboPicture(name, work)) {
                ++loaded;
            } else {
                // A 15 × 15 square in the list's own colour looks blank; the last line and column
                // of the 16 × 16 picture keep the key colour and become transparent. The painter
                // ends with this block, before the picture is read.
                QPainter painter(&work);
                painter.fillRect(0, 0, ComboPlainPictureSize, ComboPlainPictureSize, listColour);
            }
        }
        (void)FImages->Add(std::make_shared<PlatformQt::TQtBitmap>(MaskedComboPicture(work)));
    }
    // One loaded picture among many rows switches the whole list, so the texts of rows with a
    // blank picture line up with the others.
    FComboBox->SetOwnerDrawn(loaded >= 1);
}

void TQXMEdit_ComboBox::ComboDrawItem(QPainter& painter, int index, const QRect& rect)
{
    if (!FComboBox)
        return;
    painter.save();
    painter.fillRect(rect, FComboBox->palette().color(QPalette::Base));
    const int pictureWidth = FImages ? FImages->GetWidth() : 0;
    // Guards both ends: a row with no picture in the list still gets its text, and -1 draws only
    // the background, since itemText then returns an empty string.
    if (FImages && FImages->Count() > index && index >= 0) {
        const auto* picture = dynamic_cast<const PlatformQt::TQtBitmap*>(FImages->Get(index).get());
        if (picture)
            painter.drawImage(rect.topLeft(), picture->Image());
    }
    // With 16 pixels of picture and a gap of 3, the text area of a row at x 0 and 150 wide starts
    // at 19 and is 131 wide.
    const QRect textRect(rect.left() + pictureWidth + ComboTextGap, rect.top(),
                         rect.width() - pictureWidth - ComboTextGap, rect.height());
    // Set after the picture is drawn, which lies outside this area; long texts are cut at the
    // row's edge.
    painter.setClipRect(textRect);
    painter.setPen(FComboBox->palette().color(QPalette::Text));
    painter.setFont(FComboBox->font());
    const QFontMetrics metrics(FComboBox->font());
    // Given a point, drawText takes it as the baseline, not the top, hence the added ascent.
    painter.drawText(QPoint(textRect.left() + 1, textRect.top() + 1 + metrics.ascent()),
                     FComboBox->itemText(index));
    painter.restore();
}

void TQXMEdit_ComboBox::ComboSelect(int index)
{
    // The list reports only choices of the user, so the updating flag is not asked.
    if (!FComboBox || !FDataSource || FDataSource->IsActionRunning(ecaSetProperty))
        return;
    if (!FindFirstSelectedProperty(FDataSource, FPropertyName))
        return;
    // Index -1 gives a null object, which is passed on like any other choice.
    Bo_ns::IQXMClass* object = index >= 0 ? TGCComboStrings(*FComboBox).GetObject(index) : nullptr;
    (void)ECChangeProperty<Bo_ns::IQXMClass*>(FDataSource, object, FPropertyName);
}

void TQXMEdit_ComboBox::DoClear()
{
    GetLabel()->setText(QStringLiteral("<empty>"));
    if (FComboBox)
        FComboBox->clear();
}

UString TQXMEdit_ComboBox::GetDebugInfo()
{
    return TQXMEditorBase::GetDebugInfo() + ValueEditorDebugSuffix(FState, FComboBox, FPanel.get());
}

bool TQXMEdit_ComboBox::InitFactoryInfo()
{
    return FindValueEditorFactoryInfo(FFactoryInfo, ClassID);
}

bool TQXMEdit_ComboBox::CalcSize()
{
    if (!FComboBox)
        return TQXMEditorBase::CalcSize();
    const std::int32_t labelSize = GetLabelSizeOption();
    // A negative size leaves label and list where they are, while 0 is applied like any other
    // size. The list follows the width the label really took: a label 80 wide puts it at x 80.
    if (labelSize >= 0) {
        QLabel* label = GetLabel();
        label->resize(labelSize, label->height());
        FComboBox->move(label->width(), FComboBox->y());
    }
    return UpdateSizeByControl(FComboBox, 0, 4);
}

}  // namespace Qxm_ctrls

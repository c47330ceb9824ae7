#include "EditInfoIcon.h"

#include "ClassDocInfo.h"
#include "QXMPanel.h"
#include "ValueEditorPattern.h"

#include <Platform/Resources/Resources.h>
#include <Platform/Text/Format.h>
#include <Platform/Text/UString.h>

#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <cstdint>
#include <span>
#include <string>

namespace Qxm_ctrls {

using Platform::UString;
using Platform::UStringView;

namespace {

constexpr std::int32_t IconImageLeft = 10;
constexpr std::int32_t IconImageTop = 10;
constexpr std::int32_t IconLabelGap = 15;
constexpr std::int32_t IconBottomMargin = 10;
/// The colour that the program's bitmaps paint where they are transparent.
constexpr QRgb IconTransparentKey = 0xFFFF00FF;

const char16_t* IconYesNo(bool value)
{
    return value ? u"YES" : u"NO";
}

/// The program's bitmap of the name with its fuchsia pixels transparent; null when the program
/// has none of that name or it does not decode. The name only ever selects an embedded
/// resource, so project data cannot reach a file.
QImage LoadIconBitmap(const UString& name)
{
    const std::string key = Platform::UStringToUtf8(name);
    const std::span<const std::byte> bytes = Platform::Resources::Find("BITMAP", key);
    QImage image;
    if (bytes.empty()
        || !image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                               static_cast<int>(bytes.size())))
        return QImage();
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] | 0xFF000000) == IconTransparentKey)
                line[x] = 0;
        }
    }
    return image;
}

}  // namespace

TQXMEdit_InfoIcon::TQXMEdit_InfoIcon(TQXMEditorGUIFrame* frame,
                                     QWidget* parent,
                                     TQXMEditControllerBase* dataSource,
                                     UStringView propertyName)
    : TQXMEditorBase(frame, parent, dataSource, propertyName)
{}

TQXMEdit_InfoIcon::~TQXMEdit_InfoIcon() = default;

TQXMEditorBase* TQXMEdit_InfoIcon::CreateEditor(TQXMEditorGUIFrame* frame,
                                                QWidget* parent,
                                                TQXMEditControllerBase* dataSource,
                                                UStringView propertyName)
{
    return CreateValueEditor<TQXMEdit_InfoIcon>(frame, parent, dataSource, propertyName);
}

const TQXMClassDocInfo* TQXMEdit_InfoIcon::GetClassDocInfo()
{
    static const TQXMClassDocInfo dataTypes[] = {
        {u"String", u"Der Text ist der Name der Bitmap-Resource, die über ihren Namen geladen "
                    u"wird; die Resource ist unter einem eindeutigen Namen in das Programm "
                    u"eingebunden."}};
    static const TQXMClassDocInfo* const record = MakeEditorClassDocInfo(
        u"Icon", u"Ist ein Icon dessen Bildinhalt über den Resourcennamen geladen werden kann.",
        dataTypes, u"Zur Zeit nicht unterstützt", {});
    return record;
}

bool TQXMEdit_InfoIcon::HasProperty(const UString& upperName, const Bo_ns::TObjectsList& /*list*/)
{
    FResourceName = upperName;
    return !FResourceName.empty();
}

void TQXMEdit_InfoIcon::DoBeginUpdate()
{
    if (FImage)
        return;
    // Owned by the panel, which the base destroys. The picture is loaded with the controls
    // only: a later name does not reload it.
    FImage = new QLabel(GetPanel());
    FImage->setAttribute(Qt::WA_TranslucentBackground);
    const QImage bitmap = LoadIconBitmap(FResourceName);
    if (!bitmap.isNull()) {
        FImage->setPixmap(QPixmap::fromImage(bitmap));
        FImage->resize(bitmap.size());
    } else {
        FImage->resize(0, 0);
    }
    FImage->show();
}

void TQXMEdit_InfoIcon::DoUpdate()
{
    if (!FImage)
        return;
    const QPixmap bitmap = FImage->pixmap();
    const std::int32_t width = bitmap.isNull() ? 0 : bitmap.width();
    const std::int32_t height = bitmap.isNull() ? 0 : bitmap.height();
    FImage->setGeometry(IconImageLeft, IconImageTop, width, height);
    QLabel* label = GetLabel();
    label->move(width + IconLabelGap, FImage->y() + height / 2 - label->height() / 2);
    // Made on a panel that may show already, where a new control stays hidden until told.
    label->show();
    if (TQXMPanel* panel = GetPanel())
        panel->resize(panel->width(), FImage->y() + FImage->height() + IconBottomMargin);
}

void TQXMEdit_InfoIcon::DoClear()
{
    if (FLabel)
        FLabel->clear();
}

UString TQXMEdit_InfoIcon::GetDebugInfo()
{
    return TQXMEditorBase::GetDebugInfo()
           + Platform::Format(u", GUI-Init(%s) Visible(%s) Enabled(%s)",
                              UString(IconYesNo((FState & esGUIInitialised) != 0)),
                              UString(IconYesNo(FPanel && !FPanel->isHidden())),
                              UString(IconYesNo(FPanel && FPanel->isEnabled())));
}

bool TQXMEdit_InfoIcon::InitFactoryInfo()
{
    return FindValueEditorFactoryInfo(FFactoryInfo, ClassID);
}

bool TQXMEdit_InfoIcon::CalcSize()
{
    if (!FImage)
        return TQXMEditorBase::CalcSize();
    // The layout sizes the panel by this measure: it keeps the margin below the picture that
    // the update gave the panel.
    return UpdateSizeByControl(FImage, 0, IconBottomMargin);
}

}  // namespace Qxm_ctrls

#include "EditInfoText.h"

#include "ClassDocInfo.h"
#include "EditorLayoutConstants.h"
#include "QXMPanel.h"
#include "ValueEditorPattern.h"

#include <Components/QXMObjectEditor/Core/Container/EditorContainerProviderIntf.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/Editors/ControlOptions.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/LanguageProviderIntf.h>
#include <QXMData/Properties/QXMPropertyManager.h>

#include <QFontInfo>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace Qxm_ctrls {

using Platform::UString;
using Platform::UStringView;

namespace {

constexpr char16_t InfoTextWidthOption[] = u"Width";
constexpr char16_t InfoTextHeightOption[] = u"Height";
constexpr std::int32_t InfoTextDefaultWidth = 250;
constexpr std::int32_t InfoTextLabelGap = 20;
constexpr std::int32_t InfoTextDefaultLines = 5;

const char16_t* InfoYesNo(bool value)
{
    return value ? u"YES" : u"NO";
}

/// The font's height in pixels, as a font's size in pixels is given at 96 DPI.
std::int32_t FontPixelHeight(const QWidget& widget)
{
    const QFont font = widget.font();
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return static_cast<std::int32_t>(std::lround(font.pointSizeF() * 96.0 / 72.0));
}

}  // namespace

TQXMEdit_InfoText::TQXMEdit_InfoText(TQXMEditorGUIFrame* frame,
                                     QWidget* parent,
                                     TQXMEditControllerBase* dataSource,
                                     UStringView propertyName)
    : TQXMEditorBase(frame, parent, dataSource, propertyName)
{}

TQXMEdit_InfoText::~TQXMEdit_InfoText() = default;

TQXMEditorBase* TQXMEdit_InfoText::CreateEditor(TQXMEditorGUIFrame* frame,
                                                QWidget* parent,
                                                TQXMEditControllerBase* dataSource,
                                                UStringView propertyName)
{
    return CreateValueEditor<TQXMEdit_InfoText>(frame, parent, dataSource, propertyName);
}

const TQXMClassDocInfo* TQXMEdit_InfoText::GetClassDocInfo()
{
    static const TQXMClassDocInfo dataTypes[] = {
        {u"StringID", u"Mit dieser ID kann der [Text] (@ref _strings_en_XML) aus der globalen "
                      u"Datenbank erzeugt werden. "}};
    static const TQXMClassDocInfo options[] = {
        {u"PickProperty", ClassDocSeeBaseText},
        {u"Width", u"Definiert die Länge des Textfeldes in Pixeln"}};
    static const TQXMClassDocInfo* const record = MakeValueEditorDocInfo(
        u"InfoText", u"Ist ein Label welches den Text aus einer globalen Text Datenbank bezieht.",
        dataTypes, options);
    return record;
}

bool TQXMEdit_InfoText::HasProperty(const UString& upperName, const Bo_ns::TObjectsList& list)
{
    if (!FDataSource)
        return false;
    if (list.ContainsCaption(upperName)) {
        FSourceProperty = upperName;
        return true;
    }
    FStringID = upperName;
    return !FStringID.empty();
}

void TQXMEdit_InfoText::DoBeginUpdate()
{
    if (FText)
        return;
    (void)GetLabel();
    // Owned by the panel, which the base destroys.
    FText = new QLabel(GetPanel());
    FText->setWordWrap(true);
    FText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FText->show();
}

void TQXMEdit_InfoText::DoUpdate()
{
    QLabel* label = GetLabel();
    if (!FText || !label)
        return;
    const std::int32_t labelWidth = label->width();
    const std::int32_t minLeft = labelWidth != 0 ? DefaultLabelWidth : 0;
    const std::int32_t left =
        labelWidth != 0 ? label->x() + labelWidth + InfoTextLabelGap : label->x();
    FText->move(std::max(minLeft, left), FText->y());
    TControlOptions* options = GetOptions();
    const std::int32_t width =
        FHasWidth ? options->ReadSigned(InfoTextWidthOption) : InfoTextDefaultWidth;
    if (!FStringID.empty()) {
        UString text;
        IQXMEditorContainerProvider* provider = GetContainerProvider();
        if (Bo_ns::IQXMLanguageProvider* language =
                provider ? provider->GetLanguageProvider() : nullptr) {
            text = language->TranslateWithWildcard(FStringID, u"");
            // The provider answers the id itself when it has no text for it.
            if (text == FStringID)
                text.clear();
        }
        const std::int32_t height = FHasHeight
                                        ? options->ReadSigned(InfoTextHeightOption)
                                        : InfoTextDefaultLines * std::abs(FontPixelHeight(*FText));
        FText->setGeometry(FText->x(), label->y(), width, height);
        FText->setText(QString::fromStdU16String(text));
    } else if (Bo_ns::IQXMPropertyManager* properties = FirstSelectedProperties(FDataSource);
               properties && !FSourceProperty.empty()) {
        const UString text = properties->GetPropertyText(FSourceProperty, nullptr, u"");
        FText->setText(QString::fromStdU16String(text));
        const std::int32_t height =
            FHasHeight ? options->ReadSigned(InfoTextHeightOption) : FText->height();
        FText->setGeometry(FText->x(), label->y(), width, height);
    }
    if (TQXMPanel* panel = GetPanel())
        panel->resize(panel->width(), label->y() + FText->height());
}

void TQXMEdit_InfoText::DoClear()
{
    if (FLabel)
        FLabel->clear();
    if (FText)
        FText->clear();
}

UString TQXMEdit_InfoText::GetDebugInfo()
{
    return TQXMEditorBase::GetDebugInfo()
           + Platform::Format(u", GUI-Init(%s) Visible(%s) Enabled(%s)",
                              UString(InfoYesNo((FState & esGUIInitialised) != 0)),
                              UString(InfoYesNo(FPanel && !FPanel->isHidden())),
                              UString(InfoYesNo(FPanel && FPanel->isEnabled())));
}

bool TQXMEdit_InfoText::InitFactoryInfo()
{
    return FindValueEditorFactoryInfo(FFactoryInfo, ClassID);
}

void TQXMEdit_InfoText::InitOptions()
{
    TQXMEditorBase::InitOptions();
    (void)GetOptions()->DeclareSigned(InfoTextWidthOption);
    (void)GetOptions()->DeclareSigned(InfoTextHeightOption);
    FHasWidth = false;
    FHasHeight = false;
}

void TQXMEdit_InfoText::ApplyOptions(const Bo_ns::TObjectsList& assigned)
{
    FHasWidth = IsOptionAssigned(assigned, InfoTextWidthOption);
    FHasHeight = IsOptionAssigned(assigned, InfoTextHeightOption);
}

bool TQXMEdit_InfoText::CalcSize()
{
    if (!FText)
        return TQXMEditorBase::CalcSize();
    return UpdateSizeByControl(FText, 0, 0);
}

}  // namespace Qxm_ctrls

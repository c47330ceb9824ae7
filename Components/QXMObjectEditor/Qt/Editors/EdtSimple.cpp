#include "EdtSimple.h"

#include "ClassDocInfo.h"
#include "EditorLayoutConstants.h"
#include "QXMPanel.h"

#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Properties/QXMPropertyManager.h>

#include <QLabel>

namespace Qxm_ctrls {

using Platform::UString;
using Platform::UStringView;

namespace {

/// What the label's width gets beyond its text, so that a longer value after a refresh is not
/// cut at once.
constexpr std::int32_t SimpleLabelSlack = 50;

}  // namespace

TQXMEditorBase* TQXMEdt_Simple::CreateEditor(TQXMEditorGUIFrame* frame,
                                             QWidget* parent,
                                             TQXMEditControllerBase* dataSource,
                                             UStringView propertyName)
{
    return new TQXMEdt_Simple(frame, parent, dataSource, propertyName);
}

const TQXMClassDocInfo* TQXMEdt_Simple::GetClassDocInfo()
{
    static constexpr TQXMClassDocInfo types[] = {
        {u"String", u"Property vom typ [String] (@ref StringTypes)", 0, nullptr},
    };
    static const TQXMClassDocInfo* const info = MakeEditorClassDocInfo(
        u"StringRO",
        u"Entspricht einem einfachen Label, welches nur lesend auf den wert der property aus "
        u"\"data\" zugreift.",
        types, u"Zur Zeit nicht unterstützt", {});
    return info;
}

void TQXMEdt_Simple::DoBeginUpdate()
{
    (void)GetPanel();
    QLabel* label = GetLabel();
    label->resize(DefaultLabelWidth, label->height());
}

void TQXMEdt_Simple::DoUpdate()
{
    DoUpdateEdLabel();
}

void TQXMEdt_Simple::DoClear()
{
    if (FLabel)
        FLabel->clear();
}

void TQXMEdt_Simple::DoUpdateEdLabel()
{
    if (!FLabel)
        return;
    const UString prefix = FLabelText.empty() ? UString() : Platform::Format(u"%s\t", FLabelText);
    UString value;
    if (FDataSource && !FPropertyName.empty() && !FDataSource->IsGUILocked()) {
        value = FDataSource->GetSelectedElementPropertyText(FPropertyName);
        if (value.empty())
            value = Platform::Format(u"<EMPTY \"%s\">", FPropertyName);
    }
    FLabel->setText(QString::fromStdU16String(Platform::Format(u"%s%s", prefix, value)));
}

UString TQXMEdt_Simple::GetDebugInfo()
{
    return TQXMEditorBase::GetDebugInfo()
           + Platform::Format(
               u", GUI-Init(%s) Visible(%s) Enabled(%s)", YesNo((FState & esGUIInitialised) != 0),
               YesNo(FPanel && !FPanel->isHidden()), YesNo(FPanel && FPanel->isEnabled()));
}

bool TQXMEdt_Simple::InitFactoryInfo()
{
    FFactoryInfo = FindEditorFactoryInfo(&ClassID);
    return true;
}

UString TQXMEdt_Simple::GetDefinitionInfo()
{
    const UString caption = FLabel ? UString(FLabel->text().toStdU16String()) : UString();
    return caption + Platform::Format(u"\n%s", TQXMEditorBase::GetDefinitionInfo());
}

bool TQXMEdt_Simple::CalcSize()
{
    QLabel* label = GetLabel();
    // The label shows its tab expanded, so the width is measured the way it is drawn.
    const std::int32_t textWidth =
        label->fontMetrics().size(Qt::TextExpandTabs | Qt::TextSingleLine, label->text()).width();
    const QMargins margins = GetPanel()->contentsMargins();
    label->resize(textWidth + margins.left() + margins.right() + SimpleLabelSlack, label->height());
    return UpdateSizeByControl(label, 0, 0);
}

}  // namespace Qxm_ctrls

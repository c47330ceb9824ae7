#include "EditLabel.h"

#include "ClassDocInfo.h"
#include "ControlClickFilter.h"
#include "EditKeyFilter.h"
#include "EditorLayoutConstants.h"
#include "QXMPanel.h"
#include "ValueEditorPattern.h"

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/Editors/ControlOptions.h>
#include <PlatformQt/QtColorDialog.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Values/CharFilter.h>
#include <QXMData/Values/Password.h>
#include <QXMData/Values/VarString2.h>

#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include <string>

namespace Qxm_ctrls {

using Platform::UString;
using Platform::UStringView;

namespace {

constexpr char16_t LabelWidthOption[] = u"Width";
constexpr char16_t LabelPwdCharOption[] = u"PwdChar";

constexpr char16_t LabelKeyEnter = 13;
constexpr char16_t LabelKeyBackspace = 8;
constexpr char16_t LabelKeyEscape = 27;
constexpr char16_t LabelKeyPoint = 46;
constexpr char16_t LabelKeyPaste = 22;
constexpr char16_t LabelKeyCut = 24;
constexpr char16_t LabelKeyCopy = 3;
constexpr int LabelKeyDownDelete = 46;

}  // namespace

TQXMEdit_Label::TQXMEdit_Label(TQXMEditorGUIFrame* frame,
                               QWidget* parent,
                               TQXMEditControllerBase* dataSource,
                               UStringView propertyName)
    : TQXMEditorBase(frame, parent, dataSource, propertyName)
{}

TQXMEdit_Label::~TQXMEdit_Label()
{
    // The field outlives this part of the editor until the base destroys the panel; its
    // events must not reach it then.
    delete FSavedWndProc;
    QObject::disconnect(FChangeConnection);
    QObject::disconnect(FExitConnection);
}

TQXMEditorBase* TQXMEdit_Label::CreateEditor(TQXMEditorGUIFrame* frame,
                                             QWidget* parent,
                                             TQXMEditControllerBase* dataSource,
                                             UStringView propertyName)
{
    return CreateValueEditor<TQXMEdit_Label>(frame, parent, dataSource, propertyName);
}

const TQXMClassDocInfo* TQXMEdit_Label::GetClassDocInfo()
{
    static const TQXMClassDocInfo dataTypes[] = {
        {u"String", u"Property vom typ [String] (@ref StringTypes)"}};
    static const TQXMClassDocInfo options[] = {
        {u"PickProperty", ClassDocSeeBaseText},
        {LabelWidthOption, u"Definiert die Länge des Textfeldes in Pixeln"}};
    static const TQXMClassDocInfo* const record = MakeValueEditorDocInfo(
        u"LabelEdit",
        u"Ist ein Textfeld mit dem der Inhalt einer Property (Variable) dargestellt oder "
        u"verändert werden kann.",
        dataTypes, options);
    return record;
}

void TQXMEdit_Label::SetEditorFocus()
{
    if (FEdit && FEdit->text().isEmpty())
        FocusValueControl(FEdit);
}

void TQXMEdit_Label::DoBeginUpdate()
{
    if (FEdit)
        return;
    QLabel* label = GetLabel();
    WatchControlClicks(label, [this, label] { ControlClicked(label); });
    // Owned by the panel, which the base destroys.
    FEdit = new QLineEdit(GetPanel());
    FEdit->setGeometry(ValueControlLeft, ValueControlTop, ValueFieldWidth, ValueControlHeight);
    FSavedWndProc = WatchEditKeys(FEdit, {[this](char16_t& key) { EditKeyPress(FEdit, key); },
                                          [this](int virtualKey) { EditKeyDown(virtualKey); },
                                          [this] { EditEnter(); }, [this] { EditWndProc(); }});
    FChangeConnection =
        QObject::connect(FEdit, &QLineEdit::textChanged, [this](const QString&) { EditChange(); });
    FExitConnection =
        QObject::connect(FEdit, &QLineEdit::editingFinished, [this] { EditExit(FEdit); });
    // Controls made on a panel that shows already stay hidden until told.
    FEdit->show();
}

void TQXMEdit_Label::DoUpdate()
{
    if (!FEdit || !FDataSource)
        return;
    Bo_ns::IQXMPropertyManager* properties = FirstSelectedProperties(FDataSource);
    if (!properties)
        return;
    FEdit->resize(FHasWidth ? GetOptions()->ReadSigned(LabelWidthOption) : ValueFieldWidth,
                  FEdit->height());
    if (FPassword) {
        const UString mask = GetOptions()->ReadText(LabelPwdCharOption);
        FEdit->setEchoMode(QLineEdit::Password);
        FEdit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: %1; }")
                                 .arg(static_cast<int>(mask[0])));
    }
    Bo_ns::IQXMProperty* property = properties->FindProperty(FPropertyName, false);
    if (!property)
        return;
    Bo_ns::TQXMPropertyData value;
    const bool hasValue = property->GetValue(value);
    if (PropertyTypeCode(*property) == Platform::VT_USERDEFINED) {
        Bo_ns::IQXMClass* object = hasValue ? value.AsObject() : nullptr;
        if (FPassword) {
            // Only the stored digest, masked: the typed text is never kept.
            if (auto* password = dynamic_cast<Bo_ns::IPassword*>(object))
                FEdit->setText(QString::fromStdU16String(password->GetText()));
            return;
        }
        const auto* text = dynamic_cast<const Bo_ns::TBVarString2*>(object);
        if (!text)
            return;
        FCharFilter = &text->GetCharFilter();
        FEdit->setMaxLength(text->GetMaxLength());
        FEdit->setText(
            QString::fromStdU16String(FDataSource->GetSelectionText(FPropertyName, true)));
        return;
    }
    UString text;
    if (!hasValue || !property->GetValueText(text, nullptr))
        text.clear();
    FEdit->setText(QString::fromStdU16String(text));
}

void TQXMEdit_Label::DoClear()
{
    if (FEdit)
        FEdit->clear();
}

bool TQXMEdit_Label::InitFactoryInfo()
{
    return FindValueEditorFactoryInfo(FFactoryInfo, ClassID);
}

void TQXMEdit_Label::InitOptions()
{
    TQXMEditorBase::InitOptions();
    (void)GetOptions()->DeclareSigned(LabelWidthOption);
    (void)GetOptions()->DeclareText(LabelPwdCharOption);
    FHasWidth = false;
    FPassword = false;
}

void TQXMEdit_Label::ApplyOptions(const Bo_ns::TObjectsList& assigned)
{
    FHasWidth = IsOptionAssigned(assigned, LabelWidthOption);
    FPassword = IsOptionAssigned(assigned, LabelPwdCharOption)
                && GetOptions()->ReadText(LabelPwdCharOption).size() == 1;
}

bool TQXMEdit_Label::CalcSize()
{
    if (!FEdit)
        return TQXMEditorBase::CalcSize();
    const bool labelled = FLabel && !FLabel->text().isEmpty();
    FEdit->move(labelled ? ValueControlLeft : 0, FEdit->y());
    return UpdateSizeByControl(FEdit, 0, 0);
}

void TQXMEdit_Label::EditEnter()
{
    FModified = false;
    SetEditColor(Platform::Ui::clWindow);
}

void TQXMEdit_Label::EditExit(QObject* sender)
{
    if (FModified && FEdit && sender == FEdit)
        WriteText(FEdit->text().toStdU16String());
}

void TQXMEdit_Label::EditWndProc()
{
    EditExit(FEdit);
}

void TQXMEdit_Label::EditKeyPress(QObject* sender, char16_t& key)
{
    switch (key) {
    case LabelKeyEnter:
        if (sender == FEdit && FModified)
            WriteText(FEdit->text().toStdU16String());
        return;
    case LabelKeyBackspace:
    case LabelKeyEscape:
    case LabelKeyPoint:
        MarkAndValidate();
        return;
    case LabelKeyPaste:
        // A text the filter refuses makes way for the pasted one.
        if (FCharFilter && FEdit) {
            const std::u16string current = FEdit->text().toStdU16String();
            if (!FCharFilter->IsTextAllowed(current.c_str(), Bo_ns::cfkEntry))
                FEdit->clear();
        }
        MarkAndValidate();
        return;
    case LabelKeyCut:
        MarkAndValidate();
        return;
    case LabelKeyCopy:
        return;
    default:
        break;
    }
    if (FCharFilter && !FCharFilter->IsCharAllowed(key, Bo_ns::cfkEntry)) {
        key = 0;
        return;
    }
    MarkAndValidate();
}

void TQXMEdit_Label::EditKeyDown(int virtualKey)
{
    if (virtualKey == LabelKeyDownDelete)
        MarkAndValidate();
}

void TQXMEdit_Label::EditChange()
{
    if (FModified)
        ValidateText();
}

void TQXMEdit_Label::ValidateText()
{
    Bo_ns::IQXMPropertyManager* properties = FirstSelectedProperties(FDataSource);
    Bo_ns::IQXMProperty* property =
        properties && FEdit ? properties->FindProperty(FPropertyName, false) : nullptr;
    if (!property)
        return;
    const Bo_ns::tpres* presentation = property->GetInfo().GetPresentation();
    const Bo_ns::TQXMPropertyData typed(UString(FEdit->text().toStdU16String()));
    Bo_ns::TQXMPropertyData converted;
    const bool accepted = presentation
                          && presentation->ConvertInput(dynamic_cast<Bo_ns::IQXMClass*>(properties),
                                                        typed, converted);
    SetEditColor(accepted ? AcceptedColor : RefusedColor);
}

void TQXMEdit_Label::WriteText(const UString& text)
{
    if (!FDataSource || FDataSource->IsGUILocked() || FDataSource->IsActionRunning(ecaSetProperty))
        return;
    if (FPassword) {
        Bo_ns::TPassword password;
        password.Set(text);
        (void)ECChangeProperty<Bo_ns::IQXMClass*>(FDataSource, &password, FPropertyName);
    } else {
        (void)ECChangeProperty<UString>(FDataSource, text, FPropertyName);
    }
    SetEditColor(Platform::Ui::clWindow);
    FModified = false;
}

void TQXMEdit_Label::SetEditColor(Platform::Ui::TColor color)
{
    FEditColor = color;
    if (!FEdit)
        return;
    QPalette palette = FEdit->palette();
    palette.setColor(QPalette::Base, PlatformQt::ColorToQColor(color));
    FEdit->setPalette(palette);
}

void TQXMEdit_Label::MarkAndValidate()
{
    FModified = true;
    ValidateText();
}

}  // namespace Qxm_ctrls

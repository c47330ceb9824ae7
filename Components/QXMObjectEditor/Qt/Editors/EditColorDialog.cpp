/*
 * Edits one colour in two ways that end in the same write. DoBeginUpdate builds a digit field and
 * a button on the panel, and DoUpdate fills the field from the first selected object, with the
 * colour as its background. Typed keys raise FModified; Enter or leaving the field then sends the
 * text through WriteText and OpaqueColorFromDigits to WriteColor. The button hands the dialog's
 * result directly to WriteColor, which runs the set-property action. Reads and writes use the
 * fixed property "RGBValue", not the name given to the constructor.
 */
#include "EditColorDialog.h"

#include "ClassDocInfo.h"
#include "EditKeyFilter.h"
#include "EditorLayoutConstants.h"
#include "QXMPanel.h"
#include "ValueEditorPattern.h"

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Platform/Text/StrToInt.h>
#include <Platform/Ui/ColorDialog.h>
#include <Platform/Ui/ColorValues.h>
#include <PlatformQt/QtColorDialog.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Values/CharFilter.h>

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include <optional>

namespace Qxm_ctrls {

using Platform::UString;
using Platform::UStringView;

namespace {

constexpr char16_t ColorValueProperty[] = u"RGBValue";
constexpr char16_t ColorChangeText[] = u"Set new Color";
// The field's outer margins, which its width leaves room for beside the button.
constexpr int ColorEditMargin = 3;
constexpr int ColorEditSpacing = 6;
constexpr int ColorButtonGap = 10;
// One number for three places that must agree: the field's length limit, the zero-padded width
// DoUpdate shows and the digits OpaqueColorFromDigits reads.
constexpr int ColorDigits = 6;
// Colours brighter than this take black digits, the others white ones.
constexpr std::uint8_t ColorLightThreshold = 136;

constexpr char16_t ColorKeyEnter = 13;
constexpr char16_t ColorKeyBackspace = 8;
constexpr char16_t ColorKeyEscape = 27;
constexpr char16_t ColorKeyPoint = 46;
constexpr char16_t ColorKeyPaste = 22;
constexpr char16_t ColorKeyCut = 24;
constexpr char16_t ColorKeyCopy = 3;
constexpr int ColorKeyDelete = 46;

// The background is more than display: SelectClick reads it back as the colour the dialog starts
// with, so it must hold the plain colour.
void SetEditColours(QLineEdit& edit, Platform::Ui::TColor colour)
{
    QPalette palette = edit.palette();
    palette.setColor(QPalette::Base, PlatformQt::ColorToQColor(colour));
    palette.setColor(QPalette::Text, PlatformQt::ColorToQColor(
                                         Platform::Ui::IsLightColor(colour, ColorLightThreshold)
                                             ? Platform::Ui::clBlack
                                             : Platform::Ui::clWhite));
    edit.setPalette(palette);
}

}  // namespace

std::uint32_t OpaqueColorFromDigits(UStringView digits)
{
    const UStringView read = digits.substr(0, ColorDigits);
    // Starting from 0xFF, each digit moves the value four bits up, so six digits carry the FF to
    // the top byte: "12AB34" gives 0xFF12AB34. Fewer digits carry it less far: "12" gives 0xFF12,
    // and empty text leaves 0xFF.
    std::uint32_t value = 0xFF;
    for (char16_t c : read) {
        const std::optional<std::uint32_t> digit = Platform::HexDigitValue(c);
        if (!digit)
            return 0;
        value = (value << 4) | *digit;
    }
    return value;
}

TQXMEdit_ColorDialog::TQXMEdit_ColorDialog(TQXMEditorGUIFrame* frame,
                                           QWidget* parent,
                                           TQXMEditControllerBase* dataSource,
                                           UStringView propertyName)
    : TQXMEditorBase(frame, parent, dataSource, propertyName)
{}

// FEditKeys belongs to FEdit; deleting it first takes it out of its parent, so the field does not
// delete it again.
TQXMEdit_ColorDialog::~TQXMEdit_ColorDialog()
{
    // The controls outlive this part of the editor until the base destroys the panel; their
    // events must not reach it then.
    delete FEditKeys;
    // The click handler holds a plain this and has no receiver object, so Qt would not drop the
    // connection when the editor goes.
    if (FButton)
        QObject::disconnect(FButton, nullptr, nullptr, nullptr);
}

TQXMEditorBase* TQXMEdit_ColorDialog::CreateEditor(TQXMEditorGUIFrame* frame,
                                                   QWidget* parent,
                                                   TQXMEditControllerBase* dataSource,
                                                   UStringView propertyName)
{
    return CreateValueEditor<TQXMEdit_ColorDialog>(frame, parent, dataSource, propertyName);
}

const TQXMClassDocInfo* TQXMEdit_ColorDialog::GetClassDocInfo()
{
    static const TQXMClassDocInfo dataTypes[] = {
        {ColorValueProperty, u"Farbe als ARGB-Wert (0xAARRGGBB), immer in der Property RGBValue."},
    };
    static const TQXMClassDocInfo* const record = MakeValueEditorDocInfo(
        u"ColorDialog",
        u"Zeigt die Farbe als Hexadezimalwert RRGGBB und wählt sie mit dem Farbdialog.", dataTypes,
        {});
    return record;
}

void TQXMEdit_ColorDialog::DoBeginUpdate()
{
    if (!FEdit) {
        FEdit = new QLineEdit(GetPanel());
        // The field gives up 2 * 3 + 6 = 12 pixels besides the button's width. With the gap of 10
        // before the button, the pair ends 2 pixels short of ValueFieldWidth.
        FEdit->setGeometry(ValueControlLeft, ValueControlTop,
                           ValueFieldWidth - ButtonWidth - 2 * ColorEditMargin - ColorEditSpacing,
                           ValueControlHeight);
        FEdit->setFrame(true);
        FEdit->setMaxLength(ColorDigits);
        FEdit->setAlignment(Qt::AlignCenter);
        FEdit->setVisible(true);
        FEditKeys = WatchEditKeys(FEdit, {[this](char16_t& key) { EditKeyPress(key); },
                                          [this](int virtualKey) { EditKeyDown(virtualKey); },
                                          [this] { EditEnter(); }, [this] { EditExit(); }});
    }
    if (!FButton) {
        FButton = new QPushButton(QStringLiteral("Select..."), GetPanel());
        FButton->setGeometry(FEdit->x() + FEdit->width() + ColorButtonGap, ValueControlTop,
                             ButtonWidth, ButtonHeight);
        QObject::connect(FButton, &QPushButton::clicked, [this] { SelectClick(); });
        // A control made on a panel that shows already stays hidden until told.
        FButton->show();
        QLabel* label = GetLabel();
        label->move(label->x(), LabelTop);
    }
}

void TQXMEdit_ColorDialog::DoUpdate()
{
    if (!FEdit)
        return;
    Bo_ns::IQXMProperty* property = FindFirstSelectedProperty(FDataSource, ColorValueProperty);
    Bo_ns::TQXMPropertyData value;
    if (!property || !property->GetValue(value))
        return;
    // A missing property or a value that cannot be read has returned above and left the last
    // colour and digits showing.
    const std::uint32_t argb = value.AsUInt();
    SetEditColours(*FEdit, Platform::Ui::ARGBToColor(argb));
    // The mask drops the alpha byte and the padding keeps leading zeros: 0xFF00C8FF shows as
    // "00C8FF".
    FEdit->setText(
        QStringLiteral("%1").arg(argb & 0x00FFFFFF, ColorDigits, 16, QLatin1Char('0')).toUpper());
}

void TQXMEdit_ColorDialog::DoClear()
{
    GetLabel()->setText(QStringLiteral("<empty>"));
}

UString TQXMEdit_ColorDialog::GetDebugInfo()
{
    return TQXMEditorBase::GetDebugInfo();
}

bool TQXMEdit_ColorDialog::InitFactoryInfo()
{
    return FindValueEditorFactoryInfo(FFactoryInfo, ClassID);
}

void TQXMEdit_ColorDialog::InitOptions()
{
    TQXMEditorBase::InitOptions();
}

bool TQXMEdit_ColorDialog::CalcSize()
{
    if (!FButton)
        return TQXMEditorBase::CalcSize();
    return UpdateSizeByControl(FButton, 0, 0);
}

void TQXMEdit_ColorDialog::SelectClick()
{
    if (FUpdating || !FEdit)
        return;
    // The dialog takes this colour as its start and returns the choice in the same variable; when
    // it is cancelled nothing is written.
    Platform::Ui::TColor colour = PlatformQt::QColorToColor(FEdit->palette().color(QPalette::Base));
    if (Platform::Ui::ExecuteColorDialog(colour,
                                         Platform::Ui::cdFullOpen | Platform::Ui::cdAnyColor))
        WriteColor(static_cast<std::int32_t>(Platform::Ui::ColorToARGB(colour)));
}

void TQXMEdit_ColorDialog::EditEnter()
{
    // Each visit to the field starts unmodified, so entering and leaving without a key writes
    // nothing.
    FModified = false;
}

void TQXMEdit_ColorDialog::EditExit()
{
    // After Enter has written, WriteText has cleared FModified, so leaving does not write the same
    // text again. A write refused by WriteText keeps the flag, and leaving tries once more.
    if (FModified && FEdit)
        WriteText(FEdit->text().toStdU16String());
}

void TQXMEdit_ColorDialog::EditKeyPress(char16_t& key)
{
    const Bo_ns::ICharFilter& hexDigits = Bo_ns::CharFilterHexDigits();
    // Control keys arrive here as characters and are sorted out before the hexadecimal filter can
    // swallow them. Copy changes nothing and so leaves FModified alone.
    switch (key) {
    case ColorKeyEnter:
        if (FModified && FEdit)
            WriteText(FEdit->text().toStdU16String());
        return;
    case ColorKeyBackspace:
    case ColorKeyEscape:
    case ColorKeyPoint:
        FModified = true;
        return;
    case ColorKeyPaste:
        // A pasted colour replaces what is not one already.
        if (FEdit
            && !hexDigits.IsTextAllowed(FEdit->text().toStdU16String().c_str(), Bo_ns::cfkEntry))
            FEdit->clear();
        FModified = true;
        return;
    case ColorKeyCut:
        FModified = true;
        return;
    case ColorKeyCopy:
        return;
    default:
        break;
    }
    // Zero tells the key watcher to swallow the character, so a typed "G" does not enter the field
    // and does not count as a change.
    if (!hexDigits.IsCharAllowed(key, Bo_ns::cfkEntry)) {
        key = 0;
        return;
    }
    FModified = true;
}

void TQXMEdit_ColorDialog::EditKeyDown(int virtualKey)
{
    if (virtualKey == ColorKeyDelete)
        FModified = true;
}

void TQXMEdit_ColorDialog::WriteText(const UString& text)
{
    // Refuses while the editor is being updated, the controller locks its GUI or a set-property
    // action runs, so a focus change during a write cannot start another.
    if (FUpdating || !FDataSource || FDataSource->IsGUILocked()
        || FDataSource->IsActionRunning(ecaSetProperty))
        return;
    // The cast keeps the bits: 0xFF12AB34 goes on as the negative number -15553740.
    WriteColor(static_cast<std::int32_t>(OpaqueColorFromDigits(text)));
    FModified = false;
}

void TQXMEdit_ColorDialog::WriteColor(std::int32_t value)
{
    if (!FDataSource || !FindFirstSelectedProperty(FDataSource, ColorValueProperty))
        return;
    TQXMEditCtrlDragObject* params =
        FDataSource->CreateActionParams(ecaSetProperty, Platform::Ui::TControlHandle(), true, true);
    if (!params)
        return;
    (void)params->SetParam<std::int32_t>(ParamPropertyValue, value);
    (void)params->SetParam<UString>(ParamPropertyName, UString(ColorValueProperty));
    (void)params->SetParam<UString>(ParamPropertyValueStr, UString(ColorChangeText));
    (void)FDataSource->PerformAction(ecaSetProperty, params);
}

}  // namespace Qxm_ctrls

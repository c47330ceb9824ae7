/*
 * Edits an integer or item-ID property with a text field, a pair of arrows and an optional units
 * label. DoUpdate carries the property's range and value into the arrows, and the arrows are
 * associated with the field. In the other direction typed text and arrow clicks both go through
 * ApplyText, which parses and clamps, and then WriteValue, which picks the way of writing by the
 * property's type. FModified marks typed text that is not yet written: key presses set it,
 * WriteValue and entering the field clear it. The option flags have to be set by ApplyOptions
 * before DoUpdate for the options to take effect.
 */
#include "EditUpDown.h"

#include "ClassDocInfo.h"
#include "ControlClickFilter.h"
#include "EditKeyFilter.h"
#include "EditorLayoutConstants.h"
#include "NumericTypeDocs.h"
#include "QXMPanel.h"
#include "UpDownControl.h"
#include "ValueEditorPattern.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/Editors/ControlOptions.h>
#include <Platform/Text/StrToInt.h>
#include <Platform/Ui/ColorValues.h>
#include <PlatformQt/QtColorDialog.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Properties/TypeDescriptor.h>

#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include <algorithm>

namespace Qxm_ctrls {

using Platform::UString;
using Platform::UStringView;

namespace {

// These names are used for declaring, testing and reading the options as well as in the class
// documentation, so all of these places have to share one spelling.
constexpr char16_t UpDownMinOption[] = u"UDMin";
constexpr char16_t UpDownMaxOption[] = u"UDMax";
constexpr char16_t UpDownUnitsOption[] = u"Units";
constexpr char16_t UpDownAllowedChars[] = u"0123456789,.-";
// What ApplyText's parse answers for a text that is no number.
constexpr std::int32_t UpDownNoNumber = 0x7FFFFFFA;
constexpr int UpDownUnitsGap = 4;
// The units text's place after each update, a pixel nearer than on creation.
constexpr int UpDownUpdatedUnitsGap = 3;

// Character codes as EditKeyPress compares them with the typed key.
constexpr char16_t UpDownKeyEnter = 13;
constexpr char16_t UpDownKeyBackspace = 8;
constexpr char16_t UpDownKeyEscape = 27;
constexpr char16_t UpDownKeyPoint = 46;

/// The range and position the property's type gives the arrows; false for a type they do not
/// edit.
struct TUpDownRange
{
    std::int32_t Min = 0;
    std::int32_t Max = 0;
    std::int32_t Position = 0;
};

// Returns false before touching range when the type is not handled, the value cannot be read or a
// reference has no schema, so the caller keeps the arrows as they were. UDMin and UDMax are
// considered for plain integers but not for item IDs.
bool ReadUpDownRange(Bo_ns::IQXMProperty& property,
                     TControlOptions& options,
                     bool hasMin,
                     bool hasMax,
                     TUpDownRange& range)
{
    const Platform::VARTYPE code = PropertyTypeCode(property);
    if (code == Platform::VT_USERDEFINED) {
        // Always the ids the reference's definition spans.
        const Bo_ns::IItemIDRefBase* reference = PropertyItemReference(property);
        const Bo_ns::IQXMItemIDDef* definition = reference ? reference->GetDef() : nullptr;
        const Bo_ns::TObjectIDSchema* schema = definition ? definition->GetSchema() : nullptr;
        if (!schema)
            return false;
        range.Min = static_cast<std::int32_t>(schema->Minimum);
        // The bounds and the ID are unsigned in the schema and reference, while the arrows work
        // with signed 32-bit numbers, hence the casts.
        range.Max = static_cast<std::int32_t>(schema->Maximum);
        range.Position = static_cast<std::int32_t>(reference->GetID());
        return true;
    }
    Bo_ns::TQXMPropertyData value;
    if (!property.GetValue(value))
        return false;
    const Bo_ns::ttyp* type = property.GetInfo().GetType();
    // Without a type descriptor both bounds fall back to 0, and the range then depends on the
    // UDMin and UDMax options alone.
    const std::uint32_t typeMin = type ? type->GetMinimum() : 0;
    const std::uint32_t typeMax = type ? type->GetMaximum() : 0;
    // An assigned option wins over the type's bound. The separate flag is needed because 0 is a
    // valid bound and could not serve as a sign for "not assigned".
    const auto signedBound = [&](const char16_t* name, bool has, std::int32_t fallback) {
        return has ? options.ReadSigned(name) : fallback;
    };
    const auto unsignedBound = [&](const char16_t* name, bool has, std::uint32_t fallback) {
        return static_cast<std::int32_t>(has ? options.ReadUnsigned(name) : fallback);
    };
    switch (code) {
    case Platform::VT_I2:
        // The type delivers its bounds as unsigned 32-bit numbers, and narrowing to the property's
        // own width brings the sign back: 0xFFFF8000 becomes -32768 as a 16-bit value. Widening it
        // without this step would lose the sign for a bound held as 0x8000.
        range.Min = signedBound(UpDownMinOption, hasMin, static_cast<std::int16_t>(typeMin));
        range.Max = signedBound(UpDownMaxOption, hasMax, static_cast<std::int16_t>(typeMax));
        range.Position = value.AsShort();
        return true;
    case Platform::VT_I4:
        range.Min = signedBound(UpDownMinOption, hasMin, static_cast<std::int32_t>(typeMin));
        range.Max = signedBound(UpDownMaxOption, hasMax, static_cast<std::int32_t>(typeMax));
        range.Position = value.AsInt();
        return true;
    case Platform::VT_I1:
        range.Min = signedBound(UpDownMinOption, hasMin, static_cast<std::int8_t>(typeMin));
        range.Max = signedBound(UpDownMaxOption, hasMax, static_cast<std::int8_t>(typeMax));
        // The cast makes the character value signed whatever the signedness of the platform's
        // char, so a byte of 0xFF becomes -1 and fits the signed range above.
        range.Position = static_cast<std::int8_t>(value.AsChar());
        return true;
    case Platform::VT_UI1:
    case Platform::VT_UI2:
    case Platform::VT_UI4:
        range.Min = unsignedBound(UpDownMinOption, hasMin, typeMin);
        range.Max = unsignedBound(UpDownMaxOption, hasMax, typeMax);
        // The unsigned types share their bounds and differ only in the accessor that reads the
        // value.
        range.Position = code == Platform::VT_UI1   ? value.AsUChar()
                         : code == Platform::VT_UI2 ? value.AsUShort()
                                                    : static_cast<std::int32_t>(value.AsUInt());
        return true;
    default:
        // Types without a case here, such as VT_BOOL, get no range.
        return false;
    }
}

}  // namespace

TQXMEdit_UpDown::TQXMEdit_UpDown(TQXMEditorGUIFrame* frame,
                                 QWidget* parent,
                                 TQXMEditControllerBase* dataSource,
                                 UStringView propertyName)
    : TQXMEditorBase(frame, parent, dataSource, propertyName)
    , FAllowedChars(UpDownAllowedChars)
{}

TQXMEdit_UpDown::~TQXMEdit_UpDown()
{
    // The controls outlive this part of the editor until the base destroys the panel; their
    // events must not reach it then.
    delete FEditKeys;
    if (FUpDown) {
        FUpDown->OnChanging = nullptr;
        FUpDown->OnClick = nullptr;
        FUpDown->OnEnter = nullptr;
    }
    FAllowedChars.clear();
}

TQXMEditorBase* TQXMEdit_UpDown::CreateEditor(TQXMEditorGUIFrame* frame,
                                              QWidget* parent,
                                              TQXMEditControllerBase* dataSource,
                                              UStringView propertyName)
{
    return CreateValueEditor<TQXMEdit_UpDown>(frame, parent, dataSource, propertyName);
}

const TQXMClassDocInfo* TQXMEdit_UpDown::GetClassDocInfo()
{
    static const TQXMClassDocInfo options[] = {
        {u"PickProperty", ClassDocSeeBaseText},
        {UpDownMinOption, NumericMinimumDocText},
        {UpDownMaxOption, NumericMaximumDocText},
        {UpDownUnitsOption, u"Einheit für den angezeigten Wert."},
        {u"LabelSize", u"Definiert die Größe in Pixeln des Textes vor dem UpDown control."},
    };
    static const TQXMClassDocInfo* const record =
        MakeValueEditorDocInfo(u"UpDown",
                               u"Entspricht einem UpDown-Control um die mit \"data\" angegebenen "
                               u"ItemID zu editieren.",
                               NumericEditorDocTypes(), options);
    return record;
}

void TQXMEdit_UpDown::DoBeginUpdate()
{
    // FUpDown stands for the whole set of controls: the field, the arrows and the units label are
    // created together, so the other methods test this one pointer before using the rest.
    if (FUpDown)
        return;
    QLabel* label = GetLabel();
    label->move(label->x(), LabelTop);
    WatchControlClicks(label, [this, label] { ControlClicked(label); });

    FEdit = new QLineEdit(GetPanel());
    // The field starts where the label ends, so its position depends on the label's current width;
    // CalcSize repeats the move when that width changes.
    FEdit->setGeometry(label->width(), ValueControlTop, FEdit->width(), ValueControlHeight);
    FEditKeys = WatchEditKeys(FEdit, {[this](char16_t& key) { EditKeyPress(key); }, nullptr,
                                      [this] { EditEnter(); }, [this] { EditExit(); }});

    FUpDown = new TQXMUpDownControl(GetPanel());
    // The field gets what label and arrows leave of ValueFieldWidth, but at least MinEditWidth.
    // The arrows must exist by now because their width is part of the sum.
    FEdit->resize(std::max(ValueFieldWidth - label->width() - FUpDown->width(), MinEditWidth),
                  FEdit->height());
    // Associated after the field has its final width, because the arrows take their place from the
    // field's edge. The units label below is in turn placed from the arrows, so this order
    // matters.
    FUpDown->SetAssociate(FEdit);
    FUpDown->OnClick = [this](bool /*up*/) { UpDownClick(); };
    FUpDown->OnEnter = [this] { UpDownEnter(); };
    FUpDown->OnChanging = [this] { return UpDownChanging(); };

    FUnitsLabel = new QLabel(GetPanel());
    FUnitsLabel->move(FUpDown->x() + FUpDown->width() + UpDownUnitsGap, label->y());
    // Controls made on a panel that shows already stay hidden until told.
    for (QWidget* control : {static_cast<QWidget*>(FEdit), static_cast<QWidget*>(FUpDown),
                             static_cast<QWidget*>(FUnitsLabel)})
        control->show();
}

void TQXMEdit_UpDown::DoUpdate()
{
    if (!FUpDown || !FDataSource)
        return;
    // With nothing selected the range is left alone, but the clamping and the units text below
    // still run.
    Bo_ns::IQXMPropertyManager* properties = FirstSelectedProperties(FDataSource);
    if (properties) {
        Bo_ns::IQXMProperty* property = properties->FindProperty(FPropertyName, false);
        // A property missing on the first object (shown by "ForceVisible") shows nothing.
        if (!property)
            return;
        TUpDownRange range;
        if (ReadUpDownRange(*property, *GetOptions(), FHasUDMin, FHasUDMax, range)) {
            // The bounds are set before the position, so that the new value meets its own range
            // and not the one of the previous object.
            FUpDown->SetMin(range.Min);
            FUpDown->SetMax(range.Max);
            FUpDown->SetPosition(range.Position);
        }
    }
    // The value can lie outside bounds narrowed by UDMin or UDMax. A property of 250 with a UDMax
    // of 100 is shown as 100; this method itself writes nothing back.
    if (FUpDown->Position() > FUpDown->Max())
        FUpDown->SetPosition(FUpDown->Max());
    if (FUpDown->Position() < FUpDown->Min())
        FUpDown->SetPosition(FUpDown->Min());
    // The text is cleared when the option is not assigned, so that units shown earlier do not stay
    // behind. adjustSize then fits the label to the new text.
    FUnitsLabel->setText(FHasUnits
                             ? QString::fromStdU16String(GetOptions()->ReadText(UpDownUnitsOption))
                             : QString());
    FUnitsLabel->adjustSize();
    FUnitsLabel->move(FUpDown->x() + FUpDown->width() + UpDownUpdatedUnitsGap, FUnitsLabel->y());
}

void TQXMEdit_UpDown::DoClear()
{
    // Only the label is changed; the field and the arrows keep their last content.
    GetLabel()->setText(QStringLiteral("<empty>"));
}

UString TQXMEdit_UpDown::GetDebugInfo()
{
    return TQXMEditorBase::GetDebugInfo() + ValueEditorDebugSuffix(FState, FUpDown, FPanel.get());
}

bool TQXMEdit_UpDown::InitFactoryInfo()
{
    return FindValueEditorFactoryInfo(FFactoryInfo, ClassID);
}

void TQXMEdit_UpDown::InitOptions()
{
    TQXMEditorBase::InitOptions();
    (void)GetOptions()->DeclareSigned(UpDownMinOption);
    (void)GetOptions()->DeclareSigned(UpDownMaxOption);
    (void)GetOptions()->DeclareText(UpDownUnitsOption);
    // The flags start as false and are filled by ApplyOptions from the options that were really
    // assigned.
    FHasUDMin = false;
    FHasUDMax = false;
    FHasUnits = false;
}

void TQXMEdit_UpDown::ApplyOptions(const Bo_ns::TObjectsList& assigned)
{
    FHasUDMin = IsOptionAssigned(assigned, UpDownMinOption);
    FHasUDMax = IsOptionAssigned(assigned, UpDownMaxOption);
    FHasUnits = IsOptionAssigned(assigned, UpDownUnitsOption);
}

bool TQXMEdit_UpDown::CalcSize()
{
    if (!FUpDown)
        return TQXMEditorBase::CalcSize();
    const std::int32_t labelSize = GetLabelSizeOption();
    // A negative label size leaves the layout as it is, whereas 0 counts as a size and gives the
    // label no width. Field, arrows and units are moved in this order because each is placed from
    // the one before.
    if (labelSize >= 0) {
        QLabel* label = GetLabel();
        label->resize(labelSize, label->height());
        FEdit->move(label->width(), FEdit->y());
        // The arrows keep to the field's edge.
        FUpDown->SetAssociate(FEdit);
        FUnitsLabel->move(FUpDown->x() + FUpDown->width() + UpDownUnitsGap, FUnitsLabel->y());
    }
    return UpdateSizeByControl(FUpDown, 0, 0);
}

void TQXMEdit_UpDown::EditEnter()
{
    // Each visit to the field starts unmodified, so leaving it without typing writes nothing.
    FModified = false;
    SetEditColor(Platform::Ui::clWindow);
}

void TQXMEdit_UpDown::EditExit()
{
    // Leaving the field commits typed text, which is also how UpDownChanging gets it written
    // before an arrow step.
    if (FModified && FEdit)
        ApplyText(FEdit->text().toStdU16String());
}

void TQXMEdit_UpDown::EditKeyPress(char16_t& key)
{
    switch (key) {
    case UpDownKeyEnter:
        // Enter writes at once. After a successful write FModified is false, so leaving the field
        // afterwards does not write the same text again.
        if (FModified && FEdit)
            ApplyText(FEdit->text().toStdU16String());
        return;
    // These keys skip the test against the allowed characters and count as a change; Backspace and
    // Escape are not in that set and would otherwise be dropped.
    case UpDownKeyBackspace:
    case UpDownKeyEscape:
    case UpDownKeyPoint:
        MarkModified();
        return;
    default:
        break;
    }
    // A character outside the set is cancelled by setting the caller's key to 0, and the field is
    // not marked as modified. An empty set lets every character through.
    if (!FAllowedChars.empty() && FAllowedChars.find(key) == UString::npos) {
        key = 0;
        return;
    }
    MarkModified();
}

void TQXMEdit_UpDown::UpDownEnter()
{
    FocusValueControl(FEdit);
}

bool TQXMEdit_UpDown::UpDownChanging()
{
    // Taking the focus lets the field write what was typed before the arrows step.
    if (!FUpdating)
        FocusValueControl(FUpDown);
    return true;
}

void TQXMEdit_UpDown::UpDownClick()
{
    // The new position takes the same path as typed text, so the guards, the clamping and the
    // write are shared.
    if (FUpDown)
        ApplyText(QString::number(FUpDown->Position()).toStdU16String());
}

void TQXMEdit_UpDown::ApplyText(const UString& text)
{
    // While the editor itself is updating or the controller has locked the interface, changes of
    // the controls do not come from the user and must not be written.
    if (FUpdating || !FDataSource || FDataSource->IsGUILocked() || !FUpDown)
        return;
    std::int32_t number = UpDownNoNumber;
    // Text that is no number leaves the property, the field and FModified untouched, so the field
    // keeps its modified colour and the user can correct the entry.
    if (!Platform::TryDecimalStrToInt(text, number) || number == UpDownNoNumber)
        return;
    // The limits are those DoUpdate last gave the arrows. With a range of 0 to 100 the text "250"
    // is written as 100, and the field is then changed to "100" to show what was stored.
    std::int32_t clamped = number;
    if (clamped < FUpDown->Min())
        clamped = FUpDown->Min();
    if (clamped > FUpDown->Max())
        clamped = FUpDown->Max();
    WriteValue(clamped);
    if (clamped != number && FEdit)
        FEdit->setText(QString::number(clamped));
}

void TQXMEdit_UpDown::WriteValue(std::int32_t value)
{
    // No write is started while a set-property action is already running, which keeps one write
    // from setting off another. The field is still reset below.
    if (FDataSource && !FDataSource->IsActionRunning(ecaSetProperty)) {
        Bo_ns::IQXMPropertyManager* properties = FirstSelectedProperties(FDataSource);
        Bo_ns::IQXMProperty* property =
            properties ? properties->FindProperty(FPropertyName, false) : nullptr;
        // A missing property gets VT_EMPTY, which matches no branch below. The item-ID branch can
        // therefore use property and properties without testing them again.
        const Platform::VARTYPE code =
            property ? PropertyTypeCode(*property) : Platform::VARTYPE(Platform::VT_EMPTY);
        if (code == Platform::VT_USERDEFINED) {
            // Set directly on the first object, as its own register numbers the items.
            Bo_ns::IItemIDRefBase* reference = PropertyItemReference(*property);
            Bo_ns::IQXMClass* item =
                reference ? FindReferenceItem(reference->GetItemRegister(), *reference,
                                              static_cast<std::uint32_t>(value))
                          : nullptr;
            if (item)
                (void)properties->SetPropValue(FPropertyName, item);
        } else if (code != Platform::VT_BOOL && IsIntegerTypeCode(code)) {
            (void)ChangeIntegerProperty(FDataSource, code, value, FPropertyName);
        }
    }
    // Reached whether or not a value was written, so the field counts as unmodified after each
    // pass through here.
    SetEditColor(Platform::Ui::clWindow);
    FModified = false;
}

void TQXMEdit_UpDown::SetEditColor(std::uint32_t color)
{
    if (!FEdit)
        return;
    // The palette is copied, changed in its background colour alone and set again, so the field's
    // other colours stay.
    QPalette palette = FEdit->palette();
    palette.setColor(QPalette::Base, PlatformQt::ColorToQColor(color));
    FEdit->setPalette(palette);
}

void TQXMEdit_UpDown::MarkModified()
{
    // Only the first change since the last reset recolours the field; further keys return here
    // without setting the palette again.
    if (FModified)
        return;
    FModified = true;
    SetEditColor(ModifiedColor);
}

}  // namespace Qxm_ctrls

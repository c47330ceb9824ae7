/*
 * Shows one constant of a property as a radio button on the editor's panel. DoBeginUpdate creates
 * the button, DoUpdate splits the Property text into name and constant and checks the button by
 * comparing the constant with the property of the first selected object, and RadioButtonClick
 * writes the constant back and then runs DoUpdate again. The name and constant that a click uses
 * are those left in FPropName and FValue by the last DoUpdate, so an update has to come before the
 * first click.
 */
#include "EditRadioButton.h"

#include "ClassDocInfo.h"
#include "QXMPanel.h"
#include "ValueEditorPattern.h"

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Container/EditorContainerProviderIntf.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <Platform/Text/StrToInt.h>
#include <Platform/Ui/SystemMetrics.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMUtil/Text/StringUtils.h>

#include <QFontMetrics>
#include <QObject>
#include <QRadioButton>

namespace Qxm_ctrls {

using Platform::UString;
using Platform::UStringView;

namespace {

// Starting geometry of the button in pixels. The width holds only until AdjustWidth replaces it at
// the end of DoBeginUpdate, while the other values stay in force.
constexpr std::int32_t RadioButtonLeft = 15;
constexpr std::int32_t RadioButtonTop = 4;
constexpr std::int32_t RadioButtonWidth = 150;
constexpr std::int32_t RadioButtonHeight = 22;
constexpr std::int32_t RadioButtonSpacing = 4;

/// Field index of the comma-separated Property text; empty when it has none.
UString RadioButtonField(UStringView text, int index)
{
    // GetToken's result is dropped on purpose: a missing field is seen by the callers as an empty
    // string. For "Mode,3" index 0 gives "Mode" and index 1 gives "3".
    UString field;
    (void)Qxmutil_ns::GetToken(u',', text, index, field);
    return field;
}

}  // namespace

TQXMEdit_RadioButton::TQXMEdit_RadioButton(TQXMEditorGUIFrame* frame,
                                           QWidget* parent,
                                           TQXMEditControllerBase* dataSource,
                                           UStringView propertyName)
    : TQXMEditorBase(frame, parent, dataSource, propertyName)
{}

TQXMEdit_RadioButton::~TQXMEdit_RadioButton()
{
    // The button outlives this part of the editor until the base destroys the panel.
    QObject::disconnect(FClickConnection);
}

TQXMEditorBase* TQXMEdit_RadioButton::CreateEditor(TQXMEditorGUIFrame* frame,
                                                   QWidget* parent,
                                                   TQXMEditControllerBase* dataSource,
                                                   UStringView propertyName)
{
    return CreateValueEditor<TQXMEdit_RadioButton>(frame, parent, dataSource, propertyName);
}

const TQXMClassDocInfo* TQXMEdit_RadioButton::GetClassDocInfo()
{
    // Static, so the tables and the record are built on the first call and the same record is
    // handed out afterwards.
    static const TQXMClassDocInfo dataTypes[] = {
        {ClassDocItemIDName, ClassDocItemIDText},
        {u"byte", u"Der zweite Parameter vom Typ [BOOL](/ref StaticTypes) gibt an, wann der "
                  u"RadioButton gesetzt wird."}};
    static const TQXMClassDocInfo options[] = {
        {u"LabelSize", u"Definiert die Größe in Pixeln des Textes vor dem UpDown control."}};
    static const TQXMClassDocInfo* const record =
        MakeValueEditorDocInfo(u"RadioButton", u"Ist ein RadioButton.", dataTypes, options);
    return record;
}

bool TQXMEdit_RadioButton::HasProperty(const UString& /*upperName*/,
                                       const Bo_ns::TObjectsList& list)
{
    if (!FDataSource)
        return false;
    // FPropertyName holds the whole "name,constant" text, so only its first field can be looked
    // up: "Mode,3" is searched as "MODE". The name passed in by the caller is ignored for that
    // reason.
    return list.ContainsCaption(Platform::UpperCase(RadioButtonField(FPropertyName, 0)));
}

void TQXMEdit_RadioButton::DoBeginUpdate()
{
    // The button is built once; later calls keep it together with its single click connection, so
    // one click cannot write several times.
    if (FRadioButton)
        return;
    const UString caption =
        Platform::Format(u" %s ", FLabelText.empty() ? UString(u"No name") : FLabelText);
    // Owned by the panel, which the base destroys.
    FRadioButton = new QRadioButton(PlatformQt::ToQString(caption), GetPanel());
    // Each editor's button stands alone on its own panel: the choice comes from the property.
    FRadioButton->setAutoExclusive(false);
    // The geometry comes before AdjustWidth, which keeps the height set here and changes the width
    // alone.
    FRadioButton->setGeometry(RadioButtonLeft, RadioButtonTop, RadioButtonWidth, RadioButtonHeight);
    // The lambda captures this without a receiver object, so Qt cannot end the connection when the
    // editor goes away. The handle is kept for the destructor to do so. The clicked signal comes
    // from clicks and not from setChecked, which is why DoUpdate can set the state without causing
    // a write.
    FClickConnection = QObject::connect(FRadioButton, &QRadioButton::clicked,
                                        [this](bool /*checked*/) { RadioButtonClick(); });
    AdjustWidth();
}

void TQXMEdit_RadioButton::DoUpdate()
{
    if (!FDataSource)
        return;
    // Stored even when nothing is selected, because RadioButtonClick looks the property up by this
    // name.
    FPropName = RadioButtonField(FPropertyName, 0);
    if (!FirstSelectedProperties(FDataSource))
        return;
    // The constant is parsed once and then kept for the editor's life. A missing or non-numeric
    // field gives 0, so "Mode" alone behaves like "Mode,0".
    if (!FValueParsed) {
        FValue = Platform::StrToIntDef(RadioButtonField(FPropertyName, 1), 0);
        FValueParsed = true;
    }
    if (!FRadioButton)
        return;
    // The flag known keeps "no value" apart from the value 0. Without it a missing or unreadable
    // property would check the button whose constant is 0.
    std::uint32_t current = 0;
    bool known = false;
    if (Bo_ns::IQXMProperty* property = FindFirstSelectedProperty(FDataSource, FPropName)) {
        // An item-ID property is compared by the ID of its reference, other types by their value
        // read as unsigned.
        if (PropertyTypeCode(*property) == Platform::VT_USERDEFINED) {
            const Bo_ns::IItemIDRefBase* reference = PropertyItemReference(*property);
            known = reference != nullptr;
            current = reference ? reference->GetID() : 0;
        } else {
            Bo_ns::TQXMPropertyData value;
            known = property->GetValue(value);
            current = known ? value.AsUInt() : 0;
        }
    }
    // Both sides are compared as unsigned 32-bit numbers, so a constant of -1 matches a property
    // that reads as 4294967295.
    FRadioButton->setChecked(known && current == static_cast<std::uint32_t>(FValue));
    FRadioButton->update();
}

void TQXMEdit_RadioButton::DoClear()
{}

void TQXMEdit_RadioButton::DoUpdateEdLabel()
{
    // The button's caption is the label: the base label stays unused.
    if (!FRadioButton)
        return;
    FRadioButton->setText(PlatformQt::ToQString(FLabelText));
    // The width was measured for the old caption, so it has to be fitted again after the text
    // changes.
    AdjustWidth();
}

bool TQXMEdit_RadioButton::InitFactoryInfo()
{
    return FindValueEditorFactoryInfo(FFactoryInfo, ClassID);
}

bool TQXMEdit_RadioButton::CalcSize()
{
    if (!FRadioButton)
        return TQXMEditorBase::CalcSize();
    return UpdateSizeByControl(FRadioButton, 0, 0);
}

void TQXMEdit_RadioButton::AdjustWidth()
{
    if (!FRadioButton)
        return;
    // Caption, check mark and spacing are added up, and LabelSize can only widen the result. A 60
    // pixel caption with a 15 pixel mark gives 60 + 15 + 4 = 79; a LabelSize of 100 makes it 100,
    // one of 50 leaves 79.
    std::int32_t width = FRadioButton->fontMetrics().horizontalAdvance(FRadioButton->text())
                         + Platform::Ui::GetSystemMetrics(Platform::Ui::SM_CXMENUCHECK)
                         + RadioButtonSpacing;
    const std::int32_t labelSize = GetLabelSizeOption();
    if (labelSize > width)
        width = labelSize;
    FRadioButton->resize(width, FRadioButton->height());
}

void TQXMEdit_RadioButton::RadioButtonClick()
{
    if (!MayWriteValue(*this))
        return;
    Bo_ns::IQXMProperty* property = FindFirstSelectedProperty(FDataSource, FPropName);
    // Without the property there is nothing to write, but the click has already changed the
    // button, so DoUpdate sets it back to unchecked.
    if (!property) {
        DoUpdate();
        return;
    }
    const auto value = static_cast<std::uint32_t>(FValue);
    if (PropertyTypeCode(*property) == Platform::VT_USERDEFINED) {
        const Bo_ns::IItemIDRefBase* reference = PropertyItemReference(*property);
        IQXMEditorContainerProvider* provider = GetContainerProvider();
        // An item-ID property takes an item and not a number, so the constant is first resolved to
        // an item through the container's register. If the reference, the provider or the item is
        // missing, nothing is written and the DoUpdate below restores the button.
        Bo_ns::IQXMClass* item =
            reference && provider
                ? FindReferenceItem(provider->GetItemRegister(), *reference, value)
                : nullptr;
        if (item)
            (void)ECChangeProperty<Bo_ns::IQXMClass*>(FDataSource, item, FPropName);
    } else {
        (void)ECChangeProperty<std::uint32_t>(FDataSource, value, FPropName);
    }
    // A click that wrote nothing must not leave the button checked against the property.
    DoUpdate();
}

}  // namespace Qxm_ctrls

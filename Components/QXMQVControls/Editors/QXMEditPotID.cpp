/*
 * Property editor for a single pot id. DoBeginUpdate creates the link edit, the button and a
 * hidden warning label; DoUpdate then fills them from the edited object and the evaluated options.
 * A drop ends in OnIDChange, which writes the pending pot to the data source, while the button
 * sends a picker request with the link edit and the current pot. The option flags are copied by
 * ReadOptions, so they stay false until ApplyOptions has run.
 */
#include "QXMEditPotID.h"

#include <Components/QXMObjectEditor/Core/Editors/ControlOptions.h>
#include <Components/QXMObjectEditor/Qt/Editors/QXMPanel.h>
#include <Components/QXMObjectEditor/Qt/Editors/ValueEditorPattern.h>
#include <Components/QXMQVControls/Editors/IDProperties.h>
#include <Components/QXMQVControls/Editors/LinkRowLayout.h>
#include <Components/QXMQVControls/Editors/PickerRequests.h>
#include <Components/QXMQVControls/PotFrm/QXMPotLink.h>
#include <PlatformQt/QtText.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Objects/QVClassRegistry.h>

#include <QLabel>
#include <QPushButton>

namespace Qxm_ctrls {

using Platform::UStringView;

namespace {

constexpr char16_t ShowStereoOption[] = u"ShowStereo";
constexpr char16_t ShowReadOnlyOption[] = u"ShowReadOnly";
constexpr std::int32_t WarningLeft = 150;
constexpr std::int32_t WarningGap = 5;
constexpr std::int32_t WarningWidth = 100;

}  // namespace

TQXMEdit_PotLink::TQXMEdit_PotLink(TQXMEditorGUIFrame* frame,
                                   QWidget* parent,
                                   TQXMEditControllerBase* dataSource,
                                   UStringView propertyName)
    : TQXMEditorBase(frame, parent, dataSource, propertyName)
{}

TQXMEdit_PotLink::~TQXMEdit_PotLink()
{
    // FLink is still null here if DoBeginUpdate never ran.
    ReleaseLinkEdit(FLink, PotPickerKind);
}

TQXMEditorBase* TQXMEdit_PotLink::CreateEditor(TQXMEditorGUIFrame* frame,
                                               QWidget* parent,
                                               TQXMEditControllerBase* dataSource,
                                               UStringView propertyName)
{
    return CreateValueEditor<TQXMEdit_PotLink>(frame, parent, dataSource, propertyName);
}

void TQXMEdit_PotLink::DoBeginUpdate()
{
    // A second call must not create the controls again; FLink marks that they exist.
    if (FLink)
        return;
    FLink = new Qxmpotfrm::TQXMPotLink(GetPanel());
    FLink->OnIDChange = [this](Qxmpotfrm::TQXMPotLink*) { OnIDChange(); };

    FWarning = new QLabel(PlatformQt::ToQString(WarningText), GetPanel());
    FWarning->setObjectName(QStringLiteral("Warning"));
    FWarning->hide();

    FSelectButton = new QPushButton(QStringLiteral("Select..."), GetPanel());
    QObject::connect(FSelectButton, &QPushButton::clicked, [this](bool) { OnSelectClick(); });
    // The link row is placed before the warning, whose top is derived from the link's final
    // geometry. QRect::bottom() is the last pixel row inside the rectangle, hence the extra 1: a
    // bottom of 24 puts the warning at 24 + 1 + 5 = 30.
    PlaceLinkRow(GetLabel(), FLink, FSelectButton, 0);
    // The static text sizes itself to its text, as the form's static texts do; the width is
    // where it starts.
    FWarning->setGeometry(WarningLeft, FLink->geometry().bottom() + 1 + WarningGap, WarningWidth,
                          FWarning->sizeHint().height());
    FWarning->adjustSize();
}

Qvd_ns::IQVObject* TQXMEdit_PotLink::EditedObject() const
{
    return EditedQVObject(FDataSource, FPropertyName);
}

Qvd_ns::TPotID* TQXMEdit_PotLink::PropertyPotID(Qvd_ns::IQVObject& object) const
{
    return PropertyIDOf<Qvd_ns::TPotID>(object, FPropertyName);
}

void TQXMEdit_PotLink::DoUpdate()
{
    if (!FLink || !FDataSource || !GetContainerProvider())
        return;
    Qvd_ns::IQVObject* object = EditedObject();
    if (!object)
        return;
    Qvd_ns::TPotID* pot = PropertyPotID(*object);
    FLink->SetPotID(pot);
    // The pot is read back from the link edit because the property may yield null. The lines below
    // dereference the result, so they rely on GetPotID giving an object in that case too.
    Qvd_ns::IPotID* shown = FLink->GetPotID();
    // The owner is shown only for an assigned pot that sits on another device than the edited
    // object.
    FLink->SetShowOwner(shown->IsAssigned() && shown->GetDevice() != object->GetDevice());
    TControlOptions* options = GetOptions();
    // Both the copied flag and the current option must be set. An option switched off takes effect
    // at the next update, while one switched on also needs ReadOptions to run first. The warning
    // below follows the same rule.
    FLink->SetShowStereo(FShowStereo && options->ReadUnsigned(ShowStereoOption) != 0);
    FWarning->setVisible(shown->IsDisplayOnly() && FShowReadOnly
                         && options->ReadUnsigned(ShowReadOnlyOption) != 0);
}

void TQXMEdit_PotLink::DoClear()
{
    if (FLink)
        FLink->SetPotID(nullptr);
}

bool TQXMEdit_PotLink::InitFactoryInfo()
{
    return FindValueEditorFactoryInfo(FFactoryInfo, ClassID);
}

void TQXMEdit_PotLink::InitOptions()
{
    // The two options are declared on top of those of the base class, under the names that
    // ReadOptions and DoUpdate read later.
    TQXMEditorBase::InitOptions();
    (void)GetOptions()->DeclareTruth(ShowStereoOption);
    (void)GetOptions()->DeclareTruth(ShowReadOnlyOption);
}

void TQXMEdit_PotLink::ApplyOptions(const Bo_ns::TObjectsList& /*assigned*/)
{
    // The list of assigned options is not needed, since both flags are read afresh.
    ReadOptions();
}

void TQXMEdit_PotLink::ReadOptions()
{
    TControlOptions* options = GetOptions();
    FShowStereo = options->ReadUnsigned(ShowStereoOption) != 0;
    FShowReadOnly = options->ReadUnsigned(ShowReadOnlyOption) != 0;
}

bool TQXMEdit_PotLink::CalcSize()
{
    if (!FSelectButton)
        return TQXMEditorBase::CalcSize();
    // isVisibleTo asks whether the label would show along with its panel, so a warning counts even
    // while the panel itself is still hidden. A visible label whose bottom is 44 adds 45 to the
    // height, a hidden one adds 0.
    const std::int32_t warning =
        FWarning->isVisibleTo(GetPanel()) ? FWarning->geometry().bottom() + 1 : 0;
    return UpdateSizeByControl(FSelectButton, 0, warning + LinkBottomExtra);
}

void TQXMEdit_PotLink::RequestPicker(std::uint32_t message)
{
    if (!FLink || !FDataSource || !GetContainerProvider())
        return;
    if (Qvd_ns::IQVObject* object = EditedObject()) {
        Qvd_ns::TPotID* pot = PropertyPotID(*object);
        // A property without a pot sends the default pot id, so the picker request does not carry
        // null.
        Qvd_ns::IPotID* sent = pot ? static_cast<Qvd_ns::IPotID*>(pot) : Qvd_ns::GetDefaultPotID();
        SendPickerRequest(message, FLink, sent);
    }
}

void TQXMEdit_PotLink::RestoreFocus()
{
    // Only the editor whose button has the focus may claim the picker, using the SELECT message
    // where a click uses SHOW.
    if (FSelectButton && FSelectButton->hasFocus())
        RequestPicker(Qvd_ns::QXM_WM_QV5APP_POT_SOURCES_SELECT);
}

void TQXMEdit_PotLink::OnSelectClick()
{
    RequestPicker(Qvd_ns::QXM_WM_QV5APP_POT_SOURCES_SHOW);
}

void TQXMEdit_PotLink::OnIDChange()
{
    // A missing link edit or an empty pending id leaves the property untouched, so clearing a pot
    // does not go through here.
    Qvd_ns::IPotID* pending = FLink ? FLink->PendingID() : nullptr;
    if (pending && EditedObject())
        (void)WriteClassProperty(FDataSource, pending->AsClass(), FPropertyName, FLink);
}

}  // namespace Qxm_ctrls

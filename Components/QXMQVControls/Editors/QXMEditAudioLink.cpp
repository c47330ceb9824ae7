/*
 * Edits one audio-id property through a link edit, a select button and a phase check box that
 * DoBeginUpdate builds on the panel. DoUpdate reads the property of the edited object and fills
 * the controls from it; nothing is written on that path. User input goes the other way: a drop
 * writes the link edit's pending id as the property value, the phase box performs an action of the
 * data source, and the button only sends a picker request. The options set by InitOptions and
 * ApplyOptions decide whether the phase box shows and what the link edit displays.
 */
#include "QXMEditAudioLink.h"

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/Editors/ControlOptions.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorLayoutConstants.h>
#include <Components/QXMObjectEditor/Qt/Editors/QXMPanel.h>
#include <Components/QXMObjectEditor/Qt/Editors/ValueEditorPattern.h>
#include <Components/QXMQVControls/AudioFrm/QXMAudioLink.h>
#include <Components/QXMQVControls/Editors/IDProperties.h>
#include <Components/QXMQVControls/Editors/LinkRowLayout.h>
#include <Components/QXMQVControls/Editors/PickerRequests.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVLogic/QVControls/AudioPickerIntf.h>

#include <QCheckBox>
#include <QPushButton>

namespace Qxm_ctrls {

using Platform::UString;
using Platform::UStringView;

namespace {

// InitOptions declares the option under this name and ApplyOptions looks it up under the same one,
// so both must use the constant.
constexpr char16_t EnablePhaseOption[] = u"EnablePhase";
constexpr char16_t ShowStereoOption[] = u"ShowStereo";

/// Keeps the update counter raised for one scope, however the scope is left.
class TUpdateCountScope
{
public:
    // The counter is held by reference and must outlive the scope. Lowering it in the destructor
    // covers early returns, such as the one in DoUpdate when there is no object.
    explicit TUpdateCountScope(std::uint8_t& count)
        : FCount(count)
    {
        ++FCount;
    }
    ~TUpdateCountScope() { --FCount; }
    // A copy would lower the counter a second time for a single raise, and 0 would wrap to 255 in
    // the unsigned byte.
    TUpdateCountScope(const TUpdateCountScope&) = delete;
    TUpdateCountScope& operator=(const TUpdateCountScope&) = delete;

private:
    std::uint8_t& FCount;
};

/// Whether the id names a signal of another device than the object's own.
bool FromOtherDevice(Qvd_ns::IAudioID* id, Qvd_ns::IQVObject& object)
{
    // A missing or empty id counts as not foreign, so no device is shown for it.
    if (!id || id->IsEmpty())
        return false;
    // An id read from a property may not know its project yet; the object's project finds the
    // device by the id's number then.
    Qvd_ns::IBaseDevice* signalDevice = id->GetDevice();
    if (!signalDevice && object.GetProject())
        signalDevice = object.GetProject()->GetDevice(id->GetDeviceID());
    // If neither lookup finds a device, null is compared here, so the signal counts as foreign
    // whenever the object itself has a device.
    return signalDevice != object.GetDevice();
}

}  // namespace

TQXMEdit_AudioLink::TQXMEdit_AudioLink(TQXMEditorGUIFrame* frame,
                                       QWidget* parent,
                                       TQXMEditControllerBase* dataSource,
                                       UStringView propertyName)
    : TQXMEditorBase(frame, parent, dataSource, propertyName)
{}

TQXMEdit_AudioLink::~TQXMEdit_AudioLink()
{
    // The panel owns the link edit, so it is released here but not deleted. FLink is still null if
    // DoBeginUpdate never ran.
    ReleaseLinkEdit(FLink, AudioPickerKind);
}

TQXMEditorBase* TQXMEdit_AudioLink::CreateEditor(TQXMEditorGUIFrame* frame,
                                                 QWidget* parent,
                                                 TQXMEditControllerBase* dataSource,
                                                 UStringView propertyName)
{
    return CreateValueEditor<TQXMEdit_AudioLink>(frame, parent, dataSource, propertyName);
}

void TQXMEdit_AudioLink::DoBeginUpdate()
{
    // The three controls are created together and only once, which is why other methods can test a
    // single one of them before they use the rest.
    if (FLink)
        return;
    FLink = new Qxmaudiofrm::TQXMAudioLink(GetPanel());
    FLink->OnIDChange = [this](Qxmaudiofrm::TQXMAudioLink*) { OnIDChange(); };

    FSelectButton = new QPushButton(QStringLiteral("Select..."), GetPanel());
    QObject::connect(FSelectButton, &QPushButton::clicked, [this](bool) { OnSelectClick(); });
    // The row is placed before the phase box is moved, because the box takes its horizontal
    // position from the button.
    PlaceLinkRow(GetLabel(), FLink, FSelectButton, 0);

    FPhaseBox = new QCheckBox(QStringLiteral("Phase ") + QStringLiteral("(%1)").arg(QChar(0x03C6)),
                              GetPanel());
    PlaceCheckBoxCaption(FPhaseBox);
    // Gives the box the size its caption needs; CalcSize later reads the height set here.
    FPhaseBox->adjustSize();
    FPhaseBox->move(RightOfLinkButton(FSelectButton), LabelTop);
    FPhaseBox->setVisible(FEnablePhase);
    // Qt emits clicked for user input but not for setChecked, so filling the box in DoUpdate does
    // not end up in OnPhaseClick.
    QObject::connect(FPhaseBox, &QCheckBox::clicked, [this](bool) { OnPhaseClick(); });
}

Qvd_ns::IQVObject* TQXMEdit_AudioLink::EditedObject() const
{
    return EditedQVObject(FDataSource, FPropertyName);
}

Qvd_ns::IAudioID* TQXMEdit_AudioLink::PropertyAudioID(Qvd_ns::IQVObject& object) const
{
    return PropertyIDOf<Qvd_ns::IAudioID>(object, FPropertyName);
}

void TQXMEdit_AudioLink::DoUpdate()
{
    if (!FLink || !FDataSource || !GetContainerProvider())
        return;
    const TUpdateCountScope updating(FUpdateCount);
    Qvd_ns::IQVObject* object = EditedObject();
    if (!object)
        return;
    Qvd_ns::IAudioID* id = PropertyAudioID(*object);
    FLink->SetAudioID(id);
    const bool assigned = id && !id->IsEmpty();
    FLink->SetShowDevice(FromOtherDevice(id, *object));
    FLink->SetShowStereo(FShowStereo);
    // The assigned test comes first so that a null id is never dereferenced. Without an assigned
    // id the box is unchecked and disabled, as there is no value whose bit could be set.
    FPhaseBox->setChecked(assigned && (id->GetValue() & Qvd_ns::TAudioID::PhaseBit) != 0);
    FPhaseBox->setEnabled(FEnablePhase && assigned);
    FPhaseBox->setVisible(FEnablePhase);
}

void TQXMEdit_AudioLink::DoClear()
{
    // Empties the link edit only; the phase box keeps its state until the next DoUpdate.
    if (FLink)
        FLink->SetAudioID(nullptr);
}

bool TQXMEdit_AudioLink::InitFactoryInfo()
{
    return FindValueEditorFactoryInfo(FFactoryInfo, ClassID);
}

void TQXMEdit_AudioLink::InitOptions()
{
    TQXMEditorBase::InitOptions();
    (void)GetOptions()->DeclareTruth(EnablePhaseOption);
    (void)GetOptions()->DeclareTruth(ShowStereoOption);
    // Both features start switched off, so an earlier setting does not survive until ApplyOptions
    // runs.
    FEnablePhase = false;
    FShowStereo = false;
}

void TQXMEdit_AudioLink::ApplyOptions(const Bo_ns::TObjectsList& assigned)
{
    // The phase option goes by being assigned, the stereo option by its number: 0 is off, any
    // other value is on.
    FEnablePhase = IsOptionAssigned(assigned, EnablePhaseOption);
    FShowStereo = GetOptions()->ReadUnsigned(ShowStereoOption) != 0;
}

bool TQXMEdit_AudioLink::CalcSize()
{
    // Before DoBeginUpdate there is no box to measure, so the base class decides.
    if (!FPhaseBox)
        return TQXMEditorBase::CalcSize();
    // The box decides the width; the height is the button's, visible box or not.
    return UpdateSizeByControl(FPhaseBox, 0, ButtonHeight + LinkBottomExtra - FPhaseBox->height());
}

void TQXMEdit_AudioLink::RequestPicker(std::uint32_t message)
{
    if (!FLink || !FDataSource || !GetContainerProvider())
        return;
    // The id may be null when the property holds none; it is passed on either way. Without an
    // edited object no request is sent.
    if (Qvd_ns::IQVObject* object = EditedObject())
        SendPickerRequest(message, FLink, PropertyAudioID(*object));
}

void TQXMEdit_AudioLink::RestoreFocus()
{
    // Sends the select message where OnSelectClick sends the show message. A disabled button means
    // that no picker can be asked for, so the request is dropped.
    if (FSelectButton && FSelectButton->isEnabled())
        RequestPicker(Qvd_ns::QXM_WM_QV5APP_AUDIO_SOURCES_SELECT);
}

void TQXMEdit_AudioLink::OnSelectClick()
{
    RequestPicker(Qvd_ns::QXM_WM_QV5APP_AUDIO_SOURCES_SHOW);
}

void TQXMEdit_AudioLink::OnIDChange()
{
    // The pending id is cast across to the class interface that the write takes; a null pending id
    // stays null through the cast.
    if (FLink)
        (void)WriteClassProperty(FDataSource, dynamic_cast<Bo_ns::IQXMClass*>(FLink->PendingID()),
                                 FPropertyName, FLink);
}

void TQXMEdit_AudioLink::OnPhaseClick()
{
    // A raised counter means DoUpdate is filling the controls, and such a change must not be
    // written back.
    if (FUpdateCount != 0 || !FEnablePhase || !FPhaseBox || !FDataSource || !EditedObject())
        return;
    // The action gets the property name and the state of the box. Qt has already toggled the box
    // when clicked arrives, so isChecked is the wanted new state.
    TQXMEditCtrlDragObject* params = FDataSource->CreateActionParams(
        SetPhaseAction, PlatformQt::ToControlHandle(FPhaseBox), true, true);
    if (!params)
        return;
    (void)params->SetParam<UString>(u"AudioIDProp", FPropertyName);
    (void)params->SetParam<bool>(u"Phase", FPhaseBox->isChecked());
    (void)FDataSource->PerformAction(SetPhaseAction, params);
}

}  // namespace Qxm_ctrls

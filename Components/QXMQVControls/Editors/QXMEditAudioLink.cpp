#include "QXMEditAudioLink.h"

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/Editors/ControlOptions.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorLayoutConstants.h>
#include <Components/QXMObjectEditor/Qt/Editors/QXMPanel.h>
#include <Components/QXMObjectEditor/Qt/Editors/ValueEditorPattern.h>
#include <Components/QXMQVControls/AudioFrm/QXMAudioLink.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVLogic/QVControls/AudioPickerIntf.h>
#include <QXMQVLogic/QVControls/PickerTarget.h>
#include <QXMUtil/App/QXMApp.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace Qxm_ctrls {

using Platform::UString;
using Platform::UStringView;

namespace {

constexpr std::int32_t AudioLinkLabelWidth = 100;
constexpr std::int32_t AudioButtonGap = 10;
constexpr std::int32_t AudioBottomExtra = 4;
constexpr char16_t EnablePhaseOption[] = u"EnablePhase";
constexpr char16_t ShowStereoOption[] = u"ShowStereo";

/// Keeps the update counter raised for one scope, however the scope is left.
class TUpdateCountScope
{
public:
    explicit TUpdateCountScope(std::uint8_t& count)
        : FCount(count)
    {
        ++FCount;
    }
    ~TUpdateCountScope() { --FCount; }
    TUpdateCountScope(const TUpdateCountScope&) = delete;
    TUpdateCountScope& operator=(const TUpdateCountScope&) = delete;

private:
    std::uint8_t& FCount;
};

Platform::HWND AppWindow()
{
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    return app ? app->GetHandle() : Platform::HWND();
}

/// Whether the id names a signal of another device than the object's own.
bool FromOtherDevice(Qvd_ns::IAudioID* id, Qvd_ns::IQVObject& object)
{
    if (!id || id->IsEmpty())
        return false;
    // An id read from a property may not know its project yet; the object's project finds the
    // device by the id's number then.
    Qvd_ns::IBaseDevice* signalDevice = id->GetDevice();
    if (!signalDevice && object.GetProject())
        signalDevice = object.GetProject()->GetDevice(id->GetDeviceID());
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
    if (FLink) {
        // The picker must not drop onto a link that goes with the panel.
        FLink->OnIDChange = nullptr;
        const Qvlogic_ns::TPickerRelease pair{nullptr, PlatformQt::ToControlHandle(FLink)};
        if (const Platform::HWND window = AppWindow())
            (void)Platform::SendMessage(window, Qvd_ns::QXM_WM_QV5APP_REFRESH_PICKER,
                                        reinterpret_cast<Platform::WPARAM>(&pair), AudioPickerKind);
    }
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
    if (FLink)
        return;
    QLabel* label = GetLabel();
    label->setGeometry(LabelLeft, LabelTop, AudioLinkLabelWidth, label->height());

    FLink = new Qxmaudiofrm::TQXMAudioLink(GetPanel());
    FLink->setGeometry(ValueControlLeft, ValueControlTop, ValueFieldWidth, ValueControlHeight);
    FLink->OnIDChange = [this](Qxmaudiofrm::TQXMAudioLink*) { OnIDChange(); };

    FSelectButton = new QPushButton(QStringLiteral("Select..."), GetPanel());
    FSelectButton->setGeometry(FLink->geometry().right() + 1 + AudioButtonGap, ButtonTop,
                               ButtonWidth, ButtonHeight);
    QObject::connect(FSelectButton, &QPushButton::clicked, [this](bool) { OnSelectClick(); });

    FPhaseBox = new QCheckBox(QStringLiteral("Phase ") + QStringLiteral("(%1)").arg(QChar(0x03C6)),
                              GetPanel());
    PlaceCheckBoxCaption(FPhaseBox);
    FPhaseBox->adjustSize();
    FPhaseBox->move(FSelectButton->geometry().right() + 1 + AudioButtonGap, LabelTop);
    FPhaseBox->setVisible(FEnablePhase);
    QObject::connect(FPhaseBox, &QCheckBox::clicked, [this](bool) { OnPhaseClick(); });
}

Qvd_ns::IQVObject* TQXMEdit_AudioLink::EditedObject() const
{
    if (!FDataSource || FPropertyName.empty())
        return nullptr;
    auto* object = dynamic_cast<Qvd_ns::IQVObject*>(FDataSource->GetFirstSelected());
    if (!object || !FindFirstSelectedProperty(FDataSource, FPropertyName))
        return nullptr;
    return object;
}

Qvd_ns::IAudioID* TQXMEdit_AudioLink::PropertyAudioID(Qvd_ns::IQVObject& object) const
{
    Bo_ns::TQXMPropertyManager* properties = object.AsPropertyManager();
    Bo_ns::TQXMPropertyData value;
    if (!properties || !properties->GetPropertyValue(FPropertyName, value))
        return nullptr;
    return dynamic_cast<Qvd_ns::IAudioID*>(value.AsObject());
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
    FPhaseBox->setChecked(assigned && (id->GetValue() & Qvd_ns::TAudioID::PhaseBit) != 0);
    FPhaseBox->setEnabled(FEnablePhase && assigned);
    FPhaseBox->setVisible(FEnablePhase);
}

void TQXMEdit_AudioLink::DoClear()
{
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
    FEnablePhase = false;
    FShowStereo = false;
}

void TQXMEdit_AudioLink::ApplyOptions(const Bo_ns::TObjectsList& assigned)
{
    FEnablePhase = IsOptionAssigned(assigned, EnablePhaseOption);
    FShowStereo = GetOptions()->ReadUnsigned(ShowStereoOption) != 0;
}

bool TQXMEdit_AudioLink::CalcSize()
{
    if (!FPhaseBox)
        return TQXMEditorBase::CalcSize();
    // The box decides the width; the height is the button's, visible box or not.
    return UpdateSizeByControl(FPhaseBox, 0, ButtonHeight + AudioBottomExtra - FPhaseBox->height());
}

void TQXMEdit_AudioLink::RequestPicker(std::uint32_t message)
{
    if (!FLink || !FDataSource || !GetContainerProvider())
        return;
    Qvd_ns::IQVObject* object = EditedObject();
    if (!object)
        return;
    const Platform::HWND window = AppWindow();
    if (!window)
        return;
    (void)Platform::SendMessage(window, message,
                                reinterpret_cast<Platform::WPARAM>(static_cast<QObject*>(FLink)),
                                reinterpret_cast<Platform::LPARAM>(PropertyAudioID(*object)));
}

void TQXMEdit_AudioLink::RestoreFocus()
{
    if (FSelectButton && FSelectButton->isEnabled())
        RequestPicker(Qvd_ns::QXM_WM_QV5APP_AUDIO_SOURCES_SELECT);
}

void TQXMEdit_AudioLink::OnSelectClick()
{
    RequestPicker(Qvd_ns::QXM_WM_QV5APP_AUDIO_SOURCES_SHOW);
}

void TQXMEdit_AudioLink::OnIDChange()
{
    if (!FLink || !FDataSource)
        return;
    auto* pending = dynamic_cast<Bo_ns::IQXMClass*>(FLink->PendingID());
    if (!pending)
        return;
    (void)ECChangeProperty<Bo_ns::IQXMClass*>(FDataSource, pending, FPropertyName,
                                              PlatformQt::ToControlHandle(FLink));
}

void TQXMEdit_AudioLink::OnPhaseClick()
{
    if (FUpdateCount != 0 || !FEnablePhase || !FPhaseBox || !FDataSource || !EditedObject())
        return;
    TQXMEditCtrlDragObject* params = FDataSource->CreateActionParams(
        SetPhaseAction, PlatformQt::ToControlHandle(FPhaseBox), true, true);
    if (!params)
        return;
    (void)params->SetParam<UString>(u"AudioIDProp", FPropertyName);
    (void)params->SetParam<bool>(u"Phase", FPhaseBox->isChecked());
    (void)FDataSource->PerformAction(SetPhaseAction, params);
}

}  // namespace Qxm_ctrls

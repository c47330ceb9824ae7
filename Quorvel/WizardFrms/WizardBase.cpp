/*
 * Ties generic controls to wizard elements by name and carries edits both ways. The Load methods
 * read the device's wizard data into links and check boxes and install the handlers; a user's
 * change then runs through LogicLinkChanged, AudioLinkChanged or CheckBoxClick into
 * PerformElementAction, after which the control is loaded again from the data. SetWizardController
 * has to come first, because it sets the controller that writes and the device that is read.
 * Unbound, the loads show empty controls and the writes return false.
 */
#include "WizardBase.h"

#include <Components/Controls/Graphics/Canvas.h>
#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMQVControls/AudioFrm/QXMAudioFrm.h>
#include <Components/QXMQVControls/AudioFrm/QXMAudioLink.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicFrame.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicLink.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/ColorValues.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Wizard/WizardData.h>
#include <QXMQVLogic/Factory/ControllerIds.h>
#include <QXMQVLogic/Wizard/EditControllerWizard.h>
#include <Quorvel/Frames/Device/DeviceCommonGroup.h>
#include <Quorvel/Main/ToolWindows.h>
#include <Quorvel/Util/QVUtil.h>
#include <Quorvel/Viewers/SourcePickers.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QPalette>
#include <QPushButton>

namespace Quorvel_ns {

namespace {

constexpr char16_t ParamElementID[] = u"ElementID";
constexpr char16_t ParamValue[] = u"Value";
constexpr char16_t CueToName[] = u"CUETO";
// Both names are appended to a head that normally ends in an underscore already, while the mark
// below carries its own underscore because it is searched for in the whole object name.
constexpr char16_t CueSplitName[] = u"CUESPLIT";
constexpr char16_t CueSplitMark[] = u"_CUESPLIT";
// Filled with the part of a link's name before its first underscore, its last digit and the dim
// number: "MIC", 2 and 1 give "MIC_TALK2_DIM1".
constexpr char16_t TalkDimFormat[] = u"%s_TALK%d_DIM%d";
constexpr int TalkDimCount = 2;

/// The page's descendants of the class, in creation order. The link controls carry no meta
/// object of their own, so the class is told by the type, not by Qt's cast.
template <class T>
QList<T*> ComponentsOf(const QWidget& page)
{
    // The search goes through nested children too, and the cast also accepts classes derived from
    // T. The result is a list of its own, so a caller can change the controls while it walks it.
    QList<T*> found;
    for (QObject* child : page.findChildren<QObject*>()) {
        if (auto* component = dynamic_cast<T*>(child))
            found.push_back(component);
    }
    return found;
}

Platform::UString NameOf(const QObject& object)
{
    return PlatformQt::FromQString(object.objectName());
}

}  // namespace

TQVWizardBase::TQVWizardBase(QWidget* owner, const Qvd_ns::TQVFrameClass& frameClass)
    : TBaseFrame(owner, frameClass)
{}

TQVWizardBase::~TQVWizardBase()
{
    // The members are destroyed only after this body, so the container is released first, while
    // the page's maps and pointers still exist.
    if (FEditors)
        FEditors->Release();
}

Qxm_ctrls::TQXMEditorContainer& TQVWizardBase::GetEditors()
{
    if (!FEditors)
        FEditors = std::make_unique<Qxm_ctrls::TQXMEditorContainer>(
            Qvlogic_ns::ECID_EditControllerPropMan, nullptr, nullptr, AppEditorProvider(),
            [this](Qxm_ctrls::TQXMEditorContainer&, QWidget*& host) { host = GetEditorHost(); });
    return *FEditors;
}

void TQVWizardBase::SetWizardController(Qvlogic_ns::TEditControllerWizard* controller)
{
    FController = controller;
    // The device is set before SetupEditorContainer runs, so a page's override can already read
    // WizardData there. Unbinding clears it, and from then on WizardData returns null.
    FDevice = controller ? TreeSelectedDevice() : nullptr;
    // GetEditors is evaluated as an argument, so binding creates the container even when the page
    // then declines it. Without a controller the test stops early, and unbinding a page that never
    // had editors creates none.
    if (controller && SetupEditorContainer(GetEditors())) {
        // The editors show the controller's selection: its one element, the wizard data.
        if (controller->GetSelectedCount() == 0)
            (void)controller->SelectIndex(0);
        (void)FEditors->SetController(controller);
        (void)FEditors->SetActive(true);
    } else if (FEditors) {
        (void)FEditors->SetActive(false);
    }
}

bool TQVWizardBase::SetupEditorContainer(Qxm_ctrls::TQXMEditorContainer& /*container*/)
{
    return false;
}

QWidget* TQVWizardBase::GetEditorHost()
{
    return this;
}

QWidget* TQVWizardBase::GetLinkOfButton(QAbstractButton* /*button*/)
{
    return nullptr;
}

Platform::UString TQVWizardBase::GetElementPrefix()
{
    return {};
}

Platform::UString TQVWizardBase::ElementID(const QObject& control)
{
    // With prefix "STUDIO" and a control named "SPK1" the id is "STUDIO_SPK1". With the empty
    // prefix of the base it would be "_SPK1", so a page with element controls needs its own
    // GetElementPrefix, and renaming a control changes the element it edits.
    return Platform::Format(u"%s_%s", GetElementPrefix(), NameOf(control));
}

void TQVWizardBase::HookButtons()
{
    for (QPushButton* button : ComponentsOf<QPushButton>(*this)) {
        // The mark on the button lets this run again on each load. Without it a second connection
        // would be added and one click would handle the button twice.
        if (button->property("qxmWizardHooked").toBool())
            continue;
        button->setProperty("qxmWizardHooked", true);
        connect(button, &QAbstractButton::clicked, this,
                [this, button](bool) { SourceButtonClick(button); });
    }
}

void TQVWizardBase::LoadLogicLinks()
{
    Qvd_ns::TWizardData* wizard = WizardData();
    for (Qxmlogicfrm::TQXMLogicLink* link : ComponentsOf<Qxmlogicfrm::TQXMLogicLink>(*this)) {
        // A plain assignment replaces the earlier handler, so repeated loads need no mark as the
        // buttons do.
        link->OnIDChange = [this](Qxmlogicfrm::TQXMLogicLink* sender) { LogicLinkChanged(sender); };
        auto& shown = FLogicIDs[link];
        // The assignment frees the id object that the link was showing until now, so SetLogicID
        // must follow to give the link the new one. Without wizard data the new id has the value
        // 0.
        shown = std::make_unique<Qvd_ns::TLogicID>(DeviceBlock(FDevice));
        (void)shown->SetValue(wizard ? wizard->GetKeywordLogicID(ElementID(*link)) : 0);
        link->SetLogicID(shown.get());
    }
}

void TQVWizardBase::LoadAudioLinks()
{
    Qvd_ns::TWizardData* wizard = WizardData();
    Qvd_ns::IQVProject* project = FDevice ? FDevice->AsQVO()->GetProject() : nullptr;
    for (Qxmaudiofrm::TQXMAudioLink* link : ComponentsOf<Qxmaudiofrm::TQXMAudioLink>(*this)) {
        link->OnIDChange = [this](Qxmaudiofrm::TQXMAudioLink* sender) { AudioLinkChanged(sender); };
        // Same ownership as for logic links: the map keeps the id alive for as long as the link
        // shows it. An audio id is made for the project, which is null when there is no device.
        auto& shown = FAudioIDs[link];
        shown = std::make_unique<Qvd_ns::TAudioID>(
            project, wizard ? wizard->GetKeywordAudioID(ElementID(*link)) : 0);
        link->SetAudioID(shown.get());
    }
}

void TQVWizardBase::LoadCheckBoxes()
{
    Qvd_ns::TWizardData* wizard = WizardData();
    // A counter instead of a flag, so that nested sections work: the page counts as busy until the
    // outermost one has ended.
    ++FBusy;
    for (QCheckBox* box : ComponentsOf<QCheckBox>(*this)) {
        if (!box->property("qxmWizardHooked").toBool()) {
            box->setProperty("qxmWizardHooked", true);
            connect(box, &QAbstractButton::clicked, this,
                    [this, box](bool) { CheckBoxClick(box); });
        }
        // A box is on only if there is wizard data and its element is connected, so an unbound
        // page shows its boxes cleared. setChecked does not emit clicked, so this does not reach
        // CheckBoxClick.
        box->setChecked(wizard && wizard->IsKeywordLogicConnected(ElementID(*box)));
    }
    --FBusy;
}

void TQVWizardBase::LogicLinkChanged(Qxmlogicfrm::TQXMLogicLink* link)
{
    if (!link)
        return;
    // A pending id, the user's new choice, goes before the one shown. The number is copied out
    // here because the id object behind it may be the one replaced below.
    Qvd_ns::ILogicID* id = link->PendingID() ? link->PendingID() : link->GetLogicID();
    const std::uint32_t value = id ? id->GetValue() : 0;
    (void)PerformElementAction(Qvlogic_ns::TEditControllerWizard::SetNamedLogicAction,
                               ElementID(*link), value);
    // The link shows what the element took.
    auto& shown = FLogicIDs[link];
    // The value is read back instead of assumed, so a refused action puts the link back to what
    // the element holds. Only without wizard data does the link keep the requested value.
    shown = std::make_unique<Qvd_ns::TLogicID>(DeviceBlock(FDevice));
    Qvd_ns::TWizardData* wizard = WizardData();
    (void)shown->SetValue(wizard ? wizard->GetKeywordLogicID(ElementID(*link)) : value);
    link->SetLogicID(shown.get());

    // A talkback condition releases the dim switches of its talkback.
    const Platform::UString name = NameOf(*link);
    const std::size_t separator = name.find(u'_');
    const char16_t last = name.empty() ? u'\0' : name.back();
    // Only names with an underscore and a final digit count. "MIC_TALK2" gives part "MIC" and
    // digit 2, so the boxes "MIC_TALK2_DIM1" and "MIC_TALK2_DIM2" are looked up; boxes the page
    // lacks are skipped.
    if (separator != Platform::UString::npos && last >= u'0' && last <= u'9') {
        const Platform::UString part = name.substr(0, separator);
        for (int index = 1; index <= TalkDimCount; ++index) {
            auto* box = FindComponent<QCheckBox>(
                Platform::Format(TalkDimFormat, part, static_cast<int>(last - u'0'), index));
            if (box && box->isChecked()) {
                // Clearing the box in code emits no clicked signal, so the handler is called by
                // hand to write the change to the element.
                box->setChecked(false);
                CheckBoxClick(box);
            }
        }
    }
    // The reference into the map is still valid here, since a std::map does not move its entries.
    // The colour follows the id read back, not the one requested.
    ColorLink(*link, shown->GetValue() != 0);
    AfterLogicLinkChange(link);
}

void TQVWizardBase::AudioLinkChanged(Qxmaudiofrm::TQXMAudioLink* link)
{
    if (!link)
        return;
    // The same steps as for a logic link, with the source action and no dim boxes: copy the
    // number, write it, read the element back, then recolour.
    Qvd_ns::IAudioID* id = link->PendingID() ? link->PendingID() : link->GetAudioID();
    const std::uint32_t value = id ? id->GetValue() : 0;
    (void)PerformElementAction(Qvlogic_ns::TEditControllerWizard::SetNamedSourceAction,
                               ElementID(*link), value);
    Qvd_ns::IQVProject* project = FDevice ? FDevice->AsQVO()->GetProject() : nullptr;
    Qvd_ns::TWizardData* wizard = WizardData();
    auto& shown = FAudioIDs[link];
    shown = std::make_unique<Qvd_ns::TAudioID>(
        project, wizard ? wizard->GetKeywordAudioID(ElementID(*link)) : value);
    link->SetAudioID(shown.get());
    ColorLink(*link, shown->GetValue() != 0);
    AfterAudioLinkChange(link);
}

void TQVWizardBase::SourceButtonClick(QAbstractButton* button)
{
    // A button without a link leaves both casts null, so the click does nothing. The type of the
    // link decides which picker opens.
    QWidget* link = button ? GetLinkOfButton(button) : nullptr;
    if (auto* logic = dynamic_cast<Qxmlogicfrm::TQXMLogicLink*>(link)) {
        Qxmlogicfrm::TQXMLogicFrame* picker = SourcePickers().Logic;
        // The picker is set up with the device, the link as its target and the link's present id
        // before its window is shown.
        if (!picker)
            return;
        (void)picker->SetupForDevice(FDevice, {PlatformQt::ToControlHandle(logic)},
                                     logic->GetLogicID());
        ShowToolWindow(u"TQXMLogicSources");
    } else if (auto* audio = dynamic_cast<Qxmaudiofrm::TQXMAudioLink*>(link)) {
        Qxmaudiofrm::TQXMAudioFrm* picker = SourcePickers().Audio;
        if (!picker)
            return;
        (void)picker->SetupForDevice(FDevice, {PlatformQt::ToControlHandle(audio)},
                                     audio->GetAudioID());
        ShowToolWindow(u"TQXMAudioSources");
    }
}

// Does not look at the busy flag, which lets CheckBoxClick write the partner box while that flag
// is set.
void TQVWizardBase::WriteCheckBox(QCheckBox* box)
{
    if (box)
        (void)PerformElementAction(Qvlogic_ns::TEditControllerWizard::SetElementFlagAction,
                                   ElementID(*box), box->isChecked());
}

void TQVWizardBase::CheckBoxClick(QCheckBox* box)
{
    if (!box || FBusy)
        return;
    const Platform::UString name = NameOf(*box);
    const std::size_t separator = name.find(u'_');
    // The head keeps its underscore: "PGM_CUETO" gives "PGM_" and the partner "PGM_CUESPLIT", and
    // the other way round. A name without an underscore is used whole.
    const Platform::UString head =
        separator == Platform::UString::npos ? name : name.substr(0, separator + 1);
    const bool split = name.find(CueSplitMark) != Platform::UString::npos;
    auto* partner = FindComponent<QCheckBox>(head + (split ? CueToName : CueSplitName));
    // The two boxes exclude each other. Checking one while the other is on clears the other and
    // writes it first; unchecking one leaves a checked partner as it is.
    if (partner && partner != box && partner->isChecked()) {
        ++FBusy;
        partner->setChecked(!box->isChecked());
        WriteCheckBox(partner);
        --FBusy;
    }
    WriteCheckBox(box);
    // Loading the boxes again shows what the elements really hold, so a write that was refused
    // does not stay visible as a tick.
    LoadCheckBoxes();
}

void TQVWizardBase::UpdateLinkColors()
{}

void TQVWizardBase::AfterLogicLinkChange(Qxmlogicfrm::TQXMLogicLink* /*link*/)
{}

void TQVWizardBase::AfterAudioLinkChange(Qxmaudiofrm::TQXMAudioLink* /*link*/)
{}

// An assigned link takes the button face colour, an empty one the info background, which makes the
// open assignments stand out.
void TQVWizardBase::ColorLink(QLineEdit& link, bool assigned)
{
    QPalette palette = link.palette();
    palette.setColor(QPalette::Base, Controls::ToQColor(assigned ? Platform::Ui::clBtnFace
                                                                 : Platform::Ui::clInfoBk));
    link.setPalette(palette);
}

void TQVWizardBase::ExitFrame()
{
    TBaseFrame::ExitFrame();
    // A page that was unbound before it was disabled has no controller left and is not unbound
    // twice. The call is virtual, so a page's own override runs as well.
    if (FController)
        SetWizardController(nullptr);
}

Qvd_ns::TWizardData* TQVWizardBase::WizardData() const
{
    // Null when unbound, and also when the device's wizard data is of another class. Callers have
    // to test for it.
    return FDevice ? dynamic_cast<Qvd_ns::TWizardData*>(FDevice->GetWizardData()) : nullptr;
}

std::int32_t TQVWizardBase::WizardValue(Platform::UStringView name) const
{
    Qvd_ns::TWizardData* wizard = WizardData();
    Bo_ns::IQXMPropertyManager* properties = wizard ? wizard->AsPropertyManager() : nullptr;
    // The property is looked up before it is read, so an unknown name gives 0, which a caller
    // cannot tell from a stored 0.
    return properties && properties->HasProperty(name, false)
               ? properties->GetPropValue<std::int32_t>(name, false)
               : 0;
}

template <class T>
bool TQVWizardBase::ChangeWizardProperty(Platform::UStringView name, T value)
{
    // Controls that are filled during a load may report changes; the busy test keeps these from
    // being written back as edits.
    if (!FController || FBusy)
        return false;
    // The change goes to what the controller has selected, so the first element is selected if
    // nothing is. An existing selection is left alone.
    if (FController->GetSelectedCount() == 0)
        (void)FController->SelectIndex(0);
    return Qxm_ctrls::ECChangeProperty<T>(FController, value, Platform::UString(name));
}

// The template body is in this file only, so other files can link just the types listed here. A
// further property type needs its own line.
template bool TQVWizardBase::ChangeWizardProperty<bool>(Platform::UStringView, bool);
template bool TQVWizardBase::ChangeWizardProperty<std::uint8_t>(Platform::UStringView,
                                                                std::uint8_t);
template bool TQVWizardBase::ChangeWizardProperty<std::int32_t>(Platform::UStringView,
                                                                std::int32_t);
template bool TQVWizardBase::ChangeWizardProperty<Bo_ns::IQXMClass*>(Platform::UStringView,
                                                                     Bo_ns::IQXMClass*);

template <class TValue>
bool TQVWizardBase::PerformElementAction(std::uint32_t actionID,
                                         Platform::UStringView element,
                                         TValue value)
{
    if (!FController)
        return false;
    const auto action = static_cast<Qxm_ctrls::TQXMEditControllerAction>(actionID);
    Qxm_ctrls::TQXMEditCtrlDragObject* params =
        FController->CreateActionParams(action, Platform::Ui::TControlHandle(), false, false);
    // No parameters means that the action cannot be run, which is reported as false just like a
    // missing controller.
    if (!params)
        return false;
    (void)params->SetParam<Platform::UString>(ParamElementID, Platform::UString(element));
    (void)params->SetParam<TValue>(ParamValue, value);
    // The result is kept before the parameters are reset. The object came from the controller and
    // is not deleted here.
    const bool done = FController->PerformAction(action, params);
    params->Reset();
    return done;
}

// TValue is also the type under which the value parameter is stored: bool for check boxes, 32-bit
// unsigned for ids. An argument of another type, such as a plain int, would deduce a version that
// does not exist here.
template bool TQVWizardBase::PerformElementAction<bool>(std::uint32_t, Platform::UStringView, bool);
template bool TQVWizardBase::PerformElementAction<std::uint32_t>(std::uint32_t,
                                                                 Platform::UStringView,
                                                                 std::uint32_t);

}  // namespace Quorvel_ns

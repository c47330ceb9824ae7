/*
 * Lets the user choose two logic sources for the virtual mixer shown in the tree and writes each
 * choice to a property of that mixer. The resolver given to FController sets FMixer, and
 * InitFrame, SelectSource and WriteSource all return early without it. InitFrame loads both links
 * from the properties, a button click hands its link to the shared logic picker, and a link's
 * OnIDChange leads to WriteSource, which sends the change through the controller. FUpdating keeps
 * the loading of the links apart from a change to be written.
 */
#include "AuthorisationFrame.h"

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicFrame.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicLink.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>
#include <Quorvel/FunctionFrames/MixerRestrictionsFrame.h>
#include <Quorvel/Viewers/SourcePickers.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Quorvel_ns {

namespace {

constexpr char16_t AuthSource1Property[] = u"AuthLogic1";
constexpr char16_t AuthSource2Property[] = u"AuthLogic2";

// A null mixer, an object that is no IQVObject and one without a property manager all give null,
// so callers can pass FMixer without looking at its kind first.
Qvd_ns::ILogicID* AuthLogicOf(Bo_ns::IBlockObject* mixer, const char16_t* property)
{
    auto* object = dynamic_cast<Qvd_ns::IQVObject*>(mixer);
    Bo_ns::TQXMPropertyManager* properties = object ? object->AsPropertyManager() : nullptr;
    return properties ? properties->GetPropValue<Qvd_ns::TLogicID>(property) : nullptr;
}

}  // namespace

TAuthorisationFrm::TAuthorisationFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TAuthorisationFrm)
    , FController(&GetContainer(), nullptr)
{
    setObjectName(QStringLiteral("AuthorisationFrm"));
    CreateControls();
    // Panel4 is created in CreateControls, so that call has to come first. The panel is the parent
    // of the restrictions frame and deletes it with itself.
    FRestrictions = new TFrameInstance<TMixerRestrictionsFrm>(Panel4);
    Panel4->layout()->addWidget(FRestrictions);
    FRestrictions->SetRestrictionSet(u"CommonRestrictions");
    FController.SetNotifyAppOnFocus(true);
    FController.SetOnResolveContext([this](Qxm_ctrls::IQXMEditController*,
                                           Qxm_ctrls::IQXMEditController*,
                                           Bo_ns::IBlockObject*& context) {
        // Resolving also renews FMixer, the pointer the rest of the frame works on. The cast only
        // tests the kind of object: for anything but a virtual mixer both FMixer and the context
        // become null, while the answer stays true.
        Bo_ns::IBlockObject* shown = TreeObject();
        FMixer = dynamic_cast<Qvd_ns::IVirtualMixer*>(shown) ? shown : nullptr;
        context = FMixer;
        return true;
    });
    AuthSource1->OnIDChange = [this](Qxmlogicfrm::TQXMLogicLink*) { AuthSource1IDChange(); };
    AuthSource2->OnIDChange = [this](Qxmlogicfrm::TQXMLogicLink*) { AuthSource2IDChange(); };
    QObject::connect(SelectAuthSource1, &QPushButton::clicked, this,
                     [this] { SelectAuthSource1Click(); });
    QObject::connect(SelectAuthSource2, &QPushButton::clicked, this,
                     [this] { SelectAuthSource2Click(); });
}

TAuthorisationFrm::~TAuthorisationFrm()
{
    // Both links are child widgets, deleted by the QWidget base after the members of this class
    // are gone. Their handlers capture this, so they are cleared while the frame is still whole.
    AuthSource1->OnIDChange = nullptr;
    AuthSource2->OnIDChange = nullptr;
    FController.SetOnResolveContext(nullptr);
}

void TAuthorisationFrm::CreateControls()
{
    auto* outer = new QVBoxLayout(this);
    GroupBox1 = CreateGroup(this, "GroupBox1", "Select Logic Sources to enable PIN input");
    outer->addWidget(GroupBox1);
    auto* sources = new QGridLayout(GroupBox1);
    // The link and button parameters are references to the member pointers, so each call creates
    // one row and fills the two members named in it.
    const auto row = [this, sources](int line, const char* caption, const char* linkName,
                                     Qxmlogicfrm::TQXMLogicLink*& link, const char* buttonName,
                                     QPushButton*& button) {
        sources->addWidget(new QLabel(QString::fromLatin1(caption), GroupBox1), line, 0);
        link = new Qxmlogicfrm::TQXMLogicLink(GroupBox1);
        link->setObjectName(QString::fromLatin1(linkName));
        // The link only displays its source: it takes no focus and no typing, and a new source is
        // chosen through the button beside it.
        link->setFocusPolicy(Qt::NoFocus);
        link->setReadOnly(true);
        link->setPlaceholderText(QStringLiteral("(not assigned)"));
        sources->addWidget(link, line, 1);
        button = new QPushButton(QStringLiteral("Select ..."), GroupBox1);
        button->setObjectName(QString::fromLatin1(buttonName));
        sources->addWidget(button, line, 2);
    };
    row(0, "Source 1:", "AuthSource1", AuthSource1, "SelectAuthSource1", SelectAuthSource1);
    row(1, "Source 2:", "AuthSource2", AuthSource2, "SelectAuthSource2", SelectAuthSource2);
    sources->setColumnStretch(1, 1);
    Panel4 = new QWidget(this);
    (void)HostLayout(Panel4, "Panel4");
    outer->addWidget(Panel4, 1);
}

void TAuthorisationFrm::InitFrame()
{
    if (!FMixer)
        return;
    // While this is set, WriteSource returns at once, so an OnIDChange raised by loading the links
    // does not write the loaded value back to the mixer.
    FUpdating = true;
    AuthSource1->SetLogicID(AuthLogicOf(FMixer, AuthSource1Property));
    AuthSource2->SetLogicID(AuthLogicOf(FMixer, AuthSource2Property));
    FUpdating = false;
    // Points the picker at source 1 without opening its window, because show is false.
    SelectSource(AuthSource1, false);
    FRestrictions->EnableFrame();
}

void TAuthorisationFrm::ExitFrame()
{
    FRestrictions->DisableFrame();
    // From here on SelectSource and WriteSource do nothing until the resolver finds a mixer again.
    FMixer = nullptr;
}

void TAuthorisationFrm::SelectSource(Qxmlogicfrm::TQXMLogicLink* link, bool show)
{
    // A null FMixer casts to null, so this one check covers both a missing mixer and an object of
    // another kind.
    auto* mixer = dynamic_cast<Qvd_ns::IQVObject*>(FMixer);
    Qxmlogicfrm::TQXMLogicFrame* picker = SourcePickers().Logic;
    if (!mixer || !picker)
        return;
    (void)picker->SetupForDevice(mixer->GetDevice(),
                                 Qvlogic_ns::TPickerTarget{PlatformQt::ToControlHandle(link)},
                                 link->GetLogicID());
    if (show)
        picker->ShowHostForm();
}

void TAuthorisationFrm::SelectAuthSource1Click()
{
    SelectSource(AuthSource1, true);
}

void TAuthorisationFrm::SelectAuthSource2Click()
{
    SelectSource(AuthSource2, true);
}

void TAuthorisationFrm::WriteSource(Qxmlogicfrm::TQXMLogicLink* link, const char16_t* property)
{
    // A pending ID that is null or no IQXMClass ends the call before any action is sent.
    auto* id = dynamic_cast<Bo_ns::IQXMClass*>(link->PendingID());
    if (FUpdating || !id || !FMixer)
        return;
    (void)Qxm_ctrls::ECChangeProperty<Bo_ns::IQXMClass*>(&FController, id, property,
                                                         PlatformQt::ToControlHandle(link));
    // Both links are read again from the mixer, so they show what its properties hold after the
    // action and not merely what was picked.
    AuthSource1->SetLogicID(AuthLogicOf(FMixer, AuthSource1Property));
    AuthSource2->SetLogicID(AuthLogicOf(FMixer, AuthSource2Property));
}

void TAuthorisationFrm::AuthSource1IDChange()
{
    WriteSource(AuthSource1, AuthSource1Property);
}

void TAuthorisationFrm::AuthSource2IDChange()
{
    WriteSource(AuthSource2, AuthSource2Property);
}

const Qvd_ns::TQVFrameClass FrameClass_TAuthorisationFrm{u"TAuthorisationFrm",
                                                         &CreateFrameOf<TAuthorisationFrm>};

}  // namespace Quorvel_ns

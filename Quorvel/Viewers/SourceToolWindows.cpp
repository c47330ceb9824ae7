/*
 * Runs five picker tool windows, for audio, key functions, logic, ports and pots, each a thin
 * shell around one frame. The base class handles placement, Escape and closing, and reaches the
 * frame through FrameTree and the hooks Activated, Shown and BeforeClose. A derived constructor
 * creates its frame and passes it to PlaceFrame; the audio, logic and ports windows also enter it
 * in SourcePickers and take it out on destruction. Closing runs BeforeClose first, then the hide
 * that follows stores the placement. The ports window can also run modally, in an event loop that
 * its hiding ends.
 */
#include "SourceToolWindows.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/Controls/Popup/PopupBaseFrame.h>
#include <Components/QXMQVControls/AudioFrm/QXMAudioFrm.h>
#include <Components/QXMQVControls/KeyFunctions/QXMFunctionFrame.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicFrame.h>
#include <Components/QXMQVControls/PortsFrm/QXMPortsFrame.h>
#include <Components/QXMQVControls/PotFrm/QXMPotFrm.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVLogic/QVControls/AudioSourceCatalogIntf.h>
#include <QXMQVLogic/QVControls/LogicSourceCatalogIntf.h>
#include <Quorvel/Config/QVConfig.h>
#include <Quorvel/Viewers/SourcePickers.h>

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <utility>

namespace Quorvel_ns {

namespace {

constexpr char16_t AutoSelectNextSetting[] = u"AutoSelectNext";
constexpr char16_t HideUnlabeledSetting[] = u"HideUnlabeled";

}  // namespace

TSourceToolWindow::TSourceToolWindow(const TLook& look)
    : QWidget(nullptr, Qt::Tool)
    , FLook(look)
{
    setObjectName(QString::fromLatin1(look.ObjectName));
    setWindowTitle(QString::fromLatin1(look.Caption));
    setWindowFlag(Qt::WindowStaysOnTopHint, look.StayOnTop);
    resize(look.ClientWidth, look.ClientHeight);
    auto* client = new QVBoxLayout(this);
    client->setContentsMargins(0, 0, 0, 0);
    // The form sees every key of its controls first, as the search's Escape needs.
    if (look.KeyPreview)
        qApp->installEventFilter(this);
}

TSourceToolWindow::~TSourceToolWindow()
{
    if (FLook.KeyPreview)
        qApp->removeEventFilter(this);
}

// Call it from the derived constructor once the frame exists. An empty minimum leaves the frame's
// own minimum alone: the pot picker passes {}, an invalid QSize that counts as empty, while {242,
// 300} is applied.
void TSourceToolWindow::PlaceFrame(QWidget* frame, QSize minimum)
{
    frame->setParent(this);
    if (!minimum.isEmpty())
        frame->setMinimumSize(minimum);
    layout()->addWidget(frame);
    if (FLook.PlacedAtCreation)
        LoadPlacement();
}

void TSourceToolWindow::LoadPlacement()
{
    if (TQVConfig* config = ApplicationConfig())
        config->LoadFormPlacement(this, PlacementWidth, PlacementHeight, PlacementLeft,
                                  PlacementTop);
}

void TSourceToolWindow::SavePlacement()
{
    if (TQVConfig* config = ApplicationConfig())
        config->SaveFormPlacement(this);
}

// Without a configuration or its settings object the setting reads as off; otherwise any non-zero
// number means on.
bool TSourceToolWindow::Setting(const char16_t* name)
{
    TQVConfig* config = ApplicationConfig();
    Bo_ns::TQXMPropertyManager* settings = config ? config->GetConfigObject() : nullptr;
    return settings && settings->GetPropValue<std::int32_t>(name, false) != 0;
}

// Reached at each window activation. The window is brought on screen before Activated lets the
// derived class refresh its frame.
void TSourceToolWindow::FormActivate()
{
    if (!FLook.KeepsPlacement)
        return;
    Popupbase::EnsureFormOnScreen(*this);
    Activated();
}

bool TSourceToolWindow::FormCloseQuery()
{
    BeforeClose();
    return true;
}

// The first Escape ends a running search and leaves the window open; with no search running,
// Escape hides it. Both cases return true, so the key goes no further. hide() sends no close
// event, so BeforeClose does not run on this path.
bool TSourceToolWindow::EscapePressed()
{
    Vtfilterablestringtree::TVTFilterableStringTree* tree = FrameTree();
    if (tree && tree->StopSearchMode())
        return true;
    hide();
    return true;
}

bool TSourceToolWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QWidget::event(event);
}

// The filter sits on the application and sees the events of all its objects, so it must let
// everything pass except an Escape press in this window or its children. Objects that are not
// widgets, such as the native window that gets a key first, are passed over too.
bool TSourceToolWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || (widget != this && !isAncestorOf(widget)))
        return false;
    if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
        return false;
    return EscapePressed();
}

void TSourceToolWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Restoring from the task bar is no change of visibility.
    if (event->spontaneous() || !FLook.KeepsPlacement)
        return;
    // The stored placement is applied before Shown, so the derived class fills a frame that
    // already has its place.
    LoadPlacement();
    Shown();
}

void TSourceToolWindow::hideEvent(QHideEvent* event)
{
    // Minimising is spontaneous and skips this. A real hide ends the search, so the next showing
    // starts without one, and stores the placement that showEvent loads again.
    if (!event->spontaneous() && FLook.KeepsPlacement) {
        if (Vtfilterablestringtree::TVTFilterableStringTree* tree = FrameTree())
            (void)tree->StopSearchMode();
        SavePlacement();
    }
    QWidget::hideEvent(event);
}

// Accepting makes Qt hide the window, which leads to hideEvent and the saving of the placement.
void TSourceToolWindow::closeEvent(QCloseEvent* event)
{
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

// The audio picker.

TQXMAudioSources::TQXMAudioSources()
    : TSourceToolWindow({"QXMAudioSources", "Audio Sources", 242, 434, true, true, true, true})
    , QXMAudioFrm(new Qxmaudiofrm::TQXMAudioFrm(this))
{
    QXMAudioFrm->setObjectName(QStringLiteral("QXMAudioFrm"));
    SourcePickers().Audio = QXMAudioFrm;
    PlaceFrame(QXMAudioFrm, {242, 300});
    QXMAudioFrm->SetAutoSelectNext(Setting(AutoSelectNextSetting));
    QXMAudioFrm->SetHideUnlabeled(Setting(HideUnlabeledSetting));
}

TQXMAudioSources::~TQXMAudioSources()
{
    // Clears the entry only while it is still this window's, so one set by a later window
    // survives. The frame is a child widget and is deleted afterwards by QWidget's destructor.
    if (SourcePickers().Audio == QXMAudioFrm)
        SourcePickers().Audio = nullptr;
}

Vtfilterablestringtree::TVTFilterableStringTree* TQXMAudioSources::FrameTree() const
{
    return QXMAudioFrm->VST;
}

void TQXMAudioSources::Activated()
{
    if (!isActiveWindow())
        return;
    // Read again at each activation, so a setting changed elsewhere takes effect when the user
    // returns here.
    QXMAudioFrm->SetHideUnlabeled(Setting(HideUnlabeledSetting));
    QXMAudioFrm->Refresh();
}

void TQXMAudioSources::BeforeClose()
{
    QXMAudioFrm->Detach();
}

// The key-function picker.

TQXMFctForm::TQXMFctForm()
    : TSourceToolWindow({"QXMFctForm", "Key Functions", 242, 416, true, true, true, true})
    , FunctionFrm(new Qxmfunctionframe::TQXMFunctionFrm(this))
{
    FunctionFrm->setObjectName(QStringLiteral("FunctionFrm"));
    PlaceFrame(FunctionFrm, {242, 300});
}

TQXMFctForm::~TQXMFctForm()
{
    // QWidget's destructor runs when this class's part is already gone, so destroying a visible
    // window would not reach the saving in hideEvent.
    SavePlacement();
}

Vtfilterablestringtree::TVTFilterableStringTree* TQXMFctForm::FrameTree() const
{
    return FunctionFrm->VST;
}

// The logic picker.

TQXMLogicSources::TQXMLogicSources()
    : TSourceToolWindow({"QXMLogicSources", "Logic Sources", 259, 438, true, true, true, true})
    , QXMLogicFrame(new Qxmlogicfrm::TQXMLogicFrame(this))
{
    QXMLogicFrame->setObjectName(QStringLiteral("QXMLogicFrame"));
    SourcePickers().Logic = QXMLogicFrame;
    PlaceFrame(QXMLogicFrame, {240, 200});
    QXMLogicFrame->SetAutoSelectNext(Setting(AutoSelectNextSetting));
    QXMLogicFrame->SetHideUnlabeled(Setting(HideUnlabeledSetting));
}

// The shared entry and the member both become null before the frame's deletion starts. Events
// handled while it waits therefore find no frame, which is why the methods below test for null.
TQXMLogicSources::~TQXMLogicSources()
{
    SavePlacement();
    if (SourcePickers().Logic == QXMLogicFrame)
        SourcePickers().Logic = nullptr;
    // The frame waits for its build and lets the loop run meanwhile; the window is whole then.
    delete std::exchange(QXMLogicFrame, nullptr);
}

Vtfilterablestringtree::TVTFilterableStringTree* TQXMLogicSources::FrameTree() const
{
    return QXMLogicFrame ? QXMLogicFrame->VST : nullptr;
}

void TQXMLogicSources::Activated()
{
    if (!QXMLogicFrame || !isVisible())
        return;
    QXMLogicFrame->SetAutoSelectNext(Setting(AutoSelectNextSetting));
    QXMLogicFrame->SetHideUnlabeled(Setting(HideUnlabeledSetting));
    QXMLogicFrame->Rebuild();
}

void TQXMLogicSources::Shown()
{
    // Runs at each non-spontaneous showing, independently of the rebuild in Activated.
    if (QXMLogicFrame)
        QXMLogicFrame->Rebuild();
}

void TQXMLogicSources::BeforeClose()
{
    if (QXMLogicFrame)
        QXMLogicFrame->Detach();
}

// The ports picker.

TQXMPorts::TQXMPorts()
    : TSourceToolWindow({"QXMPorts", "Select link source", 242, 416, false, true, true, false})
    , QXMPortsFrm(new Qxmportsframe::TQXMPortsFrm(this))
{
    QXMPortsFrm->setObjectName(QStringLiteral("QXMPortsFrm"));
    SourcePickers().Ports = QXMPortsFrm;
    PlaceFrame(QXMPortsFrm, {242, 300});
}

TQXMPorts::~TQXMPorts()
{
    SavePlacement();
    if (SourcePickers().Ports == QXMPortsFrm)
        SourcePickers().Ports = nullptr;
}

Vtfilterablestringtree::TVTFilterableStringTree* TQXMPorts::FrameTree() const
{
    return QXMPortsFrm->VST;
}

// Blocks until the window is hidden, by Escape, a close or a hide call, then returns the frame's
// result. The result is reset first so that none is left over from an earlier run.
int TQXMPorts::ShowModal()
{
    QXMPortsFrm->ResetModalResult();
    // The modality of a shown window only takes effect at its next showing.
    if (isVisible())
        hide();
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    // Set only after the hide above, so that hide has no loop to quit.
    FModalLoop = &loop;
    show();
    raise();
    activateWindow();
    // If handlers have already hidden the window, quit() came before exec() and had no effect;
    // entering the loop then would wait for a hide that has already happened.
    if (isVisible())
        (void)loop.exec();
    // The loop is a local object, so later hides must not find its address.
    FModalLoop = nullptr;
    setWindowModality(Qt::NonModal);
    return QXMPortsFrm->ModalResult();
}

void TQXMPorts::hideEvent(QHideEvent* event)
{
    TSourceToolWindow::hideEvent(event);
    if (FModalLoop)
        FModalLoop->quit();
}

// The pot picker.

TQXMPotSourceFrm::TQXMPotSourceFrm()
    : TSourceToolWindow(
        {"QXMPotSourceFrm", "Potentiometers/Encoders", 268, 540, true, false, false, true})
    , PotFrm(new Qxmpotfrm::TQXMPotFrm(this))
{
    PotFrm->setObjectName(QStringLiteral("PotFrm"));
    PlaceFrame(PotFrm, {});
}

TQXMPotSourceFrm::~TQXMPotSourceFrm()
{
    // Destruction need not pass through a close, so the frame is switched off here as well as in
    // BeforeClose; it still exists at this point.
    PotFrm->SetEnabled(false);
}

Vtfilterablestringtree::TVTFilterableStringTree* TQXMPotSourceFrm::FrameTree() const
{
    return PotFrm->VST;
}

void TQXMPotSourceFrm::BeforeClose()
{
    PotFrm->SetEnabled(false);
}

}  // namespace Quorvel_ns

/*
 * Keeps one sub-frame alive at a time for the selected tab of a tab bar, creating it on selection
 * and deleting it when the tab is left. On user input the event filter first gives up the active
 * frame, then the bar's currentChanged signal leads through TabControlChange to SwitchFrame, which
 * creates and enables the next one. FActiveFrame and FActiveIndex hold the state between these
 * steps. Changes made by the manager itself block the bar's signals, so they do not start a second
 * switch.
 */
#include "SubFrameManager.h"

#include <Platform/Loop/EventLoop.h>
#include <Platform/Text/Format.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <PlatformQt/AlignLayout.h>
#include <PlatformQt/QtText.h>
#include <QXMUtil/Diag/ExceptionStruct.h>
#include <Quorvel/Frames/BaseFrame.h>
#include <Quorvel/Frames/FrameClass.h>
#include <Quorvel/Frames/SubFrameContainer.h>

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>

#include <cassert>
#include <cstdlib>
#include <exception>

namespace Quorvel_ns {

namespace {

constexpr char16_t SubFrameListName[] = u"SFMSubFrms";
constexpr char16_t SubFrameNameFormat[] = u"%s_%s_%d";

/// The enabled tab next to the current one in the direction, -1 when there is none.
int NextEnabledTab(const QTabBar& tabs, int step)
{
    // Disabled tabs are skipped and the ends do not wrap: from tab 1 with tab 2 disabled, a step
    // of 1 gives 3 if that tab exists and is enabled, else -1.
    for (int index = tabs.currentIndex() + step; index >= 0 && index < tabs.count();
         index += step) {
        if (tabs.isTabEnabled(index))
            return index;
    }
    return -1;
}

/// The tab a key or wheel event would select, -1 for none or the current one.
int TabMovedTo(const QTabBar& tabs, QEvent& event)
{
    int step = 0;
    if (event.type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent&>(event).key();
        // In a right-to-left bar the arrows swap: Left gives -1 normally and 1 there, so the
        // selection moves the way the arrow points.
        if (key == Qt::Key_Left || key == Qt::Key_Right)
            step = (key == Qt::Key_Left) != tabs.isRightToLeft() ? -1 : 1;
    } else if (event.type() == QEvent::Wheel) {
        const QPoint delta = static_cast<QWheelEvent&>(event).angleDelta();
        // The axis with the larger movement counts, the vertical one on a tie. A delta of (0, 120)
        // steps back one tab, and (-120, 30) steps forward.
        const int amount = std::abs(delta.y()) >= std::abs(delta.x()) ? delta.y() : delta.x();
        if (amount != 0)
            step = amount > 0 ? -1 : 1;
    }
    return step != 0 ? NextEnabledTab(tabs, step) : -1;
}

/// The tab bar has no signal before its selection moves, so the manager watches the input
/// that moves it and gives the sub-frame up first, as the change event expects. A press
/// leaves the move to the bar; keys and the wheel are moved here, so the sub-frame is never
/// given up for a move the bar would not make.
class TTabChangingFilter : public QObject
{
public:
    explicit TTabChangingFilter(TSubFrameManager& manager)
        : FManager(manager)
    {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* tabs = qobject_cast<QTabBar*>(watched);
        if (!tabs || !event)
            return false;
        try {
            if (event->type() == QEvent::MouseButtonPress) {
                const auto& mouse = static_cast<QMouseEvent&>(*event);
                const int target = tabs->tabAt(mouse.position().toPoint());
                // These are the conditions under which the press selects another tab. For any
                // other press the sub-frame must stay, since no change signal would follow to
                // create a new one.
                if (mouse.button() == Qt::LeftButton && target >= 0
                    && target != tabs->currentIndex() && tabs->isTabEnabled(target))
                    FManager.HideActiveFrame();
                return false;
            }
            const int target = TabMovedTo(*tabs, *event);
            if (target < 0)
                return false;
            FManager.HideActiveFrame();
            // Emits currentChanged, which creates the next sub-frame; the old one has to be gone
            // by now.
            tabs->setCurrentIndex(target);
        } catch (...) {
            Platform::HandleDispatchException(std::current_exception());
        }
        // The event is consumed, or the bar would handle it too and move a second time. This also
        // holds after an exception.
        return true;
    }

private:
    TSubFrameManager& FManager;
};

/// Shows the host again however the switch ends.
class THostHidden
{
public:
    explicit THostHidden(QWidget* host)
        : FHost(host)
    {
        if (FHost)
            FHost->hide();
    }
    ~THostHidden()
    {
        // FHost is a QPointer, so a host destroyed during the switch is skipped here.
        if (FHost)
            FHost->show();
    }
    THostHidden(const THostHidden&) = delete;
    THostHidden& operator=(const THostHidden&) = delete;

private:
    QPointer<QWidget> FHost;
};

}  // namespace

std::int32_t& TSubFrameManager::SubFrameCounter()
{
    // One count for all managers, so numbers do not repeat between them. It is a plain integer and
    // relies on the main-thread rule asserted in the constructor.
    static std::int32_t counter = 0;
    return counter;
}

std::int32_t TSubFrameManager::NextSubFrameNumber()
{
    // Reads without counting up: this is the number the next sub-frame will get.
    return SubFrameCounter();
}

TSubFrameManager::TSubFrameManager(TBaseFrame* owner,
                                   Platform::UStringView name,
                                   QTabBar* tabs,
                                   QWidget* host)
    : FName(name)
    , FSubFrames(SubFrameListName)
    , FOwner(owner)
    , FTabControl(tabs)
    , FHostControl(host)
{
    assert(Platform::IsMainThread() && "sub-frames live on the main thread only");
    assert(tabs && "a sub-frame manager needs its tab bar");
    // Qt paints every widget through a back buffer already, so the host needs no setting.
    FillTabs();
    if (!FTabControl)
        return;
    // The bar is both sender and context, so the connection lives as long as the bar and not the
    // manager. The destructor has to cut it, as the lambda captures this.
    QObject::connect(FTabControl.data(), &QTabBar::currentChanged, FTabControl.data(),
                     [this](int /*index*/) {
                         try {
                             TabControlChange();
                         } catch (...) {
                             // The scope reported it; it must not unwind through Qt.
                             Platform::HandleDispatchException(std::current_exception());
                         }
                     });
    FChangingFilter = std::make_unique<TTabChangingFilter>(*this);
    FTabControl->installEventFilter(FChangingFilter.get());
}

void TSubFrameManager::FillTabs()
{
    FSubFrames = TSubFrameList(SubFrameListName);
    if (FOwner)
        FOwner->FillSubFrameList(FSubFrames);
    if (!FTabControl)
        return;
    // Removing tabs, and adding the first one to an empty bar, changes the current index;
    // unblocked, that would start a switch while the bar is half filled.
    const QSignalBlocker quiet(FTabControl.data());
    while (FTabControl->count() > 0)
        FTabControl->removeTab(0);
    for (int index = 0; index < FSubFrames.Count(); ++index)
        FTabControl->addTab(PlatformQt::ToQString(FSubFrames.At(index).Caption));
}

void TSubFrameManager::ReloadSubFrames()
{
    // The frame goes before the list is rebuilt. No new one is created here: with FActiveFrame
    // null, the next SwitchFrame creates it even for index 0.
    HideActiveFrame();
    FActiveIndex = 0;
    FillTabs();
    if (FTabControl && FTabControl->count() > 0) {
        const QSignalBlocker quiet(FTabControl.data());
        FTabControl->setCurrentIndex(0);
    }
}

TSubFrameManager::~TSubFrameManager()
{
    // The bar may already be gone, and then there is nothing to detach. Otherwise filter and
    // signal are cut before the frame is deleted, so the bar cannot call into a dying manager.
    if (FTabControl) {
        FTabControl->removeEventFilter(FChangingFilter.get());
        QObject::disconnect(FTabControl.data(), &QTabBar::currentChanged, FTabControl.data(),
                            nullptr);
    }
    HideActiveFrame();
}

void TSubFrameManager::SwitchFrame(int index)
{
    const int tabCount = FTabControl ? FTabControl->count() : 0;
    // An index past the end falls back to the first tab: 5 with three tabs becomes 0. A negative
    // index is kept and leaves no sub-frame.
    if (index >= tabCount)
        index = 0;
    // The second test matters after user input or a reload, when the frame is already gone
    // although the index may be unchanged.
    if (index != FActiveIndex || !FActiveFrame) {
        const THostHidden hidden(FHostControl);
        if (FTabControl) {
            // Selecting by program is no user's change.
            const QSignalBlocker quiet(FTabControl.data());
            FTabControl->setCurrentIndex(index);
        }
        FActiveIndex = index;
        HideActiveFrame();
        CreateSubFrame(index);
    }
    if (!FActiveFrame)
        return;
    // Reached also when the tab was already active, so the owner can be told of the same frame
    // more than once. It hears of the frame before the frame is enabled.
    if (auto* container = dynamic_cast<ISubFrameContainer*>(FOwner))
        container->AttachSubFrame(FActiveFrame.data());
    FActiveFrame->EnableFrame();
}

void TSubFrameManager::CreateSubFrame(int index)
{
    if (index < 0 || index >= FSubFrames.Count())
        return;
    const TSubFrameEntry& entry = FSubFrames.At(index);
    // The sub-frame is the manager's: it is parented to the host here and freed by the
    // manager, so it needs no owner of its own.
    TBaseFrame* frame = entry.FrameClass ? entry.FrameClass->Create(nullptr) : nullptr;
    if (frame) {
        frame->setObjectName(PlatformQt::ToQString(
            Platform::Format(SubFrameNameFormat, FName, frame->GetClassName(), SubFrameCounter())));
        frame->setParent(FHostControl);
        if (FHostControl) {
            PlatformQt::TAlignLayout* layout = PlatformQt::TAlignLayout::Of(FHostControl);
            if (!layout)
                layout = new PlatformQt::TAlignLayout(FHostControl);
            layout->SetAlign(frame, PlatformQt::TAlign::alClient);
        }
        // QWidget::setParent hides the widget, so it has to be shown explicitly after it.
        frame->show();
        FActiveFrame = frame;
    }
    // Counted even if the class created no frame, so numbers can have gaps.
    ++SubFrameCounter();
}

void TSubFrameManager::HideActiveFrame()
{
    if (!FActiveFrame)
        return;
    TBaseFrame* frame = FActiveFrame.data();
    if (auto* container = dynamic_cast<ISubFrameContainer*>(frame))
        container->DetachSubFrame(frame);
    else
        frame->DisableFrame();
    // Cleared before the delete, so code run by the frame's destructor finds no active frame.
    FActiveFrame = nullptr;
    delete frame;
}

TBaseFrame* TSubFrameManager::GetActiveFrame() const
{
    return FActiveFrame;
}

void TSubFrameManager::EnableActiveFrame()
{
    ShowActiveFrame();
    if (FActiveFrame)
        FActiveFrame->EnableFrame();
}

void TSubFrameManager::DisableActiveFrame()
{
    if (FActiveFrame)
        FActiveFrame->DisableFrame();
}

void TSubFrameManager::TabControlChange()
{
    Qxmutil_ns::TQXMExceptionStruct scope("SubFrameManager", "TSubFrameManager::TabControlChange",
                                          146, "SwitchFrame(TabControl->TabIndex)");
    try {
        // With no bar or no current tab the index is -1, and SwitchFrame then just gives up the
        // active frame.
        SwitchFrame(FTabControl ? FTabControl->currentIndex() : -1);
    } catch (...) {
        (void)Qxmutil_ns::ReportAssertion(std::current_exception(), scope);
        throw;
    }
}

// Expects a host without a layout, as a widget takes only one. The pages get all height the tabs
// leave.
void LayOutSubFrameTabs(QWidget& host, QTabBar& tabs, QWidget& pages)
{
    auto* column = new QVBoxLayout(&host);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(&tabs);
    column->addWidget(&pages, 1);
}

void LayOutSubFrameTabs(QWidget& frame, QWidget& panel, QTabBar& tabs, QWidget& pages)
{
    auto* outer = new QVBoxLayout(&frame);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(&panel);
    LayOutSubFrameTabs(panel, tabs, pages);
}

}  // namespace Quorvel_ns

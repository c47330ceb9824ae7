/*
 * Borrows a control from its parent, shows it in a dialog above a row of buttons, and hands it
 * back when the dialog ends. The constructor records the control's old place, reparents it and
 * builds the buttons from a letter string. While the dialog is up, a timer keeps asking the hosted
 * frame which results are enabled. A button click or Escape ends in done(), which returns the
 * control before the form itself is destroyed.
 */
#include <Components/Controls/Popup/PopupBaseFrame.h>
#include <Components/Controls/Popup/PopupFrm.h>
#include <Platform/Diag/DebugOutput.h>
#include <PlatformQt/AlignLayout.h>
#include <PlatformQt/QtText.h>

#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include <set>

namespace Popupform {

using PlatformQt::TAlign;

namespace {

constexpr int ButtonWidth = 80;
constexpr int ButtonHeight = 25;
// Button width plus a gap of 10 pixels.
constexpr int ButtonPitch = 90;
constexpr int SystemBorderWidth = 1;
constexpr int Margin = 3;

struct TButtonKind
{
    char16_t Letter;
    const char* Caption;
    int ModalResult;
};

// Close and OK share result 1, so a frame that enables 1 enables both, and a caller cannot tell
// them apart.
constexpr TButtonKind ButtonKinds[] = {
    {u'A', "&Abort", 3}, {u'C', "&Cancel", 2}, {u'L', "&Close", 1}, {u'N', "&No", 7},
    {u'O', "&OK", 1},    {u'R', "&Retry", 4},  {u'Y', "&Yes", 6},
};

const TButtonKind* FindKind(char16_t letter)
{
    for (const TButtonKind& kind : ButtonKinds)
        if (kind.Letter == letter)
            return &kind;
    return nullptr;
}

// Ties a button to its result; UpdateActions and the Escape handling read it back under this name.
constexpr const char* ModalResultProperty = "ModalResult";

}  // namespace

TPopupFrm::TPopupFrm(QWidget* owner, const Platform::UString& buttons, QWidget* control)
    : QDialog(owner, Qt::Tool)
    , FControl(control)
{
    setSizeGripEnabled(true);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    auto* layout = new PlatformQt::TAlignLayout(this);
    FPanel = new QFrame(this);
    FPanel->setObjectName(QStringLiteral("Panel1"));
    FPanel->resize(FPanel->width(), BarHeight);
    FTabControl = new QFrame(this);
    FTabControl->setObjectName(QStringLiteral("TabControl1"));
    FTabControl->setFrameShape(QFrame::StyledPanel);
    layout->SetAlign(FPanel, TAlign::alBottom, QMargins(Margin, Margin, Margin, Margin));
    layout->SetAlign(FTabControl, TAlign::alClient, QMargins(Margin, Margin, Margin, Margin));
    if (control != nullptr) {
        // Parent, geometry, visibility and size must be read before setParent below, which hides
        // the control and changes its parent. The layout then resizes it.
        FPreviousParent = control->parentWidget();
        FPreviousGeometry = control->geometry();
        FWasShown = FPreviousParent != nullptr && control->isVisibleTo(FPreviousParent);
        const QSize size = control->size();
        control->setParent(FTabControl);
        auto* inner = new PlatformQt::TAlignLayout(FTabControl);
        inner->SetAlign(control, TAlign::alClient);
        // A control 400 wide gives a form 408 wide: 400 plus two borders of 1 and two margins of
        // 3.
        resize(2 * SystemBorderWidth + 2 * Margin + size.width(), BarHeight + size.height());
        control->show();
    }
    // CreateButtons measures from the panel's width, so the panel must have its laid-out size
    // first.
    layout->Realign();
    CreateButtons(buttons);
    FPanel->installEventFilter(this);
    FIdleTimer = new QTimer(this);
    FIdleTimer->setInterval(100);
    connect(FIdleTimer, &QTimer::timeout, this, [this] { UpdateActions(); });
}

TPopupFrm::~TPopupFrm()
{
    Detach();
}

void TPopupFrm::CreateButtons(const Platform::UString& buttons)
{
    // Counts known letters only, so that "!" and unknown ones take no place in the row. For "!OC"
    // on a bar 400 wide, count is 2 and first is 220: OK sits at 220, Cancel at 310, and 10 pixels
    // stay free on the right.
    int count = 0;
    for (const char16_t letter : buttons)
        if (FindKind(letter) != nullptr)
            ++count;
    const int first = FPanel->width() - count * ButtonPitch;
    const int top = FPanel->height() / 2 - 12;
    bool marked = false;
    int index = 0;
    bool loggedUnknown = false;
    for (const char16_t letter : buttons) {
        if (letter == u'!') {
            marked = true;
            continue;
        }
        const TButtonKind* kind = FindKind(letter);
        if (kind == nullptr) {
            // A button without caption or result would lie outside the counted row.
            if (!loggedUnknown)
                Platform::OutputDebugString(u"Popup: unknown button letter ignored");
            loggedUnknown = true;
            marked = false;
            continue;
        }
        auto* button = new QPushButton(QString::fromLatin1(kind->Caption), FPanel);
        button->setGeometry(first + index * ButtonPitch, top, ButtonWidth, ButtonHeight);
        button->setProperty(ModalResultProperty, kind->ModalResult);
        // Dialog buttons are auto-default in Qt; without this, Enter could press whichever one has
        // the focus instead of the marked one.
        button->setAutoDefault(false);
        if (marked && letter == u'L')
            FCancelButton = button;
        else if (marked)
            button->setDefault(true);
        marked = false;
        const int result = kind->ModalResult;
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        button->show();
        FButtons.push_back(button);
        // Distance from the button's left side to the bar's right edge. A button at 220 on a bar
        // of 400 stores 180, and moves to 320 when the bar grows to 500.
        FRightOffsets.push_back(FPanel->width() - button->x());
        ++index;
    }
}

bool TPopupFrm::eventFilter(QObject* watched, QEvent* event)
{
    // The buttons keep their distance to the bar's right edge.
    if (watched == FPanel && event->type() == QEvent::Resize)
        for (std::size_t i = 0; i < FButtons.size(); ++i)
            FButtons[i]->move(FPanel->width() - FRightOffsets[i], FButtons[i]->y());
    return QDialog::eventFilter(watched, event);
}

void TPopupFrm::UpdateCaption()
{
    if (auto* frame = dynamic_cast<Popupbase::TPopupBaseFrame*>(FControl.data()))
        setWindowTitle(PlatformQt::ToQString(frame->GetPopupCaption()));
}

void TPopupFrm::UpdateActions()
{
    // The set starts empty, so with a control that is not a popup frame, or one already destroyed,
    // each button is disabled. Escape still closes the form with 2 then.
    std::set<int> enabled;
    if (auto* frame = dynamic_cast<Popupbase::TPopupBaseFrame*>(FControl.data()))
        frame->GetEnabledModalResults(enabled);
    for (QPushButton* button : FButtons)
        button->setEnabled(enabled.count(button->property(ModalResultProperty).toInt()) != 0);
}

void TPopupFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Sets the buttons at once; the timer's first tick comes 100 ms later.
    UpdateActions();
    FIdleTimer->start();
}

void TPopupFrm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // A Close button marked as the cancel button answers Escape with its own result.
        if (FCancelButton != nullptr && FCancelButton->isEnabled())
            done(FCancelButton->property(ModalResultProperty).toInt());
        else
            done(2);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TPopupFrm::done(int result)
{
    FIdleTimer->stop();
    // The base call hides the dialog and stores the result first, so the control leaves a window
    // that is already closed.
    QDialog::done(result);
    Detach();
}

void TPopupFrm::Detach()
{
    // The control goes back to where it was taken from, as it was there; without that parent
    // it stays on its own.
    if (FControl && FControl->parentWidget() == FTabControl) {
        FControl->setParent(FPreviousParent);
        if (FPreviousParent) {
            FControl->setGeometry(FPreviousGeometry);
            FControl->setVisible(FWasShown);
        }
    }
    // A button may be inside its own click handler here.
    for (QPushButton* button : FButtons) {
        button->hide();
        button->deleteLater();
    }
    // The lists must not keep buttons that are due for deletion, since resizing and UpdateActions
    // walk them.
    FButtons.clear();
    FRightOffsets.clear();
    FCancelButton = nullptr;
}

int ShowInPopup(QWidget* control, const Platform::UString& buttons)
{
    // A control without a parent is its own window. Taking it as owner would make the popup a
    // child of the very control it is about to adopt, so such a popup gets no owner.
    QWidget* owner =
        control != nullptr && control->parentWidget() != nullptr ? control->window() : nullptr;
    TPopupFrm form(owner, buttons, control);
    form.UpdateCaption();
    return form.exec();
}

}  // namespace Popupform

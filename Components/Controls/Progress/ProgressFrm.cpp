/*
 * Builds the progress window from three stacked parts, time, task monitor and Cancel, and passes
 * its shows and hides on through OnShow and OnHide. A Cancel press sets a lasting abort flag and a
 * one-time press flag, suspends the monitor and hides the form; the OnHide handler can then
 * collect the press with TakeCancelPressed. Neither Escape nor a window close hides a visible
 * form. AdjustToParts must follow a change in which parts show or how high they are.
 */
#include <Components/Controls/Progress/ProgressFrm.h>
#include <Components/Controls/Progress/ProgressMonTreeFrm.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace Progressdlg {

namespace {

constexpr std::uint32_t LogDialogs = 0x20005;

QPixmap ClockPicture()
{
    QPixmap pixmap(49, 49);
    // A new QPixmap has undefined pixels, so it is cleared before painting. The circle spans 3 to
    // 46, which puts its centre, where the hands meet, at 24.5.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 2));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(3, 3, 43, 43));
    painter.drawLine(QPointF(24.5, 24.5), QPointF(24.5, 10));
    painter.drawLine(QPointF(24.5, 24.5), QPointF(34, 28));
    return pixmap;
}

QIcon ClipboardGlyph()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(0x40, 0x40, 0x40));
    painter.setBrush(QColor(0xE8, 0xD8, 0xA8));
    painter.drawRect(2, 2, 11, 13);
    // The clip comes after the board because it covers part of the board's top edge.
    painter.setBrush(Qt::white);
    painter.drawRect(5, 1, 5, 3);
    return QIcon(pixmap);
}

}  // namespace

// The window flags ask for no close button, in line with closeEvent.
TProgressFrm::TProgressFrm(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                  | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Executing Action ..."));
    FPnlCancel = new QWidget(this);
    FPnlCancel->resize(FormWidth, CancelPanelHeight);
    FCancelBtn = new QPushButton(QStringLiteral("Cancel"), FPnlCancel);
    // Half of the 75 pixel width, rounded down to 37, centres the button.
    FCancelBtn->setGeometry(FormWidth / 2 - 37, 4, 75, 25);
    connect(FCancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    FBitBtn1 = new QToolButton(FPnlCancel);
    FBitBtn1->setGeometry(FormWidth - 31, 4, 25, 25);
    FBitBtn1->setIcon(ClipboardGlyph());
    FBitBtn1->setToolTip(QStringLiteral("Copy to clipboard."));
    connect(FBitBtn1, &QToolButton::clicked, this, [this] { BitBtn1Click(); });

    FMonBar = new Progressmontree::TProgressMonTreeFrm(this);
    FMonBar->resize(FormWidth, FMonBar->height());

    FPnlTime = new QWidget(this);
    FPnlTime->resize(FormWidth, TimePanelHeight);
    FImageClock = new QLabel(FPnlTime);
    FImageClock->setPixmap(ClockPicture());
    FImageClock->setGeometry(4, 3, 49, 49);
    FTimeLeft = new QLabel(QStringLiteral("00:00:00"), FPnlTime);
    FTimeLeft->setGeometry(60, 18, FormWidth - 64, 18);

    AdjustToParts();
}

TProgressFrm::~TProgressFrm() = default;

void TProgressFrm::AdjustToParts()
{
    // The parts stack from the top in this order; hidden ones take no room, and the form
    // sizes itself to what is left.
    int top = 0;
    for (QWidget* part : {FPnlTime, static_cast<QWidget*>(FMonBar), FPnlCancel}) {
        // isHidden reads the part's own setting; isVisible would be false for all parts while the
        // form is hidden, and the layout would collapse.
        if (part->isHidden())
            continue;
        part->setGeometry(0, top, FormWidth, part->height());
        // With the monitor hidden, a time panel 55 high and a Cancel panel 33 high get tops 0 and
        // 55 and a form 88 high.
        top += part->height();
    }
    setFixedSize(FormWidth, std::max(top, 1));
}

void TProgressFrm::CancelBtnClick()
{
    // Both flags must be set before hide, which runs hideEvent and so OnHide before it returns.
    FAbort = true;
    FCancelPressed = true;
    // The run goes on until its owner stops it; its refreshes must not bring the form back.
    FMonBar->Suspend();
    hide();
}

bool TProgressFrm::TakeCancelPressed()
{
    // Reading clears the flag, so a later hide by the owner is not taken for another press.
    const bool pressed = FCancelPressed;
    FCancelPressed = false;
    return pressed;
}

void TProgressFrm::BitBtn1Click()
{
    FMonBar->CopyToClipboard(true);
}

void TProgressFrm::reject()
{
    // Escape is the copy button's key; the form itself stays.
    BitBtn1Click();
}

void TProgressFrm::closeEvent(QCloseEvent* event)
{
    if (isVisible())
        event->ignore();
    else
        event->accept();
}

void TProgressFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Qxminfo_ns::LogMessage(LogDialogs, u"%s", u"TProgressFrm::FormShow - Monbar to top.");
    // Parts may have been switched while the form was hidden, so the stack is rebuilt before
    // OnShow runs.
    AdjustToParts();
    update();
    if (OnShow)
        OnShow();
}

void TProgressFrm::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (OnHide)
        OnHide();
}

void TProgressFrm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Losing activation brings the visible form back to the front; raise changes the stacking
    // order without taking the focus.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        raise();
}

}  // namespace Progressdlg

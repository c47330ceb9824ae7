/*
 * Builds a small tool window with a word-wrapped message above a centred OK button. The button and
 * the window's own close request both end in closeEvent, which hides the box and leaves it alive
 * for its owner to use again.
 */
#include <Components/Controls/Progress/QXMNonModalMsgBox.h>
#include <PlatformQt/AlignLayout.h>

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace Qxmnonmodalmsgbox {

using PlatformQt::TAlign;

namespace {

constexpr int ClientWidth = 325;
constexpr int ClientHeight = 118;
constexpr int ButtonPanelHeight = 35;
constexpr int Margin = 20;

}  // namespace

TQXMNonModalMsgBox::TQXMNonModalMsgBox(QWidget* owner)
    : QDialog(owner, Qt::Tool)
{
    resize(ClientWidth, ClientHeight);
    auto* layout = new PlatformQt::TAlignLayout(this);
    auto* bottom = new QWidget(this);
    bottom->resize(ClientWidth, ButtonPanelHeight);
    FButton1 = new QPushButton(QStringLiteral("&OK"), bottom);
    FButton1->setDefault(true);
    // Centred by hand from the fixed width: (325 - 75) / 2 puts the left edge at 125. The 25 pixel
    // height leaves 5 above and below in the 35 pixel panel.
    FButton1->setGeometry((ClientWidth - 75) / 2, 5, 75, 25);
    connect(FButton1, &QPushButton::clicked, this, [this] { Button1Click(); });
    auto* top = new QWidget(this);
    auto* topLayout = new PlatformQt::TAlignLayout(top);
    FLblMsg = new QLabel(top);
    FLblMsg->setWordWrap(true);
    topLayout->SetAlign(FLblMsg, TAlign::alClient, QMargins(Margin, Margin, Margin, Margin));
    layout->SetAlign(bottom, TAlign::alBottom);
    layout->SetAlign(top, TAlign::alClient);
}

void TQXMNonModalMsgBox::Button1Click()
{
    // Goes through close so that closeEvent stays the one place that calls FormClose.
    close();
}

void TQXMNonModalMsgBox::FormClose()
{
    // The owner decides the box's life; closing only hides it.
    hide();
}

void TQXMNonModalMsgBox::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

}  // namespace Qxmnonmodalmsgbox

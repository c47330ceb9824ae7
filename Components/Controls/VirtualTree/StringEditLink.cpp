#include <Components/Controls/VirtualTree/StringEditLink.h>
#include <PlatformQt/QtText.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace Virtualtrees {

using PlatformQt::FromQString;
using PlatformQt::ToQString;

TStringEditLink::TStringEditLink()
    : FEdit(new QLineEdit())
{
    FEdit->hide();
    FEdit->installEventFilter(this);
}

TStringEditLink::~TStringEditLink()
{
    if (!FEdit)
        return;
    FEdit->removeEventFilter(this);
    FEdit->hide();
    // The link may go from inside one of the editor's own key handlers.
    FEdit->deleteLater();
}

bool TStringEditLink::PrepareEdit(TVirtualStringTree* tree, PVirtualNode node, TColumnIndex column)
{
    if (tree == nullptr || !FEdit)
        return false;
    FTree = tree;
    FNode = node;
    FColumn = column;
    FEdit->setParent(tree->viewport());
    FOldText = ToQString(tree->Text(node, column));
    FEdit->setText(FOldText);
    FEdit->selectAll();
    return true;
}

bool TStringEditLink::BeginEdit()
{
    if (!FEdit)
        return false;
    FEdit->show();
    FEdit->setFocus();
    return true;
}

bool TStringEditLink::EndEdit()
{
    if (FEdit && FTree && FEdit->text() != FOldText)
        FTree->SetText(FNode, FColumn, FromQString(FEdit->text()));
    if (FEdit)
        FEdit->hide();
    if (FTree)
        FTree->setFocus();
    return true;
}

bool TStringEditLink::CancelEdit()
{
    if (FEdit)
        FEdit->hide();
    if (FTree)
        FTree->setFocus();
    return true;
}

QRect TStringEditLink::GetBounds() const
{
    return FEdit ? FEdit->geometry() : QRect();
}

void TStringEditLink::SetBounds(QRect rect)
{
    if (FEdit)
        FEdit->setGeometry(rect);
}

void TStringEditLink::ProcessMessage(QEvent* event)
{
    if (FEdit)
        QCoreApplication::sendEvent(FEdit.data(), event);
}

bool TStringEditLink::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != FEdit.data() || event->type() != QEvent::KeyPress || !FTree)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape)
        return false;
    // Ending the edit lets the tree drop this link.
    const std::shared_ptr<TStringEditLink> keep = shared_from_this();
    if (key == Qt::Key_Escape)
        (void)FTree->CancelEditNode();
    else
        (void)FTree->EndEditNode();
    return true;
}

}  // namespace Virtualtrees

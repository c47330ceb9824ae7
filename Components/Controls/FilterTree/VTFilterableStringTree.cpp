#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/Controls/Graphics/Canvas.h>
#include <Platform/Resources/Resources.h>
#include <Platform/Text/CaseMapping.h>
#include <PlatformQt/Keys.h>
#include <PlatformQt/QtText.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QVariant>

namespace Vtfilterablestringtree {

using PlatformQt::FromQString;
using PlatformQt::ToQString;

using Platform::UString;
using Platform::Ui::TColor;
using namespace Platform::Ui;

namespace {

TColor FromQColor(const QColor& color)
{
    return static_cast<TColor>(color.red()) | (static_cast<TColor>(color.green()) << 8)
           | (static_cast<TColor>(color.blue()) << 16);
}

// An external edit's own background is kept in this property while it shows a filter.
constexpr const char* TagProperty = "Tag";

}  // namespace

TVTFilterableStringTree::TVTFilterableStringTree(QWidget* parent)
    : TVirtualStringTree(parent)
    , FMessageWindow([this](Platform::TMessage& message) { WndMethod(message); })
{
    DefaultText.clear();
    FKeyPressTimer.OnTimer = [this] { KeyPressTimerTimer(); };
    FSearchPanel = new QWidget(parent != nullptr ? parent : this);
    FSearchPanel->setObjectName(QStringLiteral("VSTSearchPanel"));
    FSearchEdit = new TVTSearchEdit(FSearchPanel);
    FSearchLabel = new QLabel(FSearchPanel);
    FBtnClose = new QToolButton(FSearchPanel);
    FAdditionalColors = std::make_unique<TVTAdditionalColors>(this);
    FFilterTexts.clear();
    FFilterTexts.emplace_back(u"0", UString());
    SetIdxActiveFT(0);
    InitSearchPanel();
}

TVTFilterableStringTree::~TVTFilterableStringTree()
{
    if (FExternalSearchEdit)
        FExternalSearchEdit->removeEventFilter(this);
    delete FSearchPanel.data();
}

void TVTFilterableStringTree::InitSearchPanel()
{
    FFilterStartDelay = 500;
    FSearchPanel->setAutoFillBackground(false);
    FSearchPanel->resize(FSearchPanel->width(), SearchPanelHeight);
    FSearchPanel->hide();
    FSearchLabel->setText(QStringLiteral("Search: "));
    FSearchEdit->setObjectName(QStringLiteral("VSTInternalSearchEdit"));
    FSearchEdit->setFrame(true);
    QPalette palette = FSearchEdit->palette();
    palette.setColor(QPalette::Base, Controls::ToQColor(0x80FFFF));
    palette.setColor(QPalette::Text, Controls::ToQColor(clBlack));
    FSearchEdit->setPalette(palette);
    FSearchEdit->clear();
    FSearchEdit->OnKeyDown = [this](QObject*, TVirtualKey& key, TShiftState) {
        SearchEditKeyDown(key);
    };
    connect(FSearchEdit, &QLineEdit::textChanged, this, [this] { SearchEditChange(); });
    FBtnClose->setAutoRaise(true);
    const auto glyph = Platform::Resources::Find("BITMAP", "Bitmap_1");
    QPixmap picture;
    if (!glyph.empty()
        && picture.loadFromData(reinterpret_cast<const uchar*>(glyph.data()),
                                static_cast<uint>(glyph.size())))
        FBtnClose->setIcon(QIcon(picture));
    connect(FBtnClose, &QToolButton::clicked, this, [this] { BtnCloseClick(); });
    FKeyPressTimer.SetInterval(0);
    PlaceSearchPanel();
}

void TVTFilterableStringTree::PlaceSearchPanel()
{
    if (!FSearchPanel)
        return;
    QWidget* host = parentWidget();
    if (host != nullptr && FSearchPanel->parentWidget() != host)
        FSearchPanel->setParent(host);
    // The client area lies inside the frame, below the header; the bar covers its bottom.
    const QRect client = contentsRect();
    const QPoint origin =
        host != nullptr && FSearchPanel->parentWidget() == host ? pos() : QPoint(0, 0);
    const int left = origin.x() + client.left();
    const int top = origin.y() + client.bottom() + 1 - SearchPanelHeight;
    FSearchPanel->setGeometry(left, top, client.width(), SearchPanelHeight);
    const QSize label = FSearchLabel->sizeHint();
    FSearchLabel->setGeometry(
        2, 4, FSearchLabel->fontMetrics().horizontalAdvance(FSearchLabel->text()), label.height());
    const int editLeft = FSearchLabel->geometry().right() + 3;
    const int editHeight = SearchPanelHeight;
    FBtnClose->setGeometry(client.width() - editHeight, 0, editHeight, editHeight);
    FSearchEdit->setGeometry(editLeft, 0, std::max(0, FBtnClose->x() - editLeft), editHeight);
}

void TVTFilterableStringTree::LayoutSearchPanel()
{
    if (!FSearchPanel)
        return;
    ShowSearchControls(false);
    if (FShowInternalEdit)
        PlaceSearchPanel();
    if (IsSearchMode && FShowInternalEdit) {
        ShowSearchControls(true);
        FocusSearchEdit();
        FSearchEdit->end(false);
    }
    InvalidateTree();
}

void TVTFilterableStringTree::ShowSearchControls(bool show)
{
    if (!FSearchPanel)
        return;
    FSearchPanel->setVisible(show);
    FSearchEdit->setVisible(show);
    FSearchLabel->setVisible(show);
    if (show)
        FSearchPanel->raise();
}

void TVTFilterableStringTree::resizeEvent(QResizeEvent* event)
{
    TVirtualStringTree::resizeEvent(event);
    LayoutSearchPanel();
}

void TVTFilterableStringTree::moveEvent(QMoveEvent* event)
{
    TVirtualStringTree::moveEvent(event);
    // The bar lives in the parent, so it follows the tree.
    if (FShowInternalEdit)
        PlaceSearchPanel();
}

bool TVTFilterableStringTree::CanFocus(const QWidget* widget)
{
    return widget != nullptr && widget->isVisible() && widget->isEnabled();
}

QLineEdit* TVTFilterableStringTree::EditInUse() const
{
    return FExternalSearchEdit ? FExternalSearchEdit.data() : FSearchEdit;
}

int TVTFilterableStringTree::SlotLine(std::uint8_t index) const
{
    const UString name = FromQString(QString::number(index));
    for (std::size_t i = 0; i < FFilterTexts.size(); ++i)
        if (FFilterTexts[i].first == name)
            return static_cast<int>(i);
    return -1;
}

UString TVTFilterableStringTree::TextFilter() const
{
    const int line = SlotLine(FIdxActiveFT);
    return line < 0 ? UString() : FFilterTexts[static_cast<std::size_t>(line)].second;
}

void TVTFilterableStringTree::RestartTimer(std::uint32_t interval)
{
    FKeyPressTimer.SetEnabled(false);
    FKeyPressTimer.SetInterval(interval);
    FKeyPressTimer.SetEnabled(true);
}

void TVTFilterableStringTree::SetTextFilter(const UString& value)
{
    const UString upper = Platform::UpperCase(value);
    const int line = SlotLine(FIdxActiveFT);
    if (line < 0 || FFilterTexts[static_cast<std::size_t>(line)].second == upper)
        return;
    FFilterTexts[static_cast<std::size_t>(line)].second = upper;
    if (CanFocus(FSearchEdit))
        FocusSearchEdit();
    RestartTimer(upper.empty() ? 1 : FFilterStartDelay);
    // Stopping a search clears the external edit; an empty text must not start a new one.
    if (!FShowInternalEdit && !upper.empty())
        StartSearchMode();
}

void TVTFilterableStringTree::SetIdxActiveFT(std::uint8_t index)
{
    if (SlotLine(index) < 0)
        FFilterTexts.emplace_back(FromQString(QString::number(index)), UString());
    if (index == FIdxActiveFT)
        return;
    FIdxActiveFT = index;
    const UString text = TextFilter();
    if (FExternalSearchEdit)
        FExternalSearchEdit->setText(ToQString(text));
    else {
        ShowSearchControls(false);
        ResetSearchMode();
        FSearchEdit->setText(ToQString(text));
    }
    if (!text.empty()) {
        StartSearchMode();
        FKeyPressTimer.SetInterval(FFilterStartDelay);
    }
    ApplyTextFilter(false);
}

void TVTFilterableStringTree::ApplyTextFilter(bool withHiddenNodes)
{
    IsProcessFiltering = true;
    BeginUpdate();
    const UString filter = TextFilter();
    const int columns = ColumnCount();
    PVirtualNode firstMatch = nullptr;
    UString text;
    for (PVirtualNode node = GetFirst(); node != nullptr; node = GetNext(node)) {
        if (!IsVisible(node) && !withHiddenNodes)
            continue;
        if (filter.empty()) {
            SetFiltered(node, false);
            continue;
        }
        SetFiltered(node, true);
        const int first = columns == 0 ? Virtualtrees::NoColumn : 0;
        const int last = columns == 0 ? Virtualtrees::NoColumn : columns - 1;
        for (int column = first; column <= last; ++column) {
            text.clear();
            if (OnGetUserdefinedTextFilter)
                OnGetUserdefinedTextFilter(this, node, column, TVSTTextType::ttNormal, text);
            if (text.empty())
                text = Text(node, column);
            if (Platform::UpperCase(text).find(filter) == UString::npos)
                continue;
            if (firstMatch == nullptr)
                firstMatch = node;
            bool allowed = true;
            if (OnNodeFilter)
                OnNodeFilter(this, node, allowed);
            if (!allowed) {
                // The owner keeps this node; its ancestors are left as they are.
                SetFiltered(node, false);
                break;
            }
            if (OnTextFilter)
                OnTextFilter(this, node, column, allowed);
            if (allowed) {
                SetAllParentsVisible(node, true);
                for (PVirtualNode parent = NodeParent(node); parent != nullptr;
                     parent = NodeParent(parent))
                    SetExpanded(parent, true);
            }
        }
    }
    EndUpdate();
    IsProcessFiltering = false;
    if (firstMatch != nullptr) {
        ScrollIntoView(firstMatch, true, false);
        if ((SelectionOptions & Virtualtrees::toMultiSelect) == 0)
            SelectNode(firstMatch);
    }
    if (FShowInternalEdit && CanFocus(FSearchEdit))
        FocusSearchEdit();
    InvalidateTree();
}

bool TVTFilterableStringTree::SelectNode(PVirtualNode node)
{
    if (node == nullptr)
        return false;
    SetSelected(node, true);
    SetFocusedNode(node);
    return true;
}

void TVTFilterableStringTree::SetAllParentsVisible(PVirtualNode node, bool value)
{
    for (; node != nullptr && node != RootNode() && IsFiltered(node); node = NodeParent(node))
        SetFiltered(node, !value);
}

void TVTFilterableStringTree::SetAllParentsHidden(PVirtualNode node, bool value)
{
    for (; node != nullptr && node != RootNode() && !IsFiltered(node); node = NodeParent(node))
        SetFiltered(node, value);
}

void TVTFilterableStringTree::SetAllChildsHidden(PVirtualNode node, bool value)
{
    for (PVirtualNode child = GetFirstChild(node); child != nullptr; child = GetNextSibling(child))
        SetFiltered(child, value);
}

void TVTFilterableStringTree::StartSearchMode()
{
    if (!IsSearchMode) {
        IsSearchMode = true;
        if (FShowInternalEdit) {
            if (BottomSpace() == 0)
                SetBottomSpace(SearchPanelHeight);
            PlaceSearchPanel();
            ShowSearchControls(true);
        }
    }
    if (FShowInternalEdit) {
        if (CanFocus(FSearchEdit)) {
            FocusSearchEdit();
            FSearchEdit->end(false);
        }
    } else if (CanFocus(FExternalSearchEdit)) {
        FExternalSearchEdit->setFocus();
        FExternalSearchEdit->end(false);
    }
}

bool TVTFilterableStringTree::StopSearchMode()
{
    if (!IsSearchMode)
        return false;
    if (FShowInternalEdit) {
        SetBottomSpace(0);
        FSearchEdit->clear();
        ShowSearchControls(false);
        if (CanFocus(this))
            setFocus();
    }
    FKeyPressTimer.SetInterval(0);
    IsSearchMode = false;
    EditInUse()->clear();
    ApplyTextFilter(false);
    InvalidateTree();
    return true;
}

void TVTFilterableStringTree::ResetSearchMode()
{
    if (!IsSearchMode)
        return;
    FKeyPressTimer.SetInterval(0);
    IsSearchMode = false;
}

void TVTFilterableStringTree::FocusSearchEdit()
{
    if (CanFocus(FSearchEdit) && FSearchEdit->window()->isActiveWindow())
        FSearchEdit->setFocus();
}

void TVTFilterableStringTree::SetIsInternalEditVisible(bool visible)
{
    FShowInternalEdit = visible;
    // A resting tree keeps its bar hidden: it would cover rows with no space made for it.
    ShowSearchControls(visible && IsSearchMode);
    InvalidateTree();
}

void TVTFilterableStringTree::SetSearchEdit(QLineEdit* edit)
{
    if (FExternalSearchEdit) {
        FExternalSearchEdit->removeEventFilter(this);
        disconnect(FExternalSearchEdit, nullptr, this, nullptr);
    }
    FExternalSearchEdit = edit;
    if (edit != nullptr) {
        SetIsInternalEditVisible(false);
        disconnect(FSearchEdit, &QLineEdit::textChanged, this, nullptr);
        FSearchEdit->OnKeyDown = nullptr;
        connect(edit, &QLineEdit::textChanged, this, [this] { SearchEditChange(); });
        edit->installEventFilter(this);
        edit->setProperty(TagProperty, QVariant::fromValue<qlonglong>(TVTAdditionalColors::clNone));
        return;
    }
    SetIsInternalEditVisible(true);
    disconnect(FSearchEdit, &QLineEdit::textChanged, this, nullptr);
    connect(FSearchEdit, &QLineEdit::textChanged, this, [this] { SearchEditChange(); });
    FSearchEdit->OnKeyDown = [this](QObject*, TVirtualKey& key, TShiftState) {
        SearchEditKeyDown(key);
    };
}

void TVTFilterableStringTree::SearchEditChange()
{
    QLineEdit* edit = EditInUse();
    if (edit == FExternalSearchEdit.data() && edit != nullptr) {
        TColor tag = static_cast<TColor>(edit->property(TagProperty).toLongLong());
        if (tag == TVTAdditionalColors::clNone) {
            tag = FromQColor(edit->palette().color(QPalette::Base));
            edit->setProperty(TagProperty, QVariant::fromValue<qlonglong>(tag));
        }
        TColor wanted = FAdditionalColors->DefaultSearchEditColor();
        if (edit->text().isEmpty()) {
            wanted = tag;
            edit->setProperty(TagProperty,
                              QVariant::fromValue<qlonglong>(TVTAdditionalColors::clNone));
        }
        if (ColorToRGB(wanted) != FromQColor(edit->palette().color(QPalette::Base))) {
            QPalette palette = edit->palette();
            palette.setColor(QPalette::Text,
                             Controls::ToQColor(FAdditionalColors->SearchTextColor()));
            palette.setColor(QPalette::Base, Controls::ToQColor(wanted));
            edit->setPalette(palette);
            edit->update();
        }
    }
    SetTextFilter(FromQString(edit->text()));
}

void TVTFilterableStringTree::SearchEditKeyDown(TVirtualKey& key)
{
    switch (key) {
    case VK_ESCAPE:
        StopSearchMode();
        key = 0;
        break;
    case VK_RETURN:
        if (CanFocus(this))
            setFocus();
        key = 0;
        break;
    case VK_UP:
    case VK_DOWN:
        // The cursor moves in the tree while the caret stays in the edit.
        QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress,
                                                        key == VK_UP ? Qt::Key_Up : Qt::Key_Down,
                                                        Qt::NoModifier));
        key = 0;
        break;
    default:
        break;
    }
}

bool TVTFilterableStringTree::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FExternalSearchEdit.data() && event->type() == QEvent::KeyPress) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        TVirtualKey key = PlatformQt::QtKeyToVK(keyEvent->key(), keyEvent->modifiers());
        if (key != 0) {
            SearchEditKeyDown(key);
            if (key == 0)
                return true;
        }
    }
    return TVirtualStringTree::eventFilter(watched, event);
}

void TVTFilterableStringTree::BtnCloseClick()
{
    QWidget* target = FExternalSearchEdit ? static_cast<QWidget*>(this) : FSearchEdit;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &escape);
}

void TVTFilterableStringTree::KeyPressTimerTimer()
{
    if (IsSearchMode && isVisible()) {
        FKeyPressTimer.SetInterval(0);
        ApplyTextFilter(false);
    }
}

void TVTFilterableStringTree::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool ctrl = (modifiers & Qt::ControlModifier) != 0;
    const bool alt = (modifiers & Qt::AltModifier) != 0;
    const TVirtualKey key = PlatformQt::QtKeyToVK(event->key(), modifiers);
    if (ctrl && alt && (key == 0x46 || key == 0x66)) {
        StartSearchMode();
        event->accept();
        return;
    }
    if (key == VK_ESCAPE && IsSearchMode) {
        StopSearchMode();
        FKeyPressTimer.SetInterval(0);
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Backspace) {
        QLineEdit* edit = EditInUse();
        QString text = edit->text();
        text.chop(1);
        edit->setText(text);
        event->accept();
        return;
    }
    if (ctrl && (key == VK_SPACE || key == VK_UP || key == VK_DOWN)) {
        PVirtualNode focused = FocusedNode();
        if (key == VK_SPACE) {
            if (focused != nullptr)
                SetSelected(focused, !Selected(focused));
        } else {
            PVirtualNode next =
                key == VK_UP ? GetPreviousVisible(focused) : GetNextVisible(focused);
            if (next == nullptr)
                next = key == VK_UP ? GetFirstVisible() : GetLastVisible();
            SetFocusedNode(next);
        }
        event->accept();
        return;
    }
    const QString text = event->text();
    // A character typed with AltGr arrives with Ctrl held and starts nothing either.
    if (!ctrl && !text.isEmpty() && text[0].unicode() >= 32 && text[0].unicode() != 0x7F) {
        QLineEdit* edit = EditInUse();
        edit->setText(edit->text() + text);
        StartSearchMode();
        event->accept();
        return;
    }
    TVirtualStringTree::keyPressEvent(event);
}

void TVTFilterableStringTree::DoChange(PVirtualNode node)
{
    TVirtualStringTree::DoChange(node);
    InvalidateTree();
}

void TVTFilterableStringTree::DoFocusChange(PVirtualNode node, TColumnIndex column)
{
    TVirtualStringTree::DoFocusChange(node, column);
    InvalidateTree();
}

void TVTFilterableStringTree::DoPaintText(PVirtualNode node,
                                          QPainter& painter,
                                          TColumnIndex column,
                                          TVSTTextType type)
{
    TVirtualStringTree::DoPaintText(node, painter, column, type);
    // With the selection hidden its row is painted as unselected, so its text must be too.
    const bool highlighted =
        Selected(node) && hasFocus() && (PaintOptions & Virtualtrees::toAlwaysHideSelection) == 0
        && ((SelectionOptions & Virtualtrees::toFullRowSelect) != 0 || column == FocusedColumn());
    painter.setPen(Controls::ToQColor(FAdditionalColors->Color(highlighted ? 0 : 1)));
}

void TVTFilterableStringTree::DoUpdating(Virtualtrees::TVTUpdateState state)
{
    if (IsProcessFiltering)
        return;
    if (state == Virtualtrees::TVTUpdateState::usBegin)
        ResetSearchMode();
    else if (!TextFilter().empty()) {
        StartSearchMode();
        ApplyTextFilter(false);
    }
    TVirtualStringTree::DoUpdating(state);
}

bool TVTFilterableStringTree::DoPaintAllowed()
{
    bool allowed = true;
    if (OnPaintAllowed)
        OnPaintAllowed(this, allowed);
    return allowed;
}

void TVTFilterableStringTree::paintEvent(QPaintEvent* event)
{
    TVirtualStringTree::paintEvent(event);
    if (BottomSpace() != 0)
        FClientRect = viewport()->rect();
}

void TVTFilterableStringTree::WndMethod(Platform::TMessage& message)
{
    if (message.Msg == WM_APP) {
        delete reinterpret_cast<QObject*>(message.WParam);
        return;
    }
    Platform::DefWindowProc(message);
}

}  // namespace Vtfilterablestringtree

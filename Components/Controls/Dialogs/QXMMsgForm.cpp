/*
 * Shows one message in a modal dialog and carries requests for it to the main thread.
 * TQXMMsgFormSynch::Execute copies a request into a record of its own and has DisplaySynch run
 * through Synchronize, which builds a form and calls its Execute. That call places the text first,
 * because the layout is computed from the measured label, then sizes the form, makes the buttons
 * and enters exec(). Buttons, Escape and Enter leave the modal loop through EndWith, and its value
 * travels back as the answer. A count-down hangs on FDeadline, which has to be set before
 * CountdownWidth or OnTimer reads it.
 */
#include "QXMMsgForm.h"

#include <Platform/Base/TimeSource.h>
#include <Platform/Diag/DebugOutput.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/Screens.h>
#include <PlatformQt/QtText.h>
#include <QXMUtil/Log/InfoFormatterTexts.h>
#include <QXMUtil/Messages/MessageLayout.h>
#include <QXMUtil/Progress/ProgressMonitor.h>

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace Qxmmsgform {

namespace {

constexpr int DesignClientWidth = 477;
constexpr int DesignClientHeight = 161;
constexpr int ImageSize = 41;
constexpr int IconSize = 32;
constexpr int LabelLeft = 68;
constexpr int PanelHeight = 57;
constexpr int ButtonWidth = 65;
constexpr int ButtonHeight = 23;
constexpr int ButtonStep = 70;
constexpr std::uint32_t CountdownIntervalMs = 100;
// The system's hot-light colour, in which links are drawn.
const QColor HotLight(0, 102, 204);

// Rounds to the nearest pixel instead of cutting off: 10 at a scale of 1.25 is 12.5 and becomes
// 13, where a plain cast would give 12.
int Scaled(int pixels, float scale)
{
    return static_cast<int>(std::lround(static_cast<float>(pixels) * scale));
}

// hasIcon says whether the returned value counts. For a kind outside 1, 3, 4 and 5, such as 2, the
// information icon is only a filler and Execute sets an empty pixmap.
QStyle::StandardPixmap IconOfKind(std::int32_t kind, bool& hasIcon)
{
    hasIcon = true;
    switch (kind) {
    case 1:
        return QStyle::SP_MessageBoxWarning;
    case 3:
        return QStyle::SP_MessageBoxQuestion;
    case 4:
        return QStyle::SP_MessageBoxInformation;
    case 5:
        return QStyle::SP_MessageBoxCritical;
    default:
        hasIcon = false;
        return QStyle::SP_MessageBoxInformation;
    }
}

// 96 dots per inch count as scale 1, so a screen of 120 gives 1.25. Without a primary screen the
// scale is 1.
float ScreenScale()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<float>(screen->logicalDotsPerInch() / 96.0) : 1.0f;
}

// The progress monitor would otherwise draw over the modal form; it resumes however the
// dialog ends.
class TProgressSuspension
{
public:
    TProgressSuspension() { Qxminfo_ns::OPMSuspend(); }
    ~TProgressSuspension() { Qxminfo_ns::OPMResume(); }
    // A copy would call OPMResume a second time for a single OPMSuspend.
    TProgressSuspension(const TProgressSuspension&) = delete;
    TProgressSuspension& operator=(const TProgressSuspension&) = delete;
};

}  // namespace

TQXMMsgForm::TQXMMsgForm()
    : QDialog(nullptr,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(QStringLiteral("QXMMsgForm"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setFixedSize(DesignClientWidth, DesignClientHeight);
    // Has to be set before the first Scaled call further down, which places the text label.
    FScale = ScreenScale();

    FImage = new QLabel(this);
    FImage->setGeometry(10, 10, ImageSize, ImageSize);
    FImage->setAlignment(Qt::AlignCenter);

    FLabel = new QLabel(this);
    FLabel->setTextFormat(Qt::PlainText);
    FLabel->move(LabelLeft, Scaled(10, FScale));

    FIDLabel = new QLabel(this);
    FIDLabel->setTextFormat(Qt::PlainText);
    FIDLabel->setCursor(Qt::PointingHandCursor);
    QFont linkFont = FIDLabel->font();
    linkFont.setUnderline(true);
    FIDLabel->setFont(linkFont);
    QPalette linkColours = FIDLabel->palette();
    linkColours.setColor(QPalette::WindowText, HotLight);
    FIDLabel->setPalette(linkColours);
    FIDLabel->hide();

    FEdit1 = new QLineEdit(this);
    FEdit1->setReadOnly(true);
    FEdit1->setFrame(false);
    FEdit1->hide();

    FPanel1 = new QWidget(this);
    // Puts the panel at the bottom edge, 161 - 57 = 104 from the top, until Execute places it
    // again for the real client height.
    FPanel1->setGeometry(0, DesignClientHeight - PanelHeight, DesignClientWidth, PanelHeight);
    FLabel1 = new QLabel(FPanel1);
    FLabel1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    FLabel1->setGeometry(0, 0, DesignClientWidth, FLabel1->fontMetrics().height());
    FLabel1->setEnabled(false);
    FLabel1->hide();

    // The timer stays off until OnTimer finds a running count-down. The handler holds a bare this,
    // which is why the destructor clears it.
    FTimer.SetEnabled(false);
    FTimer.SetInterval(CountdownIntervalMs);
    FTimer.OnTimer = [this] { OnTimer(); };
}

TQXMMsgForm::~TQXMMsgForm()
{
    // The timer outlives no handler it could call.
    FTimer.OnTimer = nullptr;
    FTimer.SetEnabled(false);
}

std::int32_t TQXMMsgForm::Execute(std::int32_t kind,
                                  Platform::UStringView text,
                                  std::uint32_t id,
                                  Platform::UStringView letters)
{
    // FormDeactivate reads 0 as "not answered yet", so no earlier answer may linger here.
    FResult = 0;
    // Empty letters mean one OK button.
    const Qxminfo_ns::TMsgButtonSet set = Qxminfo_ns::ParseButtonLetters(letters);
    // Kept without the line breaks that PlaceText may add, because the copy key puts this text on
    // the clipboard.
    FText = Platform::UString(text);
    const int screenWidth = Platform::Ui::ScreenWidth();
    const int screenHeight = Platform::Ui::ScreenHeight();

    // Centres the image on x = 34, half of the text's left edge at 68: with a width of 41 it
    // starts at 34 - 20 = 14.
    FImage->move(34 - FImage->width() / 2, FImage->y());
    setWindowTitle(PlatformQt::ToQString(Qxminfo_ns::MessageCaption(kind)));
    bool hasIcon = false;
    const QStyle::StandardPixmap icon = IconOfKind(kind, hasIcon);
    FImage->setPixmap(hasIcon ? style()->standardIcon(icon).pixmap(IconSize, IconSize) : QPixmap());
    PlaceText(text, screenWidth);
    FImage->setToolTip(PlatformQt::ToQString(Platform::Format(u"%08X", id)));

    FIDLabel->setVisible(set.ShowLink);
    // A letter the parser does not know stays a blank button: it is placed, so it is counted.
    const int buttonCount = static_cast<int>(set.Buttons.size());
    FIDLabel->setText(PlatformQt::ToQString(Qxminfo_ns::MessageLinkText));
    FIDLabel->adjustSize();
    FIDLabelTag = id;

    // The label and the link have been through adjustSize by now, so the layout works with the
    // sizes this message needs.
    Qxminfo_ns::TMsgLayoutInput input;
    input.LabelHeight = FLabel->height();
    input.ImageWidth = FImage->width();
    input.ImageHeight = FImage->height();
    input.LinkWidth = FIDLabel->width();
    input.LinkHeight = FIDLabel->height();
    input.ShowLink = set.ShowLink;
    input.ButtonCount = buttonCount;
    input.ScreenWidth = screenWidth;
    input.ScreenHeight = screenHeight;
    input.Scale = FScale;
    const Qxminfo_ns::TMsgLayout layout = Qxminfo_ns::LayoutMessageDialog(input, FLabel->width());
    if (set.ShowLink)
        FIDLabel->move(FLabel->x(), FLabel->y() + FLabel->height());
    // A negative number of seconds means no count-down; zero still sets a deadline.
    const bool countdown = set.CountdownSeconds >= 0;
    if (countdown) {
        FDeadline =
            Platform::GetTickCount64() + static_cast<std::uint64_t>(set.CountdownSeconds) * 1000u;
    }
    // The layout knows nothing of the count-down line, so the form is widened here when that line
    // needs more room than the text and buttons.
    const int clientWidth = std::max(layout.ClientWidth, countdown ? CountdownWidth() : 0);
    setFixedSize(clientWidth, layout.ClientHeight);
    FPanel1->setGeometry(0, layout.ClientHeight - PanelHeight, clientWidth, PanelHeight);
    FLabel1->setGeometry(0, 0, clientWidth, FLabel1->height());
    if (countdown)
        OnTimer();
    // Comes after setFixedSize, because the buttons are centred on the form's current width.
    MakeButtons(letters, countdown, buttonCount);
    // Centres the form on the screen: a width of 500 on a screen of 1920 gives x = 960 - 250 =
    // 710.
    move(screenWidth / 2 - width() / 2, screenHeight / 2 - height() / 2);

    std::int32_t result = 0;
    {
        const TProgressSuspension suspension;
        // A new top-level window is shown in front of the others already.
        result = exec();
    }
    // The two lists run in parallel, so they are emptied together. Deleting the buttons here keeps
    // a further Execute from adding its own beside them.
    for (QPushButton* button : FButtons)
        delete button;
    FButtons.clear();
    FButtonResults.clear();
    return result;
}

void TQXMMsgForm::PlaceText(Platform::UStringView text, int screenWidth)
{
    const QFontMetrics metrics(FLabel->font());
    const auto measure = [&metrics](Platform::UStringView part) {
        return metrics.horizontalAdvance(PlatformQt::ToQString(part));
    };
    int widest = 0;
    // The loop also runs for start equal to the size, so an empty text is measured as one empty
    // line. "ab\ncd" gives the parts 0 to 2 and 3 to 5; then start is 6 and the loop ends. The
    // minimum turns "no further line break" into the end of the text.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(u'\n', start), text.size());
        widest = std::max(widest, measure(text.substr(start, end - start)));
        start = end + 1;
    }
    const int halfScreen = screenWidth / 2;
    Platform::UString shown(text);
    if (widest > halfScreen) {
        shown.clear();
        // Wrapped lines get less than the limit that triggers wrapping, so that text and left
        // margin together fit half the screen: on 1920 pixels the limit is 960 and the lines get
        // 960 - 68 = 892.
        for (const Platform::UString& line :
             Qxminfo_ns::WrapMessageText(text, halfScreen - LabelLeft, measure)) {
            if (!shown.empty())
                shown += u'\n';
            shown += line;
        }
    }
    FLabel->setText(PlatformQt::ToQString(shown));
    FLabel->adjustSize();
    FLabel->move(LabelLeft, Scaled(10, FScale));
}

// The count-down line is wider than the form of one or two buttons; its first text has the
// most digits, so a form that holds it holds every later one.
int TQXMMsgForm::CountdownWidth() const
{
    const Qxminfo_ns::TCountdownState first =
        Qxminfo_ns::CountdownAt(FDeadline, Platform::GetTickCount64());
    // Leaves ten design pixels free on either side of the line; at a scale of 1.5 that adds 2 * 15
    // = 30 pixels.
    return FLabel1->fontMetrics().horizontalAdvance(PlatformQt::ToQString(first.Text))
           + 2 * Scaled(10, FScale);
}

void TQXMMsgForm::MakeButtons(Platform::UStringView letters, bool countdown, int buttonCount)
{
    const Qxminfo_ns::TMsgButtonSet set = Qxminfo_ns::ParseButtonLetters(letters);
    const int top = FLabel1->height() + Scaled(10, FScale);
    const int clientWidth = width();
    int i = 0;
    for (const Qxminfo_ns::TMsgButton& entry : set.Buttons) {
        auto* button = new QPushButton(PlatformQt::ToQString(entry.Caption), FPanel1);
        // Centres the row. A step of 70 is a button of 65 and a gap of 5, so n buttons take n * 70
        // - 5 pixels. Two buttons on a width of 477 start at 238 - 67 = 171 and at 241, and the
        // row ends at 306.
        button->setGeometry(clientWidth / 2 + i * ButtonStep - (buttonCount * ButtonStep - 5) / 2,
                            top, ButtonWidth, ButtonHeight);
        // Push buttons in a QDialog are auto-default, and the one with the focus would then take
        // over the default. Only the letters may choose it, since Enter and DefaultButton go by
        // isDefault.
        button->setAutoDefault(false);
        button->setDefault(entry.IsDefault);
        button->setEnabled(!countdown);
        button->installEventFilter(this);
        // Copied out of the entry, because the set is gone when this method returns while the slot
        // lives as long as the button.
        const std::int32_t result = entry.Result;
        connect(button, &QPushButton::clicked, this, [this, result] { EndWith(result); });
        button->show();
        FButtons.push_back(button);
        FButtonResults.push_back(result);
        ++i;
    }
}

void TQXMMsgForm::EndWith(std::int32_t result)
{
    // Stored before done(), which hides the form: a deactivation caused by that already finds the
    // answer in FormDeactivate.
    FResult = result;
    done(result);
}

// Null when no letter marked a default, so callers check before they set the focus.
QPushButton* TQXMMsgForm::DefaultButton() const
{
    for (QPushButton* button : FButtons) {
        if (button->isDefault())
            return button;
    }
    return nullptr;
}

void TQXMMsgForm::SetPanelEnabled(bool enabled)
{
    // The direct children are the buttons and the count-down line; anything nested deeper follows
    // its parent's state.
    for (QWidget* control : FPanel1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->setEnabled(enabled);
}

void TQXMMsgForm::OnTimer()
{
    const Qxminfo_ns::TCountdownState state =
        Qxminfo_ns::CountdownAt(FDeadline, Platform::GetTickCount64());
    if (!state.Running) {
        // Enabling comes before the focus below, because a disabled widget does not accept it. The
        // count-down line is enabled too, but is hidden right after.
        SetPanelEnabled(true);
        FLabel1->hide();
        FTimer.SetEnabled(false);
        // The default button could not take the focus while the form was shown.
        if (QPushButton* button = DefaultButton())
            button->setFocus();
        return;
    }
    // Enabling again would restart the period.
    if (!FTimer.Enabled())
        FTimer.SetEnabled(true);
    // Repeated on every running step: the first one comes from Execute before the buttons exist,
    // and MakeButtons creates them disabled to match.
    SetPanelEnabled(false);
    FLabel1->setText(PlatformQt::ToQString(state.Text));
    FLabel1->show();
}

bool TQXMMsgForm::FormKeyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Also during the count-down and without a Cancel button.
        EndWith(2);
        return true;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        for (std::size_t i = 0; i < FButtons.size(); ++i) {
            if (FButtons[i]->isDefault()) {
                // The index is shared: FButtonResults[i] belongs to FButtons[i].
                EndWith(FButtonResults[i]);
                return true;
            }
        }
        return false;
    }
    if (event->matches(QKeySequence::Copy)) {
        // The hidden edit is the way to the clipboard here. Its copy() takes only the selection,
        // so everything is selected first.
        FEdit1->setText(PlatformQt::ToQString(FText));
        FEdit1->selectAll();
        FEdit1->copy();
        return true;
    }
    return false;
}

void TQXMMsgForm::FormShow()
{
    // During a count-down the default button is disabled, and the focus is left to the last step
    // of OnTimer.
    if (QPushButton* button = DefaultButton(); button && button->isEnabled())
        button->setFocus();
}

void TQXMMsgForm::FormDeactivate()
{
    // Comes back to the front while it is unanswered or still visible; once answered and hidden it
    // leaves the window order alone.
    if (FResult == 0 || isVisible())
        raise();
}

void TQXMMsgForm::keyPressEvent(QKeyEvent* event)
{
    if (!FormKeyDown(event))
        QDialog::keyPressEvent(event);
}

void TQXMMsgForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TQXMMsgForm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // ActivationChange arrives for gaining and for losing activation, so the window's state tells
    // which one it was.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        FormDeactivate();
}

// The form previews the keys of its buttons, so Escape and Enter answer the same wherever the
// focus is.
bool TQXMMsgForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && FormKeyDown(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

std::int32_t TQXMMsgFormSynch::Execute(const Platform::Ui::TMsgRequest& request)
{
    TQXMMsgFormSynch call;
    call.Kind = request.Kind;
    call.Text = request.Text;
    call.Letters = request.Letters;
    call.Id = request.Id;
    // The lambda refers to the local record, and Result is read right afterwards, so this relies
    // on Synchronize returning only after the call has run.
    Platform::MainThread::Synchronize([&call] { call.DisplaySynch(); });
    return call.Result;
}

void TQXMMsgFormSynch::DisplaySynch()
{
    // No exception leaves the call made for the waiting thread. Result is assigned only after
    // Execute returns, so it keeps its initial 0 on failure.
    try {
        TQXMMsgForm form;
        Result = form.Execute(Kind, Text, Id, Letters);
    } catch (...) {
        Platform::OutputDebugString(
            u"TQXMMsgFormSynch::DisplaySynch - FAILED to show TQXMMsgForm!");
    }
}

void InstallMsgFormPresenter(bool install)
{
    // Created on the first call and kept until the program ends, so the registered pointer does
    // not dangle when this function returns.
    static TQXMMsgFormSynch presenter;
    if (install) {
        Platform::Ui::SetMessagePresenter(&presenter);
        return;
    }
    if (Platform::Ui::GetMessagePresenter() == &presenter)
        Platform::Ui::SetMessagePresenter(nullptr);
}

}  // namespace Qxmmsgform

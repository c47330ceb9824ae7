/*
 * Asks for a fader count and a fader module and hands both back through two getters.
 * CreateControls builds the widgets, with pictures painted in code, and connects them to the click
 * methods; each choice ends in UpdateContinue, which enables the Continue button once both are
 * made. The results are written in btnContinueClick alone, just before the dialog closes, so until
 * then the getters return 0. Cancelling ends with result 2, so a caller must compare with
 * ModalResultOK and not test for non-zero.
 */
#include "WizardStartFrame.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Quorvel_ns {

namespace {

// With the layout's margins of 12 on either side, 370 gives 394, the ClientWidth the dialog is
// fixed to; a wider picture would no longer fit.
constexpr int PictureWidth = 370;
constexpr int PictureHeight = 150;
constexpr int ModulePictureWidth = 150;
constexpr int ModulePictureHeight = 150;
constexpr int FaderNumberColumns = 2;
constexpr int FadersPerStep = 4;
// The position in this array becomes the button's id, and the count is computed from that id, not
// read from the text. The items must therefore rise in steps of FadersPerStep from 4.
const char* const FaderNumberItems[] = {"4 Fader", "8 Fader", "12 Fader", "16 Fader"};

/// Our own drawing of a row of fader strips.
QPixmap ConsolePicture()
{
    QPixmap picture(PictureWidth, PictureHeight);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(QColor(0x50, 0x50, 0x50));
    painter.setBrush(QColor(0xE4, 0xE7, 0xEC));
    painter.drawRoundedRect(20, 20, PictureWidth - 40, PictureHeight - 40, 6, 6);
    constexpr int strips = 8;
    // Whole pixels: 310 / 8 gives 38, so the strip centres run from 49 to 315, inside the frame
    // that spans 20 to 350.
    const int stripWidth = (PictureWidth - 60) / strips;
    for (int strip = 0; strip < strips; ++strip) {
        const int x = 30 + strip * stripWidth + stripWidth / 2;
        painter.drawLine(x, 36, x, PictureHeight - 36);
        // The remainder scatters the caps without random numbers: strip 3 starts at 50 + 39 = 89,
        // strip 4 at 50 + 12 = 62. The offset stays below 40, so each cap lies on its line, which
        // runs from 36 to 114.
        painter.fillRect(x - 7, 50 + (strip * 13) % 40, 14, 8, QColor(0x30, 0x30, 0x30));
    }
    return picture;
}

/// Our own drawing of a fader module; the wider module has its keys beside the faders.
QPixmap ModulePicture(bool withKeys)
{
    QPixmap picture(ModulePictureWidth, ModulePictureHeight);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(QColor(0x50, 0x50, 0x50));
    painter.setBrush(QColor(0xD0, 0xD5, 0xDD));
    painter.drawRect(25, 10, ModulePictureWidth - 50, ModulePictureHeight - 20);
    for (int strip = 0; strip < 4; ++strip) {
        const int x = 38 + strip * 22;
        painter.drawLine(x, 40, x, ModulePictureHeight - 20);
        painter.fillRect(x - 5, 70 + strip * 6, 10, 6, QColor(0x30, 0x30, 0x30));
        // The keys fill the height from 18 to 36, above the fader lines that start at 40, so both
        // variants share the same fader drawing.
        if (withKeys) {
            painter.fillRect(x - 6, 18, 12, 8, QColor(0xC0, 0x40, 0x30));
            painter.fillRect(x - 6, 28, 12, 8, QColor(0x40, 0x80, 0xC0));
        }
    }
    return picture;
}

// Returns the panel and hands the radio button back through the reference, so the caller's member
// is set only after this call. The parent chain owns everything made here.
QWidget* ModulePanel(
    QWidget* parent, const char* name, QRadioButton*& button, const char* text, bool withKeys)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 4, 4, 4);
    button = new QRadioButton(QString::fromLatin1(text), panel);
    // Each button is alone in its panel; the dialog keeps the pair exclusive.
    button->setAutoExclusive(false);
    auto* picture = new QLabel(panel);
    picture->setPixmap(ModulePicture(withKeys));
    picture->setScaledContents(true);
    picture->setFixedSize(ModulePictureWidth, ModulePictureHeight);
    layout->addWidget(button);
    layout->addWidget(picture);
    return panel;
}

}  // namespace

TWizardStartFrm::TWizardStartFrm(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("WizardStartFrame"));
    setWindowTitle(QStringLiteral("PV Config - Start"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    // Must run before UpdateContinue, which reads the buttons made here.
    CreateControls();
    setFixedSize(ClientWidth, ClientHeight);
    // The owner may be a widget deep inside a form, so its top-level window is taken. The size has
    // to be fixed first, as rect() supplies the half size to subtract, here (196, 267).
    if (QWidget* main = owner ? owner->window() : nullptr)
        move(main->geometry().center() - rect().center());
    // No radio button starts checked, so Continue starts disabled.
    UpdateContinue();
}

TWizardStartFrm::~TWizardStartFrm() = default;

void TWizardStartFrm::CreateControls()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);

    PicturePanel = new QWidget(this);
    PicturePanel->setObjectName(QStringLiteral("PicturePanel"));
    PicturePanel->setFixedSize(PictureWidth, PictureHeight);
    PicturePanel->setAutoFillBackground(true);
    QPalette white = PicturePanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    PicturePanel->setPalette(white);
    Image1 = new QLabel(PicturePanel);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, PictureWidth, PictureHeight);
    Image1->setScaledContents(true);
    Image1->setPixmap(ConsolePicture());
    column->addWidget(PicturePanel, 0, Qt::AlignHCenter);

    gbFaderModule = new QGroupBox(QStringLiteral("Select PV Fader Module Type"), this);
    gbFaderModule->setObjectName(QStringLiteral("gbFaderModule"));
    auto* modules = new QHBoxLayout(gbFaderModule);
    // The member names say 6610 and 6614, while the captions and the FaderType constants say 6611
    // and 6615. The constants are what callers receive.
    PicPanel6610 = ModulePanel(gbFaderModule, "PicPanel6610", rbK7x6610, "K7-6611", false);
    rbK7x6610->setObjectName(QStringLiteral("rbK7x6610"));
    PicPanel6614 = ModulePanel(gbFaderModule, "PicPanel6614", rbK7x6614, "K7-6615", true);
    rbK7x6614->setObjectName(QStringLiteral("rbK7x6614"));
    modules->addWidget(PicPanel6610);
    modules->addWidget(PicPanel6614);
    // The clicked signal is not sent by setChecked, so the handlers can set both buttons without
    // calling each other.
    connect(rbK7x6610, &QRadioButton::clicked, this, [this] { rbK7x6610Click(); });
    connect(rbK7x6614, &QRadioButton::clicked, this, [this] { rbK7x6614Click(); });
    column->addWidget(gbFaderModule);

    rgFaderNumber = new QGroupBox(QStringLiteral("Select Number of Faders "), this);
    rgFaderNumber->setObjectName(QStringLiteral("rgFaderNumber"));
    auto* numbers = new QGridLayout(rgFaderNumber);
    FaderNumbers = new QButtonGroup(rgFaderNumber);
    for (int index = 0; index < static_cast<int>(std::size(FaderNumberItems)); ++index) {
        auto* item = new QRadioButton(QString::fromLatin1(FaderNumberItems[index]), rgFaderNumber);
        // Items go down the first column, then the second.
        const int rows = (static_cast<int>(std::size(FaderNumberItems)) + FaderNumberColumns - 1)
                         / FaderNumberColumns;
        // Four items in two columns give two rows: items 0 and 1 fill the first column, 2 and 3
        // the second.
        numbers->addWidget(item, index % rows, index / rows);
        // The explicit id matters: ids that QButtonGroup assigns itself are negative, and
        // UpdateContinue would take them for no choice.
        FaderNumbers->addButton(item, index);
    }
    connect(FaderNumbers, &QButtonGroup::idClicked, this, [this](int) { rgFaderNumberClick(); });
    column->addWidget(rgFaderNumber);
    column->addStretch(1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    btnContinue = new QPushButton(QStringLiteral("Continue"), this);
    btnContinue->setObjectName(QStringLiteral("btnContinue"));
    btnContinue->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    bottom->addWidget(btnContinue);
    bottom->addWidget(btnCancel);
    connect(btnContinue, &QPushButton::clicked, this, [this] { btnContinueClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    column->addLayout(bottom);
}

int TWizardStartFrm::FaderNumberIndex() const
{
    return FaderNumbers->checkedId();
}

std::int32_t TWizardStartFrm::GetFaderCount() const
{
    return FFaderCount;
}

std::int32_t TWizardStartFrm::GetFaderType() const
{
    return FFaderType;
}

void TWizardStartFrm::UpdateContinue()
{
    btnContinue->setEnabled(FaderNumberIndex() >= 0
                            && (rbK7x6610->isChecked() || rbK7x6614->isChecked()));
}

void TWizardStartFrm::rgFaderNumberClick()
{
    UpdateContinue();
}

void TWizardStartFrm::rbK7x6610Click()
{
    // With auto-exclusion off, clicking a checked radio button unchecks it. Setting it again keeps
    // a second click from clearing the choice.
    rbK7x6610->setChecked(true);
    rbK7x6614->setChecked(false);
    UpdateContinue();
}

void TWizardStartFrm::rbK7x6614Click()
{
    rbK7x6614->setChecked(true);
    rbK7x6610->setChecked(false);
    UpdateContinue();
}

void TWizardStartFrm::btnContinueClick()
{
    const int index = FaderNumberIndex();
    // The item "12 Fader" has index 2 and gives (2 + 1) * 4 = 12. The fallbacks to 0 matter only
    // when this public method is called without a choice, since the button is disabled then.
    FFaderCount = index >= 0 ? (index + 1) * FadersPerStep : 0;
    FFaderType = rbK7x6610->isChecked()   ? FaderType6611
                 : rbK7x6614->isChecked() ? FaderType6615
                                          : 0;
    // Comes last, because a caller waiting in exec() reads the getters once the dialog is done.
    done(ModalResultOK);
}

void TWizardStartFrm::btnCancelClick()
{
    // QDialog sends accepted for 1 and rejected for 0; for 2 it sends only finished, so a listener
    // must use that signal.
    done(ModalResultCancel);
}

void TWizardStartFrm::reject()
{
    // Ends in done and not in QDialog::reject, so there is no recursion and the result is 2 and
    // not 0.
    btnCancelClick();
}

}  // namespace Quorvel_ns

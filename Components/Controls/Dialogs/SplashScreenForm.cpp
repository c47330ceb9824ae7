/*
 * Builds a frameless start-up window of fixed size and lends its embedded progress frame to the
 * process-wide progress functions. The constructor lays out the bands and labels, loads the
 * picture and registers the monitor as its last step. ShowSplash then fills the texts, calls
 * OPMShow and paints the window, while losing activation calls OPMHide.
 */
#include "SplashScreenForm.h"

#include "AboutDlg.h"

#include <Components/Controls/Progress/ProgressMonTreeFrm.h>
#include <Platform/Resources/Resources.h>
#include <Platform/Ui/ImageFactory.h>
#include <PlatformQt/AlignLayout.h>
#include <PlatformQt/QtImageFactory.h>
#include <PlatformQt/QtText.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Progress/ProgressMonitor.h>

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPalette>

namespace Splashscreen {

namespace {

constexpr int ClientWidth = 552;
constexpr int ClientHeight = 398;
constexpr int PictureWidth = 550;
constexpr int MainPictureHeight = 284;

QLabel* MakePicture(QWidget* parent, int y, int height)
{
    auto* picture = new QLabel(parent);
    picture->setGeometry(0, y, PictureWidth, height);
    // Stretches the pixmap to the label, so an image of another size still fills its band.
    picture->setScaledContents(true);
    return picture;
}

QLabel* MakeText(QWidget* parent, int x, int y, int w, int h, int points)
{
    auto* label = new QLabel(parent);
    label->setGeometry(x, y, w, h);
    label->setFont(QFont(QStringLiteral("Arial"), points));
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(colours);
    return label;
}

}  // namespace

TSplashScreenForm::TSplashScreenForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setFixedSize(ClientWidth, ClientHeight);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::gray);
    setPalette(colours);
    setAutoFillBackground(true);

    FPanel = new QFrame(this);
    // One pixel inside the form on each side, 552 - 2 by 398 - 2, which leaves the grey background
    // as a thin border.
    FPanel->setGeometry(1, 1, PictureWidth, ClientHeight - 2);
    // The three bands fill the panel without a gap: 51 + 284 + 61 = 396, its full height.
    FScreenImageTop = MakePicture(FPanel, 0, 51);
    FScreenImageMain = MakePicture(FPanel, 51, MainPictureHeight);
    FScreenImageBottom = MakePicture(FPanel, 51 + MainPictureHeight, 61);
    FLblTitle = MakeText(FPanel, 16, 12, 520, 28, 16);
    FLblVersion = MakeText(FPanel, 16, 60, 300, 16, 9);
    FLblDbgInfo = MakeText(FPanel, 16, 80, 300, 16, 8);
    FLblAppVariant = MakeText(FPanel, 347, 60, 187, 102, 12);
    FLblAppVariant->setWordWrap(true);
    FLblAppVariant->setAlignment(Qt::AlignRight | Qt::AlignTop);

    FProgMon = new Progressmontree::TProgressMonTreeFrm(FPanel);
    auto* layout = new PlatformQt::TAlignLayout(FPanel);
    // The width leaves out the side margins given below: 550 - 2 * 10 = 530.
    FProgMon->resize(PictureWidth - 20, 35);
    layout->SetAlign(FProgMon, PlatformQt::TAlign::alBottom, QMargins(10, 10, 10, 10));

    LoadMainPicture();
    Qxminfo_ns::OPMSetMonitor(&FProgMon->Monitor());
}

// The frame is a child widget and is destroyed only after this body, so FProgMon can still be used
// here.
TSplashScreenForm::~TSplashScreenForm()
{
    // The progress functions must never reach the monitor once the frame is gone.
    if (Qxminfo_ns::OPMGetMonitor() == &FProgMon->Monitor())
        Qxminfo_ns::OPMSetMonitor(nullptr);
}

void TSplashScreenForm::LoadMainPicture()
{
    const std::span<const std::byte> bytes = Platform::Resources::Find("10", "Bitmap_SplashScreen");
    std::shared_ptr<Platform::Ui::IBitmap> bitmap;
    if (Platform::Ui::IImageFactory* factory = Platform::Ui::GetImageFactory();
        factory && !bytes.empty())
        bitmap = factory->Decode(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
            Platform::Ui::TImageKind::ikBitmap, PictureWidth, MainPictureHeight);
    // A missing resource, no image factory, a failed decode and a bitmap of another class all end
    // up as null here. The splash then goes on without its main picture and only logs the error.
    const auto* picture = dynamic_cast<const PlatformQt::TQtBitmap*>(bitmap.get());
    if (!picture) {
        Qxminfo_ns::LogMessage(0x2005, u"ERROR: Could not load SplashScreen image from RCDATA "
                                       u"resource \"Bitmap_SplashScreen\"!");
        return;
    }
    FScreenImageMain->setPixmap(QPixmap::fromImage(picture->Image()));
}

void TSplashScreenForm::ShowSplash()
{
    FLblDbgInfo->clear();
    FLblAppVariant->setText(PlatformQt::ToQString(AppVariantText));
    Qxminfo_ns::OPMShow();
    FLblTitle->setText(QApplication::applicationDisplayName());
    FLblVersion->setText(PlatformQt::ToQString(
        u"Version: " + Aboutdlg::ThreePartVersionText(Aboutdlg::ProgramPackedVersion())));
    show();
    // Paints at once; otherwise the window would stay empty until the event loop runs again.
    repaint();
}

void TSplashScreenForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The event comes for both directions, and only the loss of activation hides the progress
    // display.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        Qxminfo_ns::OPMHide();
}

}  // namespace Splashscreen

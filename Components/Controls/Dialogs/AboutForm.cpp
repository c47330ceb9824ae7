/*
 * Lays out a fixed-size dialog with two tabs and a close button, then fills it with the program's
 * version, title, time stamp and component list. The constructor does all of it in order: widgets
 * first, then texts, then the rows, and last the visibility of the second tab, which depends on
 * whether rows were found. The rows are read once, so a source set later does not show in an open
 * form.
 */
#include "AboutForm.h"

#include "AboutDlg.h"

#include <Platform/System/Environment.h>
#include <Platform/System/ProcessInfo.h>
#include <PlatformQt/QtText.h>

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace Aboutdlg {

namespace {

// The dialog cannot be resized, so positions are plain pixels; changing either number means
// checking the fixed label sizes too.
constexpr int ClientWidth = 498;
constexpr int ClientHeight = 352;

QLabel* MakeLabel(QWidget* parent, const char16_t* text, int x, int y, int w, int h)
{
    auto* label = new QLabel(PlatformQt::ToQString(text), parent);
    label->setGeometry(x, y, w, h);
    return label;
}

}  // namespace

TAboutForm::TAboutForm(QWidget* owner,
                       const Platform::UString& date,
                       const Platform::UString& time,
                       const Platform::UString& info,
                       std::int32_t dataSpecVersion,
                       std::uint32_t programVersion)
    : QDialog(owner,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Information"));
    setFixedSize(ClientWidth, ClientHeight);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Light));
    setPalette(colours);
    setAutoFillBackground(true);

    FPageControl1 = new QTabWidget(this);
    FPageControl1->setGeometry(8, 8, ClientWidth - 16, ClientHeight - 52);
    // Made without a parent because addTab hands the page to the tab widget, which then owns it.
    FTabSheet1 = new QWidget;
    FPageControl1->addTab(FTabSheet1, QStringLiteral("About this software"));
    FTabSheet3 = new QWidget;
    FPageControl1->addTab(FTabSheet3, QStringLiteral("Components"));

    FImgMainIcon = new QLabel(FTabSheet1);
    FImgMainIcon->setGeometry(16, 16, 32, 32);
    FImgMainIcon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    FLabelTitle = MakeLabel(FTabSheet1, u"", 64, 16, 400, 28);
    QFont titleFont(QStringLiteral("Tahoma"));
    titleFont.setBold(true);
    titleFont.setPixelSize(23);
    FLabelTitle->setFont(titleFont);
    FLabelVersion = MakeLabel(FTabSheet1, u"Version", 64, 56, 400, 16);
    FLabelInfo = MakeLabel(FTabSheet1, u"Info", 64, 76, 400, 16);
    FLabelTimestamp = MakeLabel(FTabSheet1, u"No timestamp available", 64, 96, 400, 16);
    FImage2 = new QLabel(FTabSheet1);
    FImage2->setGeometry(64, 128, 400, 120);

    FLvComponents = new QTreeWidget(FTabSheet3);
    // 466 by 264 pixels, inside the tab widget's 482 by 300, which leaves room for the tab bar.
    FLvComponents->setGeometry(4, 4, ClientWidth - 32, ClientHeight - 88);
    FLvComponents->setRootIsDecorated(false);
    FLvComponents->setSelectionBehavior(QAbstractItemView::SelectRows);
    FLvComponents->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FLvComponents->setHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("Version"), QStringLiteral("Location")});
    FLvComponents->header()->setStretchLastSection(true);
    FLvComponents->setColumnWidth(0, 100);
    FLvComponents->setColumnWidth(1, 100);

    FButton1 = new QPushButton(QStringLiteral("Close"), this);
    // Placed at 415, 317, so it ends 8 pixels from the right edge and starts 9 below the tab
    // widget, which ends at 308.
    FButton1->setGeometry(ClientWidth - 83, ClientHeight - 35, 75, 25);
    // Closing this way makes exec return 1, while Escape gives 0.
    connect(FButton1, &QPushButton::clicked, this, [this] { done(1); });

    // Escape closes through QDialog's own reject.
    FLabelVersion->setText(
        PlatformQt::ToQString(AboutVersionLine(programVersion, dataSpecVersion)));
    FLabelTitle->setText(QApplication::applicationDisplayName());
    FLabelTitle->setToolTip(PlatformQt::ToQString(Platform::GetModuleFileName()));
    FLabelTimestamp->setText(PlatformQt::ToQString(date + u", " + time));
    const Platform::UString revision = AboutRevisionText(programVersion);
    // A revision text takes the place of the caller's info, which shows only when the build byte
    // gives no revision.
    FLabelInfo->setText(PlatformQt::ToQString(revision.empty() ? info : revision));
    // Has to run before the next line, which reads the flag it sets.
    FillComponents();
    SetComponentsVisible(FHasComponents);
    FPageControl1->setCurrentIndex(0);
}

void TAboutForm::FillComponents()
{
    FLvComponents->setUpdatesEnabled(false);
    FLvComponents->clear();
    FHasComponents = false;
    // No source and an empty list both add no rows and leave the flag false.
    if (const auto components = AboutComponents()) {
        for (const TAboutComponent& component : *components) {
            Platform::UString location;
            Platform::ExpandEnvironmentStrings(component.Location, location);
            // The tree owns the item from construction on and deletes it in clear or with itself,
            // so the pointer is not kept.
            new QTreeWidgetItem(FLvComponents,
                                {PlatformQt::ToQString(component.Name),
                                 PlatformQt::ToQString(PackedVersionText(component.Version)),
                                 PlatformQt::ToQString(location)});
            FHasComponents = true;
        }
    }
    FLvComponents->setUpdatesEnabled(true);
}

void TAboutForm::SetComponentsVisible(bool visible)
{
    // Hidden, not removed: the page keeps its place and rows, so indexOf still finds it and it can
    // be shown again.
    FPageControl1->setTabVisible(FPageControl1->indexOf(FTabSheet3), visible);
}

bool TAboutForm::ComponentsVisible() const
{
    // Tells the tab's own setting, whether or not the dialog is on screen.
    return FPageControl1->isTabVisible(FPageControl1->indexOf(FTabSheet3));
}

}  // namespace Aboutdlg

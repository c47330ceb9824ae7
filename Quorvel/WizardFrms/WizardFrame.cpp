/*
 * Puts the wizard together: a tab bar and a main panel run by a sub-frame manager, a help strip,
 * and one controller that follows the device selected in the tree. InitFrame works out which pages
 * the device calls for and reloads them only if they differ from those in place. AttachSubFrame
 * lends the controller to a page and DetachSubFrame takes it back before disabling the page. The
 * small pages at the end mostly wrap a frame used elsewhere and pass enabling and disabling on to
 * it.
 */
#include "WizardFrame.h"

#include <Platform/Resources/Resources.h>
#include <Platform/Text/Format.h>
#include <PlatformQt/AlignLayout.h>
#include <PlatformQt/QtImageFactory.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Wizard/WizardsConfigHelper.h>
#include <Quorvel/Frames/Device/DeviceCommonGroup.h>
#include <Quorvel/Frames/Io/IOConfigFrm.h>
#include <Quorvel/Frames/SubFrameList.h>
#include <Quorvel/FunctionFrames/MixerRestrictionsFrame.h>
#include <Quorvel/WizardFrms/ConsoleWizFrame.h>
#include <Quorvel/WizardFrms/WizQVHardware.h>
#include <Quorvel/WizardFrms/WizQVMonitoring.h>
#include <Quorvel/WizardFrms/WizQVSysSettings.h>
#include <Quorvel/WizardFrms/WizQVTalkback.h>
#include <Quorvel/WizardFrms/WizTXSwitch.h>
#include <Quorvel/WizardFrms/WizardBase.h>

#include <QFont>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QTabBar>
#include <QVBoxLayout>

#include <iterator>
#include <memory>
#include <span>
#include <string_view>

namespace Quorvel_ns {

namespace {

// The tab pictures come to 30 - 6 = 24 pixels. The flat style's margin and border of 1 pixel each
// take 4 of the 30 at top and bottom together, which leaves 26 for them.
constexpr int WizardTabHeight = 30;
constexpr int WizardTabImageSize = 48;
// The pictures are drawn at the list's size and shown scaled into the tab's height.
constexpr int WizardTabIconSize = WizardTabHeight - 6;
constexpr int AuthPanelBorder = 5;
constexpr int HelpImageSize = 32;
constexpr int HelpPanelHeight = 41;
constexpr std::string_view HelpImageName = "WIZARD_HELP";

// The order is the order of the tabs and also the index into the picture list. The last column
// tells whether the page is shown in Vazeravire mode too; five of the eight are.
const TWizardPageRow PageRows[] = {
    {u"Hardware", &FrameClass_TWizQVHardwareFrm, true},
    {u"System Settings", &FrameClass_TWizQVSysSettingsFrm, true},
    {u"I/O Settings", &FrameClass_TWizQVIOConfigFrm, true},
    {u"Console", &FrameClass_TWizQVConsoleFrm, false},
    {u"Monitoring", &FrameClass_TWizQVMonitoringFrm, true},
    {u"Buses", &FrameClass_TWizQVTalkbackFrm, true},
    {u"On Air Switch", &FrameClass_TWizTXSwitchFrm, false},
    {u"Authorisation", &FrameClass_TWizQVAuthFrm, false},
};

// The pictures of the pages, in the order of PageRows, and last the information page's.
constexpr std::string_view TabImageNames[] = {
    "WIZARD_TAB_HARDWARE",    "WIZARD_TAB_SYSSETTINGS", "WIZARD_TAB_IOSETTINGS",
    "WIZARD_TAB_CONSOLE",     "WIZARD_TAB_MONITORING",  "WIZARD_TAB_BUSES",
    "WIZARD_TAB_ONAIRSWITCH", "WIZARD_TAB_AUTH",        "WIZARD_TAB_INFORMATION",
};
// Checks the number only, here 9 against 8 + 1. A swapped or wrongly placed name compiles and puts
// the wrong picture on a tab, so a new row needs its picture name at the same position.
static_assert(std::size(TabImageNames) == std::size(PageRows) + 1);
// Indexes count from 0, so the number of rows, 8, is the index of the extra picture at the end.
constexpr int InformationImage = static_cast<int>(std::size(PageRows));

// Buttons that lie flat on the strip; the chosen page's is pressed in.
const char* const FlatTabsStyle =
    "QTabBar::tab { border: 1px solid transparent; border-radius: 2px; margin: 1px 1px;"
    " padding: 0px 2px; background: transparent; }"
    "QTabBar::tab:hover:!selected { border-color: palette(light) palette(dark) palette(dark)"
    " palette(light); }"
    "QTabBar::tab:selected { border-color: palette(dark) palette(light) palette(light)"
    " palette(dark); background: palette(midlight); }";

// The style leaves more room between a tab's picture and its caption than the flat buttons
// need; so narrowed, all eight pages fit the width of a frame beside the project tree.
constexpr int TabImageGapCut = 10;

// Narrows tabs that carry a picture by taking a fixed amount off the width the style asks for.
class TWizardTabBar : public QTabBar
{
public:
    using QTabBar::QTabBar;

protected:
    QSize tabSizeHint(int index) const override
    {
        QSize size = QTabBar::tabSizeHint(index);
        // A tab without a picture has no gap to cut, and narrowing it would take the room from its
        // caption.
        if (!tabIcon(index).isNull())
            size.rwidth() -= TabImageGapCut;
        return size;
    }
};

// The picture of the bitmap resource; a null image when it is missing or no picture.
QImage ResourceImage(std::string_view name)
{
    // An empty span means that the resource was not found. Otherwise Qt tells the picture format
    // from the data itself, and the conversion gives callers one pixel format whatever was stored.
    const std::span<const std::byte> bytes = Platform::Resources::Find("BITMAP", name);
    QImage image;
    if (bytes.empty()
        || !image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                               static_cast<int>(bytes.size())))
        return QImage();
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Compares position by position, so the same pages in another order count as different. Classes
// are told apart by the address of their class record, and a changed caption alone is a difference
// as well.
bool SameEntries(const TSubFrameList& left, const TSubFrameList& right)
{
    if (left.Count() != right.Count())
        return false;
    for (int index = 0; index < left.Count(); ++index) {
        if (left.At(index).FrameClass != right.At(index).FrameClass
            || left.At(index).Caption != right.At(index).Caption)
            return false;
    }
    return true;
}

}  // namespace

std::span<const TWizardPageRow> WizardPageRows()
{
    // The span refers to a static array, so it stays valid for the whole run and a caller may keep
    // it.
    return PageRows;
}

// The tab bar and the panel are created before the manager that is given them, and the controller
// works on this frame's container and init object. The body then names and lays out the widgets,
// and connects the controller to the tree last.
TWizardFrm::TWizardFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TWizardFrm)
    , WizardTabs(new TWizardTabBar(this))
    , WMainPanel(new QWidget(this))
    , ImageList1(WizardTabImageSize, WizardTabImageSize)
    , PanelHelp(new QWidget(this))
    , Image1(new QLabel(PanelHelp))
    , ScrollBox1(new QScrollArea(PanelHelp))
    , HelperTextEditor(new QLabel)
    , FInit(Platform::Ui::TControlHandle())
    , FController(&GetContainer(), &FInit)
    , FManager(this, u"Wizard", WizardTabs, WMainPanel)
{
    setObjectName(QStringLiteral("WizardFrm"));
    WizardTabs->setObjectName(QStringLiteral("WizardTabs"));
    // Without expanding, each tab keeps the width of its size hint, which is what makes the
    // narrowing in TWizardTabBar show.
    WizardTabs->setExpanding(false);
    WizardTabs->setDrawBase(false);
    WizardTabs->setStyleSheet(QString::fromLatin1(FlatTabsStyle));
    WizardTabs->setFixedHeight(WizardTabHeight);
    WizardTabs->setIconSize(QSize(WizardTabIconSize, WizardTabIconSize));
    // The list has to be filled first, because UpdateTabImages takes its pictures from it.
    LoadTabImages();
    UpdateTabImages();
    WMainPanel->setObjectName(QStringLiteral("WMainPanel"));
    PanelHelp->setObjectName(QStringLiteral("PanelHelp"));
    PanelHelp->setFixedHeight(HelpPanelHeight);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(HelpImageSize, HelpImageSize);
    const QImage helpImage = ResourceImage(HelpImageName);
    // With the picture missing, the label stays empty but keeps its fixed size, so the help text
    // does not move.
    if (!helpImage.isNull())
        Image1->setPixmap(QPixmap::fromImage(helpImage.scaled(
            HelpImageSize, HelpImageSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setWidgetResizable(true);
    HelperTextEditor->setObjectName(QStringLiteral("HelperTextEditor"));
    HelperTextEditor->setWordWrap(true);
    HelperTextEditor->setAutoFillBackground(true);
    HelperTextEditor->setBackgroundRole(QPalette::Button);
    // The label was created without a parent; the scroll area takes ownership of it here and
    // deletes it.
    ScrollBox1->setWidget(HelperTextEditor);
    auto* help = new PlatformQt::TAlignLayout(PanelHelp);
    help->SetAlign(Image1, PlatformQt::TAlign::alLeft);
    help->SetAlign(ScrollBox1, PlatformQt::TAlign::alClient);
    // A hidden widget takes no room in the column, so the main panel reaches down to the bottom
    // until the strip is shown.
    PanelHelp->hide();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(WizardTabs);
    // The stretch of 1 gives spare height to the main panel; the tab bar and the help strip have
    // fixed heights.
    column->addWidget(WMainPanel, 1);
    column->addWidget(PanelHelp);
    // The controller edits the device of the tree, whichever of its objects is selected.
    FollowTreeSelectedDevice(FController);
}

TWizardFrm::~TWizardFrm() = default;

void TWizardFrm::FillSubFrameList(TSubFrameList& list)
{
    // Without a device the only page is the information page.
    Qvd_ns::IBaseDevice* device = TreeSelectedDevice();
    if (!device) {
        list.Add(FrameClass_TWizInfoFrame, u"Information");
        return;
    }
    const std::uint8_t mode = Qvd_ns::WizModeOf(device);
    // Modes 4 to 6 get the eight pages, Vazeravire mode 7 gets the five marked ones, and another
    // mode leaves the list empty, so the wizard has no tabs. Mode 3, for example, returns here.
    if ((mode < 4 || mode > 6) && mode != TQVWizardBase::VazeraviraMode)
        return;
    for (const TWizardPageRow& row : PageRows) {
        if (mode != TQVWizardBase::VazeraviraMode || row.Vazeravire)
            list.Add(*row.FrameClass, row.Caption);
    }
}

void TWizardFrm::InitFrame()
{
    // Without a device the caption is not touched, so the former one stays.
    FDevice = TreeSelectedDevice();
    // Unlike the device frame's caption the wizard's names the device by its whole info text.
    if (FDevice)
        (void)SetCaption(Platform::Format(u"%s \"%s\"", FDevice->DeviceTypeName(),
                                          FDevice->AsQVO()->GetInfoText()));
    // The wanted list is built on the side under the same name, then compared. If the pages match,
    // for instance on moving to another device of the same mode, no reload is made.
    TSubFrameList wanted(FManager.GetSubFrames().GetName());
    FillSubFrameList(wanted);
    if (!SameEntries(wanted, FManager.GetSubFrames())) {
        FManager.ReloadSubFrames();
        // After a reload a tab may stand for another page, so the pictures have to be assigned
        // anew.
        UpdateTabImages();
    }
}

void TWizardFrm::LoadTabImages()
{
    for (std::string_view name : TabImageNames) {
        QImage image = ResourceImage(name);
        // A missing picture still takes its place in the list. Were it left out, the later
        // pictures would move up by one and no longer match their rows.
        if (image.isNull()) {
            (void)ImageList1.Add(nullptr);
            continue;
        }
        // The aspect ratio is ignored on purpose, since an entry has to fill the list's 48 by 48
        // pixels exactly.
        if (image.width() != ImageList1.GetWidth() || image.height() != ImageList1.GetHeight())
            image = image.scaled(ImageList1.GetWidth(), ImageList1.GetHeight(),
                                 Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        (void)ImageList1.Add(std::make_shared<PlatformQt::TQtBitmap>(std::move(image)));
    }
}

void TWizardFrm::UpdateTabImages()
{
    const TSubFrameList& pages = FManager.GetSubFrames();
    // Bounded by both counts, so a tab without a page entry, or an entry without a tab, is passed
    // over.
    for (int tab = 0; tab < WizardTabs->count() && tab < pages.Count(); ++tab) {
        // Stands for a page that is in none of the rows, which is how the information page gets
        // its picture.
        int index = InformationImage;
        for (std::size_t row = 0; row < std::size(PageRows); ++row) {
            // The row is searched by class because tab and row numbers differ once pages are left
            // out: in Vazeravire mode Monitoring is tab 3 but row 4, and needs picture 4.
            if (PageRows[row].FrameClass == pages.At(tab).FrameClass)
                index = static_cast<int>(row);
        }
        // An empty place in the list gives a null bitmap here and the tab gets an empty icon, so
        // TWizardTabBar leaves its width alone.
        const auto bitmap = std::dynamic_pointer_cast<PlatformQt::TQtBitmap>(ImageList1.Get(index));
        WizardTabs->setTabIcon(tab, bitmap ? QIcon(QPixmap::fromImage(bitmap->Image())) : QIcon());
    }
}

QLabel* TWizardFrm::GetHintDisplay()
{
    return HelperTextEditor;
}

void TWizardFrm::AttachSubFrame(TBaseFrame* subFrame)
{
    // A page without this interface is not given the controller. The cast also copes with a null
    // page.
    if (auto* page = dynamic_cast<IQVWizardFrame*>(subFrame))
        page->SetWizardController(&FController);
}

void TWizardFrm::DetachSubFrame(TBaseFrame* subFrame)
{
    // Unbinding comes before disabling, so the page's ExitFrame finds no controller and does not
    // unbind a second time.
    if (auto* page = dynamic_cast<IQVWizardFrame*>(subFrame))
        page->SetWizardController(nullptr);
    if (subFrame)
        subFrame->DisableFrame();
}

TWizQVConsoleFrm::TWizQVConsoleFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TWizQVConsoleFrm)
{
    setObjectName(QStringLiteral("WizQVConsoleFrm"));
    // The inner frame is a child of the page, which deletes it with itself, and it fills the whole
    // page.
    FConsole = new TFrameInstance<TConsoleWizFrm>(this);
    (new PlatformQt::TAlignLayout(this))->SetAlign(FConsole, PlatformQt::TAlign::alClient);
}

void TWizQVConsoleFrm::InitFrame()
{
    // The inner frame is not known to the wizard's manager, so the page has to enable it here and
    // disable it in ExitFrame.
    FConsole->EnableFrame();
}

void TWizQVConsoleFrm::ExitFrame()
{
    FConsole->DisableFrame();
}

TWizQVIOConfigFrm::TWizQVIOConfigFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TWizQVIOConfigFrm)
{
    setObjectName(QStringLiteral("WizQVIOConfigFrm"));
    FIOConfig = new TFrameInstance<TIOConfigFrm>(this, u"TWizQVIOIOCfg");
    (new PlatformQt::TAlignLayout(this))->SetAlign(FIOConfig, PlatformQt::TAlign::alClient);
}

void TWizQVIOConfigFrm::InitFrame()
{
    FIOConfig->EnableFrame();
    // Refreshed on each entry, after enabling, so that the I/O frame does not come back with the
    // state it had when the page was left.
    FIOConfig->RefreshWizard();
}

void TWizQVIOConfigFrm::ExitFrame()
{
    FIOConfig->DisableFrame();
}

TWizQVAuthFrm::TWizQVAuthFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TWizQVAuthFrm)
    , Panel1(new QWidget(this))
{
    setObjectName(QStringLiteral("WizQVAuthFrm"));
    Panel1->setObjectName(QStringLiteral("Panel1"));
    (new PlatformQt::TAlignLayout(this))
        ->SetAlign(Panel1, PlatformQt::TAlign::alClient,
                   QMargins(AuthPanelBorder, AuthPanelBorder, AuthPanelBorder, AuthPanelBorder));
    FRestrictions = new TFrameInstance<TMixerRestrictionsFrm>(Panel1);
    (new PlatformQt::TAlignLayout(Panel1))->SetAlign(FRestrictions, PlatformQt::TAlign::alClient);
    FRestrictions->SetRestrictionSet(u"PVRestrictions");
    // Supplies the object the restrictions apply to: the first virtual mixer of the device
    // selected at the time of the call, so a later change in the tree is followed. With no device
    // or no mixer the context is set to null, and the callback still returns true.
    FRestrictions->GetRestrictions().SetOnResolveContext([](Qxm_ctrls::IQXMEditController*,
                                                            Qxm_ctrls::IQXMEditController*,
                                                            Bo_ns::IBlockObject*& context) {
        Qvd_ns::IBaseDevice* device = TreeSelectedDevice();
        Qvd_ns::IVirtualMixer* mixer = device ? device->GetVirtualMixer(0) : nullptr;
        context = mixer ? mixer->AsQVO()->AsBO() : nullptr;
        return true;
    });
}

TWizQVAuthFrm::~TWizQVAuthFrm()
{
    // The frame is a child widget, deleted only after this body, so it can still be reached here
    // to take the callback off.
    FRestrictions->GetRestrictions().SetOnResolveContext(nullptr);
}

void TWizQVAuthFrm::InitFrame()
{
    FRestrictions->EnableFrame();
}

void TWizQVAuthFrm::ExitFrame()
{
    FRestrictions->DisableFrame();
}

// Plain text with no link to a device or controller; FillSubFrameList offers it when the tree has
// no device selected.
TWizInfoFrame::TWizInfoFrame(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TWizInfoFrame)
{
    setObjectName(QStringLiteral("WizInfoFrame"));
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto* column = new QVBoxLayout(group);
    auto* first = new QLabel(
        QStringLiteral("This Quorvel does currently not support PV / ZJ Wizard-based devices."),
        group);
    first->setObjectName(QStringLiteral("Label1"));
    QFont bold = first->font();
    bold.setBold(true);
    first->setFont(bold);
    auto* second =
        new QLabel(QStringLiteral("The feature will be reenabled with later versions."), group);
    second->setObjectName(QStringLiteral("Label2"));
    column->addWidget(first);
    column->addWidget(second);
    // The stretch takes up the spare height and keeps both lines at the top of the group.
    column->addStretch(1);
    (new PlatformQt::TAlignLayout(this))->SetAlign(group, PlatformQt::TAlign::alClient);
}

// Each record joins a class name with the function that creates the frame. PageRows, SameEntries
// and UpdateTabImages compare the addresses of these records, so a class must have exactly one; a
// copy would count as another page.
const Qvd_ns::TQVFrameClass FrameClass_TWizardFrm{u"TWizardFrm", &CreateFrameOf<TWizardFrm>};
const Qvd_ns::TQVFrameClass FrameClass_TWizQVConsoleFrm{u"TWizQVConsoleFrm",
                                                        &CreateFrameOf<TWizQVConsoleFrm>};
const Qvd_ns::TQVFrameClass FrameClass_TWizQVIOConfigFrm{u"TWizQVIOConfigFrm",
                                                         &CreateFrameOf<TWizQVIOConfigFrm>};
const Qvd_ns::TQVFrameClass FrameClass_TWizQVAuthFrm{u"TWizQVAuthFrm",
                                                     &CreateFrameOf<TWizQVAuthFrm>};
const Qvd_ns::TQVFrameClass FrameClass_TWizInfoFrame{u"TWizInfoFrame",
                                                     &CreateFrameOf<TWizInfoFrame>};

}  // namespace Quorvel_ns

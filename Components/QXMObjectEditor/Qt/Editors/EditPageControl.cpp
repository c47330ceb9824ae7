#include "EditPageControl.h"

#include "ClassDocInfo.h"
#include "QXMPanel.h"
#include "ValueEditorPattern.h"

#include <Components/QXMObjectEditor/Core/Container/EditorContainerProviderIntf.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorHostFrame.h>
#include <Components/QXMObjectEditor/Qt/Frames/EditorGUIFrame.h>
#include <Platform/Text/Format.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/QXMXMLDefined.h>
#include <QXMData/Properties/XMLDefinitionProviderIntf.h>

#include <QEvent>
#include <QLabel>
#include <QObject>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QWidget>

#include <algorithm>

namespace Qxm_ctrls {

using Platform::UString;
using Platform::UStringView;

namespace {

constexpr std::int32_t PageControlTop = 5;
constexpr std::int32_t PageControlHeight = 100;
/// What the frame lookup answers for a frame the class does not have.
constexpr const char16_t* PageNoFrameLabel = u"0";

/// Keeps a control filling its parent's client area while aligning is not suspended; resuming
/// aligns at once, as the platform's aligned controls do.
class TPageControlAligner : public QObject
{
public:
    TPageControlAligner(QWidget* parent, QWidget* control)
        : FParent(parent)
        , FControl(control)
    {
        FParent->installEventFilter(this);
        Align();
    }
    ~TPageControlAligner() override { FParent->removeEventFilter(this); }
    TPageControlAligner(const TPageControlAligner&) = delete;
    TPageControlAligner& operator=(const TPageControlAligner&) = delete;

    void Suspend() { ++FSuspended; }
    void Resume()
    {
        if (FSuspended > 0 && --FSuspended == 0)
            Align();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == FParent && event->type() == QEvent::Resize)
            Align();
        return false;
    }

private:
    void Align()
    {
        if (FSuspended == 0)
            FControl->setGeometry(FParent->contentsRect());
    }

    QWidget* FParent;
    QWidget* FControl;
    int FSuspended = 0;
};

/// Aligning suspended for a scope, resumed however the scope is left.
class TPageAlignSuspension
{
public:
    explicit TPageAlignSuspension(QObject* aligner)
        : FAligner(static_cast<TPageControlAligner*>(aligner))
    {
        if (FAligner)
            FAligner->Suspend();
    }
    ~TPageAlignSuspension()
    {
        if (FAligner)
            FAligner->Resume();
    }
    TPageAlignSuspension(const TPageAlignSuspension&) = delete;
    TPageAlignSuspension& operator=(const TPageAlignSuspension&) = delete;

private:
    TPageControlAligner* FAligner;
};

/// Lays the nested frame out again when its host changes width: its editors stretch to the
/// host, whose size the page control hands down only once it is placed and shown.
class TPagesHostWatcher : public QObject
{
public:
    TPagesHostWatcher(QWidget* host, TQXMEditorContainer& container)
        : FHost(host)
        , FContainer(container)
    {
        FHost->installEventFilter(this);
    }
    ~TPagesHostWatcher() override { FHost->removeEventFilter(this); }
    TPagesHostWatcher(const TPagesHostWatcher&) = delete;
    TPagesHostWatcher& operator=(const TPagesHostWatcher&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == FHost && event->type() == QEvent::Resize) {
            const auto* resize = static_cast<QResizeEvent*>(event);
            TQXMEditorGUIFrame* frame = FContainer.GetCurrentFrame();
            if (frame && frame->IsActivated()
                && resize->size().width() != resize->oldSize().width())
                frame->UpdateBounds();
        }
        return false;
    }

private:
    QWidget* FHost;
    TQXMEditorContainer& FContainer;
};

/// The width the outer frame's editors have on the host, beside a shown scroll bar.
std::int32_t PageOuterClientWidth(const QWidget* host)
{
    if (const auto* frameHost = dynamic_cast<const TQXMEditorHostFrame*>(host))
        return frameHost->GetClientWidth();
    return host ? host->contentsRect().width() : 0;
}

}  // namespace

TQXMEdit_PageControl::TQXMEdit_PageControl(TQXMEditorGUIFrame* frame,
                                           QWidget* parent,
                                           TQXMEditControllerBase* dataSource,
                                           UStringView propertyName)
    : TQXMEditorBase(frame, parent, dataSource, propertyName)
{}

TQXMEdit_PageControl::~TQXMEdit_PageControl()
{
    // The pages outlive this part of the editor until the base destroys the panel; the nested
    // frames on them go first, while their host still lies on a page.
    QObject::disconnect(FChangeConnection);
    FHostWatcher.reset();
    FPagesContainer.reset();
    FAligner.reset();
}

TQXMEditorBase* TQXMEdit_PageControl::CreateEditor(TQXMEditorGUIFrame* frame,
                                                   QWidget* parent,
                                                   TQXMEditControllerBase* dataSource,
                                                   UStringView propertyName)
{
    return CreateValueEditor<TQXMEdit_PageControl>(frame, parent, dataSource, propertyName);
}

const TQXMClassDocInfo* TQXMEdit_PageControl::GetClassDocInfo()
{
    // The "data" entry describes a list of frames rather than property types: the tree is the
    // class's own, in the shape the shared records have.
    static constexpr TQXMClassDocInfo frames[] = {
        {u"guiframe name", u"Der Name des Frames das innerhalb einer XMLClass definiert wurde. "
                           u"Siehe [guiframe] (@ref TAG_XMLClass_guiframe)"}};
    static constexpr TQXMClassDocInfo options[] = {{u"PickProperty", ClassDocSeeBaseText}};
    static constexpr TQXMClassDocInfo children[] = {
        {u"data", u"Eine Liste (kommasepariert) mit folgenden Typen werden unterstützt", 1, frames},
        {u"options", ClassDocSupportedOptionsText, 1, options},
        {u"enabled", ClassDocSeeBaseText},
        {u"visible", ClassDocSeeBaseText},
        {u"align", ClassDocSeeBaseText},
        {u"margins", ClassDocSeeBaseText}};
    static constexpr TQXMClassDocInfo record{
        u"PageControl",
        u"Ist ein Textfeld mit dem der Inhalt einer Property (Variable) dargestellt oder "
        u"verändert werden kann.",
        6, children};
    return &record;
}

bool TQXMEdit_PageControl::HasProperty(const UString& /*upperName*/,
                                       const Bo_ns::TObjectsList& /*list*/)
{
    return true;
}

void TQXMEdit_PageControl::DoBeginUpdate()
{
    if (FPageControl)
        return;
    TQXMPanel* panel = GetPanel();
    // Owned by the panel, which the base destroys.
    FPageControl = new QTabWidget(panel);
    // The pages fill the control's width, so that a page is as wide as the control is.
    FPageControl->setDocumentMode(true);
    FPageControl->setGeometry(0, PageControlTop, panel->width(), PageControlHeight);
    FAligner = std::make_unique<TPageControlAligner>(panel, FPageControl);
    FPageControl->show();
    FChangeConnection = QObject::connect(FPageControl, &QTabWidget::currentChanged, [this] {
        if (!FBuildingPages)
            PageChanged();
    });
    {
        const QScopedValueRollback<bool> building(FBuildingPages, true);
        BuildPages();
        FPageControl->setCurrentIndex(0);
    }
    PageChanged();
}

void TQXMEdit_PageControl::DoUpdate()
{
    TQXMEditorContainer* container = GetPagesContainer();
    if (!container || !FPageControl || !FDataSource)
        return;
    auto* defined = dynamic_cast<Bo_ns::IQXMXMLDefined*>(FDataSource->GetFirstSelected());
    IQXMEditorContainerProvider* provider = container->GetProvider();
    Bo_ns::IQXMXMLDefinitionProvider* definitions =
        provider ? provider->GetXMLDefinitionProvider() : nullptr;
    // Without the object's class the captions stay the frame names.
    if (!defined || !definitions)
        return;
    const UString className = defined->GetClassName(false);
    for (int index = 0; index < FPageControl->count(); ++index) {
        const UString name = FPageControl->widget(index)->objectName().toStdU16String();
        if (name.empty())
            continue;
        const UString label = definitions->GetXMLClassFrameLabel(className, name);
        FPageControl->setTabText(index,
                                 PlatformQt::ToQString(label == PageNoFrameLabel ? name : label));
    }
}

void TQXMEdit_PageControl::DoClear()
{}

bool TQXMEdit_PageControl::InitFactoryInfo()
{
    return FindValueEditorFactoryInfo(FFactoryInfo, ClassID);
}

bool TQXMEdit_PageControl::CalcSize()
{
    // Measured from the frame the container shows now; the first update has made it.
    const std::int32_t width =
        (FPagesContainer ? FPagesContainer->GetContentWidth() : 0) + ExtraWidth;
    const std::int32_t height =
        (FPagesContainer ? FPagesContainer->GetContentHeight() : 0) + ExtraHeight;
    const bool changed = width != FOwnWidth || height != FOwnHeight;
    FOwnWidth = width;
    FOwnHeight = height;
    if (changed)
        LogUpdate(u"SizeChange");
    return changed;
}

void TQXMEdit_PageControl::Activate()
{
    // Before the first page is chosen the nested host lies on no control and would show as a
    // window of its own: the page change switches the container on then.
    TQXMEditorContainer* container = GetPagesContainer();
    if (container && (!FActive || container->GetParentControl()))
        (void)container->SetActive(FActive);
    TQXMEditorBase::Activate();
}

TQXMEditorContainer* TQXMEdit_PageControl::GetPagesContainer()
{
    if (!FPagesContainer) {
        // The construction every editor frame uses for its own container; the parent control
        // is the page shown, which PageChanged hands it.
        FPagesContainer = std::make_unique<TQXMEditorContainer>(
            PagesInfoControllerType, nullptr, FDataSource, GetContainerProvider());
        (void)FPagesContainer->SetParentContainer(FFrame ? FFrame->GetContainer() : nullptr);
        FPagesContainer->SetFrameName(u"");
        if (QWidget* host = FPagesContainer->GetHostControl()) {
            // The page's label lies beneath the nested frame, which hides it.
            host->setAutoFillBackground(true);
            FHostWatcher = std::make_unique<TPagesHostWatcher>(host, *FPagesContainer);
        }
    }
    return FPagesContainer.get();
}

void TQXMEdit_PageControl::BuildPages()
{
    if (!FPageControl)
        return;
    Bo_ns::TObjectsList frames;
    frames.SetCommaText(FPropertyName);
    for (std::uint32_t index = 0; index < frames.Count(); ++index) {
        // A number is no frame name: its page has neither name nor caption.
        const UString& name = frames[index].GetCaption();
        const QString text = PlatformQt::ToQString(name);
        auto* page = new QWidget;
        page->setObjectName(text);
        // Made before the nested host comes onto the page, which then lies above it.
        auto* label =
            new QLabel(PlatformQt::ToQString(Platform::Format(
                           u"%i <TabSheet TExt> %s", static_cast<std::int32_t>(index), name)),
                       page);
        label->move(0, 0);
        const int at = FPageControl->addTab(page, text);
        FPageControl->setTabVisible(at, true);
    }
}

void TQXMEdit_PageControl::PageChanged()
{
    TQXMEditorContainer* container = GetPagesContainer();
    if (!container || !FPageControl)
        return;
    const TPageAlignSuspension suspended(FAligner.get());
    QWidget* page = FPageControl->widget(FPageControl->currentIndex());
    if (!page)
        return;
    if (FFrame)
        (void)FFrame->SetFocusedEditorID(0);
    page->setVisible(false);
    page->setVisible(true);
    (void)container->SetParentControl(page);
    container->SetFrameName(page->objectName().toStdU16String());
    if (FActive && !container->IsActive())
        (void)container->SetActive(true);
    const QWidget* nestedHost = container->GetHostControl();
    const TQXMEditorContainer* outer = FFrame ? FFrame->GetContainer() : nullptr;
    const std::int32_t height = std::max(container->GetContentHeight(),
                                         nestedHost ? nestedHost->contentsRect().height() : 0);
    const std::int32_t width =
        std::max(container->GetContentWidth(),
                 PageOuterClientWidth(outer ? outer->GetHostControl() : nullptr));
    page->resize(width, height);
    FState &= ~(esOwnSize | esFirstPass | esSecondPass | esSorted);
    FRect = TQXMEditorRect{};
    if (FFrame)
        FFrame->UpdateBounds();
}

}  // namespace Qxm_ctrls

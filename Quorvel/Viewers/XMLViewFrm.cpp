#include "XMLViewFrm.h"

#include <Platform/Io/MemoryStream.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/TextClipboard.h>
#include <PlatformQt/AlignLayout.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/Filters/Xml/XMLFilter.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMUtil/Progress/Cursors.h>
#include <Quorvel/Config/QVConfig.h>

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace Quorvel_ns {

namespace {

constexpr int ToolBarHeight = 29;
constexpr int StatusBarHeight = 19;
constexpr int StatusPanelWidth = 50;
constexpr int TreeColumnWidth = 300;
constexpr int ValueColumnWidth = 384;
/// F5.
constexpr Platform::Ui::TShortCut RefreshShortCut = 116;
/// The filter's mode of the view pane: previews of streams, only the characters XML shows.
constexpr std::uint16_t XmlViewMode = 8;
constexpr char16_t ByteOrderMark = 0xFEFF;

QWidget* MainFormWidget()
{
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    return app ? dynamic_cast<QWidget*>(app->GetMainForm()) : nullptr;
}

}  // namespace

TXMLViewFrm::TXMLViewFrm(QWidget* parent)
    : QWidget(parent, parent ? Qt::Tool : Qt::Window)
{
    setObjectName(QStringLiteral("XMLViewFrm"));
    setWindowTitle(QStringLiteral("XML View"));
    resize(ClientWidth, ClientHeight);
    CreateActions();
    CreateControls();
    if (QWidget* mainForm = MainFormWidget())
        setFont(mainForm->font());
    Tree->header()->setFont(font());
    if (TQVConfig* config = ApplicationConfig())
        config->LoadFormPlacement(this, 600, 400, 100, 100);
}

TXMLViewFrm::~TXMLViewFrm()
{
    FormDestroy();
}

void TXMLViewFrm::CreateActions()
{
    auto refresh = std::make_unique<Platform::Ui::TAction>();
    refresh->SetName(u"RefreshXML");
    refresh->SetCaption(u"Refresh");
    refresh->SetHint(u"Refresh XML");
    refresh->SetShortCut(RefreshShortCut);
    refresh->OnExecute = [this](Platform::Ui::TAction*) { RefreshXMLExecute(); };
    RefreshXML = ActionList1.Add(std::move(refresh));

    auto copy = std::make_unique<Platform::Ui::TAction>();
    copy->SetName(u"ActCopyClipboard");
    copy->SetCaption(u"Copy to Clipboard");
    copy->OnExecute = [this](Platform::Ui::TAction*) { ActCopyClipboardExecute(); };
    copy->OnUpdate = [this](Platform::Ui::TAction*) { ActCopyClipboardUpdate(); };
    ActCopyClipboard = ActionList1.Add(std::move(copy));
}

void TXMLViewFrm::CreateControls()
{
    auto* layout = new PlatformQt::TAlignLayout(this);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::NoFrame);
    layout->SetAlign(Panel1, PlatformQt::TAlign::alClient);

    auto* panelLayout = new PlatformQt::TAlignLayout(Panel1);
    ToolBar1 = new QToolBar(Panel1);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->resize(ClientWidth, ToolBarHeight);
    RefreshButton = new QToolButton(ToolBar1);
    RefreshButton->setObjectName(QStringLiteral("ToolButton1"));
    ToolBar1->addWidget(RefreshButton);
    panelLayout->SetAlign(ToolBar1, PlatformQt::TAlign::alTop);

    StatusBar1 = new QStatusBar(Panel1);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->resize(ClientWidth, StatusBarHeight);
    FStatusPanel = new QLabel(StatusBar1);
    FStatusPanel->setMinimumWidth(StatusPanelWidth);
    StatusBar1->addWidget(FStatusPanel, 1);
    panelLayout->SetAlign(StatusBar1, PlatformQt::TAlign::alBottom);

    Tree = new Xmltree::TXMLTree(Panel1);
    Tree->setObjectName(QStringLiteral("Tree"));
    // The tree comes with its two columns.
    while (Tree->ColumnCount() < 2)
        Tree->AddColumn(u"", 0);
    Tree->SetColumn(0, u"Tree", TreeColumnWidth, Tree->ColumnOptions(0));
    Tree->SetColumn(1, u"Value", ValueColumnWidth, Tree->ColumnOptions(1));
    Tree->SetValueColumn(1);
    Tree->UseTextNodes = false;
    Tree->HideDocumentElement = false;
    Tree->SetGridMode(Xmltree::TGridMode::gmBands);
    // The value column takes what the tree column leaves.
    Tree->header()->setStretchLastSection(true);
    panelLayout->SetAlign(Tree, PlatformQt::TAlign::alClient);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    CopytoClipboard1 = PopupMenu1->addAction(QString());
    CopytoClipboard1->setObjectName(QStringLiteral("CopytoClipboard1"));
    Tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Tree, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        ActCopyClipboard->Update();
        PopupMenu1->popup(Tree->viewport()->mapToGlobal(at));
    });

    if (Platform::Ui::IActionBinder* binder = Platform::Ui::GetActionBinder()) {
        Platform::Ui::TControlImage image;
        (void)binder->BindControl(*RefreshXML, PlatformQt::ToControlHandle(RefreshButton), image);
        Platform::Ui::TMenuItemState state;
        (void)binder->BindMenuItem(*ActCopyClipboard, PlatformQt::ToControlHandle(CopytoClipboard1),
                                   state);
    } else {
        // Without the program's binder (a bare test) the widgets still run the actions.
        RefreshButton->setText(PlatformQt::ToQString(RefreshXML->GetCaption()));
        connect(RefreshButton, &QToolButton::clicked, this,
                [this] { (void)RefreshXML->Execute(); });
        CopytoClipboard1->setText(PlatformQt::ToQString(ActCopyClipboard->GetCaption()));
        connect(CopytoClipboard1, &QAction::triggered, this,
                [this] { (void)ActCopyClipboard->Execute(); });
    }
}

void TXMLViewFrm::SetStatusText(const Platform::UString& text)
{
    FStatusPanel->setText(PlatformQt::ToQString(text));
}

Platform::UString TXMLViewFrm::StatusText(int panel) const
{
    return panel == 0 ? PlatformQt::FromQString(FStatusPanel->text()) : Platform::UString();
}

void TXMLViewFrm::RefreshXMLExecute()
{
    if (!Bo_ns::IBlockObject::IsBlockObject(Object, "TXMLViewFrm::RefreshXMLExecute"))
        return;
    SetStatusText(u"Generating XML ...");
    const Qxmutil_ns::TWaitCursor wait(false);
    Platform::TMemoryStream stream;
    Bo_ns::TXMLFilter filter(&stream, XmlViewMode, &Bo_ns::ProjectDataVersion());
    (void)filter.Write(Object->GetClassName(), Object);
    const auto* units = reinterpret_cast<const char16_t*>(stream.Memory());
    Platform::UStringView text(units, static_cast<std::size_t>(stream.GetSize()) / 2);
    if (!text.empty() && text.front() == ByteOrderMark)
        text.remove_prefix(1);
    Tree->SetXml(Platform::UString(text));
    SetStatusText(Platform::Format(u"Ready (~ %d objects)",
                                   static_cast<int>(Bo_ns::IBlockObject::GetInstancesCount())));
}

void TXMLViewFrm::ActCopyClipboardUpdate()
{
    ActCopyClipboard->SetEnabled(!Tree->SelectedNodes().empty());
}

void TXMLViewFrm::ActCopyClipboardExecute()
{
    const std::vector<Virtualtrees::PVirtualNode> selected = Tree->SelectedNodes();
    if (selected.empty())
        return;
    Tree->XmlNamespaces().clear();
    Xmltree::PNodeData record = Tree->GetData(selected.front());
    if (!record)
        return;
    Platform::Ui::SetClipboardText(Tree->GetXmlStr(record->XmlNode));
}

}  // namespace Quorvel_ns

/*
 * Provides the common part of editors that list several properties and edit the focused one below
 * the list. A derived class calls CreateList and then CreateSelectButton; ReadRows later turns the
 * property text into rows and adapts the list's height. The tree's events are forwarded to virtual
 * methods, through which the derived class supplies row data, texts and drop rules. DetachList
 * cuts the events that could still arrive during destruction.
 */
#include "QXMEditLinkList.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Qt/Editors/QXMPanel.h>
#include <Components/QXMObjectEditor/Qt/Editors/ValueEditorPattern.h>
#include <Components/QXMQVControls/Editors/IDProperties.h>
#include <Components/QXMQVControls/Editors/LinkRowLayout.h>
#include <Components/QXMQVControls/Editors/PropertyList.h>

#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace Qxm_ctrls {

using Platform::UString;
using Platform::UStringView;
using Virtualtrees::PVirtualNode;

namespace {

constexpr std::int32_t LinkListLeft = 15;
constexpr std::int32_t LinkListTop = 5;
constexpr std::int32_t LinkListWidth = 400;
// Only the height at creation; ReadRows replaces it with one that fits the rows.
constexpr std::int32_t LinkListHeight = 90;
/// What the list adds below its last row, so that a full list does not scroll.
constexpr std::int32_t LinkListSlack = 20;

}  // namespace

TQXMEditLinkList::TQXMEditLinkList(TQXMEditorGUIFrame* frame,
                                   QWidget* parent,
                                   TQXMEditControllerBase* dataSource,
                                   UStringView propertyName)
    : TQXMEditorBase(frame, parent, dataSource, propertyName)
{}

bool TQXMEditLinkList::HasProperty(const UString& /*upperName*/,
                                   const Bo_ns::TObjectsList& /*list*/)
{
    return true;
}

// Has to run before CreateSelectButton, whose layout reads the tree's geometry without checking
// that there is a tree. The handlers capture this editor, while the tree itself is a child of the
// panel.
void TQXMEditLinkList::CreateList(UStringView firstColumn,
                                  std::int32_t firstWidth,
                                  std::int32_t sourceWidth)
{
    FTree = new Vtfilterablestringtree::TVTFilterableStringTree(GetPanel());
    FTree->setGeometry(LinkListLeft, LinkListTop, LinkListWidth, LinkListHeight);
    FTree->SetDefaultNodeHeight(RowHeight);
    FTree->SetPaintOptions(0);
    FTree->HeaderStyle = Virtualtrees::TVTHeaderStyle::hsFlatButtons;
    FTree->AddColumn(UString(firstColumn), firstWidth);
    FTree->AddColumn(u"Source", sourceWidth);
    FTree->SetHeaderOptions(Virtualtrees::hoVisible);
    FTree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FTree->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    FTree->OnGetText = [this](Virtualtrees::TVirtualStringTree*, PVirtualNode node,
                              Virtualtrees::TColumnIndex column, Virtualtrees::TVSTTextType,
                              UString& text) { text = RowText(node, column); };
    FTree->OnInitNode = [this](Virtualtrees::TVirtualStringTree*, PVirtualNode, PVirtualNode node,
                               std::uint32_t&) { InitRow(node); };
    FTree->OnFreeNode = [this](Virtualtrees::TVirtualStringTree*, PVirtualNode node) {
        FreeRow(node);
    };
    FTree->OnFocusChanged = [this](Virtualtrees::TVirtualStringTree*, PVirtualNode,
                                   Virtualtrees::TColumnIndex) { ShowFocusedRow(); };
    FTree->OnDblClick = [this](Virtualtrees::TVirtualStringTree*) {
        // A double click counts as the button only with a focused row, since the picker works for
        // that row.
        if (FTree->FocusedNode())
            OnSelectClick();
    };
    FTree->OnDragOver = [this](Virtualtrees::TVirtualStringTree*,
                               Platform::Ui::TDragControlObject* source, Platform::Ui::TShiftState,
                               Platform::Ui::TDragState, QPoint position, Virtualtrees::TDropMode,
                               std::uint32_t&, bool& accept) {
        // The row is found from the position in the same way as in the drop handler, so both judge
        // the same row. The node can be null when the position is over no row.
        accept = AcceptsDrop(FTree->GetHitTestInfoAt(position).HitNode, source);
    };
    FTree->OnDragDrop = [this](Virtualtrees::TVirtualStringTree*,
                               Platform::Ui::TDragControlObject* source,
                               const Platform::Ui::TDragDataObject*, const std::vector<UString>&,
                               Platform::Ui::TShiftState, QPoint position, std::uint32_t&,
                               Virtualtrees::TDropMode) {
        DropOnRow(FTree->GetHitTestInfoAt(position).HitNode, source);
    };
}

void TQXMEditLinkList::CreateSelectButton(QWidget* link)
{
    // Stored before the layout call below, which places this control together with the button.
    FLinkControl = link;
    FSelectButton = new QPushButton(QStringLiteral("Select..."), GetPanel());
    QObject::connect(FSelectButton, &QPushButton::clicked, [this](bool) { OnSelectClick(); });
    PlaceBelowList();
}

void TQXMEditLinkList::PlaceBelowList()
{
    // QRect::bottom() is the last row of pixels inside the rectangle, hence the 1: a list at top 5
    // with height 90 has its bottom at 94, and the link row starts at 95.
    PlaceLinkRow(GetLabel(), FLinkControl, FSelectButton, FTree->geometry().bottom() + 1);
}

// The tree belongs to the panel and can outlive the derived part of this editor. Freeing its nodes
// or losing focus would then call FreeRow or ShowFocusedRow, which are pure virtual in this class,
// so a derived class has to call this while it is still whole.
void TQXMEditLinkList::DetachList()
{
    if (!FTree)
        return;
    FTree->OnFreeNode = nullptr;
    FTree->OnFocusChanged = nullptr;
}

// Looks at the first selected object only; the result is null without a data source or when that
// object has another type.
Qvd_ns::IQVObject* TQXMEditLinkList::SelectedObject() const
{
    return FDataSource ? dynamic_cast<Qvd_ns::IQVObject*>(FDataSource->GetFirstSelected())
                       : nullptr;
}

// Rebuilds FProperties and the rows together, so that there is one node for each property kept.
// The row below the list is not moved here, so PlaceBelowList is needed after a change of height.
bool TQXMEditLinkList::ReadRows()
{
    if (!FTree || !FDataSource || !GetContainerProvider())
        return false;
    FProperties.clear();
    // Names the selection lacks are dropped and the order of the rest is kept: "A", "B" and "C"
    // without a property "B" give the two rows "A" and "C".
    for (UString& name : SplitPropertyList(FPropertyName))
        if (FindFirstSelectedProperty(FDataSource, name))
            FProperties.push_back(std::move(name));
    const auto rows = static_cast<std::int32_t>(FProperties.size());
    FTree->SetRootNodeCount(static_cast<std::uint32_t>(rows));
    // Setting the count does not refresh nodes that remain, so all are initialised again;
    // otherwise a new selection with as many rows would show the old data.
    FTree->ReinitNode(nullptr, true);

    const QMargins panelMargins = GetPanel()->contentsMargins();
    FMarginSum = panelMargins.top() + panelMargins.bottom();
    const QMargins listMargins = FTree->contentsMargins();
    // With 3 rows and list margins of 1 above and below this is 60 + 2 + 20 = 82, plus the header.
    // The panel's margins serve as the lower bound, and the header is added after the comparison.
    const std::int32_t height =
        std::max(rows * RowHeight + listMargins.top() + listMargins.bottom() + LinkListSlack,
                 FMarginSum)
        + FTree->HeaderHeight();
    FTree->resize(FTree->width(), height);
    FTree->viewport()->update();
    return true;
}

bool TQXMEditLinkList::CalcSize()
{
    if (!FSelectButton)
        return TQXMEditorBase::CalcSize();
    // The button belongs to the lowest row, so measuring up to it also covers the list above.
    // Before it is created the base class decides.
    return UpdateSizeByControl(FSelectButton, 0, LinkBottomExtra);
}

}  // namespace Qxm_ctrls

/*
 * Gives child editors a common surface that is built on demand: GetPanel, reached from
 * DoBeginUpdate, GetChildHost and Activate, has CreatePanels make it once from the ShowHeader
 * flag, so ApplyOptions has to run earlier. The layers nest from an optional outer panel with a
 * clickable header, through the body panel, to an optional group box with an inner widget for the
 * children. The body's hidden flag doubles as the collapsed state: HeaderClick flips it, GetHeight
 * reads it, and DoEndUpdate turns the computed box into geometry for the layers. A root builds
 * none of this and hands out its parent.
 */
#include "EditorGroup.h"

#include "ClassDocInfo.h"
#include "QXMPanel.h"

#include <Components/QXMObjectEditor/Core/Editors/ControlOptions.h>
#include <Components/QXMObjectEditor/Qt/Frames/EditorGUIFrame.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/QXMPropertyManager.h>

#include <QGroupBox>
#include <QPalette>

#include <algorithm>

namespace Qxm_ctrls {

using Platform::UString;
using Platform::UStringView;

namespace {

// The registry compares ids by their 16 bytes and not by address, so this copy finds an entry
// registered through another TGUID object.
constexpr Platform::TGUID GroupClassID{
    0x79FDC5F4, 0x889E, 0x4B7E, {0x8F, 0x4A, 0x56, 0xF3, 0x83, 0x2A, 0xF6, 0x09}};

constexpr QRgb HeaderGray = qRgb(0x80, 0x80, 0x80);

const char16_t* GroupKindWord(TQXMEDGroupKind kind)
{
    switch (kind) {
    case TQXMEDGroupKind::gkGroupBox:
        return u"GroupBox";
    case TQXMEDGroupKind::gkPanel:
        return u"Panel";
    default:
        return u"RootGroup";
    }
}

std::uint32_t DefinitionChildID(const TQXMEditorBase& editor)
{
    Bo_ns::IQXMPropertyManager* definition = editor.GetDefinition();
    return definition ? definition->GetPropValue<unsigned int>(u"ChildID", false) : 0u;
}

/// A panel of a group: no frame of its own, hidden until the group is shown.
std::unique_ptr<TQXMPanel> MakeGroupPanel(QWidget* parent, std::int32_t tag)
{
    auto panel = std::make_unique<TQXMPanel>(parent);
    panel->setVisible(false);
    panel->setProperty("Tag", tag);
    return panel;
}

}  // namespace

TQXMEdit_EDGroup::TQXMEdit_EDGroup(TQXMEditorGUIFrame* frame,
                                   QWidget* parent,
                                   TQXMEditControllerBase* dataSource,
                                   TQXMEDGroupKind kind)
    : TQXMEditorBase(frame, parent, dataSource)
    , FKind(kind)
{
    // The index is the list's size before the push: 2 when two groups are listed already. A root,
    // or a group without a frame, stays unlisted and keeps -1.
    if (FKind != TQXMEDGroupKind::gkRoot && FFrame) {
        // The frame finds a group named as "Parent" by this index.
        FGroupIndex = static_cast<std::int32_t>(FFrame->GetGroups().size());
        FFrame->GetGroups().push_back(this);
    }
}

TQXMEdit_EDGroup::~TQXMEdit_EDGroup()
{
    // The frame's lists hold plain pointers to the body panel and to this group, so both entries
    // go before anything is freed.
    if (FFrame) {
        if (FPanel) {
            std::vector<QWidget*>& panels = FFrame->GetPanels();
            panels.erase(std::remove(panels.begin(), panels.end(), FPanel.get()), panels.end());
        }
        std::deque<TQXMEditorBase*>& groups = FFrame->GetGroups();
        const auto self = std::find(groups.begin(), groups.end(), this);
        if (self != groups.end())
            groups.erase(self);
    }
    // The children's panels lie on this group's panels: they go first, and one that is owned
    // elsewhere is taken off them so that freeing the panels does not free it too.
    for (TQXMChildEditorPtr& child : FChildren) {
        if (child->IsExternallyOwned())
            child->SetParentControl(nullptr);
    }
    // Freeing runs from the inside out. A QWidget deletes its child widgets, so an outer panel
    // freed first would take the header and body with it, and their unique pointers would delete
    // them again. The client and the group box are only nulled because the body panel frees them
    // or is itself the client.
    FChildren.clear();
    FClient = nullptr;
    FGroupBox = nullptr;
    FPanel.reset();
    FHeader.reset();
    FOuterPanel.reset();
}

TQXMEditorBase* TQXMEdit_EDGroup::CreateEditor(TQXMEditorGUIFrame* frame,
                                               QWidget* parent,
                                               TQXMEditControllerBase* dataSource,
                                               UStringView /*propertyName*/)
{
    return new TQXMEdit_EDGroup(frame, parent, dataSource, TQXMEDGroupKind::gkGroup);
}

const TQXMClassDocInfo* TQXMEdit_EDGroup::GetClassDocInfo()
{
    static const TQXMClassDocInfo info{u"EDGroup", u"...", 0, nullptr};
    return &info;
}

bool TQXMEdit_EDGroup::HasProperty(const UString& /*upperName*/,
                                   const Bo_ns::TObjectsList& /*list*/)
{
    return true;
}

bool TQXMEdit_EDGroup::IsAllowed(const Bo_ns::TObjectsList& list)
{
    return !FChildren.empty() && TQXMEditorBase::IsAllowed(list);
}

bool TQXMEdit_EDGroup::HasContent()
{
    return !FChildren.empty();
}

void TQXMEdit_EDGroup::DoBeginUpdate()
{
    if (!IsRoot())
        (void)GetPanel();
}

void TQXMEdit_EDGroup::DoEndUpdate()
{
    if (IsRoot())
        return;
    if (!FClient) {
        TQXMEditorBase::DoEndUpdate();
        return;
    }
    QWidget* surface = GetPanel();
    // The surface comes first because the other layers are measured from it. At 200 by 100 the
    // header gets 200 by 15 and the body the 85 below; a surface only 15 high leaves the body 0.
    PlaceControl(surface);
    if (FOuterPanel) {
        // The header spans the outer panel, the body fills the rest below it.
        FHeader->setGeometry(0, 0, surface->width(), HeaderHeight);
        FPanel->setGeometry(0, HeaderHeight, surface->width(),
                            std::max(surface->height() - HeaderHeight, 0));
    }
    if (FGroupBox) {
        FGroupBox->setGeometry(0, 0, std::max(FPanel->width() - GroupBoxInset, 0),
                               std::max(FPanel->height() - GroupBoxInset, 0));
        // The inner panel sizes itself to the children, below the box's caption.
        const QRect inside = FGroupBox->contentsRect();
        // The qualified call gets the base's height without the 25 this class adds for the box.
        // Children spanning 60 with margins of 4 and 4 give 68, and taking the margins off leaves
        // 60.
        const std::int32_t contentHeight = TQXMEditorBase::GetHeight() - FMargins[1] - FMargins[3];
        FClient->setGeometry(inside.left(), inside.top(), inside.width(),
                             std::max(contentHeight, 0));
    }
    // Only the outermost layer follows FActive here, so under a header the body stays as collapsed
    // or expanded as it was.
    surface->setVisible(FActive);
}

void TQXMEdit_EDGroup::DoUpdate()
{}

void TQXMEdit_EDGroup::DoClear()
{}

bool TQXMEdit_EDGroup::InitFactoryInfo()
{
    // An unregistered id yields the default entry, not null, so GetDefinitionInfo can read a child
    // group's TypeName unchecked.
    FFactoryInfo = FindEditorFactoryInfo(&GroupClassID);
    return true;
}

TQXMPanel* TQXMEdit_EDGroup::GetPanel()
{
    if (IsRoot())
        return nullptr;
    // FShowHeader takes effect only at this moment; changing it later does not alter panels that
    // exist.
    if (!FPanel)
        CreatePanels();
    return FOuterPanel ? FOuterPanel.get() : FPanel.get();
}

void TQXMEdit_EDGroup::CreatePanels()
{
    FPanel = MakeGroupPanel(Parent, FTag);
    // With a header, the panel just made becomes the outer one and a second panel inside it takes
    // over as FPanel, so FPanel is the body either way.
    if (FShowHeader) {
        FOuterPanel = std::move(FPanel);
        FHeader = std::make_unique<TQXMPanel>(FOuterPanel.get());
        FHeader->setVisible(false);
        FHeader->setAutoFillBackground(true);
        QPalette palette = FHeader->palette();
        palette.setColor(QPalette::Window, QColor(HeaderGray));
        FHeader->setPalette(palette);
        FHeader->resize(FHeader->width(), HeaderHeight);
        // The callback holds a bare this, which works because the group owns the header and frees
        // it in its destructor.
        FHeader->OnClick = [this] { HeaderClick(); };
        FPanel = MakeGroupPanel(FOuterPanel.get(), FTag);
        FPanel->move(0, HeaderHeight);
    }
    FClient = FPanel.get();
    if (FKind == TQXMEDGroupKind::gkGroupBox) {
        FGroupBox =
            new QGroupBox(QString::fromStdU16String(u" " + FLabelText + u" "), FPanel.get());
        // Counted before this body is pushed below: two listed panels give "ED_GrpBox_2", and no
        // frame gives "ED_GrpBox_0".
        const std::size_t number = FFrame ? FFrame->GetPanels().size() : 0u;
        FGroupBox->setObjectName(
            QString::fromStdU16String(Platform::Format(u"ED_GrpBox_%i", number)));
        auto* inner = new QWidget(FGroupBox);
        inner->setVisible(false);
        inner->move(0, 0);
        FClient = inner;
    }
    FClient->setProperty("Tag", FTag);
    if (FFrame)
        FFrame->GetPanels().push_back(FPanel.get());
}

void TQXMEdit_EDGroup::InitOptions()
{
    TQXMEditorBase::InitOptions();
    (void)GetOptions()->DeclareByteFlag(u"ShowHeader");
    // ApplyOptions writes the flag only when the assigned list names it, so this reset is what an
    // omitted option means.
    FShowHeader = false;
}

void TQXMEdit_EDGroup::ApplyOptions(const Bo_ns::TObjectsList& assigned)
{
    if (assigned.ContainsCaption(u"ShowHeader"))
        FShowHeader = GetOptions()->ReadByte(u"ShowHeader") != 0;
}

UString TQXMEdit_EDGroup::GetDefinitionInfo()
{
    if (FChildren.empty())
        return u"<NO Client>";
    // GetPanel may build the panels here, so asking for the text can change the group.
    QWidget* surface = IsRoot() ? Parent : static_cast<QWidget*>(GetPanel());
    const UString className =
        surface ? UString(QString::fromLatin1(surface->metaObject()->className()).toStdU16String())
                : UString();
    UString text = Platform::Format(
        u"%s(\"%s\") dimensions T/H = %i/%u;  L/W = %i/%u; ID/ChildID(%i/%u)\nClients(%u):\n"
        u"Control(%s) Control-Width/Height(%i/%i)\n",
        GroupKindWord(FKind), FLabelText, GetTop(), static_cast<std::uint32_t>(GetHeight()),
        GetLeft(), static_cast<std::uint32_t>(GetWidth()), static_cast<std::int32_t>(GetUniqueID()),
        DefinitionChildID(*this), static_cast<std::uint32_t>(FChildren.size()), className,
        surface ? surface->width() : 0, surface ? surface->height() : 0);
    // The heading counts all children, but only active ones get a line.
    for (const TQXMChildEditorPtr& child : FChildren) {
        if (!child->IsActive())
            continue;
        text += Platform::Format(u"\n%s(\"%s\") T/H = %i/%u;  L/W = %i/%u; ID/ChildID(%i/%u)",
                                 child->GetFactoryInfo()->TypeName, child->GetLabelText(),
                                 child->GetTop(), static_cast<std::uint32_t>(child->GetHeight()),
                                 child->GetLeft(), static_cast<std::uint32_t>(child->GetWidth()),
                                 static_cast<std::int32_t>(child->GetUniqueID()),
                                 DefinitionChildID(*child));
    }
    return text;
}

std::int32_t TQXMEdit_EDGroup::GetHeight()
{
    if (IsRoot()) {
        // The root adds heights up regardless of position: children of 20 and 30 give 50 even side
        // by side. Its own margins are not added.
        std::int32_t sum = 0;
        for (const TQXMChildEditorPtr& child : FChildren) {
            if (child->IsActive())
                sum += child->GetHeight();
        }
        return sum;
    }
    std::int32_t height = 0;
    // isHidden reads the panel's own flag, so a body inside a window that is not shown yet still
    // counts. With a base height of 60, a header makes 75 and a group box with a header 100;
    // collapsed, either gives 15.
    if (FPanel && !FPanel->isHidden()) {
        height = TQXMEditorBase::GetHeight();
        if (FKind == TQXMEDGroupKind::gkGroupBox && FClient)
            height += GroupBoxExtent;
    }
    // A collapsed group keeps its header bar in the layout.
    if (FHeader)
        height += HeaderHeight;
    return height;
}

std::int32_t TQXMEdit_EDGroup::GetWidth()
{
    std::int32_t width = TQXMEditorBase::GetWidth();
    if (FKind == TQXMEDGroupKind::gkGroupBox && FClient)
        width += GroupBoxExtent;
    return width;
}

bool TQXMEdit_EDGroup::CalcSize()
{
    // These values depend on the children's rectangles, which is why SetupPosition handles the
    // children before it calls CalcSize.
    FOwnWidth = GetWidth();
    FOwnHeight = GetHeight();
    return true;
}

QWidget* TQXMEdit_EDGroup::GetChildHost()
{
    if (IsRoot())
        return Parent;
    if (!FClient)
        (void)GetPanel();
    return FClient;
}

void TQXMEdit_EDGroup::Activate()
{
    LogUpdate(u"Activate");
    (void)GetPanel();
    // Panels are created hidden, so showing the body is what lets GetHeight count the children. It
    // also reopens a collapsed group.
    FPanel->setVisible(FActive);
    FClient->setVisible(FActive);
    if (FHeader) {
        FHeader->setVisible(FActive);
        FOuterPanel->setVisible(FActive);
    }
    LogUpdate(u"Activated");
}

void TQXMEdit_EDGroup::UpdateParent()
{
    // The outermost panel moves; the others stay inside it.
    QWidget* surface = FOuterPanel ? FOuterPanel.get() : FPanel.get();
    if (!surface || surface->parentWidget() == Parent)
        return;
    // QWidget::setParent hides the widget, so the flag is read before the move and restored after
    // it.
    const bool shown = !surface->isHidden();
    surface->setParent(Parent);
    surface->setVisible(shown);
}

bool TQXMEdit_EDGroup::IsRoot()
{
    return FKind == TQXMEDGroupKind::gkRoot;
}

void TQXMEdit_EDGroup::HeaderClick()
{
    if (!FPanel)
        return;
    // The flag has to flip before UpdateBounds, because GetHeight derives the new height from it.
    FPanel->setVisible(FPanel->isHidden());
    if (FFrame)
        FFrame->UpdateBounds();
}

}  // namespace Qxm_ctrls

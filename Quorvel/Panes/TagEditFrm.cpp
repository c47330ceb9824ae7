/*
 * Holds two frames around object tags. The first, TTagEditFrm, is fed through SetObjects with
 * another controller's selection, shows the tags and documentation of those objects, and writes
 * edits of the memo back through its controller. The second, TTObjectTagFrm, lists the tag groups
 * and binds buttons and menu items to controller actions, while GroupSelected shows the chosen
 * group's label and colour. Both create their tree before the controller that works on its handle,
 * and both clear the selection callback first when they are destroyed.
 */
#include "TagEditFrm.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/Controls/Graphics/Canvas.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Platform/Text/Format.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Undo/ObjectGroup.h>
#include <QXMData/Undo/ObjectTag.h>
#include <QXMQVData/Manager/QV5AppIntf.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace Quorvel_ns {

using Qxm_ctrls::TQXMControllerMode;

namespace {

/// Asks the pane whether it takes part in the element counts of the main window's pages.
constexpr Platform::UINT TagEditCountQuery = Platform::WM_USER + 210;
// Bound to btnColor in UpdateFrame. Unlike adding and deleting, it has no entry in the context
// menu.
constexpr Qxm_ctrls::TQXMEditControllerAction TagColorAction = 100;

// Gives an empty text for null as well as for an object without an edit side, so callers can
// format the result without a check.
Platform::UString TagCaptionOf(Bo_ns::IBlockObject* object)
{
    auto* edit = dynamic_cast<Bo_ns::IQXMEditObject*>(object);
    return edit ? edit->GetLabel() : Platform::UString();
}

/// The width of the first column, which shows a group's colour beside its label.
constexpr int TagColourColumnWidth = 40;
// The last column stretches over the rest of the tree.
constexpr int TagLabelColumnWidth = 100;

// Shared by both frames, so their trees have the same two columns, in the order the controllers
// fill them.
Vtfilterablestringtree::TVTFilterableStringTree* MakeTagTree(QWidget* parent, const char* name)
{
    auto* tree = new Vtfilterablestringtree::TVTFilterableStringTree(parent);
    tree->setObjectName(QString::fromLatin1(name));
    // The controller gives a group's colour in column 0 and the label in column 1.
    tree->AddColumn(Platform::UString(), TagColourColumnWidth);
    tree->AddColumn(Platform::UString(), TagLabelColumnWidth);
    // Clears the visible bit and leaves the other header options as they were; the columns have
    // empty titles, so a header would show nothing.
    tree->SetHeaderOptions(tree->HeaderOptions() & ~Virtualtrees::hoVisible);
    return tree;
}

}  // namespace

// The documentation pane.

TTagEditFrm::TTagEditFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TTagEditFrm)
    , Tree(CreateTagTree(this))
    , FOwnContainer(u"TTagEditFrm", u"TagEditFrm")
    , FInit(PlatformQt::ToControlHandle(Tree))
    , FController(&FOwnContainer, &FInit)
{
    // The tree has been made in the initialiser list, since FInit takes its handle; CreateControls
    // afterwards gives it its place in the splitter.
    setObjectName(QStringLiteral("TagEditFrm"));
    CreateControls();
    FController.SetOnMultiSelect([this](Qxm_ctrls::TQXMEditControllerBase*,
                                        Bo_ns::TObjectsList& objects) { TagSelected(objects); });
    (void)FOwnContainer.AddController(nullptr);
    // Edit mode comes last, when controls and callback exist. SetObjects accepts a selection in
    // this mode alone and clears the pane in any other.
    FController.SetEditMode(TQXMControllerMode::cmEdit);
}

// The callback goes first, so that switching off and clearing cannot call TagSelected on a frame
// being destroyed. The objects are dropped before the container withdraws and releases what it
// holds.
TTagEditFrm::~TTagEditFrm()
{
    FController.SetOnMultiSelect(nullptr);
    FController.SetEditMode(TQXMControllerMode::cmOff);
    FController.ClearObjects();
    FOwnContainer.WithdrawAndReleaseAll();
}

Vtfilterablestringtree::TVTFilterableStringTree* TTagEditFrm::CreateTagTree(QWidget* parent)
{
    return MakeTagTree(parent, "Tree");
}

void TTagEditFrm::CreateControls()
{
    resize(240, 320);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    layout->addWidget(Splitter1);

    GroupBox1 = new QGroupBox(QStringLiteral("Tag this object"), Splitter1);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* tagLayout = new QVBoxLayout(GroupBox1);
    // Moves the tree from the frame, where it was created, into the tagging box.
    Tree->setParent(GroupBox1);
    tagLayout->addWidget(Tree);

    GroupBox2 = new QGroupBox(QStringLiteral("Item documentation"), Splitter1);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* memoLayout = new QVBoxLayout(GroupBox2);
    Memo1 = new QPlainTextEdit(GroupBox2);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    memoLayout->addWidget(Memo1);
    // Fires for changes made by the program as well as by the user, so ShowDocumentation raises
    // FShowing to tell them apart.
    QObject::connect(Memo1, &QPlainTextEdit::textChanged, this, [this] { Memo1Change(); });
}

// Takes over the source's selection and returns true when exactly one object is selected and a
// taggable one is found for the passed object. The title follows the number selected, while the
// enabled state follows the number of objects the controller accepted; the two can differ.
bool TTagEditFrm::SetObjects(Qxm_ctrls::TQXMEditControllerBase* source, Bo_ns::IBlockObject* object)
{
    bool single = false;
    if (FController.GetControllerMode() != TQXMControllerMode::cmEdit || !source) {
        FController.ClearObjects();
    } else {
        // The list may be null, which is treated like an empty selection: the controller is
        // cleared and the count is 0.
        const Bo_ns::TObjectsList* selection = source->GetSelectedList();
        if (selection)
            FController.SetObjects(*selection);
        else
            FController.ClearObjects();
        const std::uint32_t selected = selection ? selection->Count() : 0;
        if (selected == 1) {
            // The title names the nearest taggable object, which need not be the selected object
            // itself.
            Bo_ns::IBlockObject* taggable =
                Qvlogic_ns::TEditControllerObjGroups::NearestTaggable(object);
            if (taggable) {
                GroupBox1->setTitle(PlatformQt::ToQString(
                    Platform::Format(u"Tag the element '%s':", TagCaptionOf(taggable))));
                single = true;
            }
        } else if (selected > 1) {
            GroupBox1->setTitle(PlatformQt::ToQString(
                Platform::Format(u"Tag %d elements", static_cast<int>(selected))));
        }
    }
    // The accepted objects decide in the end. With three selected the title is first "Tag 3
    // elements"; if the controller took none of them it is replaced here and the pane is disabled.
    const std::size_t count = FController.GetTaggedObjects().size();
    if (count == 0)
        GroupBox1->setTitle(QStringLiteral("Tagging not supported"));
    setEnabled(count > 0);
    // Documentation belongs to one object, so with two or more accepted the tags can still be
    // edited but the memo is disabled.
    GroupBox2->setEnabled(count == 1);
    // Runs in every case, also after clearing, so that the memo shows what the controller now
    // holds and not the text of the previous object.
    ShowDocumentation();
    return single;
}

void TTagEditFrm::ShowDocumentation()
{
    // setPlainText emits textChanged before it returns. Without the flag, Memo1Change would take
    // the loaded text for user input and write it back to the object.
    FShowing = true;
    Memo1->setPlainText(PlatformQt::ToQString(FController.GetDocumentation()));
    FShowing = false;
}

void TTagEditFrm::Memo1Change()
{
    if (FShowing)
        return;
    const Platform::UString text = PlatformQt::FromQString(Memo1->toPlainText());
    (void)FController.SetDescription(text);
    // If the controller holds a different text after the call, the memo is reloaded from it, so
    // that it shows what was really kept. Equal texts are left alone, because a reload on each
    // keystroke would move the cursor to the start.
    if (FController.GetDocumentation() != text)
        ShowDocumentation();
}

// Follows the first selected tag to its object and shows that object in the project tree. Entries
// that are not tags, or tags without an object, are ignored.
void TTagEditFrm::TagSelected(Bo_ns::TObjectsList& objects)
{
    if (objects.Count() == 0)
        return;
    auto* tag = dynamic_cast<Bo_ns::IObjectTag*>(objects.Front().GetEditObject());
    Bo_ns::IBlockObject* tagged = tag ? tag->GetObject() : nullptr;
    // The tag may point to an object that no longer exists, so the pointer is checked before use.
    if (!tagged || !Bo_ns::IBlockObject::IsBlockObject(tagged, "TTagEditFrm::TagSelected"))
        return;
    if (Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App())
        (void)app->SelectInTree(tagged);
}

void TTagEditFrm::WndProc(Platform::TMessage& message)
{
    // The pane takes no part in the element counts of the main window's pages.
    if (message.Msg == TagEditCountQuery) {
        message.Result = 0;
        return;
    }
    TBaseFrame::WndProc(message);
}

const Qvd_ns::TQVFrameClass FrameClass_TTagEditFrm{u"TTagEditFrm", &CreateFrameOf<TTagEditFrm>};

// The tag groups page.

TTObjectTagFrm::TTObjectTagFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TTObjectTagFrm)
    , VSTTags(CreateGroupList(this))
    , FInit(PlatformQt::ToControlHandle(VSTTags))
    , FController(&GetContainer(), &FInit)
{
    // The tree already exists at this point, but TagLabel, the buttons and the menu come from
    // CreateControls and are needed by the registrations that follow.
    setObjectName(QStringLiteral("TObjectTagFrm"));
    CreateControls();
    // The label edit renames the selected group through the controller.
    FController.RegisterLabelEditControl(PlatformQt::ToControlHandle(TagLabel));
    FController.SetOnMultiSelect(
        [this](Qxm_ctrls::TQXMEditControllerBase*, Bo_ns::TObjectsList&) { GroupSelected(); });
    UpdateFrame();
    // No selection event has come yet, so this call puts the edit side into its matching first
    // state; with nothing selected that is an empty label on white with the panel disabled.
    GroupSelected();
}

TTObjectTagFrm::~TTObjectTagFrm()
{
    FController.SetOnMultiSelect(nullptr);
    // An empty handle withdraws the label edit. This happens in the body because TagLabel is a
    // child widget and is deleted later, by the base class.
    FController.RegisterLabelEditControl(Platform::Ui::TControlHandle{});
}

Vtfilterablestringtree::TVTFilterableStringTree* TTObjectTagFrm::CreateGroupList(QWidget* parent)
{
    return MakeTagTree(parent, "VSTTags");
}

void TTObjectTagFrm::CreateControls()
{
    resize(420, 300);
    auto* layout = new QHBoxLayout(this);
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    layout->addWidget(Splitter1);

    TagsGroup = new QGroupBox(QStringLiteral(" Tags "), Splitter1);
    TagsGroup->setObjectName(QStringLiteral("TagsGroup"));
    auto* tagsLayout = new QVBoxLayout(TagsGroup);
    auto* buttons = new QHBoxLayout;
    btnAdd = new QPushButton(QStringLiteral("Add"), TagsGroup);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnRemove = new QPushButton(QStringLiteral("Remove"), TagsGroup);
    btnRemove->setObjectName(QStringLiteral("btnRemove"));
    buttons->addWidget(btnAdd);
    buttons->addWidget(btnRemove);
    buttons->addStretch(1);
    tagsLayout->addLayout(buttons);
    VSTTags->setParent(TagsGroup);
    tagsLayout->addWidget(VSTTags, 1);
    TagsMenu = new QMenu(this);
    TagsMenu->setObjectName(QStringLiteral("TagsMenu"));
    // The order of entries and separators matters: UpdateFrame finds the two commands by their
    // position in the menu.
    TagsMenu->addAction(QStringLiteral("Add"))->setObjectName(QStringLiteral("Add1"));
    TagsMenu->addSeparator();
    TagsMenu->addAction(QStringLiteral("Remove"))->setObjectName(QStringLiteral("Remove1"));
    TagsMenu->addSeparator();
    VSTTags->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives a position relative to the tree, while popup expects screen coordinates,
    // hence the mapping.
    QObject::connect(VSTTags, &QWidget::customContextMenuRequested, this,
                     [this](const QPoint& at) { TagsMenu->popup(VSTTags->mapToGlobal(at)); });

    EditGroup = new QGroupBox(QStringLiteral(" Edit Tag "), Splitter1);
    EditGroup->setObjectName(QStringLiteral("EditGroup"));
    auto* editLayout = new QVBoxLayout(EditGroup);
    DetailPanel = new QWidget(EditGroup);
    DetailPanel->setObjectName(QStringLiteral("DetailPanel"));
    auto* detail = new QHBoxLayout(DetailPanel);
    detail->setContentsMargins(0, 0, 0, 0);
    detail->addWidget(new QLabel(QStringLiteral("Label:"), DetailPanel));
    TagLabel = new QLineEdit(DetailPanel);
    TagLabel->setObjectName(QStringLiteral("TagLabel"));
    // Lets the edit paint its own background; GroupSelected uses that background to show the
    // group's colour.
    TagLabel->setAutoFillBackground(true);
    detail->addWidget(TagLabel, 1);
    btnColor = new QPushButton(QStringLiteral("Color..."), DetailPanel);
    btnColor->setObjectName(QStringLiteral("btnColor"));
    detail->addWidget(btnColor);
    editLayout->addWidget(DetailPanel);
    editLayout->addStretch(1);
}

// The bindings were already made in the constructor; this repeats them and refreshes the caption
// when the frame is opened.
void TTObjectTagFrm::InitFrame()
{
    UpdateFrame();
}

void TTObjectTagFrm::UpdateFrame()
{
    (void)SetCaption(FController.GetCaption());
    // The list includes separators: Add is 0, a separator 1, Remove 2 and the last separator 3.
    // That is why items[0] and items[2] are bound below; a new entry placed before Remove shifts
    // its index.
    const QList<QAction*> items = TagsMenu->actions();
    const auto bind = [this](Qxm_ctrls::TQXMEditControllerAction id, QObject* control,
                             bool menuItem) {
        const Platform::Ui::TControlHandle handle = PlatformQt::ToControlHandle(control);
        const bool bound = menuItem ? FController.AssignActionToMenuItem(id, handle)
                                    : FController.AssignActionToControl(id, handle);
        // A command the controller does not offer cannot be chosen.
        if (!bound) {
            // Buttons are widgets and menu entries are actions, two unrelated classes, so the
            // common QObject pointer is tried as one and then as the other.
            if (auto* widget = qobject_cast<QWidget*>(control))
                widget->setEnabled(false);
            else if (auto* action = qobject_cast<QAction*>(control))
                action->setEnabled(false);
        }
    };
    bind(Qxm_ctrls::ecaAdd, btnAdd, false);
    bind(Qxm_ctrls::ecaDelete, btnRemove, false);
    bind(TagColorAction, btnColor, false);
    bind(Qxm_ctrls::ecaAdd, items[0], true);
    bind(Qxm_ctrls::ecaDelete, items[2], true);
}

// Works from the controller's first selected object and not from a passed list, so the constructor
// can call it too. An object that is no group counts as no selection.
void TTObjectTagFrm::GroupSelected()
{
    auto* group = dynamic_cast<Bo_ns::IObjectGroup*>(FController.GetFirstSelected());
    // Starts from a copy of the present palette and changes just the base colour, the background
    // of the edit; the other colours stay.
    QPalette palette = TagLabel->palette();
    if (group) {
        Bo_ns::IQXMEditObject* edit = group->GetEditObject();
        TagLabel->setText(PlatformQt::ToQString(edit ? edit->GetLabel() : Platform::UString()));
        palette.setColor(QPalette::Base, Controls::ToQColor(group->GetColor()));
    } else {
        TagLabel->clear();
        // Back to white, as the colour of the group shown before would otherwise stay behind the
        // empty label.
        palette.setColor(QPalette::Base, Controls::ToQColor(Platform::Ui::clWhite));
    }
    TagLabel->setPalette(palette);
    // Disabling the panel also disables its children, so the label edit and the colour button are
    // out of reach together while no group is selected.
    DetailPanel->setEnabled(group != nullptr);
}

const Qvd_ns::TQVFrameClass FrameClass_TTObjectTagFrm{u"TTObjectTagFrm",
                                                      &CreateFrameOf<TTObjectTagFrm>};

}  // namespace Quorvel_ns

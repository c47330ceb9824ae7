/*
 * Builds a page with two chained lists: the upper one shows the source lists of the audio system
 * found in the tree, the lower one the entries of the first selected list. The upper controller's
 * resolve callback remembers the audio system in FAudio and hands over its vector of lists; its
 * selection fills the label field and feeds the entry controller's own callback. A change of the
 * entry selection recomputes the free-entry text from the remembered audio system. Controls and
 * menus must exist before the constructor binds actions to them, and the destructor undoes the
 * links before the members go.
 */
#include "SelectorSourceListFrame.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/IndexSet.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <Platform/Text/Format.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Mixers/SelSource.h>
#include <QXMQVData/Mixers/SelSourceList.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace Quorvel_ns {

namespace {

// ShowEntryCount asks the audio object for its limit under this name. The limit is compared with
// the count of the whole audio system, not of one list.
constexpr char16_t MaxEntriesConstant[] = u"RESOURCE.MAX_SEL_SOURCES_OVERALL";

/// The list that holds the entry (entry, its vector, the vector's owner); none for others.
Qvd_ns::ISelSourceList* ListOf(Bo_ns::IBlockObject* object)
{
    if (auto* list = dynamic_cast<Qvd_ns::ISelSourceList*>(object))
        return list;
    // A null object fails both casts, so it ends here with no list, just like an object of another
    // kind.
    if (!dynamic_cast<Qvd_ns::ISelSource*>(object))
        return nullptr;
    // An entry sits two levels below its list, so the list is the parent of the parent. An entry
    // that is in no vector yet has no parent and gives none.
    Bo_ns::IBlockObject* vector = object->GetParent();
    return vector ? dynamic_cast<Qvd_ns::ISelSourceList*>(vector->GetParent()) : nullptr;
}

bool ChangesEntryCount(Qxm_ctrls::TQXMEditControllerAction actionID)
{
    // Copy is left out because it leaves the number of entries as it was.
    return actionID == Qxm_ctrls::ecaAdd || actionID == Qxm_ctrls::ecaInsert
           || actionID == Qxm_ctrls::ecaPaste || actionID == Qxm_ctrls::ecaCut
           || actionID == Qxm_ctrls::ecaDelete;
}

}  // namespace

// The two lists are declared ahead of the init records and the controllers, so their handles exist
// when the records are filled, and each record exists when its controller receives its address.
TSelectorSourceListFrm::TSelectorSourceListFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TSelectorSourceListFrm)
    , SelectorsList(CreateElementList(this, "SelectorsList", {u"#", u"Label", u"# Entries"}))
    , SourceItemsList(CreateElementList(
          this, "SourceItemsList", {u"#", u"Display Text", u"Left Source", u"Right Source"}))
    , EditItemPanel(new QWidget(this))
    , FListInit(PlatformQt::ToControlHandle(SelectorsList))
    , FLists(&GetContainer(), &FListInit)
    , FEntryInit(PlatformQt::ToControlHandle(SourceItemsList))
    , FEntries(&GetContainer(), &FEntryInit)
{
    setObjectName(QStringLiteral("SelectorSourceListFrm"));
    CreateControls();
    CreateMenus();
    FEntryEditors = CreatePanelEditors(EditItemPanel, FEntries, u"GUI_SELSOURCEITEM");
    // Looks the audio system up anew on each call, so the page follows the tree. Without one the
    // context is null, yet the callback still returns true.
    FLists.SetOnResolveContext([this](Qxm_ctrls::IQXMEditController*,
                                      Qxm_ctrls::IQXMEditController*,
                                      Bo_ns::IBlockObject*& context) {
        // Without an audio system the count keeps its last text.
        Qvd_ns::IAudio* audio = TreeAudio();
        if (audio && audio->AsQVO())
            FAudio = audio->AsQVO()->AsBO();
        Qvd_ns::IQVObjectVec* lists = audio ? audio->GetSelSourceLists() : nullptr;
        context = lists ? dynamic_cast<Bo_ns::IBlockObject*>(lists) : nullptr;
        return true;
    });
    FLists.SetOnMultiSelect([this](Qxm_ctrls::TQXMEditControllerBase*,
                                   Bo_ns::TObjectsList& objects) { ShowList(objects); });
    FEntries.SetOnResolveContext([this](Qxm_ctrls::IQXMEditController*,
                                        Qxm_ctrls::IQXMEditController*,
                                        Bo_ns::IBlockObject*& context) {
        // With several lists selected, the first one decides which entries are shown. With none,
        // the context is null.
        auto* list = dynamic_cast<Qvd_ns::ISelSourceList*>(FLists.GetFirstSelected());
        Qvd_ns::IQVObjectVec* entries = list ? list->GetSources() : nullptr;
        context = entries ? dynamic_cast<Bo_ns::IBlockObject*>(entries) : nullptr;
        return true;
    });
    // This is the one place in the class that refreshes the free-entry text, so the text follows
    // the entry controller's selection events.
    FEntries.SetOnMultiSelect(
        [this](Qxm_ctrls::TQXMEditControllerBase*, Bo_ns::TObjectsList&) { ShowEntryCount(); });
    FEntries.SetOnNotifyActionState(
        [this](Qxm_ctrls::TQXMEditControllerBase* sender, Qxm_ctrls::TQXMEditControllerBase*,
               Qxm_ctrls::TQXMEditCtrlDragObject*, Qxm_ctrls::TQXMECActionState state,
               Qxm_ctrls::TQXMEditControllerAction actionID) {
            EntryActionState(sender, state, actionID);
        });
    // Makes the entry controller depend on the list controller, whose selection the resolve
    // callback above reads.
    FEntries.SetECSelect(&FLists);
    FLists.SetNotifyAppOnFocus(true);
    FEntries.SetNotifyAppOnFocus(true);
    FLists.RegisterLabelEditControl(PlatformQt::ToControlHandle(ListLabel));
    // A button and a menu item are bound to the same action ID, so both run through the controller
    // and need no handlers of their own.
    BindActions(FLists, {{Qxm_ctrls::ecaAdd, btnAddList},
                         {Qxm_ctrls::ecaDelete, btnDelList},
                         {Qxm_ctrls::ecaAdd, mnuAddList},
                         {Qxm_ctrls::ecaDelete, mnuDelList},
                         {Qxm_ctrls::ecaCut, mnuCutList},
                         {Qxm_ctrls::ecaCopy, mnuCopyList},
                         {Qxm_ctrls::ecaPaste, mnuPasteList}});
    BindActions(FEntries, {{Qxm_ctrls::ecaAdd, btnAddEntry},
                           {Qxm_ctrls::ecaDelete, btnDelEntry},
                           {Qxm_ctrls::ecaInsert, btnInsertEntry},
                           {Qxm_ctrls::ecaAdd, mnuAddEntry},
                           {Qxm_ctrls::ecaDelete, mnuRemoveEntry},
                           {Qxm_ctrls::ecaInsert, mnuInsertEntry},
                           {Qxm_ctrls::ecaCut, mnuCutEntry},
                           {Qxm_ctrls::ecaCopy, mnuCopyEntry},
                           {Qxm_ctrls::ecaPaste, mnuPasteEntry}});
    // No list has been reported as selected yet; ShowList enables the area once there is one.
    Panel4->setEnabled(false);
}

// The callbacks capture this frame, so they are cleared while its members still exist. The editors
// go first because they were created on FEntries, and the entries let go of FLists before either
// controller is destroyed.
TSelectorSourceListFrm::~TSelectorSourceListFrm()
{
    FEntryEditors.reset();
    FEntries.SetECSelect(nullptr);
    FEntries.SetOnNotifyActionState(nullptr);
    FEntries.SetOnMultiSelect(nullptr);
    FEntries.SetOnResolveContext(nullptr);
    FLists.SetOnMultiSelect(nullptr);
    FLists.SetOnResolveContext(nullptr);
    FLists.RegisterLabelEditControl({});
}

void TSelectorSourceListFrm::CreateControls()
{
    auto* outer = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    outer->addWidget(splitter);

    GroupBox1 = CreateGroup(splitter, "GroupBox1", "Selector Source Lists");
    auto* lists = new QVBoxLayout(GroupBox1);
    // The list was created with the frame as its parent, because its handle was needed before this
    // group existed. It moves into the group here.
    SelectorsList->setParent(GroupBox1);
    lists->addWidget(SelectorsList, 1);
    btnAddList = CreateActionButton(GroupBox1, "btnAddList", "Add");
    btnDelList = CreateActionButton(GroupBox1, "btnDelList", "Remove");
    AddButtonRow(lists, {btnAddList, btnDelList});

    GroupBox2 = CreateGroup(splitter, "GroupBox2", "Edit Source List");
    auto* edit = new QVBoxLayout(GroupBox2);
    edit->setContentsMargins(0, 0, 0, 0);
    Panel4 = new QWidget(GroupBox2);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    edit->addWidget(Panel4);
    auto* area = new QVBoxLayout(Panel4);
    auto* labelRow = new QHBoxLayout();
    labelRow->addWidget(new QLabel(QStringLiteral("Label:"), Panel4));
    ListLabel = new QLineEdit(Panel4);
    ListLabel->setObjectName(QStringLiteral("ListLabel"));
    // QLineEdit applies the limit to setText as well, so ShowList displays a label of 20
    // characters cut to its first 16.
    ListLabel->setMaxLength(16);
    labelRow->addWidget(ListLabel, 1);
    area->addLayout(labelRow);
    auto* entries = new QHBoxLayout();
    auto* entryColumn = new QVBoxLayout();
    SourceItemsList->setParent(Panel4);
    entryColumn->addWidget(SourceItemsList, 1);
    auto* entryButtons = new QHBoxLayout();
    btnAddEntry = CreateActionButton(Panel4, "btnAddEntry", "Add Entry");
    btnInsertEntry = CreateActionButton(Panel4, "btnInsertEntry", "Insert Entry");
    btnDelEntry = CreateActionButton(Panel4, "btnDelEntry", "Remove Entry");
    for (QPushButton* button : {btnAddEntry, btnInsertEntry, btnDelEntry}) {
        // A child that was disabled explicitly stays so when its parent is enabled. Enabling
        // Panel4 in ShowList therefore does not enable these buttons.
        button->setEnabled(false);
        entryButtons->addWidget(button);
    }
    entryButtons->addStretch(1);
    EntryCountLabel = new QLabel(Panel4);
    EntryCountLabel->setObjectName(QStringLiteral("EntryCountLabel"));
    entryButtons->addWidget(EntryCountLabel);
    entryColumn->addLayout(entryButtons);
    entries->addLayout(entryColumn, 1);
    EditItemPanel->setParent(Panel4);
    (void)HostLayout(EditItemPanel, "EditItemPanel");
    entries->addWidget(EditItemPanel, 1);
    area->addLayout(entries, 1);
    splitter->setStretchFactor(1, 1);
    // The lists need a few rows; the entries and their editors take the rest.
    splitter->setSizes({1, 2});
}

void TSelectorSourceListFrm::CreateMenus()
{
    PopupMenuList = CreateMenu(this, "PopupMenuList");
    mnuAddList = CreateActionItem(PopupMenuList, "mnuAddList", "Add");
    mnuDelList = CreateActionItem(PopupMenuList, "mnuDelList", "Remove");
    mnuCutList = CreateActionItem(PopupMenuList, "mnuCutList", "Cut");
    mnuCopyList = CreateActionItem(PopupMenuList, "mnuCopyList", "Copy");
    mnuPasteList = CreateActionItem(PopupMenuList, "mnuPasteList", "Paste");
    PopupMenuList->addActions({mnuAddList, mnuDelList});
    PopupMenuList->addSeparator();
    PopupMenuList->addActions({mnuCutList, mnuCopyList, mnuPasteList});
    PopUpOver(SelectorsList, PopupMenuList);

    PopupMenuEntry = CreateMenu(this, "PopupMenuEntry");
    mnuAddEntry = CreateActionItem(PopupMenuEntry, "mnuAddEntry", "Add Entry");
    mnuInsertEntry = CreateActionItem(PopupMenuEntry, "mnuInsertEntry", "Insert Entry");
    mnuRemoveEntry = CreateActionItem(PopupMenuEntry, "mnuRemoveEntry", "Remove Entry");
    mnuCutEntry = CreateActionItem(PopupMenuEntry, "mnuCutEntry", "Cut");
    mnuCopyEntry = CreateActionItem(PopupMenuEntry, "mnuCopyEntry", "Copy");
    mnuPasteEntry = CreateActionItem(PopupMenuEntry, "mnuPasteEntry", "Paste");
    for (QAction* item :
         {mnuAddEntry, mnuInsertEntry, mnuRemoveEntry, mnuCutEntry, mnuCopyEntry, mnuPasteEntry})
        item->setEnabled(false);
    PopupMenuEntry->addActions({mnuAddEntry, mnuInsertEntry, mnuRemoveEntry});
    PopupMenuEntry->addSeparator();
    PopupMenuEntry->addActions({mnuCutEntry, mnuCopyEntry, mnuPasteEntry});
    PopUpOver(SourceItemsList, PopupMenuEntry);
}

void TSelectorSourceListFrm::ShowList(const Bo_ns::TObjectsList& objects)
{
    auto* list = FirstSelectedAs<Qvd_ns::ISelSourceList>(objects);
    Qvd_ns::IQVObject* object = list ? list->AsQVO() : nullptr;
    // Filling the field is not an edit by the user. Without the blocker setText would emit
    // textChanged from a field that is registered with FLists as its label editor.
    const QSignalBlocker quiet(ListLabel);
    ListLabel->setText(object ? PlatformQt::ToQString(object->AsEditObject()->GetLabel())
                              : QString());
    Panel4->setEnabled(object != nullptr);
}

Qvd_ns::IAudio* TSelectorSourceListFrm::GetAudio() const
{
    // FAudio may outlive the object it points to, so it is checked as a block object before the
    // cast; a dynamic_cast on a destroyed object is undefined.
    if (!FAudio || !Bo_ns::IBlockObject::IsBlockObject(FAudio))
        return nullptr;
    auto* audio = dynamic_cast<Qvd_ns::IAudio*>(FAudio);
    return audio && audio->AsQVO() ? audio : nullptr;
}

void TSelectorSourceListFrm::ShowEntryCount()
{
    Qvd_ns::IAudio* audio = GetAudio();
    if (!audio)
        return;
    // Both numbers are signed and 64 bits wide, so that maximum - used can fall below zero instead
    // of wrapping round.
    const auto maximum =
        static_cast<std::int64_t>(audio->AsQVO()->GetConst(MaxEntriesConstant, nullptr, 0));
    const auto used = static_cast<std::int64_t>(audio->GetSelSourceCount());
    // With a maximum of 100, 103 used entries give "remove 3", 100 give "0 Entries available" and
    // 40 give "60 Entries available".
    EntryCountLabel->setText(
        maximum - used < 0
            ? PlatformQt::ToQString(Platform::Format(u"Too many Entries (remove %d )",
                                                     static_cast<int>(used - maximum)))
            : QString::number(maximum - used) + QStringLiteral(" Entries available"));
}

void TSelectorSourceListFrm::EntryActionState(Qxm_ctrls::TQXMEditControllerBase* sender,
                                              Qxm_ctrls::TQXMECActionState state,
                                              Qxm_ctrls::TQXMEditControllerAction actionID)
{
    // Waits for the finished action, since the new count does not stand before that.
    if (sender != &FEntries || state != Qxm_ctrls::eatActionDone || !ChangesEntryCount(actionID))
        return;
    // The changed entries belong to a selected list, so redrawing the selected rows is enough to
    // bring the "# Entries" column up to date.
    Qxm_ctrls::TECIndexSet rows;
    (void)FLists.GetSelectionIndices(rows);
    FLists.InvalidateObjects(rows);
}

// An object that leads to no list leaves the current selection alone. Otherwise the old selection
// is cleared first, so that the found list ends up as the first selected one, which the entry
// callback reads.
void TSelectorSourceListFrm::SelectObject(Bo_ns::IBlockObject* object)
{
    Qvd_ns::ISelSourceList* list = ListOf(object);
    if (!list)
        return;
    (void)FLists.ClearSelection(true);
    (void)FLists.Select(list->AsQVO()->AsEditObject(), true);
}

void TSelectorSourceListFrm::UpdateFrame()
{
    // FEntryEditors is set in the constructor body, so this must not run before the constructor is
    // through.
    FollowEditMode(*FEntryEditors, FEntries);
}

void TSelectorSourceListFrm::InitFrame()
{
    UpdateFrame();
}

void TSelectorSourceListFrm::ExitFrame()
{
    // The container object itself stays until the destructor, so a later InitFrame can use it
    // again.
    FEntryEditors->Release();
}

// Pairs the frame's name with the function that creates it. The constructor passes this same
// object to TBaseFrame.
const Qvd_ns::TQVFrameClass FrameClass_TSelectorSourceListFrm{
    u"TSelectorSourceListFrm", &CreateFrameOf<TSelectorSourceListFrm>};

}  // namespace Quorvel_ns

/*
 * Builds the project page: read-only fields, a history tree and a property editor host, driven by
 * two controllers. FPropController gets its context from the active project root and reports its
 * selection to PropSelectionChanged, which fills the fields; FHistoryController is linked to it
 * through SetECSelect. InitFrame sets the caption, activates the editors and registers the window
 * for the objects-modified message, which WndProc turns into a history refresh; ExitFrame undoes
 * the registration. The tree has to exist before the controllers, and the group boxes before the
 * editor container.
 */
#include "ProjectFrm.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Container/EditorContainerProviderIntf.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionSet.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Diag/DebugOutput.h>
#include <Platform/Text/Format.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Manager/QVAppBase.h>
#include <QXMQVData/Manager/QVProjectManagerIntf.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVLogic/Factory/ControllerIds.h>
#include <QXMUtil/App/QXMApp.h>
#include <Quorvel/Panes/PaneWindows.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace Quorvel_ns {

using Qxm_ctrls::TQXMControllerMode;

namespace {

// Yields null when there is no application object, and the helpers below pass that null on, so
// their callers need a single check at the end of the chain.
Qvd_ns::IQXMQVAppBase* ProjectFrmDataApp()
{
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    return app ? app->AsQVBase() : nullptr;
}

// The cast runs from the active project to its block object side. With no project open it gets
// null and returns null, so a null context is a normal answer here.
Bo_ns::IBlockObject* ProjectFrmActiveRoot()
{
    Qvd_ns::IQXMQVAppBase* base = ProjectFrmDataApp();
    return base ? dynamic_cast<Bo_ns::IBlockObject*>(base->GetActiveProject()) : nullptr;
}

std::uint32_t ProjectFrmLoadedVersion()
{
    Qvd_ns::IQXMQVAppBase* base = ProjectFrmDataApp();
    Qvd_ns::IQVProjectManager* manager = base ? base->GetProjManager() : nullptr;
    return manager ? manager->GetLoadedVersion() : 0;
}

// Adds a caption in column 0 and a read-only edit in column 1 of the same row. Both widgets are
// children of parent, which deletes them; the returned pointer is for filling the field later and
// must not be deleted by the caller.
QLineEdit* ProjectFrmInfoRow(
    QGridLayout& grid, QWidget* parent, int row, const char* caption, const char* name)
{
    grid.addWidget(new QLabel(QString::fromLatin1(caption), parent), row, 0);
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    grid.addWidget(edit, row, 1);
    return edit;
}

}  // namespace

Platform::UString ProjectTimeText(std::int64_t seconds)
{
    // A second that cannot be converted to local time is replaced by second 0, so local holds the
    // epoch's time instead of staying unset.
    Platform::TLocalTime local;
    if (!Platform::LocalTimeFromSeconds(seconds, local))
        (void)Platform::LocalTimeFromSeconds(0, local);
    Platform::UString text = Platform::CTimeText(local);
    // The C time text ends in a line feed, which would be out of place in a single-line edit. The
    // empty test comes first because back() on an empty string is undefined.
    while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r'))
        text.pop_back();
    return text;
}

Platform::UString ProjectVersionText(std::uint32_t version)
{
    return Platform::Format(u"%d.%d.%d.%d", static_cast<int>((version >> 24) & 0xFF),
                            static_cast<int>((version >> 16) & 0xFF),
                            static_cast<int>((version >> 8) & 0xFF),
                            static_cast<int>(version & 0xFF));
}

// Members are initialised in the order the class declares them: VSTHistory comes before FInit,
// which takes the tree's handle, and FInit before FHistoryController, which keeps to its address.
// Moving these declarations would hand over a null tree or an object not yet built.
TProjectFrm::TProjectFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TProjectFrm)
    , VSTHistory(CreateHistoryList(this))
    , FInit(PlatformQt::ToControlHandle(VSTHistory))
    , FPropController(&GetContainer(), nullptr)
    , FHistoryController(&GetContainer(), &FInit)
{
    setObjectName(QStringLiteral("ProjectFrm"));
    // Has to run before the editor container is made, since that takes GroupBox1 as its parent.
    CreateControls();

    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    FEditors = std::make_unique<Qxm_ctrls::TQXMEditorContainer>(
        Qvlogic_ns::ECID_EditControllerPropMan, GroupBox1, &FPropController,
        app ? app->GetEditorContainerProvider() : nullptr);
    // GetMainForm does not have to be a widget; when the cast fails or there is no application,
    // the frame keeps the font it already has.
    if (auto* mainForm = dynamic_cast<QWidget*>(
            Qvd_ns::GetQV5App() ? Qvd_ns::GetQV5App()->GetMainForm() : nullptr))
        setFont(mainForm->font());

    // SetOptions replaces the whole set, so the current options are copied and extended; the ones
    // the controller started with stay in force.
    Qxm_ctrls::TQXMECActionSet options = *FHistoryController.GetOptions();
    options.Include(Qvlogic_ns::TEditControllerHistoryEdit::LastEntriesOption);
    FHistoryController.SetOptions(options);

    // The context is looked up at the time of the call and not stored, so a project opened later
    // is found without a new hook. InitFrame reads its result through GetContext.
    FPropController.SetOnResolveContext([](Qxm_ctrls::IQXMEditController*,
                                           Qxm_ctrls::IQXMEditController*,
                                           Bo_ns::IBlockObject*& context) {
        context = ProjectFrmActiveRoot();
        return true;
    });
    FPropController.SetOnGetControllerTypeID(
        [](const Qxm_ctrls::IQXMEditController*, std::uint32_t& typeID) {
            typeID = ProjectPropertiesTypeID;
            return true;
        });
    // The callback captures this, which is why the destructor clears it before the frame goes
    // away.
    FPropController.SetOnMultiSelect(
        [this](Qxm_ctrls::TQXMEditControllerBase*, Bo_ns::TObjectsList& objects) {
            PropSelectionChanged(objects);
        });

    FEditors->SetFrameName(u"PROJECT_FRAME_IDENT");
    // Relies on the layout that CreateControls gives GroupBox1 in its last statement; without it
    // layout() would be null.
    if (QWidget* host = FEditors->GetHostControl())
        GroupBox1->layout()->addWidget(host);
    // Makes the property controller the selection source of the history. It comes after the
    // callbacks are in place, and the destructor breaks the link again.
    FHistoryController.SetECSelect(&FPropController);
}

TProjectFrm::~TProjectFrm()
{
    // Reads the tree's address and name while it still exists: child widgets are deleted by the
    // base class destructor, which runs after this body.
    Platform::OutputDebugString(Platform::Format(u"WC(0x%p) Name(%s) Class(%s)",
                                                 static_cast<const void*>(VSTHistory),
                                                 PlatformQt::FromQString(VSTHistory->objectName()),
                                                 Platform::UString(u"TVTFilterableStringTree")));
    // Callback and link are cut first, so that releasing the editors cannot call back into a frame
    // that is half gone. The editors go before the controller they were given.
    FPropController.SetOnMultiSelect(nullptr);
    FHistoryController.SetECSelect(nullptr);
    FEditors.reset();
}

// Static because it runs from the initialiser list, before the frame's other members are ready; it
// may use nothing but its parent argument.
Vtfilterablestringtree::TVTFilterableStringTree* TProjectFrm::CreateHistoryList(QWidget* parent)
{
    auto* tree = new Vtfilterablestringtree::TVTFilterableStringTree(parent);
    tree->setObjectName(QStringLiteral("VSTHistory"));
    return tree;
}

void TProjectFrm::CreateControls()
{
    resize(520, 460);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    PanelProject = new QWidget(this);
    PanelProject->setObjectName(QStringLiteral("PanelProject"));
    outer->addWidget(PanelProject);
    auto* projectLayout = new QVBoxLayout(PanelProject);
    ProjectPages = new QTabWidget(PanelProject);
    ProjectPages->setObjectName(QStringLiteral("ProjectPages"));
    projectLayout->addWidget(ProjectPages);

    PO = new QWidget(ProjectPages);
    PO->setObjectName(QStringLiteral("PO"));
    ProjectPages->addTab(PO, QStringLiteral("Project Information"));
    auto* pageLayout = new QVBoxLayout(PO);

    GroupBox2 = new QGroupBox(QStringLiteral("Information"), PO);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    pageLayout->addWidget(GroupBox2, 1);
    auto* grid = new QGridLayout(GroupBox2);
    LastEditor = ProjectFrmInfoRow(*grid, GroupBox2, 0, "Last Editor:", "LastEditor");
    ProjectVersion = ProjectFrmInfoRow(*grid, GroupBox2, 1, "Project Version:", "ProjectVersion");
    LastEdit = ProjectFrmInfoRow(*grid, GroupBox2, 2, "Last Edit:", "LastEdit");
    FileVersion = ProjectFrmInfoRow(*grid, GroupBox2, 3, "File Version:", "FileVersion");
    grid->addWidget(new QLabel(QStringLiteral("Latest Actions:"), GroupBox2), 4, 0, Qt::AlignTop);
    // The tree was created directly under the frame because FInit needed its handle early. Here it
    // moves into the information box, where row 4 gets the spare height.
    VSTHistory->setParent(GroupBox2);
    grid->addWidget(VSTHistory, 4, 1);
    grid->setRowStretch(4, 1);
    Button1 = new QPushButton(QStringLiteral("More ..."), GroupBox2);
    Button1->setObjectName(QStringLiteral("Button1"));
    grid->addWidget(Button1, 5, 1, Qt::AlignRight);
    QObject::connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    PanelProjectIdent = new QWidget(PO);
    PanelProjectIdent->setObjectName(QStringLiteral("PanelProjectIdent"));
    pageLayout->addWidget(PanelProjectIdent);
    auto* identLayout = new QVBoxLayout(PanelProjectIdent);
    identLayout->setContentsMargins(0, 0, 0, 0);
    GroupBox1 = new QGroupBox(QStringLiteral("Project Identification"), PanelProjectIdent);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    identLayout->addWidget(GroupBox1);
    (void)new QVBoxLayout(GroupBox1);
}

// Looks at the first selected object alone. An empty selection or an object that is no project
// leaves project null, and then the editor and time fields are emptied, so no data of an earlier
// project remains in them.
void TProjectFrm::PropSelectionChanged(const Bo_ns::TObjectsList& objects)
{
    Qvd_ns::IQVProject* project = nullptr;
    if (objects.Count() > 0) {
        auto* element = const_cast<Bo_ns::TListObject&>(objects.Front()).GetEditObject();
        auto* block = dynamic_cast<Bo_ns::IBlockObject*>(element);
        if (block && Bo_ns::IBlockObject::IsBlockObject(block, "TProjectFrm::PropSelectionChanged"))
            project = dynamic_cast<Qvd_ns::IQVProject*>(block);
    }
    Platform::UString editor;
    std::int64_t lastChange = 0;
    // A dynamic_cast of a null pointer gives null, so the case without a project skips this block
    // and keeps the empty defaults.
    if (auto* properties = dynamic_cast<Bo_ns::IQXMPropertyManager*>(project)) {
        if (properties->FindProperty(u"LastEditor", false))
            editor = properties->GetPropertyText(u"LastEditor", nullptr, u"");
        Bo_ns::TQXMPropertyData value;
        if (properties->GetPropertyValue(u"LastChange", value))
            lastChange = value.AsUInt();
    }
    LastEditor->setText(PlatformQt::ToQString(editor));
    // A project that was never saved has no stamp (0): no time to show, rather than 1970.
    LastEdit->setText(lastChange != 0 ? PlatformQt::ToQString(ProjectTimeText(lastChange))
                                      : QString());
    if (project)
        FileVersion->setText(PlatformQt::ToQString(ProjectVersionText(ProjectFrmLoadedVersion())));
}

// A context that is no project leaves the caption as it was; a project without an edit object
// gives an empty name between the quotes.
void TProjectFrm::InitFrame()
{
    if (auto* project = dynamic_cast<Qvd_ns::IQVProject*>(FPropController.GetContext())) {
        Qvd_ns::IQVObject* object = project->AsQVO();
        auto* edit = dynamic_cast<Bo_ns::IQXMEditObject*>(object);
        const Platform::UString name = edit ? edit->GetLabel() : Platform::UString();
        (void)SetCaption(Platform::Format(u"Project \"%s\"", name));
    }
    ProjectPages->setCurrentIndex(0);
    // Without the application object neither the hidden-entries choice nor the registration is
    // made. Any mode above 0 shows hidden entries.
    if (Qxmutil_ns::IQXMApp* app = GetProcessQXMApp()) {
        FHistoryController.SetShowHidden(app->GetQXMMode() > 0 ? 1 : 0);
        RegisterForModified(true);
    }
    (void)FEditors->SetActive(FPropController.GetControllerMode() == TQXMControllerMode::cmEdit);
}

// Counterpart of InitFrame: the editors are released and the window leaves the list of receivers,
// so modification messages stop once the frame is closed.
void TProjectFrm::ExitFrame()
{
    FEditors->Release();
    RegisterForModified(false);
}

// Adds or removes this window's handle as a receiver of the modified message, which then arrives
// in WndProc. Calls with true and false belong in pairs, as in InitFrame and ExitFrame.
void TProjectFrm::RegisterForModified(bool on)
{
    if (Qxmutil_ns::IQXMApp* app = GetProcessQXMApp())
        (void)app->SetMessageDispatching(Qvd_ns::QXM_WM_QV5APP_OBJECTS_MODIFIED, Handle(), on,
                                         false);
}

void TProjectFrm::Button1Click()
{
    (void)Platform::SendMessage(PaneMainFormWindow(), Qvd_ns::QXM_WM_QVMAIN_EDIT_DIARY, 0, 0);
}

void TProjectFrm::WndProc(Platform::TMessage& message)
{
    // Everything but the modified message belongs to the base frame. That one message ends here
    // and is not passed on.
    if (message.Msg != Qvd_ns::QXM_WM_QV5APP_OBJECTS_MODIFIED) {
        TBaseFrame::WndProc(message);
        return;
    }
    // Only the messages pane's changes (archived results) are worth a new look at the history.
    auto* sender = reinterpret_cast<Qxm_ctrls::IQXMEditController*>(message.WParam);
    // The null test guards the call on the sender, and the mode test skips the refresh while the
    // history is not in edit mode. Changes from any other controller type fall through to the zero
    // result.
    if (sender && sender->GetControllerTypeID() == Qvlogic_ns::ECID_EditControllerMessages
        && FHistoryController.GetControllerMode() == TQXMControllerMode::cmEdit)
        FHistoryController.UpdateObjectsList();
    message.Result = 0;
}

// Pairs the class name with the factory that creates the frame; the constructor hands this same
// entry to TBaseFrame.
const Qvd_ns::TQVFrameClass FrameClass_TProjectFrm{u"TProjectFrm", &CreateFrameOf<TProjectFrm>};

}  // namespace Quorvel_ns

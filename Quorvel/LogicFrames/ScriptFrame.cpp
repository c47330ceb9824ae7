#include "ScriptFrame.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicFrame.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicLink.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Loop/MessageWindow.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMCSLib/CANBlock.h>
#include <QXMClientComponent/QXMCommunicationClient.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Logic/Script.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMUtil/Progress/Cursors.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>
#include <Quorvel/Viewers/SourcePickers.h>

#include <QAction>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

#include <exception>

namespace Quorvel_ns {

const char ScriptVerifyIncludeFile[] = "/tmp/function_test.inc";
const char ScriptVerifyLogFile[] = "/tmp/function_test.log";

namespace {

constexpr char16_t ScriptSourceProperty[] = u"Source";
constexpr char16_t ScriptTextProperty[] = u"Script";
constexpr char16_t ScriptStatusProperty[] = u"Status";
constexpr char16_t ScriptConnectPrompt[] = u"Select device for script verification";
constexpr char16_t ScriptNoConnection[] = u"Could not connect to device";
constexpr char16_t ScriptNotSent[] = u"Could not send script to device";
constexpr char16_t ScriptNoResult[] = u"Device returned no result";
constexpr int StatusIconSize = 16;
constexpr int ScriptListWidth = 220;

/// The list's pictures of a tested and of an untested script, in the controller's order.
std::vector<QPixmap> StatusIcons(QWidget* frame)
{
    QStyle* style = frame->style();
    return {style->standardIcon(QStyle::SP_DialogApplyButton).pixmap(StatusIconSize),
            style->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(StatusIconSize)};
}

Qxmcc_ns::IQXMCommunicationClient* AppClient()
{
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    return app ? app->GetCommunicationClient() : nullptr;
}

bool RunOnDevice(Qxmcc_ns::IQXMCommunicationClient& client,
                 const std::string& testText,
                 Platform::UString& answer)
{
    Platform::TMemoryStream stream;
    (void)stream.Write(testText.data(), static_cast<std::int64_t>(testText.size()));
    (void)stream.Seek(0, Platform::TSeekOrigin::soBeginning);
    if (client.SendFile(stream, ScriptVerifyIncludeFile) != 0) {
        answer = ScriptNotSent;
        return false;
    }
    Qxmcslib_ns::QXMCANBlock block{};
    block.Len = 1;
    block.ID = ScriptVerifyBlockID;
    block.Data[0] = 0;
    Qxmcslib_ns::QXMCANBlock filter = block;
    // The answer carries the request's identifier; its length and data say nothing.
    if (!client.SendBlock(block, ScriptVerifySendFlags)
        || !client.ReadBlockFiltered(filter, 0xFFFFFFFF, 0, 0, ScriptVerifyTimeoutMs,
                                     ScriptVerifySendFlags)) {
        answer = ScriptNoResult;
        return false;
    }
    stream.SetSize(0);
    if (client.ReadFile(stream, ScriptVerifyLogFile) != 0) {
        answer = ScriptNoResult;
        return false;
    }
    const std::span<const std::uint8_t> bytes = stream.Bytes();
    // Shown as text only: the device's words are never a format or markup.
    answer = Platform::Cp1252ToUString(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return true;
}

}  // namespace

TScriptFrm::TScriptFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TScriptFrm)
    , ScriptList(CreateElementList(this, "ScriptList", {u"#", u"Label", u"Verified"}))
    , ScriptSource(new Qxmlogicfrm::TQXMLogicLink(this))
    , FInit(MakeInit())
    , FController(&GetContainer(), &FInit)
{
    setObjectName(QStringLiteral("ScriptFrm"));
    ScriptList->Images = StatusIcons(this);
    CreateControls();
    CreateMenus();
    FController.RegisterLabelEditControl(PlatformQt::ToControlHandle(ScriptLabel));
    FController.SetNotifyAppOnFocus(true);
    FController.SetOnMultiSelect([this](Qxm_ctrls::TQXMEditControllerBase*,
                                        Bo_ns::TObjectsList& objects) { ShowScript(objects); });
    ShowScript(Bo_ns::TObjectsList());
}

TScriptFrm::~TScriptFrm()
{
    CmdList->removeEventFilter(this);
    FController.SetOnMultiSelect(nullptr);
    FController.RegisterLabelEditControl({});
}

Qvlogic_ns::TQXMEditCtrlInitScript TScriptFrm::MakeInit()
{
    Qvlogic_ns::TQXMEditCtrlInitScript init(PlatformQt::ToControlHandle(ScriptList),
                                            SourcePickers().Logic,
                                            PlatformQt::ToControlHandle(ScriptSource));
    init.Connect = [this](Platform::UString& error) { return ScriptVerifyConnect(error); };
    init.Disconnect = [this] { ScriptVerifyDisconnect(); };
    init.RunTest = [this](const std::string& text, Platform::UString& answer) {
        return ScriptVerifyRun(text, answer);
    };
    return init;
}

void TScriptFrm::CreateControls()
{
    auto* outer = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    outer->addWidget(splitter);

    GroupBoxScripts = CreateGroup(splitter, "GroupBoxScripts", "Scripts");
    GroupBoxScripts->setMinimumWidth(ScriptListWidth);
    auto* list = new QVBoxLayout(GroupBoxScripts);
    ScriptList->setParent(GroupBoxScripts);
    list->addWidget(ScriptList, 1);
    AddScriptButton = CreateActionButton(GroupBoxScripts, "AddScriptButton", "Add");
    RemoveScriptButton = CreateActionButton(GroupBoxScripts, "RemoveScriptButton", "Remove");
    AddButtonRow(list, {AddScriptButton, RemoveScriptButton});

    GroupBoxScriptEdit = CreateGroup(splitter, "GroupBoxScriptEdit", "Edit Script");
    auto* column = new QVBoxLayout(GroupBoxScriptEdit);
    auto* grid = new QGridLayout();
    grid->addWidget(new QLabel(QStringLiteral("Label:"), GroupBoxScriptEdit), 0, 0);
    ScriptLabel = new QLineEdit(GroupBoxScriptEdit);
    ScriptLabel->setObjectName(QStringLiteral("ScriptLabel"));
    ScriptLabel->setMaxLength(MaxLabelLength);
    grid->addWidget(ScriptLabel, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Trigger Logic:"), GroupBoxScriptEdit), 1, 0);
    ScriptSource->setParent(GroupBoxScriptEdit);
    ScriptSource->setObjectName(QStringLiteral("ScriptSource"));
    ScriptSource->setFocusPolicy(Qt::NoFocus);
    ScriptSource->setPlaceholderText(QStringLiteral("(not assigned)"));
    ScriptSource->OnIDChange = [this](Qxmlogicfrm::TQXMLogicLink*) { ScriptSourceIDChange(); };
    grid->addWidget(ScriptSource, 1, 1);
    SourceSelect = CreateActionButton(GroupBoxScriptEdit, "SourceSelect", "Select ...");
    grid->addWidget(SourceSelect, 1, 2);
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);

    CmdList = new QPlainTextEdit(GroupBoxScriptEdit);
    CmdList->setObjectName(QStringLiteral("CmdList"));
    CmdList->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    CmdList->setLineWrapMode(QPlainTextEdit::NoWrap);
    CmdList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    CmdList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    CmdList->setTabChangesFocus(false);
    CmdList->installEventFilter(this);
    column->addWidget(CmdList, 1);

    InfoLabel = new QLabel(GroupBoxScriptEdit);
    InfoLabel->setObjectName(QStringLiteral("InfoLabel"));
    InfoLabel->setWordWrap(true);
    InfoLabel->setTextFormat(Qt::PlainText);
    column->addWidget(InfoLabel);
    auto* buttons = new QHBoxLayout();
    Button1 = CreateActionButton(GroupBoxScriptEdit, "Button1", "Verify");
    Button2 = CreateActionButton(GroupBoxScriptEdit, "Button2", "Verify Override (QXM)");
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addStretch(1);
    column->addLayout(buttons);
    splitter->setStretchFactor(1, 1);
}

void TScriptFrm::CreateMenus()
{
    ScriptPopup = CreateMenu(this, "ScriptPopup");
    Add1 = CreateActionItem(ScriptPopup, "Add1", "Add");
    Remove1 = CreateActionItem(ScriptPopup, "Remove1", "Remove");
    Cut1 = CreateActionItem(ScriptPopup, "Cut1", "Cut");
    Copy1 = CreateActionItem(ScriptPopup, "Copy1", "Copy");
    Paste1 = CreateActionItem(ScriptPopup, "Paste1", "Paste");
    ScriptPopup->addActions({Add1, Remove1});
    ScriptPopup->addSeparator();
    ScriptPopup->addActions({Cut1, Copy1, Paste1});
    PopUpOver(ScriptList, ScriptPopup);
}

Bo_ns::IBlockObject* TScriptFrm::ShownScript()
{
    if (FController.GetSelectedCount() == 0)
        return nullptr;
    auto* script = dynamic_cast<Qvd_ns::IScript*>(FController.GetFirstSelected());
    return script ? script->AsQVO()->AsBO() : nullptr;
}

void TScriptFrm::ShowScript(const Bo_ns::TObjectsList& objects)
{
    auto* script = FirstSelectedAs<Qvd_ns::IScript>(objects);
    Bo_ns::TQXMPropertyManager* properties =
        script ? script->AsQVO()->AsPropertyManager() : nullptr;
    FUpdating = true;
    GroupBoxScriptEdit->setEnabled(script != nullptr);
    ScriptLabel->setText(script ? PlatformQt::ToQString(script->AsQVO()->AsEditObject()->GetLabel())
                                : QString());
    ScriptSource->SetLogicID(
        properties ? properties->GetPropValue<Qvd_ns::TLogicID>(ScriptSourceProperty) : nullptr);
    if (!properties)
        ScriptSource->clear();
    InfoLabel->setText(properties ? PlatformQt::ToQString(
                           properties->GetPropertyText(ScriptStatusProperty, nullptr, u""))
                                  : QString());
    // The whole text goes in at once, painted once.
    CmdList->setUpdatesEnabled(false);
    CmdList->setPlainText(properties ? PlatformQt::ToQString(
                              properties->GetPropertyText(ScriptTextProperty, nullptr, u""))
                                     : QString());
    CmdList->setUpdatesEnabled(true);
    FUpdating = false;
}

void TScriptFrm::ScriptSourceIDChange()
{
    auto* id = dynamic_cast<Bo_ns::IQXMClass*>(ScriptSource->PendingID());
    if (FUpdating || !id || !ShownScript())
        return;
    (void)Qxm_ctrls::ECChangeProperty<Bo_ns::IQXMClass*>(&FController, id, ScriptSourceProperty,
                                                         PlatformQt::ToControlHandle(ScriptSource));
}

void TScriptFrm::CmdListExit()
{
    if (FUpdating || !ShownScript() || CmdList->isReadOnly())
        return;
    (void)Qxm_ctrls::ECChangeProperty<Platform::UString>(
        &FController, PlatformQt::FromQString(CmdList->toPlainText()), ScriptTextProperty,
        PlatformQt::ToControlHandle(CmdList));
}

void TScriptFrm::ShowEditPermission()
{
    const bool allowed = FController.IsEditAllowed();
    CmdList->setReadOnly(!allowed);
    QPalette palette = CmdList->palette();
    palette.setColor(QPalette::Base, CmdList->style()->standardPalette().color(
                                         allowed ? QPalette::Base : QPalette::Button));
    CmdList->setPalette(palette);
    Button1->setVisible(allowed);
}

bool TScriptFrm::ScriptVerifyConnect(Platform::UString& error)
{
    try {
        const Platform::UString prompt(ScriptConnectPrompt);
        if (Platform::SendMessage(MainFormHandle(), Qvd_ns::QXM_WM_QVMAIN_CONNECT_DEVICE,
                                  reinterpret_cast<Platform::WPARAM>(prompt.c_str()), 0)
            != 0)
            return true;
    } catch (const std::exception&) {
        // A failed connect is the answer below; the controller shows it.
    }
    error = ScriptNoConnection;
    return false;
}

void TScriptFrm::ScriptVerifyDisconnect()
{
    try {
        if (Qxmcc_ns::IQXMCommunicationClient* client = AppClient())
            (void)client->CloseConnection();
    } catch (const std::exception&) {
        // Nothing is left to do with a connection that failed to close.
    }
}

bool TScriptFrm::ScriptVerifyRun(const std::string& testText, Platform::UString& answer)
{
    const Qxmutil_ns::TWaitCursor hourGlass(false);
    try {
        Qxmcc_ns::IQXMCommunicationClient* client = AppClient();
        if (!client) {
            answer = ScriptNotSent;
            return false;
        }
        return RunOnDevice(*client, testText, answer);
    } catch (const std::exception&) {
        answer = ScriptNoResult;
        return false;
    }
}

bool TScriptFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == CmdList && event->type() == QEvent::FocusOut)
        CmdListExit();
    return TBaseFrame::eventFilter(watched, event);
}

void TScriptFrm::SelectObject(Bo_ns::IBlockObject* object)
{
    auto* script = dynamic_cast<Qvd_ns::IScript*>(object);
    if (!script)
        return;
    (void)FController.ClearSelection(false);
    (void)FController.Select(script->AsQVO()->AsEditObject(), true);
}

void TScriptFrm::UpdateFrame()
{
    using Script = Qvlogic_ns::TEditControllerScript;
    BindActions(FController, {{Qxm_ctrls::ecaAdd, Add1},
                              {Qxm_ctrls::ecaDelete, Remove1},
                              {Qxm_ctrls::ecaCut, Cut1},
                              {Qxm_ctrls::ecaCopy, Copy1},
                              {Qxm_ctrls::ecaPaste, Paste1},
                              {Qxm_ctrls::ecaAdd, AddScriptButton},
                              {Qxm_ctrls::ecaDelete, RemoveScriptButton},
                              {Script::SourceAction, SourceSelect},
                              {Script::VerifyAction, Button1},
                              {Script::VerifyOverrideAction, Button2}});
    // After the binding, which shows the button with its action.
    Button2->setVisible(AppUserLevel() > 0);
    (void)SetCaption(FController.GetName());
    FController.SetEditAllowed(true);
    ShowEditPermission();
}

void TScriptFrm::InitFrame()
{
    UpdateFrame();
}

const Qvd_ns::TQVFrameClass FrameClass_TScriptFrm{u"TScriptFrm", &CreateFrameOf<TScriptFrm>};

}  // namespace Quorvel_ns

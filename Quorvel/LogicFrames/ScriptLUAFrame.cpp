#include "ScriptLUAFrame.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/UpdateReason.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/Action.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Logic/ScriptLUA.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>

#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStyle>
#include <QTextBlock>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace Quorvel_ns {

namespace {

constexpr char16_t LuaErrorProperty[] = u"ErrorMsg";

QToolButton* EditorButton(QToolBar* parent, const char* name, QStyle::StandardPixmap image)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(parent->style()->standardIcon(image));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    parent->addWidget(button);
    return button;
}

}  // namespace

TScriptLUAFrm::TScriptLUAFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TScriptLUAFrm)
    , VSTTriggers(CreateElementList(this, "VSTTriggers", {u"#", u"Function", u"Trigger Logic"}))
    , RichEdit1(new QPlainTextEdit(this))
    , FLuaInit(PlatformQt::ToControlHandle(RichEdit1))
    , FTriggerInit(PlatformQt::ToControlHandle(VSTTriggers))
    , FLua(&GetContainer(), &FLuaInit)
    , FTriggers(&GetContainer(), &FTriggerInit)
{
    setObjectName(QStringLiteral("ScriptLUAFrm"));
    CreateControls();
    FTriggers.SetECSelect(&FLua);
    // Told when a trigger's property change is done, so the text shows the new table.
    FLua.LinkToMaster(&FTriggers, true, Qxm_ctrls::surDoneAction,
                      Qxm_ctrls::TQXMECActionSet{Qxm_ctrls::ecaSetProperty});
    FLua.SetOnMultiSelect([this](Qxm_ctrls::TQXMEditControllerBase*, Bo_ns::TObjectsList&) {
        cbEnableAll->setChecked(FLua.GetAllEnabled());
    });
    FLua.SetOnNotifyActionState(
        [this](Qxm_ctrls::TQXMEditControllerBase*, Qxm_ctrls::TQXMEditControllerBase* master,
               Qxm_ctrls::TQXMEditCtrlDragObject*, Qxm_ctrls::TQXMECActionState state,
               Qxm_ctrls::TQXMEditControllerAction actionID) {
            ShowParseResult(master, state, actionID);
        });
    // The buttons' hints go with their actions, which the buttons show.
    if (Platform::Ui::TActionList* actions = FLua.GetActionList()) {
        for (std::int32_t index = 0; index < actions->Count(); ++index) {
            Platform::Ui::TAction* action = actions->GetAction(index);
            if (action->GetTag() == Qvlogic_ns::TEditControllerScriptLUA::SaveAction)
                action->SetHint(u"Save as LUA script and parse Trigger table");
            else if (action->GetTag() == Qvlogic_ns::TEditControllerScriptLUA::SendAction)
                action->SetHint(u"Send editor content to device");
        }
    }
    BindActions(FLua, {{Qvlogic_ns::TEditControllerScriptLUA::SaveAction, btnSave},
                       {Qvlogic_ns::TEditControllerScriptLUA::SendAction, btnSend}});
    // The splitter holds both groups; without the editor the functions fill it.
    Panel1->setVisible(AppUserLevel() > 0);
    RichEdit1SelectionChange();
}

TScriptLUAFrm::~TScriptLUAFrm()
{
    FLua.SetOnMultiSelect(nullptr);
    FLua.SetOnNotifyActionState(nullptr);
    FLua.LinkToMaster(&FTriggers, false, Qxm_ctrls::surDoneAction,
                      Qxm_ctrls::TQXMECActionSet{Qxm_ctrls::ecaSetProperty});
    FTriggers.SetECSelect(nullptr);
}

void TScriptLUAFrm::CreateControls()
{
    auto* outer = new QVBoxLayout(this);
    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    outer->addWidget(Splitter1, 1);

    // The editor is the top of the area; the custom functions follow below it.
    Panel1 = CreateGroup(Splitter1, "Panel1", " Script Editor");
    auto* editor = new QVBoxLayout(Panel1);
    auto* tools = new QHBoxLayout();
    // The buttons take their actions' captions as buttons of a tool bar.
    auto* toolBar = new QToolBar(Panel1);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnSave = EditorButton(toolBar, "btnSave", QStyle::SP_DialogSaveButton);
    btnSend = EditorButton(toolBar, "btnSend", QStyle::SP_ArrowForward);
    tools->addWidget(toolBar);
    tools->addSpacing(16);
    lblEditPos = new QLabel(Panel1);
    lblEditPos->setObjectName(QStringLiteral("lblEditPos"));
    lblAbsPos = new QLabel(Panel1);
    lblAbsPos->setObjectName(QStringLiteral("lblAbsPos"));
    tools->addWidget(lblEditPos);
    tools->addSpacing(16);
    tools->addWidget(lblAbsPos);
    tools->addStretch(1);
    editor->addLayout(tools);
    RichEdit1->setParent(Panel1);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(EditorFontPixels);
    RichEdit1->setFont(mono);
    RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    editor->addWidget(RichEdit1, 1);
    lblResult = new QLabel(Panel1);
    lblResult->setObjectName(QStringLiteral("lblResult"));
    lblResult->setWordWrap(true);
    lblResult->setTextFormat(Qt::PlainText);
    QPalette red = lblResult->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lblResult->setPalette(red);
    lblResult->setVisible(false);
    editor->addWidget(lblResult);

    GroupBox1 = CreateGroup(Splitter1, "GroupBox1", " Custom Functions ");
    auto* functions = new QVBoxLayout(GroupBox1);
    VSTTriggers->setParent(GroupBox1);
    functions->addWidget(VSTTriggers, 1);
    cbEnableAll = new QCheckBox(QStringLiteral("Enable "), GroupBox1);
    cbEnableAll->setObjectName(QStringLiteral("cbEnableAll"));
    functions->addWidget(cbEnableAll);
    Splitter1->setStretchFactor(0, 2);
    Splitter1->setStretchFactor(1, 1);

    QObject::connect(RichEdit1, &QPlainTextEdit::cursorPositionChanged, this,
                     [this] { RichEdit1SelectionChange(); });
    QObject::connect(RichEdit1, &QPlainTextEdit::selectionChanged, this,
                     [this] { RichEdit1SelectionChange(); });
    QObject::connect(cbEnableAll, &QCheckBox::clicked, this, [this] { cbEnableAllClick(); });
}

void TScriptLUAFrm::RichEdit1SelectionChange()
{
    const QTextCursor cursor = RichEdit1->textCursor();
    lblEditPos->setText(PlatformQt::ToQString(Platform::Format(
        u"Line %d Column %d", cursor.blockNumber() + 1, cursor.positionInBlock() + 1)));
    lblAbsPos->setText(
        PlatformQt::ToQString(Platform::Format(u"Byte %d ( + %d)", cursor.selectionStart() + 1,
                                               cursor.selectionEnd() - cursor.selectionStart())));
}

void TScriptLUAFrm::cbEnableAllClick()
{
    (void)FLua.SetAllEnabled(cbEnableAll->isChecked());
}

void TScriptLUAFrm::ShowParseResult(Qxm_ctrls::TQXMEditControllerBase* master,
                                    Qxm_ctrls::TQXMECActionState state,
                                    Qxm_ctrls::TQXMEditControllerAction actionID)
{
    if (master != &FLua || actionID != Qvlogic_ns::TEditControllerScriptLUA::SaveAction
        || state != Qxm_ctrls::eatActionDone)
        return;
    Bo_ns::IQXMEditObject* element =
        FLua.GetSelectedCount() > 0 ? FLua.GetFirstSelected() : nullptr;
    auto* block = dynamic_cast<Bo_ns::IBlockObject*>(element);
    auto* script = dynamic_cast<Qvd_ns::IScriptLUA*>(block ? block->GetParent() : nullptr);
    Bo_ns::TQXMPropertyManager* properties =
        script ? script->AsQVO()->AsPropertyManager() : nullptr;
    // The parser's words are shown as they are, never as markup.
    const Platform::UString error =
        properties ? properties->GetPropertyText(LuaErrorProperty, nullptr, u"")
                   : Platform::UString();
    lblResult->setText(PlatformQt::ToQString(error));
    lblResult->setVisible(!error.empty());
}

void TScriptLUAFrm::UpdateFrame()
{
    (void)SetCaption(FLua.GetName());
    FLua.SetContext(TreeObject(), true, nullptr);
}

void TScriptLUAFrm::InitFrame()
{
    UpdateFrame();
}

const Qvd_ns::TQVFrameClass FrameClass_TScriptLUAFrm{u"TScriptLUAFrm",
                                                     &CreateFrameOf<TScriptLUAFrm>};

}  // namespace Quorvel_ns

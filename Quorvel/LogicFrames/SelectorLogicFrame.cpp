#include "SelectorLogicFrame.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Qt/Editors/GCStrings.h>
#include <Components/QXMObjectEditor/Qt/Editors/GUIListFunctions.h>
#include <Components/QXMQVControls/AudioFrm/QXMAudioLink.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Logic/SelectorLogic.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <Quorvel/Frames/Device/DeviceCommonGroup.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>
#include <Quorvel/Util/QVUtil.h>

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace Quorvel_ns {

namespace {

constexpr char16_t LeftProperty[] = u"Left";
constexpr char16_t RightProperty[] = u"Right";
constexpr char16_t SelectorProperty[] = u"SelectorID";

Qvd_ns::IAudioID* AudioIDOf(Qvd_ns::IQVObject* object, const char16_t* name)
{
    Bo_ns::TQXMPropertyData value;
    if (!object || !object->AsPropertyManager()->GetPropertyValue(name, value))
        return nullptr;
    return dynamic_cast<Qvd_ns::IAudioID*>(value.AsObject());
}

Qxmaudiofrm::TQXMAudioLink* CreateLink(QWidget* parent, const char* name)
{
    auto* link = new Qxmaudiofrm::TQXMAudioLink(parent);
    link->setObjectName(QString::fromLatin1(name));
    return link;
}

}  // namespace

TSelectorLogicFrm::TSelectorLogicFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TSelectorLogicFrm)
    , SLogics(CreateElementList(this, "SLogics", {u"#", u"Label"}))
    , SourceLeft(CreateLink(this, "SourceLeft"))
    , SourceRight(CreateLink(this, "SourceRight"))
    // The application's audio-source picker lands with its window; until then none.
    , FInit(PlatformQt::ToControlHandle(SLogics),
            nullptr,
            PlatformQt::ToControlHandle(SourceLeft),
            PlatformQt::ToControlHandle(SourceRight))
    , FController(&GetContainer(), &FInit)
{
    setObjectName(QStringLiteral("SelectorLogicFrm"));
    CreateControls();
    FController.SetNotifyAppOnFocus(true);
    BindControllerActions();
    FController.SetOnMultiSelect([this](Qxm_ctrls::TQXMEditControllerBase*,
                                        Bo_ns::TObjectsList& objects) { Refresh(objects); });
    FController.RegisterLabelEditControl(PlatformQt::ToControlHandle(SLLabel));
    SourceLeft->OnIDChange = [this](Qxmaudiofrm::TQXMAudioLink*) { SourceLeftIDChange(); };
    SourceRight->OnIDChange = [this](Qxmaudiofrm::TQXMAudioLink*) { SourceRightIDChange(); };
    QObject::connect(SelectorBox, &QComboBox::activated, this, [this] { SelectorBoxSelect(); });
    GroupBox2->setEnabled(false);
}

TSelectorLogicFrm::~TSelectorLogicFrm()
{
    SourceLeft->OnIDChange = nullptr;
    SourceRight->OnIDChange = nullptr;
    FController.SetOnMultiSelect(nullptr);
    FController.RegisterLabelEditControl({});
}

void TSelectorLogicFrm::CreateControls()
{
    auto* outer = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    outer->addWidget(splitter);

    GroupBox1 = CreateGroup(splitter, "GroupBox1", "Selector Logics");
    auto* logics = new QVBoxLayout(GroupBox1);
    SLogics->setParent(GroupBox1);
    logics->addWidget(SLogics, 1);
    btnAdd = CreateActionButton(GroupBox1, "btnAdd", "Add");
    btnDelete = CreateActionButton(GroupBox1, "btnDelete", "Remove");
    AddButtonRow(logics, {btnAdd, btnDelete});

    PopupMenu1 = CreateMenu(this, "PopupMenu1");
    mnuAdd = CreateActionItem(PopupMenu1, "mnuAdd", "Add");
    mnuDelete = CreateActionItem(PopupMenu1, "mnuDelete", "Remove");
    Cut1 = CreateActionItem(PopupMenu1, "Cut1", "Cut");
    Copy1 = CreateActionItem(PopupMenu1, "Copy1", "Copy");
    Paste1 = CreateActionItem(PopupMenu1, "Paste1", "Paste");
    PopupMenu1->addActions({mnuAdd, mnuDelete});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({Cut1, Copy1, Paste1});
    PopUpOver(SLogics, PopupMenu1);

    GroupBox2 = CreateGroup(splitter, "GroupBox2", "Edit Selector Logic");
    auto* edit = new QVBoxLayout(GroupBox2);
    auto* grid = new QGridLayout();
    const auto label = [this](const char* text) {
        return new QLabel(QString::fromLatin1(text), GroupBox2);
    };
    grid->addWidget(label("Label:"), 0, 0);
    SLLabel = new QLineEdit(GroupBox2);
    SLLabel->setObjectName(QStringLiteral("SLLabel"));
    SLLabel->setMaxLength(MaxLabelLength);
    grid->addWidget(SLLabel, 0, 1, 1, 2);
    grid->addWidget(label("Left Source Condition:"), 1, 0);
    SourceLeft->setParent(GroupBox2);
    grid->addWidget(SourceLeft, 1, 1);
    SourceSelectLeft = CreateActionButton(GroupBox2, "SourceSelectLeft", "Select ...");
    grid->addWidget(SourceSelectLeft, 1, 2);
    grid->addWidget(label("Right Source Condition"), 2, 0);
    SourceRight->setParent(GroupBox2);
    grid->addWidget(SourceRight, 2, 1);
    SourceSelectRight = CreateActionButton(GroupBox2, "SourceSelectRight", "Select ...");
    grid->addWidget(SourceSelectRight, 2, 2);
    grid->addWidget(label("Selector"), 3, 0);
    SelectorBox = new QComboBox(GroupBox2);
    SelectorBox->setObjectName(QStringLiteral("SelectorBox"));
    grid->addWidget(SelectorBox, 3, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    edit->addLayout(grid);
    edit->addStretch(1);
    splitter->setStretchFactor(1, 1);
}

void TSelectorLogicFrm::BindControllerActions()
{
    BindActions(FController,
                {{Qxm_ctrls::ecaAdd, btnAdd},
                 {Qxm_ctrls::ecaDelete, btnDelete},
                 {Qvlogic_ns::TEditControllerSelLogic::LeftSourceAction, SourceSelectLeft},
                 {Qvlogic_ns::TEditControllerSelLogic::RightSourceAction, SourceSelectRight},
                 {Qxm_ctrls::ecaAdd, mnuAdd},
                 {Qxm_ctrls::ecaDelete, mnuDelete},
                 {Qxm_ctrls::ecaCut, Cut1},
                 {Qxm_ctrls::ecaCopy, Copy1},
                 {Qxm_ctrls::ecaPaste, Paste1}});
}

void TSelectorLogicFrm::Refresh(const Bo_ns::TObjectsList& objects)
{
    auto* logic = FirstSelectedAs<Qvd_ns::ISelectorLogic>(objects);
    Qvd_ns::IQVObject* object = logic ? logic->AsQVO() : nullptr;
    FUpdating = true;
    GroupBox2->setEnabled(object != nullptr);
    SLLabel->setText(object ? PlatformQt::ToQString(object->AsEditObject()->GetLabel())
                            : QString());
    SourceLeft->SetAudioID(AudioIDOf(object, LeftProperty));
    SourceRight->SetAudioID(AudioIDOf(object, RightProperty));
    Qxm_ctrls::FillGC_ComboBox(SelectorBox, object ? object->AsPropertyManager() : nullptr,
                               AppEditorProvider(), SelectorProperty);
    FUpdating = false;
}

void TSelectorLogicFrm::SourceChange(Qxmaudiofrm::TQXMAudioLink* link, const char16_t* property)
{
    auto* source = dynamic_cast<Bo_ns::IQXMClass*>(link->PendingID());
    if (FUpdating || !source || !IsInitialized())
        return;
    (void)Qxm_ctrls::ECChangeProperty<Bo_ns::IQXMClass*>(&FController, source, property,
                                                         PlatformQt::ToControlHandle(link));
}

void TSelectorLogicFrm::SourceLeftIDChange()
{
    SourceChange(SourceLeft, LeftProperty);
}

void TSelectorLogicFrm::SourceRightIDChange()
{
    SourceChange(SourceRight, RightProperty);
}

void TSelectorLogicFrm::SelectorBoxSelect()
{
    if (FUpdating || !IsInitialized() || SelectorBox->currentIndex() < 0)
        return;
    Bo_ns::IQXMClass* item =
        Qxm_ctrls::TGCComboStrings(*SelectorBox).GetObject(SelectorBox->currentIndex());
    if (!item)
        return;
    (void)Qxm_ctrls::ECChangeProperty<Bo_ns::IQXMClass*>(&FController, item, SelectorProperty,
                                                         PlatformQt::ToControlHandle(SelectorBox));
}

void TSelectorLogicFrm::SelectObject(Bo_ns::IBlockObject* object)
{
    auto* logic = dynamic_cast<Qvd_ns::ISelectorLogic*>(object);
    if (!logic)
        return;
    (void)FController.ClearSelection(true);
    (void)FController.Select(logic->AsQVO()->AsEditObject(), true);
}

void TSelectorLogicFrm::UpdateFrame()
{
    // Resolved from the tree's object, so an element shown in the tree lists its vector.
    FController.UpdateContext(nullptr);
    BindControllerActions();
    (void)SetCaption(FController.GetName());
}

void TSelectorLogicFrm::InitFrame()
{
    UpdateFrame();
}

const Qvd_ns::TQVFrameClass FrameClass_TSelectorLogicFrm{u"TSelectorLogicFrm",
                                                         &CreateFrameOf<TSelectorLogicFrm>};

}  // namespace Quorvel_ns

/*
 * Builds the page that lists the mute logics of an audio system and shows the label of the
 * selected one. The controller takes its elements from IAudio::GetMuteLogics, and its selection
 * reaches Refresh, which fills or empties the edit group. The label edit is registered with the
 * controller, so the frame has no storing code of its own.
 */
#include "MuteLogicFrame.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/EditObject.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Logic/MuteLogic.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QVBoxLayout>

namespace Quorvel_ns {

// The list comes first because FInit needs its handle, and CreateControls has to run before
// MuteLabel can be registered. The edit group starts disabled, as Refresh would leave it without a
// selection.
TMuteLogicFrm::TMuteLogicFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TMuteLogicFrm)
    , MuteLogicList(CreateElementList(this, "MuteLogicList", {u"#", u"Label"}))
    , FInit(PlatformQt::ToControlHandle(MuteLogicList))
    , FController(&GetContainer(), &FInit)
{
    setObjectName(QStringLiteral("MuteLogicFrm"));
    CreateControls();
    ListTreeAudioVector(FController, &Qvd_ns::IAudio::GetMuteLogics);
    FController.SetNotifyAppOnFocus(false);
    FController.SetOnMultiSelect([this](Qxm_ctrls::TQXMEditControllerBase*,
                                        Bo_ns::TObjectsList& objects) { Refresh(objects); });
    FController.RegisterLabelEditControl(PlatformQt::ToControlHandle(MuteLabel));
    GroupBox2->setEnabled(false);
}

// Removes the callbacks, one of which captures this, and the registered edit before the members
// and child widgets are destroyed.
TMuteLogicFrm::~TMuteLogicFrm()
{
    FController.SetOnMultiSelect(nullptr);
    FController.SetOnResolveContext(nullptr);
    FController.RegisterLabelEditControl({});
}

void TMuteLogicFrm::CreateControls()
{
    auto* outer = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    outer->addWidget(splitter);

    GroupBox1 = CreateGroup(splitter, "GroupBox1", "Mute Logics");
    auto* logics = new QVBoxLayout(GroupBox1);
    // Moves the list from the frame, its first parent, into the group.
    MuteLogicList->setParent(GroupBox1);
    logics->addWidget(MuteLogicList, 1);

    GroupBox2 = CreateGroup(splitter, "GroupBox2", "Edit Mute Logic");
    auto* edit = new QVBoxLayout(GroupBox2);
    auto* grid = new QGridLayout();
    grid->addWidget(new QLabel(QStringLiteral("Label:"), GroupBox2), 0, 0);
    MuteLabel = new QLineEdit(GroupBox2);
    MuteLabel->setObjectName(QStringLiteral("MuteLabel"));
    MuteLabel->setMaxLength(MaxLabelLength);
    grid->addWidget(MuteLabel, 0, 1);
    grid->setColumnStretch(1, 1);
    edit->addLayout(grid);
    edit->addStretch(1);
    splitter->setStretchFactor(1, 1);
}

// Only the first selected mute logic is shown. An empty selection and an element without a QV
// object end alike: object is null, the group is disabled and the text is cleared.
void TMuteLogicFrm::Refresh(const Bo_ns::TObjectsList& objects)
{
    auto* logic = FirstSelectedAs<Qvd_ns::IMuteLogic>(objects);
    Qvd_ns::IQVObject* object = logic ? logic->AsQVO() : nullptr;
    GroupBox2->setEnabled(object != nullptr);
    // setText emits textChanged; blocking it for the rest of the method keeps a refresh from
    // looking like typed input to whatever is connected to the edit.
    const QSignalBlocker quiet(MuteLabel);
    MuteLabel->setText(object ? PlatformQt::ToQString(object->AsEditObject()->GetLabel())
                              : QString());
}

const Qvd_ns::TQVFrameClass FrameClass_TMuteLogicFrm{u"TMuteLogicFrm",
                                                     &CreateFrameOf<TMuteLogicFrm>};

}  // namespace Quorvel_ns

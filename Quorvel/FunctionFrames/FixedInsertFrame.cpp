/*
 * Shows the fader layers on the left and edits the first selected one's insert source on the
 * right. The controller reports a selection to Refresh, which fills the link edit from the layer.
 * A source put into the link edit comes back through FixedInsertSourceIDChange and goes to the
 * controller as a property change. FUpdating keeps the two directions apart, so filling the link
 * edit is not taken for an edit.
 */
#include "FixedInsertFrame.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMQVControls/AudioFrm/QXMAudioFrm.h>
#include <Components/QXMQVControls/AudioFrm/QXMAudioLink.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Mixers/Layer.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>
#include <Quorvel/Viewers/SourcePickers.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace Quorvel_ns {

namespace {

constexpr char16_t InsertSourceProperty[] = u"InsertSource";

}  // namespace

// The list and the link edit are created in the initialiser list because FInit takes their handles
// and FController takes FInit. The header declares the members in that order, and initialisation
// follows the header.
TFixedInsertFrm::TFixedInsertFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TFixedInsertFrm)
    , FIList(CreateElementList(this, "FIList", {u"Fader", u"Assigned Channel", u"Prefader Source"}))
    , FixedInsertSource(CreateAudioLink(this, "FixedInsertSource"))
    // The program's audio-source picker; none while its window does not exist.
    , FInit(PlatformQt::ToControlHandle(FIList),
            SourcePickers().Audio,
            PlatformQt::ToControlHandle(FixedInsertSource),
            FixedInsertSource)
    , FController(&GetContainer(), &FInit)
{
    setObjectName(QStringLiteral("FixedInsertFrm"));
    CreateControls();
    FController.SetNotifyAppOnFocus(true);
    // Has to come after CreateControls, since Button1 is null until then.
    BindActions(FController, {{Qvlogic_ns::TEditControllerFixedInsert::SourceAction, Button1}});
    FController.SetOnMultiSelect([this](Qxm_ctrls::TQXMEditControllerBase*,
                                        Bo_ns::TObjectsList& objects) { Refresh(objects); });
    FixedInsertSource->OnIDChange = [this](Qxmaudiofrm::TQXMAudioLink*) {
        FixedInsertSourceIDChange();
    };
    GroupBox2->setEnabled(false);
}

TFixedInsertFrm::~TFixedInsertFrm()
{
    // The callbacks capture this frame, and the link edit is a child widget that lives on until
    // the base destructor, so they are detached while the frame is still whole.
    FixedInsertSource->OnIDChange = nullptr;
    FController.SetOnMultiSelect(nullptr);
}

void TFixedInsertFrm::CreateControls()
{
    auto* outer = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    outer->addWidget(splitter);

    GroupBox1 = CreateGroup(splitter, "GroupBox1", "Fixed Insert Points");
    auto* inserts = new QVBoxLayout(GroupBox1);
    FIList->setParent(GroupBox1);
    inserts->addWidget(FIList, 1);

    GroupBox2 = CreateGroup(splitter, "GroupBox2", "Edit Insert Point");
    auto* edit = new QVBoxLayout(GroupBox2);
    auto* row = new QHBoxLayout();
    row->addWidget(new QLabel(QStringLiteral("Source:"), GroupBox2));
    FixedInsertSource->setParent(GroupBox2);
    FixedInsertSource->SetShowStereo(true);
    row->addWidget(FixedInsertSource, 1);
    Button1 = CreateActionButton(GroupBox2, "Button1", "Source ...");
    row->addWidget(Button1);
    edit->addLayout(row);
    edit->addStretch(1);
    splitter->setStretchFactor(1, 1);
}

void TFixedInsertFrm::Refresh(const Bo_ns::TObjectsList& objects)
{
    auto* layer = FirstSelectedAs<Qvd_ns::TLayer>(objects);
    GroupBox2->setEnabled(layer != nullptr);
    // An ID change reported while the link edit is being filled is dropped by
    // FixedInsertSourceIDChange, so showing a layer does not write to it.
    FUpdating = true;
    FixedInsertSource->SetAudioID(layer ? layer->GetAudioIDProperty(InsertSourceProperty)
                                        : nullptr);
    FixedInsertSource->SetShowStereo(true);
    FUpdating = false;
}

void TFixedInsertFrm::FixedInsertSourceIDChange()
{
    Qvd_ns::IAudioID* id = FixedInsertSource->PendingID();
    auto* source = dynamic_cast<Bo_ns::IQXMClass*>(id);
    // A null pending ID stays null through the cast and ends here too, so an emptied link writes
    // nothing.
    if (FUpdating || !source || !IsInitialized())
        return;
    (void)Qxm_ctrls::ECChangeProperty<Bo_ns::IQXMClass*>(
        &FController, source, InsertSourceProperty, PlatformQt::ToControlHandle(FixedInsertSource));
}

const Qvd_ns::TQVFrameClass FrameClass_TFixedInsertFrm{u"TFixedInsertFrm",
                                                       &CreateFrameOf<TFixedInsertFrm>};

}  // namespace Quorvel_ns

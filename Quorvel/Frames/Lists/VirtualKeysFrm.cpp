/*
 * Lists the virtual keys of a mixer and edits the selected one through two controllers.
 * FController works on the list and on the key carriers; FKeys edits the key of a carrier and has
 * no list of its own. They are linked by the multi-select callback, which hands FKeys the carrier
 * when exactly one is selected and null otherwise. TreeVirtualKeys supplies the context of
 * FController from the project tree, and both sets of editors share one panel.
 */
#include "VirtualKeysFrm.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Keys/KeyCarrierCollector.h>
#include <QXMQVData/Keys/VirtualKeysCarrier.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Mixers/VirtualMixerVirtualChild.h>
#include <QXMQVData/Tft/TFTView.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace Quorvel_ns {

namespace {

constexpr int VirtualKeyListWidth = 200;

Bo_ns::IBlockObject* CollectorNode(Qvd_ns::IKeyCarrierCollector* collector)
{
    return collector ? dynamic_cast<Bo_ns::IBlockObject*>(collector->AsKeyCarrier()) : nullptr;
}

}  // namespace

// Climbs from the tree's object until one of the tests below matches, and that match is final: if
// it yields no collector the result is null, and the search does not go on to outer objects. The
// view test has to stay first, since a view that is itself a collector would otherwise be returned
// by the second test.
Bo_ns::IBlockObject* TreeVirtualKeys()
{
    for (Bo_ns::IBlockObject* node = TreeObject(); node; node = node->GetParent()) {
        // A TFT view collects its controls' keys: not virtual keys.
        if (dynamic_cast<Qvd_ns::ITFTView*>(node))
            return nullptr;
        if (auto* collector = dynamic_cast<Qvd_ns::IKeyCarrierCollector*>(node))
            return CollectorNode(collector);
        if (auto* mixer = dynamic_cast<Qvd_ns::IVirtualMixer*>(node))
            return CollectorNode(mixer->GetKeyCarrierCollector());
        // A carrier finds its collector through its mixer: carrier, virtual child, mixer,
        // collector. A carrier that is no virtual child, or has no mixer, gives null.
        if (dynamic_cast<Qvd_ns::IVirtualKeysCarrier*>(node)) {
            auto* child = dynamic_cast<Qvd_ns::IVirtualMixerVirtualChild*>(node);
            Qvd_ns::IVirtualMixer* mixer = child ? child->GetVirtualMixer() : nullptr;
            return mixer ? CollectorNode(mixer->GetKeyCarrierCollector()) : nullptr;
        }
    }
    return nullptr;
}

// VSTKeys, FInit and FController build on each other in that order, which is the order of
// declaration in the header. FKeys gets no init record, as it has no list control.
TVirtualKeysFrm::TVirtualKeysFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TVirtualKeysFrm)
    , VSTKeys(CreateElementList(this, "VSTKeys", {u"#", u"Label"}))
    , pnVirtualKeyOptions(new QWidget(this))
    , FInit(PlatformQt::ToControlHandle(VSTKeys))
    , FController(&GetContainer(), &FInit)
    , FKeys(&GetContainer(), nullptr)
{
    setObjectName(QStringLiteral("VirtualKeysFrm"));
    CreateControls();
    // Both containers are hosted by the same panel, and the carrier's editors are created first so
    // that they come above those of the key.
    FCarrierEditors = CreatePanelEditors(pnVirtualKeyOptions, FController, u"GUI_VIRTUALKEY");
    FKeyEditors = CreatePanelEditors(pnVirtualKeyOptions, FKeys, u"");
    FController.SetOnResolveContext([](Qxm_ctrls::IQXMEditController*,
                                       Qxm_ctrls::IQXMEditController*,
                                       Bo_ns::IBlockObject*& context) {
        // The tree is asked at each call; a null result is passed on as the context.
        context = TreeVirtualKeys();
        return true;
    });
    FController.SetNotifyAppOnFocus(true);
    // The keys controller edits the key of the one selected carrier: the collector is no
    // carrier whose keys it edits, so it does not follow the list by its context.
    FController.SetOnMultiSelect(
        [this](Qxm_ctrls::TQXMEditControllerBase*, Bo_ns::TObjectsList& objects) {
            // Stays null unless a single carrier is selected. With no object or with two, FKeys
            // gets a null context, so it does not keep the key of an earlier selection.
            Bo_ns::IBlockObject* carrier = nullptr;
            if (objects.Count() == 1) {
                auto* virtualCarrier =
                    dynamic_cast<Qvd_ns::IVirtualKeysCarrier*>(objects[0].GetEditObject());
                carrier = virtualCarrier
                              ? dynamic_cast<Bo_ns::IBlockObject*>(virtualCarrier->AsKeyCarrier())
                              : nullptr;
            }
            FKeys.SetContext(carrier, true, nullptr);
        });
    BindActions(FController, {{Qxm_ctrls::ecaAdd, AddKeyButton},
                              {Qxm_ctrls::ecaAdd, mnuAdd},
                              {Qxm_ctrls::ecaDelete, RemoveKeyButton},
                              {Qxm_ctrls::ecaDelete, mnuRemove},
                              {Qxm_ctrls::ecaCut, Cut1},
                              {Qxm_ctrls::ecaCopy, Copy1},
                              {Qxm_ctrls::ecaPaste, Paste1}});
    (void)SetCaption(FController.GetName());
}

TVirtualKeysFrm::~TVirtualKeysFrm()
{
    // Both containers go before the controllers they were built on. The multi-select callback
    // captures this and uses FKeys, which is destroyed before FController, so it is cleared here
    // and cannot reach a dead FKeys.
    FKeyEditors.reset();
    FCarrierEditors.reset();
    FController.SetOnMultiSelect(nullptr);
    FController.SetOnResolveContext(nullptr);
}

void TVirtualKeysFrm::CreateControls()
{
    auto* outer = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    outer->addWidget(splitter);

    GroupBox1 = CreateGroup(splitter, "GroupBox1", " Virtual Keys ");
    GroupBox1->setMinimumWidth(VirtualKeyListWidth);
    auto* keys = new QVBoxLayout(GroupBox1);
    VSTKeys->setParent(GroupBox1);
    // The text and options are read back and passed in again, as SetColumn sets them along with
    // the width.
    VSTKeys->SetColumn(0, VSTKeys->ColumnText(0), 30, VSTKeys->ColumnOptions(0));
    VSTKeys->SetColumn(1, VSTKeys->ColumnText(1), 120, VSTKeys->ColumnOptions(1));
    keys->addWidget(VSTKeys, 1);
    AddKeyButton = CreateActionButton(GroupBox1, "AddKeyButton", "Add");
    RemoveKeyButton = CreateActionButton(GroupBox1, "RemoveKeyButton", "Remove");
    AddButtonRow(keys, {AddKeyButton, RemoveKeyButton});

    PopupMenu1 = CreateMenu(this, "PopupMenu1");
    mnuAdd = CreateActionItem(PopupMenu1, "mnuAdd", "Add");
    mnuRemove = CreateActionItem(PopupMenu1, "mnuRemove", "Remove");
    Cut1 = CreateActionItem(PopupMenu1, "Cut1", "Cut");
    Copy1 = CreateActionItem(PopupMenu1, "Copy1", "Copy");
    Paste1 = CreateActionItem(PopupMenu1, "Paste1", "Paste");
    PopupMenu1->addActions({mnuAdd, mnuRemove});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({Cut1, Copy1, Paste1});
    PopUpOver(VSTKeys, PopupMenu1);

    GroupBox2 = CreateGroup(splitter, "GroupBox2", " Key Options ");
    auto* options = new QVBoxLayout(GroupBox2);
    pnVirtualKeyOptions->setParent(GroupBox2);
    (void)HostLayout(pnVirtualKeyOptions, "pnVirtualKeyOptions");
    options->addWidget(pnVirtualKeyOptions, 1);
    // Pane 1 is GroupBox2, so the key options take the extra width while the list keeps its own.
    splitter->setStretchFactor(1, 1);
}

void TVirtualKeysFrm::UpdateFrame()
{
    (void)SetCaption(FController.GetName());
    // Each container follows its own controller, so the two may differ: one can be active while
    // the other is not.
    FollowEditMode(*FCarrierEditors, FController);
    FollowEditMode(*FKeyEditors, FKeys);
}

void TVirtualKeysFrm::InitFrame()
{
    UpdateFrame();
}

// Both containers are turned off here, as UpdateFrame may have activated either. The callbacks and
// bindings stay in place for the next InitFrame.
void TVirtualKeysFrm::ExitFrame()
{
    (void)FCarrierEditors->SetActive(false);
    (void)FKeyEditors->SetActive(false);
}

const Qvd_ns::TQVFrameClass FrameClass_TVirtualKeysFrm{u"TVirtualKeysFrm",
                                                       &CreateFrameOf<TVirtualKeysFrm>};

}  // namespace Quorvel_ns

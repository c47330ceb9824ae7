/*
 * Lists the potentiometers of an audio system and shows the property editors of the selected one
 * in a fixed-width panel beside it. The controller receives the list through FInit, its add and
 * delete actions through the buttons and menu items, and its context through a callback that asks
 * TreePotsAudio. The editors are built on the same controller, and UpdateFrame lets them follow
 * its edit mode.
 */
#include "PotentiometerFrm.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace Quorvel_ns {

namespace {

constexpr int PotEditorsWidth = 312;

/// The audio system at or above the tree's object, else the one of the device there.
Qvd_ns::IAudio* TreePotsAudio()
{
    // An audio system found by TreeAudio wins; the climb to a device is only the fallback.
    if (Qvd_ns::IAudio* audio = TreeAudio())
        return audio;
    for (Bo_ns::IBlockObject* node = TreeObject(); node; node = node->GetParent()) {
        // The nearest device settles the result, even if it has no audio system: its null is
        // returned and no outer device is asked.
        if (auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(node))
            return device->GetAudio();
    }
    return nullptr;
}

}  // namespace

TPotentiometerFrm::TPotentiometerFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TPotentiometerFrm)
    , Potis(
          CreateElementList(this, "Potis", {u"#", u"Type", u"Source", u"Original Label", u"Label"}))
    , Panel3(new QWidget(this))
    , FInit(PlatformQt::ToControlHandle(Potis))
    , FController(&GetContainer(), &FInit)
{
    // From here on the order matters: CreateControls makes the buttons and menu items that
    // BindActions needs, and the editors need Panel3 and the controller.
    setObjectName(QStringLiteral("PotentiometerFrm"));
    CreateControls();
    FEditors = CreatePanelEditors(Panel3, FController, u"GUI_POT_CONFIG");
    FController.SetOnResolveContext([](Qxm_ctrls::IQXMEditController*,
                                       Qxm_ctrls::IQXMEditController*,
                                       Bo_ns::IBlockObject*& context) {
        Qvd_ns::IAudio* audio = TreePotsAudio();
        // Without an audio system the context is null, and the callback returns true all the same.
        context = audio ? audio->AsQVO()->AsBO() : nullptr;
        return true;
    });
    FController.SetNotifyAppOnFocus(true);
    BindActions(FController, {{Qxm_ctrls::ecaAdd, Button1},
                              {Qxm_ctrls::ecaAdd, Add1},
                              {Qxm_ctrls::ecaDelete, Button2},
                              {Qxm_ctrls::ecaDelete, Remove1}});
}

TPotentiometerFrm::~TPotentiometerFrm()
{
    // The editors were built on FController, so they are destroyed while it still exists.
    FEditors.reset();
    FController.SetOnResolveContext(nullptr);
}

void TPotentiometerFrm::CreateControls()
{
    auto* outer = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    outer->addWidget(splitter);

    GroupBox1 = CreateGroup(splitter, "GroupBox1", "Potentiometer List");
    auto* pots = new QVBoxLayout(GroupBox1);
    Potis->setParent(GroupBox1);
    // The layout's widths: the type column takes what the others leave.
    const int widths[] = {30, 150, 65, 100, 100};
    // SetColumn takes text, width and options together, so the present text and options are passed
    // back and just the width changes: column 2, "Source", gets 65. The array has one width for
    // each of the five captions given in the constructor; a sixth caption needs a sixth width, or
    // the loop reads past the end.
    for (int column = 0; column < Potis->ColumnCount(); ++column)
        Potis->SetColumn(column, Potis->ColumnText(column), widths[column],
                         Potis->ColumnOptions(column));
    pots->addWidget(Potis, 1);
    Button1 = CreateActionButton(GroupBox1, "Button1", "Add");
    Button2 = CreateActionButton(GroupBox1, "Button2", "Remove");
    AddButtonRow(pots, {Button1, Button2});

    PopupMenu1 = CreateMenu(this, "PopupMenu1");
    Add1 = CreateActionItem(PopupMenu1, "Add1", "Add");
    Remove1 = CreateActionItem(PopupMenu1, "Remove1", "Remove");
    PopupMenu1->addAction(Add1);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(Remove1);
    PopUpOver(Potis, PopupMenu1);

    // A widget parented to a QSplitter becomes its next pane. GroupBox1 is already pane 0, so
    // Panel3 becomes pane 1, which the stretch factors below count on.
    Panel3->setParent(splitter);
    (void)HostLayout(Panel3, "Panel3");
    Panel3->setFixedWidth(PotEditorsWidth);
    // The editors keep their width; the list takes the rest.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
}

void TPotentiometerFrm::UpdateFrame()
{
    (void)SetCaption(FController.GetName());
    FollowEditMode(*FEditors, FController);
}

void TPotentiometerFrm::InitFrame()
{
    UpdateFrame();
}

void TPotentiometerFrm::ExitFrame()
{
    (void)FEditors->SetActive(false);
}

const Qvd_ns::TQVFrameClass FrameClass_TPotentiometerFrm{u"TPotentiometerFrm",
                                                         &CreateFrameOf<TPotentiometerFrm>};

}  // namespace Quorvel_ns

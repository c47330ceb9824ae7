/*
 * Runs a page of three cooperating lists: the fixed processings of the audio system chosen in the
 * tree, the function chain of the first selected one, and the functions its device offers. Wire
 * connects one controller to each list; the fixed-processing controller resolves the audio system
 * and device, and the other two build on its result and its selection. Choosing, activating or
 * dropping an available function ends in a call on the chain's controller. Refresh carries the
 * selection into the edit controls, and the click handlers carry user input back as property
 * changes. CanEdit stands between the two directions and stops writes while FUpdating is set.
 */
#include "FixedProcFrame.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMQVControls/AudioFrm/QXMAudioFrm.h>
#include <Components/QXMQVControls/AudioFrm/QXMAudioLink.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtImageFactory.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/FixedProc.h>
#include <QXMQVData/Audio/FixedProcFct.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <Quorvel/Frames/Dsp/DSPParaFrm.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>
#include <Quorvel/Viewers/SourcePickers.h>

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace Quorvel_ns {

namespace {

constexpr char16_t SourceProperty[] = u"Source";
constexpr char16_t StereoProperty[] = u"Stereo";
constexpr char16_t SaveProperty[] = u"Save";

// Returns null for a null processing and also when its object has no property manager, so callers
// can pass the result on unchecked to BoolPropertyOf.
Bo_ns::IQXMPropertyManager* FixedProcProperties(Qvd_ns::IFixedProc* proc)
{
    return proc ? dynamic_cast<Bo_ns::IQXMPropertyManager*>(proc->AsQVO()) : nullptr;
}

// A missing manager, a failed read and a stored 0 all give false; other numbers give true, so a
// stored 2 reads as true.
bool BoolPropertyOf(Bo_ns::IQXMPropertyManager* properties, const char16_t* name)
{
    Bo_ns::TQXMPropertyData value;
    return properties && properties->GetPropertyValue(name, value) && value.AsInt() != 0;
}

}  // namespace

// The three lists and the link edit are created before the init records that take their handles,
// and the records before the controllers that take the records. The header's declaration order
// guarantees this and must be kept. In the body, CreateControls has to precede Wire, which binds
// the buttons and menu items created there.
TFixedProcFrm::TFixedProcFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TFixedProcFrm)
    , VSTFixedFcts(CreateElementList(this, "VSTFixedFcts", {u"#", u"Label"}))
    , FPSource(CreateAudioLink(this, "FPSource"))
    , UsedFcts(CreateElementList(this, "UsedFcts", {u"Type", u"Resource"}))
    , AvailFcts(CreateElementList(this, "AvailFcts", {u"Type", u"Resource"}))
    // The program's audio-source picker; none while its window does not exist.
    , FInit(PlatformQt::ToControlHandle(VSTFixedFcts),
            SourcePickers().Audio,
            PlatformQt::ToControlHandle(FPSource),
            FPSource)
    , FUsedInit(PlatformQt::ToControlHandle(UsedFcts))
    , FAvailInit(PlatformQt::ToControlHandle(AvailFcts))
    , FController(&GetContainer(), &FInit)
    , FFunctions(&GetContainer(), &FUsedInit)
    , FAvailable(&GetContainer(), &FAvailInit)
    , FConfigure(&ConfigureFixedProcFct)
{
    setObjectName(QStringLiteral("FixedProcFrm"));
    CreateControls();
    CreateImages();
    Wire();
    // An empty selection puts the page into its resting state: group disabled, label and source
    // empty, neither radio button checked.
    Refresh(Bo_ns::TObjectsList());
}

TFixedProcFrm::~TFixedProcFrm()
{
    // Members are destroyed in reverse order, so FConfigure and FAvailable go before FFunctions,
    // and FFunctions before FController. The handlers of one controller reach into another, so
    // they are all detached first, while every member still exists.
    FPSource->OnIDChange = nullptr;
    FAvailable.SetOnMultiSelect(nullptr);
    FAvailable.SetOnCanUse(nullptr);
    FAvailable.SetOnActivate(nullptr);
    FAvailable.SetOnDrop(nullptr);
    FAvailable.SetOnResolveContext(nullptr);
    FAvailable.SetECSelect(nullptr);
    FFunctions.SetOnConfigure(nullptr);
    FFunctions.SetOnMultiSelect(nullptr);
    FFunctions.SetOnResolveContext(nullptr);
    FFunctions.SetECSelect(nullptr);
    FController.SetOnMultiSelect(nullptr);
    FController.SetOnResolveContext(nullptr);
    // The label edit is a child widget, and the empty handle takes back the one that Wire
    // registered for it.
    FController.RegisterLabelEditControl({});
}

void TFixedProcFrm::CreateControls()
{
    auto* outer = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    outer->addWidget(splitter);

    GroupBox1 = CreateGroup(splitter, "GroupBox1", "Fixed Processings");
    auto* list = new QVBoxLayout(GroupBox1);
    VSTFixedFcts->setParent(GroupBox1);
    list->addWidget(VSTFixedFcts, 1);
    Button2 = CreateActionButton(GroupBox1, "Button2", "Add");
    Button3 = CreateActionButton(GroupBox1, "Button3", "Remove");
    AddButtonRow(list, {Button2, Button3});

    PopupMenu1 = CreateMenu(this, "PopupMenu1");
    Add1 = CreateActionItem(PopupMenu1, "Add1", "Add");
    Remove1 = CreateActionItem(PopupMenu1, "Remove1", "Remove");
    Cut1 = CreateActionItem(PopupMenu1, "Cut1", "Cut");
    Copy1 = CreateActionItem(PopupMenu1, "Copy1", "Copy");
    Paste1 = CreateActionItem(PopupMenu1, "Paste1", "Paste");
    PopupMenu1->addActions({Add1, Remove1});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({Cut1, Copy1, Paste1});
    PopUpOver(VSTFixedFcts, PopupMenu1);

    GroupBox2 = CreateGroup(splitter, "GroupBox2", "Edit Fixed Processing");
    auto* edit = new QVBoxLayout(GroupBox2);
    auto* grid = new QGridLayout();
    grid->addWidget(new QLabel(QStringLiteral("Label:"), GroupBox2), 0, 0);
    FPLabelEdit = new QLineEdit(GroupBox2);
    FPLabelEdit->setObjectName(QStringLiteral("FPLabelEdit"));
    // QLineEdit also cuts text that is set by code, so a label of 20 characters is shown with its
    // first 16.
    FPLabelEdit->setMaxLength(MaxLabelLength);
    grid->addWidget(FPLabelEdit, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Source:"), GroupBox2), 1, 0);
    FPSource->setParent(GroupBox2);
    grid->addWidget(FPSource, 1, 1);
    Button1 = CreateActionButton(GroupBox2, "Button1", "Select ...");
    grid->addWidget(Button1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Stereo:"), GroupBox2), 2, 0);
    FPStereo = new QCheckBox(GroupBox2);
    FPStereo->setObjectName(QStringLiteral("FPStereo"));
    grid->addWidget(FPStereo, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("On Firmware Start/Reset use:"), GroupBox2), 3, 0, 1,
                    3);
    rbParamTB = new QRadioButton(QStringLiteral("Parameters from Quorvel"), GroupBox2);
    rbParamTB->setObjectName(QStringLiteral("rbParamTB"));
    rbParamFW = new QRadioButton(QStringLiteral("Parameters from Device"), GroupBox2);
    rbParamFW->setObjectName(QStringLiteral("rbParamFW"));
    grid->addWidget(rbParamTB, 4, 1, 1, 2);
    grid->addWidget(rbParamFW, 5, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    edit->addLayout(grid);

    auto* functions = new QHBoxLayout();
    auto* usedPanel = new QWidget(GroupBox2);
    usedPanel->setObjectName(QStringLiteral("PanelUsed"));
    QVBoxLayout* used = CaptionedColumn(usedPanel, "Selected DSP Functions");
    UsedFcts->setParent(usedPanel);
    SetColumnWidths(*UsedFcts, {150, 60});
    used->addWidget(UsedFcts, 1);
    functions->addWidget(usedPanel, 1);
    auto* buttons = new QVBoxLayout();
    buttons->addStretch(1);
    SpeedButton1 = SpeedButton(GroupBox2, "SpeedButton1", QStyle::SP_ArrowLeft);
    SpeedButton2 = SpeedButton(GroupBox2, "SpeedButton2", QStyle::SP_ArrowRight);
    SpeedButton3 = SpeedButton(GroupBox2, "SpeedButton3", QStyle::SP_FileDialogDetailedView);
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(SpeedButton2);
    buttons->addWidget(SpeedButton3);
    buttons->addStretch(1);
    functions->addLayout(buttons);
    auto* availPanel = new QWidget(GroupBox2);
    availPanel->setObjectName(QStringLiteral("PanelAvail"));
    QVBoxLayout* available = CaptionedColumn(availPanel, "Available Functions");
    AvailFcts->setParent(availPanel);
    // The function names are the list's content; the resource is a short number.
    SetColumnWidths(*AvailFcts, {150, 60});
    available->addWidget(AvailFcts, 1);
    functions->addWidget(availPanel, 1);
    edit->addLayout(functions, 1);
    splitter->setStretchFactor(1, 1);

    // The clicked signal comes from user action and not from setChecked, so Refresh can set these
    // buttons without starting a write. Both radio buttons share one handler, because the state of
    // rbParamTB alone tells which was chosen.
    QObject::connect(FPStereo, &QCheckBox::clicked, this, [this] { FPStereoClick(); });
    QObject::connect(rbParamTB, &QRadioButton::clicked, this, [this] { rbParamTBClick(); });
    QObject::connect(rbParamFW, &QRadioButton::clicked, this, [this] { rbParamTBClick(); });
    FPSource->OnIDChange = [this](Qxmaudiofrm::TQXMAudioLink*) { FPSourceIDChange(); };
}

void TFixedProcFrm::CreateImages()
{
    // Icons are added in ascending order, so a picture's position in the list equals its icon
    // number. The mask list is built from the filled list and must therefore come after this loop.
    for (int icon = 0; icon < DSPIconCount; ++icon)
        (void)DSPIcons.Add(std::make_shared<PlatformQt::TQtBitmap>(DSPIconPicture(icon)));
    BuildMaskList(DSPIcons, MaskList);
    SetPictures(UsedFcts, MaskList);
    SetPictures(AvailFcts, MaskList);
}

// Connects the three controllers to the page and to each other. The handlers capture this frame,
// and the destructor detaches the ones set here; a handler added here needs its counterpart there.
void TFixedProcFrm::Wire()
{
    using Available = Qvlogic_ns::TEditControllerDSPPluginsAvail;
    // Fixed processings: the tree's audio system, which with its device is kept for the
    // available list.
    FController.SetOnResolveContext([this](Qxm_ctrls::IQXMEditController*,
                                           Qxm_ctrls::IQXMEditController*,
                                           Bo_ns::IBlockObject*& context) {
        // Both results are stored on each resolution, null included, so a tree selection without
        // an audio system does not leave the previous device behind. The available list's resolver
        // reads FCatalogue and so depends on this one having run before it.
        FAudio = TreeAudio();
        Qvd_ns::IQVObject* audio = FAudio ? dynamic_cast<Qvd_ns::IQVObject*>(FAudio) : nullptr;
        FCatalogue = audio ? audio->GetDevice() : nullptr;
        Qvd_ns::IQVObjectVec* procs = FAudio ? FAudio->GetFixedProcs() : nullptr;
        // Without an audio system or a vector the context becomes null, and the resolver still
        // answers true.
        context = procs ? dynamic_cast<Bo_ns::IBlockObject*>(procs) : nullptr;
        return true;
    });
    FController.SetNotifyAppOnFocus(true);
    // An action may be bound to several controls: the Add button and the Add menu item both run
    // ecaAdd, so they cannot drift apart in behaviour.
    BindActions(FController, {{Qxm_ctrls::ecaAdd, Button2},
                              {Qxm_ctrls::ecaAdd, Add1},
                              {Qxm_ctrls::ecaDelete, Button3},
                              {Qxm_ctrls::ecaDelete, Remove1},
                              {Qxm_ctrls::ecaCut, Cut1},
                              {Qxm_ctrls::ecaCopy, Copy1},
                              {Qxm_ctrls::ecaPaste, Paste1},
                              {Qvlogic_ns::TEditControllerFixedProc::SourceAction, Button1}});
    FController.SetOnMultiSelect([this](Qxm_ctrls::TQXMEditControllerBase*,
                                        Bo_ns::TObjectsList& objects) { Refresh(objects); });
    FController.RegisterLabelEditControl(PlatformQt::ToControlHandle(FPLabelEdit));

    // The chain of the first selected fixed processing.
    FFunctions.SetOnResolveContext([this](Qxm_ctrls::IQXMEditController*,
                                          Qxm_ctrls::IQXMEditController*,
                                          Bo_ns::IBlockObject*& context) {
        // The selection is looked up when the context is resolved, not when the handler is set.
        // With three processings selected the chain shown is that of the first; with none the
        // context is null.
        const Bo_ns::TObjectsList* selected = FController.GetSelectedList();
        auto* proc = selected ? FirstSelectedAs<Qvd_ns::IFixedProc>(*selected) : nullptr;
        Qvd_ns::IQVObjectVec* functions = proc ? proc->GetFcts() : nullptr;
        context = functions ? dynamic_cast<Bo_ns::IBlockObject*>(functions) : nullptr;
        return true;
    });
    BindSpeedButtons(FFunctions,
                     {{Qxm_ctrls::ecaInsert, SpeedButton1},
                      {Qxm_ctrls::ecaDelete, SpeedButton2},
                      {Qvlogic_ns::TEditControllerFixedProcFct::ConfigureAction, SpeedButton3}});
    FFunctions.SetOnConfigure([this](Qvd_ns::IFixedProcFct* function) {
        // The hook is read at call time, so one set later through SetConfigureHook takes effect.
        // It may be empty, and calling an empty std::function would throw.
        if (FConfigure)
            FConfigure(function);
    });
    FFunctions.SetOnMultiSelect([this](Qxm_ctrls::TQXMEditControllerBase*, Bo_ns::TObjectsList&) {
        // A change of the chain's selection redraws the available list, unless that list's
        // controller is switched off.
        if (FAvailable.GetControllerMode() != Qxm_ctrls::TQXMControllerMode::cmOff)
            FAvailable.RefreshObjectGUI(false);
    });
    // The chain's context is taken from this controller's selection, as the resolver above shows.
    // The destructor undoes the link.
    FFunctions.SetECSelect(&FController);

    // The device's functions for fixed processing, as the chain admits them.
    FAvailable.SetGroupFilter(Available::FixedProcessingGroups);
    FAvailable.SetOnResolveContext([this](Qxm_ctrls::IQXMEditController*,
                                          Qxm_ctrls::IQXMEditController*,
                                          Bo_ns::IBlockObject*& context) {
        // Uses the device kept by the fixed-processing controller's resolver instead of searching
        // the tree again; without a device the context is null.
        Qvd_ns::IQVObject* device = FCatalogue ? FCatalogue->AsQVO() : nullptr;
        context = device ? device->AsBO() : nullptr;
        return true;
    });
    FAvailable.SetOnMultiSelect(
        [this](Qxm_ctrls::TQXMEditControllerBase*, Bo_ns::TObjectsList& objects) {
            // Hands the first selected available function to the chain's controller, where a later
            // insert finds it. An empty selection passes null, so a function chosen earlier does
            // not linger.
            FFunctions.SetChosenFunction(
                objects.Count() > 0 ? Available::AsDSPFunction(
                    const_cast<Bo_ns::TListObject&>(objects.Front()).GetEditObject())
                                    : nullptr);
        });
    FAvailable.SetOnCanUse([this](const Dspfunctions_ns::TDSPFunction* function, bool& result) {
        // The chain's controller decides through the reference; this handler adds no rule of its
        // own.
        FFunctions.CanInsertFunction(function, result);
    });
    FAvailable.SetOnActivate([this](Bo_ns::TListObject* element) {
        // InsertFunction takes no argument, so the function has to be chosen first. The activated
        // element is used directly and need not be the selected one.
        FFunctions.SetChosenFunction(element ? Available::AsDSPFunction(element->GetEditObject())
                                             : nullptr);
        FFunctions.InsertFunction();
    });
    // A drop on the available list runs the chain's delete action, the same one as SpeedButton2.
    // The drag object is not examined, so what is removed depends on the chain controller's own
    // state.
    FAvailable.SetOnDrop([this](Qxm_ctrls::TQXMEditCtrlDragObject*) {
        (void)FFunctions.PerformAction(Qxm_ctrls::ecaDelete, nullptr);
    });
    FAvailable.SetECSelect(&FController);
}

void TFixedProcFrm::UpdateFrame()
{
    (void)SetCaption(FController.GetName());
}

void TFixedProcFrm::InitFrame()
{
    UpdateFrame();
}

void TFixedProcFrm::SelectObject(Bo_ns::IBlockObject* object)
{
    // A null object or one of another type fails the cast and leaves the selection as it is. The
    // position is looked up in the parent vector and used as the list index: the third processing
    // has position 2, so index 2 is selected.
    auto* proc = dynamic_cast<Qvd_ns::IFixedProc*>(object);
    Bo_ns::IBlockObject* parent = proc ? object->GetParent() : nullptr;
    auto* vector = parent ? dynamic_cast<Bo_ns::IBOBaseVector*>(parent) : nullptr;
    if (!vector)
        return;
    // A negative position means the parent does not hold the object; leaving here, before the
    // selection is cleared, keeps the current one.
    const std::int32_t position = vector->GetIndexOf(object);
    if (position < 0)
        return;
    // The object alone: selecting adds to a selection.
    (void)FController.ClearSelection(false);
    (void)FController.SelectIndex(position);
    FController.RefreshObjectGUI(true);
}

void TFixedProcFrm::Refresh(const Bo_ns::TObjectsList& objects)
{
    auto* proc = FirstSelectedAs<Qvd_ns::IFixedProc>(objects);
    Bo_ns::IQXMPropertyManager* properties = FixedProcProperties(proc);
    // The old value is put back at the end instead of false, so a Refresh running inside another
    // does not lift the outer one's guard early.
    const bool wasUpdating = FUpdating;
    FUpdating = true;
    GroupBox2->setEnabled(proc != nullptr);
    {
        // Keeps the text set here from being signalled to listeners as if the user had typed it.
        const QSignalBlocker quiet(FPLabelEdit);
        FPLabelEdit->setText(proc ? PlatformQt::ToQString(proc->AsQVO()->AsEditObject()->GetLabel())
                                  : QString());
    }
    const bool stereo = BoolPropertyOf(properties, StereoProperty);
    auto* typed = proc ? dynamic_cast<Qvd_ns::TFixedProc*>(proc) : nullptr;
    // The source is read through the concrete class and not the interface, so a processing of
    // another implementation shows an empty link.
    FPSource->SetAudioID(typed ? typed->GetSource() : nullptr);
    FPSource->SetShowStereo(stereo);
    {
        const QSignalBlocker quiet(FPStereo);
        FPStereo->setChecked(stereo);
    }
    // Save chooses between the radio buttons: 0 checks rbParamTB, 1 checks rbParamFW. A failed
    // read counts as 0, and without a property manager both stay unchecked.
    const bool save = BoolPropertyOf(properties, SaveProperty);
    // These two blockers last until the method returns and so also cover the switching of
    // exclusivity below.
    const QSignalBlocker quietTB(rbParamTB);
    const QSignalBlocker quietFW(rbParamFW);
    // Both unchecked needs the buttons' exclusivity off for a moment.
    rbParamTB->setAutoExclusive(false);
    rbParamFW->setAutoExclusive(false);
    rbParamTB->setChecked(properties && !save);
    rbParamFW->setChecked(properties && save);
    // Exclusivity has to return before the user clicks again, because rbParamTBClick relies on one
    // button unchecking the other.
    rbParamTB->setAutoExclusive(true);
    rbParamFW->setAutoExclusive(true);
    FUpdating = wasUpdating;
}

// Gate for the handlers that write. It refuses while Refresh fills the controls, before the frame
// is initialised, and when no processing is selected that could take the value.
bool TFixedProcFrm::CanEdit() const
{
    return !FUpdating && IsInitialized()
           && const_cast<Qvlogic_ns::TEditControllerFixedProc&>(FController).GetSelectedCount() > 0;
}

// The box has already changed state when the click arrives, so isChecked gives the new value to
// store. When CanEdit refuses, the box keeps its new state and nothing is written.
void TFixedProcFrm::FPStereoClick()
{
    if (!CanEdit())
        return;
    (void)Qxm_ctrls::ECChangeProperty<bool>(&FController, FPStereo->isChecked(), StereoProperty,
                                            PlatformQt::ToControlHandle(FPStereo));
}

void TFixedProcFrm::FPSourceIDChange()
{
    // The pending ID is cast to the class interface that the property change takes. An ID that is
    // null or lacks that interface ends the method without a write.
    auto* source = dynamic_cast<Bo_ns::IQXMClass*>(FPSource->PendingID());
    if (!source || !CanEdit())
        return;
    (void)Qxm_ctrls::ECChangeProperty<Bo_ns::IQXMClass*>(&FController, source, SourceProperty,
                                                         PlatformQt::ToControlHandle(FPSource));
}

// Stores the inverse of rbParamTB. Clicking rbParamTB leaves it checked and writes false; clicking
// rbParamFW first unchecks rbParamTB through exclusivity, so the same expression writes true. This
// matches how Refresh reads Save.
void TFixedProcFrm::rbParamTBClick()
{
    if (!CanEdit())
        return;
    (void)Qxm_ctrls::ECChangeProperty<bool>(&FController, !rbParamTB->isChecked(), SaveProperty,
                                            PlatformQt::ToControlHandle(rbParamTB));
}

// Pairs the class name with the function that creates the frame; the constructor passes the same
// record to TBaseFrame.
const Qvd_ns::TQVFrameClass FrameClass_TFixedProcFrm{u"TFixedProcFrm",
                                                     &CreateFrameOf<TFixedProcFrm>};

}  // namespace Quorvel_ns

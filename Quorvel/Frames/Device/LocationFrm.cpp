/*
 * Three edit controllers drive the frame: one over the list of locations and one over each of the
 * two unit lists. The location controller takes its context from the active project, and both unit
 * controllers take it as their selecting controller, so the choice of a location governs what they
 * work on. A change of that selection also runs SelectionChanged, which refreshes the label
 * editor. The widgets must exist before the controllers, because these reach them through control
 * handles; teardown undoes the links before it frees anything. The assign buttons are bound only
 * in InitFrame.
 */
#include "LocationFrm.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Values/BaseString.h>
#include <QXMQVData/Io/LocationName.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Manager/QVAppBase.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVLogic/ProjectData/EditControllerLocation.h>
#include <QXMQVLogic/ProjectData/EditControllerUnitsLocated.h>
#include <QXMQVLogic/ProjectData/EditControllerUnitsUnlocated.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace Quorvel_ns {

TLocationFrm::TLocationFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TLocationFrm)
{
    setObjectName(QStringLiteral("LocationFrm"));
    BuildForm();
    // The init objects wrap the handles of the lists, so BuildForm has to run first. The
    // controllers get only raw pointers to them; as members declared ahead of the controllers, the
    // init objects outlive them.
    FUnlocatedInit =
        std::make_unique<Bo_ns::TQXMEditCtrlBaseInit>(PlatformQt::ToControlHandle(VSTUnlocated));
    FLocatedInit =
        std::make_unique<Bo_ns::TQXMEditCtrlBaseInit>(PlatformQt::ToControlHandle(VSTLocated));
    FLocationInit =
        std::make_unique<Bo_ns::TQXMEditCtrlBaseInit>(PlatformQt::ToControlHandle(Locations));
    FLocation =
        std::make_unique<Qvlogic_ns::TEditControllerLocation>(&GetContainer(), FLocationInit.get());
    FLocated = std::make_unique<Qvlogic_ns::TEditControllerUnitsLocated>(&GetContainer(),
                                                                         FLocatedInit.get());
    FUnlocated = std::make_unique<Qvlogic_ns::TEditControllerUnitsUnlocated>(&GetContainer(),
                                                                             FUnlocatedInit.get());

    BindActions(*FLocation, {{Qxm_ctrls::ecaAdd, btnAdd}, {Qxm_ctrls::ecaDelete, btnRemove}});
    // Each step to the project's location names may be null, for instance with no project open.
    // The context is then null, and the handler still returns true.
    FLocation->SetOnResolveContext([](Qxm_ctrls::IQXMEditController*,
                                      Qxm_ctrls::IQXMEditController*,
                                      Bo_ns::IBlockObject*& context) {
        Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
        Qvd_ns::IQXMQVAppBase* base = app ? app->AsQVBase() : nullptr;
        Qvd_ns::IQVProject* project = base ? base->GetActiveProject() : nullptr;
        context =
            project ? dynamic_cast<Bo_ns::IBlockObject*>(project->GetLocationNames()) : nullptr;
        return true;
    });
    // The list handed over is ignored: SelectionChanged asks the controller itself, so the direct
    // call at the end of the constructor works the same way.
    FLocation->SetOnMultiSelect(
        [this](Qxm_ctrls::TQXMEditControllerBase*, Bo_ns::TObjectsList&) { SelectionChanged(); });
    FLocation->RegisterLabelEditControl(PlatformQt::ToControlHandle(LocationLabel));
    FLocated->SetECSelect(FLocation.get());
    FUnlocated->SetECSelect(FLocation.get());
    // Sets the label editor's first state; with nothing selected the group starts disabled.
    SelectionChanged();
}

// The handlers and links go first, so no controller can call into the frame or reach another
// controller while they are freed one by one. The widgets are children of the frame and are still
// alive here, since the QWidget base deletes them later.
TLocationFrm::~TLocationFrm()
{
    FUnlocated->SetECSelect(nullptr);
    FLocated->SetECSelect(nullptr);
    FLocation->RegisterLabelEditControl({});
    FLocation->SetOnMultiSelect(nullptr);
    FLocation->SetOnResolveContext(nullptr);
    FUnlocated.reset();
    FLocated.reset();
    FLocation.reset();
}

void TLocationFrm::BuildForm()
{
    auto* row = new QHBoxLayout(this);
    QGroupBox* list = CreateGroup(this, "GroupBoxLocations", "Locations");
    auto* listColumn = new QVBoxLayout(list);
    Locations = CreateElementList(list, "Locations", {u"No.", u"Label"});
    listColumn->addWidget(Locations, 1);
    btnAdd = CreateActionButton(list, "btnAdd", "Add");
    btnRemove = CreateActionButton(list, "btnRemove", "Remove");
    AddButtonRow(listColumn, {btnAdd, btnRemove});
    row->addWidget(list, 1);

    // This layout has no parent until the row takes it over at the end; the two columns then share
    // the width 1 to 2.
    auto* right = new QVBoxLayout();
    GroupBoxLNDetail = CreateGroup(this, "GroupBoxLNDetail", "Edit Location");
    auto* detail = new QHBoxLayout(GroupBoxLNDetail);
    auto* caption = new QLabel(QStringLiteral("Label:"), GroupBoxLNDetail);
    LocationLabel = new QLineEdit(GroupBoxLNDetail);
    LocationLabel->setObjectName(QStringLiteral("LocationLabel"));
    caption->setBuddy(LocationLabel);
    detail->addWidget(caption);
    detail->addWidget(LocationLabel, 1);
    right->addWidget(GroupBoxLNDetail);

    QGroupBox* units = CreateGroup(this, "GroupBoxUnits", "Edit Unit Locations");
    auto* unitRow = new QHBoxLayout(units);
    VSTUnlocated = CreateElementList(units, "VSTUnlocated", {u"Unit"});
    VSTLocated = CreateElementList(units, "VSTLocated", {u"Unit"});
    auto* moves = new QVBoxLayout();
    btnAssign = SpeedButton(units, "btnAssign", QStyle::SP_ArrowRight);
    btnUnassign = SpeedButton(units, "btnUnassign", QStyle::SP_ArrowLeft);
    moves->addStretch(1);
    moves->addWidget(btnAssign);
    moves->addWidget(btnUnassign);
    moves->addStretch(1);
    unitRow->addWidget(VSTUnlocated, 1);
    unitRow->addLayout(moves);
    unitRow->addWidget(VSTLocated, 1);
    right->addWidget(units, 1);
    row->addLayout(right, 2);
}

void TLocationFrm::SelectionChanged()
{
    // The first selected object is asked for only when the count is above zero. The cast below
    // gives null for no object as well as for one that is not a location, so both cases disable
    // the group.
    Bo_ns::IQXMEditObject* first =
        FLocation->GetSelectedCount() > 0 ? FLocation->GetFirstSelected() : nullptr;
    auto* location = dynamic_cast<Qvd_ns::ILocationName*>(first);
    GroupBoxLNDetail->setEnabled(location != nullptr);
    if (!location) {
        // Without this the label of the location selected before would stay in the disabled
        // editor.
        LocationLabel->clear();
        return;
    }
    Bo_ns::IQXMEditObject* edit = location->AsQVO()->AsEditObject();
    LocationLabel->setText(PlatformQt::ToQString(edit->GetLabel()));
    // An unnamed location shows its default text; its own label is still empty, and the user
    // names it next: the default text is selected, so the name typed replaces it.
    const Bo_ns::TBBaseStringIntf* own = edit->GetLabelValue();
    // The visibility test keeps a frame that is not shown, as during construction, from asking for
    // the focus. A location without a label value of its own is left alone too.
    if (own && own->GetText().empty() && LocationLabel->isVisible()) {
        LocationLabel->setFocus();
        LocationLabel->selectAll();
    }
}

// The two unit controllers offer the moves as actions of their own: assigning belongs to the list
// of unlocated units, unassigning to that of the located ones. The frame's caption comes from the
// location controller.
void TLocationFrm::InitFrame()
{
    BindSpeedButtons(*FUnlocated,
                     {{Qvlogic_ns::TEditControllerUnitsUnlocated::AssignAction, btnAssign}});
    BindSpeedButtons(*FLocated,
                     {{Qvlogic_ns::TEditControllerUnitsLocated::UnassignAction, btnUnassign}});
    (void)SetCaption(FLocation->GetCaption());
}

// Ties the class name to the function that creates the frame; the constructor hands this same
// object to the base class.
const Qvd_ns::TQVFrameClass FrameClass_TLocationFrm{u"TLocationFrm", &CreateFrameOf<TLocationFrm>};

}  // namespace Quorvel_ns

/*
 * Shows two linked lists side by side, snapshot types on the left and snapshot numbers on the
 * right. Each list has its own controller, and a selection in FTypes passes the ID of the selected
 * type to FPositions.
 */
#include "ChSnapPosFrame.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMQVData/Audio/SnapshotType.h>
#include <Quorvel/Frames/Device/DeviceCommonGroup.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace Quorvel_ns {

// Each list is created before the init object that takes its handle, and each init object before
// the controller that takes its address, so the order of the member declarations matters.
TChSnapPosFrm::TChSnapPosFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TChSnapPosFrm)
    , VSTCSTs(CreateElementList(this, "VSTCSTs", {u"#", u"Snapshot Type Name"}))
    , VSTSetupNumbers(
          CreateElementList(this, "VSTSetupNumbers", {u"#", u"Allow", u"Allowed Snapshot Types"}))
    , FTypesInit(PlatformQt::ToControlHandle(VSTCSTs))
    , FTypes(&GetContainer(), &FTypesInit)
    , FPositionsInit(PlatformQt::ToControlHandle(VSTSetupNumbers))
    , FPositions(&GetContainer(), &FPositionsInit)
{
    setObjectName(QStringLiteral("ChSnapPosFrm"));
    auto* outer = new QHBoxLayout(this);
    GroupBox1 = CreateGroup(this, "GroupBox1", "Channel Snapshot Types");
    auto* types = new QVBoxLayout(GroupBox1);
    VSTCSTs->setParent(GroupBox1);
    types->addWidget(VSTCSTs, 1);
    outer->addWidget(GroupBox1, 1);
    GroupBox2 = CreateGroup(this, "GroupBox2", "Allow \"Save\" to Snapshot Numbers");
    auto* numbers = new QVBoxLayout(GroupBox2);
    VSTSetupNumbers->setParent(GroupBox2);
    numbers->addWidget(VSTSetupNumbers, 1);
    outer->addWidget(GroupBox2, 1);

    FTypes.SetOnMultiSelect(
        [this](Qxm_ctrls::TQXMEditControllerBase*, Bo_ns::TObjectsList& selection) {
            auto* type = FirstSelectedAs<Qvd_ns::ISnapshotType>(selection);
            Bo_ns::IBlockObject* block = type ? dynamic_cast<Bo_ns::IBlockObject*>(type) : nullptr;
            // An ID of 0 tells FPositions that no type is selected.
            FPositions.SetSnapshotType(block ? block->GetID() : 0);
        });
}

TChSnapPosFrm::~TChSnapPosFrm()
{
    // FPositions is declared after FTypes and so is destroyed before it. Clearing the handler
    // keeps FTypes from reaching it during destruction.
    FTypes.SetOnMultiSelect(nullptr);
}

const Qvd_ns::TQVFrameClass FrameClass_TChSnapPosFrm{u"TChSnapPosFrm",
                                                     &CreateFrameOf<TChSnapPosFrm>};

}  // namespace Quorvel_ns

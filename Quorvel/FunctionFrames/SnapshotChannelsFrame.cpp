/*
 * Lays out a device's snapshot channels as an editable list with one column per virtual mixer. The
 * constructor puts the list into its group and hands it to the controller. The columns wait for
 * InitFrame, because they depend on the device selected in the tree. BuildColumns replaces the
 * columns of an earlier build, so InitFrame can run again for another device.
 */
#include "SnapshotChannelsFrame.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Platform/Ui/SystemMetrics.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <Quorvel/Frames/Device/DeviceCommonGroup.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>

#include <QGroupBox>
#include <QVBoxLayout>

namespace Quorvel_ns {

// The list is created in the initialiser list because FInit takes its handle and FController takes
// FInit; the header declares the three in this order.
TSnapshotChannelsFrm::TSnapshotChannelsFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TSnapshotChannelsFrm)
    , VSTMapping(CreateElementList(this, "VSTMapping", {}))
    , FInit(PlatformQt::ToControlHandle(VSTMapping))
    , FController(&GetContainer(), &FInit)
{
    setObjectName(QStringLiteral("SnapshotChannelsFrm"));
    auto* outer = new QVBoxLayout(this);
    GroupBox1 = CreateGroup(this, "GroupBox1", " Snapshot Channel Mapping ");
    outer->addWidget(GroupBox1);
    auto* mapping = new QVBoxLayout(GroupBox1);
    VSTMapping->setParent(GroupBox1);
    mapping->addWidget(VSTMapping, 1);
    // Rows as high as a scroll arrow leave room for the in-place editors.
    VSTMapping->SetDefaultNodeHeight(Platform::Ui::GetSystemMetrics(Platform::Ui::SM_CYVSCROLL));
}

TSnapshotChannelsFrm::~TSnapshotChannelsFrm() = default;

void TSnapshotChannelsFrm::InitFrame()
{
    FDevice = TreeSelectedDevice();
    // Without a device the columns of an earlier build stay as they are.
    if (FDevice)
        BuildColumns(*FDevice);
}

void TSnapshotChannelsFrm::BuildColumns(Qvd_ns::IBaseDevice& device)
{
    VSTMapping->BeginColumnsUpdate();
    while (VSTMapping->ColumnCount() > 0)
        VSTMapping->DeleteColumn(VSTMapping->ColumnCount() - 1);
    VSTMapping->AddColumn(u"#", NumberWidth);
    VSTMapping->AddColumn(u"Global Snapshot Channel", LabelWidth);
    // A null vector leaves just the two fixed columns. Otherwise mixer i gets column i + 2, so two
    // mixers give columns 0 to 3.
    Bo_ns::IBOBaseVector* mixers = device.GetVirtualMixers().AsVector();
    for (std::uint32_t index = 0; mixers && index < mixers->Size(); ++index) {
        auto* mixer = dynamic_cast<Bo_ns::IQXMEditObject*>(mixers->GetByIndex(index));
        VSTMapping->AddColumn(
            u"In " + (mixer ? mixer->GetLabel() : Platform::UString()) + u" mapped to", MixerWidth);
    }
    VSTMapping->EndColumnsUpdate();
    // The rows take the new columns.
    VSTMapping->ReinitNode(nullptr, true);
}

const Qvd_ns::TQVFrameClass FrameClass_TSnapshotChannelsFrm{u"TSnapshotChannelsFrm",
                                                            &CreateFrameOf<TSnapshotChannelsFrm>};

}  // namespace Quorvel_ns

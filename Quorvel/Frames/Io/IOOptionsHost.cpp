#include "IOOptionsHost.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/IOUnits/Ctrliounitconnect.h>
#include <QXMQVLogic/IOUnits/Ctrliounitsbrowser.h>
#include <QXMQVLogic/IOUnits/Ctrliounitsignals.h>
#include <Quorvel/Frames/Device/DeviceCommonGroup.h>
#include <Quorvel/Frames/Io/IOOptionsFrm.h>
#include <Quorvel/Frames/Io/PortOptionsFrm.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace Quorvel_ns {

namespace {

/// Every audio and logic signal of both directions.
constexpr std::uint32_t AllSignals = 0x4000 | 0x1 | 0x22 | 0x40000000 | 0x80000000;
constexpr int OptionsWidth = 300;

QGroupBox* ListGroup(QWidget* parent,
                     const char* name,
                     const char* caption,
                     Vtfilterablestringtree::TVTFilterableStringTree* list)
{
    QGroupBox* group = CreateGroup(parent, name, caption);
    auto* column = new QVBoxLayout(group);
    list->setParent(group);
    column->addWidget(list);
    return group;
}

}  // namespace

TIOOptionsHostFrm::TIOOptionsHostFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TIOOptionsHostFrm)
    , VST_CTRL_UNITB(CreateElementList(this, "VST_CTRL_UNITB", {u"Unit"}))
    , VST_CTRL_SIGNALS(CreateElementList(this, "VST_CTRL_SIGNALS", {u"Signal"}))
    , FBrowserInit(PlatformQt::ToControlHandle(VST_CTRL_UNITB),
                   nullptr,
                   Qvlogic_ns::TQXMEditCtrlIOUnitBrowse::ModeAllUnits,
                   0)
    , FSignalsInit(PlatformQt::ToControlHandle(VST_CTRL_SIGNALS), nullptr)
    , FBrowser(
          std::make_unique<Qvlogic_ns::TQXMEditCtrlIOUnitBrowse>(&GetContainer(), &FBrowserInit))
    , FSignals(
          std::make_unique<Qvlogic_ns::TQXMEditCtrlIOUnitSignals>(&GetContainer(), &FSignalsInit))
{
    setObjectName(QStringLiteral("IOOptionsHostFrm"));
    auto* row = new QHBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    row->addWidget(splitter);
    splitter->addWidget(ListGroup(splitter, "GroupBox1", "Select element", VST_CTRL_UNITB));
    splitter->addWidget(ListGroup(splitter, "GroupBox2", "Inputs/Outputs", VST_CTRL_SIGNALS));
    PanelItemOptions = new QStackedWidget(splitter);
    PanelItemOptions->setObjectName(QStringLiteral("PanelItemOptions"));
    PanelItemOptions->setMinimumWidth(OptionsWidth);
    splitter->addWidget(PanelItemOptions);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    FSignalOptions = dynamic_cast<TIOOptionsFrm*>(CreateFrameOf<TIOOptionsFrm>(PanelItemOptions));
    FPortOptions = dynamic_cast<TPortOptionsFrm*>(CreateFrameOf<TPortOptionsFrm>(PanelItemOptions));
    PanelItemOptions->addWidget(FSignalOptions);
    PanelItemOptions->addWidget(FPortOptions);

    FBrowser->UpdateVisualizer();
    FSignals->UpdateVisualizer();
    FSignals->SetSignalFilter(AllSignals);
    FSignals->SetECSelect(FBrowser.get());
    FPortOptions->GetConnectController().SetECSelect(FBrowser.get());
    FSignalOptions->SetMaster(FSignals.get());
    FBrowser->SetOnMultiSelect([this](Qxm_ctrls::TQXMEditControllerBase*, Bo_ns::TObjectsList&) {
        ShowOptionsOfSelection();
    });
}

TIOOptionsHostFrm::~TIOOptionsHostFrm()
{
    FBrowser->SetOnMultiSelect(nullptr);
    FSignalOptions->SetMaster(nullptr);
    FPortOptions->GetConnectController().SetECSelect(nullptr);
    FSignals->SetECSelect(nullptr);
    // The option frames' controllers leave the ones here before those go.
    delete FSignalOptions;
    delete FPortOptions;
}

QWidget* TIOOptionsHostFrm::CurrentOptions() const
{
    return PanelItemOptions->currentWidget();
}

void TIOOptionsHostFrm::ShowOptionsOfSelection()
{
    auto* ident = dynamic_cast<Qvd_ns::TBUnitItemIdent*>(FBrowser->GetFirstSelected());
    const bool port = FBrowser->GetSelectedCount() == 1 && ident && ident->GetItem() != 0;
    PanelItemOptions->setCurrentWidget(port ? static_cast<QWidget*>(FPortOptions)
                                            : static_cast<QWidget*>(FSignalOptions));
}

void TIOOptionsHostFrm::InitFrame()
{
    Qvd_ns::IBaseDevice* device = TreeSelectedDevice();
    FSignalOptions->EnableFrame();
    FPortOptions->EnableFrame();
    FBrowser->SetContext(device ? device->AsQVO()->AsBO() : nullptr, true, nullptr);
    ShowOptionsOfSelection();
}

void TIOOptionsHostFrm::ExitFrame()
{
    FSignalOptions->DisableFrame();
    FPortOptions->DisableFrame();
}

const Qvd_ns::TQVFrameClass FrameClass_TIOOptionsHostFrm{u"TIOOptionsHostFrm",
                                                         &CreateFrameOf<TIOOptionsHostFrm>};

}  // namespace Quorvel_ns

/*
 * Shows and edits the sample rate and the two sync sources held by the DSP frame of the device
 * selected in the tree. The controller resolves that DSP frame as its context, and a change of its
 * selection runs Refresh, which fills the controls. In the other direction, a click or a choice in
 * a box passes CanEdit and is written as a property change through the same controller. The
 * controls listen only to signals of user actions, so filling them does not write anything back.
 */
#include "SynchronisationNetFrm.h"

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Dsp/DSPFrame.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <Quorvel/Frames/Device/DeviceCommonGroup.h>

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include <optional>

namespace Quorvel_ns {

namespace {

constexpr char16_t SyncSourcesListName[] = u"SyncSources";
// Placeholder of both source boxes, seen while no item is current, which is the case at index -1.
constexpr char16_t NotAvailableText[] = u"(not available - Check \"Hardware\")";

// Null only when no device is selected, since a device hands out its DSP frame by reference.
Qvd_ns::TDSPFrame* SelectedDSPFrame()
{
    Qvd_ns::IBaseDevice* device = TreeSelectedDevice();
    return device ? &device->GetDSPFrame() : nullptr;
}

// Only the front object counts, whatever else is selected. The result is null for an empty list
// and for an object of another type.
Qvd_ns::TDSPFrame* FirstListedDSPFrame(const Bo_ns::TObjectsList& objects)
{
    if (objects.Count() == 0)
        return nullptr;
    auto* element = const_cast<Bo_ns::TListObject&>(objects.Front()).GetEditObject();
    return dynamic_cast<Qvd_ns::TDSPFrame*>(element);
}

// An empty result means the property could not be read, which callers can so tell from a stored 0.
std::optional<std::int32_t> FrameValue(Qvd_ns::TDSPFrame& frame, Platform::UStringView name)
{
    Bo_ns::TQXMPropertyData value;
    if (!frame.AsPropertyManager()->GetPropertyValue(name, value))
        return std::nullopt;
    return value.AsInt();
}

/// The sources of the kind, each carrying its value, the one of the property selected; the
/// row is usable only with sources.
void FillSources(Qvd_ns::TDSPFrame& frame,
                 Platform::UStringView kind,
                 Platform::UStringView name,
                 QComboBox& box,
                 QWidget& row)
{
    Bo_ns::TObjectsList sources(SyncSourcesListName, nullptr);
    (void)frame.ListSyncSources(kind, sources);
    // Clearing and filling would otherwise emit index changes for states that exist only halfway
    // through. The blocker lasts to the end of the function and so covers the final selection too.
    const QSignalBlocker quiet(&box);
    box.clear();
    for (const Bo_ns::TListObject& source : sources)
        box.addItem(PlatformQt::ToQString(source.GetCaption()), source.GetID());
    const std::optional<std::int32_t> value = FrameValue(frame, name);
    // The stored value is looked up among the item data, not used as an index. With sources 4 and
    // 7, a value of 7 selects index 1; a value of 9 is not found and gives -1, as does an
    // unreadable property, and the placeholder shows.
    box.setCurrentIndex(value ? box.findData(*value) : -1);
    row.setEnabled(box.count() > 0);
}

// Hands back two widgets: the box as the result and the row around it through the reference. The
// parent owns the row, but the caller still has to put it into a layout.
QComboBox* SourceRow(QWidget* parent, QWidget*& row, const char* caption, const char* name)
{
    row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(QString::fromLatin1(caption), row);
    label->setMinimumWidth(90);
    layout->addWidget(label);
    auto* box = new QComboBox(row);
    box->setObjectName(QString::fromLatin1(name));
    box->setPlaceholderText(PlatformQt::ToQString(NotAvailableText));
    box->setMinimumWidth(260);
    layout->addWidget(box);
    layout->addStretch(1);
    return box;
}

}  // namespace

// The controls have to exist before the selection handler is set, because Refresh uses them
// without a null check.
TSynchronisationNetFrm::TSynchronisationNetFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TSynchronisationNetFrm)
    , FController(&GetContainer(), nullptr)
{
    setObjectName(QStringLiteral("SynchronisationNetFrm"));
    CreateControls();
    // The device is looked up in the tree at each call, so the context follows the tree. Without a
    // device it is null.
    FController.SetOnResolveContext([](Qxm_ctrls::IQXMEditController*,
                                       Qxm_ctrls::IQXMEditController*,
                                       Bo_ns::IBlockObject*& context) {
        Qvd_ns::TDSPFrame* frame = SelectedDSPFrame();
        context = frame ? frame->AsQVO()->AsBO() : nullptr;
        return true;
    });
    FController.SetOnMultiSelect([this](Qxm_ctrls::TQXMEditControllerBase*,
                                        Bo_ns::TObjectsList& objects) { Refresh(objects); });
}

// The selection handler captures the frame, and the controller is destroyed only after this body;
// clearing the handler keeps Refresh from running during the teardown. The context handler
// captures nothing and may stay.
TSynchronisationNetFrm::~TSynchronisationNetFrm()
{
    FController.SetOnMultiSelect(nullptr);
}

void TSynchronisationNetFrm::CreateControls()
{
    auto* column = new QVBoxLayout(this);
    GroupSynchronisation = new QGroupBox(QStringLiteral("Synchronisation"), this);
    GroupSynchronisation->setObjectName(QStringLiteral("GroupSynchronisation"));
    column->addWidget(GroupSynchronisation);
    column->addStretch(1);
    auto* rows = new QVBoxLayout(GroupSynchronisation);

    PanelHint = new QWidget(GroupSynchronisation);
    PanelHint->setObjectName(QStringLiteral("PanelHint"));
    auto* hint = new QHBoxLayout(PanelHint);
    hint->setContentsMargins(0, 0, 0, 0);
    auto* image = new QLabel(PanelHint);
    image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
    hint->addWidget(image);
    hint->addWidget(new QLabel(QStringLiteral("Hardware design must be completed before the sync "
                                              "sources  can be enumerated"),
                               PanelHint));
    hint->addStretch(1);
    // Kept at the top of the group.
    rows->addWidget(PanelHint);
    // Stays hidden until Refresh has asked the device for its fitting state.
    PanelHint->hide();

    KHz48 = new QRadioButton(QStringLiteral("48 KHz"), GroupSynchronisation);
    KHz48->setObjectName(QStringLiteral("KHz48"));
    KHz44_1 = new QRadioButton(QStringLiteral("44.1 KHz"), GroupSynchronisation);
    KHz44_1->setObjectName(QStringLiteral("KHz44_1"));
    rows->addWidget(KHz48);
    rows->addWidget(KHz44_1);
    // The clicked signal is not emitted by setChecked, so Refresh can set the buttons without
    // starting a property change. The activated signal of the boxes below is chosen to the same
    // effect.
    QObject::connect(KHz48, &QRadioButton::clicked, this, [this] { KHz48Click(); });
    QObject::connect(KHz44_1, &QRadioButton::clicked, this, [this] { KHz44_1Click(); });

    cbSyncSources1 = SourceRow(GroupSynchronisation, PanelSource1, "Sync Source", "cbSyncSources1");
    cbSyncSources2 =
        SourceRow(GroupSynchronisation, PanelSource2, "Sync Source 2", "cbSyncSources2");
    rows->addWidget(PanelSource1);
    rows->addWidget(PanelSource2);
    QObject::connect(cbSyncSources1, &QComboBox::activated, this,
                     [this] { cbSyncSourcesSelect(cbSyncSources1); });
    QObject::connect(cbSyncSources2, &QComboBox::activated, this,
                     [this] { cbSyncSourcesSelect(cbSyncSources2); });
}

// Runs on each change of the controller's selection. A list that does not start with a DSP frame
// leaves the controls as they are.
void TSynchronisationNetFrm::Refresh(const Bo_ns::TObjectsList& objects)
{
    Qvd_ns::TDSPFrame* frame = FirstListedDSPFrame(objects);
    if (!frame)
        return;
    // An unreadable property counts as 0 and so as 48 kHz; a value other than 0 means 44.1 kHz.
    const bool base44 = FrameValue(*frame, u"Sync44kHz").value_or(0) != 0;
    // The two buttons exclude each other as siblings, and Qt ignores unchecking the checked one.
    // Switching to 44.1 kHz therefore takes effect with the second call, switching to 48 kHz with
    // the first.
    KHz48->setChecked(!base44);
    KHz44_1->setChecked(base44);
    // The kinds count from 0 and the properties from 1: SYNC_SOURCE0 belongs to SyncSource1,
    // SYNC_SOURCE1 to SyncSource2.
    FillSources(*frame, u"SYNC_SOURCE0", u"SyncSource1", *cbSyncSources1, *PanelSource1);
    FillSources(*frame, u"SYNC_SOURCE1", u"SyncSource2", *cbSyncSources2, *PanelSource2);
    Qvd_ns::IBaseDevice* device = frame->AsQVO()->GetDevice();
    PanelHint->setVisible(device && device->DoUpdateHWFitting(0) == FittingIncomplete);
}

// Guards each write: the frame must be initialised and the first selected object must be a DSP
// frame, the same type Refresh reads from.
bool TSynchronisationNetFrm::CanEdit()
{
    return IsInitialized() && FController.GetSelectedCount() > 0
           && dynamic_cast<Qvd_ns::TDSPFrame*>(FController.GetFirstSelected());
}

// Stores 1 for 44.1 kHz and 0 for 48 kHz, and names the button clicked as the control behind the
// change.
void TSynchronisationNetFrm::ChangeRate(bool base44)
{
    if (!CanEdit())
        return;
    (void)Qxm_ctrls::ECChangeProperty<std::uint8_t>(
        &FController, base44 ? 1 : 0, u"Sync44kHz",
        PlatformQt::ToControlHandle(base44 ? KHz44_1 : KHz48));
}

void TSynchronisationNetFrm::KHz48Click()
{
    ChangeRate(false);
}

void TSynchronisationNetFrm::KHz44_1Click()
{
    ChangeRate(true);
}

void TSynchronisationNetFrm::cbSyncSourcesSelect(QComboBox* sender)
{
    // Without a current item there is no source value to write.
    if (!CanEdit() || !sender || sender->currentIndex() < 0)
        return;
    // One handler serves both boxes; the sender decides the property. The value written is the
    // item's data, the source's ID, not its position in the box.
    const char16_t* name = sender == cbSyncSources1 ? u"SyncSource1" : u"SyncSource2";
    (void)Qxm_ctrls::ECChangeProperty<std::int32_t>(&FController, sender->currentData().toInt(),
                                                    name, PlatformQt::ToControlHandle(sender));
}

const Qvd_ns::TQVFrameClass FrameClass_TSynchronisationNetFrm{
    u"TSynchronisationNetFrm", &CreateFrameOf<TSynchronisationNetFrm>};

}  // namespace Quorvel_ns

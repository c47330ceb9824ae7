/*
 * Provides what the device frames share: a small group of name, number and last-change fields, and
 * free functions that find a device, read its values and wire an edit controller to it. Lookups
 * pass through the device's AsQVO object, and a missing link on the way yields null, an empty text
 * or no value. BindDeviceController joins the parts: the controller takes its context from
 * TreeSelectedDevice and its label editor from the group, and hands selections to the frame's
 * callback until UnbindDeviceController drops it.
 */
#include "DeviceCommonGroup.h"

#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Platform/Text/Format.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/Factory/ControllerIds.h>
#include <QXMUtil/App/QXMApp.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace Quorvel_ns {

namespace {

// Puts a caption in column 0 and a new edit in column 1 of the given row. The parent widget owns
// both, so the returned pointer must not be deleted by the caller.
QLineEdit*
CommonRow(QGridLayout& grid, QWidget* parent, int row, const char* caption, const char* name)
{
    grid.addWidget(new QLabel(QString::fromLatin1(caption), parent), row, 0);
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    grid.addWidget(edit, row, 1);
    return edit;
}

/// Shown only: the look of a read-only edit, and the tab key passes it by.
void MakeReadOnlyLook(QLineEdit& edit)
{
    edit.setReadOnly(true);
    edit.setFocusPolicy(Qt::NoFocus);
    QPalette palette = edit.palette();
    // Painting the edit's background in the window colour makes the field look like part of the
    // form rather than an input.
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    edit.setPalette(palette);
}

// Null when the device has no object behind it or that object has no property manager, so callers
// test the result before use.
Bo_ns::IQXMPropertyManager* PropertiesOf(Qvd_ns::IBaseDevice& device)
{
    Qvd_ns::IQVObject* object = device.AsQVO();
    return object ? object->AsPropertyManager() : nullptr;
}

}  // namespace

TDeviceCommonGroup::TDeviceCommonGroup(QWidget* parent)
    : Group(new QGroupBox(QStringLiteral("Common"), parent))
{
    Group->setObjectName(QStringLiteral("GroupBoxCommon"));
    auto* grid = new QGridLayout(Group);
    DeviceName = CommonRow(*grid, Group, 0, "Device Name:", "DeviceName");
    DeviceName->setMaxLength(MaxNameLength);
    DeviceNumber = CommonRow(*grid, Group, 1, "Device Number:", "DeviceNumber");
    LastChanged = CommonRow(*grid, Group, 2, "Last changed:", "LastChanged");
    MakeReadOnlyLook(*DeviceNumber);
    MakeReadOnlyLook(*LastChanged);
    // The edit column takes the spare width, while the captions keep their own.
    grid->setColumnStretch(1, 1);
}

void TDeviceCommonGroup::Show(Qvd_ns::IBaseDevice& device)
{
    // The name is looked up first, and a device without that property leaves the edit's present
    // text alone. The number and last-change fields below are rewritten on every call and go empty
    // when their source is missing.
    Bo_ns::IQXMPropertyManager* properties = PropertiesOf(device);
    if (properties && properties->FindProperty(u"Name", false)) {
        // The edit's limit is for typing; setText would cut a longer stored name.
        const QString name =
            PlatformQt::ToQString(properties->GetPropertyText(u"Name", nullptr, u""));
        DeviceName->setMaxLength(std::max(MaxNameLength, static_cast<int>(name.size())));
        DeviceName->setText(name);
        DeviceName->setMaxLength(MaxNameLength);
    }
    Bo_ns::IBlockObject* block = DeviceBlock(&device);
    DeviceNumber->setText(block ? QString::number(block->GetID()) : QString());
    LastChanged->setText(
        properties ? PlatformQt::ToQString(properties->GetPropertyText(u"LastChange", nullptr, u""))
                   : QString());
}

// A device of type text Desk labelled Studio 1 gives Desk "Studio 1". Without an edit object the
// label is empty and the quotes remain, as in Desk "".
Platform::UString DeviceFrameCaption(Qvd_ns::IBaseDevice& device)
{
    Qvd_ns::IQVObject* object = device.AsQVO();
    const Bo_ns::TQXMEditObject* edit = object ? object->AsEditObject() : nullptr;
    const Platform::UString label = edit ? edit->GetLabel() : Platform::UString();
    return Platform::Format(u"%s \"%s\"", device.DeviceTypeName(), label);
}

// Looks at the front entry alone, so a device further down a multiple selection is not found. The
// entry must pass the block object check, be a device and have a project; failing any of these
// gives null.
Qvd_ns::IBaseDevice* FirstListedDevice(const Bo_ns::TObjectsList& objects)
{
    if (objects.Count() == 0)
        return nullptr;
    auto* element = const_cast<Bo_ns::TListObject&>(objects.Front()).GetEditObject();
    auto* block = dynamic_cast<Bo_ns::IBlockObject*>(element);
    if (!block || !Bo_ns::IBlockObject::IsBlockObject(block, "FirstListedDevice"))
        return nullptr;
    auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(block);
    Qvd_ns::IQVObject* object = device ? device->AsQVO() : nullptr;
    return object && object->GetProject() ? device : nullptr;
}

Qvd_ns::IBaseDevice* TreeSelectedDevice()
{
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    Bo_ns::IBlockObject* node = app ? app->GetTreeSelection(true) : nullptr;
    // Climbs from the selected node towards the root. A device ends the walk at once; another
    // IQVObject ends it with its own GetDevice answer, even if that is null. Nodes of neither kind
    // are passed over to their parent.
    for (; node; node = node->GetParent()) {
        if (auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(node))
            return device;
        if (auto* object = dynamic_cast<Qvd_ns::IQVObject*>(node))
            return object->GetDevice();
    }
    return nullptr;
}

void FollowTreeSelectedDevice(Qxm_ctrls::TQXMEditControllerBase& controller)
{
    controller.SetOnResolveContext([](Qxm_ctrls::IQXMEditController*,
                                      Qxm_ctrls::IQXMEditController*,
                                      Bo_ns::IBlockObject*& context) {
        // The device is looked up anew whenever the controller resolves its context, so a changed
        // tree selection is picked up without binding again. With no device selected the context
        // becomes null, yet the callback still returns true.
        context = DeviceBlock(TreeSelectedDevice());
        return true;
    });
}

void BindDeviceController(Qxm_ctrls::TQXMEditControllerBase& controller,
                          TDeviceCommonGroup& common,
                          std::function<void(const Bo_ns::TObjectsList&)> refresh)
{
    FollowTreeSelectedDevice(controller);
    controller.SetOnGetControllerTypeID(
        [](const Qxm_ctrls::IQXMEditController*, std::uint32_t& typeID) {
            typeID = Qvlogic_ns::ECID_EditControllerDevice;
            return true;
        });
    // The callback is moved into the controller and lives there until replaced. If it captures the
    // frame, the frame must unbind before it is destroyed.
    controller.SetOnMultiSelect(
        [refresh = std::move(refresh)](Qxm_ctrls::TQXMEditControllerBase*,
                                       Bo_ns::TObjectsList& objects) { refresh(objects); });
    controller.RegisterLabelEditControl(PlatformQt::ToControlHandle(common.DeviceName));
}

// Clears the two links that lead back to the frame, its refresh callback and its name edit. The
// context and type id callbacks stay set; they capture nothing, so they do not depend on the
// frame's lifetime.
void UnbindDeviceController(Qxm_ctrls::TQXMEditControllerBase& controller)
{
    controller.SetOnMultiSelect(nullptr);
    controller.RegisterLabelEditControl({});
}

Bo_ns::IBlockObject* DeviceBlock(Qvd_ns::IBaseDevice* device)
{
    Qvd_ns::IQVObject* object = device ? device->AsQVO() : nullptr;
    return object ? object->AsBO() : nullptr;
}

// An empty result means there is no property manager or the value could not be read, which keeps
// it distinct from a stored 0.
std::optional<std::int32_t> DeviceIntProperty(Qvd_ns::IBaseDevice& device,
                                              Platform::UStringView name)
{
    Bo_ns::IQXMPropertyManager* properties = PropertiesOf(device);
    Bo_ns::TQXMPropertyData value;
    if (!properties || !properties->GetPropertyValue(name, value))
        return std::nullopt;
    return value.AsInt();
}

std::optional<std::int32_t> DeviceConst(Qvd_ns::IBaseDevice& device, Platform::UStringView name)
{
    Qvd_ns::IQVObject* object = device.AsQVO();
    if (!object)
        return std::nullopt;
    // A missing constant answers the default: two defaults tell it from a stored value.
    const std::int32_t first = object->GetConst(name, nullptr, 0);
    // A value other than 0 cannot be the default just passed, so it must be stored: a constant of
    // 5 returns here without a second call.
    if (first != 0)
        return first;
    // Reaching this line means the first answer was 0. A missing constant now answers the new
    // default 1 and gives no value, while a stored 0 answers 0 again and is returned as 0.
    if (object->GetConst(name, nullptr, 1) == 1)
        return std::nullopt;
    return 0;
}

}  // namespace Quorvel_ns

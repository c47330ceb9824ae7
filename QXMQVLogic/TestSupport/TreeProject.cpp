/*
 * Supplies a small project tree whose shape the test decides. TTreeProject joins two sources into
 * one child list, the devices first and then Extra, so its count and its index lookup must agree
 * on that order. Devices report preset fitting messages, and the wizard data holds two unsigned
 * numbers read by name.
 */
#include "TreeProject.h"

#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>

namespace Testing {

TFaderWizardData::TFaderWizardData()
    : TQVObject(nullptr, 0, false, 0)
{
    SetGroupIndex(u"Main", 1);
    for (const char16_t* name : {u"FaderType", u"FaderCount"}) {
        Bo_ns::TQXMPropertyInfoTypesEx info(name, Bo_ns::ttypUInt32(), Bo_ns::tstorProperty(),
                                            Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
        (void)AddProperty(info, u"Main");
    }
}

std::uint32_t TFaderWizardData::Value(const char16_t* name)
{
    return GetPropValue<std::uint32_t>(name, false);
}

void TTreeDevice::GetHWFittingMessageText(Bo_ns::TObjectsList* messages)
{
    // With no preset messages the inherited device answers; otherwise the preset ones replace
    // whatever the list held.
    if (Fitting.empty()) {
        TTestDevice::GetHWFittingMessageText(messages);
        return;
    }
    messages->Clear();
    for (const TFitting& message : Fitting)
        messages->Add(Bo_ns::TListObject(message.Value, message.Text, message.Code));
}

std::int32_t TTreeProject::GetConst(Platform::UStringView name,
                                    Bo_ns::IQXMClass* /*object*/,
                                    std::uint32_t /*defaultValue*/)
{
    // The caller's default is ignored, so unknown names give 0.
    return name == u"MAX_PROJECT_DEVS" ? MaxDevices : 0;
}

TTreeProject::TTreeProject()
{
    AllDevices = &DeviceVector;
}

std::int32_t TTreeProject::GetTreeChildCount() const
{
    return static_cast<std::int32_t>(DeviceVector.Size() + Extra.size());
}

// With 3 devices and 2 extras, index 2 is the last device and index 4 is Extra[1]. The index must
// be below GetTreeChildCount, as Extra is read without a range check.
Bo_ns::IBlockObject* TTreeProject::GetTreeChild(std::int32_t index) const
{
    const auto position = static_cast<std::uint32_t>(index);
    if (position < DeviceVector.Size())
        return DeviceVector.GetByIndex(position);
    return Extra[position - DeviceVector.Size()];
}

}  // namespace Testing

/*
 * Presents one console unit as a project object that borrows its label and text from the unit and
 * answers which units are mounted in it and which faders its mixer offers. The unit is bound after
 * construction, so the methods cope with a null unit. The part types that count as configurable
 * sub-parts are read from the hardware database at construction and again on a data version
 * upgrade, and CollectSubParts filters by them.
 */
#include "ConsoleNet.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Devices/DeviceLookups.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVRedirector.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// The unit classes a console lists as mounted in it; modules only when all sub-parts are
// asked for.
bool IsListedClass(std::int32_t unitClass, bool all)
{
    return unitClass == IIOUnit::PanelClass || unitClass == IIOUnit::FaderClass
           || (unitClass == IIOUnit::ModuleClass && all);
}

}  // namespace

TConsoleNet::TConsoleNet(IBlockObject* parent)
    : TQVObject(parent, 0, false, booUniqueName)
{
    SetClassID(&ClassID_TConsoleNet, TQXMVarParam());
    IQXMPropertyManager* source = nullptr;
    const ttyp mixerType(u"QV5_MIXER", this, source);
    // The property works directly on the byte behind MixerIDByte(), 8 bits from bit 0, so there is
    // no second copy to keep in step.
    TQXMPropertyInfoTypesEx info(u"MixerID", mixerType, tstor(&MixerIDByte(), 0, 8),
                                 taccReadWrite(), tpresDefault());
    (void)AddProperty(info, FixedGroupName);
    // Must run here, because CollectSubParts and GetSubPartTypes dereference the list without a
    // test.
    UpdateSubPartTypes();
}

TConsoleNet::~TConsoleNet() = default;

std::unique_ptr<IQXMClass> TConsoleNet::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TConsoleNet>(parent);
}

void TConsoleNet::UpdateSubPartTypes()
{
    if (!FSubPartTypes)
        FSubPartTypes = std::make_unique<TObjectsList>(u"ConNetSubParts", this);
    // The list object is kept and refilled, so references to it stay valid. Without a database it
    // ends up empty, and CollectSubParts then passes over every unit carried by the one it
    // examines.
    FSubPartTypes->Clear();
    if (IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB())
        (void)database->GetKeyTerms(SubPartsKeyword, *FSubPartTypes, nullptr);
}

bool TConsoleNet::SetMixerID(std::uint8_t mixer)
{
    // Any result other than prChanged answers false.
    return SetPropValue(u"MixerID", static_cast<unsigned char>(mixer)) == prChanged;
}

// Walks the mounts depth first, with the output list doubling as the record of visited units. If
// unit 1 is the console's own and connects to 2 and 3, and 2 also connects to 3, then 2 is added,
// the call for 2 adds 3 and returns 1, and the outer loop skips 3 as listed: the answer is 2.
// Units the caller had already put in the list are neither added nor counted.
std::int32_t TConsoleNet::CollectSubParts(IIOUnit* unit, TObjectsList& list, bool all)
{
    IBaseDevice* device = GetDevice();
    if (!unit || !device)
        return 0;
    TUnitPortConnections connections;
    if (device->ListUnitPortConnections(*unit, IBaseDevice::ConnectedPorts, u"",
                                        IIOUnit::MountResource, connections)
        == 0)
        return 0;
    const std::uint32_t own = FUnit ? UnitNumberOf(*FUnit) : 0;
    const std::uint32_t carrier = UnitNumberOf(*unit);
    std::int32_t count = 0;
    for (const auto& [port, ident] : connections) {
        const std::uint32_t number = ident.Unit;
        if (number == own || list.ContainsId(static_cast<std::int32_t>(number)))
            continue;
        IIOUnit* mounted = device->GetIOUnit(number);
        if (!mounted)
            continue;
        // A unit hosted by the examined one is listed only with all set and a known sub-part type;
        // units hosted elsewhere skip this test. Both kinds must still pass the class test below.
        const bool carried = mounted->GetHostUnitID() == carrier;
        if (carried
            && (!all
                || !FSubPartTypes->ContainsId(static_cast<std::int32_t>(mounted->GetTypeID()))))
            continue;
        if (!IsListedClass(mounted->GetUnitClass(), all))
            continue;
        IQVObject* object = mounted->AsQVO();
        // Added before the recursive call, so a mount that leads back to this unit finds it listed
        // and the recursion ends.
        list.Add(TListObject(object ? object->AsBO() : nullptr, static_cast<std::int32_t>(number),
                             u"", ident.Item));
        count += 1 + CollectSubParts(mounted, list, all);
    }
    return count;
}

TBBaseStringIntf* TConsoleNet::GetLabelValue() const
{
    IQVObject* unit = FUnit ? FUnit->AsQVO() : nullptr;
    return unit ? unit->AsEditObject()->GetLabelValue() : TQVObject::GetLabelValue();
}

bool TConsoleNet::SetLabel(Platform::UStringView label)
{
    IQVObject* unit = FUnit ? FUnit->AsQVO() : nullptr;
    return unit && unit->AsEditObject()->SetLabel(label);
}

Platform::UString TConsoleNet::GetInfoText() const
{
    if (IQVObject* unit = FUnit ? FUnit->AsQVO() : nullptr) {
        Platform::UString text = unit->GetInfoText();
        // A unit with an empty text falls through to the numbered form, such as "Console 3" for id
        // 3.
        if (!text.empty())
            return text;
    }
    return Platform::Format(u"Console %d", static_cast<std::int32_t>(GetID()));
}

bool TConsoleNet::CanUpgradeDataVersion(std::uint32_t /*from*/, std::uint32_t /*to*/)
{
    UpdateSubPartTypes();
    return true;
}

std::int32_t TConsoleNet::ListFaders(Bo_ns::TObjectsList& list)
{
    IVirtualMixer* mixer = GetVirtualMixer();
    IQVRedirector* faders = mixer ? mixer->GetFaders() : nullptr;
    if (!faders)
        return 0;
    std::int32_t count = 0;
    for (std::uint32_t index = 0; index < faders->Count(); ++index) {
        Bo_ns::IQXMEditObject* element = faders->GetElement(index);
        auto* fader = dynamic_cast<IFader*>(element);
        // Elements that are no IFader, null ones included, are left out, so the answer can be
        // lower than the mixer's element count.
        if (!fader)
            continue;
        list.Add(Bo_ns::TListObject(element, static_cast<std::int32_t>(fader->AsBO()->GetID()),
                                    element->GetLabel(), 0));
        ++count;
    }
    return count;
}

}  // namespace Qvd_ns

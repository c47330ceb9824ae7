/*
 * Ties a project-wide pot's address to its id and lets the pot refer to a source pot. The base
 * constructor adds the label and source properties; the derived one then makes the provider, on
 * the address word of the project's global range where there is one, and shows it as a read-only
 * property. Later id changes, and IO in state 1, set the provider's offset to the id less 1. The
 * property holds the provider's raw pointer, so the provider has to stay the same object until the
 * destructor.
 */
#include "GlobalPot.h"

#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Values/BlockValue.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Keys/PotControl.h>
#include <QXMQVData/Logic/LogicAddressObject.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVPresentations.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/GlobalData.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::int32_t PotValues = 3;

/// The global data's pot range of the project the parent belongs to; null without one.
IPotProviderID* GlobalRangeOf(const TQVObject& object)
{
    IQVProject* project = object.GetProject();
    IGlobalData* global = project ? project->GetGlobalData() : nullptr;
    return global ? global->GetPotProviderID() : nullptr;
}

}  // namespace

TGlobalPotBase::TGlobalPotBase(IBlockObject* parent)
    : TQVXMLObject(parent, 0, false, OptionClassElemName, u"TGlobalPotentiometer")
{
    SetClassID(&ClassID_TGlobalPotBase, TQXMVarParam());
    AddLabelProperty(*this);
    IQVProject* project = GetProject();
    // Without a project the pointer is null, yet the type is still built from it; the type code
    // tested below decides whether the pot gets the property.
    const void* pots =
        project ? static_cast<const void*>(project->GetRegisteredValues(PotValues)) : nullptr;
    const ttyp potType(u"QV5_POTENTIOMETER", static_cast<TQVObject*>(this),
                       TQXMVarParam(TQXMPropertyData(pots), TQXMPropertyData(u"Source")));
    // Without the project's value types (a class used alone) the property is left out.
    if (potType.GetTypeCode() != Platform::VT_EMPTY) {
        TQXMPropertyInfoTypesEx info(SourcePotName, potType, tstorProperty(), taccReadWrite(),
                                     QVPresentationOrDefault(TQVPresentation::PresPotID));
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
}

TGlobalPotBase::~TGlobalPotBase() = default;

TGlobalPot::TGlobalPot(IBlockObject* parent)
    : TGlobalPotBase(parent)
{
    SetClassID(&ClassID_TGlobalPot, TQXMVarParam());
    IPotProviderID* global = GlobalRangeOf(*this);
    // This has to be a reference: a copy of the word would cut the pot off from later moves of the
    // global range.
    std::uint16_t& address = global ? global->GetAddrRef() : FOwnAddress;
    FProvider =
        std::make_unique<TPotProviderID>(static_cast<IQVObject*>(this), IPotProviderID::KindGlobal,
                                         address, IPotProviderID::NoOffset);
    const ttyp_u providerType(&ClassID_TPotProviderID, TQXMVarParam());
    const tacc readOnly(takDirect, takNone);
    TQXMPropertyInfoTypesEx info(u"PotProviderID", providerType,
                                 tstor(static_cast<IQXMClass*>(FProvider.get())), readOnly,
                                 tpresDefault());
    (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
}

TGlobalPot::~TGlobalPot()
{
    // The provider was given a pointer to this pot, so it goes while the pot's other members still
    // exist.
    FProvider.reset();
}

std::unique_ptr<IQXMClass> TGlobalPot::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TGlobalPot>(parent);
}

IPotProviderID* TGlobalPot::GetPotProvider()
{
    return FProvider.get();
}

IPotProviderID* TGlobalPot::GetPotProvider(std::uint32_t index, std::int32_t /*selector*/)
{
    // Index 0 is the one valid index, in line with the provider count of 1.
    return index == 0 ? FProvider.get() : nullptr;
}

std::uint32_t TGlobalPot::GetEncoderType() const
{
    const IPotProviderID* provider = FProvider.get();
    return provider ? provider->GetKind() : 0;
}

void TGlobalPot::OnIDChanged(std::uint32_t oldID, std::uint32_t newID)
{
    TGlobalPotBase::OnIDChanged(oldID, newID);
    // Ids count from 1 and offsets from 0: id 1 gives offset 0, id 5 gives offset 4. The test
    // covers an id change while there is no provider.
    if (FProvider)
        (void)FProvider->SetOffset(static_cast<std::uint16_t>(newID - 1));
}

void TGlobalPot::Reset()
{
    if (FProvider)
        (void)FProvider->RemoveFromPotIDs();
}

void TGlobalPot::RefreshSourcePot()
{
    // The value is written back unchanged, since it is the act of setting it that refreshes the
    // reference. Where the constructor left the property out, the cast gives null and nothing
    // happens.
    auto* source = dynamic_cast<TPotID*>(GetPotIDProperty(*this, SourcePotName));
    if (source)
        (void)source->SetValue(source->GetValue());
}

void TGlobalPot::DoIOObject(TBlockFilter*& filter)
{
    const int state = filter->GetIOState();
    // In state 2 the refresh comes before the values pass through the filter, unless flag 0x400 is
    // set; in state 1 it has to wait until they have passed.
    if (state == 2 && (filter->GetFlags() & 0x400) == 0)
        RefreshSourcePot();
    {
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        if (auto* label = dynamic_cast<IBlockValue*>(GetLabelValue()))
            (void)filter->DoIO(u"ObjectLabel", *label, nullptr);
        // The word only keeps its place among the stored values: it goes in as 0, and whatever it
        // holds afterwards is dropped.
        unsigned short dummy = 0;
        (void)filter->DoIO(u"Dummy", dummy);
        if (IQXMProperty* property = FindProperty(SourcePotName, false))
            (void)filter->DoIOProperty(*property);
    }
    if (state == 1) {
        // The scope above is closed by now and the source pot has its value. The offset is set
        // from the id again, so that it fits even if no id change was reported.
        RefreshSourcePot();
        if (FProvider)
            (void)FProvider->SetOffset(static_cast<std::uint16_t>(GetID() - 1));
    }
}

}  // namespace Qvd_ns

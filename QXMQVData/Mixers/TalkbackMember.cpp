#include "TalkbackMember.h"

#include "TalkbackMatrix.h"
#include "TalkbackSystem.h"

#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVSharedTypes.h>
#include <QXMQVData/Project/QVProjectIntf.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr char16_t MixerMemberName[] = u"TalkbackMemberID";

TBVarString2* LabelString(const TQVObject& object)
{
    return dynamic_cast<TBVarString2*>(object.GetLabelValue());
}

void ClearReference(TQVObject& object, const char16_t* name, std::uint32_t id)
{
    TQXMPropertyData value;
    if (object.GetPropertyValue(name, value) && value.AsUInt() == id)
        (void)object.SetPropValue(name, 0U);
}

}  // namespace

TTalkbackMember::TTalkbackMember(IBlockObject* parent)
    : TQVObject(parent, 0, false, 0)
    , FLabelLCD(this)
{
    SetClassID(&ClassID_TTalkbackMember, TQXMVarParam());
    SetElemName(u"TBMEMBER");
    AddFixedProperties();
}

TTalkbackMember::~TTalkbackMember() = default;

std::unique_ptr<IQXMClass> TTalkbackMember::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TTalkbackMember>(parent);
}

void TTalkbackMember::AddFixedProperties()
{
    struct TRow
    {
        const char16_t* Name;
        IQXMClass* Value;
    };
    const TRow rows[] = {{u"Label", LabelString(*this)}, {u"LabelLCD", &FLabelLCD}};
    for (const TRow& row : rows) {
        TQXMPropertyInfoTypesEx info(row.Name, GetObjectLabelTypeOrPlain(), tstor(row.Value),
                                     taccReadWrite(), tpresDefault());
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
    // Without the project's value types (a member used alone) the source is left out.
    const ttyp sourceType(u"QV5_AUDIOID", static_cast<TQVObject*>(this),
                          static_cast<IQXMPropertyManager*>(nullptr));
    if (sourceType.GetTypeCode() != Platform::VT_EMPTY) {
        TQXMPropertyInfoTypesEx info(u"Source", sourceType, tstorProperty(), taccReadWrite(),
                                     tpresDefault());
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
}

void TTalkbackMember::DoIOObject(TBlockFilter*& filter)
{
    const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
    for (const char16_t* name : {u"Source", u"Label", u"LabelLCD"}) {
        if (IQXMProperty* property = FindProperty(name, false))
            (void)filter->DoIOProperty(*property);
    }
}

TTalkbackMatrix* TTalkbackMember::Matrix() const
{
    const IBlockObject* vector = GetParent();
    return dynamic_cast<TTalkbackMatrix*>(vector ? vector->GetParent() : nullptr);
}

IBaseDevice* TTalkbackMember::GetMatrixDevice() const
{
    TTalkbackMatrix* matrix = Matrix();
    auto* system = dynamic_cast<ITalkbackSystem*>(matrix ? matrix->GetParent() : nullptr);
    return system ? system->GetMatrixDevice() : nullptr;
}

Platform::UString TTalkbackMember::GetLabelText() const
{
    const TBVarString2* label = LabelString(*this);
    return label ? label->GetText() : Platform::UString();
}

bool TTalkbackMember::SetLabel(Platform::UStringView label)
{
    const bool changed = TQVObject::SetLabel(label);
    const bool lcdChanged = FLabelLCD.GetText() != label;
    if (lcdChanged)
        (void)FLabelLCD.SetText(label);
    return changed || lcdChanged;
}

void TTalkbackMember::SetDefaults()
{
    TTalkbackMatrix* matrix = Matrix();
    if (!matrix)
        return;
    matrix->AddMemberCells();
    (void)SetID(matrix->Members().GetLowestUniqueID(1), 0);
}

void TTalkbackMember::Reset()
{
    TTalkbackMatrix* matrix = Matrix();
    const std::uint32_t id = GetID();
    if (!matrix || id == 0)
        return;
    // Ids of the other members never change: only references to this one are cleared.
    IQVProject* project = GetProject();
    if (IBOBaseVector* devices = project ? project->GetBaseDevices() : nullptr) {
        for (std::uint32_t index = 0; index < devices->Size(); ++index) {
            auto* device = dynamic_cast<IBaseDevice*>(devices->GetByIndex(index));
            if (!device)
                continue;
            TQVObjectVec& mixers = device->GetVirtualMixers();
            for (std::uint32_t mixer = 0; mixer < mixers.Size(); ++mixer) {
                if (auto* object = dynamic_cast<TQVObject*>(mixers.GetByIndex(mixer)))
                    ClearReference(*object, MixerMemberName, id);
            }
        }
    }
    const std::int32_t position = matrix->Members().GetIndexOf(this);
    if (position >= 0)
        matrix->RemoveMemberCells(static_cast<std::uint32_t>(position));
    matrix->ForEachTalkbackKey([id](TQVObject& key) {
        ClearReference(key, u"TBSrc", id);
        ClearReference(key, u"TBDest", id);
    });
}

}  // namespace Qvd_ns

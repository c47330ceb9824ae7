/*
 * A talkback member ties together a place in the matrix, an audio range, two logic addresses and
 * an id registered with the project. It finds its surroundings through its parents: the vector,
 * then the matrix, then the talkback system, which gives the device. SetDefaults brings a new
 * member into the table, gives it an id and attaches it to the device; Reset takes all of this
 * back and must run while the member is still in the vector. Table cells go by position, while
 * keys and mixers refer to the member by id.
 */
#include "TalkbackMember.h"

#include "TalkbackMatrix.h"
#include "TalkbackSystem.h"

#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Values/BaseTypes.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/AudioIDProviders.h>
#include <QXMQVData/Logic/LogicAddressObject.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVSharedTypes.h>
#include <QXMQVData/Project/QVProjectIntf.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr char16_t MixerMemberName[] = u"TalkbackMemberID";
constexpr char16_t DestProviderName[] = u"DestLogicProviderID";
constexpr char16_t SrcProviderName[] = u"SrcLogicProviderID";
// The option words of the source's audio-id and the red-light logic's logic-id value types.
constexpr unsigned int SourceOptions = 255;
constexpr unsigned int RedLightOptions = 2;
// The kind of the project's value set in which audio ids register.
constexpr std::int32_t AudioIDValueKind = 2;

// One description serves all members. Being static it outlives each call, so AttachToDevice can
// hand out a span over it.
const TAudioIDCreationInfo& MemberAudioInfo()
{
    static const TAudioIDCreationInfo info(TTalkbackMember::AudioKind, 0, 1, false);
    return info;
}

// Answers null when the label value is of another class, so callers have to check.
TBVarString2* LabelString(const TQVObject& object)
{
    return dynamic_cast<TBVarString2*>(object.GetLabelValue());
}

// The comparison with the id keeps references to other members intact; only a match is set to 0,
// the value for no member.
void ClearReference(TQVObject& object, const char16_t* name, std::uint32_t id)
{
    TQXMPropertyData value;
    if (object.GetPropertyValue(name, value) && value.AsUInt() == id)
        (void)object.SetPropValue(name, 0U);
}

}  // namespace

TTalkbackMember::TTalkbackMember(IBlockObject* parent)
    : TQVObject(parent, 0, false, 0)
    , TSignalProvidingObject(this, {})
    , FDestProvider(std::make_unique<TLogicProviderID>(this, DestinationKind, 1, true, nullptr))
    , FSrcProvider(std::make_unique<TLogicProviderID>(this, SourceKind, 1, true, nullptr))
    , FLabelLCD(this, MaxLabelLCD, u"", vsoFixedSize, nullptr)
{
    // A member without a project is allowed: its id provider then gets no register.
    IQVProject* project = GetProject();
    // The provider holds the member's id as its own number: a member that goes never
    // renumbers the others, whose ids keys and mixers hold.
    FMemberIDProvider = std::make_unique<TItemIDProvider>(0, project ? project->AsIR() : nullptr,
                                                          GetIDScheme(SchemeNumber));
    SetClassID(&ClassID_TTalkbackMember, TQXMVarParam());
    SetElemName(u"TBMEMBER");
    // The properties are added last because they refer to the LCD label and the two logic
    // providers, which have to exist by then.
    AddFixedProperties();
}

TTalkbackMember::~TTalkbackMember()
{
    // The providers were given this object as their owner, so they are dropped here, while its
    // other fields and its base parts still stand.
    FDestProvider.reset();
    FSrcProvider.reset();
    FMemberIDProvider.reset();
}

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
    // Both texts are backed by value objects the member already has, not by storage of the
    // property.
    const TRow rows[] = {{u"Label", LabelString(*this)}, {u"LabelLCD", &FLabelLCD}};
    for (const TRow& row : rows) {
        TQXMPropertyInfoTypesEx info(row.Name, GetObjectLabelTypeOrPlain(), tstor(row.Value),
                                     taccReadWrite(), tpresDefault());
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
    // Without the project's value types (a member used alone) the source is left out.
    IQVProject* project = GetProject();
    const void* audioValues = project ? project->GetRegisteredValues(AudioIDValueKind) : nullptr;
    const ttyp sourceType(u"QV5_AUDIOID", static_cast<TQVObject*>(this),
                          TQXMVarParam(TQXMPropertyData(audioValues), TQXMPropertyData(u"Source"),
                                       TQXMPropertyData(SourceOptions)));
    // An empty type code means the value type could not be made. The property is then not added at
    // all, and DoIOObject passes over its name.
    if (sourceType.GetTypeCode() != Platform::VT_EMPTY) {
        TQXMPropertyInfoTypesEx info(u"Source", sourceType, tstorProperty(), taccReadWrite(),
                                     tpresDefault());
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
    const ttyp redLightType(
        u"QV5_LOGICID", static_cast<TQVObject*>(this),
        TQXMVarParam(TQXMPropertyData(static_cast<const void*>(LogicIDRegisterOf(*this))),
                     TQXMPropertyData(u"Red Light Logic"), TQXMPropertyData(RedLightOptions)));
    if (redLightType.GetTypeCode() != Platform::VT_EMPTY) {
        TQXMPropertyInfoTypesEx info(u"RedLightLogic", redLightType, tstorProperty(),
                                     taccReadWrite(), tpresDefault());
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
    AddProviderProperty(*this, DestProviderName, *FDestProvider);
    AddProviderProperty(*this, SrcProviderName, *FSrcProvider);
}

void TTalkbackMember::DoIOObject(TBlockFilter*& filter)
{
    {
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        for (const char16_t* name : {u"Source", u"Label", u"LabelLCD", DestProviderName,
                                     SrcProviderName, u"RedLightLogic"}) {
            // The source and the red-light logic may be absent, as AddFixedProperties adds them
            // only when their types exist.
            IQXMProperty* property = FindProperty(name, false);
            if (!property)
                continue;
            // The property IO leaves a range out: it is written as its first address.
            if (Platform::UStringView(name) == DestProviderName)
                (void)filter->DoIO(name, FDestProvider->AsHexNum(), nullptr);
            else if (Platform::UStringView(name) == SrcProviderName)
                (void)filter->DoIO(name, FSrcProvider->AsHexNum(), nullptr);
            else
                (void)filter->DoIOProperty(*property);
        }
    }
    // The signals and the id registration below belong to a full pass only.
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    IBlockObject* providers = &GetProviderList();
    (void)filter->DoIONamedBO(u"&APIDs", providers, ProvidersID);
    // The provider is brought to the id the member has after the read; later changes reach it
    // through OnIDChanged.
    if (filter->GetIOState() == ioRead)
        (void)FMemberIDProvider->SetIDValue(GetID());
}

std::int32_t TTalkbackMember::GetLogicProviderCount(bool /*flag*/)
{
    // The count has to agree with GetLogicProvider, which answers for the indexes 0 and 1. Without
    // a device both report nothing, although the two provider objects exist throughout.
    return GetDevice() ? 2 : 0;
}

ILogicProviderID* TTalkbackMember::GetLogicProvider(std::int32_t index, bool /*flag*/)
{
    if (!GetDevice())
        return nullptr;
    if (index == 0)
        return FDestProvider.get();
    return index == 1 ? FSrcProvider.get() : nullptr;
}

// There are three cases. Without a device everything is detached, whatever the first argument
// says. A fresh attachment starts from an empty range list and gives the logic providers the
// device to allocate from. Otherwise the present ranges are carried along and the logic addresses
// are registered again.
void TTalkbackMember::AttachToDevice(bool fresh, IBaseDevice* device)
{
    TAudioIDProviders& providers = GetProviderList();
    if (!device) {
        providers.Clear();
        (void)FDestProvider->SetAllocProvider(nullptr);
        (void)FSrcProvider->SetAllocProvider(nullptr);
        return;
    }
    const std::span<const TAudioIDCreationInfo> infos(&MemberAudioInfo(), 1);
    if (fresh) {
        // Clearing first makes sure that no range from an earlier device survives in the new list.
        providers.Clear();
        providers.Update(infos, device);
        (void)FDestProvider->SetAllocProvider(device->AsAllocProvider());
        (void)FSrcProvider->SetAllocProvider(device->AsAllocProvider());
        return;
    }
    providers.UpdateMoving(infos, device);
    (void)FDestProvider->Reregister();
    (void)FSrcProvider->Reregister();
}

TTalkbackMatrix* TTalkbackMember::Matrix() const
{
    // The direct parent is the member vector, and the matrix is one level above it. A member
    // outside a matrix gets null, which SetDefaults and Reset take as nothing to do.
    const IBlockObject* vector = GetParent();
    return dynamic_cast<TTalkbackMatrix*>(vector ? vector->GetParent() : nullptr);
}

IBaseDevice* TTalkbackMember::GetDevice() const
{
    // Each step up may fail, and any gap in the chain gives null, which the callers treat as a
    // member without a device.
    TTalkbackMatrix* matrix = Matrix();
    auto* system = dynamic_cast<ITalkbackSystem*>(matrix ? matrix->GetParent() : nullptr);
    return system ? system->GetMatrixDevice() : nullptr;
}

IAudioIDProvider* TTalkbackMember::GetDeviceProviderPart(const IAudioIDProvider* provider) const
{
    // The device asked is the range's own, not the one found through the matrix. An output range
    // leads to the device's output provider, any other to its input provider.
    IBaseDevice* device = provider ? provider->GetDevice() : nullptr;
    if (!device)
        return nullptr;
    return provider->IsOutput() ? device->GetOutputIDProvider() : device->GetInputIDProvider();
}

void TTalkbackMember::OnIDChanged(std::uint32_t oldID, std::uint32_t newID)
{
    TQVObject::OnIDChanged(oldID, newID);
    // The provider may not exist yet when an id changes, and a number it already holds is not set
    // again.
    if (FMemberIDProvider && FMemberIDProvider->GetIDValue() != newID)
        (void)FMemberIDProvider->SetIDValue(newID);
}

Platform::UString TTalkbackMember::GetLabelText() const
{
    const TBVarString2* label = LabelString(*this);
    return label ? label->GetText() : Platform::UString();
}

bool TTalkbackMember::SetLabel(Platform::UStringView label)
{
    const bool changed = TQVObject::SetLabel(label);
    // The LCD text is compared on its own, so it is brought back in line even when the main label
    // stays the same. With the label "Dir" and the LCD text "D1", setting "Dir" changes only the
    // LCD text and still answers true.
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
    // The cells are appended at the end of the table, which is right only for a member that is
    // already last in the vector. The id search starts at 1 because 0 means no member: with 1, 2
    // and 4 taken the new id is 3.
    matrix->AddMemberCells();
    (void)SetID(matrix->Members().GetLowestUniqueID(1), 0);
    (void)FMemberIDProvider->SetIDValue(GetID());
    // The device comes last, when the member already has its cells and its id.
    AttachToDevice(true, GetDevice());
}

void TTalkbackMember::Reset()
{
    TTalkbackMatrix* matrix = Matrix();
    const std::uint32_t id = GetID();
    // With the id 0 nothing can refer to the member, so there is nothing to take back.
    if (!matrix || id == 0)
        return;
    // Ids of the other members never change: only references to this one are cleared.
    IQVProject* project = GetProject();
    // Freed ids are handed out again by SetDefaults, so a reference left behind in a mixer or key
    // would later point to an unrelated new member.
    if (IBOBaseVector* devices = project ? project->GetAllDevices() : nullptr) {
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
    // The position can be found only while the member is still in the vector. When position 1 of 3
    // is removed, the last member moves to position 1 and has to find its cells in row and column
    // 1.
    const std::int32_t position = matrix->Members().GetIndexOf(this);
    if (position >= 0)
        matrix->RemoveMemberCells(static_cast<std::uint32_t>(position));
    // The audio range and both logic addresses are given back, so that other objects can use them.
    GetProviderList().Clear();
    FDestProvider->RemoveFromLogicIDs();
    FSrcProvider->RemoveFromLogicIDs();
    // The two ends are checked separately, so a key that names this member at one end keeps the
    // member at its other end.
    matrix->ForEachTalkbackKey([id](TQVObject& key) {
        ClearReference(key, u"TBSrc", id);
        ClearReference(key, u"TBDest", id);
    });
    // The id is released last, after the references to it have been cleared.
    FMemberIDProvider->Release();
}

}  // namespace Qvd_ns

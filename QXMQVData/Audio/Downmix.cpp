/*
 * Presents a downmix's signals and plug-in parameters as properties. The sources live in a vector,
 * the parameters as bit fields in the plug-in's words. SetupMultichannelSources builds both
 * property groups from that state and has to run after anything that changes the source vector,
 * which is why loading, copying and setting defaults all end with it. Source properties point
 * straight at the vector's elements, while parameter properties go through ReadParam and
 * WriteParam, which find the plug-in anew at each access.
 */
#include "Downmix.h"

#include <Platform/Base/VarType.h>
#include <Platform/Text/Format.h>
#include <QXMDSPData/DSPParamInfo.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/AudioIDProviders.h>
#include <QXMQVData/Ids/AudioIDTables.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVPresentations.h>
#include <QXMQVData/Objects/QVSharedTypes.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <array>
#include <span>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::uint32_t KindDownmix = 20;
constexpr std::int32_t DownmixAudioValues = 2;
constexpr char16_t DownmixLabelName[] = u"Label";
constexpr std::uint32_t MissingPluginFlags =
    Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelWarning;

TBVarString2* DownmixLabelOf(const TQVObject& object)
{
    return dynamic_cast<TBVarString2*>(object.GetLabelValue());
}

// Called from the constructor's initializer list, so it may use only the TQVObject part, which is
// built by then. Without a project it gives null.
TValueRegister* DownmixValues(const TQVObject& object)
{
    IQVProject* project = object.GetProject();
    return project ? project->GetRegisteredValues(DownmixAudioValues) : nullptr;
}

// The number must have been made from a TDownmix pointer, as SetupMultichannelSources does. One
// made from a base class pointer could be a different address.
TDownmix& DownmixOf(std::uintptr_t self)
{
    return *reinterpret_cast<TDownmix*>(self);
}

std::uint32_t FieldMask(const Qxmdspinfo_ns::TDSPParamInfo& param)
{
    // A width of 32 is handled apart because shifting a 32-bit value by 32 is undefined in C++. A
    // width of 5 gives 0x1F.
    return param.Width >= 32 ? 0xFFFFFFFFu : (1u << param.Width) - 1u;
}

// The parameter of the downmix function whose index the property carries.
const Qxmdspinfo_ns::TDSPParamInfo* ParamOf(const TQXMVarParam& params)
{
    // An unknown plug-in, an empty parameter list and an index past the end all give null, which
    // ReadParam and WriteParam turn into false.
    const Qxmdspinfo_ns::TDSPPlugInfo* info =
        Qxmdspinfo_ns::FindDSPPlugInfo(TDownmix::DownmixPluginID);
    if (!info || params.Count() == 0)
        return nullptr;
    const std::size_t index = params[0].AsUInt();
    return index < info->Params.size() ? &info->Params[index] : nullptr;
}

}  // namespace

TDownmix::TDownmix(IBlockObject* owner, std::uint32_t id)
    : TQVObject(owner, id, false, 2)
    , TSignalProvidingObject(this, {})
    , FPlugins(this, PluginsID, u"Vector", 0)
    , FMCSources(this, DownmixValues(*this), MCSourcesID, u"MCSource", 0)
{
    SetClassID(&ClassID_TDownmix, TQXMVarParam());
    SetElemName(u"DOWNMIX");
    TQXMPropertyInfoTypesEx label(DownmixLabelName, GetObjectLabelTypeOrPlain(),
                                  tstor(static_cast<IQXMClass*>(DownmixLabelOf(*this))),
                                  taccReadWrite(), tpresDefault());
    (void)TQXMPropertyManager::AddProperty(label, FixedGroupName);
}

TDownmix::~TDownmix() = default;

std::unique_ptr<IQXMClass> TDownmix::Create(IBlockObject* parent, TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TDownmix>(parent, 0);
}

void TDownmix::DoIOObject(TBlockFilter*& filter)
{
    {
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        // Only the label is streamed here, not the whole property list: the source and parameter
        // properties are views of data that the sources and plug-ins below carry.
        if (IQXMProperty* label = FindProperty(DownmixLabelName, false))
            (void)filter->DoIOProperty(*label);
    }
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    IBlockObject* plugins = &FPlugins;
    (void)filter->DoIONamedBO(u"&Plugins", plugins, PluginsID);
    IBlockObject* sources = &FMCSources;
    (void)filter->DoIONamedBO(u"&MCSources", sources, MCSourcesID);
    IBlockObject* providers = &GetProviderList();
    (void)filter->DoIONamedBO(u"&APIDs", providers, ProvidersID);
}

void TDownmix::AfterUpgradeData(TBlockFilter& /*filter*/)
{
    // Loading may have replaced the sources and the plug-in, so the properties are built again
    // from what is there now.
    SetupMultichannelSources();
}

bool TDownmix::Assign(const IQXMClass& source)
{
    auto* other = const_cast<TDownmix*>(dynamic_cast<const TDownmix*>(&source));
    if (!other)
        return false;
    // Signals are taken over only inside one device. Between devices, or without a device, this
    // downmix keeps its own sources while the label and plug-ins are still copied.
    if (GetDevice() && GetDevice() == other->GetDevice())
        FMCSources.CopyFrom(&other->FMCSources, nullptr);
    TBVarString2* label = DownmixLabelOf(*this);
    const TBVarString2* otherLabel = DownmixLabelOf(*other);
    if (label && otherLabel) {
        *label = *otherLabel;
        label->SetOwner(this);
    }
    // The plug-ins are replaced, not appended: the vector is emptied before the copies go in.
    FPlugins.Clear();
    for (std::uint32_t index = 0; index < other->FPlugins.Size(); ++index) {
        auto* from = dynamic_cast<TDSPPlugin*>(other->FPlugins.GetByIndex(index));
        auto* to = from ? dynamic_cast<TDSPPlugin*>(FPlugins.Insert(END)) : nullptr;
        if (!to)
            continue;
        (void)to->SetPlugin(static_cast<std::uint16_t>(from->GetPluginID()),
                            static_cast<std::uint8_t>(from->GetID() & 0xFF));
        // Copied after SetPlugin, so the other plug-in's words prevail over whatever that call
        // sets up.
        to->ParamWords().CopyFrom(&from->ParamWords());
    }
    // The source views point at elements the copy may have moved.
    SetupMultichannelSources();
    return true;
}

void TDownmix::SetDefaults()
{
    FPlugins.Resize(1);
    // Covers a Resize that leaves the vector empty, since GetPlugin needs a first entry.
    if (FPlugins.Size() == 0)
        (void)FPlugins.Insert(END);
    if (IDSPPlugin* plugin = GetPlugin())
        (void)plugin->SetPlugin(DownmixPluginID, 0);
    FMCSources.Resize(SourceCount, FMCSources.NewElement());
    std::array<TAudioIDCreationInfo, 2> ranges = {TAudioIDCreationInfo(KindDownmix, 1, 2, false),
                                                  TAudioIDCreationInfo(KindDownmix, 2, 8, true)};
    GetProviderList().Update(ranges, nullptr);
    // Provider ids count from 1, so the provider at index 0 gets the id 1.
    for (std::uint32_t index = 0; index < GetProviderList().Size(); ++index)
        if (IBlockObject* provider = GetProviderList().GetByIndex(index))
            (void)provider->SetID(index + 1, 0);
    // Has to come last, because it reads the number of sources and the plug-in set up above.
    SetupMultichannelSources();
}

void TDownmix::Reset()
{
    // Gives up only the signal providers; the sources and the plug-in stay until SetDefaults sets
    // them again.
    GetProviderList().Clear();
}

IDSPPlugin* TDownmix::GetPlugin() const
{
    // The downmix works with the first plug-in alone. Null means an empty vector or a first entry
    // of another kind.
    return FPlugins.Size() > 0 ? dynamic_cast<IDSPPlugin*>(FPlugins.GetByIndex(0)) : nullptr;
}

void TDownmix::SetupMultichannelSources()
{
    const std::uint32_t count = FMCSources.Size();
    // A single source is called "Mono Source"; several take their names from the table by
    // position. With ten sources, those at index 8 and 9 get an empty name.
    for (std::uint32_t index = 0; index < count; ++index) {
        // The channel-name table has eight rows; a source beyond them has no caption.
        const char16_t* caption = count == 1 ? u"Mono Source"
                                  : index < std::size(AudioChannelNames)
                                      ? AudioChannelNames[index].Long
                                      : u"";
        FMCSources[index].SetDataName(caption);
    }

    // Emptying the group first lets this method run any number of times without doubling its
    // properties.
    RemoveGroupProperties(MCSourcesGroupName);
    (void)SetGroupIndex(MCSourcesGroupName, MCSourcesGroupID);
    const ttyp_u sourceType(&ClassID_TAudioID, TQXMVarParam());
    const tpres& audioText = QVPresentationOrDefault(TQVPresentation::PresAudioID);
    for (std::uint32_t index = 0; index < count; ++index) {
        const Platform::UString name = Platform::Format(u"MCSOURCE_%u", index);
        // The property keeps the address of the element, so it holds only until the vector moves
        // its elements.
        TQXMPropertyInfoTypesEx info(name.c_str(), sourceType, tstor(&FMCSources[index]),
                                     taccReadWrite(), audioText);
        (void)TQXMPropertyManager::AddProperty(info, MCSourcesGroupName);
    }

    // Cleared before the checks below, so that an early return leaves an empty group and no
    // parameters from a previous run.
    RemoveGroupProperties(ParamsGroupName);
    (void)SetGroupIndex(ParamsGroupName, ParamsGroupID);
    const Qxmdspinfo_ns::TDSPPlugInfo* description =
        Qxmdspinfo_ns::FindDSPPlugInfo(DownmixPluginID);
    if (!description)
        return;
    if (!GetPlugin())
        Qxminfo_ns::LogMessage(MissingPluginFlags,
                               u"Downmix %u: no plug-in, its parameters are not shown", GetID());
    if (!GetPlugin())
        return;
    const auto self = reinterpret_cast<std::uintptr_t>(this);
    for (std::size_t index = 0; index < description->Params.size(); ++index) {
        const Qxmdspinfo_ns::TDSPParamInfo& param = description->Params[index];
        // The accessors are the same two functions for all parameters; this index is what tells
        // them which one is meant, and ParamOf turns it back into the description.
        const TQXMVarParam which{TQXMPropertyData(static_cast<unsigned int>(index))};
        // The word is reached through the plug-in at each access: a copy or a new plug-in
        // may put it elsewhere.
        const tacc access(&TDownmix::ReadParam, self, which, &TDownmix::WriteParam, self, which);
        // A negative minimum makes the property signed, any other unsigned. ReadParam decides by
        // the same test, so the two must change together.
        const ttyp type =
            param.Min < 0
                ? ttyp(Platform::VT_I4, param.Default, param.Min, param.Max)
                : ttyp(Platform::VT_UI4, static_cast<unsigned int>(param.Default),
                       static_cast<unsigned int>(param.Min), static_cast<unsigned int>(param.Max));
        TQXMPropertyInfoTypesEx info(param.Name, type, tstor(), access, tpresDefault());
        (void)TQXMPropertyManager::AddProperty(info, ParamsGroupName);
    }
}

bool TDownmix::ReadParam(std::uintptr_t self, TQXMPropertyData& value, const TQXMVarParam& params)
{
    const Qxmdspinfo_ns::TDSPParamInfo* param = ParamOf(params);
    IDSPPlugin* plugin = DownmixOf(self).GetPlugin();
    if (!param || !plugin)
        return false;
    const std::uint32_t word = plugin->GetParamLong(static_cast<std::uint32_t>(param->Word));
    // With Shift 4 and Width 4, the word 0xA5 gives the field 0xA.
    const std::uint32_t field = (word >> param->Shift) & FieldMask(*param);
    if (param->Min < 0) {
        // A two's-complement field: its top bit is the sign.
        const std::uint32_t sign = 1u << (param->Width - 1);
        // Flipping the sign bit and subtracting it extends the sign. For a width of 4, 0xA becomes
        // 2 - 8 = -6, and 0x3 becomes 11 - 8 = 3.
        value = TQXMPropertyData(static_cast<std::int32_t>((field ^ sign) - sign));
    } else {
        value = TQXMPropertyData(field);
    }
    return true;
}

bool TDownmix::WriteParam(std::uintptr_t self, TQXMPropertyData& value, const TQXMVarParam& params)
{
    const Qxmdspinfo_ns::TDSPParamInfo* param = ParamOf(params);
    IDSPPlugin* plugin = DownmixOf(self).GetPlugin();
    if (!param || !plugin)
        return false;
    const auto wordIndex = static_cast<std::uint32_t>(param->Word);
    const std::uint32_t mask = FieldMask(*param) << param->Shift;
    // Negative values work as well, as the mask keeps just the low bits: -6 with Shift 4 and Width
    // 4 becomes 0xA0. Bits that do not fit the field are cut off.
    const std::uint32_t field = (static_cast<std::uint32_t>(value.AsInt()) << param->Shift) & mask;
    // Several parameters can share a word, so it is read first and only the masked bits are
    // exchanged: 0x35 with the field 0xA0 becomes 0xA5.
    const std::uint32_t word = plugin->GetParamLong(wordIndex);
    (void)plugin->SetParamLong(wordIndex, (word & ~mask) | field);
    return true;
}

}  // namespace Qvd_ns

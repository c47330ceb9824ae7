/*
 * Keeps a mixer's automix group and its plug-in on the same number. The constructor makes the id
 * provider and the plug-in, SetDefaults draws a number from the provider and Reset gives it back.
 * A changed id is passed on to the plug-in's group parameter at once, and again just before the
 * object is streamed. The mixer is not stored but looked up from the group's place in the object
 * tree whenever it is asked for.
 */
#include <Platform/Text/Format.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Audio/AutomixGroup.h>
#include <QXMQVData/Audio/MixerMembers.h>
#include <QXMQVData/Dsp/DSPPlugin.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVSharedTypes.h>
#include <QXMQVData/Project/QVProjectIntf.h>

namespace Qvd_ns {

using namespace Bo_ns;

TAutomixGroup::TAutomixGroup(IBlockObject* owner, std::uint32_t id)
    : TQVXMLObject(owner, id, false, 0, u"TAutomixGroup")
{
    SetClassID(&ClassID_TAutomixGroup, TQXMVarParam());
    IQVProject* project = GetProject();
    // The provider is tied to the owner's mixer, and a group without a project passes null as the
    // register.
    FProvider = std::make_unique<TItemIDProvider>(this, MixerProviderOf(owner),
                                                  project ? project->AsIR() : nullptr,
                                                  GetIDScheme(SchemeNumber), MemberIDSpace(owner));
    FPlugin = std::make_unique<TDSPPlugin>(this);
    (void)FPlugin->SetPlugin(AutomixPlugin, 0);
    SetElemName(u"AMXGroup");
    if (auto* label = dynamic_cast<IQXMClass*>(GetLabelValue())) {
        TQXMPropertyInfoTypesEx info(u"Label", GetObjectLabelTypeOrPlain(), tstor(label),
                                     taccReadWrite(), tpresDefault());
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
}

TAutomixGroup::~TAutomixGroup()
{
    // reset() clears the pointer before it deletes the object, so a call back into GetPlugin or
    // OnIDChanged during the deletion finds null instead of a half-destroyed plug-in.
    FPlugin.reset();
    FProvider.reset();
}

std::unique_ptr<IQXMClass> TAutomixGroup::Create(IBlockObject* parent,
                                                 TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TAutomixGroup>(parent, 0);
}

void TAutomixGroup::DoIOObject(TBlockFilter*& filter)
{
    {
        // The braces end this scope object before the plug-in is streamed, so "Plugin" follows the
        // values block and does not lie inside it.
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        if (auto* label = dynamic_cast<IBlockValue*>(GetLabelValue()))
            (void)filter->DoIO(u"ObjectLabel", *label, nullptr);
    }
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    IBlockObject* plugin = FPlugin.get();
    (void)filter->DoIONamedBO(u"Plugin", plugin, 0);
}

Platform::UString TAutomixGroup::GetName() const
{
    // The letter is counted up from A by the id, so the id 2 gives "(AMX Group C)".
    return Platform::Format(u"(%s %c)", GetTypeText(), static_cast<char16_t>(u'A' + GetID()));
}

bool TAutomixGroup::Assign(const IQXMClass& source)
{
    const auto* other = dynamic_cast<const TAutomixGroup*>(&source);
    if (!other)
        return false;
    auto* label = dynamic_cast<TBVarString2*>(GetLabelValue());
    const auto* otherLabel = dynamic_cast<const TBVarString2*>(other->GetLabelValue());
    if (label && otherLabel) {
        *label = *otherLabel;
        // The label must name this group as its owner, whatever the assignment carried over from
        // the other one.
        label->SetOwner(this);
    }
    return true;
}

void TAutomixGroup::SetDefaults()
{
    (void)SetMixerID(GetMixerID());
    // SetMixerID has no effect in this class, so the number comes from the provider alone.
    FProvider->AllocateID();
}

void TAutomixGroup::Reset()
{
    FProvider->Release();
}

void TAutomixGroup::BeforeIO(TBlockFilter& /*filter*/)
{
    (void)FPlugin->SetParm(GroupParameter, static_cast<std::int32_t>(GetID()), false);
}

void TAutomixGroup::OnIDChanged(std::uint32_t /*oldID*/, std::uint32_t newID)
{
    // The id can change while no plug-in exists, for instance before the constructor has made it.
    if (FPlugin)
        (void)FPlugin->SetParm(GroupParameter, static_cast<std::int32_t>(newID), false);
}

IDSPPlugin* TAutomixGroup::GetPlugin()
{
    return FPlugin.get();
}

std::uint8_t TAutomixGroup::GetMixerID() const
{
    IVirtualMixer* mixer = MixerOfMember(*this);
    // The mixer's id is narrowed to 8 bits; NoMixer stands for a group that lies under no mixer.
    return mixer ? static_cast<std::uint8_t>(mixer->AsBO()->GetID()) : NoMixer;
}

IVirtualMixer* TAutomixGroup::GetVirtualMixer()
{
    return MixerOfMember(*this);
}

}  // namespace Qvd_ns

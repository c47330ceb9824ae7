/*
 * Gives a mixer's combined logic its label and its number. The object starts with the id 0;
 * SetDefaults then has the id provider allocate a number and Reset releases it. The mixer is found
 * from the object's place in the tree at each call, so there is no stored copy to keep up to date.
 */
#include <QXMData/Class/VarParam.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMQVData/Audio/CombinedLogic.h>
#include <QXMQVData/Audio/MixerMembers.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVSharedTypes.h>
#include <QXMQVData/Project/QVProjectIntf.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::uint8_t CombinedLogicBlockOptions = 2;

}  // namespace

// The id argument is ignored and the base gets 0, because the number is the provider's to give.
TCombinedLogic::TCombinedLogic(IBlockObject* owner, std::uint32_t /*id*/)
    : TQVObject(owner, 0, false, CombinedLogicBlockOptions)
{
    IQVProject* project = GetProject();
    // The provider must exist before SetDefaults or Reset runs, as both use it without a null
    // check.
    FProvider = std::make_unique<TItemIDProvider>(this, MixerProviderOf(owner),
                                                  project ? project->AsIR() : nullptr,
                                                  GetIDScheme(SchemeNumber), MemberIDSpace(owner));
    SetClassID(&ClassID_TCombinedLogic, TQXMVarParam());
    SetElemName(u"COMBINEDLOGIC");
    if (auto* label = dynamic_cast<IQXMClass*>(GetLabelValue())) {
        TQXMPropertyInfoTypesEx info(u"Label", GetObjectLabelTypeOrPlain(), tstor(label),
                                     taccReadWrite(), tpresDefault());
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
}

TCombinedLogic::~TCombinedLogic()
{
    // Dropped here while the object is still a complete TCombinedLogic, since the provider was
    // given a pointer to it.
    FProvider.reset();
}

std::unique_ptr<IQXMClass> TCombinedLogic::Create(IBlockObject* parent,
                                                  TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TCombinedLogic>(parent, 0);
}

void TCombinedLogic::DoIOObject(TBlockFilter*& filter)
{
    (void)filter->DoIOPropertyList(*this);
}

void TCombinedLogic::SetDefaults()
{
    FProvider->AllocateID();
}

void TCombinedLogic::Reset()
{
    FProvider->Release();
}

std::uint8_t TCombinedLogic::GetMixerID() const
{
    IVirtualMixer* mixer = MixerOfMember(*this);
    // Callers must expect NoMixer when the logic does not lie under a mixer.
    return mixer ? static_cast<std::uint8_t>(mixer->AsBO()->GetID()) : NoMixer;
}

IVirtualMixer* TCombinedLogic::GetVirtualMixer()
{
    return MixerOfMember(*this);
}

}  // namespace Qvd_ns

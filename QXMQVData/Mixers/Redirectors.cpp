/*
 * Lets a mixer's child stand in for an object held elsewhere, by keeping a plain pointer to it and
 * answering queries through casts. The target is fixed at construction and never deleted here, so
 * it must outlive the redirector's use of it. Questions about the mixer are answered from the
 * parent chain, not from the target.
 */
#include "Redirectors.h"

#include <QXMData/Class/ClassID.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/ConsoleNets.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectVec.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// The result is a reference, so the empty value for a missing parameter is static and outlives the
// call. A null class info and an index past the end both lead to it.
const TQXMPropertyData& RedirParam(const TQXMClassInfo* classInfo, std::size_t index)
{
    static const TQXMPropertyData none;
    if (!classInfo || index >= classInfo->GetParamCount())
        return none;
    return classInfo->GetParams()[index];
}

}  // namespace

template <class I>
TBORedirector<I>::TBORedirector(IBlockObject* owner, std::uint32_t id, TTarget* target)
    : IQXMClass(&EmptyClassID)
    , TBlockObject(owner, id, false, 0)
    , FTarget(target)
{}

template <class I>
TBORedirector<I>::~TBORedirector() = default;

template <class I>
TQVRedirector<I>::TQVRedirector(IBlockObject* owner,
                                std::uint32_t id,
                                typename TBORedirector<I>::TTarget* target)
    : TBORedirector<I>(owner, id, target)
{}

template <class I>
TQVRedirector<I>::~TQVRedirector() = default;

template <class I>
IBlockObject* TQVRedirector<I>::GetTarget() const
{
    // The cast goes across from the target's interface to its block object, so a null target or
    // one that is no block object gives null.
    return dynamic_cast<IBlockObject*>(this->TargetOf());
}

template <class I>
TBOBaseVector* TQVRedirector<I>::GetShownVector() const
{
    return dynamic_cast<TBOBaseVector*>(this->TargetOf());
}

template <class I>
std::uint8_t TQVRedirector<I>::GetMixerID() const
{
    const IBlockObject* parent = this->GetParent();
    // Only the low byte counts: a parent id of 0x0103 gives mixer 3.
    return parent ? static_cast<std::uint8_t>(parent->GetID() & 0xFF) : NoMixer;
}

template <class I>
IVirtualMixer* TQVRedirector<I>::GetVirtualMixer()
{
    // Starting from null gives a defined result when the search sets nothing, whose return value
    // is ignored.
    IVirtualMixer* mixer = nullptr;
    (void)FindVirtualMixer(this->GetParent(), mixer);
    return mixer;
}

// The header declares these instantiations extern and the template bodies stand only here, so a
// further target interface needs its lines in both places.
template class TBORedirector<IAudio>;
template class TBORedirector<IConsoleNets>;
template class TBORedirector<IBOBaseVector>;
template class TBORedirector<IKeyCarrier>;
template class TQVRedirector<IAudio>;
template class TQVRedirector<IConsoleNets>;
template class TQVRedirector<IBOBaseVector>;
template class TQVRedirector<IKeyCarrier>;

TRDConsoleNets::TRDConsoleNets(IBlockObject* owner, std::uint32_t id, IConsoleNets* target)
    : TQVRedirector<IConsoleNets>(owner, id, target)
{
    SetClassID(&ClassID_TRDConsoleNets, TQXMVarParam());
}

TQVObjRedir::TQVObjRedir(IBlockObject* owner, std::uint32_t id, IBOBaseVector* target)
    : TQVRedirector<IBOBaseVector>(owner, id, target)
{
    SetClassID(&ClassID_TQVObjRedir, TQXMVarParam());
}

std::unique_ptr<IQXMClass> TQVObjRedir::Create(IBlockObject* parent, TQXMClassInfo** classInfo)
{
    const TQXMClassInfo* info = classInfo ? *classInfo : nullptr;
    // A void pointer carries no type to check, so the parameter must have been stored as an
    // IBOBaseVector pointer. The address of another base of the same object would be misread.
    auto* target = static_cast<IBOBaseVector*>(const_cast<void*>(RedirParam(info, 1).AsPointer()));
    return std::make_unique<TQVObjRedir>(parent, RedirParam(info, 0).AsUInt(), target);
}

}  // namespace Qvd_ns

/*
 * Implements an audio item that consists of a label and an id drawn from a provider. The
 * constructor wires the provider to the device, the project's register and the id space of the
 * device's mute logics, but takes no id yet; SetDefaults allocates one and Reset releases it.
 */
#include "MuteLogic.h"

#include <QXMData/Class/VarParam.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Values/BlockValue.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/QVProjectIntf.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

IItemIDProvider* MuteLogicDeviceProvider(IBaseDevice* device)
{
    IItemIDProviding* providing = device ? device->AsItemIDProviding() : nullptr;
    return providing ? providing->GetItemIDProvider() : nullptr;
}

IIDSpace* MuteLogicIDSpace(IBaseDevice* device)
{
    // Each link of the chain may be missing, and the first null one makes the result null. The
    // space belongs to the vector that holds the device's mute logics, so they number themselves
    // within one space.
    IAudio* audio = device ? device->GetAudio() : nullptr;
    IQVObjectVec* logics = audio ? audio->GetMuteLogics() : nullptr;
    TBOBaseVector* vector = logics ? logics->AsVector() : nullptr;
    return vector ? vector->GetIDSpace() : nullptr;
}

}  // namespace

TMuteLogic::TMuteLogic(IBlockObject* parent)
    : TQVObject(parent, 0, false, 2)
{
    IQVProject* project = GetProject();
    // The device is looked up only inside a project; otherwise both helpers receive null and
    // return null.
    IBaseDevice* device = project ? GetDevice() : nullptr;
    FItemIDProvider = std::make_unique<TItemIDProvider>(
        this, MuteLogicDeviceProvider(device), project ? project->AsIR() : nullptr,
        GetIDScheme(SchemeNumber), MuteLogicIDSpace(device));
    SetClassID(&ClassID_TMuteLogic, TQXMVarParam());
    SetElemName(u"MUTELOGIC");
}

TMuteLogic::~TMuteLogic()
{
    FItemIDProvider.reset();
}

std::unique_ptr<IQXMClass> TMuteLogic::Create(IBlockObject* parent, TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TMuteLogic>(parent);
}

void TMuteLogic::DoIOObject(TBlockFilter*& filter)
{
    if (auto* label = dynamic_cast<IBlockValue*>(GetLabelValue()))
        (void)filter->DoIO(u"ObjectLabel", *label, nullptr);
}

void TMuteLogic::SetDefaults()
{
    FItemIDProvider->AllocateID();
}

void TMuteLogic::Reset()
{
    FItemIDProvider->Release();
}

}  // namespace Qvd_ns

/*
 * Gives the plugin object of a project its class id, element name and factory, and leaves the
 * plugin and parameter work to TBaseDSPPlugin, to which its methods pass their arguments and
 * results unchanged. TDSPPluginVec holds such plugins under an owner.
 */
#include "DSPPlugin.h"

#include <QXMQVData/Objects/QVClassIDs.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr char16_t DSPPluginElemName[] = u"DSPPLUGIN";

}  // namespace

TDSPPlugin::TDSPPlugin(IBlockObject* parent)
    : IQXMClass(&ClassID_TDSPPlugin)
    , TBaseDSPPlugin(parent)
{
    SetElemName(DSPPluginElemName);
}

TDSPPlugin::~TDSPPlugin() = default;

std::unique_ptr<IQXMClass> TDSPPlugin::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    // The caller owns the new object; the class info argument is not used.
    return std::make_unique<TDSPPlugin>(parent);
}

bool TDSPPlugin::SetPlugin(std::uint16_t pluginID, std::uint8_t instance)
{
    // The base class has to be named in this and the following forwards, since a plain call would
    // find the same method again and recurse without end.
    return TBaseDSPPlugin::SetPlugin(pluginID, instance);
}

std::uint32_t TDSPPlugin::GetPluginID() const
{
    return TBaseDSPPlugin::GetPluginID();
}

Platform::UString TDSPPlugin::GetParamText() const
{
    return TBaseDSPPlugin::GetParamText();
}

bool TDSPPlugin::GetParamInfo(std::uint32_t index, Qxmdspinfo_ns::TDSPParamInfo& info) const
{
    return TBaseDSPPlugin::GetParamInfo(index, info);
}

bool TDSPPlugin::SetParm(std::uint32_t index, std::int32_t value, bool allWords)
{
    return TBaseDSPPlugin::SetParm(index, value, allWords);
}

std::uint32_t TDSPPlugin::GetParamLong(std::uint32_t word) const
{
    return TBaseDSPPlugin::GetParamLong(word);
}

bool TDSPPlugin::SetParamLong(std::uint32_t word, std::uint32_t value)
{
    return TBaseDSPPlugin::SetParamLong(word, value);
}

std::int32_t TDSPPlugin::GetParm(std::uint32_t index) const
{
    return TBaseDSPPlugin::GetParm(index);
}

const Qxmdspinfo_ns::TDSPPlugInfo* TDSPPlugin::GetPlugInfo() const
{
    return TBaseDSPPlugin::GetPlugInfo();
}

TDSPPluginVec::TDSPPluginVec(IBlockObject* owner,
                             std::uint32_t childID,
                             const char16_t* elemName,
                             std::uint8_t capacity)
    : TBaseObjectVector<IDSPPlugin>(&ClassID_TDSPPlugin, owner, childID, elemName, capacity)
{}

TDSPPluginVec::~TDSPPluginVec() = default;

}  // namespace Qvd_ns

/*
 * Builds the configuration of one AES67 stream as an XML object that carries its own class id, and
 * puts no restriction of its own on source devices.
 */
#include "AES67StreamConfig.h"

#include <QXMData/Class/VarParam.h>
#include <QXMQVData/Objects/QVClassIDs.h>

namespace Qvd_ns {

using namespace Bo_ns;

TAES67StreamConfig::TAES67StreamConfig(IBlockObject* owner, std::uint32_t id)
    : TQVXMLObject(owner, id, true, 0, u"TAES67StreamConfig")
{
    SetClassID(&ClassID_TAES67StreamConfig, TQXMVarParam());
}

TAES67StreamConfig::~TAES67StreamConfig() = default;

std::unique_ptr<IQXMClass> TAES67StreamConfig::Create(IBlockObject* parent,
                                                      TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TAES67StreamConfig>(parent, 0);
}

bool TAES67StreamConfig::CheckSourceDevice(const ISourceIDValue* /*id*/,
                                           const ISourceCandidate* /*candidate*/,
                                           const void* /*record*/)
{
    // The arguments are not looked at, so null pointers get the same answer.
    return true;
}

}  // namespace Qvd_ns

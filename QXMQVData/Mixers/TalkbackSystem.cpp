#include <QXMData/Class/VarParam.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Mixers/TalkbackSystem.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

namespace Qvd_ns {

TTalkbackSystem::TTalkbackSystem(Bo_ns::IBlockObject* parent, std::uint32_t id)
    : TQVXMLObject(parent, id, false, 0, u"TTalkbackSystem")
{
    SetClassID(&ClassID_TTalkbackSystem, Bo_ns::TQXMVarParam());
    SetElemName(u"TBS");
}

TTalkbackSystem::~TTalkbackSystem() = default;

std::unique_ptr<Bo_ns::IQXMClass> TTalkbackSystem::Create(Bo_ns::IBlockObject* parent,
                                                          Bo_ns::TQXMClassInfo** /*info*/)
{
    return std::make_unique<TTalkbackSystem>(parent, 0);
}

void TTalkbackSystem::Reinit()
{
    IBaseDevice* device = GetMatrixDevice();
    IQVObject* object = device ? device->AsQVO() : nullptr;
    Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelDebug,
                           u"%s : TBD = %s", u"TTalkbackSystem::Reinit",
                           object ? object->AsEditObject()->GetLabel()
                                  : Platform::UString(u"(NONE)"));
}

}  // namespace Qvd_ns

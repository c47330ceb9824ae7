#include "CtrlQVProjectTree.h"

#include <QXMClientComponent/QXMCommunicationClient.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/TreeObject.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Dsp/DSPFrame.h>
#include <QXMQVData/Io/IOConfig.h>
#include <QXMQVData/Keys/KeyCarrierCollector.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Logic/ScriptLUA.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Mixers/TalkbackSystem.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVRedirector.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/Tft/TFTScheme.h>

#include <limits>

namespace Qvlogic_ns {

using Platform::UString;

namespace {

/// What the communication client answers for a device it knows no configuration of.
constexpr std::uint32_t NoConfigRecord = std::numeric_limits<std::uint32_t>::max();

Qxmcc_ns::IQXMCommunicationClient* Client()
{
    Qvd_ns::IQxmQV5App* editor = Qvd_ns::GetQV5App();
    return editor ? editor->GetCommunicationClient() : nullptr;
}

/// The client's configuration record of the device; 0 without client or project.
std::uint32_t ConfigRecordOf(Qvd_ns::IBaseDevice& device)
{
    Qxmcc_ns::IQXMCommunicationClient* client = Client();
    Qvd_ns::IQVObject* object = device.AsQVO();
    Qvd_ns::IQVProject* project = object ? object->GetProject() : nullptr;
    const Bo_ns::IBlockObject* block = object ? object->AsBO() : nullptr;
    if (!client || !project || !block)
        return 0;
    return client->GetDeviceTimeStamp(project->GetProjectID(), block->GetID());
}

UString DeviceSuffix(Qvd_ns::IBaseDevice& device)
{
    const std::uint32_t record = ConfigRecordOf(device);
    if (record == 0)
        return UString();
    if (record == NoConfigRecord)
        return u", No config";
    Qvd_ns::IQVObject* object = device.AsQVO();
    Bo_ns::TQXMPropertyManager* properties = object ? object->AsPropertyManager() : nullptr;
    const auto lastChange =
        properties ? properties->GetPropValue<std::uint32_t>(u"LastChange", false) : 0u;
    return record == lastChange ? UString(u", Online") : UString(u", Modified");
}

/// The frame registry's caption of the vector's element class.
UString VectorCaption(Bo_ns::IBaseObjectVector& vector)
{
    Qvd_ns::IQxmQV5App* editor = Qvd_ns::GetQV5App();
    const Bo_ns::TQXMClassID* classID = vector.GetClassID();
    return editor && classID ? editor->GetGUIEditorInfo(*classID).Caption : UString();
}

}  // namespace

UString TCtrlQVProjectTree::GetTreeObjectText(Bo_ns::IBlockObject* object)
{
    if (!object)
        return UString();
    // The fixed nodes first: some of them are tree objects too, whose numbered info text
    // ("0" for an unlabelled object outside a vector) says nothing in the tree.
    if (dynamic_cast<Qvd_ns::ITalkbackSystem*>(object))
        return u"Talkback";
    if (dynamic_cast<Qvd_ns::IKeyCarrierCollector*>(object))
        return u"Virtual Keys";
    if (dynamic_cast<Qvd_ns::ITFTScheme*>(object))
        return u"TFT Views";
    if (dynamic_cast<Qvd_ns::IScriptLUA*>(object))
        return u"QXM Script";
    // A device's own members: unlabelled and outside any vector, their info text is the bare
    // number, so they show the caption or part name they give themselves.
    if (auto* overview = dynamic_cast<Qvd_ns::TIOConfig*>(object))
        return overview->GetCaption(0);
    if (auto* frame = dynamic_cast<Qvd_ns::TDSPFrame*>(object))
        return frame->GetCaption(0);
    if (auto* logic = dynamic_cast<Qvd_ns::TLogic*>(object))
        return logic->GetConfigPartName();
    if (dynamic_cast<Bo_ns::ITreeObject*>(object)) {
        auto* projectObject = dynamic_cast<Qvd_ns::IQVObject*>(object);
        UString text = projectObject ? projectObject->GetInfoText() : UString();
        if (auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(object))
            text += DeviceSuffix(*device);
        return text;
    }
    if (auto* vector = dynamic_cast<Bo_ns::IBaseObjectVector*>(object))
        return VectorCaption(*vector);
    if (auto* redirector = dynamic_cast<Qvd_ns::IQVRedirector*>(object)) {
        auto* target = dynamic_cast<Bo_ns::IBaseObjectVector*>(redirector->GetTarget());
        return target ? VectorCaption(*target) : UString();
    }
    // A leaf of the tree that names itself (the administration, for one).
    if (auto* projectObject = dynamic_cast<Qvd_ns::IQVObject*>(object))
        return projectObject->GetInfoText();
    return UString();
}

UString TCtrlQVProjectTree::GetElementText(Bo_ns::IQXMEditObject* object,
                                           std::int32_t /*column*/,
                                           std::int32_t& /*index*/)
{
    return GetTreeObjectText(dynamic_cast<Bo_ns::IBlockObject*>(object));
}

std::int32_t TCtrlQVProjectTree::GetElementImageIndex(Bo_ns::IQXMEditObject* object,
                                                      std::int32_t /*column*/,
                                                      std::int32_t& /*flags*/)
{
    auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(object);
    if (device && GetElementLevel(object) == 1 && ConfigRecordOf(*device) == NoConfigRecord)
        return 0;
    return -1;
}

}  // namespace Qvlogic_ns

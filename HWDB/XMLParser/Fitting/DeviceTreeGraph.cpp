#include "DeviceTreeGraph.h"

#include <HWDB/XMLParser/Fitting/FitConstants.h>
#include <HWDB/XMLParser/Fitting/HWFitConnect.h>
#include <HWDB/XMLParser/Fitting/HWFitPart.h>
#include <HWDB/XMLParser/Fitting/HWFitter.h>
#include <Platform/Diag/Console.h>
#include <Platform/Io/AtomicFile.h>
#include <Platform/System/Shell.h>
#include <Platform/Text/Format.h>
#include <Platform/Threads/Event.h>
#include <QXMData/Class/CachedCast.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/HWInfo/ResourceValue.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <exception>
#include <map>
#include <string>

namespace Hwinfo_ns {

namespace DeviceTreeGraphDetail {

constexpr char16_t GraphHeader[] =
    u"digraph { headlabel=\"Connection and resource distribution chart\"\n"
    u"remincross=\"true\"\n"
    u"ranksep=\"2.5\"\n";
constexpr char16_t NodeFormat[] = u"%d [label=\"\\nUnit%d\\n%s\\n%s\" shape=\"box\"]\n";
constexpr char16_t ResourceSeparator[] = u"------\\n";
constexpr char16_t PartValueFormat[] = u"%s=%s\\n";
constexpr char16_t EdgeFormat[] = u"  %s [taillabel=\"%s\" headlabel=\"%s\" label=\"%s\" "
                                  u"color=\"%s\" dir=\"none\" style=\"%s\"]\n";
constexpr char16_t CapacityFormat[] = u"%s=%s/%s\\n";
constexpr char16_t EdgeColor[] = u"#000000";
constexpr char16_t RendererParameters[] = u"%s -Gcharset=latin1 -Tsvg -otree%d.svg";
constexpr char16_t RendererFailedLine[] = u"could not create dot file for image!\n";
constexpr char16_t WriteFailedFormat[] = u"Could not write %s: %s";

// The fitting's category, as a warning.
constexpr std::uint32_t ChartWarning =
    (FIT_TRACE & ~Qxminfo_ns::LogLevelMask) | Qxminfo_ns::LogLevelWarning;

IDeviceTreeChartOutput* InstalledOutput = nullptr;

std::uint32_t IDOf(IHWFitPart* part)
{
    Bo_ns::IHWInfo* info = part ? part->AsHWInfo() : nullptr;
    return info ? info->AsBlockObject()->GetID() : 0;
}

// The resource's text in the database's language, as the fitting messages name it.
Platform::UString ResourceName(Bo_ns::IHWInfoDB* database, std::uint32_t id)
{
    return QuoteGraphText(database ? database->GetStringByID(id) : Platform::UString());
}

Platform::UString PartResourceText(THWFitter& fitter, THWFitPart& part)
{
    std::map<std::uint32_t, Bo_ns::TResourceValue> values;
    part.CollectValues(values);
    Platform::UString text = ResourceSeparator;
    for (const auto& [id, value] : values) {
        if (fitter.IsResourceIgnored(id) || !fitter.IsResourceTraced(id))
            continue;
        text += Platform::Format(PartValueFormat, ResourceName(fitter.GetHWInfoDB(), id),
                                 QuoteGraphText(Bo_ns::ResourceValueToText(value)));
    }
    return text;
}

Platform::UString ConnectionResourceText(THWFitter& fitter, THWFitConnect& connect)
{
    std::map<std::uint32_t, Bo_ns::TResourceValue> capacities;
    connect.CollectCapacities(capacities);
    Platform::UString text;
    for (const auto& [id, capacity] : capacities) {
        if (!Bo_ns::IsCapacityValue(capacity) || !fitter.IsResourceTraced(id))
            continue;
        text += Platform::Format(
            CapacityFormat, ResourceName(fitter.GetHWInfoDB(), id),
            QuoteGraphText(Bo_ns::ResourceValueToText(connect.GetCarriedValue(id, nullptr))),
            QuoteGraphText(Bo_ns::ResourceValueToText(connect.Capacity(id))));
    }
    return text;
}

}  // namespace DeviceTreeGraphDetail

using namespace DeviceTreeGraphDetail;

Platform::UString QuoteGraphText(Platform::UStringView text)
{
    Platform::UString quoted;
    quoted.reserve(text.size());
    for (const char16_t c : text) {
        if (c == u'"' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    return quoted;
}

Platform::UString BuildDeviceTreeGraph(THWFitter& fitter, bool withResources)
{
    Platform::UString graph = GraphHeader;
    THWDBObjectVector& parts = fitter.GetParts();
    for (std::uint32_t index = 0; index < parts.Size(); ++index) {
        auto* part = Bo_ns::CachedCast<THWFitPart>(parts.GetByIndex(index));
        if (!part || !fitter.IsPartTraced(part->GetID()))
            continue;
        const auto id = static_cast<std::int32_t>(part->GetID());
        graph +=
            Platform::Format(NodeFormat, id, id, QuoteGraphText(part->GetLongText()),
                             withResources ? PartResourceText(fitter, *part) : Platform::UString());
    }
    graph += u'\n';
    THWDBObjectVector& connections = fitter.GetConnections();
    for (std::uint32_t index = 0; index < connections.Size(); ++index) {
        auto* connect = Bo_ns::CachedCast<THWFitConnect>(connections.GetByIndex(index));
        if (!connect)
            continue;
        if (!fitter.IsPartTraced(IDOf(connect->GetEnd(false)))
            && !fitter.IsPartTraced(IDOf(connect->GetEnd(true))))
            continue;
        graph += Platform::Format(EdgeFormat, QuoteGraphText(connect->GetName()),
                                  QuoteGraphText(connect->GetEndText(false, false)),
                                  QuoteGraphText(connect->GetEndText(true, false)),
                                  withResources ? ConnectionResourceText(fitter, *connect)
                                                : Platform::UString(),
                                  EdgeColor, connect->IsRedundant() ? u"dotted" : u"solid");
    }
    graph += u"}\n";
    return graph;
}

void THWFitter::WriteDeviceTreeGraph(bool withResources, std::int32_t index)
{
    const Platform::UString graph = BuildDeviceTreeGraph(*this, withResources);
    IDeviceTreeChartOutput& output = DeviceTreeChartOutput();
    // A chart is a diagnostic aid: a file it cannot write must not end the fit around it.
    try {
        output.WriteGraph(DeviceTreeFileName, graph);
    } catch (const std::exception& error) {
        Qxminfo_ns::LogMessage(ChartWarning, WriteFailedFormat, DeviceTreeFileName,
                               Platform::Utf8ToUString(error.what()));
        return;
    }
    const Platform::UString parameters =
        Platform::Format(RendererParameters, DeviceTreeFileName, index);
    if (output.StartRenderer(parameters) <= 32) {
        Platform::Console::Write(RendererFailedLine);
        return;
    }
    output.Wait(DeviceTreeRenderWaitMs);
    output.OpenPicture(DeviceTreePicture);
}

void TDeviceTreeChartOutput::WriteGraph(const Platform::UString& fileName,
                                        const Platform::UString& text)
{
    const std::string bytes = Platform::UStringToCp1252(text);
    Platform::WriteFileAtomic(fileName,
                              {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

std::intptr_t TDeviceTreeChartOutput::StartRenderer(const Platform::UString& parameters)
{
    return Platform::ShellExecute(0, u"open", DeviceTreeRenderer, parameters, u"",
                                  Platform::SW_HIDE);
}

void TDeviceTreeChartOutput::Wait(std::uint32_t ms)
{
    Platform::TEvent neverSet;
    (void)neverSet.WaitForPumping(ms);
}

void TDeviceTreeChartOutput::OpenPicture(const Platform::UString& fileName)
{
    (void)Platform::ShellExecute(0, u"open", fileName, u"", u"", Platform::SW_SHOWNORMAL);
}

IDeviceTreeChartOutput& DeviceTreeChartOutput()
{
    static TDeviceTreeChartOutput real;
    return InstalledOutput ? *InstalledOutput : real;
}

void SetDeviceTreeChartOutput(IDeviceTreeChartOutput* output)
{
    InstalledOutput = output;
}

}  // namespace Hwinfo_ns

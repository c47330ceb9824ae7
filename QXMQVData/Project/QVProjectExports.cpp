/*
 * Turns a project's ids and names into text lines and writes such lines to a file. The two
 * builders only append to the caller's list, so one list can collect several exports, and nothing
 * reaches the disk until the list is passed to the save function. Both leave the device lines to
 * the devices themselves, visited in index order.
 */
#include "QVProjectExports.h"

#include <Platform/Io/AtomicFile.h>
#include <Platform/Io/Stream.h>
#include <Platform/Text/Format.h>
#include <Platform/Text/StringList.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Devices/AllocProvider.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Project/QVProjectIntf.h>

#include <cstdint>
#include <string>

namespace Qvd_ns {

using Platform::TStringList;
using Platform::UString;

namespace {

// A null vector yields no calls, and an entry that is null or no IBaseDevice is skipped, so the
// callback can take a reference.
template <class TExport>
void ForEachDevice(IQVProject& project, TExport exportLines)
{
    Bo_ns::IBOBaseVector* devices = project.GetAllDevices();
    for (std::uint32_t index = 0; devices && index < devices->Size(); ++index) {
        if (auto* device = dynamic_cast<IBaseDevice*>(devices->GetByIndex(index)))
            exportLines(*device);
    }
}

}  // namespace

void BuildIDNamesText(IQVProject& project, TStringList& lines)
{
    ForEachDevice(project, [&lines](IBaseDevice& device) { device.ExportIDNames(lines); });
}

void BuildGlobalLogicsINIText(IQVProject& project, TStringList& lines)
{
    IQVObject* root = project.AsQVO();
    (void)lines.Add(u"[Project]");
    (void)lines.Add(Platform::Format(
        u"ID=%s", root->AsPropertyManager()->GetPropertyText(u"ProjectID", nullptr, u"")));
    (void)lines.Add(u"\n\n[GlobalLogics]");
    (void)lines.Add(u"; ID = Name");
    for (const ILogicProviderID* provider :
         project.AsAllocProvider()->GetRegisteredLogicProviders()) {
        // A local id of the project, so that its text finds the range it names.
        TLogicID id(root->AsBO());
        // The printed key is one less than the registered id: id 0x0012 gives "0x0011=" and its
        // display text.
        id.ReInit(provider->GetLogicID());
        (void)lines.Add(Platform::Format(u"0x%04x=%s", provider->GetLogicID() - 1,
                                         id.GetDisplayText(false, false)));
    }
    ForEachDevice(project, [&lines](IBaseDevice& device) { device.ExportIDLists(lines); });
}

bool SaveTextExport(const TStringList& lines, const UString& fileName)
{
    std::string bytes;
    for (std::size_t index = 0; index < lines.Count(); ++index) {
        bytes += Platform::UStringToCp1252(lines.Strings(index));
        bytes += "\r\n";
    }
    try {
        // Only stream errors become false; any other exception reaches the caller. An empty list
        // writes zero bytes.
        Platform::WriteFileAtomic(
            fileName, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    } catch (const Platform::EStreamError&) {
        return false;
    }
    return true;
}

}  // namespace Qvd_ns

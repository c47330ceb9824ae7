/*
 * Offers the platform's file-open dialog as an application service. Creation and destruction go
 * through two free functions that turn a platform exception into a log entry and a failure value.
 * The service keeps no dialog between calls: each request builds one, fills it, runs it and drops
 * it.
 */
#include <Platform/Base/Exception.h>
#include <Platform/Ui/FileDialogs.h>
#include <QXMInstaller/Services/QXMServiceDialogs.h>
#include <QXMUtil/Log/InfoFormatter.h>

namespace Qxmsvc_dialogs {

using Platform::UString;
using Qxminfo_ns::LogMessage;

namespace {

constexpr std::uint32_t CreateErrorFlags = 0x202;

// The extension with its dot; none when the file name has none.
UString ExtensionOf(const UString& fileName)
{
    // A dot counts only after the last slash: "a.b/file" has no extension, while "a.b/file.txt"
    // has ".txt".
    const std::size_t dot = fileName.find_last_of(u'.');
    const std::size_t slash = fileName.find_last_of(u"/\\");
    if (dot == UString::npos || (slash != UString::npos && dot < slash))
        return u"";
    return fileName.substr(dot);
}

}  // namespace

TQXMServiceDialogs* CreateServiceDialogs()
{
    try {
        return new TQXMServiceDialogs();
    } catch (const Platform::Exception& error) {
        LogMessage(CreateErrorFlags, u"Could not create TQXMServiceDialogs: %s", error.Message());
        return nullptr;
    }
}

bool DestroyServiceDialogs(Qxmutil_ns::IQXMAppService* service)
{
    try {
        // Null or a service of another class casts to null here; deleting that does nothing, and
        // the result is still true.
        delete dynamic_cast<TQXMServiceDialogs*>(service);
    } catch (const Platform::Exception& error) {
        LogMessage(CreateErrorFlags, u"Could not delete IQXMAppService(%p): %s",
                   static_cast<const void*>(service), error.Message());
        return false;
    }
    return true;
}

bool TQXMServiceDialogs::StartService(Qxmutil_ns::IQXMApp* /*app*/,
                                      const Platform::TGUID& /*classID*/)
{
    (void)AddClassID(ClassID_TQXMServiceDialogs);
    return true;
}

bool TQXMServiceDialogs::StopService(Qxmutil_ns::IQXMApp* /*app*/,
                                     const Platform::TGUID& /*classID*/)
{
    // There is nothing to release, as no state outlives a call.
    return true;
}

bool TQXMServiceDialogs::OpenFileDialog(UString& fileName,
                                        Platform::UStringView filter,
                                        std::uint32_t options,
                                        Platform::UStringView title,
                                        std::int32_t filterIndex)
{
    const std::unique_ptr<Platform::Ui::TOpenDialog> dialog =
        Platform::Ui::GetFileDialogs().CreateOpenDialog();
    if (!dialog)
        return false;
    dialog->FileName = fileName;
    dialog->Options = options;
    dialog->Filter = UString(filter);
    dialog->FilterIndex = filterIndex;
    // The extension of the incoming name becomes the default one, so "plan.cfg" proposes ".cfg".
    dialog->DefaultExt = ExtensionOf(fileName);
    dialog->Title = UString(title);
    if (!dialog->Execute())
        return false;
    // Written only after the user accepts, so a cancelled or unavailable dialog leaves the
    // caller's name as it was.
    fileName = dialog->FileName;
    return true;
}

}  // namespace Qxmsvc_dialogs

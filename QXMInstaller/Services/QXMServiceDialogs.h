#pragma once

#include <Platform/Base/Guid.h>
#include <Platform/Text/UString.h>
#include <QXMUtil/App/AppService.h>

#include <cstdint>

namespace Qxmsvc_dialogs {

constexpr Platform::TGUID ClassID_TQXMServiceDialogs = {
    0x957669F2, 0xCF76, 0x4E1C, {0xB5, 0xEB, 0xEE, 0x41, 0x3C, 0xD0, 0xD6, 0x5B}};

/// The platform's file dialogs for code below the GUI.
class IQXMServiceDialogs
{
public:
    virtual ~IQXMServiceDialogs() = default;
    virtual void* GetObject() = 0;
    /// Shows the file-open dialog modally; true when the user chose a file, whose path the
    /// file name then holds. The filter index is 1-based.
    virtual bool OpenFileDialog(Platform::UString& fileName,
                                Platform::UStringView filter,
                                std::uint32_t options,
                                Platform::UStringView title,
                                std::int32_t filterIndex) = 0;
};

class TQXMServiceDialogs : public Qxmutil_ns::TQXMAppServiceBase, public IQXMServiceDialogs
{
public:
    bool StartService(Qxmutil_ns::IQXMApp* app, const Platform::TGUID& classID) override;
    bool StopService(Qxmutil_ns::IQXMApp* app, const Platform::TGUID& classID) override;

    void* GetObject() override { return this; }
    bool OpenFileDialog(Platform::UString& fileName,
                        Platform::UStringView filter,
                        std::uint32_t options,
                        Platform::UStringView title,
                        std::int32_t filterIndex) override;
};

/// The component list's functions: a new service (null, logged, when it cannot be made) and
/// its destruction.
TQXMServiceDialogs* CreateServiceDialogs();
bool DestroyServiceDialogs(Qxmutil_ns::IQXMAppService* service);

}  // namespace Qxmsvc_dialogs

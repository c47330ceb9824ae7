#pragma once

#include "CliPresenter.h"
#include "CommandLine.h"

#include <Platform/Text/UString.h>

#include <memory>
#include <string>
#include <string_view>

namespace Bo_ns {
class IBlockObject;
class IQXMProperty;
class TQXMPropertyData;
}  // namespace Bo_ns

namespace Qvd_ns {
class TBaseDevice;
class IBaseDevice;
class IIOUnit;
class IQVProject;
class TIOUnit;
class TQVProjectManager;
}  // namespace Qvd_ns

namespace Qxmcc_ns {
class TQXMCommunicationClient;
}  // namespace Qxmcc_ns

namespace Qxmcli_ns {

/// The value a command line's text gives the property.
Bo_ns::TQXMPropertyData PropertyValue(Bo_ns::IQXMProperty& property, const std::string& text);
/// Whether the property holds the value PropertyValue made: a change handler that refuses a
/// value keeps the old one and still lets the write succeed.
bool HoldsValue(Bo_ns::IQXMProperty& property, const Bo_ns::TQXMPropertyData& value);

/// Runs the commands of a qxmcli run on the project manager: results go to the output sink,
/// failures with their reason to the error sink. A failed open or save names the message the
/// manager showed through the presenter, when one is given, and the filter's error result.
class TCliRunner
{
public:
    TCliRunner(Qvd_ns::TQVProjectManager& manager,
               const TCliOptions& options,
               TLineSink out,
               TLineSink err,
               TCliPresenter* presenter = nullptr);
    ~TCliRunner();
    TCliRunner(const TCliRunner&) = delete;
    TCliRunner& operator=(const TCliRunner&) = delete;

    /// The options that set the manager: the backup count and folder.
    void ApplyOptions();
    /// Runs the command; false when it failed or threw (its reason went to the error sink).
    bool Run(const TCliCommand& command);

private:
    bool Fail(std::string_view command, std::string_view reason);
    /// What made the file operation fail, after the failure's text: the message shown during
    /// the command and the filter result, each when there is one.
    std::string FileFailure(std::string text);
    /// saved; else false, with the failure to save the file reported.
    bool Saved(std::string_view command, Platform::UStringView fileName, bool saved);
    /// The active project; null, with the failure reported, without one.
    Qvd_ns::IQVProject* Project(std::string_view command);

    bool New(const TCliCommand& command);
    bool Open(const TCliCommand& command);
    bool Info(const TCliCommand& command);
    bool Tree(const TCliCommand& command);
    bool Children(const TCliCommand& command);
    bool Add(const TCliCommand& command);
    bool Delete(const TCliCommand& command);
    bool Get(const TCliCommand& command);
    bool Set(const TCliCommand& command);
    bool Validate(const TCliCommand& command);
    bool Fix(const TCliCommand& command);
    bool Save(const TCliCommand& command);
    bool SaveXML(const TCliCommand& command);
    bool AutoSave(const TCliCommand& command);
    bool Archive(const TCliCommand& command);
    bool AddDevice(const TCliCommand& command);
    bool AddUnit(const TCliCommand& command);
    bool SetType(const TCliCommand& command);
    bool SetMode(const TCliCommand& command);
    bool ExportIDs(const TCliCommand& command);
    bool ExportIDLists(const TCliCommand& command);
    bool LogicRanges(const TCliCommand& command);
    bool CompressLogic(const TCliCommand& command);
    bool DedupLogic(const TCliCommand& command);
    bool DeviceConfig(const TCliCommand& command);
    bool TFTExport(const TCliCommand& command);
    bool TFTImport(const TCliCommand& command);
    bool Script(const TCliCommand& command);
    bool DSPFit(const TCliCommand& command);
    bool Fit(const TCliCommand& command);
    bool KeyFunctions(const TCliCommand& command);
    bool Connect(const TCliCommand& command);
    bool Disconnect(const TCliCommand& command);
    /// The device of the command's first argument with its wizard data made; none (the
    /// failure reported) without one.
    Qvd_ns::TBaseDevice* WizardDevice(const TCliCommand& command);
    bool Wizard(const TCliCommand& command);
    bool Transfer(const TCliCommand& command);
    bool ReadConfig(const TCliCommand& command);
    /// The device the user picks, connected for a transfer; null, with the failure reported,
    /// when none was picked or it cannot be reached.
    Qxmcc_ns::TQXMCommunicationClient* ConnectDevice(std::string_view command, std::uint32_t& did);
    /// Closes the connection of a transfer and reports its result.
    bool EndTransfer(std::string_view command, std::uint32_t result);
    bool WizardInit(const TCliCommand& command);
    bool WizardValidate(const TCliCommand& command);
    bool WizardLeave(const TCliCommand& command);

    /// The project's object of the UID text, "." the project itself; null, with the failure
    /// reported, when there is none.
    Bo_ns::IBlockObject*
    FindObject(std::string_view command, Qvd_ns::IQVProject& project, const std::string& uidText);
    /// The device of the UID text; null, with the failure reported, for anything else.
    Qvd_ns::IBaseDevice* FindDevice(std::string_view command, const std::string& uidText);
    /// The device that holds the object of the UID text, or that it is; null, with the
    /// failure reported, when there is none.
    Qvd_ns::IBaseDevice* FindDeviceOf(std::string_view command, const std::string& uidText);
    /// The unit of the UID text; null, with the failure reported, for anything else.
    Qvd_ns::TIOUnit* FindUnit(std::string_view command, const std::string& uidText);

    /// The object's line of "tree": element name, id, UID and label, indented by depth.
    void PrintLine(const Bo_ns::IBlockObject& object, int depth);
    void PrintTree(const Bo_ns::IBlockObject& object, int depth);
    /// The unit's line of "add-unit": "unit UID LABEL UNITID".
    void PrintUnitLine(Qvd_ns::IIOUnit& unit);

    Qvd_ns::TQVProjectManager& FManager;
    const TCliOptions& FOptions;
    TLineSink FOut;
    TLineSink FErr;
    TCliPresenter* FPresenter;
    /// Made by the first command that reaches a device.
    std::unique_ptr<Qxmcc_ns::TQXMCommunicationClient> FClient;
};

}  // namespace Qxmcli_ns

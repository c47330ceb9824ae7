#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Ids/RegisteredValue.h>
#include <QXMQVData/Ids/PotProviderID.h>

#include <cstdint>

namespace Bo_ns {
class IBOBaseVector;
class IObjectTagManager;
class IUndoManager;
class TItemRegister;
class TObjectsList;
class TTreeObject;
}  // namespace Bo_ns

namespace Qvd_ns {

class IAllocProvider;
class IBaseDevice;
class ICloneDeviceFinalizer;
class IDocuData;
class IEncoder;
class IExtraData;
class IGlobalData;
class IIDProviderCollection;
class IIOUnit;
class IQVLogicMonitor;
class IQVObject;
class IQVProjectManager;
struct TAfterLoadProc;
struct TUnitItemIdent;

// The block ids of the project's optional vectors, which also decide the kind of the devices
// they hold.
constexpr std::uint32_t BID_Project_FrameDevs = 6;
constexpr std::uint32_t BID_Project_RouterDevs = 8;
constexpr std::uint32_t BID_Project_StageBoxDevs = 9;
constexpr std::uint32_t BID_Project_ThirdPartyDevs = 10;
constexpr std::uint32_t BID_Project_History = 11;
constexpr std::uint32_t BID_Project_NetDevices = 13;
constexpr std::uint32_t BID_Project_OldLocationNames = 14;
constexpr std::uint32_t BID_Project_LocationNames = 16;
constexpr std::uint32_t BID_Project_CloneDevs = 17;

/// The face of a project root through which its objects reach the project: its devices, its
/// project-wide data, its undo manager, item register and id providers, and the services the
/// objects call. The getters only hand out members; they create nothing.
class IQVProject
{
public:
    virtual ~IQVProject() = default;

    /// The device with that number in "AllDevices"; null when there is none.
    virtual IBaseDevice* GetDevice(std::uint32_t number) = 0;
    /// Queues the procedure under the key (a data version word) to run once the whole
    /// project is read.
    virtual void AddAfterLoadProc(std::uint32_t key, const TAfterLoadProc& proc) = 0;
    virtual IAllocProvider* AsAllocProvider() = 0;
    virtual IQVObject* AsQVO() = 0;
    virtual const IQVObject* AsQVO() const = 0;
    /// The register of the project's item ids; null while the project has none.
    virtual Bo_ns::TItemRegister* AsIR() = 0;
    virtual const Bo_ns::TItemRegister* AsIR() const = 0;
    virtual Bo_ns::TTreeObject* AsTreeObject() = 0;
    /// The project manager the project was made by; null for a project made without one.
    virtual IQVProjectManager* GetProjectManager() = 0;
    /// The unit the ident names; null when its device or unit does not exist.
    virtual IIOUnit* FindUnit(const TUnitItemIdent& ident) = 0;
    /// The registered values of the kind: 1 logic ids, 2 audio ids, 3 pot ids, 4 stream name
    /// ids; null for any other kind.
    virtual Bo_ns::TValueRegister* GetRegisteredValues(std::int32_t kind) = 0;
    virtual IGlobalData* GetGlobalData() = 0;
    virtual const IGlobalData* GetGlobalData() const = 0;
    virtual IExtraData* GetExtraData() = 0;
    virtual IQVLogicMonitor* GetLogicMonitor() = 0;
    /// The XML-defined "Vector" of keys.
    virtual Bo_ns::IBOBaseVector* GetXMLDataVector() = 0;
    /// Every device of the project, whatever vector owns it, under its device number.
    virtual Bo_ns::IBOBaseVector* GetAllDevices() = 0;
    virtual Bo_ns::IBOBaseVector* GetBaseDevices() = 0;
    virtual Bo_ns::IBOBaseVector* GetNetDevices() = 0;
    virtual Bo_ns::IBOBaseVector* GetCloneDevices() = 0;
    virtual Bo_ns::IBOBaseVector* GetThirdPartyDevices() = 0;
    virtual Bo_ns::IBOBaseVector* GetHistory() = 0;
    virtual Bo_ns::IBOBaseVector* GetLocationNames() = 0;
    virtual IDocuData* GetDocuData() = 0;
    /// The project's own undo manager; null while the project has none.
    virtual Bo_ns::IUndoManager* GetUndoManager() = 0;
    /// The data version of the file the project was last read from or written to.
    virtual std::uint32_t GetLoadedFileVersion() const = 0;
    /// Appends a history entry with the text, recorded in the open edit operation.
    virtual void AddHistoryMessage(Platform::UStringView text, bool hidden) = 0;
    /// AddAfterLoadProc, unless the same procedure is queued under the key already.
    virtual void AddAfterLoadProcOnce(std::uint32_t key, const TAfterLoadProc& proc) = 0;
    /// Forgets the procedures queued for the object, which is going: an object read outside
    /// an open (an undo, a paste) queues them too, and may be gone before the next run.
    virtual void RemoveAfterLoadProcs(const void* object) = 0;
    /// What the project is being read or written as (set by the project manager): 0 idle, 1
    /// references checked after an open, 2 written in binary form, 5 written as XML.
    virtual std::uint16_t& GetIOWord() = 0;
    virtual void SetLoadedFileVersion(std::uint32_t version) = 0;
    /// Tells the application of a change in the project (code, data): code 1 a logic id, 5 an audio
    /// id goes away (data the id). Nothing while an open is in progress or the project is being
    /// destroyed.
    virtual void NotifyApplication(std::int32_t code, const void* data) = 0;
    /// Tells the project's change observer of a change of the kind in the device: the action
    /// (1 changed, 2 deleted) and its value. Nothing without an observer.
    virtual void NotifyChange(std::int32_t /*kind*/,
                              std::uint32_t /*device*/,
                              std::int32_t /*action*/,
                              std::uintptr_t /*value*/)
    {}
    /// The ProjectID's first four code page 1252 bytes, the first in the top byte; 0 for
    /// missing ones.
    virtual std::uint32_t GetProjectIDBigEndian() const = 0;
    /// The same bytes, the first in the low byte.
    virtual std::uint32_t GetProjectID() const = 0;
    /// Writes the current user's display name to "LastEditor" and the time to "LastChange".
    virtual void StampLastEditor() = 0;
    /// The manager of the project's object tags; null while the project has none.
    virtual Bo_ns::IObjectTagManager* GetTagManager() = 0;
    /// The project's id providers; null while the project has none.
    virtual IIDProviderCollection* GetIDProviders() = 0;
    virtual ICloneDeviceFinalizer* GetCloneDeviceFinalizer() = 0;

    // Once a project is read: the conversions that need the whole tree, then the move to the
    // newest hardware-database data set and the refit of the family devices.
    /// Runs the queued procedures by ascending key, each queue front to back, and empties the
    /// queue; a procedure that throws ends the run, and its exception reaches the caller.
    virtual void RunAfterLoadProcs() = 0;
    /// The text the procedures append to; it becomes a hidden history entry after the run.
    virtual Platform::UString& GetAfterLoadMessage() = 0;
    /// Every registered audio id re-initialised without provider, value 0.
    virtual void ReInitAllAudioIDs() = 0;
    /// Refits the family devices; false once a refit did not complete.
    virtual bool RunConfigVersionUpdates() = 0;
    /// Moves the project from its database version to the newest data set's.
    virtual void UpdateHWInfoVersion() = 0;
    /// The database version before the last update; 0 when there was none since the clear.
    virtual std::uint32_t GetPreviousHWInfoVersion() const = 0;
    virtual void ClearPreviousHWInfoVersion() = 0;
    virtual bool IsHWInfoUpdateRunning() const = 0;
    /// How many more devices may send logic control: "MAX_LOGIC_SENDERS" less the devices
    /// that do; below 0 when too many do.
    virtual std::int32_t CheckMaxLogicSenders() = 0;
    /// Lists the device's registered pot providers of the kinds, by kind rank and address,
    /// then with kind 5 the global pots; answers the length of the list.
    virtual std::uint32_t CollectPotProviders(const TPotFilter& kinds, std::uint32_t device) = 0;
    /// Entry index of a fresh collection; null beyond its end.
    virtual IPotProviderID*
    GetPotProvider(const TPotFilter& kinds, std::uint32_t device, std::uint32_t index) = 0;
    /// The encoder of entry index of a fresh collection; null beyond its end.
    virtual IEncoder*
    GetPotEncoder(const TPotFilter& kinds, std::uint32_t device, std::uint32_t index) = 0;
    /// Appends one entry per collected provider: its encoder's object, the pot address and
    /// the text with the unit's label; "(unknown)" without encoder.
    virtual Bo_ns::TObjectsList&
    ListPotEncoders(const TPotFilter& kinds, std::uint32_t device, Bo_ns::TObjectsList& list) = 0;
    /// Renames the stream names X@Y.Z.W whose component of the level (3 X, 2 Y, 1 Z, 0 W) is
    /// the old text: the result of the last rename, false when none was made.
    virtual bool RenameStreamNames(Platform::UStringView oldText,
                                   Platform::UStringView newText,
                                   std::int32_t level) = 0;
};

}  // namespace Qvd_ns

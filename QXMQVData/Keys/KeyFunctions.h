#pragma once

// The process-wide catalogue of key functions and key-function groups: the tree the
// key-function picker shows, the captions, where each function sits and which carriers and
// part types may take it. Built on demand from the hardware database and the active project's
// item register, kept until it is cleared. Main thread only, without a lock.

#include <Platform/Text/UString.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace Bo_ns {
class IHWInfoDB;
class IItemIDProvider;
class TItemRegister;
}  // namespace Bo_ns

namespace Qvd_ns {
class IKeyCarrier;
class IQVProject;
}  // namespace Qvd_ns

namespace Keyfunctions_ns {

/// What the listener is told. The catalogue never tells 3.
constexpr std::int32_t kfcLoadBegins = 1;
/// Also told to a newly installed listener while the catalogue is loaded.
constexpr std::int32_t kfcLoadFinished = 2;
constexpr std::int32_t kfcClearBegins = 4;
constexpr std::int32_t kfcClearFinished = 5;
constexpr std::int32_t kfcInstalled = 6;
/// Told to the listener that is being replaced or removed.
constexpr std::int32_t kfcRemoved = 7;

/// The id schema numbers that tell a provider's kind.
constexpr std::uint32_t KeyFunctionSchemaNumber = 72;
constexpr std::uint32_t KeyFunctionGroupSchemaNumber = 73;
/// Node kinds.
constexpr std::int32_t kfkGroup = 1;
constexpr std::int32_t kfkFunction = 2;
/// Groups nested deeper are not expanded: the database is outside input.
constexpr std::int32_t MaxGroupDepth = 64;

using TKFListener = void (*)(void* userData, std::int32_t code);
/// Where a load finds the active project; the application object's by default.
using TKFProjectSource = Qvd_ns::IQVProject* (*)();

struct TKFLoadInfo;

/// One node of the tree: a group or a key function at one place.
class TKFStructInfo : public Bo_ns::TQXMEditObject
{
public:
    /// The group's or function's caption.
    Platform::UString GetLabel() const override;
    /// A node's caption is the catalogue's, never its own.
    bool SetLabel(Platform::UStringView /*label*/) override { return false; }
    void AssignEditObject(const Bo_ns::IQXMEditObject& /*source*/) override {}

    /// Expands this group node: its members become nodes, member groups are expanded in
    /// turn. The node must be the root or one of the catalogue's nodes.
    void LoadCatalogue(Bo_ns::IHWInfoDB& database, Bo_ns::TItemRegister& items, TKFLoadInfo& load);

    /// kfkGroup, kfkFunction, -1 not set.
    std::int32_t Kind = -1;
    /// What resolved the node's name; null for the root and for names without one.
    Bo_ns::IItemIDProvider* Provider = nullptr;
    /// Into the group infos (groups) or the function infos (functions); -1 not set.
    std::int32_t InfoIndex = -1;
    /// -1 for top-level nodes and the root.
    std::int32_t ParentIndex = -1;
    /// The node's index among the nodes; -1 for the root.
    std::int32_t OwnIndex = -1;
    std::vector<std::uint32_t> Children;
    /// Indices into the shared filter sets; -1 none.
    std::int32_t CarrierTypeFilter = -1;
    std::int32_t PartTypesAllowed = -1;
    std::int32_t PartTypesDenied = -1;
};

struct TKFInfo
{
    std::uint16_t ID = 0;
    Platform::UString Caption;
    /// Qualified: a name without prefix got "KEYFUNCTION." in front.
    Platform::UString Name;
    /// The node indices the function occurs at.
    std::set<std::int32_t> Placements;
};

struct TKFGroupInfo
{
    Platform::UString Name;
    Platform::UString Caption;
    /// Member name as caption, evaluated id as id (0x7ffffffa: did not evaluate).
    Bo_ns::TObjectsList Members;
};

/// The subtree of a top-level group: the node indices above OwnIndex up to LastIndex.
struct TKFRootInfo
{
    std::int32_t LastIndex = -1;
    std::int32_t OwnIndex = -1;
};

struct TKFLoadInfo
{
    std::int32_t Depth = -1;
    std::set<Platform::UString> Visited;
    Platform::UString Diagnostics;
};

using TKFInfos = std::vector<TKFInfo>;
using TKFStructInfos = std::vector<TKFStructInfo>;
using TKFGroupInfos = std::vector<TKFGroupInfo>;
using TKFIdInfoIndexMap = std::map<std::uint16_t, std::int32_t>;
using TKFGroupNameInfoIndexMap = std::map<Platform::UString, std::int32_t>;
using TKFSIdxRootInfo = std::map<std::int32_t, TKFRootInfo>;

/// "KEYFUNCTIONGROUP" gives "QV5_KEY_FUNCTION_GROUP", "KEYFUNCTION" "QV5_KEY_FUNCTION" (any
/// case); any other prefix comes back upper-cased.
Platform::UString KeyFunctionValueTypeName(Platform::UStringView prefix);
bool IsKeyFunctionPrefix(Platform::UStringView prefix);

// Building and listening.
/// Clears first when asked, then builds the catalogue unless it is loaded; the loaded flag.
/// Without an active project or a database nothing starts: false.
bool LoadKeyFunctionsConfig(bool clearFirst);
/// Empties a loaded catalogue; nothing when it is not loaded.
void ClearKeyFunctionsConfig();
/// False, calling nothing, when this function and user data are installed already; null
/// removes the listener.
bool SetKeyFunctionsConfigListener(TKFListener listener, void* userData);
/// Null restores the application object's active project.
void SetKeyFunctionsProjectSource(TKFProjectSource source);
/// The problem lines of the last load, kept until the next clear.
const Platform::UString& GetKeyFunctionsLoadDiagnostics();
/// The same, one element per line without its line end.
std::vector<Platform::UString> GetKeyFunctionsLoadDiagnosticsLines();
bool IsKeyFunctionsConfigLoaded();

// Queries. Those marked so load the catalogue when it is not loaded.
/// The node; the invalid node out of range. Loads.
const TKFStructInfo& GetKeyFunctionStructInfo(std::int32_t index);
/// The tree's root node, whose children are the top-level nodes.
const TKFStructInfo& GetKeyFunctionRootStructInfo();
std::int32_t GetKeyFunctionStructInfoCount();
/// The first top-level node accepting both; false and null otherwise. Loads.
bool FindKeyFunctionRoot(std::int32_t carrierType,
                         std::int32_t partType,
                         const TKFStructInfo*& node);
/// The function's caption, with group the caption of the group it sits in on the carrier's
/// path in front. Loads.
Platform::UString
GetKeyFunctionText(std::uint16_t id, Qvd_ns::IKeyCarrier* carrier, bool withGroup);
/// By index or by id; the invalid info when there is none. Never loads.
const TKFInfo& GetKeyFunctionInfo(std::uint32_t value, bool byIndex);
std::int32_t GetKeyFunctionInfoCount();
/// The group; the empty group out of range.
const TKFGroupInfo& GetKeyFunctionGroupInfo(std::int32_t index);
Platform::UString GetKeyFunctionInfoText(std::int32_t kind, std::int32_t index);
bool IsKeyCarrierTypeAccepted(std::int32_t carrierType, const TKFStructInfo& node);
bool IsPartTypeAccepted(std::int32_t partType, const TKFStructInfo& node);
bool IsKeyCarrierTypeAcceptedOnPath(std::int32_t node, std::int32_t carrierType);
bool IsPartTypeAcceptedOnPath(std::int32_t node, std::int32_t partType);
bool IsKeyFunctionAllowedForCarrierType(const TKFInfo& info, std::int32_t carrierType);
bool IsKeyFunctionAllowedForPartType(const TKFInfo& info, std::int32_t partType);
/// The one carrier type the function is bound to; 0 otherwise.
std::int32_t GetKeyFunctionCarrierType(std::uint16_t id);
/// The function's node inside the top-level node's subtree; -1 otherwise. Loads.
std::int32_t GetKeyFunctionPosition(std::int32_t top, std::uint16_t id);
bool IsValidKeyFunctionInfo(const TKFInfo& info);
bool IsValidKeyFunctionStructInfo(const TKFStructInfo& node);
/// The shared filter sets; an empty set for an index that is none.
const std::set<std::int32_t>& GetKeyCarrierTypeSet(std::int32_t index);
const std::set<std::uint16_t>& GetPartTypeSet(std::int32_t index);
std::int32_t GetKeyCarrierTypeSetCount();
std::int32_t GetPartTypeSetCount();
/// The top-level range of a top-level node; null for any other.
const TKFRootInfo* GetKeyFunctionRootInfo(std::int32_t top);

}  // namespace Keyfunctions_ns

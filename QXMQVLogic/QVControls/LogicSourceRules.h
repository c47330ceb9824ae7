#pragma once

#include "LSNodeData.h"
#include "LogicSourceCatalogIntf.h"
#include "LogicTreeSettings.h"

#include <QXMQVData/Ids/LogicSourcePattern.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace Qvlogic_ns {

/// A category row of the logic-source tree: caption and node kind.
struct TLogicCategory
{
    const char16_t* Caption;
    std::uint8_t Kind;
};

/// The rows at the top of every tree, in display order.
extern const std::array<TLogicCategory, 3> LogicRootRows;
/// The categories of a device, in display order.
extern const std::array<TLogicCategory, 24> LogicDeviceCategories;
/// The categories of a mixer of a device with two or more mixers, in display order.
extern const std::array<TLogicCategory, 9> LogicMixerCategories;
/// The system logic ids "System Functions" lists, in display order.
extern const std::array<std::uint8_t, 17> SystemFunctionIDs;

/// Builds the logic-source tree as plain records from the catalog's answers and decides what
/// is shown for a destination. Nothing here touches a widget: the worker runs it, the view
/// maps the result.
class TLogicSourceRules
{
public:
    /// The mixer filter that lets key carriers of every mixer pass.
    static constexpr std::uint8_t AnyMixer = 255;
    static constexpr std::uint32_t ChannelOffLogicID = 28;
    static constexpr std::uint32_t MixerFunctionCount = 18;

    using TProgress = std::function<void(std::uint32_t percent)>;
    using TCancelled = std::function<bool()>;

    explicit TLogicSourceRules(ILogicSourceCatalog& catalog);

    ILogicSourceCatalog& Catalog() const { return FCatalog; }

    /// Takes the settings of a run; a rebuild empties the acceptance cache and builds the
    /// destination pattern of the current value (all devices off).
    void Begin(const TLogicTreeSettings& settings);
    const TLogicTreeSettings& Settings() const { return FSettings; }
    TLogicTreeSettings& Settings() { return FSettings; }

    /// The number of top-level nodes of the settings.
    std::uint32_t RootCount();
    /// Every node of the tree under an unnamed root, with their visibility set; null when the
    /// run was cancelled on the way. Progress is reported per top-level node when it changed.
    std::unique_ptr<TLSNode> Build(const TProgress& progress, const TCancelled& cancelled);
    /// The visibility pass over the node's children; whether any is visible. A cancelled pass
    /// stops at once and answers false.
    bool UpdateVisibility(TLSNode& node, const TCancelled& cancelled);
    /// Whether the source passes the destination pattern (cached per pair of pattern texts).
    bool Passes(TLSNode& node);
    std::size_t CacheSize() const { return FCache.size(); }

    /// The first visible node whose value equals the value but for the flank; null for none.
    static TLSNode* FindFocus(TLSNode& root, std::uint32_t value);
    /// The caption of a key node: "VKey n", the carrier's name, or "Key n"; with ": " and the
    /// label, or "?" for an unlabelled resource request. Answers whether the key is labelled.
    static bool KeyCaption(const TLogicKey& key, Platform::UString& caption);

private:
    Qvd_ns::IBaseDevice* ListedDevice();
    void InitRoot(TLSNode& root);
    void InitDeviceLevel(TLSNode& node, Qvd_ns::IBaseDevice& device, std::uint32_t position);
    void InitChildren(TLSNode& node);
    void InitMixerChildren(TLSNode& node);
    TLSNode& AddChild(TLSNode& parent);
    void AddSource(TLSNode& parent,
                   std::uint32_t value,
                   std::uint8_t kind,
                   bool labelled,
                   const Platform::UString* caption = nullptr);
    void AddObjects(TLSNode& node,
                    TLogicSourceGroup group,
                    std::size_t valueIndex,
                    std::uint8_t kind,
                    bool typeKind,
                    bool alwaysLabelled,
                    bool ownCaption);
    void AddCleanFeeds(TLSNode& node);
    void AddKeys(TLSNode& node);
    /// Whether the node's device has exactly one mixer (one) or two or more (!one).
    bool MixerCountIs(const TLSNode& node, bool one);
    void Collect(TLSNode& node, const std::vector<TLogicSourceObject>& objects);

    ILogicSourceCatalog& FCatalog;
    TLogicTreeSettings FSettings;
    Qvd_ns::TLogicTargetInfo FTarget;
    Platform::UString FTargetText;
    std::map<Platform::UString, bool> FCache;
    /// The visibility pass met a cancel.
    bool FStopped = false;
};

}  // namespace Qvlogic_ns

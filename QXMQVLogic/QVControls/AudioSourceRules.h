#pragma once

#include "ASNodeData.h"
#include "AudioSourceCatalogIntf.h"

#include <array>
#include <cstdint>

namespace Qvlogic_ns {

/// A category row of the audio-source tree: caption, node kind and what it lists.
struct TAudioCategory
{
    const char16_t* Caption;
    std::uint32_t Kind;
};

/// The categories under a device, in display order.
extern const std::array<TAudioCategory, 15> AudioDeviceCategories;
/// The categories under a mixer of a device with two or more mixers, in display order.
extern const std::array<TAudioCategory, 5> AudioMixerCategories;

/// The node rules of the audio-source tree: kinds, children counts, source collection and
/// the visibility test, over the catalog's answers. The tree widget only calls them, so
/// every rule runs without a window.
class TAudioSourceRules
{
public:
    /// The mixer filter that lets objects of every mixer pass.
    static constexpr std::uint8_t AnyMixer = 255;

    explicit TAudioSourceRules(IAudioSourceCatalog& catalog);

    IAudioSourceCatalog& Catalog() const { return FCatalog; }

    /// The device the tree lists (0 none) and whether every device is listed instead.
    void SetDeviceNumber(std::uint32_t number) { FDeviceNumber = number; }
    std::uint32_t DeviceNumber() const { return FDeviceNumber; }
    void SetAllDevices(bool on) { FAllDevices = on; }
    bool AllDevices() const { return FAllDevices; }

    /// The number of top-level nodes: the none entry and every device, or the categories and
    /// mixers of the one device.
    std::uint32_t RootCount();
    /// Fills the node at index under the parent (null: a top-level node); parentIndex is the
    /// parent's position among its siblings. Answers whether the node has children.
    bool InitNode(TASNodeData* parent,
                  std::uint32_t parentIndex,
                  std::uint32_t index,
                  TASNodeData& node);
    /// The number of children of the node at position index; fills a category's source list.
    std::uint32_t ChildCount(TASNodeData& node, std::uint32_t index);
    /// Appends (or, without append, replaces the list with) the ids of the objects' ranges of
    /// the kind; objects of another mixer than the filter are skipped. The list's length.
    static std::uint32_t CollectSources(const std::vector<TAudioSignalObject>& objects,
                                        std::uint32_t kind,
                                        TASNodeData& node,
                                        std::uint8_t mixerFilter,
                                        bool append);
    /// The number of ids a range of the format gives: 1, 2, 6, or the range's own count.
    static std::uint32_t ChannelsOfFormat(std::uint32_t format, std::uint32_t ownCount);

    /// Whether the node passes the current value's acceptance (sources only; other nodes
    /// always pass, no current value lets no source pass).
    bool Passes(TASNodeData& node, Qvd_ns::IAudioID* current);
    /// Whether the node is shown: it passes, a node above the sources also needs a shown
    /// child, and with hideUnlabeled a node below the categories needs a label.
    static bool
    IsShown(const TASNodeData& node, bool passes, bool anyChildShown, bool hideUnlabeled);
    /// Whether two values name the same source when the phase bit is ignored.
    static bool SameSource(std::uint32_t a, std::uint32_t b);

private:
    Qvd_ns::IBaseDevice* ListedDevice();
    void InitCategory(const TAudioCategory& category, TASNodeData& node);
    void InitMixer(std::uint32_t index, TASNodeData& node);
    std::uint32_t SourceCount(TASNodeData& node);
    std::uint32_t CollectGroup(TASNodeData& node,
                               TAudioSignalGroup group,
                               std::uint32_t kind,
                               std::uint8_t filter,
                               bool append);

    IAudioSourceCatalog& FCatalog;
    std::uint32_t FDeviceNumber = 0;
    bool FAllDevices = false;
};

}  // namespace Qvlogic_ns

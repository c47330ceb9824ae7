#pragma once

#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMQVData/Mixers/VirtualMixerVirtualChild.h>
#include <QXMQVData/Objects/QVXMLObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

class IDSPPlugin;
class TDSPPlugin;

/// An automix group as other objects see it.
class IAutomixGroup
{
public:
    virtual ~IAutomixGroup() = default;

    virtual IQVObject* AsQVO() = 0;
    virtual Bo_ns::IItemIDProviding* AsItemIDProviding() = 0;
    virtual IDSPPlugin* GetPlugin() = 0;
};

/// One of the three automix groups of a mixer (0 to 2, "AMX Group A" to "C"), with the
/// automix plug-in whose "Group" parameter always carries the group's number.
class TAutomixGroup : public TQVXMLObject,
                      public IVirtualMixerVirtualChild,
                      public IAutomixGroup,
                      public Bo_ns::IItemIDProviding
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TAutomixGroup")

    static constexpr std::uint32_t SchemeNumber = 80;
    static constexpr std::uint16_t AutomixPlugin = 61;
    static constexpr std::uint32_t GroupParameter = 5;

    TAutomixGroup(Bo_ns::IBlockObject* owner, std::uint32_t id);
    ~TAutomixGroup() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// "Values" with "ObjectLabel", then the plug-in as "Plugin" unless the flags ask for the
    /// values only.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetTypeText() const override { return u"AMX Group"; }
    /// "(AMX Group A)" for the group 0.
    Platform::UString GetName() const override;
    /// From another group, the label.
    bool Assign(const Bo_ns::IQXMClass& source) override;

    /// A free number of the mixer.
    void SetDefaults() override;
    void Reset() override;
    /// The plug-in carries the group's number into the file.
    void BeforeIO(Bo_ns::TBlockFilter& filter) override;
    void OnIDChanged(std::uint32_t oldID, std::uint32_t newID) override;

    IQVObject* AsQVO() override { return this; }
    Bo_ns::IItemIDProviding* AsItemIDProviding() override { return this; }
    IDSPPlugin* GetPlugin() override;
    Bo_ns::IItemIDProvider* GetItemIDProvider() override { return FProvider.get(); }

    /// The id of the mixer that holds the group.
    std::uint8_t GetMixerID() const override;
    /// The group's mixer follows from where it lies: no effect.
    bool SetMixerID(std::uint8_t /*mixer*/) override { return false; }
    /// The parent of the group's vector.
    IVirtualMixer* GetVirtualMixer() override;

private:
    std::unique_ptr<Bo_ns::TItemIDProvider> FProvider;
    std::unique_ptr<TDSPPlugin> FPlugin;
};

}  // namespace Qvd_ns

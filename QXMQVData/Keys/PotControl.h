#pragma once

#include <QXMQVData/Objects/QVXMLObject.h>

#include <cstdint>
#include <memory>

namespace Bo_ns {
class IItemIDRefBase;
class TQXMPropertyManager;
}  // namespace Bo_ns

namespace Qvd_ns {

class ILogicID;
class IPotID;

/// A device's pot control as the rest of the program sees it.
class IPotControl
{
public:
    virtual ~IPotControl() = default;

    virtual IQVObject* AsQVO() = 0;
};

/// A logic function of a device that blends one pot to a target level when its start
/// condition becomes true; an element of the logic container's "PotControl" vector.
class TPotControl : public TQVXMLObject, public IPotControl
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TPotControl")

    static constexpr std::uint16_t DefaultBlendTime = 50;
    static constexpr std::uint32_t ExtPotInfoChild = 2;

    explicit TPotControl(Bo_ns::IBlockObject* parent);
    ~TPotControl() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// "Values", then, when writing, the extra information of the pot; a stored one is
    /// skipped on reading, since every write builds it afresh.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetTypeText() const override { return u"PC"; }
    std::uint32_t GetEditFlags() const override { return 1; }
    /// Takes the values of another pot control; any other source changes nothing.
    bool Assign(const Bo_ns::IQXMClass& source) override;

    IQVObject* AsQVO() override { return this; }

private:
    void AddFixedProperties();
};

/// The named property's object value as a pot id; null when missing or of another kind.
IPotID* GetPotIDProperty(Bo_ns::TQXMPropertyManager& properties, Platform::UStringView name);
/// The named property's object value as a logic id; null when missing or of another kind.
ILogicID* GetLogicIDProperty(Bo_ns::TQXMPropertyManager& properties, Platform::UStringView name);
/// The named property's object value as an item-id reference; null when missing or of
/// another kind.
Bo_ns::IItemIDRefBase* GetItemIDRefProperty(Bo_ns::TQXMPropertyManager& properties,
                                            Platform::UStringView name);

}  // namespace Qvd_ns

#pragma once

#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

/// A soft pot of a device's audio system, an element of its "SoftPot" list: a pot that
/// another pot provides.
class TSoftPot : public TQVObject
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TSoftPot")

    static constexpr char16_t PotProviderIDName[] = u"PotProviderID";
    /// The low 16 bits name the providing pot, the top byte its device (0: the own one).
    static constexpr std::uint32_t PotMask = 0xFFFF;
    static constexpr std::uint32_t DeviceShift = 24;

    TSoftPot(Bo_ns::IBlockObject* parent, std::uint32_t id);
    ~TSoftPot() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// "Values" with the property list.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    std::uint32_t GetPotProviderID();
    /// True when the value was taken.
    bool SetPotProviderID(std::uint32_t value);
};

}  // namespace Qvd_ns

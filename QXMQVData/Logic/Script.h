#pragma once

#include <QXMData/Values/CharFilter.h>
#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

class IScript
{
public:
    virtual ~IScript() = default;

    virtual IQVObject* AsQVO() = 0;
};

/// The characters a script's firmware name may hold: digits, Latin letters and "_".
const Bo_ns::ICharFilter& CharFilterScriptName();

/// A device script of the older kind: its source text, the logic signal it runs on, its
/// firmware name made of id and label, and the state of its last test on a device.
class TScript : public TQVObject, public IScript
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TScript")

    explicit TScript(Bo_ns::IBlockObject* parent);
    ~TScript() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    /// "Values" with the stored properties.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// "SC".
    Platform::UString GetTypeText() const override;
    /// Auto-labelled.
    std::uint32_t GetEditFlags() const override { return 1; }
    /// Sets the label and renews "FWLabel" from the id and the label; true when anything
    /// changed.
    bool SetLabel(Platform::UStringView label) override;
    /// Copies another script; nothing for an object of another class.
    bool Assign(const Bo_ns::IQXMClass& source) override;

    IQVObject* AsQVO() override { return this; }

private:
    void AddFixedProperties();
    static void OnScriptChanged(std::uintptr_t self,
                                Bo_ns::IQXMProperty* property,
                                const Bo_ns::TQXMPropertyData& oldValue,
                                const Bo_ns::TQXMPropertyData& newValue,
                                std::int32_t phase);

    std::uint8_t FTested = 0;
};

}  // namespace Qvd_ns

#pragma once

#include <QXMQVData/Objects/QVXMLObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

/// A timer of a virtual mixer, as other objects reach it.
class IMixerTimer
{
public:
    virtual ~IMixerTimer() = default;

    virtual IQVObject* AsQVO() = 0;
};

/// A timer that the device runs for a mixer: started, stopped and reset by three logics, with
/// a mode and a stop-at-zero option kept in one options word. "TimerMode" (bits 0 to 2) and
/// "StopAtZero" (bit 3) are views of that word; its other bits are kept as they are.
class TMixerTimer : public TQVXMLObject, public IMixerTimer
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TMixerTimer")

    /// The logic-id types take the register of the parent's project; none outside a project.
    explicit TMixerTimer(Bo_ns::IBlockObject* parent);
    ~TMixerTimer() override;

    /// The lowest number its list leaves free.
    void SetDefaults() override;
    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    IQVObject* AsQVO() override { return this; }
    /// "Values": "Start", "Stop", "Reset", "Label" and "Options"; no sub-objects.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetTypeText() const override { return u"Timer"; }

    std::uint32_t GetOptionsWord() const { return FOptions; }

private:
    void AddFixedProperties();
    void StreamProperty(Bo_ns::TBlockFilter& filter, Platform::UStringView name);

    std::uint32_t FOptions = 0;
};

}  // namespace Qvd_ns

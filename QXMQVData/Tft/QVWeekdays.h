#pragma once

#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>

namespace Qvd_ns {

/// The weekday names of a TFT scheme as they are stored.
class IQVWeekdays
{
public:
    virtual ~IQVWeekdays() = default;
    virtual IQVObject* AsQVO() = 0;
};

/// Carries its parent's seven weekday names in the project file: it has no values of its own,
/// so what it writes and reads are the names of the nearest parent that holds them.
class TQVWeekdays : public TQVObject, public IQVWeekdays
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TQVWeekdays")

    TQVWeekdays(Bo_ns::IBlockObject* parent, std::uint32_t id);

    /// The property names, Sunday first.
    static constexpr const char16_t* DayNames[] = {u"sun", u"mon", u"tue", u"wed",
                                                   u"thu", u"fri", u"sat"};

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    IQVObject* AsQVO() override { return this; }
};

}  // namespace Qvd_ns

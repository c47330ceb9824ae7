#pragma once

#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

/// A named location of the installation, which devices and units refer to by its id.
class TLocationName : public TQVObject
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TLocationName")

    explicit TLocationName(Bo_ns::IBlockObject* parent);
    ~TLocationName() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    /// "Values" with "Label".
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
};

}  // namespace Qvd_ns

#pragma once

#include <QXMQVData/Objects/QVXMLObject.h>

#include <cstdint>

namespace Qvd_ns {

/// What the page for adding clones edits: how many clones to add and which device they
/// copy. Never stored with the project.
class TCloneConfigHelper : public TQVXMLObject
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TCloneConfigHelper")

    /// "NumberOfDevices" runs from 1 to "MAX_PROJECT_DEVS" less the project's devices, as
    /// they are now: 0 when the project holds that many or more, so no clone can be added.
    explicit TCloneConfigHelper(Bo_ns::IBlockObject* parent);
    ~TCloneConfigHelper() override;

    /// The largest number of clones the project could take when the helper was made.
    static std::uint32_t MaximumNumberOfDevices(TQVObject& projectObject);
};

}  // namespace Qvd_ns

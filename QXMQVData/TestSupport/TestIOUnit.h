#pragma once

// The unit the tests put where a unit is asked for: it answers neutrally, so a test overrides
// only the answers it checks.

#include <Platform/Text/UString.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>

namespace Testing {

/// A unit that is not busy and has no part, kind 0, no container, no texts and no channels;
/// the values set on it go nowhere. It has no project-object view.
class TNeutralIOUnit : public Qvd_ns::IIOUnit
{
public:
    bool IsBusy() const override { return false; }
    std::uint32_t GetPartTypeID() const override { return 0; }
    std::uint32_t GetPartModeID() const override { return 0; }
    std::int32_t GetUnitKind() const override { return 0; }
    Bo_ns::IBlockObject* GetContainer() override { return nullptr; }
    Qvd_ns::IQVObject* AsQVO() override { return nullptr; }
    Platform::UString GetConfigPartText(std::int32_t /*form*/) override { return {}; }
    Platform::UString GetInterfaceName(std::int32_t /*association*/) override { return {}; }
    void SetUnitValue(std::uint32_t /*number*/, std::int32_t /*value*/) override {}
    void ClearPartText() override {}
    std::int32_t ListChannelsOfKind(std::uint32_t /*kind*/, Bo_ns::TObjectsList& /*list*/) override
    {
        return 0;
    }
};

/// The neutral unit as a project object of the given class, which is its project-object view
/// and takes the class's constructors.
template <class TObject = Qvd_ns::TQVObject>
class TTestIOUnit : public TObject, public TNeutralIOUnit
{
public:
    using TObject::TObject;

    Qvd_ns::IQVObject* AsQVO() override { return this; }
};

}  // namespace Testing

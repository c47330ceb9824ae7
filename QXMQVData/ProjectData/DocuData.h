#pragma once

#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <memory>

namespace Bo_ns {
class IObjectTagManager;
class TObjectTagManager;
}  // namespace Bo_ns

namespace Qvd_ns {

class IDocuData
{
public:
    virtual ~IDocuData() = default;

    virtual IQVObject* AsQVO() = 0;
    /// The project's tag manager; never null once constructed.
    virtual Bo_ns::IObjectTagManager* GetTagManager() = 0;
};

/// The documentation data of a project: the owner of the object-tag manager that holds the
/// user's documentation tags and their groups. Tag edits are recorded in the owning
/// project's undo manager.
class TDocuData : public TQVObject, public IDocuData
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TDocuData")

    static constexpr std::uint32_t TagManagerID = 3;

    /// The undo manager records the tag edits; it must outlive the documentation data.
    TDocuData(Bo_ns::IBlockObject* parent, std::uint32_t id, Bo_ns::IUndoManager& undoManager);
    ~TDocuData() override;

    /// An empty "Values", then the tag manager as "TagManager" unless the filter writes
    /// values only.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    IQVObject* AsQVO() override { return this; }
    Bo_ns::IObjectTagManager* GetTagManager() override;

private:
    std::unique_ptr<Bo_ns::TObjectTagManager> FTagManager;
};

}  // namespace Qvd_ns

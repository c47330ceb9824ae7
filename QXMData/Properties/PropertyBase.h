#pragma once

#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>

#include <cstdint>

namespace Bo_ns {

/// The state of a property object: its own description (the given one's owned parts pass
/// to it), its own value, its manager, tag, hash, flags, position and group.
class TQXMPropertyBase : public IQXMProperty
{
public:
    /// Takes the description's owned parts; the description keeps its shared ones.
    TQXMPropertyBase(IQXMPropertyManager* manager, TQXMPropertyInfoTypesEx& info);
    TQXMPropertyBase(const TQXMPropertyBase&) = delete;
    TQXMPropertyBase& operator=(const TQXMPropertyBase&) = delete;
    ~TQXMPropertyBase() override;

    IQXMPropertyManager* GetManager() const override { return FManager; }
    bool SetManager(IQXMPropertyManager* manager) override;
    TQXMPropertyData& GetCachedValue() override { return FValue; }
    const TQXMPropertyData& GetCachedValue() const override { return FValue; }
    std::uint16_t GetGroup() const override { return FGroup; }
    void SetGroup(std::uint16_t group) override { FGroup = group; }
    std::uint16_t GetIndex() const override { return FIndex; }
    /// Tells the manager when the position changes.
    void SetIndex(std::uint16_t index) override;
    const TQXMPropertyInfoTypesEx& GetInfo() const override { return FInfo; }
    std::uint32_t GetTag() const override { return FTag; }
    void SetTag(std::uint32_t tag) override { FTag = tag; }
    std::uint32_t GetHash(std::uint32_t flags) override;
    void SetFlags(std::uint16_t flags) override { FFlags = flags; }
    std::uint16_t GetFlags() const override { return FFlags; }
    void UpgradeValue(const IDataUpgradeInfo& info) override;

protected:
    TQXMPropertyInfoTypesEx FInfo;
    TQXMPropertyData FValue;
    IQXMPropertyManager* FManager;

private:
    std::uint32_t FTag = 0;
    std::uint32_t FHash = 0;
    std::uint16_t FFlags = 0;
    std::uint16_t FIndex = 0xFFFF;
    std::uint16_t FGroup = 0;
};

}  // namespace Bo_ns

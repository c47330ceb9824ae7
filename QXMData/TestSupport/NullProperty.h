#pragma once

#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>

namespace Testing {

/// A property that answers nothing and changes nothing; tests override what they watch.
class TNullProperty : public Bo_ns::IQXMProperty
{
public:
    Bo_ns::IQXMPropertyManager* GetManager() const override { return nullptr; }
    bool SetManager(Bo_ns::IQXMPropertyManager*) override { return false; }
    bool GetValue(Bo_ns::TQXMPropertyData&) override { return false; }
    std::int32_t ReadValue(Bo_ns::TQXMPropertyData&, bool) override { return 0; }
    std::int32_t SetValue(const Bo_ns::TQXMPropertyData&) override { return Bo_ns::prNotSupported; }
    bool GetValueText(Platform::UString&, const Bo_ns::TQXMPropertyData*) override { return false; }
    void Refresh() override {}
    Bo_ns::TQXMPropertyData& GetCachedValue() override { return FValue; }
    const Bo_ns::TQXMPropertyData& GetCachedValue() const override { return FValue; }
    std::uint16_t GetGroup() const override { return 0; }
    void SetGroup(std::uint16_t) override {}
    std::uint16_t GetIndex() const override { return 0; }
    void SetIndex(std::uint16_t) override {}
    const Bo_ns::TQXMPropertyInfoTypesEx& GetInfo() const override
    {
        return Bo_ns::EmptyPropertyInfo();
    }
    std::uint32_t GetTag() const override { return 0; }
    void SetTag(std::uint32_t) override {}
    std::uint32_t GetHash(std::uint32_t) override { return 0; }
    void SetFlags(std::uint16_t) override {}
    std::uint16_t GetFlags() const override { return 0; }
    void RecordUndo(const Bo_ns::TQXMPropertyData*, Bo_ns::TQXMPropertyData&) override {}
    void OnValueObjectChanged(const Bo_ns::TQXMPropertyData&) override {}
    void UpgradeValue(const Bo_ns::IDataUpgradeInfo&) override {}

private:
    Bo_ns::TQXMPropertyData FValue;
};

/// A property that counts the undo records and the value changes it is told of.
class TCountingProperty : public TNullProperty
{
public:
    void RecordUndo(const Bo_ns::TQXMPropertyData* /*trigger*/,
                    Bo_ns::TQXMPropertyData& /*value*/) override
    {
        ++Recorded;
    }
    void OnValueObjectChanged(const Bo_ns::TQXMPropertyData& /*oldValue*/) override { ++Changed; }

    int Recorded = 0;
    int Changed = 0;
};

}  // namespace Testing

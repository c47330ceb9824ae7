#pragma once

#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMQVData/Objects/QVRedirector.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Testing {

/// A mixer's view for tests: it shows the listed objects of its target in their order and,
/// as the real views do, answers 0 for a stranger's position.
class TTestRedirector : public Qvd_ns::IQVRedirector
{
public:
    Bo_ns::IBlockObject* GetTarget() const override { return Target; }
    bool Move(std::uint32_t /*from*/, std::uint32_t /*to*/, std::uint32_t /*count*/) override
    {
        return false;
    }
    void Sort(int /*kind*/) override {}
    std::uint32_t Count() const override { return static_cast<std::uint32_t>(Shown.size()); }
    Bo_ns::IQXMEditObject* GetElement(std::uint32_t index) const override
    {
        return index < Shown.size() ? dynamic_cast<Bo_ns::IQXMEditObject*>(Shown[index]) : nullptr;
    }
    std::uint32_t IndexOf(const Bo_ns::IQXMEditObject* object) const override
    {
        for (std::size_t index = 0; index < Shown.size(); ++index) {
            if (dynamic_cast<const Bo_ns::IQXMEditObject*>(Shown[index]) == object)
                return static_cast<std::uint32_t>(index);
        }
        return 0;
    }
    void FillList(Bo_ns::TObjectsList* /*list*/) const override {}
    std::uint32_t TargetIndex(std::uint32_t /*index*/) const override { return 0; }
    Qvd_ns::IVirtualMixerVirtualChild* AsVirtualMixerChild() override { return nullptr; }
    Bo_ns::IBlockObject* AsBO() override { return Node; }
    Qvd_ns::IQVRedirector* AsQVRedirector() override { return this; }

    Bo_ns::IBlockObject* Target = nullptr;
    std::vector<Bo_ns::IBlockObject*> Shown;
    /// The view's own node; null for none.
    Bo_ns::IBlockObject* Node = nullptr;
};

}  // namespace Testing

#pragma once

#include <QXMData/Class/ClassName.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>

#include <cstdint>
#include <memory>

namespace Testing {

/// An element of the test controllers' vectors: a block object with a label of its own and,
/// for tree tests, children of the same kind.
class TTestElement : public Bo_ns::TBlockObject, public Bo_ns::TQXMEditObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TTestElement")

    explicit TTestElement(Bo_ns::IBlockObject* parent = nullptr, std::uint32_t id = 0);
    ~TTestElement() override;

    void DoIOObject(Bo_ns::TBlockFilter*& /*filter*/) override {}

    Platform::UString GetLabel() const override { return Label; }
    bool SetLabel(Platform::UStringView label) override;
    void AssignEditObject(const Bo_ns::IQXMEditObject& source) override;

    /// Appends a child (the vector of children is made on first use).
    TTestElement* AddChild(Platform::UStringView label);
    Bo_ns::TBOVector<TTestElement>* Children() const { return FChildren.get(); }

    Platform::UString Label;

private:
    std::unique_ptr<Bo_ns::TBOVector<TTestElement>> FChildren;
};

/// The vector of elements a test controller shows.
class TTestElements : public Bo_ns::TBOVector<TTestElement>
{
public:
    TTestElements();
    TTestElement* Add(Platform::UStringView label);
};

}  // namespace Testing

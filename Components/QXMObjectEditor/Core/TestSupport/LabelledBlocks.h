#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Values/BaseString.h>

#include <string>
#include <vector>

namespace Testing {

/// An element whose label is part of its image, so an undo brings the label back.
class TLabelledBlock : public Bo_ns::TBlockObject, public Bo_ns::TQXMEditObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TLabelledBlock")

    explicit TLabelledBlock(Bo_ns::IBlockObject* parent)
        : Bo_ns::TBlockObject(parent, 0, false, 0)
    {}
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetLabel() const override { return FLabel.GetStringRef(); }
    bool SetLabel(Platform::UStringView label) override;
    void AssignEditObject(const Bo_ns::IQXMEditObject& source) override;

    Bo_ns::TBVarString<100> FLabel;
};

/// The tree the undo history finds the vector of labelled elements in again.
class TLabelledRoot : public Bo_ns::TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TLabelledRoot")

    TLabelledRoot();
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    void Add(const char16_t* label);
    std::vector<std::string> Labels() const;

    Bo_ns::TBOVector<TLabelledBlock> Items;
};

}  // namespace Testing

#pragma once

#include <QXMData/Core/EditObject.h>

namespace Bo_ns {

class IBBaseContainer;

/// The edit object that stands for a container in the editor framework's lists, under the
/// container's element name.
class TQXMEditObjectIBBC : public TQXMEditObject
{
public:
    explicit TQXMEditObjectIBBC(IBBaseContainer* container);

    Platform::UString GetLabel() const override;
    bool SetLabel(Platform::UStringView /*label*/) override { return false; }
    void AssignEditObject(const IQXMEditObject& /*source*/) override {}

private:
    IBBaseContainer* FContainer;
};

}  // namespace Bo_ns

#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/EditObject.h>

#include <memory>

namespace Bo_ns {
class IBlockObject;
}  // namespace Bo_ns

namespace Qvlogic_ns {

extern const Bo_ns::TQXMClassID ClassID_TCtrlPortNodeData;

/// A node of the device-link ports tree. The ports tree gives it its fields; until then it
/// carries its class identity and a caption, so the class broker can make it.
class TCtrlPortNodeData : public Bo_ns::IQXMClass, public Bo_ns::TQXMEditObject
{
public:
    TCtrlPortNodeData();
    TCtrlPortNodeData(const TCtrlPortNodeData&) = delete;
    TCtrlPortNodeData& operator=(const TCtrlPortNodeData&) = delete;
    ~TCtrlPortNodeData() override;

    /// The class broker's form: the block object is not used.
    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    Platform::UString GetLabel() const override { return FCaption; }
    bool SetLabel(Platform::UStringView label) override;
    void AssignEditObject(const Bo_ns::IQXMEditObject& source) override;

private:
    Platform::UString FCaption;
};

}  // namespace Qvlogic_ns

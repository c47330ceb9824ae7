#pragma once

#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>

namespace Bo_ns {

/// The class id every container built from arguments carries.
extern const TQXMClassID ClassID_TBBaseContainer;

/// The base of object and value vectors: class identity, node and element name. The element
/// name is not copied and must outlive the container (normally a literal); it may be null.
class TBBaseContainer : public IQXMClass, public TBlockObject
{
public:
    TBBaseContainer(IBlockObject* parent,
                    std::uint32_t id,
                    const char16_t* elemName,
                    std::uint8_t options);
    /// The class broker's way: parameter 0 the id, 1 the options (non-zero: unlisted), 2 the
    /// element name (kept by the class info).
    explicit TBBaseContainer(TQXMClassInfo* classInfo);
    ~TBBaseContainer() override;

    const char* GetQualifiedClassName() const override { return "Bo_ns::TBBaseContainer"; }
    /// The node's class name, "/" and the element name.
    Platform::UString GetClassName() const override;
    const char16_t* GetContainerElemName() const { return FElemName; }

protected:
    /// Logs "Index out of range while accessing <full name> (Class: <class name>)".
    void LogIndexOutOfRange() const;

private:
    const char16_t* FElemName;
};

}  // namespace Bo_ns

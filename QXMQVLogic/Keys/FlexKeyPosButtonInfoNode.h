#pragma once

#include <QXMData/Class/QXMClass.h>

#include <memory>

namespace Bo_ns {
class IBlockObject;
}  // namespace Bo_ns

namespace Qvlogic_ns {

extern const Bo_ns::TQXMClassID ClassID_TFlexKeyPosButtonInfoNode;

/// A node of the flex-key positions tree: one button of a position. The positions controller
/// fills it; until then it carries its class identity alone, so the class broker can make it.
class TFlexKeyPosButtonInfoNode : public Bo_ns::IQXMClass
{
public:
    /// The class broker's form: the owner is not kept.
    explicit TFlexKeyPosButtonInfoNode(Bo_ns::IBlockObject* owner = nullptr);

    /// The class broker's create function.
    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* owner,
                                                    Bo_ns::TQXMClassInfo** classInfo);
};

}  // namespace Qvlogic_ns

#pragma once

#include <QXMData/Class/ClassID.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>

#include <memory>

namespace Bo_ns {
class IBlockObject;
class TQXMClassInfo;
}  // namespace Bo_ns

namespace Qxm_ctrls {

extern const Bo_ns::TQXMClassID ClassID_TEcListObject;

/// An entry of an object list made an edit object with a class identity, for controllers
/// whose elements are no data objects of their own (id definitions, providers, property
/// entries): the controller lists the node, which holds a copy of the entry. Two nodes are the
/// same element when their entries are equal.
class TEcListObject : public Bo_ns::IQXMClass, public Bo_ns::TQXMEditObject
{
public:
    QXM_CLASS_NAME("Qxm_ctrls::TEcListObject")

    explicit TEcListObject(const Bo_ns::TListObject& listObject);
    /// An empty entry; the owner is not kept.
    explicit TEcListObject(Bo_ns::IBlockObject* owner);
    ~TEcListObject() override;

    // The class identity.
    /// Takes the entry of another node seen as edit object; false for an object that is no
    /// edit object.
    bool Assign(const Bo_ns::IQXMClass& source) override;
    /// A new node of the class through the class broker, with this node's entry.
    std::unique_ptr<Bo_ns::IQXMClass> Clone() const override;
    bool CanClone() const override { return true; }

    // The edit object.
    /// The entry's caption.
    Platform::UString GetLabel() const override;
    /// Refuses every text: the caption belongs to the entry's source.
    bool SetLabel(Platform::UStringView label) override;
    void AssignEditObject(const Bo_ns::IQXMEditObject& source) override;
    /// Another node is the same when the entries are equal (id, data word and object);
    /// anything else only when it is this very node.
    bool IsSame(const Bo_ns::IQXMEditObject* other) const override;

    /// From another node: a copy of its entry (an owned object cloned, any other shared), and
    /// the answer is this node. From anything else: nothing changes, and the answer is null.
    Bo_ns::IQXMEditObject* AssignFrom(const Bo_ns::IQXMEditObject* source);

    const Bo_ns::TListObject& GetListObject() const { return FListObject; }

private:
    Bo_ns::TListObject FListObject;
};

/// The class broker's create function: a node with an empty entry. The parent and the class
/// info are not used; the class has a fixed identity.
std::unique_ptr<Bo_ns::IQXMClass> CreateEcListObject(Bo_ns::IBlockObject* parent,
                                                     Bo_ns::TQXMClassInfo** classInfo);

/// The registration of this library: the node's class with the class broker, then the
/// parameter value types (InitParamTypeInfos). Called once by whoever starts the framework,
/// after the block-object framework; a second call with the same broker registers the class
/// no second time. DeinitParamTypeInfos ends what it started; the class goes with the broker.
void RegisterEcListObjectClass();

}  // namespace Qxm_ctrls

#pragma once

#include <Components/QXMObjectEditor/Core/Controller/EditController.h>

#include <cstdint>

namespace Qxm_ctrls {

/// The ready-made controller of a vector of block objects: it lists the vector's elements,
/// adds new ones at the end and deletes listed ones, so that frames edit simple lists without
/// a controller of their own. The context is the vector.
class TQXMEditControllerBlockObject : public TQXMEditControllerBase
{
public:
    /// Frames use the class directly; a subclass answers its own type.
    static constexpr std::uint32_t ControllerTypeID = 0x01120000;

    using TQXMEditControllerBase::TQXMEditControllerBase;
    ~TQXMEditControllerBlockObject() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qxm_ctrls::TQXMEditControllerBlockObject";
    }
    std::uint32_t GetControllerTypeID() const override { return ControllerTypeID; }
    /// The vector's elements, each held as its edit object where it is one, so that the
    /// selection and the element operations find it.
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;

protected:
    /// Adds and deletes tell the event the vector itself, the others the first element.
    void NotifyElementsChanged(TQXMEditControllerAction actionID,
                               const TECIndexSet& indices) override;
    bool DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                         TQXMEditCtrlDragObject* params,
                         Bo_ns::IQXMEditObject* source) override;
    bool DoDeleteElement(Bo_ns::TListObject* listObject) override;
};

}  // namespace Qxm_ctrls

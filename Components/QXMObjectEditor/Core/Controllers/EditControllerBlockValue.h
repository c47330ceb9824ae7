#pragma once

#include <Components/QXMObjectEditor/Core/Controller/EditController.h>

#include <cstdint>
#include <vector>

namespace Qxm_ctrls {

/// The ready-made controller of a vector of block values: it lists the values, adds new ones
/// at the end and deletes listed ones, renumbering from 1. The context is the vector.
class TQXMEditControllerBlockValue : public TQXMEditControllerBase
{
public:
    /// Frames use the class directly; a subclass answers its own type.
    static constexpr std::uint32_t ControllerTypeID = 0x01120000;

    using TQXMEditControllerBase::TQXMEditControllerBase;
    ~TQXMEditControllerBlockValue() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qxm_ctrls::TQXMEditControllerBlockValue";
    }
    std::uint32_t GetControllerTypeID() const override { return ControllerTypeID; }
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;

protected:
    /// Only adds and deletes are told, with the vector.
    void NotifyElementsChanged(TQXMEditControllerAction actionID,
                               const TECIndexSet& indices) override;
    void InitOptions() override;
    bool DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                         TQXMEditCtrlDragObject* params,
                         Bo_ns::IQXMEditObject* source) override;
    /// Takes the value's place for deletion; the value goes when the context is renumbered.
    bool DoDeleteElement(Bo_ns::TListObject* listObject) override;
    /// Deletes the values taken for deletion first, from the last place down.
    void RenumberContext() override;
    /// The vector's block object; null when the context is no value vector.
    Bo_ns::IBlockObject* GetContextObject() override;

private:
    // The vector holds its values in place: deleting one moves every later value to the
    // address of the one before, so entries still to be deleted would name their neighbours.
    // The places are kept and the values deleted together, from the last down.
    std::vector<std::uint32_t> FPendingDeletes;
};

}  // namespace Qxm_ctrls

#pragma once

#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/EditObject.h>

#include <cstdint>
#include <memory>

namespace Bo_ns {
class IBlockObject;
class IItemIDRefBase;
class IItemIDProvider;
class IQXMProperty;
}  // namespace Bo_ns

namespace Qvlogic_ns {

extern const Bo_ns::TQXMClassID ClassID_TFlexKeyPosButtonInfoNode;

/// A node of the flex-key positions tree: one flexible key position of a TFT view, that is
/// one entry of the view's button references, with the button it refers to. The positions
/// controller fills it; the class broker makes it empty, and a clone takes the entry of the
/// node it copies. Two nodes are the same when they stand for the same entry.
class TFlexKeyPosButtonInfoNode : public Bo_ns::TQXMEditObject, public Bo_ns::IQXMClass
{
public:
    /// The class broker's form: the owner is not kept.
    explicit TFlexKeyPosButtonInfoNode(Bo_ns::IBlockObject* owner = nullptr);
    /// The node of the entry at the position of the references object that holds it.
    TFlexKeyPosButtonInfoNode(Bo_ns::IBlockObject* references,
                              Bo_ns::IQXMProperty* entry,
                              std::uint32_t position);

    /// The class broker's create function.
    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* owner,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// Takes the entry of another node and rebuilds reference and caption; false for another
    /// kind of object.
    bool Assign(const Bo_ns::IQXMClass& source) override;
    /// A node of the class broker, with this node's entry.
    std::unique_ptr<Bo_ns::IQXMClass> Clone() const override;
    bool CanClone() const override { return true; }
    void AssignEditObject(const Bo_ns::IQXMEditObject& source) override;
    /// The caption.
    Platform::UString GetLabel() const override;
    /// A node's caption is made, never set.
    bool SetLabel(Platform::UStringView /*label*/) override { return false; }
    bool IsSame(const Bo_ns::IQXMEditObject* other) const override;

    /// The entry's item-id reference; null when the entry holds none.
    Bo_ns::IItemIDRefBase* GetReference() const { return FReference; }
    Bo_ns::IQXMProperty* GetEntry() const { return FEntry; }
    /// The object that holds the entry; null for a node without entry.
    Bo_ns::IBlockObject* GetReferences() const { return FReferences; }
    std::uint32_t GetPosition() const { return FPosition; }
    /// The item the reference names when that is a TFT control; null otherwise.
    Bo_ns::IItemIDProvider* GetReferencedButton() const;

private:
    void
    SetEntry(Bo_ns::IBlockObject* references, Bo_ns::IQXMProperty* entry, std::uint32_t position);

    Bo_ns::IItemIDRefBase* FReference = nullptr;
    Bo_ns::IQXMProperty* FEntry = nullptr;
    Platform::UString FCaption;
    Bo_ns::IBlockObject* FReferences = nullptr;
    std::uint32_t FPosition = 0;
};

}  // namespace Qvlogic_ns

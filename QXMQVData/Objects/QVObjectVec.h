#pragma once

#include <QXMData/Containers/BOVector.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/EditObjectIBBC.h>
#include <QXMQVData/Objects/QVObjectIntf.h>

namespace Bo_ns {
class IUndoManager;
}

namespace Qvd_ns {

class IQVProject;

/// What a vector of project objects answers besides being a vector.
class IQVObjectVec
{
public:
    virtual ~IQVObjectVec() = default;

    virtual Bo_ns::IUndoManager* GetUndoManager() = 0;
    virtual IQVProject* GetProject() const = 0;
    virtual Bo_ns::IQXMEditObject* AsEditObject() = 0;
    virtual const Bo_ns::IQXMEditObject* AsEditObject() const = 0;
    virtual Bo_ns::TBOBaseVector* AsVector() = 0;
    virtual const Bo_ns::TBOBaseVector* AsVector() const = 0;
};

/// A child vector of project objects of one element class. As an edit object it stands for
/// its container in the editor's lists; a paste takes over the values of the elements whose
/// ids match and never adds or removes one.
class TQVObjectVec : public Bo_ns::TBaseObjectVector<IQVObject>,
                     public IQVObjectVec,
                     public Bo_ns::TQXMEditObject
{
public:
    /// Option bit: default labels show the element ids as they are, not counted from 1.
    static constexpr std::uint8_t OptionRawIDs = 0x80;

    TQVObjectVec(const Bo_ns::TQXMClassID* elementClassID,
                 Bo_ns::IBlockObject* parent,
                 std::uint32_t id,
                 const char16_t* elemName,
                 std::uint8_t options);
    /// The registry's form: class parameter 0 the element class id, 1 the id, 2 the element
    /// name, 3 the options; the class info is the vector's identity.
    TQVObjectVec(Bo_ns::IBlockObject* parent, Bo_ns::TQXMClassInfo* classInfo);
    ~TQVObjectVec() override;

    /// The entries of every element, in vector order; nothing without a list.
    void GetObjectList(Bo_ns::TObjectsList* list) const;

    /// The project of the nearest project object above the vector; null when there is none.
    IQVProject* GetProject() const override;
    Bo_ns::IUndoManager* GetUndoManager() override;
    Bo_ns::IQXMEditObject* AsEditObject() override { return this; }
    const Bo_ns::IQXMEditObject* AsEditObject() const override { return this; }
    Bo_ns::TBOBaseVector* AsVector() override { return this; }
    const Bo_ns::TBOBaseVector* AsVector() const override { return this; }

    // The edit face, through the container's bound edit object.
    Platform::UString GetLabel() const override { return FEditObject.GetLabel(); }
    Platform::UString GetName() const override { return GetLabel(); }
    bool SetLabel(Platform::UStringView label) override { return FEditObject.SetLabel(label); }
    /// Records "Paste" in the open undo step, then each element whose id the source vector
    /// also holds takes over the source element's values.
    void AssignEditObject(const Bo_ns::IQXMEditObject& source) override;
    Bo_ns::TBBaseStringIntf* GetLabelValue() const override { return FEditObject.GetLabelValue(); }
    bool IsSame(const Bo_ns::IQXMEditObject* other) const override
    {
        return other && other == static_cast<const Bo_ns::IQXMEditObject*>(this);
    }
    std::uint32_t GetEditFlags() const override { return 0; }

private:
    Bo_ns::TQXMEditObjectIBBC FEditObject;
};

}  // namespace Qvd_ns

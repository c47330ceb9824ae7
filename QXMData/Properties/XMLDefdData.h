#pragma once

#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Containers/BVVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Values/VarString2.h>

#include <cstdint>

namespace Bo_ns {

class IQXMXMLDefined;
struct TXMLClassDef;

extern const TQXMClassID ClassID_TQXMXMLDefdData;

/// The persistent companion of an XML-defined object: its class name, the class name of the
/// XML-defined object its object-valued properties refer to, the ids of the properties the
/// conditions let in and kept out, and the class definition found for the name.
///
/// Its stream form is the "Values" block (id 1) with "ClassDefName" and
/// "PropertyXMLClassType"; the id sets are never written and are cleared after reading.
class TQXMXMLDefdData : public IQXMClass, public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Bo_ns::TQXMXMLDefdData")

    /// Id 0xFFFF, no parent.
    explicit TQXMXMLDefdData(IQXMXMLDefined* owner);
    ~TQXMXMLDefdData() override;

    /// Writing with a binary 32-bit or XML filter, records in PropertyXMLClassType the class
    /// name of the last object value of the owner's properties that is XML-defined.
    void BeforeIO(TBlockFilter& filter) override;
    void DoIOObject(TBlockFilter*& filter) override;

    IQXMXMLDefined* GetOwner() const { return FOwner; }
    TBVarString2& GetClassDefName() { return FClassDefName; }
    const TBVarString2& GetClassDefName() const { return FClassDefName; }
    TBVarString2& GetPropertyXMLClassType() { return FPropertyXMLClassType; }
    const TBVarString2& GetPropertyXMLClassType() const { return FPropertyXMLClassType; }
    /// The UniqueIDs of the properties whose conditions held.
    TBVSet& GetIncludedIDs() { return FIncluded; }
    /// The UniqueIDs of the properties whose conditions failed.
    TBVSet& GetExcludedIDs() { return FExcluded; }
    void ClearIDs();

    const TXMLClassDef* GetClassDef() const { return FClassDef; }
    void SetClassDef(const TXMLClassDef* classDef) { FClassDef = classDef; }

    bool GetNeedsRebuild() const { return FNeedsRebuild != 0; }
    void SetNeedsRebuild(bool needs) { FNeedsRebuild = needs ? 1 : 0; }
    /// While set, a value read does not rebuild the property set.
    bool GetSuppressRebuild() const { return FSuppressRebuild != 0; }
    void SetSuppressRebuild(bool suppress) { FSuppressRebuild = suppress ? 1 : 0; }

private:
    std::uint8_t FSuppressRebuild = 0;
    std::uint8_t FNeedsRebuild = 0;
    IQXMXMLDefined* FOwner;
    TBVarString2 FClassDefName;
    TBVarString2 FPropertyXMLClassType;
    TBVSet FIncluded;
    TBVSet FExcluded;
    const TXMLClassDef* FClassDef = nullptr;
};

}  // namespace Bo_ns

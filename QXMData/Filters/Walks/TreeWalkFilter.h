#pragma once

#include <QXMData/Filters/BlockFilterBase.h>

#include <vector>

namespace Bo_ns {

class IQXMClass;
class IQXMPropertyManager;
class TObjectsList;

/// The flag word the walking filters have always shown the data classes.
constexpr std::uint16_t bffWalk = 0x10;

/// What the filters share that walk a tree without a stream to do one job on every member:
/// there are no child filters, so BeginBlock and EndBlock hand out the filter itself and the
/// whole tree is handled by this one object, depth first in the order each object lists its
/// members. Values are left alone and every operation answers the result, which none of them
/// changes; a concrete walk overrides the values it works on.
class TTreeWalkFilter : public TBlockFilterBase
{
public:
    ~TTreeWalkFilter() override;

    /// Nothing is read.
    TFilterResult Read(Platform::UStringView name, IBlockObject* object) override;

    TFilterResult DoIO(const char16_t* name, IBlockValue& value, const void* key) override;
    TFilterResult DoIO(const char16_t* name, unsigned char& value) override;
    TFilterResult DoIO(const char16_t* name, unsigned short& value) override;
    TFilterResult DoIO(const char16_t* name, unsigned int& value) override;
    TFilterResult DoIO(const char16_t* name, char& value) override;
    TFilterResult DoIO(const char16_t* name, char16_t& value) override;
    TFilterResult DoIO(const char16_t* name, short& value) override;
    TFilterResult DoIO(const char16_t* name, int& value) override;
    TFilterResult DoIO(const char16_t* name, std::int64_t& value) override;
    TFilterResult DoIO(const char16_t* name, double& value) override;
    TFilterResult DoIO(const char16_t* name, bool& value) override;
    TFilterResult DoIO(const char16_t* name, Platform::TStream& stream) override;
    /// While writing, a sub-object is walked by this filter; no block is opened, no lock
    /// taken.
    TFilterResult
    DoIONamedBO(const char16_t* name, IBlockObject*& object, std::uint32_t id) override;
    /// While writing, an object-reference property: a referenced block object is walked as a
    /// sub-object under the property's name, any other referenced thing goes to
    /// DoIOReferencedValue. Other properties are not looked at.
    TFilterResult DoIOProperty(IQXMProperty& property) override;
    /// Numbers in fields refer to nothing: not looked at, as their properties are not.
    TFilterResult DoIOField(const TQXMPropertyInfoTypesEx& /*shape*/,
                            const tstor& /*storage*/) override
    {
        return GetResult();
    }
    /// A text property's value goes to DoIOReferencedValue with its property, which a waiting
    /// text has not: texts are walked as properties.
    bool TakesFieldTexts() const override { return false; }

    void BeginBlock(TBlockFilter*& current,
                    const char16_t* name,
                    std::uint32_t& id,
                    std::uint32_t& option,
                    bool checkID,
                    std::int32_t fixedSize,
                    bool big) override;
    /// Takes over a warning or error of a child other than this filter (its messages are in
    /// the shared list already) and answers -1.
    std::int32_t EndBlock(TBlockFilter*& current, std::uint32_t option) override;
    void BeginCompressedBlock(TBlockFilter*& /*current*/) override {}
    void EndCompressedBlock(TBlockFilter*& /*current*/) override {}

    /// The object an object-reference property refers to; null for a property of another
    /// type or one without object.
    static IQXMClass* GetReferencedObject(IQXMProperty& property);

protected:
    /// A top-level filter without stream.
    TTreeWalkFilter(std::uint16_t flags, std::int32_t kind, int ioState);

    /// The walk of a top-level object: its DoIOObject with this filter, under its lock
    /// (written unless write is false), which names the caller's location. Nothing for null.
    TFilterResult WalkTop(IBlockObject* object, bool write, const char* location);
    /// The manager's described properties in the order the framework streams them.
    void ListProperties(IQXMPropertyManager& manager, TObjectsList& list);
    /// The object's DoIOObject with this filter; nothing for an object whose walk is under
    /// way already (a property referring back up the tree).
    void Walk(IBlockObject& object);
    /// A property's referenced thing that is no block object; nothing here.
    virtual TFilterResult DoIOReferencedValue(IQXMProperty& property, IQXMClass& object);

private:
    std::vector<const void*> FPath;  // the objects whose walk is under way, outermost first
};

}  // namespace Bo_ns

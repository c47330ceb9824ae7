#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Properties/XMLDefined.h>
#include <QXMData/Values/BaseTypes.h>
#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

/// The data type of a property that refers to objects of a registry class whose properties
/// come from an XML class of the hardware database.
class TQXMXMLObjectDef : public Bo_ns::TBaseQXMDataTypeDef
{
public:
    static constexpr std::int32_t TypeCode = 29;

    /// A class id text that names no class id gives the empty class id.
    TQXMXMLObjectDef(Platform::UStringView xmlClassName, Platform::UStringView classIDText);

    const Bo_ns::TQXMClassID* GetClassID() const override { return &FClassID; }
    /// The XML class the objects take their properties from.
    const Platform::UString& GetName() const { return FXMLClassName; }
    const Platform::UString& GetClassIDText() const { return FClassIDText; }

private:
    Platform::UString FXMLClassName;
    Platform::UString FClassIDText;
    Bo_ns::TQXMClassID FClassID;
};

/// A project object whose property set comes from an XML class of the hardware database, so
/// that a newer database can add properties without a new program.
class TQVXMLObject : public TQVObject, public Bo_ns::TQXMXMLDefined
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TQVXMLObject")

    /// Option bit of the constructor: the element name becomes the XML class name.
    static constexpr std::uint8_t OptionClassElemName = 0x02;

    TQVXMLObject(Bo_ns::IBlockObject* parent,
                 std::uint32_t id,
                 bool registered,
                 std::uint8_t options,
                 Platform::UStringView xmlClassName);
    /// The registry's form: class parameter 0 the data-type definition that names the XML
    /// class, 1 a text that initialises the object, 2 the id.
    TQVXMLObject(Bo_ns::IBlockObject* parent, Bo_ns::TQXMClassInfo* classInfo);
    ~TQVXMLObject() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    using Bo_ns::TBlockObject::GetClassName;
    using Bo_ns::TQXMXMLDefined::GetClassName;

    std::unique_ptr<Bo_ns::IQXMClass> Clone() const override { return nullptr; }
    bool CanClone() const override { return false; }

    /// The XML-defined values inside the object's block; derived classes call it before or
    /// after their own members.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// Binds the XML part to the current definition of its class and builds the properties
    /// again when that changed anything; true.
    bool CanUpgradeDataVersion(std::uint32_t from, std::uint32_t to) override;
    /// The XML class name; the block object's class name when it is empty.
    Platform::UString GetXMLClassName() const;

    // The services the XML-defined part asks of its owner.
    Bo_ns::IQXMXMLDefinitionProvider* GetXMLDefinitionProvider() override;
    /// True for an empty text, else exactly when the database's integer evaluator gives 1.
    bool EvaluateCondition(Platform::UStringView text) override;
    Bo_ns::IQXMPropertyManager* GetPropertyManager() override { return AsPropertyManager(); }
    /// The owning project's item register; null outside a project.
    Bo_ns::TItemRegister* GetItemRegister() override;
    void Reset() override { Bo_ns::TQXMXMLDefined::Reset(); }

protected:
    void BeginNamedWrite() override { HoldRebuild(); }
    void EndNamedWrite() override { ReleaseRebuild(); }

private:
    void BindClass(Platform::UStringView xmlClassName);
    void ApplyClassParameter(const Platform::UString& text);

    // Kept for the element name, which the block part refers to.
    Platform::UString FElemName;
};

/// The XML classes of the global database's active data set, which it answers for afresh at
/// every call; null without a database.
Bo_ns::IQXMXMLDefinitionProvider* ActiveXMLDefinitions();
/// True for an empty condition, else exactly when the database's integer evaluator gives 1
/// for it in the object's context.
bool EvaluateXMLCondition(TQVObject& object, Platform::UStringView text);

}  // namespace Qvd_ns

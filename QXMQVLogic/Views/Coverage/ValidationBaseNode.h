#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Core/EditObjectDummy.h>
#include <QXMData/Core/ObjectsList.h>

#include <cstdint>
#include <span>
#include <vector>

namespace Bo_ns {
class IBlockObject;
class IItemIDProvider;
struct TObjectIDSchema;
}  // namespace Bo_ns

namespace Qvd_ns {
class IQVObject;
class IQVProject;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

class TObjectValidationDump;

/// The kinds of node of the coverage tree.
enum TValidationNodeType : std::int32_t
{
    vntObjectClassList = 1,
    vntObjectClass = 2,
    vntObjectVariant = 3,
    vntObjectVariantItem = 4,
    vntObjectVariantData = 5,
    vntObjectClassDefList = 6,
};

/// One node of the coverage tree: an edit object whose label is its caption, with its kind.
/// Constructing a node performs its part of the analysis, which fills the shared tables.
class TValidationBaseNode : public Bo_ns::TQXMEditObjectDummy
{
public:
    TValidationBaseNode(Platform::UStringView caption, std::int32_t nodeType);
    TValidationBaseNode(const TValidationBaseNode&) = delete;
    TValidationBaseNode& operator=(const TValidationBaseNode&) = delete;
    ~TValidationBaseNode() override;

    /// Only this very node: two nodes of one caption are still two rows.
    bool IsSame(const Bo_ns::IQXMEditObject* other) const override;
    virtual std::uint32_t GetChildCount() const { return 0; }
    /// The entry the child is made from; null beyond the children.
    virtual const Bo_ns::TListObject* GetChild(std::uint32_t /*index*/) const { return nullptr; }

    std::int32_t GetNodeType() const { return FNodeType; }

    /// Adds the variant of every project object below the block object (itself first,
    /// children in the order of its child map) whose class name is the caption in any case.
    /// The objects by class are found in one walk that every class node of the build shares,
    /// until the tables are emptied: the project must not change in between.
    void CollectClassObjects(Bo_ns::IBlockObject* object);
    /// The object's record is made once; a variant id not in the list yet is appended with
    /// the object as its representative.
    static void AddObjectVariant(Bo_ns::TObjectsList& variants, Qvd_ns::IQVObject& object);
    /// The object's record, made (and its keys entered) when it has none yet.
    static const TObjectValidationDump& EnsureObjectDump(Qvd_ns::IQVObject& object);
    /// The project objects below the root whose class name is the name in any case, in the
    /// order a class node meets them; shared like the walk of CollectClassObjects.
    static const std::vector<Qvd_ns::IQVObject*>& ObjectsOfClass(Bo_ns::IBlockObject* root,
                                                                 Platform::UStringView name);
    /// The users of the provider a provider node meets, in its order.
    static std::vector<Qvd_ns::IQVObject*> UsersOfProvider(Bo_ns::IItemIDProvider& provider);

protected:
    /// The variants of a type-2 node; null for the others.
    virtual Bo_ns::TObjectsList* GetVariantList() { return nullptr; }

private:
    std::int32_t FNodeType;
};

/// The item-ID providers of one id schema.
class TValNodeObjectClassList : public TValidationBaseNode
{
public:
    TValNodeObjectClassList(Qvd_ns::IQVProject* project,
                            const Bo_ns::TObjectIDSchema* schema,
                            Platform::UStringView name);
    std::uint32_t GetChildCount() const override { return FList.Count(); }
    const Bo_ns::TListObject* GetChild(std::uint32_t index) const override;

private:
    Qvd_ns::IQVProject* FProject;
    Bo_ns::TObjectsList FList;
};

/// The fixed list of data classes whose variants are counted.
class TValNodeObjectClassDefList : public TValidationBaseNode
{
public:
    TValNodeObjectClassDefList(Qvd_ns::IQVProject* project, Platform::UStringView name);
    std::uint32_t GetChildCount() const override { return FList.Count(); }
    const Bo_ns::TListObject* GetChild(std::uint32_t index) const override;

private:
    Qvd_ns::IQVProject* FProject;
    Bo_ns::TObjectsList FList;
};

/// The variants among the users of one provider.
class TValNodeObjectClass : public TValidationBaseNode
{
public:
    TValNodeObjectClass(Qvd_ns::IQVProject* project, Bo_ns::IItemIDProvider* provider);
    std::uint32_t GetChildCount() const override { return FVariants.Count(); }
    const Bo_ns::TListObject* GetChild(std::uint32_t index) const override;

protected:
    Bo_ns::TObjectsList* GetVariantList() override { return &FVariants; }

private:
    Bo_ns::IItemIDProvider* FProvider;
    Bo_ns::TObjectsList FVariants;
    Qvd_ns::IQVProject* FProject;
};

/// The variants among the project's objects of one class.
class TValNodeClassDef : public TValidationBaseNode
{
public:
    TValNodeClassDef(Qvd_ns::IQVProject* project, Platform::UStringView className);
    std::uint32_t GetChildCount() const override { return FVariants.Count(); }
    const Bo_ns::TListObject* GetChild(std::uint32_t index) const override;

protected:
    Bo_ns::TObjectsList* GetVariantList() override { return &FVariants; }

private:
    Bo_ns::TObjectsList FVariants;
    Qvd_ns::IQVProject* FProject;
};

/// One variant, shown by its representative; its children are the properties that told it
/// apart.
class TValNodeObjectVariant : public TValidationBaseNode
{
public:
    explicit TValNodeObjectVariant(const Bo_ns::TListObject& variant);
    std::uint32_t GetChildCount() const override;
    const Bo_ns::TListObject* GetChild(std::uint32_t index) const override;

    Qvd_ns::IQVObject* GetObject() const { return FObject; }
    const Platform::UString& GetSignature() const { return FSignature; }

private:
    Qvd_ns::IQVObject* FObject;
    Platform::UString FSignature;
};

/// One property of a variant; its children are the distinct settings met under its key.
class TValNodeObjectVariantItem : public TValidationBaseNode
{
public:
    TValNodeObjectVariantItem(const Bo_ns::TListObject& property, Platform::UStringView key);
    std::uint32_t GetChildCount() const override;
    const Bo_ns::TListObject* GetChild(std::uint32_t index) const override;

    const Platform::UString& GetKey() const { return FKey; }

private:
    Platform::UString FKey;
};

/// One distinct setting.
class TValNodeObjectVariantData : public TValidationBaseNode
{
public:
    explicit TValNodeObjectVariantData(Platform::UStringView text);
};

/// Drops the objects by class that the class nodes of one build share; emptying the tables
/// does it too.
void ForgetClassObjectIndex();

/// The class names of the "Classes" node, in their order.
std::span<const char16_t* const> ValidationClassNames();

}  // namespace Qvlogic_ns

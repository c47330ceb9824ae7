#pragma once

#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMData/Properties/XMLDefined.h>
#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>

namespace Bo_ns {
class IItemRegister;
struct TObjectIDSchema;
}  // namespace Bo_ns

namespace Qvd_ns {

/// What a static item provider answers besides being a project object.
class IQVIDProvider
{
public:
    virtual ~IQVIDProvider() = default;

    virtual IQVObject* AsQVO() = 0;
    virtual Bo_ns::IItemIDProviding* AsItemIDProviding() = 0;
};

/// One entry of a fixed list as a provider of an item id: its block id is the entry's id,
/// its "Label" the entry's text, so references can point at the entry, offer it as a choice
/// and show its name. Lives in a vector of its value type inside the provider collection.
class TQVIDProvider : public TQVObject,
                      public Bo_ns::TQXMXMLDefined,
                      public Bo_ns::IItemIDProviding,
                      public IQVIDProvider
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TQVIDProvider")

    static constexpr std::uint16_t FixedLabelMaxLength = 250;

    /// The registry's form: a fixed provider of id 0 of the scheme "NONE" without register,
    /// no related object, no "Label".
    explicit TQVIDProvider(Bo_ns::IBlockObject* owner);
    /// An entry of a database list: the entry text names the XML class and is looked up in
    /// the database's strings for the label. The list name is not used.
    TQVIDProvider(Bo_ns::IBlockObject* owner,
                  Platform::UStringView entryText,
                  std::uint32_t id,
                  Bo_ns::IItemRegister* itemRegister,
                  Platform::UStringView listName,
                  const Bo_ns::TObjectIDSchema* schema,
                  IQVObject* related);
    /// An entry of a list the caller made: the entry text is the label; no XML class.
    TQVIDProvider(Bo_ns::IBlockObject* owner,
                  Platform::UStringView label,
                  std::uint32_t id,
                  Bo_ns::IItemRegister* itemRegister,
                  const Bo_ns::TObjectIDSchema* schema,
                  IQVObject* related);
    ~TQVIDProvider() override;

    using Bo_ns::TBlockObject::GetClassName;
    using Bo_ns::TQXMXMLDefined::GetClassName;

    /// Static items are not recorded for undo.
    Bo_ns::IUndoManager* GetUndoManager() override { return nullptr; }
    /// The related object's device; none without related object.
    IBaseDevice* GetDevice() const override;
    /// The "Label" value when the object has one, else the plain label.
    Bo_ns::TBBaseStringIntf* GetLabelValue() const override;
    /// Creates the XML class's properties anew when the XML part asks for it; true.
    bool CanUpgradeDataVersion(std::uint32_t from, std::uint32_t to) override;
    /// Static items are not searched.
    bool GetSearchProperties(Bo_ns::TObjectsList& /*list*/) override { return false; }

    /// For an entry that still has its provider: creates the XML class's properties again
    /// when the database's definition of the class is another than the one they came from.
    void Refresh();

    IQVObject* GetRelatedObject() const { return FRelated; }
    Bo_ns::TItemIDProvider& GetProvider() { return FProvider; }

    // The provider faces.
    Bo_ns::IItemIDProvider* GetItemIDProvider() override { return &FProvider; }
    IQVObject* AsQVO() override { return this; }
    Bo_ns::IItemIDProviding* AsItemIDProviding() override { return this; }

    // The XML-defined part: the classes of the active data set of the global database.
    Bo_ns::IQXMXMLDefinitionProvider* GetXMLDefinitionProvider() override;
    bool EvaluateCondition(Platform::UStringView /*text*/) override { return true; }
    Bo_ns::IQXMPropertyManager* GetPropertyManager() override { return this; }
    Bo_ns::TItemRegister* GetItemRegister() override;
    void Reset() override { Bo_ns::TQXMXMLDefined::Reset(); }

protected:
    void BeginNamedWrite() override { HoldRebuild(); }
    void EndNamedWrite() override { ReleaseRebuild(); }

private:
    /// What both list forms share: the object under its id, the provider, the related
    /// object and the declared "Label"; the id is taken by the caller.
    TQVIDProvider(Bo_ns::IBlockObject* owner,
                  std::uint32_t id,
                  Bo_ns::IItemRegister* itemRegister,
                  const Bo_ns::TObjectIDSchema* schema,
                  IQVObject* related);
    void DeclareLabel();

    Platform::UString FText;
    Bo_ns::TItemIDProvider FProvider;
    IQVObject* FRelated = nullptr;
    Bo_ns::IItemRegister* FRegister = nullptr;
};

}  // namespace Qvd_ns

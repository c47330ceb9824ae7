#pragma once

#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/TaggableObjectIntf.h>
#include <QXMData/Filters/FilterResult.h>
#include <QXMData/HWInfo/HWConfigPartIntf.h>
#include <QXMData/Ids/IDLocalizeIntf.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Results/ValidateData.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Objects/FixEncoders.h>
#include <QXMQVData/Objects/QVObjectIntf.h>

#include <cstdint>

namespace Platform {
class TStream;
}

namespace Bo_ns {
class IHWInfoDB;
class IItemIDProvider;
class IObjectTag;
class TObjectsList;
class IObjectTagManager;
class IQXMResultInfos;
class IUndoManager;
struct TBlockFilterVersion;
}  // namespace Bo_ns

namespace Qvd_ns {

class IIOUnit;
class ISourceCandidate;
class ISourceIDValue;
class TPotID;
struct TPotAcceptContext;

/// The base of every object of a project: a block-object node with properties and an edit
/// face, which knows the project it belongs to and carries the user's label.
class TQVObject : public Bo_ns::IQXMClass,
                  public Bo_ns::TBlockObject,
                  public Bo_ns::TQXMPropertyManager,
                  public Bo_ns::TQXMEditObject,
                  public Bo_ns::IHWConfigPart,
                  public IFixEncoders,
                  public IQVObject,
                  public Bo_ns::IQXMTaggableObject,
                  public Bo_ns::IValidateData,
                  public Bo_ns::IIDLocalize
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TQVObject")

    static constexpr std::uint16_t LabelMaxLength = 16;
    static constexpr std::int32_t LabelOptions = 0x24;
    /// Option bit set while the object is read from a copy.
    static constexpr std::uint8_t OptionReading = 0x40;

    TQVObject(Bo_ns::IBlockObject* parent, std::uint32_t id, bool registered, std::uint8_t options);
    /// The registry's form: the id is class parameter 2 read as a decimal number (0 when it
    /// is missing or no number).
    TQVObject(Bo_ns::IBlockObject* parent, Bo_ns::TQXMClassInfo* classInfo);
    TQVObject(const TQVObject&) = delete;
    TQVObject& operator=(const TQVObject&) = delete;
    ~TQVObject() override;

    /// Live project objects, for diagnostics.
    static std::int32_t GetInstanceCount();

    // The class identity.
    /// Takes the other object's edit data; true.
    bool Assign(const Bo_ns::IQXMClass& source) override;

    // The tree.
    /// Resolves the owning project again when the move succeeds.
    bool SetParent(Bo_ns::IBlockObject* parent) override;
    void DoIOObject(Bo_ns::TBlockFilter*& /*filter*/) override {}
    /// The root of the object's tree when that is a project; null otherwise.
    IQVProject* GetProject() const override;
    /// The owning project's undo manager; null outside a project.
    Bo_ns::IUndoManager* GetUndoManager() override;
    /// The first device among the parents (not the object itself).
    IBaseDevice* GetDevice() const override;
    /// Where the object is presented: in its mixer's redirected collection that presents its
    /// parent, in a unit collection of the device, or under its parent.
    virtual Bo_ns::IBlockObject* GetPresentationParent();
    /// The first unit among the object itself and its parents.
    IIOUnit* GetIOUnit() const override;
    IAllocProvider* GetAllocProvider() const override;
    IIOUnit* FindUnit(const TUnitItemIdent& ident) const override;
    IAudioIDProvider* GetDeviceProviderPart(const IAudioIDProvider* provider) const override;
    /// The id the item-id reference property of that name refers to; 0 when the object has
    /// no property of that name or it is no item-id reference.
    std::uint32_t GetItemIDValue(Platform::UStringView name) override;

    /// The block id, which is also the id of the object as a configuration part.
    std::uint32_t GetID() const override { return TBlockObject::GetID(); }

    // Views.
    Bo_ns::IBlockObject* AsBO() override { return this; }
    const Bo_ns::IBlockObject* AsBO() const override { return this; }
    Bo_ns::TQXMEditObject* AsEditObject() override { return this; }
    const Bo_ns::TQXMEditObject* AsEditObject() const override { return this; }
    Bo_ns::TQXMPropertyManager* AsPropertyManager() override { return this; }
    const Bo_ns::TQXMPropertyManager* AsPropertyManager() const override { return this; }
    Bo_ns::IQXMClass* AsCO() override { return this; }
    const Bo_ns::IQXMClass* AsCO() const override { return this; }
    Bo_ns::IQXMTaggableObject* AsTaggable() override { return this; }
    Bo_ns::IValidateData* AsValidateData() override { return this; }

    // Labels and texts.
    /// The label text, or the default label when it is empty.
    Platform::UString GetLabel() const override;
    /// "(<type text> <number>)": the id plus 1, or the id itself in a vector with option 0x80.
    Platform::UString GetName() const override;
    /// Records the object in the open undo step ("Set", "Label", the text), then sets it.
    bool SetLabel(Platform::UStringView label) override;
    void AssignEditObject(const Bo_ns::IQXMEditObject& /*source*/) override {}
    Bo_ns::TBBaseStringIntf* GetLabelValue() const override;
    /// "<type text> <index in the vector + 1> <label>"; the number is 0 outside a vector.
    Platform::UString GetInfoText() const override;
    /// The info text.
    Platform::UString GetConfigPartName(bool /*qualified*/ = false) const override
    {
        return GetInfoText();
    }
    Platform::UString GetTypeText() const override { return {}; }
    /// The packed unit-item ident of the hardware item the object belongs to; none here.
    virtual std::uint64_t GetUnitItemIdent() const { return 0; }

    // Upgrades.
    /// After reading: the property values are upgraded from the read file's data version to
    /// the filter's, then AfterUpgradeData.
    void UpgradeData(Bo_ns::TBlockFilter& filter) override;
    virtual void AfterUpgradeData(Bo_ns::TBlockFilter& /*filter*/) {}
    bool UpgradeDataVersion(std::uint32_t from, std::uint32_t to) override;
    virtual bool CanUpgradeDataVersion(std::uint32_t /*from*/, std::uint32_t /*to*/)
    {
        return true;
    }
    /// Upgrades the project-object children and the elements of child vectors, logging
    /// "Updated object: %s" for each that upgraded.
    virtual void UpgradeTree(std::uint32_t from, std::uint32_t to);
    virtual std::int32_t GetOwnItemCount() const { return 0; }
    /// The own item counts of the children and of the elements of child vectors, one level.
    virtual std::int32_t SumChildItemCounts() const;
    virtual bool UpgradePropertiesVersion(std::uint32_t from, std::uint32_t to);

    // Object tags, for the taggable classes, through the project's tag manager.
    Bo_ns::IObjectTag* GetObjectTag(bool create) override;
    bool RemoveEmptyObjectTag() override;
    bool IsTaggable() const override;
    bool HasObjectTag() override;
    bool DeleteObjectTag() override;
    /// Frees the set of taggable classes; the next question builds it again.
    static void FreeTaggableClasses();

    /// Whether the id may take the candidate as source: yes without either or for a candidate
    /// that passes every device, no when the id names no device, else when the candidate
    /// names the id's device. The record is for derived classes.
    virtual bool CheckSourceDevice(const ISourceIDValue* id,
                                   const ISourceCandidate* candidate,
                                   const void* record);
    /// Whether the candidate's link between devices allows it as the id's source.
    virtual bool CheckSourceLink(const ISourceIDValue* id,
                                 const ISourceCandidate* candidate,
                                 const void* record);
    virtual bool IsSourceAccepted() const { return true; }
    /// Whether the object takes the offered pot id for its pot id own; the classes with pot
    /// properties narrow it.
    virtual bool AcceptPotID(const TPotID& /*own*/,
                             const TPotID& /*offered*/,
                             const TPotAcceptContext& /*context*/)
    {
        return true;
    }

    /// Adds the object's id providers to the list (object, kind, caption): its item-id
    /// provider (0), its logic-id (3) and pot-id (4) providers chosen by the selector, its
    /// audio-id providers (2 for outputs, else 1); with recurse, then those of its
    /// project-object children and of the elements of its child vectors.
    virtual void CollectItemIDs(Bo_ns::TObjectsList& list, std::int32_t selector, bool recurse);

    // Search.
    /// The object's properties with those of referenced sub-objects, less those whose name
    /// occurs in the database's upper-cased "ExcludeSearchProps" text; true.
    virtual bool GetSearchProperties(Bo_ns::TObjectsList& list);
    /// Drops the cached exclusion text; the next search reads it again.
    static void FreeSearchExclusion();

    // Constants.
    std::int32_t GetConst(Platform::UStringView name,
                          Bo_ns::IQXMClass* object,
                          std::uint32_t defaultValue) override;

    // Validation, repair and id localisation of the object's tree, each with the project's id
    // checks suspended for the walk.
    bool ValidData() override;
    /// True when something was repaired; the results go into the list when one is given.
    virtual bool FixData(Bo_ns::IQXMResultInfos* results);
    virtual void LocalizeIDs();

    // Copy and paste.
    /// Writes the object as the element "BO" in the 32-bit form.
    Bo_ns::TFilterResult SaveToStream(Platform::TStream& stream,
                                      const Bo_ns::TBlockFilterVersion* version);
    /// Replaces the object's content by the element "BO" of the stream and re-links the
    /// references of the copy. A read that fails leaves the object as it was.
    Bo_ns::TFilterResult LoadFromStream(Platform::TStream& stream,
                                        const Bo_ns::TBlockFilterVersion* version);
    using Bo_ns::TBlockObject::CopyFrom;
    /// Takes the source's content through a memory stream; the program's data version when
    /// none is given.
    virtual Bo_ns::TFilterResult CopyFrom(IQVObject& source,
                                          const Bo_ns::TBlockFilterVersion* version);

    std::int32_t Validate() override { return 1; }
    std::int32_t Fix(Bo_ns::IQXMResultInfo& /*result*/, std::int32_t /*code*/) override
    {
        return 0;
    }
    Bo_ns::IDataID* GetDataID() override { return this; }
    std::int32_t LocalizeID(std::int32_t /*mode*/) override { return 0; }

    void FixEncoders() override {}
    void FixEncoderLinks() override {}

private:
    void ResolveProject();
    /// The project's tag manager when the object may carry a tag; null otherwise.
    Bo_ns::IObjectTagManager* GetTagManagerFor();
    /// The item-id provider of an object that provides item ids; null for the others.
    Bo_ns::IItemIDProvider* GetOwnIDProvider();
    /// Suspends the project's id checks for a walk of the filter; answers its result.
    template <class TWalk>
    Bo_ns::TFilterResult RunWalk(TWalk& filter, const char16_t* elemName);

    IQVProject* FProject = nullptr;
    Bo_ns::TBVarString2 FLabel;
};

/// The nearest project object above the object (not the object itself) whose class id is the
/// given one; null when there is none.
IQVObject* FindParentOfClass(const Bo_ns::IBlockObject* object, const Bo_ns::TQXMClassID& classID);

/// The first device among the object and its parents; null for none or no object.
IBaseDevice* FindParentDevice(Bo_ns::IBlockObject* object);

}  // namespace Qvd_ns

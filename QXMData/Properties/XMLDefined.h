#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/QXMXMLDefined.h>
#include <QXMData/Properties/XMLClassDef.h>

#include <cstdint>
#include <memory>

namespace Bo_ns {

class IBlockObject;
class IQXMClass;
class IQXMProperty;
class IQXMXMLDefinitionProvider;
class TBlockFilter;
class TItemRegister;
class TQXMPropertyData;
class TQXMXMLDefdData;

// Events offered to OnPropertyEvent.
constexpr std::int32_t xpeBeforeChange = 1;
constexpr std::int32_t xpeAfterChange = 2;
constexpr std::int32_t xpeAfterInit = 3;

// The phase of the changed callback that tells a value was read.
constexpr std::int32_t xpcValueRead = 4;

/// The part of a project object that builds its property set from an XML class definition,
/// rebuilds it when the class or a condition changes, runs the event expressions of the
/// definition before and after changes, and reads and writes the XML-defined values through
/// the filters. The properties live in the object's property manager; the derived class
/// supplies the definitions, the condition test, the manager and the item register.
class TQXMXMLDefined : public IQXMXMLDefined
{
public:
    TQXMXMLDefined();
    TQXMXMLDefined(const TQXMXMLDefined&) = delete;
    TQXMXMLDefined& operator=(const TQXMXMLDefined&) = delete;
    ~TQXMXMLDefined() override;

    // Supplied by the derived class.
    virtual IQXMXMLDefinitionProvider* GetXMLDefinitionProvider() = 0;
    /// Whether the condition text holds; an empty text holds.
    virtual bool EvaluateCondition(Platform::UStringView text) = 0;
    IQXMPropertyManager* GetPropertyManager() override = 0;
    virtual TItemRegister* GetItemRegister() = 0;

    /// The class definition cached in the data object.
    const TXMLClassDef* GetClassDef() const override;
    /// The ClassDefName; short: the part after its first ".".
    Platform::UString GetClassName(bool shortName) const override;
    /// SetClassName with the current ClassDefName.
    virtual void ReapplyClass();
    /// An empty text.
    virtual Platform::UString GetTextHook();
    /// The ElemName of the group, empty when there is none.
    virtual Platform::UString GetListElemName(std::uint16_t groupID);
    /// One more element of a list group, numbered by the group's count when the name is
    /// empty; null for other groups or when none was created.
    virtual IQXMProperty* AddListProperty(std::uint16_t groupID, Platform::UStringView name);
    /// For a list group, removes the property of that name; otherwise false.
    virtual bool RemoveListProperty(std::uint16_t groupID, Platform::UStringView name);
    /// The hook for the event expressions: true when it handled the text (not here).
    virtual bool OnPropertyEvent(IQXMProperty* property,
                                 std::int32_t event,
                                 Platform::UStringView text,
                                 const TQXMPropertyData& oldValue,
                                 const TQXMPropertyData& newValue);
    /// Called with xpeAfterChange after a property of the set was written, once its event
    /// text ran; the answer is not used.
    virtual bool OnPropertyChanged(IQXMProperty* /*property*/, std::int32_t /*event*/)
    {
        return true;
    }
    /// The data object's PropertyXMLClassType when not empty, else the default.
    virtual Platform::UString GetPropertyXMLClassType(Platform::UStringView defaultType);

    /// Builds the property set from the class definition: the keyed groups (id other than 0)
    /// with the flag, else group 0.
    virtual void InitXMLProperties(bool keyedGroups);
    /// Reads or writes the XML-defined values inside the owning block object's block.
    virtual void DoIO(TBlockFilter*& filter, IBlockObject* owner);
    /// Reads or writes one group; a read answers bit 0x1 when the set is to be rebuilt.
    virtual std::int32_t DoGroupIO(TBlockFilter*& filter, const TXMLPropGroup& group);
    virtual std::int32_t ReadListGroup(TBlockFilter*& filter, const TXMLPropGroup& group);
    virtual std::int32_t ReadGroup(TBlockFilter*& filter, const TXMLPropGroup& group);
    /// Marks the data object for rebuilding and calls Reapply.
    void Reset() override;
    /// Sets the class and builds the property set when needed; answers 1.
    std::int32_t SetClassName(Platform::UStringView name) override;
    /// Calls ReapplyClass.
    virtual void Reapply();
    /// True: the flag SetClassName hands to InitXMLProperties.
    virtual bool BuildKeyedGroups();

    /// Clears the id sets and looks the ClassDefName up: without force nothing when a
    /// definition is cached. Answers whether a definition was found.
    bool LookupClassDef(bool force);
    /// Creates the property of the definition in the group; null when none was created.
    IQXMProperty* AddProperty(std::uint16_t groupID, const TXMLPropDef& definition);
    /// For a list group (else -1): count elements named ElemName and 0, 1 ...; answers count.
    std::int32_t SetListCount(std::uint16_t groupID, std::uint32_t count);

    /// Between the two, a rebuild that a write asks for waits; the last release runs it once.
    /// A write by name of the owner holds it, so that no rebuild frees the property being
    /// written or the value object it is writing through.
    void HoldRebuild() { ++FHolds; }
    void ReleaseRebuild();
    /// Whether the data set has a definition of the class.
    bool HasClassDefinition(Platform::UStringView name);

    TQXMXMLDefdData& GetData() { return *FData; }
    const TQXMXMLDefdData& GetData() const { return *FData; }

    /// The changing callback's answer for phase 1: the BeforeChange text's result, 0 without.
    std::int32_t OnChanging(IQXMProperty* property,
                            const TQXMPropertyData& oldValue,
                            const TQXMPropertyData& newValue,
                            std::int32_t phase);
    void OnChanged(IQXMProperty* property,
                   const TQXMPropertyData& oldValue,
                   const TQXMPropertyData& newValue,
                   std::int32_t phase);

protected:
    /// The object the expressions run on; by default this object's class view.
    virtual IQXMClass* GetExpressionObject();

private:
    const TXMLPropGroup* FindGroup(std::uint16_t groupID) const;
    IQXMProperty* CreateListElement(const TXMLPropGroup& group, Platform::UStringView name);
    void RunEventText(IQXMProperty* property, std::int32_t event, Platform::UStringView text);
    /// One run of InitXMLProperties; a Reset asked during it is only noted.
    void BuildXMLProperties(bool keyedGroups);
    void RebuildUnlessBuilding();

    tacc FAccess;
    std::unique_ptr<TQXMXMLDefdData> FData;
    const TXMLClassDef* FApplied = nullptr;
    bool FBuilding = false;
    // A Reset was asked while the set was built (an AfterInit text changed a value).
    bool FResetAsked = false;
    bool FTakingUpResets = false;
    std::int32_t FHolds = 0;
    // A Reset was asked while a write held the rebuild.
    bool FHeldReset = false;
    // What the last build of the definition applied knew: a rebuild of a definition without
    // conditions that created everything, of the same groups, with the object's property
    // count unchanged since, would change nothing.
    bool FAppliedConditional = true;
    bool FAppliedComplete = false;
    bool FAppliedKeyed = false;
    std::int32_t FAppliedCount = -1;
};

}  // namespace Bo_ns

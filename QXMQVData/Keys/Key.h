#pragma once

#include <HWDB/XMLParser/Parts/ConfigurableControl.h>
#include <Platform/Text/UString.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Values/BaseString.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Ids/IDProviding.h>
#include <QXMQVData/Mixers/VirtualMixerVirtualChild.h>
#include <QXMQVData/Objects/QVXMLObject.h>

#include <cstdint>
#include <memory>

namespace Bo_ns {
class IItemIDProvider;
class IQXMEditObject;
class IQXMProperty;
}  // namespace Bo_ns

namespace Qvd_ns {

class IKeyCarrier;
class ILogicProviderID;
class TLogicID;
class TLogicProviderID;

/// A key of a panel, a unit, a TFT view or a virtual key carrier.
class IKey
{
public:
    /// The key type of TFT soft buttons, whose keys a TFT control offers through its key list.
    static constexpr std::uint32_t KeyTypeListed = 8;
    /// The key type of the key of a virtual key carrier.
    static constexpr std::uint32_t KeyTypeVirtual = 11;

    virtual ~IKey() = default;

    /// Whether the key's function class is "KEYFUNCTION." and the name ("MB", "Routing.Input").
    virtual bool IsFunctionClass(Platform::UStringView function) const = 0;
    /// The key's number in its carrier: its block id.
    virtual std::uint32_t GetNumber() const = 0;
    virtual std::uint32_t GetKeyType() const = 0;
    /// The key's label, or its default label when it has none.
    virtual Platform::UString GetKeyLabelText() const = 0;
    /// The name of the XML class the key's properties come from; empty when it has none.
    virtual Platform::UString GetXMLClassName() const = 0;
    /// The panel, TFT control or other object the key sits on; null when it has none.
    virtual IKeyCarrier* GetKeyCarrier() = 0;
    /// Takes the settings of another key; false, changing nothing, for anything else.
    virtual bool AssignFrom(const Bo_ns::IQXMEditObject& source) = 0;
    /// Whether the key may take the key function.
    virtual bool CanAssignFunction(std::uint16_t functionID) = 0;
    /// The key's current function; 0xFFFF without one.
    virtual std::uint16_t GetFunctionID() const { return 0xFFFF; }
    /// Links the key to the function list its hardware key names ("KeyFctListLink"); false
    /// when no list took it. A key of no unit has none to link and answers true.
    virtual bool LinkKeyFunctionList() { return true; }
    virtual void UnlinkKeyFunctionList() {}
    /// The number of functions of the linked list; 0xFFFF while none is linked.
    virtual std::uint32_t GetLinkedFunctionCount() { return 0xFFFF; }
    /// How many colours the key has; its conditional labels follow them in its list of
    /// logic sources.
    virtual std::int32_t GetColorCount() { return 0; }
    /// The key colour code of colour entry index; 0 (the default colour) without one.
    virtual std::uint8_t GetColorIndex(std::int32_t /*index*/) { return 0; }
    /// How the key is drawn on a unit: 0 as it is, 1 dark, 2 with a second picture while it
    /// reports its second (pressed) state. No key of the project sets either yet.
    virtual std::uint32_t GetDrawMode() const { return 0; }
    virtual bool IsInSecondState() const { return false; }
    /// The logic source of entry index of that list; false, logic unchanged, without one.
    virtual bool GetLogicID(std::int32_t /*index*/, TLogicID& /*logic*/) { return false; }
    /// Entry index of the XML property list: the list's element name followed by the index
    /// ("%s%i"); empty for a key without XML lists.
    virtual Platform::UString GetListPropertyName(std::uint16_t /*list*/, std::int32_t /*index*/)
    {
        return {};
    }
};

/// A key in the key list of its carrier. Its settings are the properties of its XML class,
/// the class of its key function; a key without function has the class "KeyFunction.NoFct".
class TKey : public TQVXMLObject,
             public Hwinfo_ns::IQXMConfigurableControl,
             public IKey,
             public IVirtualMixerVirtualChild,
             public ILogicIDProviding
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TKey")

    /// At most this many colours and labels.
    static constexpr std::int32_t MaxColors = 5;
    static constexpr std::int32_t MaxLabels = 10;
    /// The XML property lists of colours, labels and logics.
    static constexpr std::uint16_t ColorList = 3;
    static constexpr std::uint16_t LabelList = 5;
    static constexpr std::uint16_t LogicList = 7;
    /// The key types of display keys.
    static constexpr std::uint32_t KeyTypeLCD = 5;

    explicit TKey(Bo_ns::IBlockObject* parent);
    ~TKey() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    // IKey.
    IQVObject* AsQVO() { return this; }
    const IQVObject* AsQVO() const { return this; }
    ILogicIDProviding* AsLogicIDProviding() { return this; }
    Hwinfo_ns::IQXMConfigurableControl* AsConfigurableControl() { return this; }
    IVirtualMixerVirtualChild* AsVirtualMixerVirtualChild() { return this; }
    bool IsFunctionClass(Platform::UStringView function) const override;
    /// The 16-bit value of "FunctionID"; 0xFFFF without it.
    std::uint16_t GetFunctionID() const override;
    bool CanAssignFunction(std::uint16_t functionID) override;
    Platform::UString GetKeyLabelText() const override { return GetLabelOrDefault(); }
    std::uint32_t GetNumber() const override { return GetID(); }
    /// The hardware key type: a unit key's from the unit's hardware key definition, 8 for
    /// TFT keys, 11 for virtual keys, else 0.
    std::uint32_t GetKeyType() const override;
    Platform::UString GetKeyTypeText() const;
    /// The hardware key definition of a unit key; null for other keys.
    Bo_ns::IHWInfo* GetHardwareKey() const;
    /// The carrier the key acts for, which for a key of a default unit is the unit it
    /// stands in for.
    IKeyCarrier* GetKeyCarrier() override;
    IKeyCarrier* GetKeyCarrier() const { return const_cast<TKey*>(this)->GetKeyCarrier(); }
    std::uint8_t GetColorIndex(std::int32_t index) override;
    /// Sets colour index to the colour code of that number when there is one; the parameters
    /// receive the previous values. False only when a write failed.
    bool SetColor(std::int32_t index, std::uint8_t& colorCode, std::uint8_t& flash);
    std::uint32_t GetAuthGroups();
    std::int32_t GetColorCount() override;
    bool SetLogicID(std::int32_t index, const TLogicID& logic);
    bool IsDisplayKey() const;
    bool IsTFTKey() const;
    bool GetLogicID(std::int32_t index, TLogicID& logic) override;
    Platform::UString GetListPropertyName(std::uint16_t list, std::int32_t index) override;
    std::int32_t GetLabelCount();
    /// Assigns the function; false, changing nothing, for an id without catalogue entry or
    /// whose key class the data set does not define.
    bool SetFunctionID(std::uint16_t functionID);
    bool AddColor();
    bool DeleteColor(std::int32_t index);
    bool AddLabel();
    bool DeleteLabel(std::int32_t index);
    bool SwapColors(std::int32_t index, std::int32_t offset);
    bool SwapLabels(std::int32_t index, std::int32_t offset);
    /// Sets the label only when the key has none.
    void ApplyDefaultLabel(Platform::UStringView text);
    /// The catalogue entry's "RawString" expanded on the key; empty without entry.
    Platform::UString GetFunctionText();
    bool LinkKeyFunctionList() override;
    void UnlinkKeyFunctionList() override;
    std::uint32_t GetLinkedFunctionCount() override;

    using TQVObject::GetLabel;
    /// The label is the class's property "Label" where the class has one, so that it is
    /// written with the key.
    bool SetLabel(Platform::UStringView label) override;
    Bo_ns::TBBaseStringIntf* GetLabelValue() const override;
    /// Label index takes the text; the text object receives the previous one.
    bool SetLabel(std::int32_t index, Bo_ns::TBBaseStringIntf& text);
    bool GetLabel(std::int32_t index, Platform::UString& text);
    bool GetColor(std::int32_t index, std::uint8_t& colorCode, std::uint8_t& flash);
    Platform::UString GetXMLClassName() const override;

    // ILogicIDProviding: one logic, when the carrier gives its keys addresses.
    bool ProvidesLogicIDs();
    ILogicProviderID* GetLogicProviderID();
    std::int32_t GetLogicProviderCount(bool flag) override;
    ILogicProviderID* GetLogicProvider(std::int32_t index, bool flag) override;
    /// The key's address: the carrier's base plus n on a carrier of logic mode 1, else none.
    void SetLogicProviderNumber(std::uint32_t number);

    // A key belongs to the mixer of its carrier.
    /// The carrier's mixer id; 255 without carrier or when the carrier belongs to none.
    std::uint8_t GetMixerID() const override;
    bool SetMixerID(std::uint8_t /*mixer*/) override { return false; }
    /// The device's mixer of that id.
    IVirtualMixer* GetVirtualMixer() override;

    // IQXMConfigurableControl: the key-function list of the hardware key drives the key.
    void SetControlOwner(Bo_ns::IHWConfigControlAction* action) override;
    void ReleaseControlOwner() override;
    void RefreshFromAction() override;
    void SetListItems(const Bo_ns::TObjectsList& list) override;
    Hwinfo_ns::TControlComponent GetControlComponent() override { return {}; }
    void SetActionLinkName(Platform::UStringView name) override;
    Platform::UString GetActionLinkName() const override { return FActionLinkName; }
    void SetActionProperty(Platform::UStringView name) override;
    Platform::UString GetActionProperty() const override { return FActionProperty; }
    std::int32_t GetValue() const override { return 0; }
    void SetValue(std::int32_t /*value*/) override {}
    Bo_ns::IHWConfigControlAction* GetControlOwner() const { return FControlOwner; }
    const Bo_ns::TObjectsList& GetAllowedFunctions() const { return FAllowedFunctions; }

    /// Another key's content in place of this one's; the key keeps its own id, then its ids
    /// are localised and its data repaired. False for an object that is no key or a copy
    /// that could not be read.
    bool AssignFrom(const Bo_ns::IQXMEditObject& source) override;
    void AssignEditObject(const Bo_ns::IQXMEditObject& source) override
    {
        (void)AssignFrom(source);
    }
    /// Whether the key has the empty function "NoFct".
    bool HasNoFunction() const;
    /// Blank: no label of its own, no function and no authorisation groups.
    bool IsBlank() const;

    /// "VK" for a key of a virtual key carrier, else "Key".
    Platform::UString GetTypeText() const override;
    /// "(VK <carrier id>)" for a key of a virtual key carrier, else the common default.
    Platform::UString GetName() const override;
    Platform::UString GetDefaultLabel() const { return GetName(); }
    Platform::UString GetLabelOrDefault() const { return TQVObject::GetLabel(); }
    /// "<label> <id> <type text>".
    Platform::UString GetInfoText() const override;
    /// With the location "<device>.<carrier>.<key>".
    Platform::UString GetLocationText(bool withLocation) const;

    void OnIDChanging(std::uint32_t oldID, std::uint32_t& newID) override;
    void OnIDChanged(std::uint32_t oldID, std::uint32_t newID) override;

    /// After reading a file older than the fader-mode functions, their old ids are moved up
    /// once the project is read.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// The fader-mode function of the old id, with the mode "$PFaderMode.ActWithAccess".
    void UpgradeFunctionID();
    /// The key's address after reading, from its number; TFT keys of older files as their
    /// view decides.
    void AfterUpgradeData(Bo_ns::TBlockFilter& filter) override;
    /// The address of a TFT key of an older file, from its view's key range.
    void UpgradeTFTLogicProvider();

    /// The fixed properties are computed when read.
    bool GetPropertyValue(Platform::UStringView name, Bo_ns::TQXMPropertyData& value) override;
    Platform::UString GetPropertyText(Platform::UStringView name,
                                      const Bo_ns::TQXMPropertyData* value,
                                      Platform::UStringView defaultText) override;

    /// "KeyFunction.NoFct" without "FunctionID", else the database's class of the function.
    void UpdateXMLClass();
    void ReapplyClass() override;
    bool OnPropertyChanged(Bo_ns::IQXMProperty* property, std::int32_t event) override;
    /// The database's class name of the function; empty when it names none.
    Platform::UString GetFunctionClassName(std::uint16_t functionID);
    /// The handler of the action words in the class's property scripts; true when the key
    /// took the text, which then runs no further.
    bool RunFunctionChangeScript(Bo_ns::IQXMProperty* property,
                                 std::int32_t kind,
                                 Platform::UStringView text);
    bool OnPropertyEvent(Bo_ns::IQXMProperty* property,
                         std::int32_t event,
                         Platform::UStringView text,
                         const Bo_ns::TQXMPropertyData& oldValue,
                         const Bo_ns::TQXMPropertyData& newValue) override;
    /// The work of "INITKEY"; a nested "INITKEY" while it runs does nothing.
    void InitKey();
    /// Whether the catalogue lets the key take the function; the current one always.
    bool IsFunctionAvailable(std::uint16_t functionID);

private:
    std::int32_t GetLogicCount();
    /// Whether a colour code of that number exists and the colour references of the key may
    /// name it.
    bool IsColorCodeAccepted(std::uint8_t colorCode);
    /// Writes colour index as it is given, without looking the colour code up.
    bool WriteColor(std::int32_t index, std::uint8_t colorCode, std::uint8_t flash);
    bool RemoveLastLogic();
    /// Moves the entries from start on one place up (direction >= 0) or down; a write that
    /// fails stops the move and answers false.
    bool ShiftColors(std::int32_t start, std::int32_t direction);
    bool ShiftLabels(std::int32_t start, std::int32_t direction);
    bool ShiftLogics(std::int32_t start, std::int32_t direction);
    bool SwapLogics(std::int32_t index, std::int32_t other);
    /// The catalogue entry of the function in the project's item register; null without.
    Bo_ns::IItemIDProvider* FindFunctionEntry(std::uint16_t functionID);
    Platform::UString GetEntryText(std::uint16_t functionID, Platform::UStringView name);
    bool IsOnVirtualCarrier() const;
    /// The subscriber id that names no subscriber, as the project's providers give it.
    unsigned int NoSubscriberID();
    const Bo_ns::IBlockObject* GetCarrierObject() const;
    IKeyCarrier* GetStructuralCarrier() const;
    std::uint32_t GetCarrierType() const;
    /// The project's hardware key-type record of the key's type; null without one.
    Bo_ns::IQXMPropertyManager* GetKeyTypeRecord();
    void AddFixedProperties();
    bool ComputeFixedProperty(Platform::UStringView name, Bo_ns::TQXMPropertyData& value);

    Platform::UString FActionProperty;
    Platform::UString FActionLinkName;
    Bo_ns::IHWConfigControlAction* FControlOwner = nullptr;
    Bo_ns::TObjectsList FAllowedFunctions;
    // The address word of a key outside any carrier's range.
    std::uint16_t FNoCarrierAddress = 0xFFFF;
    std::unique_ptr<TLogicProviderID> FLogicProvider;
    bool FInitialising = false;
    // The function of the class the key has, and whether "FunctionID" was written since the
    // last class update: a written function whose class is not defined is taken back.
    std::uint16_t FAppliedFunction = 0;
    bool FFunctionWritten = false;
    // The text of "Label" as last read, handed out as the label value.
    mutable Bo_ns::TBVarString2 FLabelText;
};

/// The name of a hardware key type; empty for numbers without one.
Platform::UString KeyTypeText(std::int32_t type);

}  // namespace Qvd_ns

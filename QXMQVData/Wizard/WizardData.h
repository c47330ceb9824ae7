#pragma once

#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Undo/UndoStep.h>
#include <QXMQVData/Objects/QVXMLObject.h>
#include <QXMQVData/Wizard/Wizard19InchFrames.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Bo_ns {
class IHWInfoDB;
class IQXMClass;
class IQXMProperty;
class TQXMPropertyData;
class TQXMVarParam;
}  // namespace Bo_ns

namespace Qvd_ns {

/// The wizard mode of the Vazeravire consoles, which several rules treat apart.
inline constexpr std::uint8_t VazeravireMode = 7;

class IBaseDevice;
class IEncoder;
class IQVObject;
class IIOUnit;
class IOutputFct;
class ISelSourceList;
class ISumBus;
class TAudioID;
class ITFTControl;
class ITFTView;
class IWizardConfigHelper;

/// The data of a configuration wizard as the wizard pages, the property types, the filters and
/// the configuration helper see it. The answers given here stand for wizard data without units,
/// modules or parts.
class IWizardData
{
public:
    virtual ~IWizardData() = default;

    virtual void Reset() {}
    virtual IQVObject* AsQVObject() { return nullptr; }
    /// The main TFT view of the wizard's device; null when it has none.
    virtual ITFTView* GetMainTFTView() = 0;
    virtual ITFTControl* GetMainViewFirstControl() { return nullptr; }

    // Bindings of the logic and audio objects that a keyword's terms name by device path; a
    // logic ID is its packed value, 0 the empty one.
    virtual std::uint32_t GetKeywordLogicID(Platform::UStringView /*keyword*/) { return 0; }
    virtual std::uint32_t GetKeywordAudioID(Platform::UStringView /*keyword*/) { return 0; }
    virtual bool SetKeywordAudioID(Platform::UStringView /*keyword*/, std::uint32_t /*audioID*/)
    {
        return false;
    }
    virtual bool SetKeywordLogicID(Platform::UStringView /*keyword*/, std::uint32_t /*logicID*/)
    {
        return false;
    }
    virtual bool IsKeywordLogicConnected(Platform::UStringView /*keyword*/) { return false; }
    virtual bool ConnectKeywordLogic(Platform::UStringView /*keyword*/, bool /*connect*/)
    {
        return false;
    }
    /// Sets the bus's "BusFormat" (0 or 1); format 1 also makes the first selection source of
    /// the bus's left signal a pair with its right signal. True whenever a bus is given.
    virtual bool SetSumBusFormat(ISumBus* /*bus*/, std::int32_t /*format*/) { return false; }
    // Property setters of the wizard pages; false without object.
    virtual bool SetObjectIDProperty(IQVObject* /*object*/,
                                     Platform::UStringView /*name*/,
                                     Bo_ns::IQXMClass* /*logicID*/)
    {
        return false;
    }
    virtual bool SetObjectValueProperty(IQVObject* /*object*/,
                                        Platform::UStringView /*name*/,
                                        std::int32_t /*number*/)
    {
        return false;
    }
    virtual bool SetObjectRefProperty(IQVObject* /*object*/,
                                      Platform::UStringView /*name*/,
                                      Bo_ns::IQXMClass* /*value*/)
    {
        return false;
    }
    /// Adds the audio ID to the device's selection source list of the index, or removes it;
    /// false without audio ID.
    virtual bool
    ChangeSelectorSourceList(const TAudioID* /*id*/, std::uint32_t /*list*/, bool /*add*/)
    {
        return false;
    }
    /// Whether the part type is one of the wizard's part-type answers, the core's or the
    /// central module's.
    virtual bool IsWizardPartType(std::uint32_t /*partType*/) { return false; }
    /// The wizard mode of a core part type; 0 when the database lists none.
    virtual std::uint8_t GetCoreTypeWizMode(std::uint32_t /*partType*/) { return 0; }
    /// Modes 1, 2, 4 and 5 have fader modules.
    virtual bool IsFaderWizMode(std::uint8_t mode) const
    {
        return mode == 1 || mode == 2 || mode == 4 || mode == 5;
    }
    virtual std::uint32_t GetDefaultTFTViewID() { return 0; }
    /// The number of multi-I/O positions of the mode (0: the own mode); the highest one is the
    /// module at the TFT port.
    virtual std::uint32_t GetModIOMaxNumber(std::uint8_t /*mode*/) { return 0; }
    virtual std::uint32_t CountMultiIOUnits() { return 0; }
    /// The number of fader modules of the mode (0: the own mode).
    virtual std::uint32_t GetFaderModuleMaxNumber(std::uint8_t /*mode*/) { return 0; }
    /// Whether the core port of the mode's last fader module carries a multi-I/O box.
    virtual bool IsLastFaderModuleOnMultiIO() { return false; }
    virtual bool IsDSPController2471() { return false; }
    virtual bool HasNoTFTPortMultiIO() { return true; }
    virtual bool IsDSPController2471Or2486() { return false; }
    virtual bool IsFaderModuleUnit(const IIOUnit* /*unit*/) const { return false; }
    /// The core port of multi-I/O module n (counting from 1) of the mode (0: the own mode);
    /// 0 when the database defines none.
    virtual std::uint32_t
    GetModIOPort(std::uint32_t /*number*/, bool /*internal*/, std::uint8_t /*mode*/)
    {
        return 0;
    }
    /// Multi-I/O box n (counting from 1); none for an empty or unknown position.
    virtual IIOUnit* GetMultiIOUnit(std::uint32_t /*number*/) { return nullptr; }
    /// The multi-I/O number that a multi-I/O type property sets; 0 for none.
    virtual std::uint32_t GetMultiIONumberOfProperty(Platform::UStringView /*name*/) { return 0; }
    /// The first multi-I/O number whose core port is defined and free; 0 for none.
    virtual std::uint32_t GetFirstFreeMultiIONumber() { return 0; }

    // What the filters of the wizard's part choices read; the wizard mode is the property
    // "WizMode".
    /// Whether MultiIO module n (counting from 1) exists; part gets its part type, 0 for none.
    virtual bool GetMultiIOModulePart(std::uint32_t /*module*/, std::uint32_t& /*part*/)
    {
        return false;
    }
};

/// The small number that names one optional module: the parameter of the module properties'
/// accessors.
enum class WizardModuleCode : std::uint8_t
{
    MADI = 1,
    Gigabit = 2,
    MultiIO1 = 3,
    MultiIO2 = 4,
    MultiIO3 = 5,
    Dante = 14,
    TFTPortMultiIO = 15,
    PCTFTView = 16,
    InternalIO1 = 17,
    USB16 = 18,
    Ember = 19,
    AES67 = 20,
};

/// The wizard answers of a compact device. Most properties are computed from the device or
/// turned into configuration changes when they are set; the changes themselves are the
/// configuration helper's. Unit and object references point into the device's tree and are
/// not owned.
class TWizardData : public TQVXMLObject, public IWizardData, public Bo_ns::IUndoImage
{
public:
    QXM_BLOCK_CLASS_NAME("WizardCfgObject")

    static constexpr char16_t ClassName[] = u"WizardCfgObject";
    /// Busy bit set while the core type changes: the availability properties read false.
    static constexpr std::uint32_t BusyCoreType = 1;
    static constexpr std::uint32_t PartTypeCore2486 = 2486;
    static constexpr std::uint32_t PartTypePCTFTView = 3306;
    static constexpr std::uint32_t PartTypeCentral = 5328;
    static constexpr std::uint32_t EmberPort = 500;

    /// parent: the owning device's block object. The owner calls Reset next.
    explicit TWizardData(Bo_ns::IBlockObject* parent);
    /// A copy under the same parent that keeps the other's answers.
    TWizardData(const TWizardData& other);
    TWizardData& operator=(const TWizardData&) = delete;
    ~TWizardData() override;

    /// Empties the references and lists, shows the device's "WizType" once and forgets the
    /// objects found through key terms; the busy mask stays.
    void Reset() override;
    /// Takes the other's answers through the normal write path, so that every handler runs;
    /// false when a property could not be copied (what was copied until then stays).
    bool Assign(const TWizardData& other);
    using TQVObject::Assign;
    /// Only the XML-defined part: the wizard answers are not stored with the device.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// The undo image holds the wizard answers as well, so that undoing an edit of one brings
    /// its value back; read back, they take their values without running their handlers (the
    /// device's own records restore what the handlers changed).
    bool WriteUndoImage(Platform::TMemoryStream& image) override;
    bool ReadUndoImage(Platform::TMemoryStream& image) override;

    /// The helper the handlers call; none leaves every change refused.
    void SetConfigHelper(IWizardConfigHelper* helper) { FHelper = helper; }
    IWizardConfigHelper* GetConfigHelper() const { return FHelper; }

    bool ChangeBusyFlags(std::uint32_t bits, bool set);
    std::uint32_t GetBusyFlags() const { return FBusyMask; }
    void SetInitializing(bool initializing) { FInitializing = initializing; }
    bool IsInitializing() const { return FInitializing; }

    std::uint8_t GetWizMode() const { return FWizMode; }
    using IWizardData::IsFaderWizMode;
    bool IsFaderWizMode() const { return IsFaderWizMode(FWizMode); }

    // The wizard's look-ups in the database and its units.
    IQVObject* AsQVObject() override { return this; }
    std::uint32_t GetKeywordLogicID(Platform::UStringView keyword) override;
    std::uint32_t GetKeywordAudioID(Platform::UStringView keyword) override;
    bool SetKeywordAudioID(Platform::UStringView keyword, std::uint32_t audioID) override;
    bool SetKeywordLogicID(Platform::UStringView keyword, std::uint32_t logicID) override;
    bool IsKeywordLogicConnected(Platform::UStringView keyword) override;
    bool ConnectKeywordLogic(Platform::UStringView keyword, bool connect) override;
    /// The logic ID a key term designates: the "Condition" of the condition its path names,
    /// else the device's number in bits 24 to 31 and the term's id below.
    std::uint32_t ResolveTermLogicID(const Bo_ns::TListObject& term);
    bool SetSumBusFormat(ISumBus* bus, std::int32_t format) override;
    bool SetObjectIDProperty(IQVObject* object,
                             Platform::UStringView name,
                             Bo_ns::IQXMClass* logicID) override;
    bool SetObjectValueProperty(IQVObject* object,
                                Platform::UStringView name,
                                std::int32_t number) override;
    bool SetObjectRefProperty(IQVObject* object,
                              Platform::UStringView name,
                              Bo_ns::IQXMClass* value) override;
    bool ChangeSelectorSourceList(const TAudioID* id, std::uint32_t list, bool add) override;
    ITFTControl* GetMainViewFirstControl() override;
    bool IsWizardPartType(std::uint32_t partType) override;
    std::uint8_t GetCoreTypeWizMode(std::uint32_t partType) override;
    std::uint32_t GetDefaultTFTViewID() override;
    std::uint32_t GetModIOMaxNumber(std::uint8_t mode = 0) override;
    std::uint32_t CountMultiIOUnits() override;
    std::uint32_t GetFaderModuleMaxNumber(std::uint8_t mode = 0) override;
    bool IsLastFaderModuleOnMultiIO() override;
    bool IsDSPController2471() override;
    bool HasNoTFTPortMultiIO() override;
    bool IsDSPController2471Or2486() override;
    bool IsFaderModuleUnit(const IIOUnit* unit) const override;
    std::uint32_t
    GetModIOPort(std::uint32_t number, bool internal = false, std::uint8_t mode = 0) override;
    /// Writes 0 to "TFTPort_MultiIOMod_Type" as any write would; answers 0.
    std::uint32_t ClearTFTPortMultiIOType();
    /// The core port of fader module n of the own mode; 0 when undefined.
    std::uint32_t GetFaderModulePort(std::uint32_t number);
    IIOUnit* GetMultiIOUnit(std::uint32_t number) override;
    /// The unit at the core port of internal multi-I/O module n of the own mode; none without
    /// core unit or port define.
    IIOUnit* GetInternalMultiIOUnit(std::uint32_t number);
    std::uint32_t GetMultiIONumberOfProperty(Platform::UStringView name) override;
    std::uint32_t GetFirstFreeMultiIONumber() override;
    /// The type property of box n in the mode (0: the own mode).
    Platform::UString GetMultiIOTypePropertyName(std::uint32_t number, std::uint8_t mode = 0);
    /// The box number of the unit, counting from 1; 0 when it is no box.
    std::uint32_t GetMultiIONumberOfUnit(const IIOUnit* unit) const;
    /// The core port of the TFT unit in the own mode; 0 when undefined.
    std::uint32_t GetTFTPort();
    /// The database the owning device reaches; none without a device.
    Bo_ns::IHWInfoDB* GetHWInfoDB() const;

    IIOUnit* GetCoreUnit() const { return FCoreUnit; }
    IIOUnit* GetTFTUnit() const { return FTFTUnit; }
    IIOUnit* GetDeskUnit() const { return FDeskUnit; }
    IIOUnit* GetDSPUnit() const { return FDSPUnit; }
    IIOUnit* GetDanteUltimoUnit() const { return FDanteUltimoUnit; }
    std::uint8_t GetSplitMode() const { return static_cast<std::uint8_t>(FModeBits & 0xFF); }
    /// Writes the programme-key mode into the mode bits without setting the keys.
    void StorePGMMode(std::uint8_t mode)
    {
        FModeBits = (FModeBits & ~PGMModeMask) | (std::uint32_t{mode} & 3u) << PGMModeShift;
    }
    /// The console style: 0 angled, 1 flat.
    std::uint8_t GetFrameStyle() const { return static_cast<std::uint8_t>(FModeBits >> 8 & 3u); }
    /// Writes the split mode and the frame style (0 angled, 1 flat) into the mode bits without
    /// running the handlers of their properties.
    void StoreSplitAndFrameStyle(std::uint8_t splitMode, std::uint8_t frameStyle)
    {
        FModeBits = (FModeBits & ~0x3FFu) | splitMode | (std::uint32_t{frameStyle} & 3u) << 8;
    }
    IIOUnit* GetCentralModule() const { return FCentralModule; }
    IIOUnit* GetMADIModule() const { return FMADIModule; }
    IIOUnit* GetGigabitModule() const { return FGigabitModule; }
    IIOUnit* GetDanteModule() const { return FDanteModule; }
    IIOUnit* GetAES67Module() const { return FAES67Module; }
    IIOUnit* GetUSB16Module() const { return FUSB16Module; }
    std::vector<IIOUnit*>& GetConsoleUnits() { return FConsoleUnits; }
    std::vector<IIOUnit*>& GetFaderModules() { return FFaderModules; }
    std::vector<IIOUnit*>& GetMultiIOUnits() { return FMultiIOUnits; }
    std::vector<IIOUnit*>& GetPowerModules() { return FPowerModules; }
    T19IFrmInfos& Get19IFrmInfos() { return F19IFrmInfos; }
    std::vector<std::uint32_t>& GetInterlinkPorts() { return FInterlinkPorts; }
    /// None when there are no fader modules.
    IIOUnit* GetFirstFaderModule() const;

    // Filled by the configuration helper.
    void SetCoreUnit(IIOUnit* unit) { FCoreUnit = unit; }
    void SetDSPUnit(IIOUnit* unit) { FDSPUnit = unit; }
    void SetTFTUnit(IIOUnit* unit) { FTFTUnit = unit; }
    void SetCentralModule(IIOUnit* unit) { FCentralModule = unit; }
    void SetDanteUltimoUnit(IIOUnit* unit) { FDanteUltimoUnit = unit; }
    void SetDeskUnit(IIOUnit* unit) { FDeskUnit = unit; }
    void SetMADIModule(IIOUnit* unit) { FMADIModule = unit; }
    void SetGigabitModule(IIOUnit* unit) { FGigabitModule = unit; }
    void SetDanteModule(IIOUnit* unit) { FDanteModule = unit; }
    void SetAES67Module(IIOUnit* unit) { FAES67Module = unit; }
    void SetUSB16Module(IIOUnit* unit) { FUSB16Module = unit; }

    /// Finds the objects named by key terms once per Reset.
    void ResolveWizardObjects();
    IEncoder* GetCueSplitPot();
    Bo_ns::IBlockObject* GetOnAirElement();
    Bo_ns::IBlockObject* GetOffAirElement();
    /// The view of the first "WIZARD_MAINVIEWS" term, else the device's first view; none
    /// without terms.
    ITFTView* GetMainTFTView() override;
    /// The main-view terms, resolved: each term's id is the number of a main TFT view of the
    /// device, the first the one GetMainTFTView looks for.
    const Bo_ns::TObjectsList& GetMainViewTerms();

    /// The colour hooks of the property manager: a new colour index of either TX colour
    /// goes to both TX elements.
    bool WantsChildPropertyChange(Bo_ns::IQXMProperty* property) override;
    void ChildPropertyChanged(Bo_ns::IQXMProperty* property, std::int32_t phase) override;

    /// The device's wizard type, which the wizard data shows as its property "WizType".
    std::uint8_t GetWizType();
    void SetWizType(std::uint8_t type);
    /// The main view's first meter control.
    ITFTControl* GetMainViewPPMControl();

private:
    static constexpr std::uint32_t PGMModeShift = 10;
    static constexpr std::uint32_t PGMModeMask = 3u << PGMModeShift;

    static TWizardData& DataOf(std::uintptr_t self)
    {
        return *reinterpret_cast<TWizardData*>(self);
    }
    /// The after-change call that a referenced value object makes of its own, before the
    /// property's: both values are that object.
    static bool IsEcho(const Bo_ns::TQXMPropertyData& oldValue,
                       const Bo_ns::TQXMPropertyData& newValue);
    void DeclareProperties();
    /// Streams the answers the object keeps itself, in the block of the fixed group.
    void DoIOAnswers(Bo_ns::TBlockFilter*& filter);
    void ClearMembers();
    IBaseDevice* OwningDevice() const;
    IIOUnit* UnitAtCorePort(std::uint32_t port) const;
    /// The object whose property a device value is: the device's DSP frame or the device.
    IQVObject* DeviceValueOwner(bool dspFrame) const;
    /// The value of a port define "WizMode<mode>_<name>_Port"; 0 when undefined.
    std::uint32_t ModePort(std::uint8_t mode, Platform::UStringView name) const;
    /// The positive value of a define; 0 when undefined.
    std::uint32_t DefinedNumber(Platform::UStringView name) const;
    std::uint32_t NumberOf(Platform::UStringView name);
    /// The object at the path below the device; none for a path that names nothing.
    Bo_ns::IBlockObject* ObjectAtPath(Platform::UStringView path);
    /// The keyword's terms; empty without database.
    Bo_ns::TObjectsList KeyTerms(Platform::UStringView keyword);
    /// The object at the path of the keyword's first term below the device.
    Bo_ns::IBlockObject* ObjectAtDevicePath(Platform::UStringView keyword);
    /// The selection source list of the accessor's index and the two on-air signals; none
    /// while the on-air switch cannot be a source of it.
    ISelSourceList* OnAirSourceList(const Bo_ns::TQXMVarParam& params,
                                    std::unique_ptr<TAudioID>& left,
                                    std::unique_ptr<TAudioID>& right);
    /// The central module of wizard mode 7 when it is of the Vazeravire part type.
    IIOUnit* FindVazeravireCentral();

    struct TAudioModule;
    static const TAudioModule* FindAudioModule(WizardModuleCode code);

    // Property rules; user data of the accessors and handlers is the object.
    static bool ReadModule(std::uintptr_t self,
                           Bo_ns::TQXMPropertyData& value,
                           const Bo_ns::TQXMVarParam& params);
    static bool WriteModule(std::uintptr_t self,
                            Bo_ns::TQXMPropertyData& value,
                            const Bo_ns::TQXMVarParam& params);
    static bool ReadAvailable(std::uintptr_t self,
                              Bo_ns::TQXMPropertyData& value,
                              const Bo_ns::TQXMVarParam& params);
    static bool ReadLabel(std::uintptr_t self,
                          Bo_ns::TQXMPropertyData& value,
                          const Bo_ns::TQXMVarParam& params);
    static bool ReadDeviceValue(std::uintptr_t self,
                                Bo_ns::TQXMPropertyData& value,
                                const Bo_ns::TQXMVarParam& params);
    static bool WriteDeviceValue(std::uintptr_t self,
                                 Bo_ns::TQXMPropertyData& value,
                                 const Bo_ns::TQXMVarParam& params);
    static bool ReadPGMMode(std::uintptr_t self,
                            Bo_ns::TQXMPropertyData& value,
                            const Bo_ns::TQXMVarParam& params);
    static bool WritePGMMode(std::uintptr_t self,
                             Bo_ns::TQXMPropertyData& value,
                             const Bo_ns::TQXMVarParam& params);
    static bool ReadCUMode(std::uintptr_t self,
                           Bo_ns::TQXMPropertyData& value,
                           const Bo_ns::TQXMVarParam& params);
    static bool WriteCUMode(std::uintptr_t self,
                            Bo_ns::TQXMPropertyData& value,
                            const Bo_ns::TQXMVarParam& params);
    static bool ReadSelectionList(std::uintptr_t self,
                                  Bo_ns::TQXMPropertyData& value,
                                  const Bo_ns::TQXMVarParam& params);
    static bool WriteSelectionList(std::uintptr_t self,
                                   Bo_ns::TQXMPropertyData& value,
                                   const Bo_ns::TQXMVarParam& params);
    static bool ReadCueSplit(std::uintptr_t self,
                             Bo_ns::TQXMPropertyData& value,
                             const Bo_ns::TQXMVarParam& params);
    static bool WriteCueSplit(std::uintptr_t self,
                              Bo_ns::TQXMPropertyData& value,
                              const Bo_ns::TQXMVarParam& params);

    static void OnFaderCountChanging(std::uintptr_t self,
                                     Bo_ns::IQXMProperty* property,
                                     const Bo_ns::TQXMPropertyData& oldValue,
                                     const Bo_ns::TQXMPropertyData& newValue,
                                     std::int32_t phase);
    static void OnCoreTypeChanging(std::uintptr_t self,
                                   Bo_ns::IQXMProperty* property,
                                   const Bo_ns::TQXMPropertyData& oldValue,
                                   const Bo_ns::TQXMPropertyData& newValue,
                                   std::int32_t phase);
    static void OnMultiIOTypeChanging(std::uintptr_t self,
                                      Bo_ns::IQXMProperty* property,
                                      const Bo_ns::TQXMPropertyData& oldValue,
                                      const Bo_ns::TQXMPropertyData& newValue,
                                      std::int32_t phase);
    static void OnSplitModeChanged(std::uintptr_t self,
                                   Bo_ns::IQXMProperty* property,
                                   const Bo_ns::TQXMPropertyData& oldValue,
                                   const Bo_ns::TQXMPropertyData& newValue,
                                   std::int32_t phase);
    static void OnFaderTypeChanged(std::uintptr_t self,
                                   Bo_ns::IQXMProperty* property,
                                   const Bo_ns::TQXMPropertyData& oldValue,
                                   const Bo_ns::TQXMPropertyData& newValue,
                                   std::int32_t phase);
    static void OnConsoleTypeChanged(std::uintptr_t self,
                                     Bo_ns::IQXMProperty* property,
                                     const Bo_ns::TQXMPropertyData& oldValue,
                                     const Bo_ns::TQXMPropertyData& newValue,
                                     std::int32_t phase);
    static void OnTalkbackChanged(std::uintptr_t self,
                                  Bo_ns::IQXMProperty* property,
                                  const Bo_ns::TQXMPropertyData& oldValue,
                                  const Bo_ns::TQXMPropertyData& newValue,
                                  std::int32_t phase);
    static void OnTXTextChanged(std::uintptr_t self,
                                Bo_ns::IQXMProperty* property,
                                const Bo_ns::TQXMPropertyData& oldValue,
                                const Bo_ns::TQXMPropertyData& newValue,
                                std::int32_t phase);
    static void OnMeterChanged(std::uintptr_t self,
                               Bo_ns::IQXMProperty* property,
                               const Bo_ns::TQXMPropertyData& oldValue,
                               const Bo_ns::TQXMPropertyData& newValue,
                               std::int32_t phase);

    std::uint8_t FWizMode = 0;
    std::uint32_t FModeBits = 0;
    std::uint32_t FOptionBits = 0;
    std::vector<IIOUnit*> FFaderModules;
    std::vector<IIOUnit*> FMultiIOUnits;
    IIOUnit* FCoreUnit = nullptr;
    IIOUnit* FDSPUnit = nullptr;
    IIOUnit* FTFTUnit = nullptr;
    IIOUnit* FCentralModule = nullptr;
    IIOUnit* FDanteUltimoUnit = nullptr;
    std::vector<IIOUnit*> FConsoleUnits;
    IIOUnit* FDeskUnit = nullptr;
    std::vector<IIOUnit*> FPowerModules;
    T19IFrmInfos F19IFrmInfos;
    IIOUnit* FMADIModule = nullptr;
    IIOUnit* FGigabitModule = nullptr;
    IIOUnit* FDanteModule = nullptr;
    IIOUnit* FAES67Module = nullptr;
    IIOUnit* FUSB16Module = nullptr;
    std::vector<std::uint32_t> FInterlinkPorts;
    Bo_ns::TObjectsList FMainViewTerms;
    Bo_ns::TObjectsList FCoreTypeModes;
    bool FChanging = false;
    // While a copy takes its source's answers: the copy mirrors them and changes nothing.
    bool FSnapshot = false;
    bool FInitializing = false;
    // While an undo image is written or read: the answers are streamed with the object.
    bool FUndoImage = false;
    bool FResolved = false;
    // Found through key terms; each is checked alive before it is used.
    Bo_ns::IBlockObject* FCueSplitPot = nullptr;
    Bo_ns::IBlockObject* FOnAirElement = nullptr;
    Bo_ns::IBlockObject* FOffAirElement = nullptr;
    Bo_ns::IBlockObject* FOnAirLeft = nullptr;
    Bo_ns::IBlockObject* FOnAirRight = nullptr;
    std::uint32_t FBusyMask = 0;
    IWizardConfigHelper* FHelper = nullptr;
};

}  // namespace Qvd_ns

#pragma once

#include <QXMData/Core/TreeObject.h>
#include <QXMQVData/Ids/IDProviding.h>
#include <QXMQVData/Logic/ScriptLUA.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectVec.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Bo_ns {
class IBOBaseVector;
class TObjectsList;
}  // namespace Bo_ns

namespace Qvd_ns {

class ILogicProviderID;
class IQVObject;
class TLogicProviderID;

/// The logic container of a device: its logic objects and its system functions. Stand-ins
/// of the tests answer only what they need, so the views answer none unless overridden.
class ILogic
{
public:
    /// The system functions are numbered by their offset, 0 to 27.
    static constexpr std::uint32_t SystemFunctionCount = 28;

    virtual ~ILogic() = default;

    virtual IQVObject* AsQVO() { return nullptr; }
    virtual ILogicIDProviding* AsLogicIDProviding() { return nullptr; }
    virtual Bo_ns::IBOBaseVector* GetLogicFcts() { return nullptr; }
    virtual Bo_ns::IBOBaseVector* GetLevelDetects() { return nullptr; }
    virtual Bo_ns::IBOBaseVector* GetLogicDelays() { return nullptr; }
    virtual Bo_ns::IBOBaseVector* GetScripts() { return nullptr; }
    virtual Bo_ns::IBOBaseVector* GetSelectorLogics() { return nullptr; }
    virtual Bo_ns::IBOBaseVector* GetClockLogics() { return nullptr; }
    virtual Bo_ns::IBOBaseVector* GetPotControls() { return nullptr; }
    virtual Bo_ns::IBOBaseVector* GetControlLinks() { return nullptr; }
    /// The number of sources over all logic functions.
    virtual std::uint32_t GetLogicFctSourceCount() { return 0; }

    /// Appends its level detectors to the list; answers how many it appended.
    virtual std::int32_t ListLevelDetectors(Bo_ns::TObjectsList& list) = 0;
};

/// Every family device's one logic container (child 7). Besides its vectors of logic
/// objects and its Lua script it reserves 30 logic addresses for the system functions, of
/// which 28 are named logics, and one address for the channel-off signal.
class TLogic : public TQVObject, public Bo_ns::TTreeObject, public ILogic, public ILogicIDProviding
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TLogic")

    static constexpr std::uint8_t SystemFctKind = 9;
    static constexpr std::uint8_t ChannelOffKind = 25;
    static constexpr std::uint16_t SystemFctCount = 30;
    /// The system functions and then the channel-off signal.
    static constexpr std::uint32_t ProviderCount = SystemFunctionCount + 1;
    static constexpr std::uint32_t ScriptID = 11;

    TLogic(Bo_ns::IBlockObject* parent, std::uint32_t id);
    ~TLogic() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// "Values" with the base address; the vectors and the Lua script unless only values
    /// are streamed.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetConfigPartName(bool /*qualified*/ = false) const override
    {
        return u"Logic";
    }
    bool IsTaggable() const override { return false; }
    bool GetSearchProperties(Bo_ns::TObjectsList& list) override;
    /// Unassigns the logic ids that name a system function or the channel-off signal; the
    /// elements of the vectors are reset on their own.
    void Reset() override;

    // ITreeObject: clock logics come before selector logics in the tree.
    std::int32_t GetTreeChildCount() const override;
    Bo_ns::IBlockObject* GetTreeChild(std::int32_t index) const override;

    // ILogic.
    IQVObject* AsQVO() override { return this; }
    ILogicIDProviding* AsLogicIDProviding() override { return this; }
    Bo_ns::IBOBaseVector* GetLogicFcts() override { return &FLogicFcts; }
    Bo_ns::IBOBaseVector* GetLevelDetects() override { return &FLevelDetects; }
    Bo_ns::IBOBaseVector* GetLogicDelays() override { return &FLogicDelays; }
    Bo_ns::IBOBaseVector* GetScripts() override { return &FScripts; }
    Bo_ns::IBOBaseVector* GetSelectorLogics() override { return &FSelectorLogics; }
    Bo_ns::IBOBaseVector* GetClockLogics() override { return &FClockLogics; }
    Bo_ns::IBOBaseVector* GetPotControls() override { return &FPotControls; }
    Bo_ns::IBOBaseVector* GetControlLinks() override { return &FControlLinks; }
    std::uint32_t GetLogicFctSourceCount() override;
    std::int32_t ListLevelDetectors(Bo_ns::TObjectsList& list) override;

    // ILogicIDProviding: with the flag the whole range, else the system functions in their
    // positions and the channel-off signal.
    std::int32_t GetLogicProviderCount(bool flag) override;
    ILogicProviderID* GetLogicProvider(std::int32_t index, bool flag) override;

    TScriptLUA& GetScriptLUA() { return *FScriptLUA; }
    TLogicProviderID& GetSystemFctsRange() { return *FSystemFcts; }

private:
    bool IsScriptShown() const;

    TQVObjectVec FLogicFcts;
    TQVObjectVec FLevelDetects;
    TQVObjectVec FLogicDelays;
    TQVObjectVec FScripts;
    TQVObjectVec FSelectorLogics;
    TQVObjectVec FClockLogics;
    TQVObjectVec FPotControls;
    TQVObjectVec FControlLinks;
    std::unique_ptr<TScriptLUA> FScriptLUA;
    /// Goes after the list, whose entries share its address word.
    std::unique_ptr<TLogicProviderID> FSystemFcts;
    /// In position order; the channel-off provider last.
    std::vector<std::unique_ptr<TLogicProviderID>> FProviders;
};

}  // namespace Qvd_ns

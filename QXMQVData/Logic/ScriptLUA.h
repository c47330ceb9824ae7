#pragma once

#include <QXMQVData/Logic/LuaTriggerTable.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectVec.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Qvd_ns {

/// A device's Lua script with its triggers, as the logic controllers see it.
class IScriptLUA
{
public:
    virtual ~IScriptLUA() = default;

    virtual IQVObject* AsQVO() = 0;
    /// Runs the script once and rebuilds the triggers from its table "trigger"; "ErrorMsg"
    /// gets the result text. True when the script ran and its table was within the device's
    /// bounds; otherwise the triggers stay as they were.
    virtual bool ParseScript() = 0;
    /// Writes the triggers into the script's table after "TRIGGER="; false while a parse runs
    /// or when no table follows the marker.
    virtual bool UpdateTriggerTable() = 0;
    virtual Bo_ns::IQXMEditObject* GetTriggers() = 0;
};

class ILUAScriptTrigger
{
public:
    virtual ~ILUAScriptTrigger() = default;

    virtual IQVObject* AsQVO() = 0;
};

/// One trigger: a logic id, the Lua function it calls, its parameter (Lua source) and a
/// comment.
class TLUAScriptTrigger : public TQVObject, public ILUAScriptTrigger
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TLUAScriptTrigger")

    explicit TLUAScriptTrigger(Bo_ns::IBlockObject* parent);
    ~TLUAScriptTrigger() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    /// The property list in the trigger's own block.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// "Custom Function".
    Platform::UString GetTypeText() const override;
    /// The comment, else the function.
    Platform::UString GetLabel() const override;
    bool GetSearchProperties(Bo_ns::TObjectsList& list) override;

    IQVObject* AsQVO() override { return this; }

    /// The trigger as the table in the script holds it.
    TLuaTriggerRecord GetRecord();

private:
    void AddFixedProperties();
    static void OnLogicIDChanged(std::uintptr_t self,
                                 Bo_ns::IQXMProperty* property,
                                 const Bo_ns::TQXMPropertyData& oldValue,
                                 const Bo_ns::TQXMPropertyData& newValue,
                                 std::int32_t phase);
};

/// The triggers of a script.
class TLUAScriptTriggers : public TQVObjectVec
{
public:
    explicit TLUAScriptTriggers(Bo_ns::IBlockObject* parent);
};

/// The characters "Script" and "ScriptTmp" hold: twice what the counted form of a text in a
/// binary file holds.
constexpr std::uint32_t MaxScriptLength = 65534;

/// The Lua script of a device: the text the console runs ("Script"), the editor's unsaved
/// text ("ScriptTmp"), the last parse's error ("ErrorMsg", never stored) and the triggers,
/// which are read back from the script and written into it.
class TScriptLUA : public IScriptLUA, public TQVObject
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TScriptLUA")

    TScriptLUA(Bo_ns::IBlockObject* parent, std::uint32_t id);
    ~TScriptLUA() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    /// "Values" with the options word and both texts; the triggers only into XML files that
    /// are being written with sub-objects.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// "QXM Script".
    Platform::UString GetLabel() const override;
    /// Nothing of the script is searched.
    bool GetSearchProperties(Bo_ns::TObjectsList& list) override;

    IQVObject* AsQVO() override { return this; }
    bool ParseScript() override;
    bool UpdateTriggerTable() override;
    Bo_ns::IQXMEditObject* GetTriggers() override { return &FTriggers; }

    TLUAScriptTriggers& Triggers() { return FTriggers; }

private:
    void AddFixedProperties();

    TLUAScriptTriggers FTriggers;
    std::uint32_t FOptions = 0;
    bool FParsing = false;
    bool FGenerating = false;
};

}  // namespace Qvd_ns

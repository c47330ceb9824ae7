#pragma once

#include <Platform/Text/UString.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectVec.h>

#include <cstdint>
#include <memory>

namespace Hwinfo_ns {
class IHWDisplay;
}

namespace Qvd_ns {

/// A character display of a panel unit, numbered on the unit from 0, with its lines.
class IDisplay
{
public:
    virtual ~IDisplay() = default;

    virtual IQVObject* AsQVO() = 0;
    virtual IQVObjectVec* GetLineVec() = 0;
    /// Mode and options from the display's definition in the database; width and lines stay.
    virtual void ApplyDefaultMode() = 0;
    /// The lines of the definition, with their modes and parameters; none unless the unit is
    /// bound to a fader (a default unit always takes them).
    virtual void InitLines() = 0;
    /// The definition's height; the number of lines without definition.
    virtual std::int32_t GetHeight() = 0;
};

/// A display of an I/O unit's "Display" vector. Its defaults and lines come from the display
/// definition of the unit's part in the hardware database.
class TDisplay : public TQVObject, public IDisplay
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TDisplay")

    /// The child index of the line vector.
    static constexpr std::uint32_t LinesID = 2;
    /// The option bit that makes the display follow the menu.
    static constexpr std::uint8_t FollowsMenuBit = 0x01;

    TDisplay(Bo_ns::IBlockObject* parent, std::uint32_t childIndex);
    ~TDisplay() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    /// "Values" with the display's properties, then, unless the filter carries 0x800, the
    /// lines as "&DisplayLines".
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// Takes the values of another display, and each line the values of the source's line of
    /// its id (recorded as "Paste"); lines without partner stay as they are.
    bool Assign(const Bo_ns::IQXMClass& source) override;
    /// "Display <id + 1>", after the unit's text when asked with the unit and it has one.
    Platform::UString GetLocationText(bool withUnit) const;
    bool GetSearchProperties(Bo_ns::TObjectsList& /*list*/) override { return false; }
    /// The id from the place in the vector, then mode, options, width and lines from the
    /// definition.
    void SetDefaults() override;
    /// "Display: <id> Lines: <count>" and "|L<id>: <mode>,<parameter>" for each line.
    Platform::UString GetSummaryText() const;

    IQVObject* AsQVO() override { return this; }
    IQVObjectVec* GetLineVec() override { return &FLines; }
    void ApplyDefaultMode() override;
    void InitLines() override;
    std::int32_t GetHeight() override;

    TQVObjectVec& Lines() { return FLines; }

private:
    void AddFixedProperties();
    /// The database's definition of this display on its unit's part; null without unit, part
    /// or definition.
    Hwinfo_ns::IHWDisplay* FindDefinition() const;

    TQVObjectVec FLines;
    std::uint8_t FOptions = 0;
};

}  // namespace Qvd_ns

#pragma once

#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

class IBaseDevice;
class TTalkbackMatrix;

/// A member of the talkback matrix: a source and a destination of talkback connections.
class ITalkbackMember
{
public:
    virtual ~ITalkbackMember() = default;

    virtual IQVObject* AsQVO() = 0;
    /// The talkback system's matrix device; null while none is chosen.
    virtual IBaseDevice* GetMatrixDevice() const = 0;
};

/// A talkback member. Its id is its block id in the matrix's member vector; keys and mixers
/// name it by that id, which never changes while the member lives.
class TTalkbackMember : public TQVObject, public ITalkbackMember
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TTalkbackMember")

    static constexpr std::uint32_t MaxLabel = 16;
    static constexpr std::uint32_t MaxLabelLCD = 18;

    explicit TTalkbackMember(Bo_ns::IBlockObject* parent);
    ~TTalkbackMember() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetTypeText() const override { return u"Talk\\back\\"; }
    /// Sets "Label", then "LabelLCD" to the same text; true when either changed.
    bool SetLabel(Platform::UStringView label) override;
    /// A member just put into the vector: a cell row and column of its own, the lowest free
    /// id from 1.
    void SetDefaults() override;
    /// A member leaving the vector: its row and column go, and so do the references to it.
    void Reset() override;

    IQVObject* AsQVO() override { return this; }
    IBaseDevice* GetMatrixDevice() const override;

    /// The text of "Label".
    Platform::UString GetLabelText() const;

private:
    void AddFixedProperties();
    TTalkbackMatrix* Matrix() const;

    Bo_ns::TBVarString2 FLabelLCD;
};

}  // namespace Qvd_ns

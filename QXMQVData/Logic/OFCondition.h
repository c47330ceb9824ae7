#pragma once

#include <QXMQVData/Objects/QVXMLObject.h>

#include <memory>

namespace Qvd_ns {

class IOutputFct;
class IQVObject;

/// A condition of an output function: an owner that may take selector signals.
class IOFCondition
{
public:
    virtual ~IOFCondition() = default;

    virtual IQVObject* AsQVO() = 0;
    /// The output function two levels up; null outside one.
    virtual IOutputFct* GetOutputFct() = 0;
    /// Whether the condition names a logic signal under which it applies; the default
    /// condition never does.
    virtual bool IsConditionMet() const = 0;
};

/// One entry of an output function: under its logic signal the function carries two sources
/// with a level and a pot each. The entry with child id 0 is the default and takes no
/// logic signal.
class TOFCondition : public TQVXMLObject, public IOFCondition
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TOFCondition")

    static constexpr char16_t ConditionName[] = u"Condition";
    static constexpr char16_t Source1Name[] = u"Source1";
    static constexpr char16_t Source2Name[] = u"Source2";
    static constexpr char16_t Level1Name[] = u"Level1";
    static constexpr char16_t Level2Name[] = u"Level2";
    static constexpr char16_t Pot1Name[] = u"Pot1";
    static constexpr char16_t Pot2Name[] = u"Pot2";

    explicit TOFCondition(Bo_ns::IBlockObject* parent);
    ~TOFCondition() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// The whole property list, inside "Values" except in data older than 8.0.2.0.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// The function's type text; "OFCond" outside one.
    Platform::UString GetTypeText() const override;
    /// The function's info text and " Cond <number>"; "unknown OF" outside one.
    Platform::UString GetInfoText() const override;
    /// From another condition: ids, then levels; the default condition keeps no logic id.
    bool Assign(const Bo_ns::IQXMClass& source) override;
    /// The default condition refuses every logic source.
    bool CheckSourceLink(const ISourceIDValue* id,
                         const ISourceCandidate* candidate,
                         const void* record) override;

    IQVObject* AsQVO() override { return this; }
    IOutputFct* GetOutputFct() override;
    bool IsConditionMet() const override;

private:
    TQVObject* Function() const;
};

}  // namespace Qvd_ns

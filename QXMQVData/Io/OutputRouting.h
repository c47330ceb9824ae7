#pragma once

#include <Platform/Text/UString.h>
#include <QXMQVData/Objects/QVObject.h>

#include <memory>

namespace Qvd_ns {

class TAudioID;

/// An output routing: an owner that may take selector signals.
class IOutputRouting
{
public:
    virtual ~IOutputRouting() = default;

    virtual IQVObject* AsQVO() { return nullptr; }
};

/// What one output signal of a device plays and which mute logics mute it. Its id is the
/// audio address of that output signal.
class TOutputRouting : public TQVObject, public IOutputRouting
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TOutputRouting")

    explicit TOutputRouting(Bo_ns::IBlockObject* parent);

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// "Source" and "MuteLogics" in the entry's own block, nothing else.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetTypeText() const override { return u"OUT"; }
    /// The name of the output that carries the entry; "Unknown: " and the source's value
    /// without one.
    Platform::UString GetInfoText() const override;
    IQVObject* AsQVO() override { return this; }
    /// The audio id the entry plays; null when its "Source" holds none.
    TAudioID* GetSource();
};

}  // namespace Qvd_ns

#pragma once

#include <QXMQVData/Objects/QVObject.h>

#include <memory>

namespace Qvd_ns {

class IQVObject;

/// A mixer snapshot slot of a device, as editors reach it.
class IMixerSnapshot
{
public:
    virtual ~IMixerSnapshot() = default;

    virtual IQVObject* AsQVO() = 0;
};

/// One numbered snapshot slot of a device: the authorisation groups that may save into it
/// ("AuthGroup") and the device's mixers it can be applied to ("LoadableTo"). The slot has no
/// label of its own: one read or set is dropped whenever the object is walked.
class TMixerSnapshot : public TQVObject, public IMixerSnapshot
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TMixerSnapshot")

    explicit TMixerSnapshot(Bo_ns::IBlockObject* parent);
    ~TMixerSnapshot() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    /// "Values" with an empty "ObjectLabel" and the two bit sets; the label is empty after.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetTypeText() const override { return u"Snap"; }

    IQVObject* AsQVO() override { return this; }

private:
    void ClearLabel();
};

}  // namespace Qvd_ns

#pragma once

#include <QXMData/Containers/BVIVector.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <memory>

extern template class Bo_ns::TBVBaseVector<Qvd_ns::TLogicID>;
extern template class Bo_ns::TBVIVector<Qvd_ns::TLogicID>;
extern template class Bo_ns::TBVBaseVector<Qvd_ns::TAudioID>;
extern template class Bo_ns::TBVIVector<Qvd_ns::TAudioID>;
extern template class Bo_ns::TBVBaseVector<Qvd_ns::TPotID>;
extern template class Bo_ns::TBVIVector<Qvd_ns::TPotID>;

namespace Qvd_ns {

using TLogicIDs = Bo_ns::TBVIVector<TLogicID>;
using TAudioIDs = Bo_ns::TBVIVector<TAudioID>;
using TPotIDs = Bo_ns::TBVIVector<TPotID>;

class IClipboard
{
public:
    virtual ~IClipboard() = default;

    virtual IQVObject* AsQVO() = 0;
    virtual TLogicIDs& GetLogicIDs() = 0;
    virtual TAudioIDs& GetAudioIDs() = 0;
    virtual TPotIDs& GetPotIDs() = 0;
    virtual bool ContainsAudioID(std::uint32_t value) const = 0;
    virtual bool ContainsLogicID(std::uint32_t value) const = 0;
    /// Erases every id that is not set; the others keep their order.
    virtual void RemoveUnsetIDs() = 0;
};

/// The project's id clipboard: lists of logic, audio and pot ids kept with the project. An
/// id it holds passes every acceptance test of its id class.
class TClipboard : public TQVObject, public IClipboard
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TClipboard")

    /// The ids enter the project's registered values of their kinds (1 logic, 2 audio, 3 pot).
    TClipboard(Bo_ns::IBlockObject* parent, std::uint32_t id);
    ~TClipboard() override;

    /// An empty "Values", then the three vectors unless the filter writes values only.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    /// Always "Cipboard".
    Platform::UString GetLabel() const override;
    bool CheckSourceDevice(const ISourceIDValue* id,
                           const ISourceCandidate* candidate,
                           const void* record) override;
    bool CheckSourceLink(const ISourceIDValue* id,
                         const ISourceCandidate* candidate,
                         const void* record) override;
    bool IsSourceAccepted() const override { return true; }

    IQVObject* AsQVO() override { return this; }
    TLogicIDs& GetLogicIDs() override { return FData->LogicIDs; }
    TAudioIDs& GetAudioIDs() override { return FData->AudioIDs; }
    TPotIDs& GetPotIDs() override { return FData->PotIDs; }
    bool ContainsAudioID(std::uint32_t value) const override;
    bool ContainsLogicID(std::uint32_t value) const override;
    bool ContainsPotID(std::uint32_t value) const;
    void RemoveUnsetIDs() override;

private:
    struct TData
    {
        TData(TClipboard& owner, IQVProject* project);

        TLogicIDs LogicIDs;
        TAudioIDs AudioIDs;
        TPotIDs PotIDs;
    };

    std::unique_ptr<TData> FData;
};

}  // namespace Qvd_ns

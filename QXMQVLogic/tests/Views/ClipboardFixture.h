#pragma once

// A project with its extra data, whose id clipboard the clipboard view shows, and the objects
// that provide ids for drops: one with logic-provider properties and one with audio ranges.

#include "../Base/QVBOBaseFixture.h"

#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/IDProviding.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/ProjectData/ExtraData.h>
#include <QXMQVData/TestSupport/TestAudioRange.h>
#include <QXMQVLogic/Views/EditControllerClipboardQVData.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Testing {

/// The clipboard view, counting how often it fills its rows.
class TCountingClipboard : public Qvlogic_ns::TEditControllerClipboardQVData
{
public:
    using TEditControllerClipboardQVData::TEditControllerClipboardQVData;
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;

    int Fills = 0;
};

/// A project object whose properties hold logic providers, each a logic at an offset of the
/// object's own address word.
class TLogicProviding : public Qvd_ns::TQVObject
{
public:
    QXM_BLOCK_CLASS_NAME("Testing::TLogicProviding")

    /// One provider per offset, in order.
    TLogicProviding(Bo_ns::IBlockObject* parent,
                    std::uint16_t address,
                    const std::vector<std::uint16_t>& offsets);
    ~TLogicProviding() override;

    std::uint16_t Address;
    std::vector<std::unique_ptr<Qvd_ns::TLogicProviderID>> Providers;
};

/// A project object with audio ranges the test adds; each range hands out the id it is given.
class TSignalsObject : public Qvd_ns::TQVObject, public Qvd_ns::ISignalProvidingObject
{
public:
    QXM_BLOCK_CLASS_NAME("Testing::TSignalsObject")

    explicit TSignalsObject(Bo_ns::IBlockObject* parent);
    ~TSignalsObject() override;

    /// A range whose first id has the value; output ranges carry the output bit.
    void AddRange(std::uint32_t value, bool output);

    Qvd_ns::IAudioID* GetAudioID(std::uint32_t range, std::uint32_t index) override;
    Qvd_ns::IAudioIDProvider* GetProvider(std::uint32_t index) override;
    std::uint32_t GetProviderCount() override;
    Qvd_ns::IAudioIDProviders* GetProviders() override { return nullptr; }
    Qvd_ns::IAudioIDProvider* FindProvider(const Qvd_ns::IAudioAddr& /*value*/) override
    {
        return nullptr;
    }
    void SignalProvidingHook() override {}
    bool IsOutputProvider(std::uint32_t index) override;
    Platform::UString GetAudioIDProviderText(std::uint32_t /*index*/) override { return {}; }
    Qvd_ns::IAudioIDProvider*
    GetChannelAllocator(const Qvd_ns::IAudioIDProvider* /*provider*/) override
    {
        return nullptr;
    }
    Qvd_ns::IAudioIDProvider*
    GetDeviceProviderPart(const Qvd_ns::IAudioIDProvider* /*provider*/) const override
    {
        return nullptr;
    }

private:
    std::vector<std::unique_ptr<Qvd_ns::TAudioID>> FIDs;
    std::vector<std::unique_ptr<TTestAudioRange>> FRanges;
};

class ClipboardFixture : public QVBOBaseFixture
{
protected:
    ClipboardFixture();
    ~ClipboardFixture() override;

    /// The view on the project's clipboard, in cmEdit.
    std::unique_ptr<TCountingClipboard> MakeClipboard();
    Qvd_ns::IClipboard& Clip() { return *Extra->GetClipboard(); }
    void AddLogic(std::uint32_t value);
    void AddAudio(std::uint32_t value);
    void AddPot(std::uint32_t value);
    /// A parameter or drag object of the view with the objects as its sources.
    static Qxm_ctrls::TQXMEditCtrlDragObject*
    DragOf(TCountingClipboard& view, const std::vector<Bo_ns::IQXMEditObject*>& objects);
    /// The values of the list, in order.
    template <class TList>
    static std::vector<std::uint32_t> ValuesOf(const TList& list)
    {
        std::vector<std::uint32_t> values;
        for (const auto& id : list)
            values.push_back(id.GetValue());
        return values;
    }

    struct TClasses
    {
        TClasses();
        ~TClasses();
        TClasses(const TClasses&) = delete;
        TClasses& operator=(const TClasses&) = delete;
    };
    TClasses Classes;
    std::unique_ptr<Qvd_ns::TExtraData> Extra;
};

}  // namespace Testing

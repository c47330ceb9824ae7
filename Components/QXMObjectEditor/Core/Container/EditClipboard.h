#pragma once

#include <QXMData/Core/EditClipboardIntf.h>
#include <QXMData/Core/ObjectsList.h>

#include <cstdint>
#include <map>

namespace Qxm_ctrls {

class IQXMEC_Container;
class IQXMEditControllerFactory;
class TQXMEditControllerBase;

/// The controller type id of no controller: the source type of an empty clipboard.
constexpr std::uint32_t ClipboardNoSourceType = 0x01120000;

/// The application's one edit clipboard. It holds the copied or cut elements themselves
/// (owned copies when their source owns its list objects, references otherwise), so the
/// application clears it when it closes a project. A cut is completed after its paste through
/// a temporary controller of the source kind, made in the container by the factory. Its users
/// notice a change by the stamp; it sends no notifications. Main thread only.
class TQXMEditClipboard : public Bo_ns::IQXMEditClipboard
{
public:
    /// Neither is owned; without a factory a cut cannot be completed.
    TQXMEditClipboard(IQXMEditControllerFactory* factory, IQXMEC_Container* container);
    TQXMEditClipboard(const TQXMEditClipboard&) = delete;
    TQXMEditClipboard& operator=(const TQXMEditClipboard&) = delete;
    ~TQXMEditClipboard() override;

    void Clear() override;
    void AddObject(IQXMEditController* source,
                   std::int32_t mode,
                   Bo_ns::IQXMEditObject* object) override;
    const Platform::TGUID* GetClassID() override;
    std::uint32_t GetCount() override;
    Bo_ns::IBlockObject* GetSourceContext() override;
    Platform::UString GetText() override;
    void CopyObjects(Bo_ns::TObjectsList& list) override;
    Bo_ns::TObjectsList& GetObjects() override;
    std::int32_t GetMode() override;
    /// Without a factory, or when it makes no controller of the source type, the elements
    /// stay where they are and only the stamp changes.
    void FinishCut(Bo_ns::TObjectsList& skipList) override;
    void Touch() override;
    std::uint32_t GetStamp() override;
    void SetPasteRunning(bool running) override;
    bool IsPasteRunning() override;
    void SetCanPaste(Bo_ns::IBlockObject* context, bool canPaste) override;
    bool GetCanPaste(Bo_ns::IBlockObject* context) override;

    std::uint32_t GetSourceType() const { return FSourceType; }

private:
    /// Selects the elements outside the skip list in the temporary controller, empties the
    /// clipboard and has the controller remove them.
    void RemoveThrough(TQXMEditControllerBase& controller, Bo_ns::TObjectsList& skipList);

    IQXMEC_Container* FContainer;
    IQXMEditControllerFactory* FFactory;
    Bo_ns::TObjectsList FObjects{u"ClipObjs", nullptr};
    std::int32_t FMode = 0;
    std::uint32_t FSourceType = ClipboardNoSourceType;
    Bo_ns::IBlockObject* FSourceContext = nullptr;
    std::uint32_t FStamp = 0;
    bool FPasteRunning = false;
    /// By the hash of the context's UID.
    std::map<std::uint32_t, bool> FPasteAnswers;
};

}  // namespace Qxm_ctrls

#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <cstdint>
#include <vector>

namespace Bo_ns {
class IBlockObject;
}  // namespace Bo_ns

namespace Qvd_ns {
class IQVObject;
class IQVProject;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

class TValidationBaseNode;

/// The controller of the test-coverage view: the key functions, the TFT element types and a
/// fixed list of data classes of a project, with the configuration variants found for each
/// and, with details on, the properties of each variant with their distinct settings and
/// coverage. It edits nothing. The whole tree is built in one pass when the context is set;
/// with a slice size the objects are analysed first, a slice at a time on the main loop, the
/// tree showing one "…" row meanwhile, and then built from the finished tables.
class TEditControllerValidation : public TEditControllerQVBOBase
{
public:
    /// The clipboard view's id, which the factory makes; this controller is made by its window.
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerClipboardQVData;

    TEditControllerValidation(Qxm_ctrls::IQXMEC_Container* owner,
                              const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerValidation() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerValidation";
    }

    /// Takes effect with the next rebuild.
    void SetShowDetails(bool on) { FShowDetails = on; }
    /// Objects analysed per slice of the main loop; 0 (the start) builds in one pass.
    void SetSliceSize(std::uint32_t objects) { FSliceSize = objects; }
    /// Whether an analysis waits for its next slice.
    bool IsAnalysing() const { return FAnalysis == TAnalysis::Running; }
    bool GetShowDetails() const { return FShowDetails; }
    Qvd_ns::IQVProject* GetProject() const { return FProject; }

    /// "Validation".
    Platform::UString GetElementTypeName() override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    /// Column 0 of class and provider nodes: 3 without variant, 1 with one, 2 with more.
    std::int32_t GetElementImageIndex(Bo_ns::IQXMEditObject* object,
                                      std::int32_t column,
                                      std::int32_t& flags) override;
    /// The tree option besides the base's.
    void InitOptions() override;
    /// Whether the project changed.
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    /// Empties the shared tables and deletes the list's nodes.
    void ReleaseChildList(Bo_ns::TObjectsList* list, Bo_ns::TListObject* parent) override;
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    std::uint32_t GetControllerTypeID() const override;

    /// The names of the root's nodes.
    static constexpr char16_t KeyFunctionsName[] = u"Key Functions";
    static constexpr char16_t TFTElementsName[] = u"TFT Elements";
    static constexpr char16_t ClassesName[] = u"Classes";
    /// The one row while the objects are being analysed.
    static constexpr char16_t AnalysingText[] = u"\u2026";

private:
    /// The text of a property row: caption, value key on the representative, or coverage.
    Platform::UString
    GetItemText(Bo_ns::IQXMEditObject* object, TValidationBaseNode& node, std::int32_t column);

    enum class TAnalysis : std::uint8_t
    {
        Idle,
        Running,
        Ready,
    };

    /// Level 0 of a sliced build: starts the analysis, shows that it runs, or builds the
    /// root from its tables.
    void FillSlicedRoot(Bo_ns::TObjectsList& list);
    void AppendRootNodes(Bo_ns::TObjectsList& list);
    /// The objects a full build analyses, in the order it meets them.
    std::vector<Bo_ns::IBlockObject*> CollectAnalysedObjects();
    void QueueAnalysisSlice();
    void AnalyseSlice();
    void StopAnalysis();

    Qvd_ns::IQVProject* FProject = nullptr;
    bool FShowDetails = false;
    std::uint32_t FSliceSize = 0;
    TAnalysis FAnalysis = TAnalysis::Idle;
    /// Held as block objects, so that one deleted meanwhile is noticed and passed over.
    std::vector<Bo_ns::IBlockObject*> FPending;
    std::size_t FNextPending = 0;
};

}  // namespace Qvlogic_ns

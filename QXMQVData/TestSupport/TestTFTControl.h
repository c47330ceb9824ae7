#pragma once

// The TFT element the tests put on views: a rectangle, an element type and the layout
// operations a view calls, each recording its calls, with answers the test sets.

#include <QXMData/Class/QxmClassBroker.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Tft/TFTControl.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Testing {

class TTestTFTControl : public Qvd_ns::TQVObject, public Qvd_ns::ITFTControl
{
public:
    QXM_BLOCK_CLASS_NAME("Testing::TTestTFTControl")

    explicit TTestTFTControl(Bo_ns::IBlockObject* parent);

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    /// "Values" with "ElemType" and the rectangle.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// Takes the other element's rectangle and answers.
    void AssignEditObject(const Bo_ns::IQXMEditObject& source) override;

    Qvd_ns::ITFTView* GetView() override;
    bool HasKeyList() const override { return false; }
    bool GetKeyListEntry(std::uint32_t /*keyNumber*/, std::uint32_t& /*entry*/) const override
    {
        return false;
    }
    Qvd_ns::IKey* GetShownKey() override { return nullptr; }
    std::uint32_t GetElemType() const override { return ElemType; }
    Qvd_ns::TTFTRect GetRect(std::int32_t /*kind*/) const override { return Rect; }
    bool IntersectsRect(const Qvd_ns::TTFTRect& rect) const override;
    bool SetPosition(std::int32_t left, std::int32_t top) override;
    bool SetSize(std::int32_t width, std::int32_t height) override;
    bool CanScale(std::int32_t oldWidth,
                  std::int32_t newWidth,
                  std::int32_t oldHeight,
                  std::int32_t newHeight,
                  bool& fits,
                  bool& sizeValid) override;
    bool ScaleRect(std::int32_t oldWidth,
                   std::int32_t newWidth,
                   std::int32_t oldHeight,
                   std::int32_t newHeight,
                   bool always,
                   bool scaleFarEdges) override;
    void AssignButton(std::uint16_t base) override { AssignedBases.push_back(base); }
    /// Records the source, the register's phase and whether the project's id checks are off.
    void ImportFrom(Qvd_ns::ITFTControl& source, Qvd_ns::ITFTImportExportControl& control) override;

    std::uint32_t ElemType = 0;
    Qvd_ns::TTFTRect Rect;
    bool ScaleAnswer = true;
    bool ClearsFits = false;
    bool ScaleRectAnswer = false;
    std::int32_t CanScaleCalls = 0;
    std::int32_t ScaleRectCalls = 0;
    std::vector<std::uint16_t> AssignedBases;
    struct TImport
    {
        const Qvd_ns::ITFTControl* Source;
        std::int32_t Phase;
        bool NoIDCheck;
    };
    std::vector<TImport> Imports;
};

/// The test element (or one derived from it, made by the create function) takes the place of
/// the TFT element class as long as the scope lasts.
class TTestTFTControlClass
{
public:
    explicit TTestTFTControlClass(Bo_ns::TQXMCreateFunction create = &TTestTFTControl::Create);
    ~TTestTFTControlClass();
    TTestTFTControlClass(const TTestTFTControlClass&) = delete;
    TTestTFTControlClass& operator=(const TTestTFTControlClass&) = delete;

private:
    bool FReplaced = false;
};

}  // namespace Testing

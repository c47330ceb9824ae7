#pragma once

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace Controls {
class TRadioGroup;
}  // namespace Controls

namespace Qxmdspinfo_ns {
struct TDSPPlugInfo;
}  // namespace Qxmdspinfo_ns

namespace Qxmpotctrl {
class TQXMPotCtrl;
}  // namespace Qxmpotctrl

namespace Qvd_ns {
class IFixedProcFct;
}  // namespace Qvd_ns

namespace Quorvel_ns {

/// The parameter dialog of one function of a fixed processing chain: one panel of controls
/// for the function's DSP kind, each control editing its bit field of a working copy of the
/// parameter words; only OK writes the copy back, and the caller's controller owns undo and
/// refresh.
class TDSPParaFrm : public QDialog
{
public:
    static constexpr int WordCount = 10;
    using TWords = std::array<std::uint32_t, WordCount>;

    TDSPParaFrm(QWidget* owner, Qvd_ns::IFixedProcFct* function);
    ~TDSPParaFrm() override;

    /// The parameter table's entry of the function's kind; null without one.
    const Qxmdspinfo_ns::TDSPPlugInfo* GetParamDesc() const { return FParamDesc; }
    const TWords& GetWords() const { return FWords; }
    /// The kind panels in the order the loading visits them.
    std::vector<QWidget*> GetKindPanels() const;

    /// "OK": the words the function has, at most ten, are written back.
    void Button1Click();
    /// Escape (27) closes like "Cancel".
    void FormKeyDown(int key);

    QWidget* Panel1 = nullptr;
    QFrame* TabControl1 = nullptr;
    QLabel* NoOptionPanel = nullptr;
    QWidget* Panel7 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    using TPot = Qxmpotctrl::TQXMPotCtrl;

    /// A panel with its kinds and what fills it, in the order the controls were added.
    struct TKindPanel
    {
        QWidget* Panel = nullptr;
        std::vector<std::uint8_t> Kinds;
        std::vector<std::function<void(std::uint8_t kind)>> Loaders;
        int Top = 0;
    };

    void CreateLayout();
    void LoadFunction();
    /// The low byte of the function's "Type", read again at every call.
    std::uint8_t ReadKind() const;
    /// Whether a handler may write: not while loading, and for visible-only writes only
    /// while the dialog shows.
    bool CanWrite(bool visibleOnly = false) const;

    // The kind panels (DSPParaPanels.cpp).
    void CreateKindPanels();
    TKindPanel& AddPanel(const char* name, std::initializer_list<std::uint8_t> kinds);
    TPot* AddPot(TKindPanel& panel,
                 const char* name,
                 const char16_t* caption,
                 const char16_t* units,
                 int min,
                 int max);
    /// The pot shows and writes bits low..high of word 0.
    void BindPot(TKindPanel& panel, TPot* pot, int low, int high, bool isSigned);
    QCheckBox* AddCheck(TKindPanel& panel, const char* name, const char16_t* caption);
    /// The box shows and writes bit 28 of word 0.
    QCheckBox*
    AddEnabled(TKindPanel& panel, const char* name, const char16_t* caption = u"Enabled");
    QComboBox* AddCombo(TKindPanel& panel,
                        const char* name,
                        const char16_t* label,
                        std::initializer_list<const char16_t*> items,
                        int low,
                        int high);
    Controls::TRadioGroup* AddRadio(TKindPanel& panel,
                                    const char* name,
                                    const char16_t* caption,
                                    std::initializer_list<const char16_t*> items,
                                    int columns);
    void BindRadio(TKindPanel& panel, Controls::TRadioGroup* radio, int low, int high);
    /// A pot over the 61 table frequencies for bits 0..high of word 0.
    TPot* AddFrequencyPot(TKindPanel& panel, const char* name, const char16_t* units, int high);

    void BuildEnhancer();
    void BuildSine();
    void BuildLimiter();
    void BuildEqualizer();
    void BuildDynamics();
    void BuildAGC();
    void BuildLoudnessAGC();
    void BuildSubSonic();
    void BuildDeesser();
    void BuildDeesser2();
    void BuildVarFilter();
    void BuildNoiseGate();
    void BuildDelay();
    void BuildSteelUnit();
    void BuildAdaptivePreemphasis();
    void BuildClipper();
    void BuildProfanityDelay();
    void BuildProfanityDelay2();
    void BuildDGain();
    /// Loads the selected band's word into the steel unit's pots.
    void SuBandChange();

    Qvd_ns::IFixedProcFct* FFunction = nullptr;
    const Qxmdspinfo_ns::TDSPPlugInfo* FParamDesc = nullptr;
    TWords FWords{};
    bool FLoading = false;
    std::vector<std::unique_ptr<TKindPanel>> FPanels;
    // The steel unit's band controls, loaded again on each band change.
    QWidget* FSteelPanel = nullptr;
};

/// The configure request of a fixed-processing function: the dialog, owned by the main
/// form, shown modally and freed when it closes.
void ConfigureFixedProcFct(Qvd_ns::IFixedProcFct* function);

}  // namespace Quorvel_ns

#pragma once

#include "KeyDrawer.h"
#include "UPPublishedProps.h"

#include <Platform/Text/UString.h>
#include <Platform/Ui/ColorValues.h>

#include <QSize>
#include <QWidget>

#include <cstdint>

namespace Qvd_ns {
class IKey;
class IKeyCarrier;
}  // namespace Qvd_ns

namespace Qxmunitpainter {

/// Shows one key cap as it will look on the hardware: the key of a hardware unit with its
/// database geometry, font and label, or, without a key, a cap of the label being edited.
/// A plain child widget without a native window of its own.
class TQXMKeyDrawCtrl : public QWidget
{
public:
    // The values form streaming leaves out; a new control does not start with them.
    static constexpr std::int32_t DeclaredDefaultTextColor = 255;
    static constexpr std::int32_t DeclaredKeyBorderSize = 1;
    static constexpr std::int32_t DeclaredKeyBorderColor = 0;
    static constexpr std::int32_t DeclaredKeyFaceColor = 15793151;
    /// Half the default key of 190 x 190, rounded: the size of a control given none.
    static constexpr int NaturalExtent = 95;
    /// The options' flags: key, round highlight, text, bevel.
    static constexpr std::uint32_t DrawFlags = 0x2F;
    /// The face of a cap drawn without a key.
    static constexpr std::uint32_t NoKeyFaceColor = 0xFFDDDDDD;

    explicit TQXMKeyDrawCtrl(QWidget* owner = nullptr);
    ~TQXMKeyDrawCtrl() override;

    /// After the owner was loaded from its form: the natural size is taken now.
    void Loaded();

    /// Another carrier: index 0, the key forgotten, the size updated. Not owned.
    void SetKeyCarrier(Qvd_ns::IKeyCarrier* carrier);
    /// The key of that number in the carrier with its type's geometry, or the default
    /// geometry when the carrier has no such key; the same index again changes nothing.
    void SetKeyIndex(std::uint32_t index);
    void SetKeyText(Platform::UStringView text);

    Qvd_ns::IKeyCarrier* GetKeyCarrier() const { return FKeyCarrier; }
    std::uint32_t GetKeyIndex() const { return FKeyIndex; }
    const Platform::UString& GetKeyText() const { return FKeyText; }
    Qvd_ns::IKey* GetKey() const { return FKey; }
    const Qvd_ns::TKeyDrawInfo& GetKeyDrawInfo() const { return FKeyDrawInfo; }
    const Qvd_ns::TKeyDrawOptions& GetKeyDrawOptions() const { return FKeyDrawOptions; }
    /// Control width per drawing unit of the cap.
    float GetDisplayScale() const { return FDisplayScale; }
    QSize GetNaturalSize() const { return FNaturalSize; }

    // Published properties.
    const Platform::UString& GetDefaultText() const { return FDefaultText; }
    void SetDefaultText(Platform::UStringView text);
    Platform::Ui::TColor GetDefaultTextColor() const { return FDefaultTextColor; }
    void SetDefaultTextColor(Platform::Ui::TColor color);
    std::int32_t GetKeyBorderSize() const { return FKeyBorderSize; }
    /// The frame width of the cap drawn without a key, in drawing units.
    void SetKeyBorderSize(std::int32_t size);
    Platform::Ui::TColor GetKeyBorderColor() const { return FKeyBorderColor; }
    void SetKeyBorderColor(Platform::Ui::TColor color);
    Platform::Ui::TColor GetKeyFaceColor() const { return FKeyFaceColor; }
    void SetKeyFaceColor(Platform::Ui::TColor color);
    /// The numbers and "Visible" by name; the default text is a string and has its accessors.
    Platform::Ui::IPublishedProps& GetPublishedProps() { return FPublishedProps; }

protected:
    void paintEvent(QPaintEvent* event) override;
    /// The display scale follows the width the owner gives the control.
    void resizeEvent(QResizeEvent* event) override;

private:
    void ComputeNaturalSize();
    void UpdateSize();
    void UpdateDisplayScale();
    void Repaint();
    bool SetColorValue(Platform::Ui::TColor& stored, Platform::Ui::TColor color);

    Platform::UString FDefaultText;
    Platform::Ui::TColor FDefaultTextColor = 0;
    std::int32_t FKeyBorderSize = 0;
    Platform::Ui::TColor FKeyBorderColor = 0;
    Platform::Ui::TColor FKeyFaceColor = 0;
    std::uint32_t FKeyIndex = 0;
    Qvd_ns::IKeyCarrier* FKeyCarrier = nullptr;
    Platform::UString FKeyText;
    QSize FNaturalSize;
    Qvd_ns::IKey* FKey = nullptr;
    Qvd_ns::TKeyDrawInfo FKeyDrawInfo;
    Qvd_ns::TKeyDrawOptions FKeyDrawOptions;
    float FDisplayScale = 1.0f;
    Qvd_ns::TUPPublishedProps FPublishedProps;
};

}  // namespace Qxmunitpainter

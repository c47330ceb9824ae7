#pragma once

#include <Platform/Text/UString.h>

#include <QColor>
#include <QWidget>

#include <cstdint>

namespace Qvd_ns {
class IKeyCarrier;
}

namespace Qxmunitpainter {

/// Draws one key of a key carrier: a bordered key face with the key's text.
class TQXMKeyDrawCtrl : public QWidget
{
public:
    explicit TQXMKeyDrawCtrl(QWidget* parent = nullptr);
    ~TQXMKeyDrawCtrl() override;

    /// The carrier whose key is drawn; null for none.
    void SetKeyCarrier(Qvd_ns::IKeyCarrier* carrier);
    /// The key's number in its carrier.
    void SetKeyIndex(std::uint32_t index);
    void SetKeyText(Platform::UStringView text);
    void SetKeyBorderColor(const QColor& color);

    Qvd_ns::IKeyCarrier* GetKeyCarrier() const { return FCarrier; }
    std::uint32_t GetKeyIndex() const { return FIndex; }
    const Platform::UString& GetKeyText() const { return FText; }
    const QColor& GetKeyBorderColor() const { return FBorderColor; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qvd_ns::IKeyCarrier* FCarrier = nullptr;
    std::uint32_t FIndex = 0;
    Platform::UString FText;
    QColor FBorderColor = Qt::black;
};

}  // namespace Qxmunitpainter

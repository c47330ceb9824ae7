// The optional panels a frame stacks by the names the hardware database gives, and the mask
// list of its icons.

#include "BaseFrame.h"

#include <Platform/Text/CaseMapping.h>
#include <Platform/Ui/Action.h>
#include <PlatformQt/AlignLayout.h>
#include <PlatformQt/QtImageFactory.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/ObjectsList.h>

#include <QFrame>
#include <QGroupBox>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>

#include <vector>

namespace Quorvel_ns {

namespace {

constexpr int SubPanelsBottomSpace = 10;
/// The row of a 16-pixel icon that its mask keeps white.
constexpr int MaskRow = 15;
constexpr int MaskRowEnd = 15;

/// Clears the layout flag however the layout ends.
class TLayingOut
{
public:
    explicit TLayingOut(bool& flag)
        : FFlag(flag)
    {
        FFlag = true;
    }
    ~TLayingOut() { FFlag = false; }
    TLayingOut(const TLayingOut&) = delete;
    TLayingOut& operator=(const TLayingOut&) = delete;

private:
    bool& FFlag;
};

/// The name a list element asks for: its caption after the first ".", upper-cased.
Platform::UString RequestedPanelName(const Platform::UString& caption)
{
    const std::size_t point = caption.find(u'.');
    return Platform::UpperCase(point == Platform::UString::npos
                                   ? Platform::UStringView(caption)
                                   : Platform::UStringView(caption).substr(point + 1));
}

/// The scroll area whose scrolled content the panel lies on; null for another parent.
QScrollArea* ScrollBoxOf(const QWidget& panel)
{
    QWidget* content = panel.parentWidget();
    QWidget* viewport = content ? content->parentWidget() : nullptr;
    auto* area = viewport ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
    return area && area->widget() == content ? area : nullptr;
}

/// The tab widget whose page the panel lies on; null for another parent.
QTabWidget* TabControlOf(const QWidget& panel)
{
    QWidget* page = panel.parentWidget();
    auto* stack = page ? qobject_cast<QStackedWidget*>(page->parentWidget()) : nullptr;
    return stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
}

/// The picture as an ARGB image; a null one for a picture of another kind.
QImage ImageOf(const std::shared_ptr<Platform::Ui::IBitmap>& bitmap)
{
    const auto* qtBitmap = dynamic_cast<const PlatformQt::TQtBitmap*>(bitmap.get());
    return qtBitmap ? qtBitmap->Image() : QImage();
}

/// The image with every white pixel transparent.
QImage WhiteTransparent(const QImage& image)
{
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            if ((line[x] & 0x00FFFFFF) == 0x00FFFFFF)
                line[x] = qRgba(255, 255, 255, 0);
        }
    }
    return result;
}

}  // namespace

void TBaseFrame::HideSubPanel(QWidget* panel)
{
    if (!panel)
        return;
    FData->SubPanels.insert(panel);
    panel->hide();
}

void TBaseFrame::LayoutSubPanels(const Bo_ns::TObjectsList& list)
{
    const TLayingOut layingOut(FData->LayingOut);
    // The registered panels with their upper-cased names, once, in set order; each element
    // looks only at those not yet placed.
    struct TCandidate
    {
        QWidget* Panel;
        Platform::UString Name;
        bool Placed = false;
    };
    std::vector<TCandidate> candidates;
    candidates.reserve(FData->SubPanels.size());
    for (QWidget* panel : FData->SubPanels)
        candidates.push_back(
            {panel, Platform::UpperCase(PlatformQt::FromQString(panel->objectName()))});

    int offset = 0;
    for (const Bo_ns::TListObject& element : list) {
        const Platform::UString name = RequestedPanelName(element.GetCaption());
        // An empty name names no panel, not even one without a name.
        if (name.empty())
            continue;
        for (TCandidate& candidate : candidates) {
            if (candidate.Placed || candidate.Name != name)
                continue;
            candidate.Placed = true;
            QWidget* panel = candidate.Panel;
            ShowSubPanel(panel);
            if (QScrollArea* scrollBox = ScrollBoxOf(*panel)) {
                // The content of a Qt scroll area moves with its bars, so a place on it is the
                // visible place plus the scroll positions: offset - position + position.
                panel->move(0, offset);
                offset += panel->height();
                scrollBox->resize(scrollBox->width(), offset + SubPanelsBottomSpace);
            } else if (QTabWidget* tabControl = TabControlOf(*panel)) {
                panel->move(0, offset);
                offset += panel->height();
                tabControl->resize(tabControl->width(), offset + SubPanelsBottomSpace);
            }
            break;
        }
    }
    for (const TCandidate& candidate : candidates) {
        if (auto* frame = qobject_cast<QFrame*>(candidate.Panel))
            frame->setFrameShape(QFrame::NoFrame);
        SubPanelVisibilityChanged(candidate.Panel, candidate.Placed);
        candidate.Panel->setVisible(candidate.Placed);
    }
}

void TBaseFrame::BuildMaskList(const Platform::Ui::TImageList& source,
                               Platform::Ui::TImageList& target)
{
    target.Clear();
    QImage work(target.GetWidth(), target.GetHeight(), QImage::Format_ARGB32);
    work.fill(Qt::white);
    for (std::int32_t index = 0; index < source.Count(); ++index) {
        {
            QPainter painter(&work);
            const QImage image = ImageOf(source.Get(index));
            if (!image.isNull())
                painter.drawImage(0, 0, image);
            painter.setPen(Qt::white);
            painter.drawLine(0, MaskRow, MaskRowEnd, MaskRow);
        }
        (void)target.Add(std::make_shared<PlatformQt::TQtBitmap>(WhiteTransparent(work)));
        work.fill(Qt::white);
    }
}

QWidget* TBaseFrame::CreateOptionsPane(const QString& caption,
                                       const char* contentName,
                                       QSize contentSize,
                                       QGroupBox*& group,
                                       QScrollArea*& scroll)
{
    group = new QGroupBox(caption, this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    (new PlatformQt::TAlignLayout(this))->SetAlign(group, PlatformQt::TAlign::alClient);
    scroll = new QScrollArea(group);
    scroll->setObjectName(QStringLiteral("ScrollBox1"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The panels are placed by hand at the content's width; the box only scrolls them.
    scroll->setWidgetResizable(false);
    auto* content = new QWidget;
    if (contentName)
        content->setObjectName(QString::fromLatin1(contentName));
    content->resize(contentSize);
    scroll->setWidget(content);
    (new PlatformQt::TAlignLayout(group))
        ->SetAlign(scroll, PlatformQt::TAlign::alClient, QMargins(2, 16, 2, 2));
    return content;
}

}  // namespace Quorvel_ns

/*
 * Keeps a tree of drawable elements and paints it into an image with QPainter. Creators handed out
 * by CreatorOf end in TElementTree::Create, which places the new element under its parent, and the
 * parent owns it from then on. Drawing starts at the root and hands each element's pixel origin to
 * its children, so positions are relative to the parent while the scale stays the same for the
 * whole tree. Release fires the destroy signals of a subtree before anything in it is freed, so
 * slots run while the elements still exist.
 */
#include <StandIns/TFTRender/StandInElements.h>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace QxmTftStandIn {

using Qxm::Signalslot::ISlot;

namespace {

// Code page 1252's 0x80 to 0x9F; the other bytes are Latin-1.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

QString FromCp1252(const std::string& text)
{
    QString result;
    result.reserve(static_cast<int>(text.size()));
    for (const char c : text) {
        // Plain char may be signed; without the cast, byte 0x80 would be negative and miss the
        // range test below. As unsigned it picks entry 0, U+20AC.
        const auto byte = static_cast<unsigned char>(c);
        // A backslash stands for a line break in element texts, so it is never shown itself.
        if (byte == '\\')
            result.append(u'\n');
        else if (byte >= 0x80 && byte < 0xA0)
            result.append(QChar(Cp1252High[byte - 0x80]));
        else
            result.append(QChar(byte));
    }
    return result;
}

QColor FromARGB(std::uint32_t argb)
{
    return QColor((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, argb >> 24);
}

// Each byte is widened before the shift, since a byte of 0x80 or more moved up 24 bits would not
// fit a signed int. The bytes 00 00 00 0D give 13.
std::uint32_t BigEndian32(const unsigned char* p)
{
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8)
           | p[3];
}

// The caller passes no length, so only a self-delimiting format can be read: a PNG, whose
// chunks are walked up to IEND. Anything else, or a walk past the cap, is no image.
QImage DecodeImage(const void* data)
{
    constexpr std::size_t Cap = 64u << 20;
    static const unsigned char Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (!bytes || std::memcmp(bytes, Signature, 8) != 0)
        return QImage();
    std::size_t at = 8;
    while (at + 12 <= Cap) {
        const std::uint32_t length = BigEndian32(bytes + at);
        const bool end = std::memcmp(bytes + at + 4, "IEND", 4) == 0;
        // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum. A first chunk
        // with 13 data bytes thus moves the position from 8 to 33.
        at += 12 + std::size_t{length};
        // Tested after the step, so that the position counts the end chunk too and is the length
        // of the whole PNG.
        if (end)
            return QImage::fromData(bytes, static_cast<int>(at), "PNG");
    }
    return QImage();
}

// The kind is a template argument because a creator is a plain function pointer and cannot carry
// it. The factory must be a TElementTree, as the cast does not check.
template <std::int32_t Kind>
QxmTft::ITFTElem* CreateKind(QxmTft::ITFTElemFactory* factory, QxmTft::ITFTElem* parent)
{
    return static_cast<TElementTree*>(factory)->Create(parent, Kind);
}

bool IsControlKind(std::int32_t kind)
{
    return kind >= 1 && kind < QxmTft::TFT_KIND_RECT;
}

}  // namespace

// Refuses null and a slot already attached with 0, so a slot is invoked at most once per firing.
// The list holds bare pointers and owns no slot.
std::int32_t TDestroySignal::Attach(ISlot* slot)
{
    if (!slot || std::find(FSlots.begin(), FSlots.end(), slot) != FSlots.end())
        return 0;
    FSlots.push_back(slot);
    return 1;
}

void TDestroySignal::Detach(ISlot* slot)
{
    FSlots.erase(std::remove(FSlots.begin(), FSlots.end(), slot), FSlots.end());
}

void TDestroySignal::Fire()
{
    // Slots may attach or detach while they are invoked, so the loop runs over a copy. If A
    // detaches B, the lookup below skips B; a slot attached meanwhile waits for the next firing.
    const std::vector<ISlot*> attached = FSlots;
    for (ISlot* slot : attached) {
        if (std::find(FSlots.begin(), FSlots.end(), slot) != FSlots.end())
            slot->Invoke(0, 0);
    }
}

// Records the parent without joining its child list; TElementTree::Create does that through Adopt.
TElement::TElement(TElementTree& tree, TElement* parent, std::int32_t kind, std::uint64_t order)
    : FTree(tree)
    , FParent(parent)
    , FKind(kind)
    , FOrder(order)
{}

// Frees the children with their vector but fires no signal, so FireAll has to run before this.
TElement::~TElement() = default;

void TElement::SetPosition(float x, float y)
{
    FX = x;
    FY = y;
}

void TElement::SetExtent(float width, float height)
{
    FWidth = width;
    FHeight = height;
}

QxmTft::ITFTElemImage* TElement::ElemImage()
{
    return FKind == QxmTft::TFT_KIND_PICTURE ? this : nullptr;
}

// The requested settings kind plays no part: control kinds answer with the element itself, others
// with null.
QxmTft::ITFTElemSettings* TElement::ElemSettings(QxmTft::TTFTSettingsKind /*kind*/)
{
    return IsControlKind(FKind) ? this : nullptr;
}

// Unless this is the root, the element is gone when the call returns, so nothing may touch it
// afterwards.
void TElement::ReleaseElem()
{
    FTree.Release(this);
}

void TElement::Adopt(std::unique_ptr<TElement> child)
{
    FChildren.push_back(std::move(child));
}

// Hands ownership of a direct child to the caller; for any other pointer the answer is null and
// the list stays as it was.
std::unique_ptr<TElement> TElement::Take(TElement* child)
{
    const auto it = std::find_if(FChildren.begin(), FChildren.end(),
                                 [child](const auto& c) { return c.get() == child; });
    if (it == FChildren.end())
        return nullptr;
    std::unique_ptr<TElement> taken = std::move(*it);
    FChildren.erase(it);
    return taken;
}

void TElement::FireAll()
{
    FDestroySignal.Fire();
    for (const auto& child : FChildren)
        child->FireAll();
}

// An unset slot reads as 0, which is fully transparent, so text without a colour in slot 4 is not
// drawn.
std::uint32_t TElement::Color(std::int32_t slot) const
{
    const auto it = FColors.find(slot);
    return it == FColors.end() ? 0 : it->second;
}

void TElement::Draw(
    QPainter& painter, float originX, float originY, float scaleX, float scaleY) const
{
    // Leaving before the children are reached hides the whole subtree.
    if (!FVisible)
        return;
    const float left = originX + FX * scaleX;
    const float top = originY + FY * scaleY;
    std::vector<const TElement*> order;
    for (const auto& child : FChildren)
        order.push_back(child.get());
    // Depth ranks siblings only. With children at -1, 0 and 2, the first is painted before the
    // element itself and the other two after it.
    std::stable_sort(order.begin(), order.end(), [](const TElement* a, const TElement* b) {
        return a->FDepth != b->FDepth ? a->FDepth < b->FDepth : a->FOrder < b->FOrder;
    });
    auto front = order.begin();
    for (; front != order.end() && (*front)->FDepth < 0; ++front)
        (*front)->Draw(painter, left, top, scaleX, scaleY);
    DrawSelf(painter, left, top, scaleX, scaleY);
    for (; front != order.end(); ++front)
        (*front)->Draw(painter, left, top, scaleX, scaleY);
}

// Edges snap to whole pixels, and an element with an extent covers at least one pixel, so thin
// lines stay visible at any scale and every run paints the same pixels.
static QRect PixelRect(float left, float top, float width, float height)
{
    // Both edges are rounded, not the width, so neighbours sharing an edge meet without a gap.
    // Left 10.1 with width 0.2 rounds to 10 twice and is then widened to end at 11; a width of 0
    // stays empty.
    const int x0 = static_cast<int>(std::lround(left));
    const int y0 = static_cast<int>(std::lround(top));
    int x1 = static_cast<int>(std::lround(left + width));
    int y1 = static_cast<int>(std::lround(top + height));
    if (width > 0 && x1 <= x0)
        x1 = x0 + 1;
    if (height > 0 && y1 <= y0)
        y1 = y0 + 1;
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

void TElement::DrawSelf(QPainter& painter, float left, float top, float scaleX, float scaleY) const
{
    const QRect rect = PixelRect(left, top, FWidth * scaleX, FHeight * scaleY);
    if (FKind == QxmTft::TFT_KIND_PICTURE) {
        // Only the pointer was stored and it is decoded at each draw, so the caller's data must
        // stay valid as long as the element can be drawn.
        const QImage image = DecodeImage(FImage);
        if (!image.isNull())
            painter.drawImage(rect, image);
        return;
    }
    if (FKind == QxmTft::TFT_KIND_RECT) {
        // A rectangle keeps the alpha of its colour, and paints nothing until slot 2 is set.
        if (FColors.count(2))
            painter.fillRect(rect, FromARGB(Color(2)));
        return;
    }
    // A control covers what lies below it, whatever the alpha of its colour.
    if (FKind != QxmTft::TFT_KIND_TEXT && FColors.count(2))
        painter.fillRect(rect, FromARGB(Color(2) | 0xFF000000u));
    DrawText(painter, left, top, scaleX, scaleY);
}

void TElement::DrawText(QPainter& painter, float left, float top, float scaleX, float scaleY) const
{
    if (FText.empty() || (Color(4) >> 24) == 0)
        return;
    QFont font(QStringLiteral("Tahoma"));
    // Rounds to the nearest pixel: size 9 at scale 1.5 gives 14. The lower bound of 1 is there
    // because Qt accepts no pixel size of zero or less.
    font.setPixelSize(std::max(1, static_cast<int>(FFontSize * scaleY + 0.5f)));
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    painter.setPen(FromARGB(Color(4)));
    const QString text = FromCp1252(FText);
    if (FKind == QxmTft::TFT_KIND_TEXT && FAlignment == 4) {
        // Centred on the position; without an extent the text may use the parent's width.
        float width = FWidth * scaleX;
        if (width <= 0 && FParent)
            width = FParent->FWidth * scaleX;
        float height = FHeight > 0 ? FHeight * scaleY : FParent ? FParent->FHeight * scaleY : 0;
        // The position is the middle of the box: left 100 with width 40 starts at 80. Other texts,
        // below, start their box at the position.
        const QRectF box(left - width / 2, top - height / 2, width, height);
        painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, text);
        return;
    }
    const QRectF box(left, top, FWidth * scaleX, FHeight * scaleY);
    painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, text);
}

TElementTree::TElementTree()
    : FRoot(std::make_unique<TElement>(*this, nullptr, QxmTft::TFT_KIND_RECT, 0))
{}

// The signals fire while the tree is still whole; the members are destroyed after this body.
TElementTree::~TElementTree()
{
    FRoot->FireAll();
}

// A factor that is zero, negative or not a number falls back to 1.
void TElementTree::SetScale(float horizontal, float vertical)
{
    FScaleX = horizontal > 0 ? horizontal : 1;
    FScaleY = vertical > 0 ? vertical : 1;
}

void TElementTree::SetPaletteEntry(std::uint32_t argb, std::uint32_t number)
{
    FPalette[number] = argb;
}

QxmTft::ITFTElemFactory::TCreator TElementTree::CreatorOf(std::int32_t kind)
{
    switch (kind) {
    case 1:
        return &CreateKind<1>;
    case 2:
        return &CreateKind<2>;
    case 3:
        return &CreateKind<3>;
    case 4:
        return &CreateKind<4>;
    case 8:
        return &CreateKind<8>;
    case 9:
        return &CreateKind<9>;
    case 10:
        return &CreateKind<10>;
    case 16:
        return &CreateKind<10>;
    case 12:
        return &CreateKind<12>;
    case 13:
        return &CreateKind<13>;
    case 14:
        return &CreateKind<14>;
    case 17:
        return &CreateKind<17>;
    case 21:
        return &CreateKind<21>;
    case 22:
        return &CreateKind<22>;
    case 23:
        return &CreateKind<23>;
    case 24:
        return &CreateKind<24>;
    case 25:
        return &CreateKind<25>;
    case 26:
        return &CreateKind<26>;
    case 27:
        return &CreateKind<27>;
    case QxmTft::TFT_KIND_RECT:
        return &CreateKind<QxmTft::TFT_KIND_RECT>;
    case QxmTft::TFT_KIND_TEXT:
        return &CreateKind<QxmTft::TFT_KIND_TEXT>;
    default:
        // An unlisted kind such as 5 becomes kind 1, so the caller always gets a function to call.
        return &CreateKind<1>;
    }
}

TElement* TElementTree::Create(QxmTft::ITFTElem* parent, std::int32_t kind)
{
    auto* owner = parent ? static_cast<TElement*>(parent) : FRoot.get();
    auto element = std::make_unique<TElement>(*this, owner, kind, FNextOrder++);
    // The pointer is taken before ownership moves to the parent; the caller receives it without
    // owning the element.
    TElement* made = element.get();
    owner->Adopt(std::move(element));
    return made;
}

void TElementTree::Release(TElement* element)
{
    if (!element)
        return;
    element->FireAll();
    // The root's signals have fired by now, but it and its children stay.
    if (element == FRoot.get())
        return;
    if (TElement* parent = element->Parent())
        parent->Take(element).reset();
}

void TElementTree::Draw(QImage& frame) const
{
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    // Starts from opaque black, so nothing left in the frame shows through.
    painter.fillRect(frame.rect(), QColor(0, 0, 0));
    FRoot->Draw(painter, 0, 0, FScaleX, FScaleY);
}

}  // namespace QxmTftStandIn

// Repainting a picture-select drop-down of 100 items with 64 × 64 previews, every row's picture
// decoded from its file as it is drawn, against decoding the same 100 pictures once in the same
// run: the ratio is what drawing each repaint from the stored files costs over one decode pass.

#include <Components/QXMObjectEditor/Core/TestSupport/TestElements.h>
#include <Components/QXMObjectEditor/Qt/Editors/ComboBoxControl.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditPictureSelect.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/ImageFactory.h>
#include <PlatformQt/QtImageFactory.h>
#include <QXMData/Class/ClassID.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Core/FileDBItemIntf.h>
#include <QXMData/Filters/BlockStream.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDStartup.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/TestSupport/TestItemIDs.h>

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <memory>
#include <vector>

namespace {

// Two benchmarks share one fixture that builds the pictures as PNG bytes, stores each in the
// stream of its own file item and hangs a provider on that item. The repaint benchmark reaches the
// bytes through the editor's DrawItem, while the decode benchmark passes them straight to the
// image factory. The fixture also installs that factory process-wide for its own lifetime, so it
// has to exist before an editor draws and has to outlive it. Both loops handle 100 pictures per
// iteration, which makes their times directly comparable.
constexpr int PictureItems = 100;
constexpr int PictureSide = 64;

// One object plays both parts: the vector holds it as an element, and code that asks for a file
// item gets its stream. The returned stream pointer refers to a member, so it is valid only as
// long as the item lives.
class TBenchFileItem : public Testing::TTestElement, public Filedb::IQXMFileDBItem
{
public:
    TBenchFileItem(Bo_ns::IBlockObject* parent, std::uint32_t id)
        : Testing::TTestElement(parent, id)
    {}
    Bo_ns::IBlockObject* GetBlockObject() override { return this; }
    Bo_ns::TBlockStream* GetStream() override { return &Stream; }

    Bo_ns::TBlockStream Stream{nullptr, 0, 0};
};

class TBenchFiles : public Bo_ns::TBaseObjectVector<Testing::TTestElement>
{
public:
    TBenchFiles()
        : Bo_ns::TBaseObjectVector<Testing::TTestElement>(
            &Bo_ns::EmptyClassID, nullptr, 0, u"File", 0)
    {}
    TBenchFileItem* Append()
    {
        // Size() is read before the insertion, so ids run from 1: the first file gets 1 and the
        // hundredth gets 100.
        auto* file = new TBenchFileItem(this, Size() + 1);
        (void)InsertElem(Bo_ns::END, file, false);
        return file;
    }
};

std::vector<std::uint8_t> BenchPicture(int seed)
{
    // The green value of the top row equals the seed, so seeds 1 to 100 give distinct pictures.
    // The masks wrap larger products: with seed 100, x = 63 gives 6300, which becomes red 156.
    QImage image(PictureSide, PictureSide, QImage::Format_RGB32);
    for (int y = 0; y < PictureSide; ++y) {
        for (int x = 0; x < PictureSide; ++x)
            image.setPixel(x, y, qRgb((x * seed) & 0xFF, (y + seed) & 0xFF, (x ^ y) & 0xFF));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer has to be open for writing before save, which then appends the encoded PNG to
    // bytes.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {bytes.begin(), bytes.end()};
}

/// 100 items whose files hold distinct 64 × 64 pictures, listed by a picture select.
struct TPictureBenchData
{
    TPictureBenchData()
    {
        // Set before anything can draw, because the editor is not handed a factory by the
        // benchmark.
        Platform::Ui::SetImageFactory(&Images);
        for (int i = 0; i < PictureItems; ++i) {
            TBenchFileItem* file = Files.Append();
            FileItems.push_back(file);
            // Seeds start at 1, since seed 0 would leave red at zero in the whole picture.
            const std::vector<std::uint8_t> bytes = BenchPicture(i + 1);
            (void)file->Stream.GetStream().Write(bytes.data(),
                                                 static_cast<std::int64_t>(bytes.size()));
            auto provider = std::make_unique<Testing::TTestProvider>(
                Register, Schema, static_cast<std::uint32_t>(i + 1),
                Platform::Format(u"Picture %d", i + 1));
            provider->SetOwner(file);
            Providers.push_back(std::move(provider));
        }
    }
    // Runs before the members are destroyed, so the global pointer is cleared while Images still
    // exists.
    ~TPictureBenchData() { Platform::Ui::SetImageFactory(nullptr); }

    PlatformQt::TQtImageFactory Images;
    Bo_ns::TItemRegister Register;
    const Bo_ns::TObjectIDSchema Schema{
        u"Picture", 0x56, 1, 0xFE, 0, u"(None)", 0xFF, Bo_ns::oikNone, Bo_ns::ByteConverter()};
    TBenchFiles Files;
    /// Owned by Files.
    std::vector<TBenchFileItem*> FileItems;
    // Declared last and therefore destroyed first, while the register, the schema and the owning
    // files that the providers were given are still there.
    std::vector<std::unique_ptr<Testing::TTestProvider>> Providers;
};

void BM_PictureSelectRepaint(benchmark::State& state)
{
    // Declared ahead of the host and the editor, so both are gone before the fixture takes its
    // factory and files away.
    TPictureBenchData data;
    QWidget host;
    Qxm_ctrls::TQXMEdit_PictureSelect editor(nullptr, &host, nullptr, u"Picture");
    (void)editor.SetActive(true);
    editor.EndUpdate();
    Qxm_ctrls::TQXMComboBoxControl* combo = editor.GetCombo();
    // Without a combo box there is nothing to list, so the run is reported as an error instead of
    // timing an empty loop.
    if (!combo) {
        state.SkipWithError("no combo box");
        return;
    }
    for (const auto& provider : data.Providers) {
        // The rows share one text and differ only in the class object pointer kept as item data;
        // the combo does not own it.
        combo->addItem(QStringLiteral("Picture"),
                       QVariant::fromValue(static_cast<void*>(provider->GetClassObject())));
    }
    // 86 pixels per row, so the canvas is 8600 high and row 99 starts at 8514, still fully inside
    // it.
    const int rowHeight = 16 + 64 + 6;
    QImage canvas(150, rowHeight * PictureItems, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&canvas);
        for (int row = 0; row < PictureItems; ++row)
            editor.DrawItem(painter, row, QRect(0, row * rowHeight, 150, rowHeight), false);
        // constBits reads the pixels without detaching, so no copy of the canvas enters the
        // measurement.
        benchmark::DoNotOptimize(canvas.constBits());
    }
    state.SetItemsProcessed(state.iterations() * PictureItems);
}

void BM_PictureDecodeOnce(benchmark::State& state)
{
    TPictureBenchData data;
    for (auto _ : state) {
        for (TBenchFileItem* item : data.FileItems) {
            // The bitmap is released at the end of each pass, so freeing it is timed along with
            // decoding it.
            auto bitmap =
                data.Images.Decode(item->Stream.GetStream().Bytes(),
                                   Platform::Ui::TImageKind::ikBitmap, PictureSide, PictureSide);
            benchmark::DoNotOptimize(bitmap.get());
        }
    }
    state.SetItemsProcessed(state.iterations() * PictureItems);
}

}  // namespace

BENCHMARK(BM_PictureSelectRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PictureDecodeOnce)->Unit(benchmark::kMillisecond);

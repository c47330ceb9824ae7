// The cost of a label's binary form: 100 000 labels of 24 characters written and read back
// through GetBinary and SetBinary in the one-byte 8-bit form, as every project load and save
// moves them, against the plain conversion of the same texts to code page 1252 and back.
// Labels are the most frequent value of a project, so their form should cost little more than
// the conversion it cannot avoid.

#include <Platform/Text/UString.h>
#include <QXMData/Values/VarString2.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int LabelCount = 100000;

std::vector<Platform::UString> MakeLabels()
{
    std::vector<Platform::UString> labels;
    labels.reserve(LabelCount);
    for (int i = 0; i < LabelCount; ++i) {
        Platform::UString label = u"Fader Channel M\u00fcnchen ";
        label += Platform::Utf8ToUString(std::to_string(100000 + i));
        labels.push_back(label.substr(0, 24));
    }
    return labels;
}

// One label through its image: the value writes it, the bytes are kept aside as a stream
// holds them, and another value reads them back as a reading filter hands them over.
class TLabelRoundTrip
{
public:
    const Bo_ns::TBVarString2& Read() const { return FRead; }

    void Pass(Bo_ns::TBVarString2& value)
    {
        std::uint8_t allocated = 0;
        std::uint8_t* image =
            value.GetBinary(nullptr, false, allocated, FBuffer.data(), FBuffer.size());
        const std::size_t bytes = 1u + image[0];  // the count byte and the text
        std::memcpy(FStream.data(), image, bytes);
        value.SetBinary(nullptr, false, allocated, false, image);

        // A null filter counts as writing: without a text nothing is written, as when
        // reading, and the buffer handed out only gets the kept bytes.
        FRead.Clear();
        image = FRead.GetBinary(nullptr, false, allocated, FBuffer.data(), FBuffer.size());
        std::memcpy(image, FStream.data(), bytes);
        FRead.SetBinary(nullptr, false, allocated, true, image);
    }

private:
    Bo_ns::TBVarString2 FRead{u"", Bo_ns::TBVarString2::DefaultMaxLength, 0};
    std::vector<std::uint8_t> FBuffer = std::vector<std::uint8_t>(65535);
    std::vector<std::uint8_t> FStream = std::vector<std::uint8_t>(256);
};

void BM_LabelImages(benchmark::State& state)
{
    const std::vector<Platform::UString> labels = MakeLabels();
    std::vector<Bo_ns::TBVarString2> values;
    values.reserve(labels.size());
    for (const Platform::UString& label : labels)
        values.emplace_back(label, Bo_ns::TBVarString2::DefaultMaxLength, 0);
    TLabelRoundTrip roundTrip;
    for (std::size_t i = 0; i < values.size(); ++i) {
        roundTrip.Pass(values[i]);
        if (roundTrip.Read().GetText() != labels[i] || values[i].GetText() != labels[i]) {
            state.SkipWithError("a label read back differs from the one written");
            return;
        }
    }
    for (auto _ : state) {
        for (Bo_ns::TBVarString2& value : values) {
            roundTrip.Pass(value);
            benchmark::DoNotOptimize(roundTrip.Read().GetText().data());
        }
    }
    state.SetItemsProcessed(state.iterations() * LabelCount);
}
BENCHMARK(BM_LabelImages)->Unit(benchmark::kMillisecond);

void BM_LabelConversionOnly(benchmark::State& state)
{
    const std::vector<Platform::UString> labels = MakeLabels();
    for (auto _ : state) {
        for (const Platform::UString& label : labels) {
            const std::string narrow = Platform::UStringToCp1252(label);
            const Platform::UString wide = Platform::Cp1252ToUString(narrow);
            benchmark::DoNotOptimize(wide.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * LabelCount);
}
BENCHMARK(BM_LabelConversionOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

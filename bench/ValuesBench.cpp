// The cost of a label's binary form: 100 000 labels of 24 characters written and read back
// through GetBinary and SetBinary in the one-byte 8-bit form, as every project load and save
// moves them, against the plain conversion of the same texts to code page 1252 and back.
// Labels are the most frequent value of a project, so their form should cost little more than
// the conversion it cannot avoid.

#include <Platform/Text/UString.h>
#include <QXMData/Values/VarString2.h>

#include <benchmark/benchmark.h>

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

void BM_LabelImages(benchmark::State& state)
{
    const std::vector<Platform::UString> labels = MakeLabels();
    std::vector<Bo_ns::TBVarString2> values;
    values.reserve(labels.size());
    for (const Platform::UString& label : labels)
        values.emplace_back(label, Bo_ns::TBVarString2::DefaultMaxLength, 0);
    Bo_ns::TBVarString2 read(u"", Bo_ns::TBVarString2::DefaultMaxLength, 0);
    std::vector<std::uint8_t> buffer(65535);
    for (auto _ : state) {
        for (Bo_ns::TBVarString2& value : values) {
            std::uint8_t allocated = 0;
            // Written by one value, read back by another, as a save and a load do.
            std::uint8_t* image =
                value.GetBinary(nullptr, false, allocated, buffer.data(), buffer.size());
            value.SetBinary(nullptr, false, allocated, false, image);
            image = read.GetBinary(nullptr, false, allocated, buffer.data(), buffer.size());
            read.SetBinary(nullptr, false, allocated, true, image);
            benchmark::DoNotOptimize(read.GetText().data());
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

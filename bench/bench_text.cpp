#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/media/Font.h"
#include "engine/media/Label.h"
#include "engine/services/Plist.h"

namespace {

using namespace qm;

// The two labels of each of the language list's 55 cells: the code in "Arial Bold" and the
// name in "Arial", size 30, from the pack's fonts.
struct LanguageCells {
    LanguageCells() {
        quiet = log::addSink([](LogLevel, std::string_view, std::string_view) {});
        files::setSearchPaths({std::string(QM_SOURCE_DIR) + "/assets"});
        plist::Value list = plist::loadAsset("LanguageName.plist");
        for (const plist::Value& v : list["LanguageCode"].asArray()) codes.push_back(v.asString());
        for (const plist::Value& v : list["Name"].asArray()) names.push_back(v.asString());
    }
    ~LanguageCells() {
        FontLibrary::instance().clear();
        log::removeSink(quiet);
    }
    void build(float size) const {
        for (std::size_t i = 0; i < codes.size(); ++i) {
            benchmark::DoNotOptimize(Label::create(codes[i], "Arial Bold", size));
            benchmark::DoNotOptimize(Label::create(names[i], "Arial", size));
        }
        AutoreleasePool::drain();
    }
    std::vector<std::string> codes, names;
    int quiet;
};

// Rebuilding the cells with the faces open and every text already shaped, as when the popup
// opens again.
void BM_Engine_LanguageCellLabels(benchmark::State& state) {
    LanguageCells cells;
    cells.build(30);
    for (auto _ : state) cells.build(30);
    state.counters["labels"] = double(2 * cells.codes.size());
}
BENCHMARK(BM_Engine_LanguageCellLabels)->Unit(benchmark::kMillisecond);

// The same with a new size each round, so that every text is shaped afresh.
void BM_Engine_LanguageCellLabelsUnshapedYet(benchmark::State& state) {
    LanguageCells cells;
    cells.build(30);
    float size = 30;
    for (auto _ : state) {
        size += 1.0f / 64;
        if (size > 31) size = 30;
        cells.build(size);
    }
}
BENCHMARK(BM_Engine_LanguageCellLabelsUnshapedYet)->Unit(benchmark::kMillisecond);

}  // namespace

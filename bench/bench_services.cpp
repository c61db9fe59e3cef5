/*
 * Times loading a property list from disk: a generated list of 550 texts is written to a temporary
 * directory, the asset search is pointed there, and each iteration loads the file anew.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Files.h"
#include "engine/services/Plist.h"

namespace {

// A localisation file of the game's shape: 10 keys, 55 texts each, some of them non-ASCII.
std::string multiLanguagePlist() {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    const char* keys[] = {"Fix",     "Objects to find", "Level time", "seconds", "failed",
                          "Title 1", "Title 2",         "Title 3",    "Play",    "Language"};
    for (const char* key : keys) {
        xml += "\t<key>" + std::string(key) + "</key>\n\t<array>\n";
        for (int lang = 0; lang < 55; ++lang)
            xml += "\t\t<string>" + std::string(key) + " – Übersetzung &amp; 翻訳 " +
                   std::to_string(lang) + "</string>\n";
        xml += "\t</array>\n";
    }
    return xml + "</dict>\n</plist>\n";
}

void BM_Engine_PlistLoad(benchmark::State& state) {
    std::string dir = qm::files::makeTemporaryDirectory("qm-bench-");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the loop reads it.
    std::ofstream(dir + "/MultiLanguage.plist") << multiLanguagePlist();
    qm::files::setSearchPaths({dir});
    for (auto _ : state) {
        qm::plist::Value v = qm::plist::loadAsset("MultiLanguage.plist");
        // Using the size of one text, the one numbered 13, keeps the compiler from discarding the
        // load.
        benchmark::DoNotOptimize(v["Objects to find"][13].asString().size());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Engine_PlistLoad)->Unit(benchmark::kMicrosecond);

}  // namespace

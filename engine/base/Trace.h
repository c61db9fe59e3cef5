#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace qm::trace {

// Observable events for the runner's trace (`scene`, `music`, `effect`, `settings`, `save`,
// `asset`, ...). The engine reports them here; a shell installs a sink that stamps and writes
// them. With no sink, events go nowhere.
using Sink = std::function<void(std::string_view kind, std::string_view details)>;

void setSink(Sink sink);
void emit(std::string_view kind, std::string_view details);
bool active();

// "text" with backslash escapes, the trace's string form.
std::string quote(std::string_view text);

// Logs and reports a named asset that could not be loaded; the caller carries on empty.
void assetMissing(std::string_view file);

}  // namespace qm::trace

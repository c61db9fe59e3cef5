#pragma once
#include <optional>
#include <string_view>

namespace qm::sound {

// How long a sound file plays, from its headers alone, nothing decoded: a WAV (PCM or float)
// from its format and data chunks, an MP3 (MPEG-1, 2 or 2.5 layer III, constant or variable
// rate, after any ID3v2 tag) by walking its frames. An MP3's info frame is no sound, and the
// encoder delay and padding its LAME tag gives are taken off, so the figure is what the decoder
// hands back. A frame cut short at the end does not count. Nullopt for anything else.
std::optional<double> lengthSeconds(std::string_view bytes);

}  // namespace qm::sound

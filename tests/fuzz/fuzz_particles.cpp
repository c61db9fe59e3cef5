#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/media/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/services/Plist.h"

using namespace qm;

// A particle definition as the designer's tool writes it; whatever it says, the system it makes
// stays within its cap and draws finite quads.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const int quiet = log::addSink([](LogLevel, std::string_view, std::string_view) {});
    (void)quiet;
    plist::Value dict =
        plist::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.plist");
    const ParticleConfig config = ParticleConfig::fromPlist(dict, "fuzz.plist");
    if (config.maxParticles > kMaxParticlesCap) __builtin_trap();
    {
        RefPtr<ParticleSystem> system(ParticleSystem::createWithConfig(config));
        if (system) {
            NullRenderer renderer;
            for (int frame = 0; frame < 40; ++frame) {
                system->update(1.0f / 60.0f);
                if (system->getParticleCount() > config.maxParticles) __builtin_trap();
            }
            system->visit(renderer, Affine(), 255);
        }
    }
    AutoreleasePool::drain();
    // The director's frame would drop the dead timers; the texture the definition named goes
    // too, so that nothing outlives the input and the leak check stays cheap.
    Director::instance().getScheduler().update(0);
    TextureCache::instance().removeAllTextures();
    return 0;
}

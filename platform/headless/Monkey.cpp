#include "platform/headless/Monkey.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "engine/base/Log.h"
#include "engine/media/ParticleSystem.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Settings.h"

namespace qm::runner {

namespace {

// A frame the child waits this long for is a frozen game. QM_MONKEY_MAX_FRAME_MS overrides it
// (0: unchecked), for the suite, which asserts nothing about wall time.
double maxFrameSeconds() {
    const char* env = std::getenv("QM_MONKEY_MAX_FRAME_MS");
    return env && *env ? std::atof(env) / 1000.0 : 0.7;
}
// A screen that held the monkey this long (game time) is left with the back key.
constexpr double kScreenHoldSeconds = 120;
// After the last event the game must take input again within this much game time.
constexpr int kSettleFrames = 600;
constexpr const char* kInTransition = "(transition)";

enum Phase { kBegan, kMoved, kEnded };

// Records for the trace, as the runner always does, and tells the monkey which looping effects
// still play.
class CheckingAudio final : public AudioBackend {
public:
    CheckingAudio(Monkey& monkey, const std::string& screen)
        : monkey_(monkey), screen_(screen) {}

    void playMusic(std::string_view n, const std::string& p, SoundRepeat r) override {
        rec_.playMusic(n, p, r);
    }
    void stopMusic() override { rec_.stopMusic(); }
    void pauseMusic() override { rec_.pauseMusic(); }
    void resumeMusic() override { rec_.resumeMusic(); }
    void setMusicVolume(float v) override { rec_.setMusicVolume(v); }
    void playEffect(unsigned id, std::string_view n, const std::string& p,
                    SoundRepeat r) override {
        rec_.playEffect(id, n, p, r);
        if (r == SoundRepeat::Loop) monkey_.playing[id] = {screen_};
    }
    void stopEffect(unsigned id) override {
        rec_.stopEffect(id);
        // 0 is never an id: the game's "nothing playing", which stopEffect accepts.
        if (id != 0 && !Audio::instance().handedOut(id) && monkey_.audioFault.empty())
            monkey_.audioFault = "effect id=" + std::to_string(id) +
                                 " stopped, which the audio engine never handed out";
        monkey_.playing.erase(id);
    }
    void stopAllEffects() override {
        rec_.stopAllEffects();
        monkey_.playing.clear();
    }
    void pauseAllEffects() override { rec_.pauseAllEffects(); }
    void resumeAllEffects() override { rec_.resumeAllEffects(); }
    void setEffectsVolume(float v) override { rec_.setEffectsVolume(v); }

private:
    Monkey& monkey_;
    const std::string& screen_;
    RecordingAudioBackend rec_;
};

bool shown(const Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

void collect(Node* node, std::size_t& count, std::size_t& atRest, std::size_t& particleSystems,
             std::vector<Node*>& touchable) {
    ++count;
    if (node->getNumberOfRunningActions() == 0) ++atRest;
    if (dynamic_cast<ParticleSystem*>(node)) ++particleSystems;
    const Size s = node->getContentSize();
    if ((dynamic_cast<MenuItem*>(node) || dynamic_cast<Sprite*>(node)) && s.width > 0 &&
        s.height > 0 && shown(node))
        touchable.push_back(node);
    for (Node* child : node->getChildren())
        collect(child, count, atRest, particleSystems, touchable);
}

struct Census {
    std::size_t nodes = 0;
    // Nodes running no action: a node still playing its way out (an item shrinking away after
    // a tap) is on its way, not held, so the leak check counts only these.
    std::size_t atRest = 0;
    std::size_t particleSystems = 0;
    std::vector<Node*> touchable;
};

constexpr const char* kPopupClass = "LanguageSelection";
// A screen adds nodes while it builds itself (entry effects, delayed layers): only a visit this
// long sets the count later visits are held to.
constexpr double kSettledVisitSeconds = 10.0;

// The language the game shows: the player's choice, else the device's (-1). A screen built in
// another language has other labels (the title's are outlined in some), so its node counts are
// compared within one language.
int shownLanguage() {
    const Settings& settings = Settings::instance();
    return settings.getBool("IsLocalAppLanguage") ? settings.getInt("MyMultiLanguageID") : -1;
}

Census census() {
    Census c;
    if (Scene* scene = Director::instance().getRunningScene())
        collect(scene, c.nodes, c.atRest, c.particleSystems, c.touchable);
    return c;
}

}  // namespace

Monkey::Monkey(uint64_t events, uint32_t seed)
    : events_(events), seed_(seed), rng_(seed), maxFrame_(maxFrameSeconds()) {}

std::unique_ptr<AudioBackend> Monkey::audioBackend() {
    return std::make_unique<CheckingAudio>(*this, current_);
}

std::string Monkey::screenName() const {
    Director& d = Director::instance();
    if (d.isInTransition()) return kInTransition;
    Scene* scene = d.getRunningScene();
    if (!scene) return "(none)";
    // A screen is the scene's first layer; the scene itself is always a plain Scene.
    const auto& children = scene->getChildren();
    if (children.empty()) return scene->className();
    Node* screen = children.front();
    // The language popup opens over the title and the hub with 55 cells of its own: the screen
    // with its popup open is counted as a screen of its own, so that its nodes are not taken
    // for a leak of the screen under it.
    for (Node* child : screen->getChildren()) {
        if (std::string_view(child->className()) == kPopupClass) {
            return std::string(screen->className()) + "+" + kPopupClass;
        }
    }
    return screen->className();
}

void Monkey::frames(MonkeyTarget& target, int n) {
    for (int i = 0; i < n && failure_.empty(); ++i) {
        const auto start = std::chrono::steady_clock::now();
        target.step();
        const double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (maxFrame_ > 0 && took > maxFrame_)
            failure_ = log::format("a frame took %.0f ms on %s", took * 1000, current_.c_str());
        screens_[current_].seconds += 1.0 / 60.0;
        screenSeconds_ += 1.0 / 60.0;
        visitSeconds_ += 1.0 / 60.0;
    }
}

void Monkey::touch(int phase, const std::vector<std::pair<int, Vec2>>& points) {
    Director& d = Director::instance();
    std::vector<TouchDispatcher::ViewTouch> set;
    for (const auto& [id, p] : points) set.push_back({id, d.convertToUI(p)});
    TouchDispatcher& dispatch = d.getTouchDispatcher();
    if (phase == kBegan) dispatch.touchesBegan(set);
    else if (phase == kMoved) dispatch.touchesMoved(set);
    else dispatch.touchesEnded(set);
}

// Half of the time on a random touchable node, so that the monkey gets past the menus.
Vec2 Monkey::somewhere() {
    std::uniform_real_distribution<float> unit(0, 1);
    std::vector<Node*> nodes = census().touchable;
    if (!nodes.empty() && rng_() % 2 == 0) {
        Node* n = nodes[rng_() % nodes.size()];
        const Size s = n->getContentSize();
        return n->convertToWorldSpace({s.width * unit(rng_), s.height * unit(rng_)});
    }
    const Size win = Director::instance().getWinSize();
    // A little past the edges too: fingers slide off the glass.
    return {-40 + (win.width + 80) * unit(rng_), -40 + (win.height + 80) * unit(rng_)};
}

void Monkey::tap(MonkeyTarget& target) {
    const Vec2 p = somewhere();
    touch(kBegan, {{0, p}});
    frames(target, 1 + int(rng_() % 3));
    touch(kEnded, {{0, p}});
}

void Monkey::drag(MonkeyTarget& target) {
    Vec2 p = somewhere();
    touch(kBegan, {{0, p}});
    const int moves = 2 + int(rng_() % 20);
    for (int i = 0; i < moves; ++i) {
        const Vec2 to = rng_() % 3 == 0 ? somewhere() : p + Vec2(float(int(rng_() % 81) - 40),
                                                                 float(int(rng_() % 81) - 40));
        p = to;
        touch(kMoved, {{0, p}});
        frames(target, int(rng_() % 2));
    }
    touch(kEnded, {{0, p}});
}

// Several fingers, as the phone's bridge delivers them: they go down, move and lift in any
// order, some in the same event.
void Monkey::fingers(MonkeyTarget& target) {
    const int n = 2 + int(rng_() % 2);
    std::vector<std::pair<int, Vec2>> down, together;
    for (int id = 0; id < n; ++id) {
        down.push_back({id, somewhere()});
        if (rng_() % 2) {
            touch(kBegan, {down.back()});
            frames(target, int(rng_() % 2));
        } else {
            together.push_back(down.back());
        }
    }
    if (!together.empty()) touch(kBegan, together);
    for (int i = 0; i < 5; ++i) {
        for (auto& [id, p] : down) p = p + Vec2(float(int(rng_() % 41) - 20), float(int(rng_() % 41) - 20));
        touch(kMoved, down);
        frames(target, 1);
    }
    while (!down.empty()) {
        const std::size_t k = rng_() % down.size();
        touch(kEnded, {down[k]});
        down.erase(down.begin() + long(k));
        frames(target, int(rng_() % 2));
    }
}

void Monkey::hostCall(MonkeyTarget& target) {
    static const char* const names[] = {"ScaleMyView", "ScaleMyView", "ScaleMyView",
                                        "saveShareCallback", "isAdColonyAdAvailable",
                                        "AdColonyVideoShown"};
    static const char* const odd[] = {"", "abc", "-1", "2147483647", "-2147483648",
                                      "99999999999999999999", " 42", "12px", "1e9", "nan"};
    Command c;
    c.kind = Command::Kind::Host;
    c.name = names[rng_() % std::size(names)];
    if (c.name == "ScaleMyView")
        c.argument = rng_() % 2 ? std::to_string(int(rng_() % 401) - 200) : odd[rng_() % std::size(odd)];
    target.command(c);
}

void Monkey::event(MonkeyTarget& target) {
    auto simple = [&](Command::Kind kind) {
        Command c;
        c.kind = kind;
        target.command(c);
    };
    if (background_) {
        // A phone in the pocket: time passes, nothing is touched, then it comes back.
        frames(target, int(rng_() % 120));
        simple(Command::Kind::Foreground);
        background_ = false;
        return;
    }
    if (screenSeconds_ > kScreenHoldSeconds) {
        simple(Command::Kind::Back);
        screenSeconds_ = 0;
        return;
    }
    const unsigned roll = rng_() % 100;
    if (roll < 35) tap(target);
    else if (roll < 50) drag(target);
    else if (roll < 58) fingers(target);
    else if (roll < 66) simple(Command::Kind::Back);
    else if (roll < 69) {
        simple(Command::Kind::Background);
        background_ = true;
    } else if (roll < 71) simple(Command::Kind::Surface);
    else if (roll < 75) hostCall(target);
    else frames(target, 1 + int(rng_() % 30));
    frames(target, int(rng_() % 3));
}

void Monkey::endVisit() {
    if (current_.empty() || current_ == kInTransition) return;
    Screen& s = screens_[current_];
    if (visitSeconds_ >= kSettledVisitSeconds) {
        std::size_t& settled = s.settledNodes[visitLanguage_];
        settled = std::max(settled, visitNodes_);
    }
}

void Monkey::check() {
    if (!audioFault.empty() && failure_.empty()) failure_ = audioFault;
    const std::string name = screenName();
    const bool arrived = name != current_;
    if (arrived) {
        endVisit();
        visitSeconds_ = 0;
        visitNodes_ = 0;
        visitLanguage_ = shownLanguage();
    }
    if (name == kInTransition) {
        current_ = name;
        return;
    }
    const Census c = census();
    Screen& s = screens_[name];
    if (arrived) {
        ++s.visits;
        screenSeconds_ = 0;
        for (auto& [id, effect] : playing) {
            if (effect.screen.empty() || effect.screen == kInTransition) effect.screen = name;
            else if (effect.screen != name && failure_.empty())
                failure_ = "the looping effect id=" + std::to_string(id) + " started on " +
                           effect.screen + " still plays on " + name;
        }
    }
    current_ = name;
    s.maxNodes = std::max(s.maxNodes, c.nodes);
    visitNodes_ = std::max(visitNodes_, c.atRest);
    const auto settled = s.settledNodes.find(visitLanguage_);
    if (settled != s.settledNodes.end() && c.atRest > settled->second + c.particleSystems &&
        failure_.empty()) {
        failure_ = log::format("%s holds %zu nodes at rest on visit %d, its earlier visits at most %zu",
                               name.c_str(), c.atRest, s.visits, settled->second);
    }
}

bool Monkey::play(MonkeyTarget& target, std::string& failure) {
    check();
    for (done_ = 0; done_ < events_ && failure_.empty(); ++done_) {
        event(target);
        check();
    }
    if (failure_.empty()) {
        if (background_) {
            Command c;
            c.kind = Command::Kind::Foreground;
            target.command(c);
            background_ = false;
        }
        frames(target, kSettleFrames);
        check();
        if (failure_.empty() &&
            (Director::instance().isInTransition() || census().touchable.empty()))
            failure_ = "10 s after the last event " + current_ + " takes no input";
    }
    if (failure_.empty()) return true;
    failure = "seed " + std::to_string(seed_) + ", event " + std::to_string(done_) + ": " + failure_;
    return false;
}

std::string Monkey::report() const {
    std::string out = log::format("monkey: %llu events, seed %u\n",
                                  static_cast<unsigned long long>(done_), seed_);
    for (const auto& [name, s] : screens_) {
        if (name == kInTransition) continue;
        out += log::format("  %-24s %9.1f s  %3d visits  at most %zu nodes\n", name.c_str(),
                           s.seconds, s.visits, s.maxNodes);
    }
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    out += log::format("  peak memory %ld kB\n", usage.ru_maxrss);
    return out;
}

}  // namespace qm::runner

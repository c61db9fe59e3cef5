#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace qm {

// Which host class a call goes to. The class paths behind these are build settings of the
// Android bridge; other shells only use the kind and the method name.
enum class HostClass { Activity, EngineActivity, ShareBridge, Analytics };

// What a host method hands back: nothing, or the host activity itself (its no-argument methods
// such as "showMore" and "getInstance").
enum class HostReturns { Nothing, Activity };

// One call the game makes to its host: a static method of a host class by name, with an
// optional string argument. The game passes no signatures; a host that needs one (the Android
// bridge) builds it from this description.
struct HostCall {
    HostClass cls = HostClass::Activity;
    std::string method;
    std::optional<std::string> argument;
    HostReturns returns = HostReturns::Nothing;
};

// Everything the game asks of the platform that hosts it. The desktop shell, the runner
// (recording) and the Android bridge implement it.
class Host {
public:
    virtual ~Host() = default;
    virtual void call(const HostCall& call) = 0;
    // The device's language as a lower-case code ("de"), asked afresh on every query.
    virtual std::string deviceLanguageCode() = 0;
    virtual void messageBox(std::string_view title, std::string_view text) = 0;
};

// The process's host, set by the shell before the game starts. Without one, calls go nowhere
// and the language is "en".
void setHost(Host* host);
Host& host();

}  // namespace qm

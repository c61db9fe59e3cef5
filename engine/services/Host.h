#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace qm {

// Which host class a call goes to. The class paths behind these are build settings of the
// Android bridge; other shells only use the kind and the method name.
enum class HostClass { Activity, EngineActivity, ShareBridge, Analytics };

// The signature of the activity's no-argument methods that hand back the activity itself
// ("showMore", "getInstance", ...). Its real form names the activity's class, a build setting,
// so the Android bridge spells it out; other hosts look only at the method name.
inline constexpr const char* kInstanceSignature = "instance";

// One call the game makes to its host: a static method by name and JNI signature, with an
// optional string argument.
struct HostCall {
    HostClass cls = HostClass::Activity;
    std::string method;
    std::string signature;
    std::optional<std::string> argument;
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

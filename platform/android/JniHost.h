#pragma once
#include <jni.h>

#include <string>

#include "engine/services/Host.h"

namespace qm::android {

// The Java classes the bridge talks to, as JNI class paths ("org/quillmere/app/Analytics").
// They are build settings (see platform/android/CMakeLists.txt).
struct ClassPaths {
    std::string activity;
    std::string engineActivity;
    std::string shareBridge;
    std::string analytics;
    std::string renderer;
};
const ClassPaths& classPaths();

// The process's JVM and a JNIEnv for the calling thread (attached on first use).
void setVm(JavaVM* vm);
JavaVM* vm();
JNIEnv* env();

// A class by path: the global reference cached while the library loaded, else a fresh lookup.
// nullptr (logged, exception cleared) when the class does not exist.
jclass findClass(JNIEnv* env, const std::string& path);
// Looks the configured classes up while the loading class's class loader is at hand.
void cacheClasses(JNIEnv* env);

// Clears a pending Java exception; true (and a log line naming `what`) when there was one.
bool clearException(JNIEnv* env, const std::string& what);

// Calls static Java methods by name and signature. A missing class or method makes a call do
// nothing (logged); string arguments are released right after the call.
class JniHost final : public Host {
public:
    void call(const HostCall& call) override;
    // The engine activity's static getCurrentLanguage(), "en" when it has none.
    std::string deviceLanguageCode() override;
    // The engine activity's static showMessageBox(String title, String text).
    void messageBox(std::string_view title, std::string_view text) override;
};

// Where a host call's class kind goes.
const std::string& pathFor(HostClass cls);
// The JNI signature of a call: a String parameter when it has an argument, and void or the
// activity's class as the result.
std::string signatureFor(const HostCall& call);

}  // namespace qm::android

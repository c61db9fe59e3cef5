/*
 * Turns the engine's host requests into static Java calls over JNI. A request gets a JNIEnv for
 * the calling thread, takes its class from a shared cache, looks the method up by name and
 * signature, and clears any exception the Java side leaves pending. setVm has to run first,
 * because env() gives nullptr until then. cacheClasses belongs in the library load, so that later
 * requests find their classes already in the cache.
 */
#include "platform/android/JniHost.h"

#include <map>

#include "engine/base/Log.h"

namespace qm::android {

namespace {
JavaVM* theVm = nullptr;
// Holds global references by class path for the life of the process; a local reference would die
// when its native call returns.
std::map<std::string, jclass>& cache() {
    static std::map<std::string, jclass> c;
    return c;
}

// Local references made here go away with this scope, even on early returns.
class LocalRef {
public:
    // A null object is allowed, so the result of a failed lookup can be wrapped first and tested
    // with get().
    LocalRef(JNIEnv* env, jobject obj) : env_(env), obj_(obj) {}
    ~LocalRef() {
        if (obj_) env_->DeleteLocalRef(obj_);
    }
    // A copy would delete the same reference a second time.
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    jobject get() const { return obj_; }

private:
    JNIEnv* env_;
    jobject obj_;
};

// The copy supplies the terminating zero that NewStringUTF needs and a string_view may lack.
jstring newString(JNIEnv* env, std::string_view text) {
    return env->NewStringUTF(std::string(text).c_str());
}
}  // namespace

const ClassPaths& classPaths() {
    static const ClassPaths p{QM_JNI_ACTIVITY_CLASS, QM_JNI_ENGINE_ACTIVITY_CLASS,
                              QM_JNI_SHARE_BRIDGE_CLASS, QM_JNI_ANALYTICS_CLASS,
                              QM_JNI_RENDERER_CLASS};
    return p;
}

void setVm(JavaVM* vm) { theVm = vm; }
JavaVM* vm() { return theVm; }

JNIEnv* env() {
    if (!theVm) return nullptr;
    JNIEnv* e = nullptr;
    jint got = theVm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_4);
    // JNI_EDETACHED means the VM does not know this thread yet, which attaching cures. Other
    // failures, such as an unsupported JNI version, give nullptr.
    if (got == JNI_EDETACHED) {
        // The game thread is the host's rendering thread; a thread attached here stays attached.
        if (theVm->AttachCurrentThread(reinterpret_cast<void**>(&e), nullptr) != JNI_OK)
            return nullptr;
    } else if (got != JNI_OK) {
        return nullptr;
    }
    return e;
}

bool clearException(JNIEnv* env, const std::string& what) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    log::warn("jni", what);
    return true;
}

// Only successes enter the cache, so a class that was not found is looked up again on the next
// call.
jclass findClass(JNIEnv* env, const std::string& path) {
    auto it = cache().find(path);
    if (it != cache().end()) return it->second;
    LocalRef local(env, env->FindClass(path.c_str()));
    if (!local.get()) {
        clearException(env, "class " + path + " not found");
        return nullptr;
    }
    // FindClass gives a local reference, so a global one is made for the cache before local's
    // destructor drops it.
    auto global = static_cast<jclass>(env->NewGlobalRef(local.get()));
    cache()[path] = global;
    return global;
}

// On a natively attached thread FindClass searches the system class loader, which does not see the
// app's own classes, so later calls depend on this cache. A missing class is logged and the others
// are still tried.
void cacheClasses(JNIEnv* env) {
    const ClassPaths& p = classPaths();
    for (const std::string* path :
         {&p.activity, &p.engineActivity, &p.shareBridge, &p.analytics, &p.renderer})
        findClass(env, *path);
}

const std::string& pathFor(HostClass cls) {
    const ClassPaths& p = classPaths();
    switch (cls) {
        case HostClass::Activity: return p.activity;
        case HostClass::EngineActivity: return p.engineActivity;
        case HostClass::ShareBridge: return p.shareBridge;
        case HostClass::Analytics: return p.analytics;
    }
    return p.activity;
}

// A call with an argument and no result gives "(Ljava/lang/String;)V"; one without an argument
// that returns an activity of path a/B gives "()La/B;".
std::string signatureFor(const HostCall& call) {
    const std::string argument = call.argument ? "Ljava/lang/String;" : "";
    const std::string returns =
        call.returns == HostReturns::Activity ? "L" + classPaths().activity + ";" : "V";
    return "(" + argument + ")" + returns;
}

void JniHost::call(const HostCall& c) {
    JNIEnv* e = env();
    if (!e) {
        log::warn("jni", "no Java VM for host call " + c.method);
        return;
    }
    std::string signature = signatureFor(c);
    jclass cls = findClass(e, pathFor(c.cls));
    jmethodID method = cls ? e->GetStaticMethodID(cls, c.method.c_str(), signature.c_str())
                           : nullptr;
    if (!method) {
        // A failed GetStaticMethodID leaves a Java exception pending, and most JNI calls are not
        // allowed until it is cleared.
        e->ExceptionClear();
        if (c.cls == HostClass::Analytics)
            log::write(LogLevel::Info, "GoogleAnalyticsJni",
                       "Failed to find static method of " + c.method);
        else
            log::write(LogLevel::Info, "jni",
                       "host method " + c.method + signature + " not found in " + pathFor(c.cls));
        return;
    }
    LocalRef argument(e, c.argument ? newString(e, *c.argument) : nullptr);
    // The array form of the call serves both signatures: a method without parameters does not read
    // args[0], which is null then.
    jvalue args[1];
    args[0].l = argument.get();
    if (c.returns == HostReturns::Activity) {
        // The returned object is not used; wrapping it frees its local reference at once.
        LocalRef result(e, e->CallStaticObjectMethodA(cls, method, args));
    } else {
        e->CallStaticVoidMethodA(cls, method, args);
    }
    clearException(e, "host method " + c.method + " threw");
}

std::string JniHost::deviceLanguageCode() {
    JNIEnv* e = env();
    jclass cls = e ? findClass(e, classPaths().engineActivity) : nullptr;
    jmethodID m = cls ? e->GetStaticMethodID(cls, "getCurrentLanguage", "()Ljava/lang/String;")
                      : nullptr;
    if (!m) {
        if (e) e->ExceptionClear();
        return "en";
    }
    LocalRef result(e, e->CallStaticObjectMethod(cls, m));
    // The exception is cleared before any further JNI call; a throw and a null string both fall
    // back to "en".
    if (clearException(e, "getCurrentLanguage threw") || !result.get()) return "en";
    auto str = static_cast<jstring>(result.get());
    const char* chars = e->GetStringUTFChars(str, nullptr);
    // Copies the characters while they are still held, since the pointer is invalid after the
    // release.
    std::string code = chars ? chars : "en";
    if (chars) e->ReleaseStringUTFChars(str, chars);
    return code;
}

void JniHost::messageBox(std::string_view title, std::string_view text) {
    JNIEnv* e = env();
    jclass cls = e ? findClass(e, classPaths().engineActivity) : nullptr;
    jmethodID m = cls ? e->GetStaticMethodID(cls, "showMessageBox",
                                             "(Ljava/lang/String;Ljava/lang/String;)V")
                      : nullptr;
    if (!m) {
        if (e) e->ExceptionClear();
        log::write(LogLevel::Info, "jni",
                   "message box (no showMessageBox): " + std::string(title) + ": " +
                       std::string(text));
        return;
    }
    LocalRef t(e, newString(e, title));
    LocalRef x(e, newString(e, text));
    e->CallStaticVoidMethod(cls, m, t.get(), x.get());
    clearException(e, "showMessageBox threw");
}

}  // namespace qm::android

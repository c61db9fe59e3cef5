// The native side of the Android host: the library load hook, the renderer's natives (surface,
// frames, touches, back key, pause and resume) and the bridge class's callbacks into the game.
// All of them arrive on the host's rendering thread, which is the game thread.
#include <jni.h>

#include <EGL/egl.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#ifdef __ANDROID__
#include <android/log.h>
#endif

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GLES2Renderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/services/HostCallbacks.h"
#include "engine/services/Settings.h"
#include "platform/HostProtocol.h"
#include "platform/android/JniHost.h"

namespace qm::android {
namespace {

JniHost& theHost() {
    static JniHost h;
    return h;
}

// The GLES2 renderer when the host made a context current for us, else nothing is drawn (the
// Java tests run without one).
struct Drawing {
    std::unique_ptr<GLES2Renderer> gl;
    NullRenderer none;
};
Drawing& drawing() {
    static Drawing d;
    return d;
}

#ifdef __ANDROID__
void installLog() {
    log::addSink([](LogLevel level, std::string_view tag, std::string_view message) {
        int prio = level == LogLevel::Error     ? ANDROID_LOG_ERROR
                   : level == LogLevel::Warning ? ANDROID_LOG_WARN
                                                : ANDROID_LOG_DEBUG;
        std::string t = tag.empty() ? "quillmere" : std::string(tag);
        __android_log_write(prio, t.c_str(), std::string(message).c_str());
    });
}
#else
// Off the device the log goes to the engine activity's static log(String, String) when it has
// one (the Java tests read it there), else to standard error.
void installLog() {
    log::addSink([](LogLevel, std::string_view tag, std::string_view message) {
        static thread_local bool inside = false;
        JNIEnv* e = env();
        jclass cls = e && !inside ? findClass(e, classPaths().engineActivity) : nullptr;
        jmethodID m = cls ? e->GetStaticMethodID(cls, "log",
                                                 "(Ljava/lang/String;Ljava/lang/String;)V")
                          : nullptr;
        if (!m) {
            if (e) e->ExceptionClear();
            std::fprintf(stderr, "%.*s%s%.*s\n", int(tag.size()), tag.data(),
                         tag.empty() ? "" : ": ", int(message.size()), message.data());
            return;
        }
        inside = true;
        jstring t = e->NewStringUTF(std::string(tag).c_str());
        jstring x = e->NewStringUTF(std::string(message).c_str());
        e->CallStaticVoidMethod(cls, m, t, x);
        e->DeleteLocalRef(t);
        e->DeleteLocalRef(x);
        e->ExceptionClear();
        inside = false;
    });
}
#endif

void touch(int phase, jint id, jfloat x, jfloat y) {
    std::vector<TouchDispatcher::ViewTouch> set{{int(id), Vec2{x, y}}};
    auto& d = Director::instance().getTouchDispatcher();
    switch (phase) {
        case 0: d.touchesBegan(set); break;
        case 1: d.touchesMoved(set); break;
        case 2: d.touchesEnded(set); break;
        default: d.touchesCancelled(set); break;
    }
}

std::string text(JNIEnv* e, jstring s) {
    if (!s) return {};
    const char* chars = e->GetStringUTFChars(s, nullptr);
    std::string out = chars ? chars : "";
    if (chars) e->ReleaseStringUTFChars(s, chars);
    return out;
}

// The folder the saves go to, once the activity has handed one over.
std::string& savesFolder() {
    static std::string folder;
    return folder;
}

// What a refused folder leaves, for the log.
std::string savesStay() {
    return savesFolder().empty() ? "nothing will be saved" : "the saves stay in " + savesFolder();
}

// The app's files folder becomes the writable directory and the settings store opens there.
// The activity calls this before its surface exists, so the game reads its settings at launch;
// a recreated activity calls it again with the same folder, which changes nothing. Once the
// game runs its store stays where it is. Without a usable folder the game plays and nothing
// is saved (each failed save is logged).
void JNICALL nativeSetWritableDirectory(JNIEnv* e, jclass, jstring path) {
    const std::string dir = text(e, path);
    if (dir.empty()) {
        log::error("jni", "no files folder was given; " + savesStay());
        return;
    }
    if (dir == savesFolder()) return;
    if (Application::instance()) {
        log::error("jni", "the files folder " + dir + " came after the game started; " +
                              savesStay());
        return;
    }
    savesFolder() = dir;
    // An unusable folder is still set, so that every save fails with a log line instead of
    // landing somewhere else.
    files::useWritableDirectory(dir);
    Settings::instance().open(files::join(dir, Settings::kFileName));
}

void JNICALL nativeInit(JNIEnv*, jclass, jint width, jint height) {
    Director& director = Director::instance();
    Drawing& d = drawing();
    if (!director.hasView()) {
        if (savesFolder().empty())
            log::error("jni", "the game starts without a files folder; nothing will be saved");
        if (eglGetCurrentContext() != EGL_NO_CONTEXT) d.gl = GLES2Renderer::create();
        if (d.gl) {
            d.gl->setSurface(0, width, height);
            director.setRenderer(d.gl.get());
        } else {
            log::warn("jni", "no OpenGL ES context is current: nothing will be drawn");
            director.setRenderer(&d.none);
        }
    }
    // The host's new surface is the window's own framebuffer again.
    surfaceCreated({float(width), float(height)}, createApplication, [&d, width, height] {
        if (d.gl) d.gl->setSurface(0, width, height);
    });
}

void JNICALL nativeRender(JNIEnv*, jclass) {
    Director& d = Director::instance();
    d.mainLoop(float(d.getAnimationInterval()));
}

void JNICALL nativeTouchesBegin(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    touch(0, id, x, y);
}
void JNICALL nativeTouchesMove(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    touch(1, id, x, y);
}
void JNICALL nativeTouchesEnd(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    touch(2, id, x, y);
}
void JNICALL nativeTouchesCancel(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    touch(3, id, x, y);
}

void JNICALL nativeKeyBack(JNIEnv*, jclass) { Director::instance().getTouchDispatcher().backKey(); }

void JNICALL nativeOnPause(JNIEnv*, jclass) {
    if (drawing().gl) drawing().gl->preserveRenderTargets();
    if (auto* app = Application::instance()) app->applicationDidEnterBackground();
}

void JNICALL nativeOnResume(JNIEnv*, jclass) {
    if (auto* app = Application::instance()) app->applicationWillEnterForeground();
}

// One native per row of the host protocol's callback table, each handing its name on.
template <std::size_t I>
void JNICALL callbackWithArgument(JNIEnv* e, jclass, jstring argument) {
    hostcall::byName(platform::kHostCallbacks[I].name, text(e, argument));
}
template <std::size_t I>
void JNICALL callbackWithoutArgument(JNIEnv*, jclass) {
    hostcall::byName(platform::kHostCallbacks[I].name);
}

template <std::size_t N>
void registerNatives(JNIEnv* e, const std::string& path, const JNINativeMethod (&methods)[N]) {
    jclass cls = findClass(e, path);
    if (!cls) return;
    if (e->RegisterNatives(cls, methods, jint(N)) != JNI_OK)
        clearException(e, "cannot register the natives of " + path);
}

// JNINativeMethod takes char* names in older headers.
char* c(const char* s) { return const_cast<char*>(s); }

template <std::size_t I>
JNINativeMethod callbackNative() {
    const platform::HostCallbackName& row = platform::kHostCallbacks[I];
    if (row.takesArgument)
        return {c(row.name), c("(Ljava/lang/String;)V"),
                reinterpret_cast<void*>(callbackWithArgument<I>)};
    return {c(row.name), c("()V"), reinterpret_cast<void*>(callbackWithoutArgument<I>)};
}

template <std::size_t... I>
void registerCallbacks(JNIEnv* e, std::index_sequence<I...>) {
    const JNINativeMethod natives[] = {callbackNative<I>()...};
    registerNatives(e, classPaths().shareBridge, natives);
}

}  // namespace
}  // namespace qm::android

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    using namespace qm::android;
    setVm(vm);
    qm::setHost(&theHost());
    installLog();
    // Off the device the assets come from the folder the build names (or QM_ASSETS); reading
    // them through the Android asset manager is still to come.
    qm::files::setSearchPaths({qm::files::defaultAssetDirectory()});
    if (JNIEnv* e = env()) {
        cacheClasses(e);
        const JNINativeMethod rendererNatives[] = {
            {c("nativeSetWritableDirectory"), c("(Ljava/lang/String;)V"),
             reinterpret_cast<void*>(nativeSetWritableDirectory)},
            {c("nativeInit"), c("(II)V"), reinterpret_cast<void*>(nativeInit)},
            {c("nativeRender"), c("()V"), reinterpret_cast<void*>(nativeRender)},
            {c("nativeTouchesBegin"), c("(IFF)V"), reinterpret_cast<void*>(nativeTouchesBegin)},
            {c("nativeTouchesMove"), c("(IFF)V"), reinterpret_cast<void*>(nativeTouchesMove)},
            {c("nativeTouchesEnd"), c("(IFF)V"), reinterpret_cast<void*>(nativeTouchesEnd)},
            {c("nativeTouchesCancel"), c("(IFF)V"),
             reinterpret_cast<void*>(nativeTouchesCancel)},
            {c("nativeKeyBack"), c("()V"), reinterpret_cast<void*>(nativeKeyBack)},
            {c("nativeOnPause"), c("()V"), reinterpret_cast<void*>(nativeOnPause)},
            {c("nativeOnResume"), c("()V"), reinterpret_cast<void*>(nativeOnResume)},
        };
        registerNatives(e, classPaths().renderer, rendererNatives);
        registerCallbacks(e, std::make_index_sequence<qm::platform::kHostCallbackCount>());
    }
    return JNI_VERSION_1_4;
}

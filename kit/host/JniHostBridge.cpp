/*
 * Carries commands to a Java activity and messages back from it through JNI. The constructor finds
 * the host class, keeps a global reference and registers postFromJava as its native method; call()
 * then reads the activity from a static field and invokes a method on it. Messages from Java
 * travel through one shared route, gRoute, into the inbox of a bridge. Failures are returned as
 * text by call() or collected in setupErrors_ during set-up. Without CITYDAYS_HAVE_JNI the same
 * class only reports that it has no JNI support.
 */
#include "kit/host/JniHostBridge.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#if defined(CITYDAYS_HAVE_JNI)
#include <jni.h>

#include "kit/host/Utf16.h"
#endif

namespace kit {

namespace {
std::atomic<JavaVM_*> gVm{nullptr};
}  // namespace

void setJavaVm(JavaVM_* vm) { gVm.store(vm); }
JavaVM_* javaVm() { return gVm.load(); }

#if defined(CITYDAYS_HAVE_JNI)

namespace {

// The inbox of the bridge whose native method Java reaches: the one that registered it last.
std::mutex gRouteMutex;
// Weak, so the route does not keep a queue alive; lock() gives null once its owners are gone.
std::weak_ptr<HostMessageQueue> gRoute;

void routeTo(const std::shared_ptr<HostMessageQueue>& inbox) {
  std::lock_guard lock(gRouteMutex);
  gRoute = inbox;
}

void unroute(const std::shared_ptr<HostMessageQueue>& inbox) {
  std::lock_guard lock(gRouteMutex);
  // A newer bridge may have taken the route since; its inbox must stay.
  if (gRoute.lock() == inbox) gRoute.reset();
}

void post(HostMessage message) {
  std::shared_ptr<HostMessageQueue> inbox;
  {
    // Only the pointer is copied under the lock; the queue is then posted to without holding
    // gRouteMutex.
    std::lock_guard lock(gRouteMutex);
    inbox = gRoute.lock();
  }
  if (inbox) {
    inbox->post(std::move(message));
    return;
  }
  // Only while a bridge goes away under a Java thread: there is no world left to log to.
  std::fprintf(stderr, "JNI host: message '%s.%s' arrived with no bridge to take it; dropped\n",
               message.object.c_str(), message.method.c_str());
}

}  // namespace

#endif

#if defined(CITYDAYS_HAVE_JNI)

namespace {

// Deletes a local reference when it goes out of scope, whatever way the call ends.
class LocalRef {
 public:
  LocalRef(JNIEnv* env, jobject ref) : env_(env), ref_(ref) {}
  ~LocalRef() {
    if (ref_) env_->DeleteLocalRef(ref_);
  }
  LocalRef(const LocalRef&) = delete;
  LocalRef& operator=(const LocalRef&) = delete;
  jobject get() const { return ref_; }
  explicit operator bool() const { return ref_ != nullptr; }

 private:
  JNIEnv* env_;
  jobject ref_;
};

// JNI's characters need not be null-terminated, so the length is fetched separately, and the text
// is copied before the release. A null string becomes an empty one.
std::string fromJava(JNIEnv* env, jstring s) {
  if (!s) return {};
  const jsize length = env->GetStringLength(s);
  const jchar* chars = env->GetStringChars(s, nullptr);
  if (!chars) return {};
  std::u16string text(reinterpret_cast<const char16_t*>(chars), static_cast<std::size_t>(length));
  env->ReleaseStringChars(s, chars);
  return utf16ToUtf8(text);
}

// Goes by way of UTF-16 since NewStringUTF expects modified UTF-8, which writes characters above
// U+FFFF differently from standard UTF-8.
jstring toJava(JNIEnv* env, std::string_view s) {
  const std::u16string text = utf8ToUtf16(s);
  return env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
}

// Clears a pending Java exception and describes it: its class and message.
std::string takeException(JNIEnv* env) {
  jthrowable thrown = env->ExceptionOccurred();
  if (!thrown) return {};
  // Cleared first, as FindClass and the lookups after it may not run with an exception pending. If
  // describing it fails, the new exception is cleared too and the plain text is returned.
  env->ExceptionClear();
  LocalRef guard(env, thrown);
  std::string text = "a Java exception";
  LocalRef throwableClass(env, env->FindClass("java/lang/Throwable"));
  if (!throwableClass) {
    env->ExceptionClear();
    return text;
  }
  jmethodID toString = env->GetMethodID(static_cast<jclass>(throwableClass.get()), "toString", "()Ljava/lang/String;");
  if (!toString) {
    env->ExceptionClear();
    return text;
  }
  LocalRef described(env, env->CallObjectMethod(thrown, toString));
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    return text;
  }
  return fromJava(env, static_cast<jstring>(described.get()));
}

void JNICALL postFromJava(JNIEnv* env, jclass, jstring object, jstring method, jstring argument) {
  post(HostMessage{fromJava(env, object), fromJava(env, method), fromJava(env, argument)});
}

}  // namespace

struct JniHostBridge::Impl {
  JavaVM* vm = nullptr;
  jclass hostClass = nullptr;  // a global reference, found once on the thread that set up
  bool nativesRegistered = false;

  // A JNIEnv belongs to one thread, so it is fetched on each use and not stored. A thread the VM
  // does not know is attached first; null means no environment could be had.
  JNIEnv* env() {
    void* env = nullptr;
    if (vm->GetEnv(&env, JNI_VERSION_1_6) == JNI_EDETACHED) {
      if (vm->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
    }
    return static_cast<JNIEnv*>(env);
  }
};

JniHostBridge::JniHostBridge(JavaVM_* vm, JniHostSettings settings)
    : impl_(std::make_unique<Impl>()), settings_(std::move(settings)) {
  impl_->vm = vm;
  JNIEnv* env = vm ? impl_->env() : nullptr;
  if (!env) {
    setupErrors_.push_back("JNI host: no JVM to attach to");
    return;
  }
  // Finding the class once, here, uses the loader of the thread that set up; a call from a
  // thread the JVM did not start would only see the system class loader.
  LocalRef cls(env, env->FindClass(settings_.hostClass.c_str()));
  if (!cls) {
    setupErrors_.push_back("JNI host: host class '" + settings_.hostClass + "' not found: " + takeException(env));
    return;
  }
  // The local reference ends with this scope and is valid on this thread only; call() and the
  // destructor may run on another.
  impl_->hostClass = static_cast<jclass>(env->NewGlobalRef(cls.get()));
  // With no message method, or when registering it fails, commands can still be called; only
  // messages from Java do not arrive here.
  if (!settings_.messageMethod.empty()) {
    const JNINativeMethod natives[] = {
        {const_cast<char*>(settings_.messageMethod.c_str()),
         const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&postFromJava)},
    };
    if (env->RegisterNatives(impl_->hostClass, natives, 1) != JNI_OK) {
      setupErrors_.push_back("JNI host: cannot register the message method '" + settings_.messageMethod +
                             "' on '" + settings_.hostClass + "': " + takeException(env));
    } else {
      impl_->nativesRegistered = true;
      routeTo(inbox_);
    }
  }
}

JniHostBridge::~JniHostBridge() {
  unroute(inbox_);
  // hostClass is set only after a VM gave an environment, so env() below does not meet a null vm.
  if (!impl_->hostClass) return;
  if (JNIEnv* env = impl_->env()) {
    if (impl_->nativesRegistered) env->UnregisterNatives(impl_->hostClass);
    env->DeleteGlobalRef(impl_->hostClass);
  }
}

// A failed step returns at once and clears its exception through takeException, since a pending
// one would upset the next JNI call. The LocalRefs matter because an attached native thread may
// never return to Java, which is what would free its local references.
HostCallResult JniHostBridge::call(std::string_view method, std::string_view argument) {
  const std::string name(method);
  JNIEnv* env = impl_->vm ? impl_->env() : nullptr;
  if (!env) return {"JNI host: cannot call '" + name + "': no JVM for this thread"};
  if (!impl_->hostClass) return {"JNI host: cannot call '" + name + "': the host class '" + settings_.hostClass + "' was not found"};

  LocalRef cls(env, env->NewLocalRef(impl_->hostClass));
  // Read on every call, so a replaced activity is picked up.
  jfieldID field = env->GetStaticFieldID(static_cast<jclass>(cls.get()), settings_.activityField.c_str(),
                                         settings_.activityFieldSignature.c_str());
  if (!field)
    return {"JNI host: cannot call '" + name + "': no static field '" + settings_.activityField + "' on '" +
            settings_.hostClass + "': " + takeException(env)};
  LocalRef activity(env, env->GetStaticObjectField(static_cast<jclass>(cls.get()), field));
  if (!activity) {
    std::string why = takeException(env);
    return {"JNI host: cannot call '" + name + "': '" + settings_.hostClass + "." + settings_.activityField +
            "' holds no activity" + (why.empty() ? "" : ": " + why)};
  }
  LocalRef activityClass(env, env->GetObjectClass(activity.get()));
  // Looked up on the object's own class, so methods that only a subclass of the field's type
  // declares are found.
  jmethodID id = env->GetMethodID(static_cast<jclass>(activityClass.get()), name.c_str(), "(Ljava/lang/String;)V");
  if (!id) return {"JNI host: the host activity has no method '" + name + "(String)': " + takeException(env)};
  LocalRef text(env, toJava(env, argument));
  if (!text) return {"JNI host: cannot pass the argument of '" + name + "': " + takeException(env)};
  env->CallVoidMethod(activity.get(), id, text.get());
  if (env->ExceptionCheck()) return {"JNI host: '" + name + "' threw " + takeException(env)};
  return {};
}

#else  // built without JNI: the route exists but cannot reach anything

// make_unique needs a complete type, even an empty one.
struct JniHostBridge::Impl {};

JniHostBridge::JniHostBridge(JavaVM_*, JniHostSettings settings)
    : impl_(std::make_unique<Impl>()), settings_(std::move(settings)) {
  setupErrors_.push_back("JNI host: this build has no JNI support");
}

JniHostBridge::~JniHostBridge() = default;

HostCallResult JniHostBridge::call(std::string_view method, std::string_view) {
  return {"JNI host: cannot call '" + std::string(method) + "': this build has no JNI support"};
}

#endif

}  // namespace kit

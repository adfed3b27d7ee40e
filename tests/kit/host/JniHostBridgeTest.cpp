// Runs the JNI route against a real JVM with a small Java host (built by add_jar).
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/World.h"
#include "kit/host/HostSystem.h"
#include "kit/host/JniHostBridge.h"
#include "kit/host/Utf16.h"
#include "kit/host/installHost.h"
#include "tests/kit/host/TestReceiver.h"

using hosttest::TestReceiver;

namespace {

// What the JVM writes (its -Xcheck:jni warnings included), caught through its vfprintf hook.
std::mutex gJvmOutputMutex;
// Guarded by gJvmOutputMutex, since the JVM can write from threads of its own.
std::string gJvmOutput;

// Stands in for vfprintf inside the JVM: it keeps a copy of the text for the tests, passes the
// text on to the stream and returns the formatted length.
jint JNICALL captureJvmOutput(FILE* stream, const char* format, va_list args) {
  char buffer[2048];
  // vsnprintf uses up the list it is given, so it works on a copy and the caller's list stays
  // untouched.
  va_list copy;
  va_copy(copy, args);
  // The buffer takes at most 2047 characters and the terminator; longer output is cut, while n
  // still counts its full length.
  const int n = std::vsnprintf(buffer, sizeof buffer, format, copy);
  va_end(copy);
  {
    std::lock_guard lock(gJvmOutputMutex);
    gJvmOutput += buffer;
  }
  std::fputs(buffer, stream);
  return n;
}

void clearJvmOutput() {
  std::lock_guard lock(gJvmOutputMutex);
  gJvmOutput.clear();
}

// Returns a copy made under the lock, so the caller can search it while the JVM goes on writing.
std::string jvmOutput() {
  std::lock_guard lock(gJvmOutputMutex);
  return gJvmOutput;
}

// One JVM per process: once destroyed it cannot be made again, so it lives until exit.
JavaVM* processJvm() {
  // The static runs the lambda a single time. If creation fails, the null pointer is kept and
  // later tests get it too, without another attempt.
  static JavaVM* vm = [] {
    // The option below points into this string, so it has to live until JNI_CreateJavaVM returns.
    std::string classPath = std::string("-Djava.class.path=") + KIT_HOST_TEST_JAR;
    JavaVMOption options[3];
    options[0].optionString = classPath.data();
    options[1].optionString = const_cast<char*>("-Xcheck:jni");
    options[2].optionString = const_cast<char*>("vfprintf");
    options[2].extraInfo = reinterpret_cast<void*>(&captureJvmOutput);
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 3;
    args.options = options;
    // Makes creation fail on an option the JVM does not know, so the tests cannot run without the
    // JNI checks they depend on.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* created = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK) return static_cast<JavaVM*>(nullptr);
    return created;
  }();
  return vm;
}

// An env belongs to one thread. The thread that created the JVM is attached to it; on an
// unattached thread GetEnv leaves the pointer null.
JNIEnv* envOf(JavaVM* vm) {
  void* env = nullptr;
  vm->GetEnv(&env, JNI_VERSION_1_8);
  return static_cast<JNIEnv*>(env);
}

// Calls a static String method of the test's HostActivity.
std::string activityString(JNIEnv* env, const char* method) {
  jclass cls = env->FindClass("citydays/hosttest/HostActivity");
  if (!cls) {
    // A failed FindClass leaves a Java exception pending, and most JNI functions must not be
    // called until it is cleared.
    env->ExceptionClear();
    return "<no class>";
  }
  jmethodID id = env->GetStaticMethodID(cls, method, "()Ljava/lang/String;");
  auto s = static_cast<jstring>(env->CallStaticObjectMethod(cls, id));
  // Checked before the result is used, because a call that threw has no meaningful return value.
  if (env->ExceptionCheck()) {
    env->ExceptionDescribe();
    env->ExceptionClear();
    env->DeleteLocalRef(cls);
    return "<exception>";
  }
  std::string out;
  if (s) {
    const jchar* chars = env->GetStringChars(s, nullptr);
    // Reads UTF-16 because JNI's own UTF calls use a modified form that splits characters beyond
    // the BMP. The characters need not end in a zero, so the length is passed along.
    out = kit::utf16ToUtf8(std::u16string(reinterpret_cast<const char16_t*>(chars), env->GetStringLength(s)));
    env->ReleaseStringChars(s, chars);
    env->DeleteLocalRef(s);
  }
  env->DeleteLocalRef(cls);
  return out;
}

kit::JniHostSettings testSettings() {
  kit::JniHostSettings s;
  s.hostClass = "citydays/hosttest/TestGameHost";
  // Field lookup in JNI matches the declared type as well as the name, and the test host declares
  // its activity as a plain Object.
  s.activityFieldSignature = "Ljava/lang/Object;";
  return s;
}

class JniHostBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vm = processJvm();
    ASSERT_NE(vm, nullptr) << "the JVM could not be created";
    env = envOf(vm);
    // The JVM and its output outlive a single test, so old text is dropped and TearDown judges
    // just this test's warnings.
    clearJvmOutput();
    world.log().addSink(log);
    // Has to come before installHost, which takes the JNI route when a JVM is set and the
    // simulator otherwise.
    kit::setJavaVm(reinterpret_cast<JavaVM_*>(vm));
    kit::HostSettings settings;
    settings.jni = testSettings();
    host = &kit::installHost(world, settings);
    receiver = &world.createObject("Receiver").addComponent<TestReceiver>();
  }
  void TearDown() override {
    // The setting is shared by the process; left in place, it would steer a later installHost to
    // this JVM as well.
    kit::setJavaVm(nullptr);
    // Tests share one thread and so one env, and a pending exception would spill into the next
    // test.
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(jvmOutput().find("WARNING"), std::string::npos) << jvmOutput();
  }

  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  std::shared_ptr<engine::CaptureSink> log = std::make_shared<engine::CaptureSink>();
  engine::World world;
  kit::HostSystem* host = nullptr;
  TestReceiver* receiver = nullptr;
};

TEST_F(JniHostBridgeTest, TheJvmRouteIsPickedAndSetsUpCleanly) {
  EXPECT_EQ(host->bridge().kind(), "jni");
  auto* jni = dynamic_cast<kit::JniHostBridge*>(&host->bridge());
  // An assertion, because the next line dereferences the pointer.
  ASSERT_NE(jni, nullptr);
  EXPECT_TRUE(jni->setupErrors().empty());
}

TEST_F(JniHostBridgeTest, ACommandReachesTheJavaMethodWithItsArgument) {
  ASSERT_TRUE(host->call("ADShowNative", "101").ok());
  EXPECT_EQ(activityString(env, "lastCall"), "ADShowNative:101");
  const std::string chinese = "已清除数据，即将退出游戏！";
  ASSERT_TRUE(host->call("ADShowTost", chinese).ok());
  EXPECT_EQ(activityString(env, "lastCall"), "ADShowTost:" + chinese);
  // What Java holds, code point by code point, characters beyond the BMP included.
  ASSERT_TRUE(host->call("ADShowTost", "隐私🙂").ok());
  // The groups are code points in hex. The last character is the pair d83d de42 in UTF-16, so a
  // single 1f642 shows that the pair arrived whole.
  EXPECT_EQ(activityString(env, "lastArgumentCodePoints"), "9690 79c1 1f642");
}

TEST_F(JniHostBridgeTest, AMissingMethodIsAnErrorLineNotACrash) {
  const auto result = host->call("ADShowNoSuchThing", "x");
  EXPECT_FALSE(result.ok());
  EXPECT_NE(result.error.find("ADShowNoSuchThing"), std::string::npos) << result.error;
  EXPECT_TRUE(log->containsError("ADShowNoSuchThing"));
  // A failed method lookup leaves a NoSuchMethodError pending in JNI, so the bridge must have
  // cleared it before returning.
  EXPECT_FALSE(env->ExceptionCheck());
  // The bridge still works afterwards.
  EXPECT_TRUE(host->call("ADShowNative", "108").ok());
}

TEST_F(JniHostBridgeTest, AJavaExceptionIsClearedAndPassedOn) {
  const auto result = host->call("refuse", "不要");
  EXPECT_FALSE(result.ok());
  EXPECT_NE(result.error.find("IllegalStateException"), std::string::npos) << result.error;
  // The message must survive the way back from Java with its non-ASCII text intact, not just the
  // exception's class name.
  EXPECT_NE(result.error.find("host refused 不要"), std::string::npos) << result.error;
  EXPECT_FALSE(env->ExceptionCheck());
}

TEST_F(JniHostBridgeTest, AMissingHostClassOrFieldIsAnError) {
  kit::JniHostSettings noClass = testSettings();
  noClass.hostClass = "citydays/hosttest/NoSuchHost";
  // Built directly, beside the fixture's bridge. A missing class does not stop construction: it is
  // noted in setupErrors(), and a later call returns an error.
  kit::JniHostBridge missing(reinterpret_cast<JavaVM_*>(vm), noClass);
  ASSERT_FALSE(missing.setupErrors().empty());
  EXPECT_NE(missing.setupErrors()[0].find("NoSuchHost"), std::string::npos);
  EXPECT_FALSE(missing.call("ADShowNative", "101").ok());

  kit::JniHostSettings wrongField = testSettings();
  wrongField.activityField = "noActivityHere";
  wrongField.messageMethod.clear();
  // The class does exist this time, so the error has to name the field.
  kit::JniHostBridge noField(reinterpret_cast<JavaVM_*>(vm), wrongField);
  const auto r = noField.call("ADShowNative", "101");
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.error.find("noActivityHere"), std::string::npos) << r.error;
  EXPECT_FALSE(env->ExceptionCheck());
}

TEST_F(JniHostBridgeTest, ManyCallsLeakNoLocalReferences) {
  // -Xcheck:jni warns once a native frame holds more local references than it asked for;
  // TearDown fails on any warning.
  for (int i = 0; i < 100; ++i) {
    // A round takes three ways out of a call: success, a missing method and a Java exception. A
    // reference left behind on one of them would add up over 100 rounds.
    EXPECT_TRUE(host->call("ADShowNative", std::to_string(i)).ok());
    EXPECT_FALSE(host->call("noSuchMethod", "x").ok());
    EXPECT_FALSE(host->call("refuse", "x").ok());
  }
}

TEST_F(JniHostBridgeTest, AnEmptyActivityFieldIsAnError) {
  jclass gameHost = env->FindClass("citydays/hosttest/TestGameHost");
  ASSERT_NE(gameHost, nullptr);
  jfieldID field = env->GetStaticFieldID(gameHost, "activity", "Ljava/lang/Object;");
  // The field is static and the JVM is shared by the tests, so the activity is kept here and put
  // back below; otherwise later tests would find none.
  jobject activity = env->GetStaticObjectField(gameHost, field);
  env->SetStaticObjectField(gameHost, field, nullptr);
  // The bridge was set up while the field was filled, so this error shows that the field is read
  // at the time of the call.
  const auto r = host->call("ADShowNative", "101");
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.error.find("holds no activity"), std::string::npos) << r.error;
  env->SetStaticObjectField(gameHost, field, activity);
  EXPECT_TRUE(host->call("ADShowNative", "101").ok());
  // The test's own local references are released too, so they do not count towards the limit that
  // -Xcheck:jni watches.
  env->DeleteLocalRef(activity);
  env->DeleteLocalRef(gameHost);
}

TEST_F(JniHostBridgeTest, AMessageFromAJavaThreadReachesTheObjectOnTheMainThread) {
  ASSERT_TRUE(host->call("postFromThread", "视频播放完成").ok());
  EXPECT_TRUE(receiver->received.empty());  // not inside the call: at the start of a frame
  world.step(1.0f / 60);
  ASSERT_EQ(receiver->received, std::vector<std::string>{"callMsg:视频播放完成"});
  // threads[0] belongs to received[0]: Java posted from a thread of its own, but the handler ran
  // on the one that steps the world.
  EXPECT_EQ(receiver->threads[0], std::this_thread::get_id());
}

// Each bridge has its own inbox: a message from Java goes to the world whose bridge registered the
// native method last, and never to another world's.
TEST_F(JniHostBridgeTest, AMessageReachesOnlyTheWorldOfTheNewestBridge) {
  {
    // Installed after the fixture's host, so this world has the newest bridge. The inner block
    // destroys it before the third world is made.
    engine::World second;
    second.log().addSink(log);
    kit::HostSettings settings;
    settings.jni = testSettings();
    kit::HostSystem& secondHost = kit::installHost(second, settings);
    auto& secondReceiver = second.createObject("Receiver").addComponent<TestReceiver>();
    ASSERT_TRUE(secondHost.call("postFromThread", "second").ok());
    // The fixture's world is stepped as well, so a message sent to the wrong inbox would be
    // delivered there and fail the check below.
    world.step(1.0f / 60);
    second.step(1.0f / 60);
    EXPECT_TRUE(receiver->received.empty());
    EXPECT_EQ(secondReceiver.received, std::vector<std::string>{"callMsg:second"});
  }
  // The second bridge took its natives with it; the next one registers them again.
  engine::World third;
  kit::HostSettings settings;
  settings.jni = testSettings();
  kit::HostSystem& thirdHost = kit::installHost(third, settings);
  auto& thirdReceiver = third.createObject("Receiver").addComponent<TestReceiver>();
  ASSERT_TRUE(thirdHost.call("postFromThread", "third").ok());
  world.step(1.0f / 60);
  third.step(1.0f / 60);
  // The fixture's bridge is still alive, but the end of the second one did not hand the messages
  // back to it.
  EXPECT_TRUE(receiver->received.empty());
  EXPECT_EQ(thirdReceiver.received, std::vector<std::string>{"callMsg:third"});
}

}  // namespace

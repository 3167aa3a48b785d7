/*
 * Carries a shell call over to a static Java method through JNI. JniShell::call checks the
 * arguments against the method's signature, resolves the class and method id, has toJava turn each
 * argument into a jvalue, and picks the JNI call by the signature's return kind. A step that fails
 * ends in a default ShellResult with no Java exception left pending. The local references sit in
 * one LocalRefs, so every return path releases them.
 */
#include "shell/jni/JniShell.h"

#include <vector>

namespace shell::jni {
namespace {

// Local references made for one call, released when it ends.
class LocalRefs {
public:
    explicit LocalRefs(JNIEnv* env) : env_(env) {}
    ~LocalRefs() {
        for (jobject ref : refs_) env_->DeleteLocalRef(ref);
    }
    // A copy would delete the same references a second time.
    LocalRefs(const LocalRefs&) = delete;
    LocalRefs& operator=(const LocalRefs&) = delete;
    template <class T>
    T keep(T ref) {
        // Null is passed through but not kept, so callers can test the result of keep directly.
        if (ref) refs_.push_back(ref);
        return ref;
    }

private:
    JNIEnv* env_;
    std::vector<jobject> refs_;
};

// A pending Java exception would make every later call fail: it ends here.
bool cleared(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

bool toJava(JNIEnv* env, LocalRefs& refs, const ShellValue& value, jvalue& out) {
    switch (value.kind) {
        case ShellValue::Kind::Boolean:
            out.z = value.boolean ? JNI_TRUE : JNI_FALSE;
            return true;
        case ShellValue::Kind::Int:
            out.i = value.integer;
            return true;
        case ShellValue::Kind::Long:
            out.j = value.longValue;
            return true;
        case ShellValue::Kind::Text:
            out.l = value.text ? refs.keep(env->NewStringUTF(value.text)) : nullptr;
            // A null text is a valid argument; only a string that Java failed to create counts as
            // failure.
            return !value.text || out.l;
        case ShellValue::Kind::Bytes: {
            // A negative length gives an empty array instead of an exception.
            const jsize length = value.length > 0 ? value.length : 0;
            jbyteArray array = refs.keep(env->NewByteArray(length));
            if (!array) return false;
            if (length > 0) env->SetByteArrayRegion(array, 0, length, static_cast<const jbyte*>(value.bytes));
            out.l = array;
            return !cleared(env);
        }
    }
    return false;
}

std::optional<std::string> fromJava(JNIEnv* env, jstring text) {
    if (!text) return std::nullopt;
    const char* chars = env->GetStringUTFChars(text, nullptr);
    // The exception left pending by a failed read is cleared at the end of call.
    if (!chars) return std::nullopt;
    std::string copy(chars);
    env->ReleaseStringUTFChars(text, chars);
    if (copy.empty()) return std::nullopt;
    return copy;
}

}  // namespace

ShellResult JniShell::call(ShellCall call, std::span<const ShellValue> arguments) {
    const ShellMethod& method = shellMethod(call);
    JNIEnv* env = nullptr;
    if (!vm_ || vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK || !env) return {};
    // jvalue is an untyped union that Java reads by the signature, so a wrong kind or count must
    // be stopped here.
    if (!argumentsFit(method.signature, arguments)) return {};
    LocalRefs refs(env);
    jclass type = refs.keep(env->FindClass(method.className));
    if (!type) {
        cleared(env);
        return {};
    }
    jmethodID id = env->GetStaticMethodID(type, method.name, method.signature);
    if (!id) {
        cleared(env);
        return {};
    }
    std::vector<jvalue> values(arguments.size());
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (!toJava(env, refs, arguments[i], values[i])) {
            cleared(env);
            return {};
        }
    }
    ShellResult result;
    switch (returnKind(method.signature)) {
        case 'V':
            env->CallStaticVoidMethodA(type, id, values.data());
            break;
        case 'Z':
            result.boolean = env->CallStaticBooleanMethodA(type, id, values.data()) == JNI_TRUE;
            break;
        case 'I':
            result.integer = env->CallStaticIntMethodA(type, id, values.data());
            break;
        case 'L': {
            auto text =
                refs.keep(static_cast<jstring>(env->CallStaticObjectMethodA(type, id, values.data())));
            // The exception has to go before fromJava, which makes further JNI calls.
            if (!cleared(env)) result.text = fromJava(env, text);
            break;
        }
        default:
            break;
    }
    // After a throw the returned value means nothing, so the whole result is dropped.
    if (cleared(env)) return {};
    return result;
}

}  // namespace shell::jni

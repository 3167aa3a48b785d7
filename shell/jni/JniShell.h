#pragma once
#include <jni.h>

#include "shell/Shell.h"

namespace shell::jni {

// The shell of the Android build: every call looks its static method up by class path, name and
// signature (from the one table of calls), passes the arguments through the jvalue form that
// matches the signature, and releases every local reference it made. Texts go in as Java strings
// (null as null); a text result is copied out whole, and a null or empty one gives no text.
// Calls are made on the thread that created or attached the Java VM (the main thread).
class JniShell : public Shell {
public:
    explicit JniShell(JavaVM* vm) : vm_(vm) {}
    ShellResult call(ShellCall call, std::span<const ShellValue> arguments) override;

private:
    JavaVM* vm_;
};

}  // namespace shell::jni

/*
 * Routes calls from native code to the shell in use and carries its answers back to registered
 * receivers. A call is first checked against its JNI signature in the method table, then handed to
 * the installed shell or, without one, to the desktop shell. Answers take the opposite way through
 * a table with one slot per answer. The installed pointer and the receiver table are plain shared
 * state without locks.
 */
#include "shell/Shell.h"

#include <array>

#include "shell/DesktopShell.h"

namespace shell {
namespace {

Shell* g_installed = nullptr;

// A function-local table is built on first use, so receivers may be registered during static
// initialization of other files.
std::array<AnswerReceiver, static_cast<size_t>(ShellAnswer::Count)>& receivers() {
    static std::array<AnswerReceiver, static_cast<size_t>(ShellAnswer::Count)> table;
    return table;
}

// Advances over one parameter type; false when it is not one.
bool skipType(const char*& at) {
    while (*at == '[') ++at;
    // A class type runs up to its semicolon; without one the signature is malformed.
    if (*at == 'L') {
        while (*at && *at != ';') ++at;
        if (*at != ';') return false;
        ++at;
        return true;
    }
    // The null test comes first because the search is only for real type letters; V is absent, as
    // void is no parameter.
    if (*at && std::char_traits<char>::find("ZBCSIJFD", 8, *at)) {
        ++at;
        return true;
    }
    return false;
}

bool fits(const char* begin, const char* end, const ShellValue& value) {
    const std::string type(begin, end);
    switch (value.kind) {
        case ShellValue::Kind::Boolean:
            return type == "Z";
        case ShellValue::Kind::Int:
            return type == "I";
        case ShellValue::Kind::Long:
            return type == "J";
        case ShellValue::Kind::Text:
            return type == "Ljava/lang/String;";
        case ShellValue::Kind::Bytes:
            // Only a byte array fits; "[I" or "[[B" is refused.
            return type == "[B";
    }
    return false;
}

}  // namespace

Shell& shell() {
    return g_installed ? *g_installed : desktopShell();
}

void setShell(Shell* installed) {
    g_installed = installed;
}

bool argumentsFit(const char* signature, std::span<const ShellValue> arguments) {
    if (!signature || *signature != '(') return false;
    const char* at = signature + 1;
    size_t index = 0;
    while (*at && *at != ')') {
        const char* begin = at;
        // For "(Ljava/lang/String;I)V" the first pass takes the String and the second the I, each
        // compared with the argument at `index`.
        if (!skipType(at) || index >= arguments.size() || !fits(begin, at, arguments[index])) return false;
        ++index;
    }
    // Too few arguments leave `index` short, and a bad return type also refuses the call.
    return *at == ')' && index == arguments.size() && returnKind(signature) != '?';
}

char returnKind(const char* signature) {
    if (!signature) return '?';
    const char* close =
        std::char_traits<char>::find(signature, std::char_traits<char>::length(signature), ')');
    if (!close) return '?';
    const char* at = close + 1;
    const char kind = *at;
    if (!skipType(at) && kind != 'V') return '?';
    if (kind == 'V') ++at;
    if (*at != '\0') return '?';
    // An array is an object to JNI, so "()[B" gives L while "()Z" gives Z.
    return kind == '[' ? 'L' : kind;
}

ShellResult callShell(ShellCall call, std::initializer_list<ShellValue> arguments) {
    const std::span<const ShellValue> list(arguments.begin(), arguments.size());
    // A mismatch returns the default result: false, 0 and no text.
    if (!argumentsFit(shellMethod(call).signature, list)) return {};
    return shell().call(call, list);
}

void callShellWithText(ShellCall call, const char* text) {
    callShell(call, {ShellValue::ofText(text)});
}

const char* callShellForText(ShellCall call, std::string& owned) {
    ShellResult result = callShell(call);
    if (!result.text || result.text->empty()) return nullptr;
    // The text moves into the caller's string, so the returned pointer outlives `result`.
    owned = std::move(*result.text);
    return owned.c_str();
}

void setAnswerReceiver(ShellAnswer answer, AnswerReceiver receiver) {
    // Count is a size, not an answer, and would index past the table.
    if (answer >= ShellAnswer::Count) return;
    receivers()[static_cast<size_t>(answer)] = std::move(receiver);
}

void deliverAnswer(ShellAnswer answer, const ShellAnswerData& data) {
    if (answer >= ShellAnswer::Count) return;
    // A copy, so that a receiver may replace itself while it runs.
    const AnswerReceiver receiver = receivers()[static_cast<size_t>(answer)];
    if (receiver) receiver(data);
}

}  // namespace shell

#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>

#include "shell/ShellCalls.h"

namespace shell {

// One argument of a shell call, tagged with the JNI kind it must arrive as.
struct ShellValue {
    enum class Kind : char { Boolean = 'Z', Int = 'I', Long = 'J', Text = 'T', Bytes = 'B' };
    Kind kind = Kind::Int;
    bool boolean = false;
    int32_t integer = 0;
    int64_t longValue = 0;
    const char* text = nullptr;  // null passes a null string
    const void* bytes = nullptr;
    int32_t length = 0;

    static ShellValue ofBool(bool value) { return {Kind::Boolean, value}; }
    static ShellValue ofInt(int32_t value) { return {Kind::Int, false, value}; }
    static ShellValue ofLong(int64_t value) { return {Kind::Long, false, 0, value}; }
    static ShellValue ofText(const char* value) { return {Kind::Text, false, 0, 0, value}; }
    static ShellValue ofBytes(const void* data, int32_t size) {
        return {Kind::Bytes, false, 0, 0, nullptr, data, size};
    }
};

// What a call gives back: the field that suits the signature's return type. A text result is
// nullopt when the shell returned a null string.
struct ShellResult {
    bool boolean = false;
    int32_t integer = 0;
    std::optional<std::string> text;
};

// The seam between the native API (lib/google, lib/igaworks, lib/util) and the application shell.
// Calls are made on the main thread; asynchronous work is answered later through deliverAnswer.
class Shell {
public:
    virtual ~Shell() = default;
    // The arguments match the method's signature (argumentsFit); a call that does not fit is not
    // made and gives an empty result.
    virtual ShellResult call(ShellCall call, std::span<const ShellValue> arguments) = 0;
};

// The shell in use: the one installed, else the desktop shell of this program.
Shell& shell();
// Null brings back the desktop shell. The caller keeps the shell alive while it is installed.
void setShell(Shell* installed);

// Checks a call before it goes out: true when the arguments are exactly the parameters of the
// JNI signature, in number and kind ('Z', 'I', 'J', a String for texts, a byte[] for bytes).
bool argumentsFit(const char* signature, std::span<const ShellValue> arguments);
// The return type of a signature: 'V', 'Z', 'I', 'J' or 'L' (an object), '?' when malformed.
char returnKind(const char* signature);
// Checks the arguments against the table and calls the shell in use.
ShellResult callShell(ShellCall call, std::initializer_list<ShellValue> arguments = {});
// A call with one text argument.
void callShellWithText(ShellCall call, const char* text);
// A call whose text result is kept in `owned`, the one string of the calling function (so the text
// lasts until that function's next call). Null when the shell gives no text or an empty one.
const char* callShellForText(ShellCall call, std::string& owned);

// One answer of the shell. Texts and bytes belong to the sender and last only for the call.
struct ShellAnswerData {
    bool first = false;
    bool second = false;
    int32_t number = 0;
    const char* text = nullptr;
    const void* bytes = nullptr;  // null when no byte array came
    int32_t length = 0;
};
using AnswerReceiver = std::function<void(const ShellAnswerData&)>;

// The native side registers one receiver per answer; an answer without one is dropped.
void setAnswerReceiver(ShellAnswer answer, AnswerReceiver receiver);
void deliverAnswer(ShellAnswer answer, const ShellAnswerData& data);

}  // namespace shell

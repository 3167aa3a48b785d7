// The rich-text markup: CheckTag over narrow and wide text, and the parser behind addText.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Object.h"
#include "lib/ui/TavoRichText.h"

using namespace TavoLib::Ui;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '<') (void)CheckTag(text.c_str() + at);
    }
    std::wstring wide(text.begin(), text.end());
    for (size_t at = 0; at < wide.size(); ++at) {
        if (wide[at] == L'<') (void)CheckTag(wide.c_str() + at);
    }
    const std::string copy = text;
    TavoRichText* rich = TavoRichText::create();
    rich->setFont("no-such-font.ttf", 20, engine::kBlack);
    rich->setImagePath("pics");
    rich->addText(text.c_str());
    if (text != copy) __builtin_trap();  // the caller's text is read, never written
    engine::drainAutoreleasePool();
    return 0;
}

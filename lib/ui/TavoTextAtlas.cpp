/*
 * Builds character-map labels whose sheet is either named directly or first loaded through
 * TavoUi's zip loader.
 */
#include "lib/ui/TavoTextAtlas.h"

#include "lib/ui/TavoUi.h"

namespace TavoLib::Ui {

TavoTextAtlas* TavoTextAtlas::create() {
    return engine::makeAutoreleased<TavoTextAtlas>();
}

TavoTextAtlas* TavoTextAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                     int itemHeight, const std::string& startCharMap) {
    return engine::makeAutoreleased<TavoTextAtlas>(text, charMapFile, itemWidth, itemHeight, startCharMap);
}

TavoTextAtlas* TavoTextAtlas::createWithZipFile(const std::string& text, const std::string& archiveEntry,
                                                int itemWidth, int itemHeight,
                                                const std::string& startCharMap) {
    // Loading caches the sheet under its path, where the label then finds it.
    if (!TavoUi::createTextureWithZipFile(archiveEntry)) return nullptr;
    // The path is passed on unchanged because it is the cache key; another spelling of it would
    // miss the sheet just loaded.
    return create(text, archiveEntry, itemWidth, itemHeight, startCharMap);
}

}  // namespace TavoLib::Ui

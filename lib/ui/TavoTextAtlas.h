#pragma once
#include <string>

#include "lib/ui/CharMapLabel.h"

namespace TavoLib::Ui {

// The toolkit's character-map label, which can take its sheet from a zip archive.
class TavoTextAtlas : public CharMapLabel {
public:
    static TavoTextAtlas* create();
    static TavoTextAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                 int itemHeight, const std::string& startCharMap);
    // The sheet comes through the zip loader; null when it cannot be read.
    static TavoTextAtlas* createWithZipFile(const std::string& text, const std::string& archiveEntry,
                                            int itemWidth, int itemHeight, const std::string& startCharMap);
    std::string getDescription() const { return "TavoTextAtlas"; }
};

}  // namespace TavoLib::Ui

#include "lib/igaworks/TavoIgaWorks.h"

namespace TavoLib::IgaWorks::TavoIgaWorks::Common {

// The desktop keeps no IgaWorks session: there is nothing held back that could be lost.
void protectSessionTracking() {}

}  // namespace TavoLib::IgaWorks::TavoIgaWorks::Common

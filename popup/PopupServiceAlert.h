#pragma once

namespace Popup {

// Shows the local service's errors in the message popup, over everything on the popup host's error
// layer. Installed once by the application at launch (and by the tests that look at those popups).
void installServiceAlerts();

}  // namespace Popup

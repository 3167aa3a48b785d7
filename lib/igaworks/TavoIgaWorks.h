#pragma once

namespace TavoLib::IgaWorks::TavoIgaWorks {

namespace Common {
// Called before the game may end (exit question, blocking alerts) so that the session is recorded.
void protectSessionTracking();
}  // namespace Common

}  // namespace TavoLib::IgaWorks::TavoIgaWorks

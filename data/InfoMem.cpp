/*
 * Creates the shared instance on first use and never deletes it.
 */
#include "data/InfoMem.h"

namespace Data {

InfoMem* InfoMem::getInstance() {
    static InfoMem* instance = new InfoMem();
    return instance;
}

}  // namespace Data

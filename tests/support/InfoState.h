#pragma once
#include "data/InfoData.h"
#include "data/InfoFile.h"
#include "data/InfoMem.h"

namespace testsupport {

// The match information and play flags (kept in place: the table holds the records' addresses),
// and the settings file object, loaded again from the writable folder on next use.
inline void resetInfo() {
    *Data::InfoData::getInstance() = Data::InfoData();
    *Data::InfoMem::getInstance() = Data::InfoMem();
    Data::InfoFile::resetInstance();
}

}  // namespace testsupport

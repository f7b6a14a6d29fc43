#pragma once

#include "store/local_store.h"

namespace ygz {

// True when the last statement run on the table's connection changed
// exactly one row: an update meant for one row that hits none or several
// is a failure, not a success.
bool ChangedExactlyOneRow(LocalStore& table);

}  // namespace ygz

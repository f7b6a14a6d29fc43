/*
 * Asks SQLite's changes() for the last statement's row count; a failed query counts as failure.
 */
#include "settings/one_row_change.h"

namespace ygz {

bool ChangedExactlyOneRow(LocalStore& table) {
  const auto changed = table.QueryScalar("SELECT changes()");
  return changed && SqlValueToInt(*changed) == 1;
}

}  // namespace ygz

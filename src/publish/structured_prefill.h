#pragma once

#include "publish/history_pick.h"
#include "publish/structured_composer.h"

namespace ygz {

// The structured form a history row describes: its kind, the fields of its
// kind (a field with an empty text is not chosen), the contact and phone
// boxes that carried a text and the re-publishing choice.
StructuredForm StructuredFormFromPick(const HistoryPick& pick);

}  // namespace ygz

/*
 * One constructor binds Id, Name and Sort for every phrase list table.
 */
#include "store/phrase_tables.h"

namespace ygz {

PhraseTable::PhraseTable() {
  BindField(0, "Id", &Id);
  BindField(1, "Name", &Name);
  BindField(2, "Sort", &Sort);
}

}  // namespace ygz

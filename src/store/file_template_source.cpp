/*
 * Reads a template database by its usual file name from the folder; an empty or unreadable file
 * counts as a failure.
 */
#include "store/file_template_source.h"

#include "store/store_files.h"
#include "store/store_settings.h"

namespace ygz {

bool FileTemplateSource::Read(DatabaseTemplate which, std::string& bytes) {
  const std::string_view name = which == DatabaseTemplate::Main ? kMainDatabaseName : kSecondDatabaseName;
  return ReadWholeFile(JoinPath(folder_, name), bytes) && !bytes.empty();
}

}  // namespace ygz

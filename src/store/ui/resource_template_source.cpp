/*
 * Copies a database template out of the module's "R_DB3" resources into a byte string, using the
 * enum value as the resource ID.
 */
#include "store/ui/resource_template_source.h"

namespace ygz::ui {

bool ResourceTemplateSource::Read(DatabaseTemplate which, std::string& bytes) {
  const auto id = static_cast<WORD>(which);
  HRSRC resource = FindResourceW(module_, MAKEINTRESOURCEW(id), L"R_DB3");
  if (resource == nullptr) return false;
  const DWORD size = SizeofResource(module_, resource);
  HGLOBAL loaded = LoadResource(module_, resource);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  // A missing, unloadable or empty resource returns false and leaves bytes untouched.
  if (data == nullptr || size == 0) return false;
  bytes.assign(static_cast<const char*>(data), size);
  return true;
}

}  // namespace ygz::ui

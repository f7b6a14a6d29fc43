#pragma once

#include <utility>

namespace ygz {

// Owns one handle of an outside API and closes it once, with Close, when the
// owner goes. Move-only. Close is never called for the empty value.
template <typename Handle, auto Close, Handle Empty = Handle{}>
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(Handle handle) : handle_(handle) {}
  ~UniqueHandle() { Reset(); }
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.Release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;

  Handle Get() const { return handle_; }
  explicit operator bool() const { return handle_ != Empty; }

  // Closes the handle held so far and takes the new one.
  void Reset(Handle handle = Empty) {
    const Handle old = std::exchange(handle_, handle);
    if (old != Empty) Close(old);
  }
  // Gives up ownership without closing.
  Handle Release() { return std::exchange(handle_, Empty); }

 private:
  Handle handle_ = Empty;
};

}  // namespace ygz

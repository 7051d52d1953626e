// vcl::TResourceStream: a read-only stream over a resource compiled into a module.
#pragma once

#include "exceptions.h"
#include "stream.h"

#include <gl/win_types.h>

#include <string>

namespace vcl {

// A resource that is not in the module: "Resource NAME not found".
class EResNotFound : public Exception { using Exception::Exception; };

class TResourceStream : public TStream {
public:
  // Opens the resource of that type and name in instance (not in the modules it depends on);
  // raises EResNotFound when it is not there.
  TResourceStream(win::HINSTANCE instance, const std::string& name, const char* type);

  std::int64_t Read(void* buffer, std::int64_t count) override;
  // Raises EStreamError: a resource cannot be written.
  std::int64_t Write(const void* buffer, std::int64_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  std::int64_t Size() override { return size_; }

  // The resource's bytes, Size() of them, alive while the module stays loaded.
  const unsigned char* Memory() const { return data_; }

private:
  const unsigned char* data_ = nullptr;
  std::int64_t size_ = 0;
  std::int64_t position_ = 0;
};

} // namespace vcl

// The framework's exception family: every error the library or its stand-ins raise derives
// from vcl::Exception and carries a message in the framework's wording.
#pragma once

#include <stdexcept>
#include <string>

namespace vcl {

// Root of every error raised by the library; what() is the message.
class Exception : public std::runtime_error {
public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

// Errors of the stream layer.
class EStreamError : public Exception { using Exception::Exception; };
// A read that delivered fewer bytes than asked for, or bytes that make no sense.
class EReadError : public EStreamError { using EStreamError::EStreamError; };
// A write that stored fewer bytes than asked for.
class EWriteError : public EStreamError { using EStreamError::EStreamError; };
// A file that could not be opened; the message names the file and the system's reason.
class EFOpenError : public EStreamError { using EStreamError::EStreamError; };
// A file that could not be created; the message names the file and the system's reason.
class EFCreateError : public EStreamError { using EStreamError::EStreamError; };

// An index outside a list: "List index out of bounds (N)".
class EListError : public Exception { using Exception::Exception; };

// Errors of the zlib stream classes, carrying zlib's own message.
class EZlibError : public Exception { using Exception::Exception; };
class ECompressionError : public EZlibError { using EZlibError::EZlibError; };
class EDecompressionError : public EZlibError { using EZlibError::EZlibError; };

// The framework's wording of the common errors.
inline constexpr const char* SReadError = "Stream read error";
inline constexpr const char* SWriteError = "Stream write error";

} // namespace vcl

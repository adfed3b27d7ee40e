#pragma once
// The message of an exception, for error lines: what() of a std::exception, else a fixed text.
#include <exception>
#include <string>

namespace engine {

std::string exceptionText(const std::exception_ptr& e);
// Inside a catch block: the exception being handled.
inline std::string currentExceptionText() { return exceptionText(std::current_exception()); }

}  // namespace engine

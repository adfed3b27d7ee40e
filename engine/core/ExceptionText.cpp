/*
 * Rethrows the held exception so that catch clauses can sort it by type; null is answered
 * beforehand.
 */
#include "engine/core/ExceptionText.h"

namespace engine {

std::string exceptionText(const std::exception_ptr& e) {
  if (!e) return "no exception";
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ex.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace engine

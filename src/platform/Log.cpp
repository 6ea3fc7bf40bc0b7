/*
 * Sends prefixed warning lines to std::cerr, which needs no explicit flush.
 */
#include "platform/Log.h"

#include <iostream>

namespace quillor {

void StderrLog::Warning(const std::string& message) { std::cerr << "warning: " << message << '\n'; }

}  // namespace quillor

#pragma once

#include "engine/method_channel.h"
#include "foundation/whole_file.h"

namespace plugins {

// Answers a call whose file could not be written with the error "write-failed": the system's
// words as message, the file and the cause's name ("diskFull", "noPermission", "readOnly",
// "other") as details, so that the application can say why.
void replyWriteFailed(const engine::MethodResult &result, const foundation::FileWriteError &error);

} // namespace plugins

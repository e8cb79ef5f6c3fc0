#include "models/ModelMember.h"

#include "engine_link/Refusal.h"
#include "engine_link/Services.h"
#include "foundation/resources/ResFile.h"

namespace {

void sReportFailure(const CResFile& file) {
    const char* reason = file.mfGetError();
    if (reason && !file.mfErrorReported()) gLog->mfMessage(LOG_WARNING, "%s\n", reason);
}

}  // namespace

ByteSpan LoadMember(CResFile& file, const char* name) {
    const ByteSpan bytes = file.mfFileLoad(name);
    if (bytes.empty() && file.mfFileLength(name) > 0) {
        // Without memory for a member the model cannot be whole; the container has said why.
        if (file.mfErrorReported()) ThrowReportedRefusal();
        sReportFailure(file);
    }
    return bytes;
}

bool OpenModelFile(CResFile& file, const char* path) {
    if (file.Open()) return true;
    // The file is there, and with memory again it may well open.
    if (file.mfErrorReported()) ThrowReportedRefusal();
    if (CResFile::mfExists(path)) sReportFailure(file);
    return false;
}

#include "engine_link/Guard.h"

#include "engine_link/Refusal.h"
#include "engine_link/Services.h"

void ReportAndRethrow(const char* function) {
    try {
        throw;
    } catch (const char*) {  // also catches char*
        throw;
    } catch (const SMemoryRefused&) {  // the load that it fails reports it, once
        throw;
    } catch (...) {
        gLog->mfUnwind("%s", function);
        throw;
    }
}

void ReportAssertion(const char* condition, const char* module, int line) {
    gLog->mfError("Assert: Lumra fatal error <%s>. Module: <%s>. Line: %d", condition, module, line);
}

/*
 * Opens, marks, flushes and closes the log file whose handle is kept in `mRenderLog`. That handle
 * is also the only record of whether the log is open, so `SwitchRenderLog` compares it with the
 * wanted state and repeated calls do nothing. The banners go through `mfLog`, which is why they
 * are written after the handle is set and before it is closed.
 */
#include "pipeline/RenderLog.h"

#include <ctime>

#include "engine_link/Services.h"
#include "foundation/File.h"
#include "foundation/Platform.h"
#include "foundation/Text.h"
#include "lumra/Render3D.h"

constexpr int kMaxKeptBytes = 65536;

static void sWriteBanner(CRender3D& renderer, const char* api, const char* event) {
    const std::time_t seconds = std::time(nullptr);
    const std::tm& now = *std::localtime(&seconds);
    renderer.mfLog("\n==========================================\n");
    // `tm_mon` counts from 0 and `tm_year` from 1900, so a `tm_year` of 105 prints as 05.
    renderer.mfLog("%s Log file %s: %02d/%02d/%02d (%02d:%02d:%02d)\n", api, event, now.tm_mon + 1,
                   now.tm_mday, now.tm_year % 100, now.tm_hour, now.tm_min, now.tm_sec);
    renderer.mfLog("==========================================\n");
}

static void sOpen(CRender3D& renderer, const char* api) {
    char name[32];
    FormatText(name, "%s.log", api);
    gLog->mfMessage(LOG_SUMMARY, "%s log file '%s'\n", api, name);

    std::FILE* file = OpenFile(name, "a+");
    // A file of exactly 65536 bytes is still appended to. A longer one is closed before the second
    // opening, whose "w" mode empties it.
    if (file && FileLength(file) > kMaxKeptBytes) {
        std::fclose(file);
        file = OpenFile(name, "w");
    }
    renderer.mRenderLog = file;
    sWriteBanner(renderer, api, "open");
}

static void sClose(CRender3D& renderer, const char* api) {
    sWriteBanner(renderer, api, "close");
    std::fclose(renderer.mRenderLog);
    renderer.mRenderLog = nullptr;
}

void SwitchRenderLog(CRender3D& renderer, const char* api, bool on) {
    if (on && !renderer.mRenderLog) sOpen(renderer, api);
    if (!on && renderer.mRenderLog) sClose(renderer, api);
}

void EndRenderLog(CRender3D& renderer, const char* api) {
    renderer.mfLog("\n");
    SwitchRenderLog(renderer, api, false);
}

void FlushRenderLog(CRender3D& renderer) {
    if (renderer.mRenderLog) std::fflush(renderer.mRenderLog);
}

// Loading a driver library and binding the entry table to it.

#include <algorithm>
#include <cstring>
#include <iterator>

#include "engine_link/Guard.h"
#include "engine_link/Services.h"
#include "foundation/Path.h"
#include "foundation/Text.h"
#include "ossel/Render3DOpenGL.h"

namespace {

/// One word of the entry list: an extension, which has a flag, or an entry point, which has a pointer.
struct SListItem {
    const char* name;  ///< of an extension: its group name, which is its text behind an underscore
    int* flag;
    void* pointer;
};

#define EXTENSION_ITEM(name) {"_" #name, &gHas_##name, nullptr},
#define ENTRY_ITEM(name) {#name, nullptr, &gGL.name},
constexpr SListItem kList[] = {LUMRA_GL_LIST(EXTENSION_ITEM, ENTRY_ITEM)};

FARPROC* sPointerOf(const SListItem& entry) {
    return static_cast<FARPROC*>(entry.pointer);
}

bool sIsExtension(const SListItem& item) {
    return item.flag != nullptr;
}

EMiniDriver sDriverKind(const char* driverName) {
    if (ContainsNoCase(driverName, "opengl32")) return DRIVER_SYSTEM;
    if (ContainsNoCase(driverName, "3dfxogl") || ContainsNoCase(driverName, "3dfxvgl")) return DRIVER_3DFX;
    return DRIVER_OTHER;
}

void sUnload(HMODULE& library) {
    if (library) FreeLibrary(library);
    library = nullptr;
}

}  // namespace

int CRender3DOpenGL::mfLoadLibrary() try {
    const char* dot = std::strchr(gDriverName, '.');
    char library[sizeof mLibName];
    CopyText(library, dot ? dot + 1 : "OpenGL32");
    gfSetVariable("gl_driver", library);

    PathDefaultExt(library, ".dll");
    const bool sameAsBefore = EqualNoCase(library, mLibName);
    CopyText(mLibName, library);
    mGLC.mhLibHandle = LoadLibraryA(mLibName);
    if (!mGLC.mhLibHandle) {
        gLog->mfMessage(LOG_INFO, "CRender3DOpenGL::mfLoadLibrary() : Couldn't load library <%s>\n",
                        mLibName);
        return 0;
    }
    mGLC.mhLibHandleGDI = LoadLibraryA("GDI32.dll");
    LUMRA_ASSERT(mGLC.mhLibHandleGDI);

    mMiniDriver = sDriverKind(gDriverName);
    // The mode is set before the card can be asked its name, so its quirk is known only from the last open.
    if (!sameAsBefore) mDriverQuirks = 0;
    mCDSAllowed = !(mDriverQuirks & kFixedModeQuirks);
    return 1;
} catch (...) {
    ReportAndRethrow("CRender3DOpenGL::mfLoadLibrary");
}

int CRender3DOpenGL::mfFreeLibrary() {
    mfEnableGLLogging(0);
    sUnload(mGLC.mhLibHandle);
    sUnload(mGLC.mhLibHandleGDI);
    gGL = {};
    for (const SListItem& item : kList) {
        if (sIsExtension(item)) *item.flag = 0;
    }
    return 1;
}

int CRender3DOpenGL::mfFindExt(const char* extension) try {
    return std::strstr(GL_DriverString(GL_EXTENSIONS), extension) != nullptr;
} catch (...) {
    ReportAndRethrow("CRender3DOpenGL::mfFindExt");
}

void CRender3DOpenGL::mfFindProc(FARPROC* entry, const char* name, const char* group, int* groupFlag,
                                 int check) try {
    if (!*entry) *entry = GetProcAddress(mGLC.mhLibHandle, name);
    if (!*entry && mGLC.mhLibHandleGDI) *entry = GetProcAddress(mGLC.mhLibHandleGDI, name);
    if (!*entry && *groupFlag && check) *entry = gGL.wglGetProcAddress(name);
    if (*entry) return;

    if (*groupFlag) gLog->mfMessage(LOG_INFO, "   Missing function '%s' for '%s' support\n", name, group);
    *groupFlag = 0;
} catch (...) {
    ReportAndRethrow("CRender3DOpenGL::mfFindProc");
}

void CRender3DOpenGL::mfFindProcs(int check) try {
    for (const SListItem* group = kList; group != std::end(kList);) {
        const std::span entries(group + 1, std::find_if(group + 1, std::end(kList), sIsExtension));
        if (check) *group->flag = mfFindExt(group->name + 1);

        const bool offered = *group->flag;
        for (const SListItem& entry : entries) {
            mfFindProc(sPointerOf(entry), entry.name, group->name, group->flag, check);
        }
        // Callers test one pointer of an extension and then use its companions too.
        if (offered && !*group->flag) {
            for (const SListItem& entry : entries) *sPointerOf(entry) = nullptr;
        }
        group += 1 + entries.size();
    }
} catch (...) {
    ReportAndRethrow("CRender3DOpenGL::mfFindProcs");
}

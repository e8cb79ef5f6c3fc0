// Linked into every 32-bit test program.
//
// GoogleTest starts a thread whose only job is to clean up after the main one. Under qemu all threads of a
// process share one descriptor table, so the main thread would go on with the newcomer's TEB and crash in
// its next OpenGL call. This definition takes the place of the program's import; the plug-ins keep theirs.

#include <windows.h>

static HANDLE WINAPI sPretendToCreateThread(SECURITY_ATTRIBUTES*, SIZE_T, LPTHREAD_START_ROUTINE, void*,
                                            DWORD, DWORD*) {
    return CreateEventA(nullptr, TRUE, FALSE, nullptr);
}

decltype(&CreateThread) gCreateThreadImport asm("__imp__CreateThread@24") = sPretendToCreateThread;

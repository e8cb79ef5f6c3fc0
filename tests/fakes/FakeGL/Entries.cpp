// The entry points, all made from the renderer's own list.

#include <type_traits>

#include "tests/fakes/FakeGL/Driver.h"

namespace {

template <class T>
double sAsNumber(T argument) {
    if constexpr (std::is_pointer_v<T>) {
        return double(reinterpret_cast<uintptr_t>(argument));
    } else {
        return double(argument);
    }
}

/// Whether the call is to be carried out.
bool sAdmit(const SGLCall& call) {
    if (gFake.mRecord) gFake.mCalls.push_back(call);
    const auto handler = gFake.mHandlers.find(call.name);
    return (handler == gFake.mHandlers.end() || handler->second(call)) && !gFake.mFailing.contains(call.name);
}

/// The fake answers these itself even while forwarding, or the renderer would not see its extensions.
bool sIsOwn(std::string_view name) {
    return name == "glGetString" || name == "wglGetProcAddress";
}

template <auto Entry, TEntryName Name, class Result, class... Arguments>
Result APIENTRY sCall(Arguments... arguments) {
    const bool watched = gFake.mRecord || !gFake.mFailing.empty() || !gFake.mHandlers.empty();
    if (watched && !sAdmit({Name.text, {sAsNumber(arguments)...}})) return Result();

    auto target = gAnswers.*Entry;
    if (gFake.mForward && !sIsOwn(Name.text)) {
        static const auto system = reinterpret_cast<decltype(target)>(FindSystemEntry(Name.text));
        if (system) target = system;
    }
    return target ? target(arguments...) : Result();
}

template <auto Entry, TEntryName Name, class Result, class... Arguments>
constexpr auto sMakeEntry(Result(APIENTRY*)(Arguments...)) {
    return &sCall<Entry, Name, Result, Arguments...>;
}

#define ENTRY_NAME(name) #name,
constexpr std::string_view kNames[] = {LUMRA_GL_ENTRIES(ENTRY_NAME)};

}  // namespace

#define MAKE_ENTRY(name) sMakeEntry<&SGLEntries::name, #name>(decltype(SGLEntries::name){}),
extern "C" constinit const SGLEntries kFakeEntries = {LUMRA_GL_ENTRIES(MAKE_ENTRY)};

PROC FindFakeEntry(std::string_view name) {
    const auto found = std::ranges::find(kNames, name);
    return found != std::end(kNames) ? reinterpret_cast<const PROC*>(&kFakeEntries)[found - kNames] : nullptr;
}

PROC FindSystemEntry(const char* name) {
    static const HMODULE library = LoadLibraryA("opengl32.dll");
    if (const PROC entry = GetProcAddress(library, name)) return entry;
    return reinterpret_cast<decltype(&wglGetProcAddress)>(GetProcAddress(library, "wglGetProcAddress"))(name);
}

// A driver exports the core entries by name. C++ cannot give a template's instance such a name, so each
// export is a jump through the table.
#ifdef _WIN64
#define SYMBOL(name) #name
#define JUMP "jmp *kFakeEntries+8*entry(%rip)\n"
#else
#define SYMBOL(name) "_" #name
#define JUMP "jmp *_kFakeEntries+4*entry\n"
#endif
// clang-format off
#define NOTE_GROUP(name) ".set core, 0\n .ifc " #name ",GL\n .set core, 1\n .endif\n"
#define EXPORT_IF_CORE(name)                                         \
    ".if core\n"                                                     \
    ".section .drectve\n .ascii \" -export:" #name "\"\n"            \
    ".text\n .globl " SYMBOL(name) "\n" SYMBOL(name) ":\n" JUMP      \
    ".endif\n"                                                       \
    ".set entry, entry+1\n"
asm(".set entry, 0\n" LUMRA_GL_LIST(NOTE_GROUP, EXPORT_IF_CORE));
// clang-format on

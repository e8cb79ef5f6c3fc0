// Compiled by clang for i686-pc-windows-msvc, so it lays out and calls virtual tables as the engine does.

#include "Slots.h"

// WORDS_n(W) gives the list W(0) to W(n-1). With PARAMETER it makes a parameter list; with
// ARGUMENT, WORDS_2 makes `arguments[0], arguments[1]`. A slot of more than eleven words needs
// another line here.
#define WORDS_0(W)
#define WORDS_1(W) W(0)
#define WORDS_2(W) WORDS_1(W), W(1)
#define WORDS_3(W) WORDS_2(W), W(2)
#define WORDS_4(W) WORDS_3(W), W(3)
#define WORDS_5(W) WORDS_4(W), W(4)
#define WORDS_6(W) WORDS_5(W), W(5)
#define WORDS_7(W) WORDS_6(W), W(6)
#define WORDS_8(W) WORDS_7(W), W(7)
#define WORDS_9(W) WORDS_8(W), W(8)
#define WORDS_10(W) WORDS_9(W), W(9)
#define WORDS_11(W) WORDS_10(W), W(10)

#define PARAMETER(i) Word
#define ARGUMENT(i) arguments[i]
// Parameters are declared as plain words whatever they really are. On 32-bit x86 an int, a float
// and a pointer each take one word of stack, so only the count matters to the callee that removes
// them.
#define DECLARE(slot, name, words) virtual Word name(WORDS_##words(PARAMETER)) = 0;
#define CALL(slot, name, words)                                                     \
    case slot:                                                                      \
        *result = static_cast<IRenderer*>(renderer)->name(WORDS_##words(ARGUMENT)); \
        break;

// The volatile keeps the compiler from merging the two reads or dropping one.
#define READ_STACK_POINTER(variable) asm volatile("movl %%esp, %0" : "=r"(variable))

// Never instantiated: it is a view onto the plug-in's object, and the order of declaration is the
// order of the table. The destructor must stand between the two lists to land in kDestructorSlot.
struct IRenderer {
    RENDERER_SLOTS_BEFORE_DESTRUCTOR(DECLARE)
    virtual ~IRenderer();
    RENDERER_SLOTS_AFTER_DESTRUCTOR(DECLARE)
    DRAVIK_SLOTS(DECLARE)
};

struct IElement {
    virtual ~IElement();
};

#define DECLARE_MODEL_SLOT(slot, name, words, Result) virtual Result name(WORDS_##words(PARAMETER)) = 0;
// The true result type matters: a float comes back in a floating-point register and not in eax.
// The value is then copied bit by bit into the caller's single word.
#define CALL_MODEL_SLOT(slot, name, words, Result)                                          \
    case slot: {                                                                            \
        const Result value = static_cast<IModelBsp*>(model)->name(WORDS_##words(ARGUMENT)); \
        __builtin_memcpy(result, &value, sizeof value);                                     \
        break;                                                                              \
    }

// The destructor and the two methods after it take slots 0 to 2, so the list starts at slot 3.
struct IModel {
    virtual ~IModel();
    virtual void mfLoadModel() = 0;
    virtual void mfOcclude() = 0;
    MODEL_SLOTS(DECLARE_MODEL_SLOT)
};

// Single inheritance appends the level slots to the base's table. Calls on a plain model can go
// through this type too, provided that they stay within MODEL_SLOTS.
struct IModelBsp : IModel {
    LEVEL_SLOTS(DECLARE_MODEL_SLOT)
};

#define DECLARE_VOID(slot, name, words) virtual void name(WORDS_##words(PARAMETER)) = 0;
#define CALL_VOID(slot, name, words) \
    case slot: static_cast<IProcedure*>(procedure)->name(WORDS_##words(ARGUMENT)); break;

struct IProcedure {
    PROCEDURE_SLOTS_BEFORE_DESTRUCTOR(DECLARE_VOID)
    virtual ~IProcedure();
    PROCEDURE_SLOTS_AFTER_DESTRUCTOR(DECLARE_VOID)
    PROCEDURE_OWN_SLOT(DECLARE_VOID)
};

// A result of 0 means a balanced stack. A callee that left two argument words behind would give
// -8. A slot outside the lists calls nothing, leaves *result alone and also gives 0.
int MicrosoftCall(void* renderer, int slot, const Word* arguments, Word* result) {
    int before, after;
    READ_STACK_POINTER(before);
    switch (slot) { RENDERER_SLOTS(CALL) DRAVIK_SLOTS(CALL) }
    READ_STACK_POINTER(after);
    return after - before;
}

int MicrosoftModelCall(void* model, int slot, const Word* arguments, Word* result) {
    int before, after;
    READ_STACK_POINTER(before);
    switch (slot) { MODEL_SLOTS(CALL_MODEL_SLOT) LEVEL_SLOTS(CALL_MODEL_SLOT) }
    READ_STACK_POINTER(after);
    return after - before;
}

int MicrosoftCallProcedure(void* procedure, int slot, const Word* arguments) {
    int before, after;
    READ_STACK_POINTER(before);
    switch (slot) { PROCEDURE_SLOTS(CALL_VOID) }
    READ_STACK_POINTER(after);
    return after - before;
}

// The destructor's slot takes a hidden word that tells it to free the block as well, so the stack
// can go wrong here just as with other calls.
int MicrosoftDelete(void* object, int slot) {
    int before, after;
    READ_STACK_POINTER(before);
    if (slot == kDestructorSlot)
        delete static_cast<IRenderer*>(object);
    else
        delete static_cast<IElement*>(object);
    READ_STACK_POINTER(after);
    return after - before;
}

// The three service objects. Slots that the plug-ins never call are padded.

#define PAD(n) virtual void mfReserved##n() {}
// Variable arguments can't be passed on as they are, so they travel as a va_list, which is valid
// only until va_end.
#define FORWARD_LOG(slot, level)                \
    __builtin_va_list arguments;                \
    __builtin_va_start(arguments, format);      \
    ForwardLog(slot, level, format, arguments); \
    __builtin_va_end(arguments)

struct MicrosoftMemory {
    virtual void* mfAlloc(HostSize size, const char* tag) { return ForwardAlloc(size, tag); }
    virtual void* mfRealloc(void* block, HostSize size, const char* tag) {
        return ForwardRealloc(block, size, tag);
    }
    virtual void mfFree(void* block) { ForwardFree(block); }
    PAD(3)
    virtual void mfCheckpoint() { ForwardCheckpoint(); }
};

// Fourteen pads put mfPrintf in slot 14. The numbers given to FORWARD_LOG must match the
// positions, because ForwardLog picks the service's method by them.
struct MicrosoftLog {
    PAD(0) PAD(1) PAD(2) PAD(3) PAD(4) PAD(5) PAD(6) PAD(7) PAD(8) PAD(9) PAD(10) PAD(11) PAD(12) PAD(13)
    virtual void mfPrintf(const char* format, ...) { FORWARD_LOG(14, 0); }
    virtual void mfMessage(int level, const char* format, ...) { FORWARD_LOG(15, level); }
    virtual void mfError(const char* format, ...) { FORWARD_LOG(16, 0); }
    virtual void mfUnwind(const char* format, ...) { FORWARD_LOG(17, 0); }
};

struct MicrosoftFiles {
    PAD(0) PAD(1) PAD(2) PAD(3) PAD(4) PAD(5)
    virtual void mfMakePath(const char* name, const char* root, char* out) {
        ForwardMakePath(name, root, out);
    }
};

// With constinit the table pointers are set at compile time, so the objects need no start-up code.
constinit MicrosoftMemory gMicrosoftMemory;
constinit MicrosoftLog gMicrosoftLog;
constinit MicrosoftFiles gMicrosoftFiles;

// 0 gives the memory service, 1 the log, and any other number the files.
void* MicrosoftService(int which) {
    if (which == 0) return &gMicrosoftMemory;
    return which == 1 ? static_cast<void*>(&gMicrosoftLog) : static_cast<void*>(&gMicrosoftFiles);
}

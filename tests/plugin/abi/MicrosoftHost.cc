// Compiled by clang for i686-pc-windows-msvc, so it lays out and calls virtual tables as the engine does.

#include "Slots.h"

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
#define DECLARE(slot, name, words) virtual Word name(WORDS_##words(PARAMETER)) = 0;
#define CALL(slot, name, words)                                                     \
    case slot:                                                                      \
        *result = static_cast<IRenderer*>(renderer)->name(WORDS_##words(ARGUMENT)); \
        break;

#define READ_STACK_POINTER(variable) asm volatile("movl %%esp, %0" : "=r"(variable))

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
#define CALL_MODEL_SLOT(slot, name, words, Result)                                          \
    case slot: {                                                                            \
        const Result value = static_cast<IModelBsp*>(model)->name(WORDS_##words(ARGUMENT)); \
        __builtin_memcpy(result, &value, sizeof value);                                     \
        break;                                                                              \
    }

struct IModel {
    virtual ~IModel();
    virtual void mfLoadModel() = 0;
    virtual void mfOcclude() = 0;
    MODEL_SLOTS(DECLARE_MODEL_SLOT)
};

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

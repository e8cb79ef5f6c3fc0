#include "ossel/draw/GLRegCombine.h"

#include <array>

#include "ossel/device/GLEntries.h"

namespace {

struct SInput {
    GLenum mRegister = GL_ZERO;
    GLenum mMapping = GL_UNSIGNED_IDENTITY_NV;
    GLenum mComponents = GL_RGB;
};

constexpr SInput kZero = {};
constexpr SInput kNormal = {GL_TEXTURE0_ARB, GL_EXPAND_NORMAL_NV};
constexpr SInput kVector = {GL_TEXTURE1_ARB, GL_EXPAND_NORMAL_NV};
constexpr SInput kSpare = {GL_SPARE0_NV};
constexpr SInput kSignedSpare = {GL_SPARE0_NV, GL_SIGNED_IDENTITY_NV};
constexpr SInput kEF = {GL_E_TIMES_F_NV};

constexpr SInput kAlphaOne = {GL_ZERO, GL_UNSIGNED_INVERT_NV, GL_ALPHA};
/// How high the vector stands above the surface itself, bumps aside.
constexpr SInput kVectorHeight = {GL_TEXTURE1_ARB, GL_EXPAND_NORMAL_NV, GL_BLUE};
constexpr SInput kSpareAlpha = {GL_SPARE0_NV, GL_UNSIGNED_IDENTITY_NV, GL_ALPHA};

/// What a general combiner leaves in the spare register.
enum class EResult {
    Product,       ///< A B
    Dot,           ///< A . B
    FourTimesSum,  ///< 4 (A B + C D)
    Mux,           ///< C D where the spare alpha is at least a half, else A B
};

}  // namespace

/// `inputs` are A and B, and for a result that uses them C and D.
static void sSetCombiner(GLenum combiner, GLenum portion, EResult result,
                         std::initializer_list<SInput> inputs) {
    GLenum variable = GL_VARIABLE_A_NV;
    for (const SInput& input : inputs)
        gGL.glCombinerInputNV(combiner, portion, variable++, input.mRegister, input.mMapping,
                              input.mComponents);

    const bool ofBoth = result == EResult::FourTimesSum || result == EResult::Mux;
    gGL.glCombinerOutputNV(combiner, portion, ofBoth ? GL_DISCARD_NV : GL_SPARE0_NV, GL_DISCARD_NV,
                           ofBoth ? GL_SPARE0_NV : GL_DISCARD_NV,
                           result == EResult::FourTimesSum ? GL_SCALE_BY_FOUR_NV : GL_NONE, GL_NONE,
                           result == EResult::Dot, GL_FALSE, result == EResult::Mux);
}

/// `inputs` are A to G. The colour is A B + (1 - A) C + D, the alpha G.
static void sSetFinalCombiner(const std::array<SInput, 7>& inputs) {
    GLenum variable = GL_VARIABLE_A_NV;
    for (const SInput& input : inputs)
        gGL.glFinalCombinerInputNV(variable++, input.mRegister, input.mMapping, input.mComponents);
}

void GL_CombineDiffuse(bool softened) {
    constexpr GLfloat kAmbient[] = {0.5f, 0.5f, 0.5f, 1};
    constexpr GLfloat kSoftening[] = {0.3f, 0.3f, 0.3f, 0.3f};

    gGL.glCombinerParameteriNV(GL_NUM_GENERAL_COMBINERS_NV, 1);
    gGL.glCombinerParameterfvNV(GL_CONSTANT_COLOR0_NV, kAmbient);
    if (softened) gGL.glCombinerParameterfvNV(GL_CONSTANT_COLOR1_NV, kSoftening);

    sSetCombiner(GL_COMBINER0_NV, GL_RGB, EResult::Dot, {kNormal, kVector});
    sSetCombiner(GL_COMBINER0_NV, GL_ALPHA, EResult::FourTimesSum,
                 {kAlphaOne, kVectorHeight, kAlphaOne, kVectorHeight});
    sSetFinalCombiner({kSpareAlpha, softened ? kEF : kSpare, kZero, SInput{GL_CONSTANT_COLOR0_NV}, kSpare,
                       SInput{GL_CONSTANT_COLOR1_NV}, kSpareAlpha});
}

void GL_CombineSpecular() {
    gGL.glCombinerParameteriNV(GL_NUM_GENERAL_COMBINERS_NV, 2);

    sSetCombiner(GL_COMBINER0_NV, GL_RGB, EResult::Dot, {kNormal, kVector});
    sSetCombiner(GL_COMBINER0_NV, GL_ALPHA, EResult::Product, {kAlphaOne, kVectorHeight});
    sSetCombiner(GL_COMBINER1_NV, GL_RGB, EResult::Mux, {kZero, kZero, kSpare, kSignedSpare});
    sSetCombiner(GL_COMBINER1_NV, GL_ALPHA, EResult::Product, {kAlphaOne, kVectorHeight});
    sSetFinalCombiner({kEF, kEF, kZero, kZero, kSpare, kSpare, kSpareAlpha});
}

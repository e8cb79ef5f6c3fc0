/*
 * Keeps one pair of minify and magnify filters, chosen by name, and gives it to textures through
 * glTexParameterf. That call acts on whatever is bound, so a texture has to be bound before its
 * filters are set. GL_SetFiltering notes on the record which kind of filtering the texture got,
 * and GL_SetTextureFilter reads that note back when it walks the live textures after a change.
 */
#include "ossel/textures/GLFilter.h"

#include "effectors/RenderVariables.h"
#include "foundation/NamedValue.h"
#include "ossel/Render3DOpenGL.h"
#include "ossel/textures/GLBinding.h"
#include "ossel/textures/GLTextureRecord.h"

namespace {

struct STexFilter {
    int minify;
    int magnify;
};

constexpr TNamedValue<STexFilter> kFilters[] = {
    {"GL_NEAREST", {GL_NEAREST, GL_NEAREST}},
    {"GL_LINEAR", {GL_LINEAR, GL_LINEAR}},
    {"GL_NEAREST_MIPMAP_NEAREST", {GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST}},
    {"GL_LINEAR_MIPMAP_NEAREST", {GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR}},
    {"GL_NEAREST_MIPMAP_LINEAR", {GL_NEAREST_MIPMAP_LINEAR, GL_NEAREST}},
    {"GL_LINEAR_MIPMAP_LINEAR", {GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR}},
};

// In force until GL_SetTextureFilter first accepts a name.
STexFilter gTexFilter = {GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR};

void sSetFilters(int minify, int magnify) {
    gGL.glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLfloat(minify));
    gGL.glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLfloat(magnify));
}

}  // namespace

void GL_SetTextureFilter(const char* name) {
    const auto* filter = FindByName(kFilters, name);
    if (!filter) {
        gLog->mfMessage(LOG_SUMMARY, "Bad texture filter name <%s>\n", name ? name : "");
        return;
    }
    // Stored before the upload test, so a choice made without a driver still reaches textures
    // filtered later.
    gTexFilter = filter->value;
    if (!GL_CanUpload()) return;

    ForEachGLTexture([](SGLTexture& texture) {
        // Textures with either flag keep the filters they have, whatever the setting.
        if (texture.mFlags & (TF_LINEAR | TF_LIGHTMAP)) return;
        GL_SetTexture(texture.mBind);
        // Mip-maps that an update left stale stay out of use.
        GL_SetFiltering(texture,
                        texture.eFiltering == EFiltering::Linear ? EFiltering::Setting : texture.eFiltering);
    });
}

void GL_ApplyTextureFilter(bool hasMips) {
    // With GL_NEAREST_MIPMAP_LINEAR set, a texture without mip-maps gets GL_NEAREST for both
    // filters.
    sSetFilters(hasMips ? gTexFilter.minify : gTexFilter.magnify, gTexFilter.magnify);
    if (gRendererGL->mFeatures & RFT_ANISOTROPIC) {
        gGL.glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                            r_Texture_Filter_Anisotropic.mInt ? 2.0f : 1.0f);
    }
}

void GL_ApplyLinearFilter() {
    sSetFilters(GL_LINEAR, GL_LINEAR);
}

void GL_SetFiltering(SGLTexture& texture, EFiltering filtering) {
    texture.eFiltering = filtering;
    if (filtering == EFiltering::Linear)
        GL_ApplyLinearFilter();
    else
        GL_ApplyTextureFilter(filtering == EFiltering::SettingWithMips);
}

/*
 * Writes the textures, effectors and level that the pictures use, and puts them in front of the
 * eye. WriteProps and WriteStage save files in the data folder, and LoadStage and
 * LoadStageWithEntity read the level back through the rig, so the writing has to come first. The
 * level has one fixed name, which means that a later WriteStage replaces the earlier one. QuadOver
 * turns pixels into world units for level surfaces and for AddPoly alike.
 */
#include "tests/plugin/draw/Stage.h"

#include "content/TexturePackWriter.h"
#include "host/DataFolder.h"
#include "lumra/Level.h"
#include "lumra/Render3D.h"

using namespace content;

constexpr const char* kStageName = "stage.llv";

static uint32_t sPixel(const SRgb& color) {
    return PackPixel(color.r, color.g, color.b);
}

static void sWriteSwatches() {
    constexpr int kSide = 64;
    // The first index is the row, counted from the top, so red and green are the upper fields.
    constexpr SRgb kFields[2][2] = {{kRed, kGreen}, {kBlue, kYellow}};
    constexpr uint32_t kAlphas[] = {0, 64, 192, 255};
    const std::pair<const char*, SRgb> solids[] = {
        {"red", kRed},          {"green", kGreen}, {"blue", kBlue},   {"tan", kTan},
        {"dark", {64, 64, 64}}, {"frame0", kRed},  {"frame1", kGreen}};

    CTexturePackWriter pack;
    for (const auto& [name, color] : solids) pack.Add(name, SolidImage(kSide, kSide, sPixel(color)));
    pack.Add("fields",
             MakeImage(kSide, kSide, [&](int x, int y) { return sPixel(kFields[y / 32][x / 32]); }));
    pack.Add("alphas",
             MakeImage(kSide, kSide, [&](int x, int) { return PackPixel(255, 255, 255, kAlphas[x / 16]); }));
    host::SaveFile("Textures/Sw.ltx", pack.Build());
}

void WriteProps(const std::vector<SScript>& effectors) {
    sWriteSwatches();
    // All effectors go into one script, so a later call replaces those of an earlier one.
    std::string script = ".StartScript\nVersion = 1.0\n.Effector 'Orients' { Orient '0' ( X ( 0 0 0 ) ) }\n";
    for (const SScript& effector : effectors)
        script += ".Effector '" + effector.name + "'\n{\n" + effector.body + "\n}\n";
    host::SaveFile("Effectors/Props.les", script + ".EndScript\n");
}

SQuad QuadOver(const SRect& pixels, float depth) {
    // Half the window's width spans as many units as the depth, so this is the size of a pixel
    // there: 100 / 160 = 0.625 at 100.
    const float unit = depth / (kRigWidth / 2);
    // The corner is the bottom left one. Columns grow towards -y and rows downwards, hence the
    // signs and the subtracted height.
    return {{depth, (kRigWidth / 2 - pixels.x) * unit, (kRigHeight / 2 - pixels.y - pixels.height) * unit},
            {0, -pixels.width * unit, 0},
            {0, 0, pixels.height * unit}};
}

void AddPoly(CRig& rig, const std::string& effector, const SRect& pixels, float depth, SColor8 color) {
    const auto [corner, right, up] = QuadOver(pixels, depth);
    // The order is top left, top right, bottom right, bottom left, so that the texture stands
    // upright.
    const SPolyVertex vertices[] = {{corner + up, color, {0, 0}},
                                    {corner + up + right, color, {1, 0}},
                                    {corner + right, color, {1, 1}},
                                    {corner, color, {0, 1}}};
    CRender3D& renderer = rig.mfRenderer();
    renderer.mfAddPoly(renderer.mfEfForName(effector.c_str(), LIGHTMAP_NONE, EET_General, 0)->mId, 4,
                       vertices);
}

void WriteStage(const CLevelBuilder& level) {
    host::SaveFile(std::string("Levels/") + kStageName, level.Build());
}

void LoadStage(CRig& rig) {
    rig.mfLoadLevel(kStageName);
}

CCObject& LoadStageWithEntity(CRig& rig, const host::SPose& pose) {
    const auto& level = static_cast<CModelBsp&>(rig.mfLoadLevel(kStageName));
    auto& model = static_cast<CModelBrush&>(*rig.mfRenderer().mfLoadModel("*1", 0));
    // The entity gets a single surface, the last in the level. A sub-model of more surfaces, or
    // one added before other surfaces, would show the wrong thing.
    model.mFirstSurface = level.mNumSurfaces - 1;
    model.mNumSurfaces = 1;
    // Sub-model 0 is the level itself, so the bounds come from 1. They have to fit the surface for
    // the entity to be placed and culled rightly.
    model.mMins = level.mSubModels[1].mMins;
    model.mMaxs = level.mSubModels[1].mMaxs;
    model.mRadius = level.mSubModels[1].mRadius;
    model.mLoaded = 1;
    return rig.mView.mfAddObject(pose, model.mIndex);
}

// What a level hides, and the two kinds of rigid model: keyframe meshes and brushes.

#include "content/MeshFile.h"
#include "host/DataFolder.h"
#include "tests/plugin/draw/Stage.h"

using namespace content;

namespace {

/// A tan room with a doorway ahead. The red room behind that is left out of the tan one's row.
void sWriteHiddenRoom(CRig&) {
    CLevelBuilder level;
    // This reference is used again after two more AddRoom calls, so the builder must not move a
    // room it has returned.
    SRoom& front = level.AddRoom(kRoom, "Sw/tan");
    // The green room is the doorway, 20 deep. Its left side at y = 50 spans the columns from 160 -
    // 50 * 160 / 200 = 120 to about 123, so the probe at 122 just fits.
    level.AddRoom({{200, -50, -50}, {220, 50, 50}}, "Sw/green");
    front.hidden = {level.AddRoom({{220, -200, -100}, {400, 200, 100}}, "Sw/red").cluster};
    WriteProps();
    WriteStage(level);
}

void sExpectRedFromTheDoorway(CRig& rig, const CPicture&) {
    // The green room's row leaves nothing out. Red from here shows that the black seen from the
    // tan room came from its row, not from a room that is missing.
    rig.mView.mfLookFrom({{210, 0, 0}});
    EXPECT_EQ(rig.mfDraw([&] { rig.mfRenderView(); }).mfAt(160, 120), kRed);
}

/// A skin without a script would be shaded.
SScript sUnlit(const std::string& swatch) {
    return {swatch, "Layer ( Map = Sw/" + swatch + " )"};
}

/// A crate that is red, then green, then blue.
void sWriteCrateWithLods(CRig&) {
    WriteProps({sUnlit("red"), sUnlit("green"), sUnlit("blue")});
    // Each mesh has a colour of its own, so a probe tells which one was drawn. Only crate.lmm is
    // asked for by name.
    for (const auto& [name, skin] : {std::pair{"crate", "red"}, {"crate_1", "green"}, {"crate_2", "blue"}})
        host::SaveFile(std::string("Models/") + name + ".lmm",
                       BoxMesh({{-20, -20, -20}, {20, 20, 20}}, skin).Build());
}

void sPlaceCrates(CRig& rig) {
    // From the origin these are about 224, 300 and 671 away, one in each band of 250. The near
    // faces put their middles at columns 71, 160 and 242.
    for (const Vec3& origin : {Vec3(200, 100, 0), Vec3(300, 0, 0), Vec3(600, -300, 0)})
        rig.mView.mfAddObject({origin}, rig.mfModelIndex("crate.lmm"));
}

void sExpectTheMiddleCrateRedFromNearer(CRig& rig, const CPicture&) {
    // From 51 the crate at 300 is 249 away, just inside the first band, so it must turn from green
    // to red.
    rig.mView.mfLookFrom({{51, 0, 0}});
    EXPECT_EQ(rig.mfDraw([&] { rig.mfRenderView(); }).mfAt(160, 120), kRed);
}

/// A door that was built around the origin, looking along +y.
void sWriteDoor(CLevelBuilder level) {
    level.AddRoom(kRoom, "Sw/tan");
    // The sub-model goes in after the room because LoadStageWithEntity takes the last surface of
    // the level.
    level.AddSubModel().AddQuad("Sw/fields", QuadFacing({0, 0, 0}, {0, 1, 0}, 40, 40));
    WriteProps({{"mist", "Params ( FogOnly FogParms ( Color ( 0 0 1 ) Axis = 1 Density = 5 ) )"}});
    WriteStage(level);
}

void sTurnDoorToTheEye(CRig& rig) {
    // A yaw of 90 turns +y to -x, so the door at 100 faces the eye.
    LoadStageWithEntity(rig, {{100, 0, 0}, {0, 90, 0}});
}

/// Sw/fields on a square of 40, 100 ahead.
std::vector<SProbe> sFieldsBefore(SRgb background) {
    // At 100 a unit is 1.6 pixels, so the square covers columns 128 to 192 and rows 88 to 152.
    // Four probes sit in its quarters, and the last two lie 4 pixels outside its sides.
    return {{144, 104, kRed},    {176, 104, kGreen},     {144, 136, kBlue},
            {176, 136, kYellow}, {124, 120, background}, {196, 120, background}};
}

const CPictureTable kPictures(
    "Model",
    {
        {.name = "ARoomOutsideThePVSIsNotDrawn",
         .prepare = sWriteHiddenRoom,
         .load = LoadStage,
         .probes = {{160, 120, kBlackRgb, "through the doorway"},
                    {122, 120, kGreen, "its side"},
                    {50, 120, kTan}},
         .check = sExpectRedFromTheDoorway},

        {.name = "AMeshGetsCoarserEvery250",
         .prepare = sWriteCrateWithLods,
         .load = sPlaceCrates,
         .probes = {{71, 120, kRed}, {160, 120, kGreen}, {242, 120, kBlue}},
         .check = sExpectTheMiddleCrateRedFromNearer},

        // Each of the box's eight vertices has several texture coordinates.
        {.name = "AMeshSwingsIntoViewFromAnOriginOutside",
         .prepare =
             [](CRig&) {
                 WriteProps({sUnlit("fields")});
                 // The box lies 190 to 230 from the mesh's own origin, so a wrong turn about that
                 // origin moves it far from the probes.
                 host::SaveFile("Models/arm.lmm",
                                BoxMesh({{190, -20, -20}, {230, 20, 20}}, "fields").Build());
             },
         .load =
             [](CRig& rig) {
                 // The yaw carries the box's centre from x = 210 to y = 210, which cancels the
                 // -210 and leaves the near face at 100. The origin itself would be at column 440,
                 // beyond the window.
                 rig.mView.mfAddObject({{120, -210, 0}, {0, 90, 0}}, rig.mfModelIndex("arm.lmm"));
             },
         .probes = sFieldsBefore(kBlackRgb)},

        {.name = "AMeshStepsItsSkinSequence",
         .prepare =
             [](CRig& rig) {
                 WriteProps({{"blink", "Layer ( Sequence ( Maps = Sw/frame#0-1 Time = 1 Loop ) )"}});
                 host::SaveFile("Models/lamp.lmm", BoxMesh({{-20, -20, -20}, {20, 20, 20}}, "blink").Build());
                 // At 1.5 the second frame, which is green, is due. Red would mean that the
                 // sequence had stayed on its first.
                 rig.mTime = 1.5f;
             },
         .load =
             [](CRig& rig) {
                 rig.mView.mfAddObject({{100, 0, 0}}, rig.mfModelIndex("lamp.lmm"));
             },
         .probes = {{160, 120, kGreen}}},

        {.name = "ABrushIsDrawnMovedAndTurned",
         .prepare = [](CRig&) { sWriteDoor({}); },
         .load = sTurnDoorToTheEye,
         .probes = sFieldsBefore(kTan)},

        {.name = "ABrushTakesTheFogOfWhereItStands",
         .prepare =
             [](CRig&) {
                 CLevelBuilder level;
                 // The fog surrounds the door's place at 100 but not the origin, where it was
                 // built. The far wall at 200 is outside too and stays tan.
                 level.AddFog("mist", {{80, -60, -60}, {120, 60, 60}});
                 sWriteDoor(level);
             },
         .load = sTurnDoorToTheEye,
         .probes = {{144, 104, kBlue}, {176, 136, kBlue}, {50, 120, kTan}},
         .tolerance = 4},
    });

}  // namespace

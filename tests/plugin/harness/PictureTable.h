#pragma once

// Picture tests as rows of a table. Any file may add rows:
//
//     const CPictureTable kPictures("Sky", {
//         {.name = "BoxFaces", .prepare = sWriteSkyLevel, .probes = {{160, 20, {0, 0, 255}, "top face"}}},
//     });
//
// Each row is the test <suite>.<name>. For each of its back ends it draws on a fresh rig, checks the probes
// and that nothing was reported, and saves build/<preset>/pictures/<suite>.<name>.<back end>.png. Then it
// compares the two pictures. While working on one back end, LUMRA_ONLY=Ossel or Dravik leaves the other out.

#include "tests/plugin/harness/Rig.h"

/// How the pictures of the two back ends must agree, in 99 % of their pixels and within 8 levels.
enum class EAgreement {
    PixelForPixel,
    HalfAPixelApart,  ///< for pictures with many edges; see CPicture::mfAgreementAtCorners
    None,             ///< the back ends draw this differently on purpose
};

struct SPictureCase {
    using FStep = std::function<void(CRig&)>;

    const char* name;
    FStep prepare;  ///< before the open: writes data and sets variables
    FStep load;     ///< after the open: loads models and fills the view
    FStep draw;     ///< inside each frame; by default renders the view
    std::vector<SProbe> probes;
    std::function<void(CRig&, const CPicture&)> check;  ///< for what probes cannot say
    std::vector<EBackEnd> backEnds = {EBackEnd::Ossel, EBackEnd::Dravik};
    int tolerance = 2;  ///< of the probes, in levels
    EAgreement agreement = EAgreement::PixelForPixel;
    int frames = 1;          ///< the last is the picture
    float frameTime = 0.1f;  ///< seconds from one frame to the next
    bool mayWarn = false;
};

/// Registers its rows as tests; make it a constant of the file.
class CPictureTable {
public:
    CPictureTable(const char* suite, std::vector<SPictureCase> rows, const char* file = __builtin_FILE(),
                  int line = __builtin_LINE());
};

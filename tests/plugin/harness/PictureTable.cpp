#include "tests/plugin/harness/PictureTable.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace {

bool sIsLeftOut(EBackEnd backEnd) {
    const char* only = std::getenv("LUMRA_ONLY");
    const EBackEnd other = backEnd == EBackEnd::Ossel ? EBackEnd::Dravik : EBackEnd::Ossel;
    return only && std::string_view(only) == NameOf(other);
}

class CPictureTest : public testing::Test {
public:
    CPictureTest(std::string name, SPictureCase row) : mName(std::move(name)), mRow(std::move(row)) {}

private:
    void TestBody() override {
        std::vector<CPicture> pictures;
        for (const EBackEnd backEnd : mRow.backEnds)
            if (!sIsLeftOut(backEnd)) pictures.push_back(mfDrawAndCheck(backEnd));
        if (pictures.size() < 2 || mRow.agreement == EAgreement::None) return;
        const double share = mRow.agreement == EAgreement::PixelForPixel
                                 ? pictures[0].mfAgreement(pictures[1])
                                 : pictures[0].mfAgreementAtCorners(pictures[1]);
        EXPECT_GE(share, 0.99) << "the back ends differ";
    }

    CPicture mfDrawAndCheck(EBackEnd backEnd) const {
        SCOPED_TRACE(NameOf(backEnd));
        CRig rig(backEnd);
        const CPicture picture = mfDraw(rig);
        picture.mfSave(mName + "." + NameOf(backEnd));
        EXPECT_TRUE(picture.mfShows(mRow.probes, mRow.tolerance));
        if (mRow.check) mRow.check(rig, picture);

        rig.mfUnload();
        if (mRow.mayWarn)
            EXPECT_THAT(rig.mLog.mfErrors(), testing::IsEmpty());
        else
            EXPECT_EQ(rig.mLog.mfProblems(), "");
        return picture;
    }

    CPicture mfDraw(CRig& rig) const {
        if (mRow.prepare) mRow.prepare(rig);
        rig.mfOpen();
        if (mRow.load) mRow.load(rig);
        const auto draw = [&] { mRow.draw ? mRow.draw(rig) : rig.mfRenderView(); };
        for (int frame = 1; frame < mRow.frames; ++frame) {
            rig.mfFrame(draw);
            rig.mTime += mRow.frameTime;
        }
        return rig.mfDraw(draw);
    }

    std::string mName;
    SPictureCase mRow;
};

}  // namespace

CPictureTable::CPictureTable(const char* suite, std::vector<SPictureCase> rows, const char* file, int line) {
    for (const SPictureCase& row : rows) {
        const std::string name = std::string(suite) + "." + row.name;
        testing::RegisterTest(suite, row.name, nullptr, nullptr, file, line,
                              [name, row]() -> testing::Test* { return new CPictureTest(name, row); });
    }
}
